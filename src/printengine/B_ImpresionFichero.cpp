// Stored pages printed from a page-record file, on the printer or into a PDF
// document, and the invalid-copy mark drawn under their fields.
#include "base/QLG_FIC.h"
#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/B_Impresion.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsGestorImpresionPDF.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <cmath>
#include <utility>

namespace printengine::B_Impresion {

namespace {

using platform::vb::Information;

// Where the mark's picture lies: the corner, then twice more down the page.
constexpr std::int32_t kMarcaX[] = {0, 4000, 4000};
// Read in step with kMarcaX by index, giving (0, 0), (4000, 2000) and (4000, 7000). The loops
// below run to 3, so both arrays must keep at least that many entries.
constexpr std::int32_t kMarcaY[] = {0, 2000, 7000};
// Degrees of the slanted texts in the PDF; the corner text there is drawn with 0.
constexpr std::int32_t kRotacionMarcaPdf = 315;
// The corner text's white ring: four copies 20 twips round.
constexpr std::pair<std::int32_t, std::int32_t> kAnillo[] = {{-20, 0}, {20, 0}, {0, -20}, {0, 20}};

// Returns a copy, so the result may outlive the page it was read from. A missing property gives an
// empty string.
std::string storedField(const PropertyCollection& properties, std::string_view name)
{
    const Propiedad* property = properties.find(name);
    return property ? property->strValor : std::string();
}

// Turns a stored coordinate into whole twips, halves rounded away from zero: 1440.5 gives 1441.
std::int32_t twipsOf(const std::string& text)
{
    const double value = regional::Val(text);
    // Checked before rounding, since the result must fit in 32 bits, whose limit is about 2.147e9.
    // A value that is not finite or is too large is placed at 0, the edge of the page.
    if (!std::isfinite(value) || std::fabs(value) > 2.0e9) return 0;
    return static_cast<std::int32_t>(std::lround(value));
}

// The corner text falls on the forms' black title block: drawn black over a
// white ring of itself, it reads on black and on white alike (the PDF
// branch below rings every text of the mark so).
void ImprimirTextoEsquina(ClsProcesadorImpresion& p_objPi, const std::string& p_strTexto)
{
    // The text colour belongs to the shared surface, not to one text. White must come first so
    // that the black copy lies on top, and the surface is left set to black.
    PrinterSurface& surface = printerSurface();
    surface.setTextColor(255, 255, 255);
    for (const auto& [dx, dy] : kAnillo) Impresora_ImprimirValor(p_objPi, dx, dy, "TXT", p_strTexto);
    surface.setTextColor(0, 0, 0);
    Impresora_ImprimirValor(p_objPi, 0, 0, "TXT", p_strTexto);
}

}  // namespace

// Draws the same mark in the way the output allows: the picture and the corner text on the printer
// or on a picture surface, texts alone in the PDF, where p_pic is not used. Other output numbers
// draw nothing.
void ImprimirMarcarEjemplarNoValido(ClsProcesadorImpresion& p_objPi, std::int32_t p_intSalida,
                                    const Picture& p_pic, clsDocPDF* p_objDocPDF)
{
    const std::string notValid = runtime::systemText("printengine.markNotValid");
    const std::string development = runtime::systemText("printengine.markDevelopment");
    if (p_intSalida == 1 && !p_objDocPDF) {
        // A guard of its own for each copy, so a picture that fails does not keep the other copies
        // or the corner text from being drawn.
        for (int i = 0; i < 3; ++i)
            platform::guarded("ImprimirMarcarEjemplarNoValido",
                              [&] { Impresora_ImprimirPictureConTransparencia(p_pic, kMarcaX[i], kMarcaY[i]); });
        platform::guarded("ImprimirMarcarEjemplarNoValido", [&] { ImprimirTextoEsquina(p_objPi, notValid); });
    } else if (p_intSalida == 1) {
        const auto& manager = p_objPi.objGestorImpresionPDF();
        // Without the PDF manager there is nothing to draw with, and the mark is left out.
        if (!manager) return;
        // Each text black over a white ring of itself, as on the printer.
        const auto ringed = [&](std::int32_t x, std::int32_t y, const std::string& text, double rotation) {
            // The four white copies go first and the black one last, at the exact place; in
            // another order the ring would cover the text. The document's text colour ends as
            // black.
            manager->booColorTexto(p_objDocPDF, 255, 255, 255);
            for (const auto& [dx, dy] : kAnillo)
                manager->booImprimirValor(p_objDocPDF, x + dx, y + dy, text, false, rotation);
            manager->booColorTexto(p_objDocPDF, 0, 0, 0);
            manager->booImprimirValor(p_objDocPDF, x, y, text, false, rotation);
        };
        for (int i = 0; i < 3; ++i)
            platform::guarded("ImprimirMarcarEjemplarNoValido", [&] {
                // The two texts share the corner of the copy but are set apart so they do not
                // start at the same point: for the third copy, development starts at (5000, 7700)
                // and the not-valid text at (4000, 7250).
                ringed(kMarcaX[i] + 1000, kMarcaY[i] + 700, development, kRotacionMarcaPdf);
                ringed(kMarcaX[i], kMarcaY[i] + 250, notValid, kRotacionMarcaPdf);
            });
        platform::guarded("ImprimirMarcarEjemplarNoValido", [&] { ringed(0, 0, notValid, 0); });
    } else if (p_intSalida == 2) {
        PrinterSurface& surface = printerSurface();
        for (int i = 0; i < 3; ++i)
            platform::guarded("ImprimirMarcarEjemplarNoValido", [&] {
                // An empty picture is passed over, and the corner text below is still written.
                if (!p_pic.empty()) surface.drawPictureAnd(p_pic, kMarcaX[i], kMarcaY[i]);
            });
        // This call stands outside the guards above, so a failure in it goes on to the caller.
        B_FUN_IMAGEN::EscribirValorEnPicBox(surface, 0, 0, notValid, "");
    }
}

// Draws one page in layers: the blank form, then the mark, then the fields, later layers lying
// over earlier ones. The checks come before the drawing, and the first one that fails ends the
// page.
bool ImprimirPaginaMemorizada(ClsProcesadorImpresion& p_objPi, const PropertyCollection& p_colDOC,
                              const PaginaAlmacenada& p_Pagina, bool p_booTrabajoPropio, bool p_booBorrador,
                              const std::string& p_strImpresora, const std::string& p_strCarpetaImagenes,
                              clsDocPDF* p_objDocPDF)
{
    // Holds the failures found by the checks, while ran tells whether the guarded body came to its
    // end. The page is good only when both agree.
    bool failed = false;
    // A page without its blank form is no page of the document: the forms
    // would be filed with one missing.
    const auto missingForm = [&](const std::string& p_strTexto) {
        platform::MsgBox(p_strTexto, Information);
        p_objPi.strFalloImpresion = p_strTexto;
        failed = true;
    };
    const bool ran = platform::guarded("ImprimirPaginaMemorizada", [&] {
        // An empty name falls back on the processor's own printer.
        const std::string printer = p_strImpresora.empty() ? p_objPi.strImpresora() : p_strImpresora;
        const std::string code = p_Pagina.PROPIEDADES ? storedField(*p_Pagina.PROPIEDADES, "COD_PAGINA") : "";
        const std::string orientation =
            p_Pagina.PROPIEDADES ? storedField(*p_Pagina.PROPIEDADES, "ORIENTACION") : "";
        std::string image;
        // The form is looked for before the printer is touched, so a missing form does not start a
        // print job.
        if (!B_FUN_IMAGEN::booObtenerPreimpreso(p_colDOC, p_Pagina, p_strCarpetaImagenes, image))
            missingForm(runtime::systemText("printengine.storedBlankFormMissing", {code}));
        if (!failed && !p_objDocPDF) {
            // A page that is its own job selects its printer; otherwise the caller has done so.
            // The set-up that follows is repeated for each printed page because the orientation
            // belongs to the page: "H" gives 2, anything else 1.
            if (p_booTrabajoPropio && !B_PRINTER::booSeleccionarImpresora(printer)) failed = true;
            if (!failed &&
                !B_PRINTER::booInicializarImpresora(printer, runtime::trim(orientation) == "H" ? 2 : 1))
                failed = true;
        }
        if (failed) return;
        if (!p_objDocPDF) {
            Impresora_ImprimirPreimpreso(image, failed);
            if (failed) p_objPi.strFalloImpresion = runtime::systemText("printengine.blankFormNotDrawn", {image});
        } else if (const auto& manager = p_objPi.objGestorImpresionPDF()) {
            // The library's page of the form: the manager has said which is missing.
            const std::string form = QLG_FIC::strExtraerNombreFichero(image);
            if (!manager->booNuevaPagina(p_objDocPDF, form, orientation)) {
                p_objPi.strFalloImpresion = runtime::systemText("printengine.pdfPageMissing", {form});
                failed = true;
            }
        }
        // Neither mark nor fields are drawn on a page whose form failed.
        if (failed) return;
        // The pictures are asked for only when the page carries the mark.
        if (p_booBorrador)
            ImprimirMarcarEjemplarNoValido(p_objPi, 1, markPictures()->borrador, p_objDocPDF);
        else if (p_objPi.booDesarrollo())
            ImprimirMarcarEjemplarNoValido(p_objPi, 1, markPictures()->desarrollo, p_objDocPDF);
        // Drawn after the mark, so the values lie over it. PX and PY are stored as text and
        // converted here; p_objDocPDF decides whether the value goes to the document or to the
        // printer.
        for (const PropertyCollection& field : p_Pagina.CAMPOS)
            Impresora_ImprimirValor(p_objPi, twipsOf(storedField(field, "PX")), twipsOf(storedField(field, "PY")),
                                    storedField(field, "TIPO"), storedField(field, "VALOR"), p_objDocPDF);
        // A page printed as part of a file leaves the job open, so that the pages after it join
        // the same job.
        if (!p_objDocPDF && p_booTrabajoPropio) Impresora_FinDocumento(p_objPi);
    });
    return ran && !failed;
}

// The true passed for p_booTrabajoPropio makes the page select its printer and close the job after
// the fields. The null document sends it to the printer.
void ImprimirPaginaMemorizadaEnImpresora(ClsProcesadorImpresion& p_objPi, const PropertyCollection& p_colDOC,
                                         const PaginaAlmacenada& p_Pagina, const std::string& p_strImpresora,
                                         bool p_booBorrador, const std::string& p_strCarpetaImagenes)
{
    ImprimirPaginaMemorizada(p_objPi, p_colDOC, p_Pagina, true, p_booBorrador, p_strImpresora,
                             p_strCarpetaImagenes, nullptr);
}

// A null document is allowed and sends the page to the printer; booImprimirDocumentoFichero uses
// it so. The page then neither selects the printer nor ends the job, which remain with the caller.
bool ImprimirPaginaMemorizadaEnDocumento(ClsProcesadorImpresion& p_objPi, const PropertyCollection& p_colDOC,
                                         const PaginaAlmacenada& p_Pagina, clsDocPDF* p_objDocPDF)
{
    return ImprimirPaginaMemorizada(p_objPi, p_colDOC, p_Pagina, false, false, "", "", p_objDocPDF);
}

// Works in three stages: prepare the output, walk the records of the file drawing each page as it
// is met, then save or close the output. DOC properties are kept for the pages that follow them,
// so the order of records in the file matters.
bool booImprimirDocumentoFichero(ClsProcesadorImpresion& p_objPi, const std::string& p_strFichero,
                                 const std::string& p_strImpresora, std::shared_ptr<clsDocPDF>& p_objDocPDF,
                                 const std::string& p_strCodigoBiblioteca, const std::string& p_strFicheroPDF,
                                 bool p_booAbrir, bool p_booEndDoc, const std::string& p_strPaginaAdic,
                                 const PropertyCollection* p_colDatoAdic)
{
    bool failed = false;
    const bool pdf = p_strImpresora.empty();
    // Holds the document made here when the caller gave none. It is not handed back, and it alone
    // is saved at the end; a document from the caller is drawn into and left for the caller to
    // save.
    std::shared_ptr<clsDocPDF> own;
    // Cleared at the start so that a reason left by an earlier run is not taken for one of this
    // run.
    p_objPi.strFalloImpresion.clear();
    bool pages = false;
    const bool ran = platform::guarded("booImprimirDocumentoFichero", [&] {
        if (pdf && !p_objDocPDF) {
            if (!p_objPi.booIniciarImpresionPDF(p_strCodigoBiblioteca, own)) failed = true;
        } else if (!pdf) {
            // Selected once for the whole file. The processor's orientation holds at first, then
            // each page sets its own.
            if (!B_PRINTER::booSeleccionarImpresora(p_strImpresora) ||
                !B_PRINTER::booInicializarImpresora(p_strImpresora, p_objPi.lngOrientacion()))
                failed = true;
        }
        // A plain pointer is enough, because p_objDocPDF or own keeps the document alive until the
        // function ends.
        clsDocPDF* document = pdf ? (p_objDocPDF ? p_objDocPDF.get() : own.get()) : nullptr;
        if (failed) return;
        PageRecordReader reader;
        std::string error;
        if (!reader.open(p_strFichero, error)) platform::raiseFailure(runtime::Error{53, error});
        std::optional<PropertyCollection> documentProperties;
        std::string line;
        std::uint64_t position = 0;
        while (!failed && reader.next(line, position)) {
            std::string kind;
            std::string rest;
            // A line that cannot be split into kind and content is skipped and is no failure.
            // Kinds other than DOC and PAG are passed over as well.
            if (!B_FUN_IMAGEN::booDescomponerRegistroImpresion(line, kind, rest)) continue;
            if (kind == "DOC") {
                if (documentProperties) {
                    platform::MsgBox(runtime::systemText("printengine.twoDocRecords", {kind}));
                    failed = true;
                    break;
                }
                documentProperties = B_FUN_IMAGEN::colObtenerValoresRegistro(rest);
                // A DOC record whose values cannot be read still counts as the file's DOC, so a
                // second one is refused and the pages work with an empty collection.
                if (!documentProperties) documentProperties.emplace();
            } else if (kind == "PAG") {
                // The PAG line has already been read; going back to its start lets colCargarPagina
                // read the page from its first record.
                reader.seek(position);
                std::optional<PaginaAlmacenada> page =
                    B_FUN_IMAGEN::colCargarPagina(reader, p_strPaginaAdic, p_colDatoAdic);
                // A page that will not load is told and skipped, and the walk goes on. It does not
                // count in pages, so a file in which none loads ends as one without pages.
                if (!page) {
                    platform::MsgBox(runtime::systemText("printengine.storedPageNotLoaded", {line}));
                    // The line after the one that would not load.
                    reader.seek(position);
                    // Reads the same PAG line again just to step over it. Without this the loop
                    // would meet it once more and never end.
                    reader.next(line, position);
                    continue;
                }
                // Set before the NOIMPRIMIBLE test, so a file holding nothing but such pages is
                // not reported as being without pages.
                pages = true;
                if (page->PROPIEDADES && runtime::trim(storedField(*page->PROPIEDADES, "ESPECIAL")) == "NOIMPRIMIBLE")
                    continue;
                // Pages met before a DOC record get this empty collection.
                static const PropertyCollection noDocument;
                if (!ImprimirPaginaMemorizadaEnDocumento(
                        p_objPi, documentProperties ? *documentProperties : noDocument, *page, document))
                    failed = true;
                // Pages skipped above do not come here and so use no sheet. In a PDF the new page
                // is opened while drawing, by booNuevaPagina.
                if (!pdf) Impresora_NuevaPagina(failed);
            }
        }
        // Left out after another failure, so the reason already stored is not overwritten.
        if (!failed && !pages) {
            p_objPi.strFalloImpresion = runtime::systemText("printengine.documentWithoutPages", {p_strFichero});
            platform::MsgBox(p_objPi.strFalloImpresion, Information);
            failed = true;
        }
    });
    // A failure caught by the guard has not set the flag, so it is added here before the flag
    // decides about saving.
    if (!ran) failed = true;
    // A guard of its own, so the closing steps run even when the walk failed. A printer job is
    // then still ended if p_booEndDoc asks for it; with false it stays open for further pages. A
    // PDF made here is saved only after a run without failures.
    platform::guarded("booImprimirDocumentoFichero", [&] {
        if (pdf && own && !failed) own->booGenerarDocumentoPDF_Como(p_strFicheroPDF, p_booAbrir);
        if (!pdf && p_booEndDoc) Impresora_FinDocumento(p_objPi);
    });
    return !failed;
}

}  // namespace printengine::B_Impresion
