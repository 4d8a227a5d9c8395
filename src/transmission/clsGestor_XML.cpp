// The generator's settings, its definitions, the declarations it gathers and
// the data part: R0, the declarations (RD), their official-file lines (DATOS)
// and the printed pages (IMPRESOS).
#include "transmission/clsGestor_XML.h"

#include "base/FCC.h"
#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "packed/clsXuqMD5.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/MessageBoxCount.h"
#include "platform/UserInterface.h"
#include "platform/db/JetSql.h"
#include "platform/zip/BlockDeflate.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "transmission/BytesBehind.h"
#include "transmission/SalidaXML.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace transmission {

namespace {

// Stands for "no group yet" in booAgregarInfoImpresos. It must differ from any real group, the
// empty one included, so that the first page opens a REG and no closing tag is written before it.
const std::string kMarcaGrupoInicial = "911-@@##XUQ_A_QUX##@@-119";

std::string textoColumna(const runtime::Collection& fila, std::string_view columna)
{
    // A column the row lacks and a Null both come back as empty text, so the loading below treats
    // them alike.
    const runtime::Variant* valor = fila.find(runtime::Collection::Index(columna));
    if (!valor) return {};
    std::string texto;
    if (!valor->isNull()) valor->toString(texto);
    return texto;
}

// Laid in `destino`, which keeps its room from one line to the next.
void subreg(std::string& destino, std::size_t orden, std::string_view linea)
{
    char cifras[24];
    const auto fin = std::to_chars(cifras, cifras + sizeof cifras, orden).ptr;
    destino.assign("<SUBREG ORDEN='");
    destino.append(cifras, fin);
    destino.append("'>");
    destino.append(linea);
    destino.append("</SUBREG>");
}

std::string subreg(std::size_t orden, std::string_view linea)
{
    std::string texto;
    subreg(texto, orden, linea);
    return texto;
}

}  // namespace

clsGestor_XML::clsGestor_XML()
{
    strXUQNET = QLG_FIC::strComponerRuta(QLG_FIC::strComponerRuta(platform::installationFolder(), "VEXDIR"),
                                         "XUQNET.TXT");
    // The work file made here gathers the DECLAR sections: AddDeclaracion appends to it and
    // booGenerarFichero copies it whole into the data part.
    platform::guarded("Añadir declaración", [&] {
        std::string error;
        if (!m_ficheroDeclaraciones.create("XUQ", ".TMP", {}, &error)) throw platform::Failure(error);
    });
}

clsGestor_XML::~clsGestor_XML()
{
    // What the generator was given and did not write is still its own.
    platform::quietly([&] { BorrarFicherosImpresos(); });
}

const std::vector<clsCampo_XML>* clsGestor_XML::colDefiniciones(const std::string& p_strTipo) const
{
    // The key is trimmed and put in capitals as booCargarFormato does when it files a group. The
    // pointer returned leads into colFormatos, so it is not valid after another load, which clears
    // the map.
    const auto it = colFormatos.find(runtime::trimUpper(p_strTipo));
    return it == colFormatos.end() ? nullptr : &it->second;
}

// ---- definitions ------------------------------------------------------------

