// The printed forms: cover sheets of presenter and declarants, the label
// page, and the paper route that composes each copy kind once into a
// page-record file and prints it, or adds it to the one PDF, once per copy.
#include "printoutputs/clsPresentacion.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/QLG_FIC.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/FailureCause.h"
#include "platform/UserInterface.h"
#include "printoutputs/Comunes.h"
#include "prelmo/FuncionesBasicas.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "prelmo/clsDeclaracion.h"
#include "prelmo/clsPresentador.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace printoutputs {

namespace {

using prelmo::FuncionesEspecialesObjetos::booAgregarObjeto;

// The amount of a stored text with "." before the cents, as a print text.
std::string importeImpreso(const std::string& p_strTexto)
{
    return prelmo::FuncionesEspecialesObjetos::strMEM_PAN_Importe(
        prelmo::FuncionesEspecialesObjetos::varFIC_MEM_Decimal(p_strTexto));
}

// A whole-number parameter, as the system converts it; anything else fails.
std::int16_t entero16(const std::string& p_strTexto)
{
    // std::from_chars skips no leading spaces, so the text is trimmed first: " 2 " gives 2. It
    // takes no plus sign either, and "+2" ends in failure 13.
    const std::string limpio = runtime::trim(p_strTexto);
    int valor = 0;
    const auto [fin, error] = std::from_chars(limpio.data(), limpio.data() + limpio.size(), valor);
    // The end pointer must reach the end of the text, or "2x" and "2.5" would pass as 2. A number
    // too large even for an int also ends here, with failure 13, not 6.
    if (limpio.empty() || error != std::errc() || fin != limpio.data() + limpio.size()) platform::raiseFailure(13);
    // A value such as 40000 fits the int but not the 16 bits returned. It raises failure 6, where
    // the cast alone would yield a wrong number.
    if (valor < INT16_MIN || valor > INT16_MAX) platform::raiseFailure(6);
    return static_cast<std::int16_t>(valor);
}

}  // namespace

// Both cover-sheet methods call this on the one DEC340 instance that every sheet shares. Each call
// therefore writes both copy marks, the "X" and the blank, so that the administration copy doesn't
// keep the mark of the interested copy composed before it. The values must be set before the
// sheet's data are gathered from DEC340. The result is the title of the printed document.
std::string clsPresentacion::strValoresComunes(runtime::Collection& p_Dec340, bool p_booAdministracion)
{
    objects::clsgestorObjetos& objetos = *clsGestorObjetos;
    objetos.AsignarValor("DEC340", "EJEMPLAR_ADMINISTRACION", texto(p_booAdministracion ? "X" : ""), p_Dec340);
    objetos.AsignarValor("DEC340", "EJEMPLAR_INTERESADO", texto(p_booAdministracion ? "" : "X"), p_Dec340);
    objetos.AsignarValor("DEC340", "SELLO_ELECTRONICO", texto(strSelloElectronico), p_Dec340);
    objetos.AsignarValor("DEC340", "VERSION", texto(strOrigenEtiqueta() + strTextoVersion()), p_Dec340);
    return p_booAdministracion ? "Ejemplar Administración Mod.340" : "Ejemplar Interesado Mod.340";
}

