// The internet route: one part per presenter and declaration handed to the
// transmission file generator (page data, record lines, the page file of the
// internet cover sheets), the file written from them, and its printed sheet.
#include "printoutputs/clsPresentacion.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <ctime>
#include <vector>

#include "base/FCC.h"
#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "base/QLG_FOR.h"
#include "formats/RecordLayout.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/LineBlock.h"
#include "platform/MessageBoxCount.h"
#include "platform/UserInterface.h"
#include "printoutputs/Comunes.h"
#include "prelmo/FuncionesBasicas.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "prelmo/clsDeclaracion.h"
#include "prelmo/clsLstDescrip.h"
#include "prelmo/clsPresentador.h"
#include "printservices/PrintServiceWindows.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/Text.h"

namespace printoutputs {

namespace {

using prelmo::FuncionesEspecialesObjetos::booAgregarObjeto;

// Date of the file's last write, "DD/MM/YYYY"; empty when it cannot be read.
std::string fechaFichero(const std::string& p_strRuta)
{
    // A missing or unreadable file makes stat fail and the answer is empty;
    // booImprimirHojaInternet then puts an empty date on the sheet instead of failing.
    struct stat datos {};
    if (::stat(p_strRuta.c_str(), &datos) != 0) return {};
    std::tm local{};
    if (!::localtime_r(&datos.st_mtime, &local)) return {};
    char fecha[48];
    // tm_mon counts from 0 and tm_year from 1900, so day 5, month 0 and year 124 give 05/01/2024,
    // in the machine's local time zone. snprintf keeps the text within the buffer whatever the
    // fields hold.
    std::snprintf(fecha, sizeof fecha, "%02d/%02d/%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return fecha;
}

}  // namespace

// The order matters: the parts go to the generator, the cover sheets are printed into a document
// in file mode, its page file is copied to the path the generator was given, the transmission file
// is written, and the sheet telling that file's size and date is printed last. A failure in any of
// these steps makes the result false.
bool clsPresentacion::booObtenerInternet(runtime::Collection& p_colErrores, bool p_booExistePresentador)
{
    bool fallo = false;
    // Runs a step under platform::guarded. It sets fallo and does not clear it, so a later success
    // cannot hide an earlier failure.
    const auto paso = [&](auto&& p_Paso) {
        if (!platform::guarded("Obtener Internet", p_Paso)) fallo = true;
    };
    // Emptied first so that a cause left by an earlier run is not told as this one's.
    m_strFalloSalidas.clear();
    paso([&] {
        if (!booProcesador()) fallo = true;
    });
    // Starts a document in file mode on the loaded processor. A null document counts as a failure
    // just as a failed step does, so code behind !fallo may dereference the result.
    const auto nuevoDocumento = [&] {
        std::shared_ptr<iProcesadorImpresion> documento;
        paso([&] {
            documento = m_objProcImp->objProcesadorImpresion_ModoFichero("I", strReferencia(), true, "", nullptr);
            if (!documento) fallo = true;
        });
        return documento;
    };
    std::shared_ptr<iProcesadorImpresion> documento;
    if (!fallo) documento = nuevoDocumento();
    std::string paginas;
    if (!fallo) {
        paso([&] {
            // These instances must be in colInternet before booDatosInternet looks them up there:
            // without INTERNET or DEC340 its steps raise failure 5.
            booAgregarObjeto(*clsGestorObjetos, "DEC340", colInternet);
            booAgregarObjeto(*clsGestorObjetos, "INTERNET", colInternet);
            booAgregarObjeto(*clsGestorObjetos, "DEC340", colOtros);
        });
        // paginas comes back with the path of a temporary page file. The generator has been given
        // that path by then, but the pages are copied there further down.
        if (!booDatosInternet(paginas)) fallo = true;
        if (!fallo) {
            // The presenter's cover goes before the declarant's, into the same document, and its
            // failure does not keep the declarant's from being tried. The document is finished
            // before its page file is copied.
            if (p_booExistePresentador && !ImprimirCaratulaPresentador(false, *documento, true)) fallo = true;
            if (!ImprimirCaratulaDeclarante(false, p_booExistePresentador, *documento, 0, true)) fallo = true;
            paso([&] { documento->FinalizarDocumento(); });
        }
    }
    if (!fallo && !paginas.empty())
        paso([&] {
            // booDatosInternet passed this path to AddDeclaracion before the covers were printed,
            // so the pages must be in place before booGenerarFicheroInternet runs. The source
            // belongs to the document, which is let go only after the generation.
            if (!QLG_FIC::booCopiarFichero(documento->strFicheroDOC(), paginas)) fallo = true;
        });
    if (!fallo && !booGenerarFicheroInternet(p_colErrores)) fallo = true;
    documento.reset();
    // The sheet needs a document of its own, since the first one holds the cover sheets and is
    // already finished.
    if (!fallo) documento = nuevoDocumento();
    if (!fallo && !booImprimirHojaInternet(*documento)) fallo = true;
    return !fallo;
}

// Fills the INTERNET values shared by the whole filing. With several declarations they describe
// the presenter, with one the declarant: the person read, the bilingual label and message 506 or
// 505 all turn on the same n > 1. It must run before the parts are collected, because these values
// are taken from the one INTERNET instance.
bool clsPresentacion::booDatosComunesXML()
{
    bool correcto = true;
    const auto paso = [&](auto&& p_Paso) {
        if (!platform::guarded("Datos Comunes XML", p_Paso)) correcto = false;
    };
    objects::clsgestorObjetos& objetos = *clsGestorObjetos;
    runtime::Collection* internet = instancia(colInternet, "INTERNET");
    const std::int32_t n = colDeclaraciones.count();
    const std::string idioma = strParametro("IDIOMA");
    Presentante quien;
    std::string identificador, descripcion;
    // A step of its own: if reading the person fails, the next step still assigns what there is,
    // but correcto already holds the failure.
    paso([&] {
        quien = leerPresentante(n > 1);
        identificador = n > 1 ? "AURKEZLEA / PRESENTADOR" : "AITORTZAILEA / DECLARANTE";
        descripcion = strMensaje(n > 1 ? "506" : "505", idioma);
    });
    paso([&] {
        if (!internet) platform::raiseFailure(5);
        // The whole year is told in both languages, whatever the run's.
        const std::string textoPeriodo = runtime::trimUpper(quien.periodo) == "0A"
                                             ? strMensaje("733", "E") + " / " + strMensaje("733", "C")
                                             : strDescPeriodoCastEusk(runtime::trim(quien.periodo));
        objetos.AsignarValor("INTERNET", "XML_IDENTIFICADOR", texto(identificador), *internet);
        objetos.AsignarValor("INTERNET", "DESCTIPODECL_INTER", texto(descripcion), *internet);
        objetos.AsignarValor("INTERNET", "XML_EJERCICIO", runtime::Variant(quien.ejercicio), *internet);
        objetos.AsignarValor("INTERNET", "XML_NIF", texto(quien.nif), *internet);
        objetos.AsignarValor("INTERNET", "XML_NOMBRE", texto(quien.nombre), *internet);
        objetos.AsignarValor("INTERNET", "XML_LIT_PERIODO", texto(textoPeriodo), *internet);
        objetos.AsignarValor("INTERNET", "XML_NOMBRE_CONT", texto(quien.contacto), *internet);
        objetos.AsignarValor("INTERNET", "XML_TLFNO_CONT", texto(std::to_string(quien.telefono)), *internet);
        objetos.AsignarValor("INTERNET", "XML_TOTAL_DEC", runtime::Variant(n), *internet);
        objetos.AsignarValor("INTERNET", "XML_TOTAL_OPER", runtime::Variant(quien.operaciones), *internet);
        // The presenter's part carries no amounts, so the totals are emptied; the pass of each
        // declaration in booDatosInternet fills them with its own figures. A lone declaration
        // needs no emptying, as its pass sets them before they are collected.
        if (n > 1)
            for (const char* total : {"XML_TOTAL_BASE_IMP", "XML_TOTAL_CUOTA", "XML_TOTAL_FACTURAS"})
                objetos.AsignarValor("INTERNET", total, texto(""), *internet);
    });
    return correcto;
}

// Sets what belongs to the presenter's part when there are several declarations. It runs after
// booDatosComunesXML and replaces the operation count set there with the presenter's
// TOT_RELACIONES. What it writes stays in the shared instances until something overwrites it, so a
// value added here that declarations must not carry has to be reset in the loop of
// booDatosInternet.
bool clsPresentacion::booCalcularPresentadorXML()
{
    return platform::guarded("Calcular Presentador XML", [&] {
        objects::clsgestorObjetos& objetos = *clsGestorObjetos;
        runtime::Collection* internet = instancia(colInternet, "INTERNET");
        runtime::Collection* dec340 = instancia(colInternet, "DEC340");
        runtime::Collection* presentador = instanciaPresentador();
        if (!internet || !dec340 || !presentador) platform::raiseFailure(5);
        objetos.AsignarValor("INTERNET", "XML_SUSTITUTIVA", texto(" "), *internet);
        objetos.AsignarValor("DEC340", "SOPORTE_COL_PRES", texto("X"), *dec340);
        objetos.AsignarValor("DEC340", "SOPORTE_COL_DECL", texto(" "), *dec340);
        objetos.AsignarValor("DEC340", "SOPORTE_INDIVIDUAL", texto(" "), *dec340);
        objetos.AsignarValor("INTERNET", "XML_IDIOMA", texto("B"), *internet);
        objetos.AsignarValor("INTERNET", "XML_SELLOHOJA", texto(strSelloElectronico), *internet);
        objetos.AsignarValor("INTERNET", "VERSION", texto(strOrigenEtiqueta() + strTextoVersion()), *internet);
        for (const char* cuenta : {"XML_CODENTIDAD_DECL", "XML_SUCURSAL_DECL", "XML_DC_DECL", "XML_CUENTA_DECL"})
            objetos.AsignarValor("INTERNET", cuenta, texto(""), *internet);
        std::int32_t operaciones = 0;
        objetos.RecuperarValor("PRESENTADOR", "TOT_RELACIONES", operaciones, *presentador);
        objetos.AsignarValor("INTERNET", "XML_TOTAL_OPER", runtime::Variant(operaciones), *internet);
        objetos.AsignarValor("INTERNET", "XML_TOTAL_DEC", runtime::Variant(colDeclaraciones.count()), *internet);
    });
}

// Hands the generator its parts in order. A lone declaration is a single part and brings the page
// file; with several, the presenter's part comes first with the page file and the declarations
// follow without it, so three declarations give four parts. INTERNET and DEC340 are reused from
// part to part while datos is new each time, so within a pass the values must be assigned before
// booObtenerMAC_IMP gathers them.
bool clsPresentacion::booDatosInternet(std::string& p_strFicheroPaginas)
{
    bool correcto = true;
    const auto paso = [&](auto&& p_Paso) {
        if (!platform::guarded(" Datos Internet", p_Paso)) correcto = false;
    };
    objects::clsgestorObjetos& objetos = *clsGestorObjetos;
    runtime::Collection* internet = instancia(colInternet, "INTERNET");
    runtime::Collection* dec340 = instancia(colInternet, "DEC340");
    runtime::Collection* presentador = instanciaPresentador();
    // The lookups above may give null without failing the run. Calling this at the start of a step
    // turns that into failure 5 before anything is dereferenced.
    const auto exigir = [&] {
        if (!internet || !dec340 || !presentador || !clsGestorXML) platform::raiseFailure(5);
    };
    const std::int32_t n = colDeclaraciones.count();
    // The record kind lies where every format has it: read in place, line
    // after line, without looking for each line's format.
    formats::FieldPlace tipoRegistro;
    // If the place cannot be found, correcto turns false and the loop below reads no lines, so an
    // unset tipoRegistro is not used.
    paso([&] { tipoRegistro = clsProcesadorFicheros->fieldPlace("1", "TIPO_REG"); });
    paso([&] {
        p_strFicheroPaginas = QLG_BAS::strFicheroTemporal("XUI");
        // Terminar deletes it should the generator never take it.
        m_strFicheroPaginas = p_strFicheroPaginas;
    });
    // The share counts the presenter's part too: three declarations ask for lngReparto(4), a lone
    // one for lngReparto(1).
    const std::int32_t incremento = n > 1 ? lngReparto(n + 1) : lngReparto(n);
    ReiniciarProgreso();
    ActualizarVentanaProgreso("100", incremento, "", "");
    // A failure here does not end the method: the parts are still handed over, the declarations'
    // ones without lines, and booObtenerInternet stops before generating.
    if (!booDatosComunesXML()) correcto = false;

    if (n > 1) {
        if (!booCalcularPresentadorXML()) correcto = false;
        paso([&] {
            exigir();
            objetos.booAsignarVariablesXML("INTERNET", 1, *internet);
            runtime::CollectionPtr datos = runtime::Collection::create();
            objetos.booObtenerMAC_IMP(*presentador, "PRESENTADOR", *datos, true, "C");
            objetos.booObtenerMAC_IMP(*internet, "INTERNET", *datos, false, "C");
            objetos.booObtenerMAC_IMP(*internet, "INTERNET", *datos, true, "C");
            objetos.booObtenerMAC_IMP(*dec340, "DEC340", *datos, false, "C");
            const std::string xuq = prelmo::FuncionesBasicas::strLeerIni(clsGestorParametros->strFicheroParametros,
                                                                         "PARAMETROS", "XUQ", "N");
            std::string registro;
            // The presenter's record is the single line of this part, marked T like the
            // declarants' records below. When a field cannot be set the part is still added, but
            // the run counts as failed.
            if (!booRegistroPresentador(registro, xuq, "T")) correcto = false;
            clsGestorXML->AddDeclaracion(datos, runtime::Collection::create(), {registro}, true, p_strFicheroPaginas,
                                         1);
        });
    }
    for (std::int32_t i = 1; i <= n; ++i) {
        // With several declarations part 1 is the presenter's, so declaration 1 becomes part 2 and
        // declaration 3 part 4. A lone declaration is itself part 1.
        const std::int32_t parte = n > 1 ? i + 1 : 1;
        runtime::Collection* declarante = instanciaDeclarante(i);
        paso([&] {
            exigir();
            if (!declarante) platform::raiseFailure(5);
            std::string sustitutiva;
            objetos.RecuperarValor("DECLARANTE", "DECL_SUSTITUTIVA", sustitutiva, *declarante);
            // Only S, in either case, gives the X; an empty or different value gives a blank. It
            // is assigned in every pass because the instance still holds the previous part's mark.
            objetos.AsignarValor("INTERNET", "XML_SUSTITUTIVA",
                                 texto(runtime::toUpper(sustitutiva) == "S" ? "X" : " "), *internet);
            objetos.AsignarValor("INTERNET", "XML_IDIOMA", texto("B"), *internet);
            objetos.AsignarValor("INTERNET", "XML_SELLOHOJA", texto(strSelloElectronico), *internet);
            objetos.AsignarValor("INTERNET", "VERSION", texto(strOrigenEtiqueta() + strTextoVersion()), *internet);
            // Clears the presenter's mark left in the shared DEC340. A declaration among several
            // is marked in SOPORTE_COL_DECL and a lone one in SOPORTE_INDIVIDUAL, so each part
            // bears one mark of the three.
            objetos.AsignarValor("DEC340", "SOPORTE_COL_PRES", texto(""), *dec340);
            objetos.AsignarValor("DEC340", "SOPORTE_COL_DECL", texto(n > 1 ? "X" : ""), *dec340);
            objetos.AsignarValor("DEC340", "SOPORTE_INDIVIDUAL", texto(n > 1 ? "" : "X"), *dec340);
            objetos.AsignarValor("INTERNET", "XML_RDO", runtime::Variant(std::int32_t{5}), *internet);
        });
        paso([&] {
            exigir();
            if (!declarante) platform::raiseFailure(5);
            const std::pair<const char*, const char*> importes[] = {{"IMP_BASE_IMPONIBLE", "XML_TOTAL_BASE_IMP"},
                                                                   {"IMP_CUOTA", "XML_TOTAL_CUOTA"},
                                                                   {"IMP_FACTURAS", "XML_TOTAL_FACTURAS"}};
            // Each amount is read as text in its stored form, turned into a decimal and then into
            // the text for the page. Having their own step, a failed conversion does not keep the
            // part from being added, but correcto turns false and the part goes without its lines.
            for (const auto& [origen, destino] : importes) {
                std::string valor;
                objetos.RecuperarValor("DECLARANTE", origen, valor, *declarante);
                const std::string impreso = prelmo::FuncionesEspecialesObjetos::strMEM_PAN_Decimal(
                    prelmo::FuncionesEspecialesObjetos::varFIC_MEM_Decimal(valor), true, 2, false);
                objetos.AsignarValor("INTERNET", destino, texto(impreso), *internet);
            }
        });
        paso([&] {
            exigir();
            if (!declarante) platform::raiseFailure(5);
            objetos.booAsignarVariablesXML("INTERNET", parte, *internet);
            runtime::CollectionPtr datos = runtime::Collection::create();
            objetos.booObtenerMAC_IMP(*presentador, "PRESENTADOR", *datos, false, "C");
            objetos.booObtenerMAC_IMP(*declarante, "DECLARANTE", *datos, false, "C");
            objetos.booObtenerMAC_IMP(*internet, "INTERNET", *datos, false, "C");
            objetos.booObtenerMAC_IMP(*dec340, "DEC340", *datos, false, "C");
            platform::LineBlock lineas;
            // After a failure the later declarations go without their lines.
            if (correcto) {
                // The lines are read where the file lies in memory; only the
                // declarant's record, marked as telematic, gets a copy.
                std::string fallo;
                // The block that maps the file is the one later moved into AddDeclaracion, so the
                // lines held from the mapping travel with it. A file that cannot be mapped ends
                // this step with its cause before the part is added.
                if (!lineas.mapFile(objDeclaracion(i)->strFicheroDisco(), fallo)) throw platform::Failure(fallo, 53);
                // Two records with their breaks take 1004 characters and reserve 1004 / 502 + 1 =
                // 3 places; the extra one leaves room for a last line without its break.
                const std::string_view texto = lineas.mapped();
                // Records of 500 characters and their line break.
                lineas.reserve(texto.size() / 502 + 1);
                // Declared outside the callback's branch because tipo may be a view of it. When
                // readAscii cannot give the kind in place, read works on a copy of the line and
                // its result must still exist when tipo is compared.
                std::string copia;
                platform::forEachLineIn(texto, [&](std::string_view linea) {
                    if (runtime::isBlank(linea)) return true;
                    std::string_view tipo;
                    if (!tipoRegistro.readAscii(linea, tipo)) tipo = copia = tipoRegistro.read(std::string(linea));
                    // Records of another kind are held as they lie in the mapping, without a copy.
                    // Blank lines were dropped above and do not reach the generator.
                    if (tipo != "1") {
                        lineas.holdMapped(linea);
                        return true;
                    }
                    std::string marcada(linea);
                    // The mark goes into a copy, so the declaration's disk file keeps its own
                    // value. If it cannot be set, returning correcto ends the walk; the part is
                    // added with the lines gathered so far, but the failure keeps the file from
                    // being generated.
                    if (!clsProcesadorFicheros->booFTO_AsignarValor(marcada, "T", "SOPORTE", "", 0)) correcto = false;
                    lineas.push_back(std::move(marcada));
                    return correcto;
                });
            }
            // The lines are moved, so lineas must not be used after this call. The page file goes
            // with a lone declaration; with several the presenter's part already brought it and an
            // empty name is passed.
            clsGestorXML->AddDeclaracion(datos, runtime::Collection::create(), std::move(lineas), false,
                                         n == 1 ? p_strFicheroPaginas : std::string(), 1);
        });
        ActualizarVentanaProgreso("101", incremento, "", "");
    }
    return correcto;
}

// Writes the transmission file from the parts handed over by booDatosInternet. correcto starts
// false and is set on one path, after the generator has succeeded, so an early return or a failed
// step reports a failure. What the generator reports is added to p_colErrores as finding 105, 106
// or 107.
bool clsPresentacion::booGenerarFicheroInternet(runtime::Collection& p_colErrores)
{
    bool correcto = false;
    platform::guarded("Generar Fichero Internet", [&] {
        const std::string idioma = strParametro("IDIOMA");
        const std::int32_t n = colDeclaraciones.count();
        objects::clsgestorObjetos& objetos = *clsGestorObjetos;
        runtime::CollectionPtr cabecera = runtime::Collection::create();
        std::int32_t modelo = 0, ejercicio = 0;
        std::string periodo, codigo;
        // Model, year and period of the header come from the first declaration, however many there
        // are. Without its instance the numbers stay 0 and the period empty.
        if (runtime::Collection* declarante = instanciaDeclarante(1)) {
            objetos.RecuperarValor("DECLARANTE", "MODELO", modelo, *declarante);
            objetos.RecuperarValor("DECLARANTE", "EJERCICIO", ejercicio, *declarante);
            objetos.RecuperarValor("DECLARANTE", "PERIODO", periodo, *declarante);
        }
        if (Listas[static_cast<std::size_t>(prelmo::Lista::Periodos)])
            lista(prelmo::Lista::Periodos).booObtenerCodigoXML(runtime::trim(periodo), codigo, "C");
        // The header takes a single character: A becomes 4, and a longer code is cut to its first
        // character when it is added. An empty code stays empty.
        if (runtime::trimUpper(codigo) == "A") codigo = "4";
        cabecera->add(runtime::Variant(modelo), "K_1");
        cabecera->add(runtime::Variant(ejercicio), "K_2");
        cabecera->add(texto(codigo.substr(0, codigo.empty() ? 0 : 1)), "K_442");
        cabecera->add(texto(strTextoVersion()), "K_" + std::to_string(objetos.lngContador("INTERNET", "VERSION")));
        // Must agree with the number of AddDeclaracion calls in booDatosInternet: 1 for a lone
        // declaration, 4 for three, as the presenter's part counts too.
        const std::int32_t partes = n == 1 ? 1 : n + 1;
        const std::string ruta = runtime::trim(strParametro("F_INTERNET"));
        // Ostrelo names the file in its Nubaro folder, which nothing else makes.
        CrearCarpetaDe(ruta);
        // The sheet printed after it may still fail the run: the earlier
        // file of that name is kept until then.
        std::string causa;
        // An earlier file that cannot be kept is not overwritten: the cause is shown, recorded as
        // finding 107, and no generation is started. The return leaves the lambda with correcto
        // still false.
        if (!booConservarAnterior(ruta, causa)) {
            platform::MsgBox(causa, platform::vb::Information, "Obtener Internet");
            prelmo::FuncionesEspecialesObjetos::ColeccionarError(*this, "107", n, "----------", idioma, p_colErrores,
                                                                 "GRV", causa);
            return;
        }
        // Taken just before generating, to tell whether a box was shown meanwhile. With 3 before
        // and 4 after a failure of kind 107, the text of the last box becomes the recorded cause;
        // with the count unchanged the cause stays empty.
        const std::uint64_t cajas = platform::messageBoxesShown();
        if (clsGestorXML->booGenerarFichero(ruta, cabecera, true, partes,
                                            std::to_string(m_Entorno.lngMajor), std::to_string(m_Entorno.lngMinor),
                                            std::to_string(m_Entorno.lngRevision), true, "")) {
            // The generator has taken the page file.
            m_strFicheroPaginas.clear();
            correcto = true;
            return;
        }
        const std::string error = clsGestorXML->strCodigoError();
        // E1 and E2 have findings of their own; any other code, an empty one included, ends as
        // 107.
        const char* hallazgo = error == "E1" ? "105" : error == "E2" ? "106" : "107";
        // The generator tells an unexpected failure in its box alone; the log
        // carries that box's text, for whoever reads the log instead.
        const std::string motivo =
            platform::messageBoxesShown() != cajas && std::string_view(hallazgo) == "107"
                ? platform::lastMessageBoxText()
                : std::string();
        prelmo::FuncionesEspecialesObjetos::ColeccionarError(*this, hallazgo, n, "----------", idioma, p_colErrores,
                                                             "GRV", motivo);
    });
    return correcto;
}

// Prints the sheet that describes the transmission file, so it must run after the generation: size
// and date are read from the file on disk. Everything is prepared first, and nothing is printed if
// any of that failed. Printer and PDF are separate targets, and both can be served from the same
// finished document.
bool clsPresentacion::booImprimirHojaInternet(iProcesadorImpresion& p_objProcImp)
{
    bool fallo = false;
    const auto paso = [&](auto&& p_Paso) {
        if (!platform::guarded("Imprimir Hoja Internet", p_Paso)) fallo = true;
    };
    objects::clsgestorObjetos& objetos = *clsGestorObjetos;
    std::string impresora, pdf, fichero, ajustado, version;
    paso([&] {
        pdf = strParametro("F_PDF");
        // Into a PDF the sheet goes to no printer: none is asked for.
        if (pdf.empty()) impresora = strParametro("IMPRESORA");
        fichero = strParametro("F_INTERNET");
    });
    paso([&] {
        // The fitted path goes on the sheet beside the full one and also gives the print job its
        // title. The file itself is reached through the full path.
        ajustado = QLG_FOR::strAjustarRuta(fichero, objetos.lngNumero("INTERNET", "XML_NOM_FIC_AJUSTADO"));
        version = strTextoVersion();
    });
    std::shared_ptr<iDocPDF> documentoPdf;
    paso([&] {
        // A PDF document is started even when the sheet goes to a printer, because the last step
        // asks it for its file name; getting none therefore counts as a failure.
        documentoPdf = m_objProcImp ? m_objProcImp->booIniciarDocumentoPDF("Prelmo") : nullptr;
        if (!documentoPdf) fallo = true;
    });
    bool normal = false, enPdf = false, previsualizar = false;
    paso([&] {
        // impresora and pdf are passed by reference and may come back changed, so the printing
        // below must use their values from after this call.
        m_objProcImp->CalcularParametrosImpresion(impresora, pdf, normal, enPdf, previsualizar);
        if (enPdf && documentoPdf) documentoPdf->AsignarNombreFichero(pdf);
    });
    runtime::Collection datos;
    paso([&] {
        runtime::Collection* internet = instancia(colInternet, "INTERNET");
        if (!internet) platform::raiseFailure(5);
        const std::string ruta = runtime::trim(fichero);
        struct stat info {};
        // A file that cannot be read counts as 0 bytes, in line with the empty date fechaFichero
        // gives then; neither fails the run.
        const long long tamano = ::stat(ruta.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
        objetos.AsignarValor("INTERNET", "XML_FIC_NOM", texto(fichero), *internet);
        objetos.AsignarValor("INTERNET", "XML_NOM_FIC_AJUSTADO", texto(ajustado), *internet);
        objetos.AsignarValor("INTERNET", "XML_FIC_FECHA", texto(fechaFichero(ruta)), *internet);
        objetos.AsignarValor("INTERNET", "XML_FIC_TAM", texto(FCC::strPonerSeparadoresMiles(std::to_string(tamano))),
                             *internet);
        objetos.AsignarValor("INTERNET", "VERSION", texto(strOrigenEtiqueta() + version), *internet);
        objetos.booObtenerMAC_IMP(*internet, "INTERNET", datos, false, "C");
    });
    // Beyond this line documentoPdf is known not to be null, which the dereferences below rely on,
    // and datos has been gathered.
    if (fallo) return false;
    paso([&] {
        if (clsGestorProgreso && clsGestorProgreso->booCancelado()) return;
        bool impresa = true;
        p_objProcImp.ImprimirPagina(datos, "34005", "Modelo 340 - Hoja Internet", false, nullptr, &impresa);
        p_objProcImp.FinalizarDocumento();
    });
    // Opening the PDF asks for both settings; with either one off it is made without being opened.
    const bool abrirCopia = clsGestorParametros->BooXuq() && clsGestorParametros->BooAbrirPDF();
    // A failed printer copy does not keep the PDF from being tried. Each failure goes to
    // FalloCopia with the name of its own target: the title for the printer, the path for the PDF.
    paso([&] {
        if (normal) {
            const std::string titulo = QLG_FIC::strExtraerNombreSinExtension(ajustado);
            if (!p_objProcImp.booImprimir_DocFichero(p_objProcImp.strFicheroDOC(), impresora, true, "", titulo)) {
                fallo = true;
                FalloCopia(p_objProcImp, titulo);
            }
        }
        if (enPdf &&
            !p_objProcImp.booImprimirPDF_DocFichero(p_objProcImp.strFicheroDOC(), *documentoPdf, "", "", abrirCopia,
                                                    "")) {
            fallo = true;
            FalloCopia(p_objProcImp, pdf);
        }
    });
    // The PDF is saved once, after its pages were put in, and not after a failed print. A document
    // without a file name has nothing to save, which is no failure.
    if (!fallo && !runtime::trim(documentoPdf->strNombreFicheroPDF()).empty())
        paso([&] {
            if (!booGuardarPdf(*documentoPdf)) fallo = true;
        });
    return !fallo;
}

}  // namespace printoutputs