bool clsGestor_XML::booCargarFormato(db::Database* p_Dtb, const std::string& p_strTabla)
{
    // Emptied before the query, so a load that fails leaves no definitions of the previous table
    // behind.
    colFormatos.clear();
    const runtime::CollectionPtr filas =
        QLG_BAS::colConsultaDAO(p_Dtb, "SELECT * FROM " + db::quoteSqlName(p_strTabla) + " ORDER BY [ORDEN]");
    if (!filas) {
        platform::MsgBox(runtime::systemText("transmission.formatoNoCargado"), platform::vb::Information);
        return false;
    }
    bool correcto = true;
    std::string tipoActual;
    std::vector<clsCampo_XML> grupo;
    // Files the rows gathered so far under their type, and is called each time the type changes.
    // With the types R0, R0, RP, R0 the last group finds R0 already filed: the first group stays,
    // a message is shown and the load returns false, though the remaining rows are still read.
    auto archivar = [&] {
        if (tipoActual.empty()) return;
        // Rows of one kind must be contiguous: a kind met again is refused.
        const bool nuevo = colFormatos.emplace(tipoActual, std::move(grupo)).second;
        // A refused emplace may or may not have emptied the vector; clearing it makes it ready for
        // the next type in both cases.
        grupo.clear();
        if (!nuevo) {
            platform::MsgBox(runtime::standardDescription(457), platform::vb::Information, "booCargarFormato");
            correcto = false;
        }
    };
    for (const runtime::Variant& valor : *filas) {
        const runtime::Collection* fila = valor.collectionPtr();
        if (!fila) continue;
        const std::string tipo = runtime::trimUpper(textoColumna(*fila, "TIPO_REG"));
        if (tipo != tipoActual) {
            archivar();
            tipoActual = tipo;
        }
        clsCampo_XML campo;
        campo.strNombre = runtime::trimUpper(textoColumna(*fila, "NOMBRE"));
        campo.lngContador = FCC::lngPAN_MEM(textoColumna(*fila, "CONTADOR"));
        campo.strVDefecto = runtime::trim(textoColumna(*fila, "VALOR"));
        campo.strObjeto = runtime::trimUpper(textoColumna(*fila, "OBJETO"));
        campo.strPropiedad = runtime::trimUpper(textoColumna(*fila, "PROPIEDAD"));
        campo.booImprimible = FCC::booPAN_MEM(textoColumna(*fila, "IMPRIMIBLE"));
        campo.booTratable = FCC::booPAN_MEM(textoColumna(*fila, "TRATABLE"));
        campo.strFTO_XML = runtime::trimUpper(textoColumna(*fila, "TIPO_DATO"));
        campo.lngLongitud = FCC::lngPAN_MEM(textoColumna(*fila, "LONGITUD"));
        campo.strTabla = runtime::trimUpper(textoColumna(*fila, "TABLA"));
        campo.strFormatoNombre = runtime::trimUpper(textoColumna(*fila, "FTO"));
        // The two marks have opposite defaults: an empty BILING means no, while an empty GENERABLE
        // means yes, as only "N" turns it off.
        campo.booBiling = runtime::trimUpper(textoColumna(*fila, "BILING")) == "S";
        campo.booGenerable = runtime::trimUpper(textoColumna(*fila, "GENERABLE")) != "N";
        grupo.push_back(std::move(campo));
    }
    // No change of type follows the last group, so it is filed here.
    archivar();
    return correcto;
}

// ---- declarations -----------------------------------------------------------

void clsGestor_XML::AddDeclaracion(runtime::CollectionPtr p_Datos, runtime::CollectionPtr p_colDatosTablas,
                                   LineasDatos p_colPDF, bool p_booPresentador,
                                   const std::string& p_strFicheroCoordenadas, std::int32_t p_lngComienzo)
{
    const std::string titulo = "Añadir declaración";
    platform::guarded(titulo, [&] {
        std::string rechazo;
        const std::vector<std::string> ri =
            booGenerarSeccion("RI", p_Datos.get(), nullptr, true, std::nullopt, 1, rechazo);
        // The counter start given by the caller applies to this section alone; RI starts at 1.
        // Both add to the same rejection text, so one message covers the two.
        const std::vector<std::string> rp = booGenerarSeccion(strNomRegistroP, p_Datos.get(), p_colDatosTablas.get(),
                                                              false, std::nullopt, p_lngComienzo, rechazo);
        if (!rechazo.empty()) AvisarRechazo(rechazo);
        SalidaXML salida;
        // Opened for appending and closed again for each declaration, so the earlier ones stay and
        // the file is complete on disk when booGenerarFichero copies it.
        salida.abrir(m_ficheroDeclaraciones.path(), true);
        // The declaration joins m_declaraciones only after this block, hence the + 1: with two
        // already kept, this one is written as NAME='3'.
        salida.linea("<DECLAR NAME='" + std::to_string(m_declaraciones.size() + 1) + "'>");
        EscribirSeccion("RI", salida, ri);
        EscribirSeccion(strNomRegistroP, salida, rp);
        salida.linea("</DECLAR>");
        salida.cerrar();
    });
    m_declaraciones.push_back({std::move(p_Datos), std::move(p_colPDF), p_booPresentador, p_strFicheroCoordenadas});
}