bool clsPresentacion::ImprimirCaratulaPresentador(bool p_booAdministracion, iProcesadorImpresion& p_objProcImp,
                                                  bool p_booInternet)
{
    bool correcto = true;
    // Each step runs under its own guard: a failure in one turns the result false but doesn't stop
    // the steps after it. The caller must go by the returned value, not by whether a page came
    // out.
    const auto paso = [&](auto&& p_Paso) {
        if (!platform::guarded(" Imprimir Caratula del Presentador", p_Paso)) correcto = false;
    };
    objects::clsgestorObjetos& objetos = *clsGestorObjetos;
    runtime::Collection* dec340 = instancia(colOtros, "DEC340");
    runtime::Collection* presentador = instanciaPresentador();
    // The instances are tested inside each step and not once at the top, because a failure raised
    // here must fall within the guard of paso. Outside it, the failure would leave the method.
    const auto exigir = [&] {
        if (!dec340 || !presentador) platform::raiseFailure(5);
    };
    // On the internet route presenter and declarants share page 34021; on paper the presenter has
    // 34011 and the declarants 34001.
    const std::string pagina = p_booInternet ? "34021" : "34011";
    std::string titulo;
    paso([&] {
        exigir();
        // The declarants' sheets write their own mark into this field. When the administration
        // copy follows the interested one, the last declarant's "X" would otherwise show on the
        // presenter's sheet.
        objetos.AsignarValor("DEC340", "DEC_SUSTITUTIVA", texto(""), *dec340);
    });
    paso([&] {
        exigir();
        titulo = strValoresComunes(*dec340, p_booAdministracion);
    });
    paso([&] {
        exigir();
        // All six fields are written, the blank ones too, since DEC340 still holds what the
        // previous sheets left. After a collective run of declarants' sheets, for instance,
        // SOPORTE_COL_DECL is "X" and has to be cleared here.
        for (const auto& [propiedad, valor] : {std::pair<const char*, const char*>{"SOPORTE_INDIVIDUAL", ""},
                                               {"SOPORTE_COL_PRES", "X"},
                                               {"SOPORTE_COL_DECL", ""},
                                               {"SOPORTE_CINTA", ""},
                                               {"SOPORTE_DISCO", "X"},
                                               {"SOPORTE_IMPRESO", ""}})
            objetos.AsignarValor("DEC340", propiedad, texto(valor), *dec340);
    });
    paso([&] {
        exigir();
        std::string representante;
        // A blank name clears CARGO_REPR; a given one clears CARGO_EMPLEO and keeps CARGO_REPR.
        // The clearing is done on the presenter's instance, from which the page data are gathered
        // further down.
        objetos.RecuperarValor("PRESENTADOR", "NOMBRE_REPRESENTANTE", representante, *presentador);
        // The sheet shows the representative's position only when one is named.
        objetos.AsignarValor("PRESENTADOR", runtime::isBlank(representante) ? "CARGO_REPR" : "CARGO_EMPLEO",
                             texto(""), *presentador);
        objetos.AsignarValor("DEC340", "FIRMA_PERSONA", texto(representante), *dec340);
    });
    paso([&] {
        exigir();
        std::string lugar, mes;
        std::int32_t dia = 0, ano = 0;
        objetos.RecuperarValor("PRESENTADOR", "FIRMA_LOCALIDAD_ADIC", lugar, *presentador);
        objetos.RecuperarValor("PRESENTADOR", "FIRMA_FECHA_DIA_ADIC", dia, *presentador);
        objetos.RecuperarValor("PRESENTADOR", "FIRMA_FECHA_MES_ADIC", mes, *presentador);
        objetos.RecuperarValor("PRESENTADOR", "FIRMA_FECHA_ANO_ADIC", ano, *presentador);
        // The line is printed whole or not at all. "Madrid", 5, "enero" and 2024 give "Madrid, 5
        // de enero de 2024"; with a blank place or month, or a zero day or year, the text stays
        // empty.
        const bool completa = !runtime::isBlank(lugar) && !runtime::isBlank(mes) && dia != 0 && ano != 0;
        objetos.AsignarValor("DEC340", "FECHA_IMPRESION",
                             texto(completa ? lugar + ", " + std::to_string(dia) + " de " + mes + " de " +
                                                  std::to_string(ano)
                                            : std::string()),
                             *dec340);
    });
    paso([&] {
        exigir();
        std::int32_t postal = 0;
        objetos.RecuperarValor("PRESENTADOR", "COD_POSTAL_REPR", postal, *presentador);
        char cinco[16] = "";
        // The code is held as a number and has lost its leading zero: 1005 is printed as "01005".
        // Zero means that there is no code and leaves the field empty instead of showing "00000".
        if (postal != 0) std::snprintf(cinco, sizeof cinco, "%05d", static_cast<int>(postal));
        objetos.AsignarValor("PRESENTADOR", "COD_POSTAL_AUXILIAR_REP", texto(cinco), *presentador);
    });
    paso([&] {
        exigir();
        std::string periodo;
        objetos.RecuperarValor("PRESENTADOR", "PERIODO", periodo, *presentador);
        objetos.AsignarValor("DEC340", "PERIODO_TEXTO", texto(runtime::trim(strDescPeriodoCastEusk(periodo))),
                             *dec340);
    });
    paso([&] {
        runtime::CollectionPtr datos;
        if (p_booInternet) {
            // Without data from the generator the return leaves just this step: no page is made,
            // and the result isn't turned false by it.
            datos = clsGestorXML ? clsGestorXML->colObtenerMAC_RP(true, 0) : nullptr;
            // The generator has said itself that it holds none.
            if (!datos) return;
        } else {
            exigir();
            // Gathering comes last because it reads the values that the steps above have put into
            // the two instances. A field set after this point would not reach the page.
            datos = runtime::Collection::create();
            objetos.booObtenerMAC_IMP(*presentador, "PRESENTADOR", *datos, false, "C");
            objetos.booObtenerMAC_IMP(*dec340, "DEC340", *datos, false, "C");
        }
        booImprimirDocumento(p_objProcImp, *datos, pagina, titulo);
    });
    return correcto;
}

