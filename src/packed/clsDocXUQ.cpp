/*
 * Builds one document from its print records and writes it out again as a packed file. Accepted
 * lines are kept in m_colRegistros, and DOC, PAG and CAM lines also fill the properties, pages and
 * fields; a save writes the kept lines, not the parsed objects. Order matters: a CAM goes to the
 * last page added, and the variables must be set before a PAG for its draft mark to appear.
 * colLeerRegistros can parse lines beforehand on several threads, and booAgregar then takes the
 * results. booGuardar passes the document through temporary files to the container, Base64 and the
 * host's zip.
 */
#include "packed/clsDocXUQ.h"

#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "base/clsB64.h"
#include "packed/clsFTP.h"
#include "packed/clsGesDocXUQ.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/UsableCpus.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <system_error>
#include <thread>

namespace packed {

namespace img = printengine::B_FUN_IMAGEN;

namespace {

// Records written by the system name images with "\" paths; either
// separator ends the folder part.
std::string nombreImagen(const std::string& ruta)
{
    // "C:\IMG\A.WMF" gives "A.WMF"; text without a separator is taken whole.
    const std::size_t ultima = ruta.find_last_of("\\/");
    return runtime::trim(ultima == std::string::npos ? ruta : ruta.substr(ultima + 1));
}

}  // namespace

std::string strRutaBibliotecaPagina(const std::string& p_strBiblioteca, const printengine::PropertyCollection& p_colDOC,
                                    const printengine::PaginaAlmacenada& p_Pagina)
{
    const auto valor = [](const printengine::PropertyCollection& col, const char* name) {
        const printengine::Propiedad* p = col.find(name);
        return p ? runtime::trimUpper(p->strValor) : std::string();
    };
    if (!p_Pagina.PROPIEDADES) return {};
    const std::string codigo = valor(p_colDOC, "CODIGO_APLICACION");
    const std::string version = valor(p_colDOC, "VERSION_APLICACION");
    const std::string imagen = runtime::trimUpper(nombreImagen(valor(*p_Pagina.PROPIEDADES, "PREIMPRESO_WMF")));
    // These parts come from the document itself. A missing property reads as "" and is refused
    // here like a name holding a separator or a colon, so the caller gets no path.
    if (!booNombreSimple(codigo) || !booNombreSimple(version) || !booNombreSimple(imagen)) return {};
    return QLG_FIC::strComponerRuta(p_strBiblioteca, img::strSubRutaFicheroImagen(p_colDOC, p_Pagina));
}

void clsDocXUQ::AgregarCampo(std::vector<printengine::PropertyCollection>& p_colCampos, const std::string& p_strTipo,
                             std::int32_t p_lngX, std::int32_t p_lngY, const std::string& p_strValor)
{
    platform::guarded("AgregarCampo", [&] {
        printengine::PropertyCollection campo = img::colPropiedadesCAM();
        img::strPropiedadObjeto(campo, "TIPO", p_strTipo);
        img::strPropiedadObjeto(campo, "PX", std::to_string(p_lngX));
        img::strPropiedadObjeto(campo, "PY", std::to_string(p_lngY));
        img::strPropiedadObjeto(campo, "VALOR", p_strValor);
        // The field joins the list only once its four values are set, so a failure before that
        // leaves the page's fields as they were.
        p_colCampos.push_back(std::move(campo));
    });
}

bool clsDocXUQ::booAgregarRegistroImpresion(const std::string& p_strRegistro)
{
    // booAgregar moves out the text it keeps, so a caller's constant line is copied first.
    std::string copia = p_strRegistro;
    return booAgregar(copia, nullptr);
}

bool clsDocXUQ::booAgregarRegistroImpresion(std::string&& p_strRegistro) { return booAgregar(p_strRegistro, nullptr); }

bool clsDocXUQ::booAgregarRegistroImpresion(std::string&& p_strRegistro, RegistroLeido&& p_leido)
{
    return booAgregar(p_strRegistro, &p_leido);
}

namespace {

// Only these kinds have their pairs read.
bool booTipoConValores(std::string_view tipo) { return tipo == "DOC" || tipo == "PAG" || tipo == "CAM"; }

}  // namespace

// Gives one result per line at the same index, so the order holds whichever thread reads a line.
// Lines of kinds without pairs, and lines that fail, stay with leido false.
std::vector<clsDocXUQ::RegistroLeido> clsDocXUQ::colLeerRegistros(const std::vector<std::string>& p_colRegistros)
{
    // Sized once and not resized afterwards, so each thread can write to its own elements without
    // a lock.
    std::vector<RegistroLeido> leidos(p_colRegistros.size());
    // Lines are taken a run at a time; a short load is read where it is.
    constexpr std::size_t kTramo = 512;
    constexpr std::size_t kLineasPorHilo = 4000;
    const std::size_t total = p_colRegistros.size();
    // The count includes the calling thread. 3999 lines give 0 and start no other thread; 9000
    // give at most 2, this one and one more; from 16000 the cap of 4 applies if as many processors
    // are usable.
    const std::size_t hilos =
        std::min<std::size_t>({4, platform::usableCpus(), total / kLineasPorHilo});
    std::atomic<std::size_t> siguiente{0};
    auto trabajar = [&] {
        std::string tipo;
        // fetch_add hands each run to exactly one thread. With 1000 lines the runs start at 0 and
        // 512, and the next start, 1024, ends the loop.
        for (std::size_t desde = siguiente.fetch_add(kTramo); desde < total; desde = siguiente.fetch_add(kTramo)) {
            for (std::size_t i = desde; i < std::min(total, desde + kTramo); ++i) {
                // A line that fails here is read again when it is taken.
                try {
                    std::string_view resto;
                    if (!img::booDescomponerRegistroImpresion(p_colRegistros[i], tipo, resto) ||
                        !booTipoConValores(tipo))
                        continue;
                    RegistroLeido& leido = leidos[i];
                    leido.propiedades = img::colObtenerValoresRegistro(resto, leido.repetidos);
                    // Set last, so a slot counts as read only when its pairs and its count of
                    // repeated names are both in place.
                    leido.leido = true;
                } catch (...) {
                    leidos[i] = RegistroLeido();
                }
            }
        }
    };
    std::vector<std::thread> otros;
    try {
        for (std::size_t h = 1; h < hilos; ++h) otros.emplace_back(trabajar);
    } catch (const std::system_error&) {
        // Fewer threads: those there are, and this one, read the rest.
    }
    // The calling thread takes runs too, so the whole load is read even when no other thread could
    // be started.
    trabajar();
    // The threads use siguiente and leidos, which are locals here, so they must have ended before
    // the return.
    for (std::thread& hilo : otros) hilo.join();
    return leidos;
}

// Splits the line into its kind and the rest, keeps the line whatever its kind, and then builds
// the object for a DOC, PAG or CAM. With p_leido the pairs read ahead are used; without it, or
// when its leido is false, they are read here.
bool clsDocXUQ::booAgregar(std::string& p_strRegistro, RegistroLeido* p_leido)
{
    bool tomado = false;
    const bool ok = platform::guarded("booAgregarRegistroImpresion", [&] {
        std::string tipo;
        std::string_view resto;
        if (!img::booDescomponerRegistroImpresion(p_strRegistro, tipo, resto)) return false;
        // Only the offset survives the move below: a short string holds its characters inside the
        // object itself, so the old view would point into the emptied line.
        const std::size_t desde = static_cast<std::size_t>(resto.data() - p_strRegistro.data());
        m_colRegistros.push_back(std::move(p_strRegistro));
        tomado = true;
        // The rest is read from the kept line, which nothing changes until
        // the next record.
        resto = std::string_view(m_colRegistros.back()).substr(desde, resto.size());
        // The pairs read ahead, their repeated names shown now, as reading
        // them here would show them.
        const auto valores = [&]() -> std::optional<printengine::PropertyCollection> {
            // The pairs are moved out of p_leido, so this may run only once per record.
            if (!p_leido || !p_leido->leido) return img::colObtenerValoresRegistro(resto);
            for (std::size_t i = 0; i < p_leido->repetidos; ++i) img::MostrarNombreRepetido();
            return std::move(p_leido->propiedades);
        };
        if (tipo == "DOC") {
            // A later DOC replaces the properties of an earlier one; a DOC that yields no pairs
            // leaves them alone.
            if (auto propiedades = valores()) colPropiedades = std::move(*propiedades);
        } else if (tipo == "PAG") {
            printengine::PaginaAlmacenada pagina;
            // Pages of a document are much alike: room for as many fields as
            // the last one had saves growing the list field by field.
            if (!colPaginas.empty()) pagina.CAMPOS.reserve(colPaginas.back().CAMPOS.size());
            if (auto propiedades = valores()) {
                const std::string imagen = img::strPropiedadObjeto(*propiedades, "PREIMPRESO_WMF");
                // Only the page object gets the bare name. The kept line still has the path as
                // read, and that is what booGenerarFicheroRIM writes.
                img::strPropiedadObjeto(*propiedades, "PREIMPRESO_WMF", nombreImagen(imagen));
                pagina.PROPIEDADES = std::move(*propiedades);
                // The marks go in ahead of the page's own CAM fields. They exist only in the page
                // object and not in m_colRegistros, so saving the document does not add them as
                // records.
                if (strVariableInternet("BORRADOR") == "S") {
                    const std::string texto = strVariableInternet("IDIOMA") == "E" ? kTextoBorradorE : kTextoBorradorC;
                    AgregarCampo(pagina.CAMPOS, "TXT", 10, 10, texto);
                    AgregarCampo(pagina.CAMPOS, "MBO", 3000, 14400, texto);
                }
            }
            // A page is added even when its pairs could not be read, so the CAM records that
            // follow do not land on the page before it.
            colPaginas.push_back(std::move(pagina));
        } else if (tipo == "CAM") {
            // A CAM ahead of the first PAG has no page to join; its line is still kept and the
            // record accepted.
            if (!colPaginas.empty())
                if (auto propiedades = valores())
                    colPaginas.back().CAMPOS.push_back(std::move(*propiedades));
        }
        return true;
    });
    // A record refused after it was kept is handed back for the message.
    if (!ok && tomado) p_strRegistro = m_colRegistros.back();
    return ok;
}

std::string clsDocXUQ::strVariableInternet(const std::string& p_strNombre) const
{
    const std::string nombre = runtime::trimUpper(p_strNombre);
    std::string valor;
    if (colVariablesInternet)
        if (const VariableDocumento* variable = colVariablesInternet->find(nombre)) valor = variable->VALOR;
    // A missing VERSION and an empty one both read as "V0100"; other missing names read as "".
    if (nombre == "VERSION" && valor.empty()) valor = "V0100";
    return valor;
}

std::string clsDocXUQ::strCodigoDocumento() const
{
    return colPropiedades ? runtime::trimUpper(img::strPropiedadObjeto(*colPropiedades, "CODIGO_APLICACION")) : "";
}

std::string clsDocXUQ::strVersionDocumento() const
{
    return colPropiedades ? runtime::trimUpper(img::strPropiedadObjeto(*colPropiedades, "VERSION_APLICACION")) : "";
}

bool clsDocXUQ::booGenerarFicheroRIM(std::string& p_strFichero, ListaLog& p_colInforme) const
{
    platform::Failure caught;
    const bool ok = platform::catchFailure([&] {
        // The new name goes back through p_strFichero, so the caller can read the file and delete
        // it later.
        if (p_strFichero.empty()) p_strFichero = QLG_BAS::strFicheroTemporal("XUQ");
        std::ofstream salida(p_strFichero, std::ios::binary | std::ios::trunc);
        if (!salida) throw platform::Failure("No se pudo crear " + p_strFichero, 75);
        // Lines are held as UTF-8 and written in the ANSI code page, with CR LF after each one,
        // the last included.
        for (const std::string& linea : m_colRegistros)
            salida << platform::fromUtf8Lossy(platform::CodePage::Ansi, linea) << "\r\n";
        // Closing writes out what is still buffered, so the test after it also catches a failure
        // at the very end, such as a full disk.
        salida.close();
        if (!salida) throw platform::Failure("Error de E/S", 57);
    }, caught);
    if (!ok) img::AgregarLogError(caught.description(), "booGenerarFicheroRIM", p_colInforme, true);
    return ok;
}

std::optional<std::vector<PreimpresoWMF>> clsDocXUQ::colPreimpresosWMF(const std::string& p_strBiblioteca) const
{
    std::vector<PreimpresoWMF> resultado;
    bool fallo = false;
    const bool sinExcepcion = platform::guarded("colPreimpresosWMF", [&] {
        for (const printengine::PaginaAlmacenada& pagina : colPaginas) {
            const printengine::Propiedad* cod = pagina.PROPIEDADES ? pagina.PROPIEDADES->find("COD_PAGINA") : nullptr;
            const std::string codigo = cod ? runtime::trimUpper(cod->strValor) : std::string();
            bool repetido = false;
            // Pages coded P1, P2, P1 give two images, the third page being skipped. Pages without
            // a COD_PAGINA share the empty code and count as one.
            for (const PreimpresoWMF& ya : resultado) repetido = repetido || ya.CODIGO == codigo;
            if (repetido) continue;
            const std::string ruta =
                colPropiedades ? strRutaBibliotecaPagina(p_strBiblioteca, *colPropiedades, pagina) : std::string();
            if (!ruta.empty() && QLG_FIC::booExisteFichero(ruta)) {
                resultado.push_back({codigo, ruta});
            } else {
                platform::MsgBox("No se pudo recuperar el preimpreso de la página '" + codigo + "'.", platform::vb::Information);
                // The loop goes on after a missing image, so one run reports the other missing
                // ones too; the whole result is then dropped.
                fallo = true;
            }
        }
    });
    if (!sinExcepcion || fallo) return std::nullopt;
    return resultado;
}

bool clsDocXUQ::booGuardar(const std::string& p_strFichero, clsGesDocXUQ& p_objGesDoc) const
{
    const char* const ctx = "booGuardar";
    ListaLog informe = std::vector<std::string>();
    // Once set, fallo stays set and later steps are skipped, while the deletes and the saving of
    // the log at the end still run.
    bool fallo = false;
    std::string contenedor;
    std::string rim;
    std::string b64;
    const auto error = [&](const std::string& texto) {
        img::AgregarLogError(texto, ctx, informe, false);
        fallo = true;
    };
    platform::Failure caught;
    if (!platform::catchFailure([&] {
            contenedor = QLG_BAS::strFicheroTemporal("XU3");
            if (!booGenerarFicheroRIM(rim, informe)) fallo = true;
            std::optional<std::vector<PreimpresoWMF>> imagenes;
            if (!fallo) {
                imagenes = colPreimpresosWMF(p_objGesDoc.strBiblioteca);
                if (!imagenes) error("Error al obtener los preimpresos");
            }
            {
                // The block ends the life of escritor before the Base64 step reads contenedor.
                clsFicIMP escritor;
                if (!fallo && !escritor.booCargarFormato(p_objGesDoc.objDTB, informe, "FORMATO_XUQ")) fallo = true;
                // imagenes can be dereferenced here because fallo is still false only when the
                // images were obtained.
                if (!fallo && !escritor.booGenerarFichero(rim, lngNumRegsRIM(), *imagenes, colVariablesInternet.get(),
                                                          contenedor, informe))
                    fallo = true;
            }
            if (!fallo) {
                b64 = QLG_BAS::strFicheroTemporal("XU4");
                img::AgregarLogInformacion("Codificación Base 64", ctx, informe);
                clsB64 coder;
                if (!coder.booInicializarModoKorvel())
                    error("Error al inicializar");
                else if (!coder.booCodificarFichero(contenedor, b64, true))
                    error("Error al codificar B64");
            }
            if (!fallo) {
                img::AgregarLogInformacion("Compresion", ctx, informe);
                // The zip is made from the Base64 text, not from the container itself. Without a
                // host object there is nothing to compress with and the save fails.
                ParametrosServicio parametros{{"FICHERO", b64}, {"FIC_ZIP", p_strFichero}};
                if (!p_objGesDoc.objInterfaz ||
                    !p_objGesDoc.objInterfaz->booEjecutarServicio("ZIP", "COMPRIMIR", parametros, informe))
                    error("Error al comprimir");
            }
        }, caught))
        error(caught.description());
    // The working files go after success and failure alike; a step that was not reached leaves its
    // name empty.
    QLG_FIC::booBorrarFichero(rim);
    QLG_FIC::booBorrarFichero(contenedor);
    QLG_FIC::booBorrarFichero(b64);
    img::GuardarLog(informe, "XUQ-SAVE");
    return !fallo;
}

}  // namespace packed