void clsGestor_XML::AvisarRechazo(const std::string& p_strMensaje)
{
    // Only the first rejection is kept, though each one is shown. Once this text is set,
    // booGenerarFichero makes no file.
    if (m_strRechazo.empty()) m_strRechazo = p_strMensaje;
    platform::MsgBox(p_strMensaje, platform::vb::Critical, "Generar fichero");
}

runtime::CollectionPtr clsGestor_XML::colObtenerMAC_RP(bool p_booPresentador, std::int32_t p_lngDeclarante)
{
    if (m_declaraciones.empty()) {
        platform::MsgBox(runtime::systemText("transmission.sinMAC"));
        return nullptr;
    }
    // The presenter is the first declaration marked as such, whatever number is passed. Otherwise
    // the number counts only the declarations not so marked: with a presenter first and two
    // declarants after it, declarant 2 is the third entry of m_declaraciones.
    const std::int32_t buscado = p_booPresentador ? 1 : p_lngDeclarante;
    std::int32_t cargados = 0;
    runtime::CollectionPtr encontrado;
    for (const Declaracion& declaracion : m_declaraciones) {
        if (declaracion.presentador != p_booPresentador) continue;
        // Counting goes on after the match so that cargados ends as the total. When nothing
        // matches, the message gives both numbers, for instance 3 asked for and 2 loaded.
        if (++cargados == buscado && !encontrado) encontrado = declaracion.datos;
    }
    if (buscado < 1 || !encontrado) {
        platform::MsgBox(runtime::systemText("transmission.macFuera", {std::to_string(buscado), std::to_string(cargados)}),
                         platform::vb::Information);
        return nullptr;
    }
    return encontrado;
}

void clsGestor_XML::BorrarFicherosImpresos()
{
    for (Declaracion& declaracion : m_declaraciones) {
        if (runtime::trim(declaracion.ficheroImpresos).empty()) continue;
        QLG_FIC::booBorrarFichero(declaracion.ficheroImpresos);
        // The name is cleared with the file, so a later call, the destructor's included, does not
        // try to delete it again.
        declaracion.ficheroImpresos.clear();
    }
}

// ---- the data part ------------------------------------------------------------