// Makes one sheet per declarant, in the order of colDeclaraciones, reusing the same DEC340
// instance for all of them. Whatever depends on the declarant must be set again in each turn of
// the loop before the page is made, or the sheet shows the values of the one before.
bool clsPresentacion::ImprimirCaratulaDeclarante(bool p_booAdministracion, bool p_booColectiva,
                                                 iProcesadorImpresion& p_objProcImp, std::int32_t p_lngIncremento,
                                                 bool p_booInternet)
{
    bool correcto = true;
    const auto paso = [&](auto&& p_Paso) {
        if (!platform::guarded("Imprimir caratula de Declarante con datos de operadores", p_Paso)) correcto = false;
    };
    objects::clsgestorObjetos& objetos = *clsGestorObjetos;
    runtime::Collection* dec340 = instancia(colOtros, "DEC340");
    const auto exigir = [&] {
        if (!dec340) platform::raiseFailure(5);
    };
    std::string titulo;
    paso([&] {
        exigir();
        // These marks are the same for all declarants, so they are set once, ahead of the loop.
        // SOPORTE_COL_PRES has to be blanked because the presenter's sheet, composed just before
        // in a collective filing, set it to "X".
        objetos.AsignarValor("DEC340", "SOPORTE_COL_PRES", texto(""), *dec340);
        objetos.AsignarValor("DEC340", "SOPORTE_INDIVIDUAL", texto(p_booColectiva ? "" : "X"), *dec340);
        objetos.AsignarValor("DEC340", "SOPORTE_COL_DECL", texto(p_booColectiva ? "X" : ""), *dec340);
    });
    paso([&] {
        exigir();
        titulo = strValoresComunes(*dec340, p_booAdministracion);
    });
    const std::int32_t total = colDeclaraciones.count();
    for (std::int32_t i = 1; i <= total; ++i) {
        runtime::Collection* declarante = instanciaDeclarante(i);
        // A missing declarant fails the steps that need it, with failure 5, and the loop goes on
        // to the next one. The method then returns false although the other declarants' sheets may
        // have been composed.
        const auto exigirDeclarante = [&] {
            exigir();
            if (!declarante) platform::raiseFailure(5);
        };
        paso([&] {
            exigirDeclarante();
            std::string periodo;
            objetos.RecuperarValor("DECLARANTE", "PERIODO", periodo, *declarante);
            objetos.AsignarValor("DEC340", "PERIODO_TEXTO", texto(runtime::trim(strDescPeriodoCastEusk(periodo))),
                                 *dec340);
        });
        paso([&] {
            exigirDeclarante();
            // Read from the instance itself and compared as read: only a
            // capital "S" marks the form (the internet route takes a small one).
            const runtime::Variant* marca = declarante->find("DECL_SUSTITUTIVA");
            std::string sustitutiva;
            // When the instance has no such mark the text stays empty, which writes a blank and so
            // removes an "X" left by the declarant before.
            if (marca) marca->toString(sustitutiva);
            objetos.AsignarValor("DEC340", "DEC_SUSTITUTIVA", texto(sustitutiva == "S" ? "X" : ""),
                                 *dec340);
        });
        paso([&] {
            exigir();
            objetos.AsignarValor("DEC340", "SOPORTE_CINTA", texto(""), *dec340);
            objetos.AsignarValor("DEC340", "SOPORTE_DISCO", texto("X"), *dec340);
            objetos.AsignarValor("DEC340", "SOPORTE_IMPRESO", texto(""), *dec340);
        });
        paso([&] {
            exigirDeclarante();
            for (const char* importe : {"IMP_BASE_IMPONIBLE", "IMP_CUOTA", "IMP_FACTURAS"}) {
                std::string valor;
                objetos.RecuperarValor("DECLARANTE", importe, valor, *declarante);
                objetos.AsignarValor("DEC340", importe, texto(importeImpreso(valor)), *dec340);
            }
        });
        paso([&] {
            // A declaration that can't be found is no failure here: the progress text just goes
            // without a reference.
            prelmo::clsDeclaracion* declaracion = objDeclaracion(i);
            ActualizarVentanaProgreso(p_booAdministracion ? "406" : "402", p_lngIncremento, "403",
                                      declaracion ? declaracion->strReferencia : std::string());
        });
        paso([&] {
            runtime::CollectionPtr datos = runtime::Collection::create();
            if (p_booInternet) {
                runtime::CollectionPtr guardados = clsGestorXML ? clsGestorXML->colObtenerMAC_RP(false, i) : nullptr;
                // Leaves the page step of this declarant; the loop continues with the next.
                if (!guardados) return;
                // The generator keeps its own: the page adds to a copy.
                for (std::int32_t k = 1; k <= guardados->count(); ++k) {
                    // Positions count from 1, and an entry that has a key keeps it in the copy. If
                    // the page worked on the generator's own collection, the presenter's values
                    // added below would stay in it after this sheet.
                    const std::string* clave = guardados->keyAt(k);
                    if (clave) datos->add(*guardados->find(k), *clave);
                    else datos->add(*guardados->find(k));
                }
            } else {
                exigirDeclarante();
                objetos.booObtenerMAC_IMP(*declarante, "DECLARANTE", *datos, false, "C");
                objetos.booObtenerMAC_IMP(*dec340, "DEC340", *datos, false, "C");
            }
            // The administration copy also carries the presenter's data. An individual filing has
            // no presenter, which is normal and therefore raises nothing.
            if (p_booAdministracion)
                if (runtime::Collection* presentador = instanciaPresentador())
                    objetos.booObtenerMAC_IMP(*presentador, "PRESENTADOR", *datos, false, "C");
            booImprimirDocumento(p_objProcImp, *datos, p_booInternet ? "34021" : "34001", titulo);
        });
    }
    return correcto;
}

