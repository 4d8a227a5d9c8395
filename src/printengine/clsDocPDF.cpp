// The PDF document. The component's failures become failures of the
// operation that called it, shown under the operation's name.
#include "printengine/clsDocPDF.h"

#include "base/B_API.h"
#include "base/QLG_FIC.h"
#include "platform/Failure.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "platform/pdf/PdfComponent.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"


#include <sys/stat.h>

namespace printengine {

namespace {

using platform::vb::Information;

// Turns the component's result and error text into a thrown failure, so it is called inside
// platform::guarded. The text is taken by reference because the call that fills it stands in the
// same argument list; a copy could be made before that call had run.
void componentOk(bool ok, const std::string& error)
{
    if (!ok) throw platform::Failure(pdf::describePdfFailure(error));
}

}  // namespace

// A failure to make the component leaves the pointer null and the reason in m_strMotivo, which
// later operations show.
clsDocPDF::clsDocPDF() { m_objPDF = pdf::createPdfComponent(&m_strMotivo); }

clsDocPDF::~clsDocPDF() = default;

void clsDocPDF::ReNew()
{
    // The old component is released before the new one is made, so the two do not exist together.
    m_objPDF.reset();
    m_objPDF = pdf::createPdfComponent(&m_strMotivo);
}

bool clsDocPDF::booIniciarDocumento(const std::string& p_strBiblioteca)
{
    // Cleared first, so a start that fails or has an empty path leaves the document not started
    // and without pages, and booNuevaPagina then refuses.
    m_lngNumPaginas = 0;
    m_booIniciado = false;
    if (p_strBiblioteca.empty()) return true;
    if (!QLG_FIC::booExisteFichero(p_strBiblioteca)) {
        platform::MsgBox(runtime::systemText("printengine.pdfLibraryFileMissing", {p_strBiblioteca}), Information);
        return false;
    }
    return platform::guarded("booIniciarDocumento", [&] {
        if (!m_objPDF) throw platform::Failure(m_strMotivo, 429);
        std::string error;
        componentOk(m_objPDF->openSource(p_strBiblioteca, error), error);
        // Reached only when the source was opened, since componentOk throws otherwise.
        m_booIniciado = true;
    });
}

// Needs a successful booIniciarDocumento first, as the backdrop comes from the library opened
// there. The steps keep their order: the new page must exist before the imported one is laid on
// it, and the import yields the handle the laying needs.
bool clsDocPDF::booNuevaPagina(const std::string& p_strOrientacion, std::int32_t p_lngPagina)
{
    if (!m_booIniciado) {
        platform::MsgBox(runtime::systemText("printengine.pdfNotStarted"), Information, "");
        return false;
    }
    return platform::guarded("booNuevaPagina", [&] {
        if (!m_objPDF) throw platform::Failure(m_strMotivo, 429);
        // Library pages count from 1, so 0 and negative numbers fail, as do those above 32767,
        // before a page is added.
        if (p_lngPagina < 1 || p_lngPagina > 32767) platform::raiseFailure(6);
        std::string error;
        componentOk(m_objPDF->addPage(p_strOrientacion == "H" ? 2 : 1, error), error);
        int handle = 0;
        componentOk(m_objPDF->importPage(p_lngPagina, handle, error), error);
        componentOk(m_objPDF->layImportedPage(handle, error), error);
        componentOk(m_objPDF->selectFont("Courier", "", 8, error), error);
        // Counted only after every step has succeeded; boo_GenerarDocumentoPDF refuses to save
        // while the count is 0.
        ++m_lngNumPaginas;
    });
}

bool clsDocPDF::boo_GenerarDocumentoPDF(const std::string& p_strFichero, bool p_booAbrir)
{
    // A file of no pages would stand where the user looks for the forms.
    if (m_lngNumPaginas == 0) {
        platform::MsgBox(runtime::systemText("printengine.documentWithoutPages", {runtime::trim(p_strFichero)}),
                         Information);
        return false;
    }
    bool saved = false;
    // The outcome is carried by saved, which turns true only after the last step, so a failure at
    // any point gives false once it has been reported.
    platform::guarded("boo_GenerarDocumentoPDF", [&] {
        if (!m_objPDF) throw platform::Failure(m_strMotivo, 429);
        const std::string target = runtime::trim(p_strFichero);
        std::string bytes;
        std::string error;
        // The whole document is built in memory first, so a failure of the component comes before
        // the target is touched.
        componentOk(m_objPDF->save(bytes, error), error);
        componentOk(platform::replaceFileWith(target, bytes, error), error);
        platform::giveUsualMode(target);
        saved = true;
    });
    // Opened only after a good save. The result tells of the save alone, so a program that does
    // not start leaves it true.
    if (saved && p_booAbrir && QLG_FIC::booExisteFichero(p_strFichero))
        B_API::booAbrirConProgramaAsociado(runtime::trim(p_strFichero));
    return saved;
}

bool clsDocPDF::booGenerarDocumentoPDF_Como(const std::string& p_strNombre, bool p_booAbrir)
{
    return boo_GenerarDocumentoPDF(p_strNombre, p_booAbrir);
}

// The name must have been given with AsignarNombreFichero; an empty one or one of spaces only
// brings a message and false, before anything is written.
bool clsDocPDF::booGenerarDocumentoPDF(bool p_booAbrir)
{
    if (runtime::trim(m_strNombreFicheroPDF).empty()) {
        platform::MsgBox(runtime::systemText("printengine.pdfNoFileName"), Information);
        return false;
    }
    return boo_GenerarDocumentoPDF(m_strNombreFicheroPDF, p_booAbrir);
}

}  // namespace printengine