bool clsGestor_XML::booGenerarFichero(const std::string& p_strFichero, runtime::CollectionPtr p_colDatos,
                                      bool p_booGenerarUnRegPorPag, std::int32_t p_lngNumDeclaraciones,
                                      const std::string& p_strMajor, const std::string& p_strMinor,
                                      const std::string& p_strRevision, bool p_booComprimir,
                                      const std::string& p_strCodigoInicioPagina)
{
    const std::string titulo = "Generar fichero";
    // Every declaration is in the work file: a second file would repeat them.
    if (m_booGenerado) {
        platform::MsgBox(runtime::systemText("transmission.yaGenerado"), platform::vb::Critical, titulo);
        return false;
    }
    // Set before the checks below, so an attempt that they refuse also counts, and the next call
    // stops at the message above.
    m_booGenerado = true;
    strCodigoError.clear();

    // This refusal is told to the caller by the code alone, with no box, and the gathered
    // declarations are dropped with the work file.
    if (static_cast<std::int64_t>(m_declaraciones.size()) > lngMaxDeclaraciones) {
        strCodigoError = "E1";
        m_ficheroDeclaraciones.remove();
        return false;
    }
    // The user has already seen this text when AvisarRechazo kept it, so nothing more is shown.
    if (!m_strRechazo.empty()) return false;

    std::string rechazo;
    const std::vector<std::string> r0 =
        booGenerarSeccion("R0", p_colDatos.get(), nullptr, true,
                          strTextoVersion(p_strMajor, p_strMinor, p_strRevision), 1, rechazo);
    if (rechazo.empty()) {
        for (std::size_t k = 0; k < m_declaraciones.size() && rechazo.empty(); ++k) {
            const LineasDatos& lineas = m_declaraciones[k].lineas;
            for (std::size_t j = 0; j < lineas.size(); ++j) {
                // The lines go between SUBREG tags without escaping, so a '<' in one would be read
                // as markup. The search stops at the first one found and names it counting from 1:
                // the first line of the second declaration is given as 1 and 2.
                if (lineas[j].find('<') == std::string::npos) continue;
                rechazo = runtime::systemText("transmission.menorEnDatos",
                                              {std::to_string(j + 1), std::to_string(k + 1), std::string(lineas[j])});
                break;
            }
        }
    }
    if (!rechazo.empty()) {
        AvisarRechazo(rechazo);
        return false;
    }
    // A wrong count does not stop here. The data part is still written and then refused with E3,
    // and the check of the printed pages is left out because they will not be added.
    const bool cuentaCorrecta = static_cast<std::int64_t>(m_declaraciones.size()) == p_lngNumDeclaraciones;
    if (cuentaCorrecta) {
        for (const Declaracion& declaracion : m_declaraciones)
            if (!runtime::trim(declaracion.ficheroImpresos).empty() &&
                !booImpresosAdmisibles(declaracion.ficheroImpresos))
                return false;
    }

    // The mark of the data part is taken as it is written. A marker that
    // would have shown a box (a key too long) is left for booCrearFicNet,
    // which shows it where it always did.
    std::optional<clsXuqMD5> marcador;
    {
        std::uint64_t retenidas = 0;
        {
            platform::HeldBoxes retener(retenidas);
            marcador.emplace();
        }
        // A box held back means that the key was not accepted, so the mark is dropped and both the
        // thread and the early envelope are left out.
        if (retenidas != 0) marcador.reset();
    }

    // The digest works on a thread of its own behind the writing.
    std::optional<BytesBehind> alMarcador;
    if (marcador) {
        marcador->BeginMark();
        // alMarcador is declared after marcador and so is destroyed first: on every return the
        // thread is joined before the mark it feeds goes away.
        alMarcador.emplace([&](std::string_view bytes) { marcador->AddBytes(bytes); });
    }

    // With the mark taken as it is written, the data part goes straight into
    // the envelope, after a head as long as the real one will be, and is
    // deflated beside it for the archive on threads of their own (as many as
    // the machine has: fewer fall behind the writer). A stream that fails is
    // dropped and the archive made from the envelope.
    std::optional<SobreAdelantado> sobre;
    std::string cabezaProvisional;
    if (alMarcador && p_booComprimir) {
        sobre.emplace();
        if (booPrepararSobre(p_strFichero, *sobre, cabezaProvisional)) {
            platform::BlockDeflateOptions opciones;
            opciones.level = static_cast<int>(kNivelZip);
            sobre->comprimidos.emplace(opciones);
        } else {
            // Without a prepared envelope the data part goes to a temporary file, as it does when
            // there is no mark or no compression.
            sobre.reset();
        }
    }
    // Runs a step on the deflating stream if there still is one. An exception drops the stream and
    // is not passed on, so the writing continues and later calls do nothing.
    const auto comprimir = [&](auto&& paso) {
        if (!sobre || !sobre->comprimidos) return;
        try {
            paso(*sobre->comprimidos);
        } catch (const std::exception&) {
            sobre->comprimidos.reset();
        }
    };

    platform::TempFile parteDatos;
    bool fallido = false;
    const bool escrito = platform::guarded(titulo, [&] {
        SalidaXML salida;
        if (sobre) {
            salida.abrir(sobre->ruta, false);
            // Written before the tap is set, so the provisional head reaches neither the mark nor
            // the deflated stream; both take in the data part alone.
            salida.bytes(cabezaProvisional);
        } else {
            std::string error;
            if (!parteDatos.create("XUQ", ".TMP", {}, &error)) throw platform::Failure(error);
            salida.abrir(parteDatos.path(), false);
        }
        if (alMarcador)
            salida.setTap([&](std::string_view bytes) {
                // The bytes are copied into the ring here, so the view need not outlive the call.
                // If the digest falls behind, this waits for a free piece.
                alMarcador->add(bytes);
                comprimir([&](platform::BlockDeflateStream& s) { s.add(bytes.data(), bytes.size()); });
            });
        EscribirSeccion("R0", salida, r0);
        salida.linea("<RD NUMERO='" + std::to_string(m_declaraciones.size()) + "'>");
        // With a tap set, the copy passes through memory so that the mark and the stream see these
        // bytes too; without one the kernel may copy the file directly.
        salida.anadirFichero(m_ficheroDeclaraciones.path());
        salida.linea("</RD>");
        salida.linea("<DATOS>");
        std::string linea;
        for (std::size_t k = 0; k < m_declaraciones.size(); ++k) {
            salida.linea("<REG NAME='" + std::to_string(k + 1) + "'>");
            const LineasDatos& lineas = m_declaraciones[k].lineas;
            for (std::size_t j = 0; j < lineas.size(); ++j) {
                // ORDEN starts again at 1 in each REG. The one string is used for all the lines,
                // which saves an allocation for each.
                subreg(linea, j + 1, lineas[j]);
                salida.linea(linea);
            }
            salida.linea("</REG>");
        }
        // The line end after this tag depends on whether a final file was named, and the mark
        // covers it, so changing it changes the mark.
        if (runtime::trim(p_strFichero).empty())
            salida.bytes("</DATOS>");
        else
            salida.linea("</DATOS>");

        // Refused only now, with the declarations and their lines already written; fallido then
        // keeps the pages out and stops the final file.
        if (!cuentaCorrecta) {
            strCodigoError = "E3";
            fallido = true;
        }
        const bool hayImpresos = std::any_of(m_declaraciones.begin(), m_declaraciones.end(), [](const Declaracion& d) {
            return !runtime::trim(d.ficheroImpresos).empty();
        });
        if (hayImpresos && !fallido) {
            salida.linea("<IMPRESOS>");
            for (std::size_t m = 0; m < m_declaraciones.size(); ++m) {
                const std::string& fichero = m_declaraciones[m].ficheroImpresos;
                if (runtime::trim(fichero).empty()) continue;
                // A file that fails does not end the loop: the others are still added, and the
                // whole result is refused after closing.
                if (!booAgregarInfoImpresos(salida, fichero, static_cast<std::int32_t>(m + 1), p_booGenerarUnRegPorPag,
                                            p_strCodigoInicioPagina))
                    fallido = true;
            }
            salida.bytes("</IMPRESOS>");
            // Their pages are in the data part now. If an exception skips this step, the
            // destructor deletes the files.
            BorrarFicherosImpresos();
        }
        // Closing hands the last gathered bytes to the tap, so it must come before endInput and
        // finish below. It is inside the guarded block because a write error may show only at this
        // point.
        salida.cerrar();
    });
    // The last block deflates while the mark ends.
    if (escrito && !fallido) comprimir([](platform::BlockDeflateStream& s) { s.endInput(false); });
    // The lines are in the envelope and nothing reads them again (a second
    // file is refused): they are freed while the last blocks deflate, not on
    // one core after the run.
    for (Declaracion& declaracion : m_declaraciones) declaracion.lineas.clear();
    // Returns once the digest has had every byte. The mark must not be read before that, since
    // until then the other thread is still changing it.
    if (alMarcador) alMarcador->finish();
    // A refused or broken data part goes no further: no final file is made
    // and an older one of that name stays as it was.
    if (!escrito || fallido) return false;
    // The null pointers tell booCrearFicNet which work was not done ahead: no mark taken, or no
    // envelope holding the data part. Both objects live in this function until the call returns.
    return booCrearFicNet(parteDatos.path(), p_strFichero, p_booComprimir, marcador ? &*marcador : nullptr,
                          sobre ? &*sobre : nullptr);
}