// Fills an ETIQUETA instance that lives in a local collection, so nothing remains from an earlier
// run and no field needs clearing. Part of its content is copied from DEC340, where the cover
// sheets have left it; the labels must therefore be made after them.
bool clsPresentacion::ImprimirEtiquetas(bool p_booColectiva, iProcesadorImpresion& p_objProcImp)
{
    bool correcto = true;
    const auto paso = [&](auto&& p_Paso) {
        if (!platform::guarded("Imprimir Etiquetas", p_Paso)) correcto = false;
    };
    objects::clsgestorObjetos& objetos = *clsGestorObjetos;
    std::string idioma;
    paso([&] { idioma = strParametro("IDIOMA"); });
    runtime::Collection trabajo;
    runtime::Collection* etiqueta = nullptr;
    paso([&] {
        booAgregarObjeto(objetos, "ETIQUETA", trabajo);
        etiqueta = instancia(trabajo, "ETIQUETA");
        if (!etiqueta) platform::raiseFailure(91);
    });
    // The steps below use the pointer without testing it, so the method can't go on without the
    // instance. It points into trabajo, which must live as long as it is used.
    if (!etiqueta) return false;
    runtime::Collection* dec340 = instancia(colOtros, "DEC340");
    // Carries a value as text from DEC340 to the label. It may raise failure 5, so it has to be
    // called within paso.
    const auto copiar = [&](const char* p_strOrigen, const char* p_strDestino) {
        if (!dec340) platform::raiseFailure(5);
        std::string valor;
        objetos.RecuperarValor("DEC340", p_strOrigen, valor, *dec340);
        objetos.AsignarValor("ETIQUETA", p_strDestino, texto(valor), *etiqueta);
    };
    paso([&] {
        // The period text is the one the last cover sheet wrote into DEC340.
        copiar("PERIODO_TEXTO", "LITERAL_PERIODO");
        objetos.AsignarValor("ETIQUETA", "SELLO_ELECTRONICO", texto(strSelloElectronico), *etiqueta);
    });
    Presentante quien;
    std::string descripcion;
    paso([&] {
        // Raises failure 5 when the presenter or declarant is missing. That is also why the
        // presenter's instance can be used below without a test.
        quien = leerPresentante(p_booColectiva);
        objetos.AsignarValor("ETIQUETA", "EJERCICIO", runtime::Variant(quien.ejercicio), *etiqueta);
        objetos.AsignarValor("ETIQUETA", "TOTAL_OPERACIONES", runtime::Variant(quien.operaciones), *etiqueta);
        // The records of the support: the operations, the presenter's
        // declarants and the presenter's or declarant's own record.
        std::int32_t registros = 0;
        if (p_booColectiva) {
            std::int32_t declarantes = 0;
            objetos.RecuperarValor("PRESENTADOR", "TOT_DECLARANTES", declarantes, *instanciaPresentador());
            // With 120 operations and 3 declarants a collective filing has 120 + 3 + 1 = 124
            // records; an individual one with 120 operations has 121. A sum beyond 32 bits raises
            // failure 6 instead of printing a wrapped total.
            if (__builtin_add_overflow(quien.operaciones, declarantes, &registros) ||
                __builtin_add_overflow(registros, 1, &registros))
                platform::raiseFailure(6);
            descripcion = strMensaje("506", idioma);
        } else {
            if (__builtin_add_overflow(quien.operaciones, 1, &registros)) platform::raiseFailure(6);
            descripcion = strMensaje("505", idioma);
        }
        objetos.AsignarValor("ETIQUETA", "TOTAL_REGISTROS", runtime::Variant(registros), *etiqueta);
    });
    paso([&] {
        objetos.AsignarValor("ETIQUETA", "DESCTIPODECL_ETIQUETA", texto(descripcion), *etiqueta);
        objetos.AsignarValor("ETIQUETA", "NIF_ETIQUETA", texto(quien.nif), *etiqueta);
        objetos.AsignarValor("ETIQUETA", "NOM_CONTACTO", texto(quien.contacto), *etiqueta);
        objetos.AsignarValor("ETIQUETA", "NOMBRE_ETIQUETA", texto(quien.nombre), *etiqueta);
        objetos.AsignarValor("ETIQUETA", "TELF_CONTACTO", runtime::Variant(quien.telefono), *etiqueta);
        copiar("IMP_BASE_IMPONIBLE", "IMP_TOTAL_BASE_IMP");
        copiar("IMP_CUOTA", "IMP_TOTAL_IMP_CUOTA");
        copiar("IMP_FACTURAS", "IMP_TOTAL_FACT");
    });
    paso([&] { ActualizarVentanaProgreso("401", lngReparto(m_intNumeroSoportes), "403", ""); });
    paso([&] {
        runtime::Collection datos;
        objetos.booObtenerMAC_IMP(*etiqueta, "ETIQUETA", datos, false, "C");
        booImprimirDocumento(p_objProcImp, datos, "34003", "Etiquetas Modelo 340");
    });
    return correcto;
}

