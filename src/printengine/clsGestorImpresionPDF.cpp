// The PDF print manager. The library tables are configuration of the
// reference database, but their paths are still checked: a library's file
// must lie under the libraries' base folder.
#include "printengine/clsGestorImpresionPDF.h"

#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/JetSql.h"
#include "platform/pdf/BmpReader.h"
#include "platform/pdf/PdfComponent.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/DefinitionRows.h"
#include "printengine/F_IMAGEN.h"
#include "runtime/Collection.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace printengine {

namespace {

using platform::vb::Information;

// The three tables are read by booInicializar and booComprobarMetafiles: first the libraries, then
// their pages, then the page images of the print definitions.
constexpr const char* kTablaMaestro = "WV_BIBLIOTECAS_PDF_MAESTRO";
constexpr const char* kTablaPaginas = "WV_BIBLIOTECAS_PDF_METAFILES";
constexpr const char* kTablaDefinicion = "WV_DEFIMP_PAGINAS";

// The factory lives in a function-local static, so it is built on first use and can be installed
// from another file's static initialisation without depending on the order of the two.
PdfPrintManagerFactory& factory()
{
    static PdfPrintManagerFactory current;
    return current;
}

// A relative path of plain names: no absolute path, no "..", so the joined
// path cannot leave the base folder.
bool booRutaInterior(const std::string& p_strRuta)
{
    // An empty path passes, so a library may lie directly in the base folder. Either slash
    // separates parts: "a/../b" is refused at its second part, while "a..b" is one plain name and
    // passes.
    const std::string path = runtime::trim(p_strRuta);
    if (!path.empty() && (path.front() == '/' || path.front() == '\\')) return false;
    std::size_t from = 0;
    // The bound includes path.size() because a path ending in a slash leaves from equal to the
    // size. There substr gives an empty last part, and the missing separator ends the loop.
    while (from <= path.size()) {
        const std::size_t at = path.find_first_of("/\\", from);
        const std::string part = runtime::trim(path.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (part == "..") return false;
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return true;
}

// Turns the false of a PDF call into a Failure, so it must run inside platform::guarded. The error
// text goes by reference, so it is read only after the call in the first argument has filled it,
// whichever argument is evaluated first.
void check(bool ok, const std::string& error)
{
    if (!ok) throw platform::Failure(pdf::describePdfFailure(error));
}

}  // namespace

// Constructor and destructor are defined here because the header only declares F_IMAGEN, and the
// unique_ptr to it needs the full type to destroy it.
clsGestorImpresionPDF::clsGestorImpresionPDF() = default;

clsGestorImpresionPDF::~clsGestorImpresionPDF()
{
    // The form exists only if some picture had to be measured. It is unloaded first, while the
    // object is still alive; the unique_ptr deletes it afterwards.
    if (m_frmImagen) m_frmImagen->Descargar();
}

// Codes match whatever their case, but spaces are not trimmed here. The pointer goes into
// m_colBibliotecas, so it holds only until booInicializar next clears and refills that vector.
const clsBibliotecaPDF* clsGestorImpresionPDF::objBiblioteca(const std::string& p_strCodigo) const
{
    const auto found = m_indice.find(runtime::toUpper(p_strCodigo));
    return found == m_indice.end() ? nullptr : &m_colBibliotecas[found->second];
}

// Loads in a fixed order: libraries, then their pages, then the check of the definitions' images,
// each step needing the one before. Nothing is rolled back on failure: after false, the catalogue
// may be empty or hold what was loaded so far.
bool clsGestorImpresionPDF::booInicializar(db::Database& p_Dtb, const std::string& p_strCarpetaOrigen)
{
    // The first guarded body returns nothing, so a failed query is carried out through this flag;
    // an exception is seen in the result of guarded instead.
    bool failed = false;
    m_colBibliotecas.clear();
    m_indice.clear();
    if (!QLG_FIC::booExisteCarpeta(p_strCarpetaOrigen)) {
        platform::MsgBox(runtime::systemText("printengine.pdfBaseFolderMissing", {p_strCarpetaOrigen}), Information,
                         "");
        return false;
    }
    if (!platform::guarded("booInicializar", [&] {
            runtime::Collection rows;
            if (!QLG_BAS::booConsultaBaseDatos(&p_Dtb, rows,
                                               "SELECT CODIGO,DESCRIPCION,BIBLIOTECA_PDF,DESA_CARPETA_BIBLIOTECA_PDF FROM " +
                                                   db::quoteSqlName(kTablaMaestro))) {
                failed = true;
                return;
            }
            for (const runtime::Variant& item : rows) {
                const runtime::Collection* found = item.collectionPtr();
                if (!found) continue;
                const runtime::Collection& row = *found;
                clsBibliotecaPDF library;
                library.strCodigo = rowText(row, "CODIGO");
                library.strDescripcion = rowText(row, "DESCRIPCION");
                const std::string folder = rowText(row, "DESA_CARPETA_BIBLIOTECA_PDF");
                const std::string file = rowText(row, "BIBLIOTECA_PDF");
                // Both parts are tested before either is joined to the base folder, and one bad
                // row ends the whole load, naming the library and the two paths.
                if (!booRutaInterior(folder) || !booRutaInterior(file))
                    throw platform::Failure(
                        runtime::systemText("printengine.pdfLibraryOutside", {library.strCodigo, folder, file}), 5);
                library.strFicheroPDF = QLG_FIC::strComponerRuta(
                    QLG_FIC::strComponerRuta(p_strCarpetaOrigen, runtime::trim(folder)), runtime::trim(file));
                // The index entry is made before the push, so the current size is exactly the
                // position the library is about to take. Codes that differ only in case, such as
                // "ab1" and "AB1", collide and raise 457.
                if (!m_indice.emplace(runtime::toUpper(library.strCodigo), m_colBibliotecas.size()).second)
                    platform::raiseFailure(457);
                m_colBibliotecas.push_back(std::move(library));
            }
        }))
        failed = true;
    if (failed) return false;

    runtime::Collection pages;
    // The order of the rows matters: the loop below accepts a library's pages only in ascending
    // sequence from 1.
    if (!QLG_BAS::booConsultaBaseDatos(&p_Dtb, pages,
                                       "SELECT BIBLIOTECA,NUM_PAGINA,FICHERO_WMF FROM " +
                                           db::quoteSqlName(kTablaPaginas) + " ORDER BY BIBLIOTECA,NUM_PAGINA"))
        return false;
    for (const runtime::Variant& item : pages) {
        const runtime::Collection* pageRow = item.collectionPtr();
        if (!pageRow) continue;
        const runtime::Collection& row = *pageRow;
        clsBibliotecaPDF::Pagina page{rowText(row, "BIBLIOTECA"), rowText(row, "NUM_PAGINA"),
                                      rowText(row, "FICHERO_WMF")};
        // A page of an unlisted library stops the load at once, and the pages after it are not
        // looked at.
        const auto found = m_indice.find(runtime::toUpper(page.BIBLIOTECA));
        if (found == m_indice.end()) {
            platform::MsgBox(runtime::systemText("printengine.pdfLibraryUnknown", {page.BIBLIOTECA}), Information);
            failed = true;
            break;
        }
        clsBibliotecaPDF& library = m_colBibliotecas[found->second];
        if (!platform::guarded("booInicializar", [&] {
                const std::int32_t n = numberOf(page.NUM_PAGINA);
                // Pages must run 1, 2, 3... without gaps. With two pages already held the next
                // must be 3, so a 4 or a second 2 is reported and ends the load.
                const auto expected = static_cast<std::int32_t>(library.colPaginas.size()) + 1;
                if (n != expected) {
                    platform::MsgBox(runtime::systemText("printengine.pdfPageOutOfSequence",
                                                         {kTablaPaginas, page.BIBLIOTECA, std::to_string(n),
                                                          std::to_string(expected)}),
                                     Information, "");
                    return false;
                }
                // The page is stored under the key strClavePagina makes from its image name, the
                // same key booObtenerReferenciaPDF searches with. A page the library does not take
                // raises 457.
                if (!library.booAgregarPagina(page, strClavePagina(page.FICHERO_WMF))) platform::raiseFailure(457);
                return true;
            }))
            failed = true;
        if (failed) break;
    }
    if (failed) return false;
    return booComprobarMetafiles(p_Dtb);
}

// Goes through every image in both columns and does not stop at a missing one, so a single start
// reports them all. An image named in several rows is reported once for each.
bool clsGestorImpresionPDF::booComprobarMetafiles(db::Database& p_Dtb)
{
    bool complete = true;
    const bool ran = platform::guarded("booComprobarMetafiles", [&] {
        runtime::Collection rows;
        if (!QLG_BAS::booConsultaBaseDatos(&p_Dtb, rows,
                                           "SELECT FIC_CAS,FIC_EUS FROM " + db::quoteSqlName(kTablaDefinicion))) {
            complete = false;
            return;
        }
        std::vector<std::string> images;
        for (const runtime::Variant& item : rows) {
            const runtime::Collection* row = item.collectionPtr();
            if (!row) continue;
            images.push_back(rowText(*row, "FIC_CAS"));
            images.push_back(rowText(*row, "FIC_EUS"));
        }
        for (const std::string& image : images) {
            const std::string value = runtime::trimUpper(image);
            if (value.empty()) continue;
            std::int32_t page = 0;
            // With no library code the search covers the whole catalogue, so it is enough that one
            // library holds the image.
            if (booObtenerReferenciaPDF(value, "", page)) continue;
            platform::MsgBox(runtime::systemText("printengine.pdfFormMissing", {value}), Information, "");
            complete = false;
        }
    });
    return ran && complete;
}

// A given code limits the search to that library, and an unknown code finds nothing instead of
// trying the others. Without a code, the first library in load order that has the image wins.
bool clsGestorImpresionPDF::booObtenerReferenciaPDF(const std::string& p_strFicheroWMF,
                                                    const std::string& p_strBiblioteca, std::int32_t& p_lngPagina) const
{
    p_lngPagina = 0;
    bool found = false;
    platform::quietly([&] {
        const std::string key = strClavePagina(p_strFicheroWMF);
        const clsBibliotecaPDF::Pagina* page = nullptr;
        if (!p_strBiblioteca.empty()) {
            if (const clsBibliotecaPDF* library = objBiblioteca(p_strBiblioteca)) page = library->objPagina(key);
        } else {
            for (const clsBibliotecaPDF& library : m_colBibliotecas)
                if ((page = library.objPagina(key))) break;
        }
        if (!page) return;
        // The number is converted before found is set, so a page number that cannot be converted
        // gives false and leaves the page at 0.
        p_lngPagina = numberOf(page->NUM_PAGINA);
        found = true;
    });
    return found;
}

bool clsGestorImpresionPDF::booIniciarDocPDF(std::shared_ptr<clsDocPDF>& p_objDocPDF,
                                             const std::string& p_strBiblioteca)
{
    std::string code = p_strBiblioteca;
    bool started = false;
    platform::guarded("booIniciarDocPDF", [&] {
        // An empty code is filled in only when the catalogue holds exactly one library; with none
        // or several it stays empty and the start fails.
        if (code.empty() && m_colBibliotecas.size() == 1) code = m_colBibliotecas.front().strCodigo;
        const clsBibliotecaPDF* library = objBiblioteca(code);
        if (!library) {
            // An unknown code raises failure 5, whereas an empty one just returns. Both then reach
            // the message after the guarded block, as does a document that would not start.
            if (!code.empty()) platform::raiseFailure(5);
            return;
        }
        // A document made here stays with the caller even if starting it fails, so the pointer
        // being set does not prove that it was started.
        if (!p_objDocPDF) p_objDocPDF = std::make_shared<clsDocPDF>();
        if (!p_objDocPDF->booIniciarDocumento(library->strFicheroPDF)) return;
        // Set only after a successful start. booNuevaPagina reads this code to look for page
        // images in the document's own library.
        p_objDocPDF->strCodigoBiblioteca = library->strCodigo;
        p_objDocPDF->strFicheroBiblioteca = library->strFicheroPDF;
        started = true;
    });
    if (!started) platform::MsgBox(runtime::systemText("printengine.pdfLibraryNotFound", {code}));
    return started;
}

bool clsGestorImpresionPDF::booNuevaPagina(clsDocPDF* p_objPDF, const std::string& p_strFicheroWMF,
                                           const std::string& p_strOrientacion)
{
    // "V" is portrait; any other orientation, an empty one too, landscape.
    const std::string orientation = runtime::trim(p_strOrientacion) == "V" ? "V" : "H";
    // Without a document the call succeeds before the image is looked up, so a missing image goes
    // unreported in that case.
    if (!p_objPDF) return true;
    std::int32_t page = 0;
    if (!booObtenerReferenciaPDF(p_strFicheroWMF, p_objPDF->strCodigoBiblioteca, page)) {
        platform::MsgBox(runtime::systemText("printengine.pdfPageMissing", {p_strFicheroWMF}), Information, "");
        return false;
    }
    // Stays false if the document throws, so the caller sees a failed page either way.
    bool added = false;
    platform::guarded("booNuevaPagina", [&] { added = p_objPDF->booNuevaPagina(orientation, page); });
    return added;
}

// Spreads 10755 twips over 190 mm and adds a 6 mm offset: 0 gives 6 mm and 10755 gives 196 mm.
double clsGestorImpresionPDF::dblMilimetrosX(double p_dblTwips) { return p_dblTwips * (210.0 - 20.0) / 10755.0 + 6.0; }

// The same for the height, with its own scale and offset: 0 gives 9 mm and 15755 gives 277 + 9 =
// 286 mm.
double clsGestorImpresionPDF::dblMilimetrosY(double p_dblTwips) { return p_dblTwips * (297.0 - 20.0) / 15755.0 + 9.0; }

void clsGestorImpresionPDF::DimensionesImagenMm(const std::string& p_strImagen, double& p_dblAncho, double& p_dblAlto)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (B_FUN_IMAGEN::booDimensionesNombreImagen(p_strImagen, width, height)) {
        // Sizes in the name are divided by 57, close to the 56.7 twips in a millimetre: 1140 twips
        // become 20 mm.
        p_dblAncho = width / 57.0;
        p_dblAlto = height / 57.0;
        return;
    }
    // Made at the first picture whose name gives no size, then kept for later ones until the
    // manager is destroyed.
    if (!m_frmImagen) m_frmImagen = std::make_unique<F_IMAGEN>();
    double pixelsWide = 0;
    double pixelsHigh = 0;
    m_frmImagen->booObtenerDimensiones(p_strImagen, pixelsWide, pixelsHigh);
    // Pixels scale separately by axis, 719 to 190 mm across and 1039 to 275 mm down, so a picture
    // 719 pixels wide comes out 190 mm wide.
    p_dblAncho = pixelsWide / 719.0 * 190.0;
    p_dblAlto = pixelsHigh / 1039.0 * 275.0;
}

bool clsGestorImpresionPDF::booImprimirValor(clsDocPDF* p_objPDF, std::int32_t p_lngX, std::int32_t p_lngY,
                                             const std::string& p_strValor, bool p_booImagen, double p_dblRotacion)
{
    if (!p_objPDF) return true;
    return platform::guarded("booImprimirValor", [&] {
        pdf::PdfComponent* component = p_objPDF->objPDF();
        // A document without its component raises 91 here, before any use of the pointer; guarded
        // turns that into false.
        if (!component) platform::raiseFailure(91);
        const double x = dblMilimetrosX(p_lngX);
        const double y = dblMilimetrosY(p_lngY);
        std::string error;
        if (p_booImagen) {
            double width = 0;
            double height = 0;
            DimensionesImagenMm(p_strValor, width, height);
            pdf::BmpImage image;
            check(pdf::readBmpFile(p_strValor, image, error), error);
            // Pictures are placed 2.8 mm higher than text given the same y: at 0 twips, text goes
            // to 9 mm and a picture to 6.2 mm. The rotation plays no part for pictures.
            check(component->drawImage(image, x, y - 2.8, width, height, error), error);
        } else if (p_dblRotacion != 0) {
            check(component->writeRotatedText(x, y, p_strValor, p_dblRotacion, error), error);
        } else {
            check(component->writeText(x, y, p_strValor, error), error);
        }
    });
}

bool clsGestorImpresionPDF::booColorTexto(clsDocPDF* p_objPDF, int p_intRojo, int p_intVerde, int p_intAzul)
{
    if (!p_objPDF) return true;
    return platform::guarded("booColorTexto", [&] {
        pdf::PdfComponent* component = p_objPDF->objPDF();
        if (!component) platform::raiseFailure(91);
        std::string error;
        check(component->setTextColour(p_intRojo, p_intVerde, p_intAzul, error), error);
    });
}

PdfPrintManagerFactory installPdfPrintManager(PdfPrintManagerFactory next)
{
    // Moving leaves the stored function in an unspecified state, so it must be assigned straight
    // away. A caller can pass the returned factory back later to restore it.
    PdfPrintManagerFactory previous = std::move(factory());
    factory() = std::move(next);
    return previous;
}

std::shared_ptr<clsGestorImpresionPDF> newPdfPrintManager()
{
    // An empty std::function tests false and would throw if called, hence the fallback to the
    // standard manager. Whatever an installed factory returns is passed on unchecked.
    if (factory()) return factory()();
    return std::make_shared<clsGestorImpresionPDF>();
}

}  // namespace printengine