bool clsGestor_XML::booImpresosAdmisibles(const std::string& p_strFichero)
{
    if (!QLG_FIC::booExisteFichero(p_strFichero)) return true;  // reported when its pages are written
    printengine::PageRecordReader lector;
    std::string error;
    // A file that does not open is let through here; booAgregarInfoImpresos opens it again and
    // raises the error while writing.
    if (!lector.open(runtime::trim(p_strFichero), error)) return true;
    std::string linea;
    std::uint64_t posicion = 0;
    std::int32_t pagina = 0;
    while (lector.next(linea, posicion)) {
        std::string tipo, resto;
        // Counted before the search for '<', so a PAG record that holds one is reported under its
        // own page; a record before the first PAG gives page 0.
        if (printengine::B_FUN_IMAGEN::booDescomponerRegistroImpresion(linea, tipo, resto) && tipo == "PAG") ++pagina;
        if (linea.find('<') == std::string::npos) continue;
        AvisarRechazo(runtime::systemText("transmission.menorEnPagina",
                                          {std::to_string(pagina), QLG_FIC::strExtraerNombreFichero(p_strFichero),
                                           linea}));
        return false;
    }
    return true;
}

bool clsGestor_XML::booAgregarInfoImpresos(SalidaXML& p_fichero, const std::string& p_strFichero, std::int32_t p_m,
                                           bool p_booUnRegPorPag, const std::string& p_strCodigoInicio)
{
    if (!QLG_FIC::booExisteFichero(p_strFichero)) {
        platform::MsgBox(runtime::systemText("transmission.impresosNoEncontrados", {p_strFichero}),
                         platform::vb::Information);
        return false;
    }
    printengine::PageRecordReader lector;
    std::string error;
    if (!lector.open(runtime::trim(p_strFichero), error)) throw platform::Failure(error);

    // The name of the next REG. It counts from 1 when pages start their own REG, and from the
    // declaration's number when they are grouped by GRUPO.
    std::int32_t r = p_booUnRegPorPag ? 1 : p_m;
    std::string grupoActual;
    std::string grupoAnterior = kMarcaGrupoInicial;
    std::string lineaDocumento;
    bool vistaPagina = false;
    bool correcto = true;
    std::size_t s = 0;
    const std::string codigoInicio = runtime::trimUpper(p_strCodigoInicio);

    std::string bytes;
    std::uint64_t posicion = 0;
    // The records are read as raw bytes in the ANSI page and written back through bytes(), not
    // linea(), which would take them for UTF-8 and convert them again. Only the texts for messages
    // and properties are converted.
    while (lector.nextRaw(bytes, posicion)) {
        std::string tipo, resto;
        if (!printengine::B_FUN_IMAGEN::booDescomponerRegistroImpresion(bytes, tipo, resto)) {
            platform::MsgBox(runtime::systemText("transmission.registroNoDescompuesto",
                                                 {platform::toUtf8(platform::CodePage::Ansi, bytes)}),
                             platform::vb::Information);
            correcto = false;
            break;
        }
        if (tipo == "DOC") {
            // Held back rather than written, because each REG repeats it as its first SUBREG.
            lineaDocumento = bytes;
            vistaPagina = true;
            continue;
        }
        if (tipo == "PAG") {
            vistaPagina = true;
            const std::string texto = platform::toUtf8(platform::CodePage::Ansi, resto);
            const std::optional<printengine::PropertyCollection> propiedades =
                printengine::B_FUN_IMAGEN::colObtenerValoresRegistro(texto);
            if (!propiedades) {
                platform::MsgBox(runtime::systemText("transmission.valoresNoObtenidos", {texto}),
                                 platform::vb::Information);
                correcto = false;
                break;
            }
            // With a start code "A" and pages A, B, A, the first page opens REG 1, B leaves the
            // group unchanged and stays in it, and the second A opens REG 2. With an empty code
            // every page opens a REG.
            const bool inicia =
                p_booUnRegPorPag &&
                (codigoInicio.empty() ||
                 codigoInicio == runtime::trimUpper(printengine::B_FUN_IMAGEN::strPropiedadObjeto(*propiedades,
                                                                                                  "IDENTIFICATIVO")));
            if (inicia)
                grupoActual = std::to_string(r);
            else if (!p_booUnRegPorPag)
                grupoActual =
                    runtime::trimUpper(printengine::B_FUN_IMAGEN::strPropiedadObjeto(*propiedades, "GRUPO"));
            // Only the group just before is compared. From declaration 2, the groups X, X, Y give
            // REG 2 with two pages and REG 3 with one; an X after Y would open REG 4.
            if (grupoActual != grupoAnterior) {
                if (grupoAnterior != kMarcaGrupoInicial) p_fichero.linea("</REG>");
                p_fichero.linea("<REG NAME='" + std::to_string(r) + "'>");
                grupoAnterior = grupoActual;
                ++r;
                // The order starts again in the new REG: the DOC record takes 1, the page that
                // opened it 2, and the records after it 3 onwards.
                s = 0;
                p_fichero.bytes(subreg(++s, lineaDocumento));
                p_fichero.finLinea();
            }
        }
        p_fichero.bytes(subreg(++s, bytes));
        p_fichero.finLinea();
    }
    p_fichero.linea("</REG>");
    // Neither a DOC nor a PAG record was read, so the file holds nothing to print and E3 is set.
    // After a record that could not be read, the code is left as it was, since a message has
    // already been shown.
    if (correcto && !vistaPagina) {
        strCodigoError = "E3";
        return false;
    }
    return correcto;
}

}  // namespace transmission