// Runs in a fixed order: parameters, print engine and PDF, the interested copies, the
// administration copy with its labels, and last the saving of the PDF. The flag fallo joins the
// stages: the preparing steps run even after a failure, but once it is set no further sheet is
// composed and no PDF is saved.
bool clsPresentacion::booObtenerSalidas(const std::string& p_strNFSoporte)
{
    bool fallo = false;
    // The boxes of the outputs are titled in the filing's language.
    const std::string strTituloSalidas = runtime::systemText("printoutputs.outputsTitle");
    const auto paso = [&](auto&& p_Paso) {
        if (!platform::guarded(strTituloSalidas, p_Paso)) fallo = true;
    };
    // Cleared first, so that strFalloSalidas() doesn't tell the cause of an earlier run.
    m_strFalloSalidas.clear();
    ReiniciarProgreso();
    ActualizarVentanaProgreso("404", 0, "", "");

    std::int16_t copiasInt = 0, copiasAdm = 0;
    std::string impresora, pdf;
    bool soloUnDoc = false;
    // A text that is no whole number fails the run and leaves the count at 0, which skips the
    // interested copies altogether.
    paso([&] { copiasInt = entero16(strParametro("COP_INT")); });
    paso([&] {
        copiasAdm = entero16(strParametro("COP_ADM"));
        // One administration copy at most.
        if (copiasAdm > 1) copiasAdm = 1;
    });
    paso([&] {
        soloUnDoc = strParametro("SOLO_UN_DOC") == "X";
        pdf = strParametro("F_PDF");
        // Into a PDF the forms go to no printer: none is asked for.
        if (pdf.empty()) impresora = strParametro("IMPRESORA");
    });
    // The sheets and labels look DEC340 up in colOtros, so it has to be there before the first of
    // them.
    paso([&] { booAgregarObjeto(*clsGestorObjetos, "DEC340", colOtros); });
    const bool presentador = booHayPresentador();
    // Counts one document per declarant and one for the presenter. Three declarants with a
    // presenter make 4, and with 2 copies the progress is shared among 8. The 64-bit type keeps
    // the product with the copies from overflowing.
    const std::int64_t documentos = colDeclaraciones.count() + (presentador ? 1 : 0);
    const std::int32_t incrementoInt = copiasInt > 0 ? lngReparto(documentos * copiasInt) : 0;
    ActualizarVentanaProgreso("402", 0, "", "");
    paso([&] {
        // The engine may still be missing after this step, which is why the later steps test
        // m_objProcImp before using it.
        if (!booProcesador()) fallo = true;
    });

    const bool conPdf = !runtime::trim(pdf).empty();
    std::shared_ptr<iDocPDF> documentoPdf;
    if (conPdf)
        paso([&] {
            // One PDF document is started for the whole run, and both kinds of copy add their
            // pages to it.
            documentoPdf = m_objProcImp ? m_objProcImp->booIniciarDocumentoPDF("Prelmo") : nullptr;
            if (!documentoPdf) fallo = true;
        });
    bool normal = false, enPdf = false, previsualizar = false;
    paso([&] {
        // The engine decides from the printer and the PDF name where the copies go. If this step
        // fails, both flags stay false and copia does nothing.
        if (m_objProcImp) m_objProcImp->CalcularParametrosImpresion(impresora, pdf, normal, enPdf, previsualizar);
    });
    if (conPdf && enPdf && documentoPdf) paso([&] { documentoPdf->AsignarNombreFichero(pdf); });
    const bool abrirCopia = clsGestorParametros->BooXuq() && clsGestorParametros->BooAbrirPDF();
    std::string base;
    paso([&] { base = QLG_FIC::strExtraerNombreSinExtension(p_strNFSoporte); });
    // Drops the first two characters of the name: "ab12345" becomes "12345". A name of two
    // characters or fewer gives an empty base, where substr alone could throw.
    base = base.size() > 2 ? base.substr(2) : std::string();

    // One copy of a document: a print job of its own or pages of the PDF.
    const auto copia = [&](iProcesadorImpresion& p_Doc, const std::string& p_strTitulo) {
        // Printer and PDF are tried independently, so a failed print job doesn't keep the copy out
        // of the PDF. If both fail, the text of the second replaces that of the first.
        if (normal && !p_Doc.booImprimir_DocFichero(p_Doc.strFicheroDOC(), impresora, !soloUnDoc, "", p_strTitulo)) {
            fallo = true;
            FalloCopia(p_Doc, p_strTitulo);
        }
        if (enPdf && documentoPdf &&
            !p_Doc.booImprimirPDF_DocFichero(p_Doc.strFicheroDOC(), *documentoPdf, "", "", abrirCopia, "")) {
            fallo = true;
            FalloCopia(p_Doc, pdf);
        }
    };
    const auto nuevoDocumento = [&](const char* p_strEjemplar) {
        std::shared_ptr<iProcesadorImpresion> documento;
        paso([&] {
            if (m_objProcImp)
                documento = m_objProcImp->objProcesadorImpresion_ModoFichero(p_strEjemplar, strReferencia(), true,
                                                                             "", nullptr);
            // A null document always comes with fallo set. The code below relies on this: it tests
            // fallo before it dereferences the document.
            if (!documento) fallo = true;
        });
        return documento;
    };

    if (copiasInt >= 1) {
        std::shared_ptr<iProcesadorImpresion> documento = nuevoDocumento("I");
        ActualizarVentanaProgreso("402", incrementoInt, "403", "");
        if (!fallo && presentador && !ImprimirCaratulaPresentador(false, *documento, false)) fallo = true;
        if (!fallo && !ImprimirCaratulaDeclarante(false, presentador, *documento, incrementoInt, false)) fallo = true;
        // The document is finished even when a sheet failed, and before copia hands its file to
        // the printer or the PDF.
        if (documento) paso([&] { documento->FinalizarDocumento(); });
        if (!fallo) {
            // Each turn sends the same composed file again. With base "12345" and two copies the
            // titles are "12345_INT_1" and "12345_INT_2", with one copy "12345_INT", and under
            // SOLO_UN_DOC plain "12345". A copy that fails doesn't stop the next ones.
            for (std::int16_t i = 1; i <= copiasInt; ++i) {
                ActualizarVentanaProgreso("402", incrementoInt, "403", "");
                std::string titulo = base;
                if (!soloUnDoc) {
                    titulo += "_INT";
                    if (copiasInt > 1) titulo += "_" + std::to_string(i);
                }
                paso([&] { copia(*documento, titulo); });
            }
            // Under SOLO_UN_DOC the printing is ended once, after the last copy. That is here when
            // no administration copy follows; otherwise it is done after that one.
            if (soloUnDoc && copiasAdm == 0) paso([&] { documento->FinImpresionDocFichero(); });
        }
    }

    ReiniciarProgreso();
    ActualizarVentanaProgreso("406", 0, "", "");
    const std::int32_t incrementoAdm = copiasAdm > 0 ? lngReparto(documentos * copiasAdm) : 0;
    if (copiasAdm >= 1) {
        // Started even after a failure, as the interested copies' was.
        std::shared_ptr<iProcesadorImpresion> documento = nuevoDocumento("A");
        ActualizarVentanaProgreso("406", incrementoAdm, "403", "");
        if (!fallo) {
            if (presentador && !ImprimirCaratulaPresentador(true, *documento, false)) fallo = true;
            if (!fallo && !ImprimirCaratulaDeclarante(true, presentador, *documento, incrementoAdm, false))
                fallo = true;
            ReiniciarProgreso();
            ActualizarVentanaProgreso("401", 0, "", "");
            // The labels are the last pages of the administration document, so without an
            // administration copy none are made.
            if (!fallo && !ImprimirEtiquetas(presentador, *documento)) fallo = true;
            paso([&] { documento->FinalizarDocumento(); });
        }
        if (!fallo) {
            ActualizarVentanaProgreso("406", incrementoAdm, "403", "");
            paso([&] { copia(*documento, soloUnDoc ? base : base + "_ADM"); });
            if (soloUnDoc) paso([&] { documento->FinImpresionDocFichero(); });
        }
    }
    ReiniciarProgreso();

    // Saved after both kinds of copy have added their pages, and not at all if anything failed, so
    // no incomplete PDF replaces an earlier one.
    if (!fallo && conPdf && documentoPdf && !runtime::trim(documentoPdf->strNombreFicheroPDF()).empty())
        paso([&] {
            if (!booGuardarPdf(*documentoPdf)) fallo = true;
        });
    return !fallo;
}

