// The PDF document. The component's failures become failures of the
// operation that called it, shown under the operation's name.
#include "printengine/clsDocPDF.h"

#include "base/B_API.h"
#include "base/QLG_FIC.h"
#include "platform/Failure.h"
#include "platform/MessageBoxCount.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "platform/pdf/PdfComponent.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <sys/stat.h>

#include <mutex>

namespace printengine {

namespace {

using platform::vb::Information;

void componentOk(bool ok, const std::string& error)
{
    if (!ok) throw platform::Failure(error);
}

// The permissions of a file the user creates (the new file is private).
void givePermissions(const std::string& path)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(path.c_str(), 0666 & ~mask);
}

std::mutex g_warmingLock;
std::shared_future<void> g_warming;

// A page with a text, written to memory: nothing of it is kept, and a box
// it would show is only counted.
void writeThrowawayDocument()
{
    std::uint64_t held = 0;
    const platform::HeldBoxes quiet(held);
    platform::quietly([] {
        std::string error, bytes;
        const auto component = pdf::createPdfComponent(&error);
        if (component && component->addPage(1, error) && component->selectFont("Courier", "", 8, error) &&
            component->writeText(10, 10, "0", error))
            component->save(bytes, error);
    });
}

}  // namespace

// The library is used by one thread at a time.
void waitForPdfWarming()
{
    std::shared_future<void> warming;
    {
        const std::lock_guard<std::mutex> hold(g_warmingLock);
        warming = g_warming;
    }
    if (warming.valid()) warming.wait();
}

std::shared_future<void> warmPdfModule()
{
    std::shared_future<void> warming = std::async(std::launch::async, writeThrowawayDocument).share();
    const std::lock_guard<std::mutex> hold(g_warmingLock);
    g_warming = warming;
    return warming;
}

clsDocPDF::clsDocPDF()
{
    waitForPdfWarming();
    m_objPDF = pdf::createPdfComponent(&m_strMotivo);
}

clsDocPDF::~clsDocPDF() = default;

void clsDocPDF::ReNew()
{
    m_objPDF.reset();
    waitForPdfWarming();
    m_objPDF = pdf::createPdfComponent(&m_strMotivo);
}

bool clsDocPDF::booIniciarDocumento(const std::string& p_strBiblioteca)
{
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
        m_booIniciado = true;
    });
}

bool clsDocPDF::booNuevaPagina(const std::string& p_strOrientacion, std::int32_t p_lngPagina)
{
    if (!m_booIniciado) {
        platform::MsgBox(runtime::systemText("printengine.pdfNotStarted"), Information, "");
        return false;
    }
    return platform::guarded("booNuevaPagina", [&] {
        if (!m_objPDF) throw platform::Failure(m_strMotivo, 429);
        if (p_lngPagina < 1 || p_lngPagina > 32767) platform::raiseFailure(6);
        std::string error;
        componentOk(m_objPDF->addPage(p_strOrientacion == "H" ? 2 : 1, error), error);
        int handle = 0;
        componentOk(m_objPDF->importPage(p_lngPagina, handle, error), error);
        componentOk(m_objPDF->layImportedPage(handle, error), error);
        componentOk(m_objPDF->selectFont("Courier", "", 8, error), error);
        ++m_lngNumPaginas;
    });
}

bool clsDocPDF::boo_GenerarDocumentoPDF(const std::string& p_strFichero, bool p_booAbrir)
{
    bool saved = false;
    platform::guarded("boo_GenerarDocumentoPDF", [&] {
        if (!m_objPDF) throw platform::Failure(m_strMotivo, 429);
        const std::string target = runtime::trim(p_strFichero);
        std::string bytes;
        std::string error;
        componentOk(m_objPDF->save(bytes, error), error);
        componentOk(platform::replaceFileWith(target, bytes, error), error);
        givePermissions(target);
        saved = true;
    });
    if (saved && p_booAbrir && QLG_FIC::booExisteFichero(p_strFichero))
        B_API::booAbrirConProgramaAsociado(runtime::trim(p_strFichero));
    return saved;
}

bool clsDocPDF::booGenerarDocumentoPDF_Como(const std::string& p_strNombre, bool p_booAbrir)
{
    return boo_GenerarDocumentoPDF(p_strNombre, p_booAbrir);
}

bool clsDocPDF::booGenerarDocumentoPDF(bool p_booAbrir)
{
    if (runtime::trim(m_strNombreFicheroPDF).empty()) {
        platform::MsgBox(runtime::systemText("printengine.pdfNoFileName"), Information);
        return false;
    }
    return boo_GenerarDocumentoPDF(m_strNombreFicheroPDF, p_booAbrir);
}

}  // namespace printengine