void clsPresentacion::FalloCopia(const iProcesadorImpresion& p_objDoc, const std::string& p_strSalida)
{
    // For the output "12345_INT" the text is "(12345_INT)", followed by a space and the engine's
    // reason when it gives one. Each call overwrites the text of the one before.
    const std::string motivo = p_objDoc.strFalloImpresion();
    m_strFalloSalidas = "(" + p_strSalida + ")" + (motivo.empty() ? "" : " " + motivo);
}

bool clsPresentacion::booGuardarPdf(iDocPDF& p_objDocPDF)
{
    const std::string origen = prelmo::FuncionesBasicas::strLeerIni(clsGestorParametros->strFicheroParametros,
                                                                    "PARAMETROS", "ORIGENGRABACION", "0");
    // The PDF is opened when BooAbrirPDF() holds and, besides, either BooXuq() does or
    // ORIGENGRABACION is "1". An entry missing from the parameter file counts as "0".
    const bool abrir =
        clsGestorParametros->BooAbrirPDF() && (clsGestorParametros->BooXuq() || runtime::toUpper(origen) == "1");
    const std::string nombre = p_objDocPDF.strNombreFicheroPDF();
    // Ostrelo names the PDF in its own folder, which nothing else makes.
    CrearCarpetaDe(nombre);
    std::string causa;
    // This must come before the PDF is generated, which writes at the same path. If the earlier
    // file can't be kept, the method stops here and leaves it untouched.
    if (!booConservarAnterior(runtime::trim(nombre), causa)) {
        m_strFalloSalidas = causa;
        platform::MsgBox(causa, platform::vb::Critical, runtime::systemText("printoutputs.outputsTitle"));
        return false;
    }
    // A PDF that could not be written fails the run: the user would otherwise
    // file without the forms. The log tells why, as the box did.
    if (p_objDocPDF.booGenerarDocumentoPDF(abrir)) return true;
    causa = p_objDocPDF.strFalloPDF();
    m_strFalloSalidas = "(" + nombre + ")" + (causa.empty() ? "" : " " + causa);
    return false;
}

bool clsPresentacion::booConservarAnterior(const std::string& p_strRuta, std::string& p_strCausa)
{
    // keep() gives 0 on success and an error number otherwise. The cause is written just on
    // failure, so the caller's text is unchanged when all went well.
    const int error = m_Anteriores.keep(p_strRuta);
    if (error) p_strCausa = platform::fileFailure(error, p_strRuta).description();
    return error == 0;
}

// Ends what booConservarAnterior() began, so it belongs after all outputs of the run. On success
// the kept files are let go and the cause isn't touched. After a failed run the result tells
// whether the earlier outputs could be put back, not whether the run succeeded: true there means
// that the restoring worked.
bool clsPresentacion::booCerrarSalidas(bool p_booCorrecta, std::string& p_strCausa)
{
    if (p_booCorrecta) {
        m_Anteriores.release();
        return true;
    }
    return m_Anteriores.restore(p_strCausa);
}

}  // namespace printoutputs
