// The processor's output modes: a processor of the family made for one
// document in file mode (a page-record file in a temporary folder of its
// own) or printer mode, ending and discarding documents, the preview, the
// printing of stored files, PDF starts and the removal of the folders.
#include "base/QLG_FIC.h"
#include "filing/B_IMPRESION_PDF.h"
#include "platform/Failure.h"
#include "platform/RandomSource.h"
#include "platform/UserInterface.h"
#include "platform/pdf/PdfOutput.h"
#include "printengine/B_Impresion.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/F_PROCESADOR_DOC.h"
#include "printengine/clsGestorImpresionPDF.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace printengine {

namespace {

using platform::vb::Information;

// Attempts 0..1000 at a free folder name.
constexpr int kUltimoIntento = 1000;

// Keeps the installed window in a local static, made at first use, so installing works at any
// point of start-up. It is empty until something is installed, and Preview tests for that.
PreviewWindow& previewWindow()
{
    static PreviewWindow current;
    return current;
}

// The same holder for the PDF check. Empty means that the built-in check is used.
PdfCheck& pdfCheck()
{
    static PdfCheck current;
    return current;
}

// Three is a minimum width: 7 gives "007" and 1000 gives "1000". The buffer has room for any int.
std::string threeDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03d", value);
    return text;
}

// The folder "XUQ" of the per-user temporary folder, for this user alone:
// made 0700 when missing; a link or another user's folder is refused.
bool booCarpetaXuq(std::string& p_strCarpeta)
{
    // The path is filled in before anything can fail, so the caller can name the folder in its
    // message even when the result is false.
    p_strCarpeta = QLG_FIC::strComponerRuta(QLG_FIC::strDirectorioTemporal(), "XUQ");
    // A folder that is already there is no failure at this point; whether it may be used is
    // settled by the tests that follow.
    if (::mkdir(p_strCarpeta.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    // lstat describes a link itself and not its target, so a link fails the directory test below.
    // With stat, a link to some other directory would pass.
    if (::lstat(p_strCarpeta.c_str(), &info) != 0) return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return false;
    // A folder left open to others is narrowed rather than refused: 0755 has 0055 in the masked
    // bits, so it is set to 0700. It counts as failed when that cannot be done.
    if ((info.st_mode & 0077) != 0 && ::chmod(p_strCarpeta.c_str(), 0700) != 0) return false;
    return true;
}

}  // namespace

// Hands back the window that was in place, so a caller can install its own for a while and then
// put the former one back. Installing an empty one leaves Preview with nothing to show pages on.
PreviewWindow installPreviewWindow(PreviewWindow window)
{
    PreviewWindow previous = std::move(previewWindow());
    previewWindow() = std::move(window);
    return previous;
}

// Works as installPreviewWindow does. Putting in an empty check brings the built-in one back into
// use.
PdfCheck installPdfCheck(PdfCheck check)
{
    PdfCheck previous = std::move(pdfCheck());
    pdfCheck() = std::move(check);
    return previous;
}

// Starts the built-in check early. With a check installed there is no point, because
// booComprobarLibreriaPdfCom then asks the installed one.
void startPdfCheckAhead()
{
    if (!pdfCheck()) pdf::checkPdfOutputAhead();
}

// Makes a second processor with this one's settings, pages and tables but without its output
// state: the mode and the document writer are not handed over, and the caller starts the copy in a
// mode of its own. The result is null when the copy could not be filled completely.
std::shared_ptr<ClsProcesadorImpresion> ClsProcesadorImpresion::objCopiaProcesadorImpresion()
{
    std::shared_ptr<ClsProcesadorImpresion> copy;
    platform::guarded("objCopiaProcesadorImpresion", [&] {
        auto made = std::make_shared<ClsProcesadorImpresion>();
        bool started = false;
        // The inner block has its own flag, set on its last line. A missing picture folder or a
        // failure half way leaves started false, and the partly filled copy is dropped.
        platform::guarded("booIniciar", [&] {
            made->strGrupo.clear();
            made->strIDContenido.clear();
            if (!QLG_FIC::booExisteCarpeta(m_strCarpetaWMF)) {
                platform::MsgBox(runtime::systemText("printengine.folderMissing", {m_strCarpetaWMF}), Information);
                return;
            }
            made->m_objBaseDatos = m_objBaseDatos;
            made->m_strIdioma = m_strIdioma;
            made->m_strDocumento = m_strDocumento;
            made->m_colDocumentos = m_colDocumentos;
            made->m_colPaginas = m_colPaginas;
            made->m_colPaginasNormales = m_colPaginasNormales;
            made->m_colPaginasAnexo = m_colPaginasAnexo;
            made->m_objGesMensajes = m_objGesMensajes;
            made->m_objGestorImpresionPDF = m_objGestorImpresionPDF;
            made->m_strCarpetaWMF = m_strCarpetaWMF;
            made->m_strCodigoAplicacion = m_strCodigoAplicacion;
            made->m_lngMajor = m_lngMajor;
            made->m_lngMinor = m_lngMinor;
            made->m_lngRevision = m_lngRevision;
            made->m_strTablaImpresosDocumentos = m_strTablaImpresosDocumentos;
            made->m_strTablaImpresosPaginas = m_strTablaImpresosPaginas;
            made->m_strTablaImpresosCampos = m_strTablaImpresosCampos;
            made->m_strTablaImpresosListas = m_strTablaImpresosListas;
            made->m_strTablaMensajes = m_strTablaMensajes;
            made->m_strTablaPartidasMaestro = m_strTablaPartidasMaestro;
            started = true;
        });
        // The list of temporary folders is shared, not duplicated. A folder that the copy makes is
        // thus also known to this processor, which can remove it after the copy is gone.
        made->colCarpetasTemporales = colCarpetasTemporales;
        if (started) copy = std::move(made);
    });
    return copy;
}

// Each document gets a fresh copy, so this processor's own mode stays as it was. The copy is
// returned once its document has started; otherwise the result is null and the copy is released.
std::shared_ptr<ClsProcesadorImpresion> ClsProcesadorImpresion::objProcesadorImpresion_ModoFichero(
    const std::string& p_strTipoEjemplar, const std::string& p_strReferenciaDocumento, bool p_booSoloDatos,
    const std::string& p_strFicheroImpresionXML, const runtime::CollectionPtr& p_colValoresObjetoPropiedad)
{
    std::shared_ptr<ClsProcesadorImpresion> result;
    platform::guarded("objProcesadorImpresion_ModoFichero", [&] {
        auto copy = objCopiaProcesadorImpresion();
        if (copy && copy->booIniciarDOC_ModoFichero(p_strTipoEjemplar, p_strReferenciaDocumento, p_booSoloDatos,
                                                    p_strFicheroImpresionXML, p_colValoresObjetoPropiedad))
            result = std::move(copy);
    });
    return result;
}

// The printer counterpart of objProcesadorImpresion_ModoFichero, with the same rule: null unless
// the copy started in its mode.
std::shared_ptr<ClsProcesadorImpresion> ClsProcesadorImpresion::objProcesadorImpresion_ModoImpresion(
    const std::string& p_strImpresora)
{
    std::shared_ptr<ClsProcesadorImpresion> result;
    platform::guarded("objProcesadorImpresion_ModoImpresion", [&] {
        auto copy = objCopiaProcesadorImpresion();
        if (copy && copy->booIniciarDOC_ModoImpresora(p_strImpresora)) result = std::move(copy);
    });
    return result;
}

// Goes in a fixed order: the shared folder, a folder for this document inside it, the writer in
// that folder, and the mode last. Each early return leaves started false and the mode as it was
// before the call.
bool ClsProcesadorImpresion::booIniciarDOC_ModoFichero(const std::string& p_strTipoEjemplar,
                                                       const std::string& p_strReferenciaDocumento,
                                                       bool p_booSoloDatos,
                                                       const std::string& p_strFicheroImpresionXML,
                                                       const runtime::CollectionPtr& p_colValoresObjetoPropiedad)
{
    bool started = false;
    platform::guarded("booIniciarDOC_ModoFichero", [&] {
        strGrupo.clear();
        strIDContenido.clear();
        std::string root;
        if (!booCarpetaXuq(root)) {
            platform::MsgBox(runtime::systemText("printengine.folderNotMade", {root}), Information, "");
            return;
        }
        // Each candidate is taken by making it: a name already there, as a
        // folder, a file or a link, means the next attempt.
        std::string folder;
        bool made = false;
        for (int attempt = 0; attempt <= kUltimoIntento && !made; ++attempt) {
            // The draw is scaled and cut to a whole number from 1 up; 0.5 gives 499 + 1 = 500. The
            // attempt follows it in the name, so draw 42 at attempt 3 gives "P042003", and a
            // repeated draw still leads to another name.
            const int drawn = static_cast<int>(platform::randomSource().next() * 999) + 1;
            folder = QLG_FIC::strComponerRuta(root, "P" + threeDigits(drawn) + threeDigits(attempt));
            if (::mkdir(folder.c_str(), 0700) == 0) {
                made = true;
            } else if (errno == ENOENT && booCarpetaXuq(root)) {
                // Another run removed the shared folder as it ended.
                continue;
            } else if (errno != EEXIST) {
                // Other errors, such as a lack of permission or of space, would meet the next name
                // too, so the search ends here instead of running through the remaining attempts.
                platform::MsgBox(runtime::systemText("printengine.folderNotMade", {folder}), Information, "");
                return;
            }
        }
        if (!made) {
            platform::MsgBox(runtime::systemText("printengine.noTemporaryFolder"), Information, "");
            return;
        }
        // Recorded before the writer starts, so that DestruirCarpetasTemporales also removes the
        // folder of a document that failed to start.
        colCarpetasTemporales->push_back(folder);
        auto writer = std::make_shared<F_PROCESADOR_DOC>();
        if (!writer->booIniciarDOC(folder, p_strTipoEjemplar, p_strReferenciaDocumento, p_booSoloDatos ? 1 : 2, *this,
                                   p_strFicheroImpresionXML, p_colValoresObjetoPropiedad))
            return;
        // The mode changes together with the writer and after it has started, so a processor in
        // file mode begins with a working writer.
        EstablecerModo(1, std::move(writer));
        started = true;
    });
    return started;
}

// The printer must be both selected and initialised before the mode changes. When either step
// refuses, the processor keeps its former mode and the result is false.
bool ClsProcesadorImpresion::booIniciarDOC_ModoImpresora(const std::string& p_strImpresora)
{
    bool started = false;
    platform::guarded("booIniciarDOC_ModoImpresora", [&] {
        strGrupo.clear();
        strIDContenido.clear();
        // Set ahead of the selection, which reads the name from m_strImpresora.
        strImpresora(p_strImpresora);
        if (!B_PRINTER::booSeleccionarImpresora(m_strImpresora)) return;
        if (!B_PRINTER::booInicializarImpresora(p_strImpresora, m_lngOrientacion)) return;
        // Printer mode has no page-record file, so no writer goes with it.
        EstablecerModo(2, nullptr);
        started = true;
    });
    return started;
}

// Does nothing outside printer mode. The value -1 asks for the processor's own orientation, and
// any other value is passed on as it is.
void ClsProcesadorImpresion::EstablecerOrientacion(std::int32_t p_lngOrientacion)
{
    if (m_lngModo != 2) return;
    platform::guarded(runtime::systemText("printengine.titleOrientation"), [&] {
        B_Impresion::EstablecerOrientacion(p_lngOrientacion == -1 ? m_lngOrientacion : p_lngOrientacion);
    });
}

// Ends the document by the current mode: through the writer in file mode, on the printer in
// printer mode. Before a mode is set, or once the writer is gone, it does nothing, so an extra
// call does no harm in those states.
void ClsProcesadorImpresion::FinalizarDocumento()
{
    platform::quietly([&] {
        if (m_lngModo == 1) {
            if (m_objProcesadorDOC) m_objProcesadorDOC->FinDocumento();
        } else if (m_lngModo == 2) {
            B_Impresion::Impresora_FinDocumento(*this);
        }
    });
}

// Closes the writer and lets go of it, while the mode stays at 1. After that strFicheroDOC gives
// an empty text and Preview has no document to show, so callers that need the file name must read
// it first. If closing fails, the writer is kept.
void ClsProcesadorImpresion::Cerrar_DOC()
{
    platform::quietly([&] {
        if (m_lngModo != 1 || !m_objProcesadorDOC) return;
        m_objProcesadorDOC->Cerrar();
        m_objProcesadorDOC.reset();
    });
}

// Empty when there is no writer: in printer mode, before a start, and after Cerrar_DOC.
std::string ClsProcesadorImpresion::strFicheroDOC() const
{
    return m_objProcesadorDOC ? m_objProcesadorDOC->strFicheroDOC() : std::string();
}

// Shows the page-record file of the current document in the installed window and passes back
// whether a print was asked for there. The answer is set to false at the start, so each early
// return and each failure reads as no print asked for.
void ClsProcesadorImpresion::Preview(bool p_booMostrarEjemplarNoValido, const std::string& p_strReferencia,
                                     const std::string& p_strImpresora, std::int32_t p_lngTipoPreview,
                                     bool& p_booImpresionSolicitada)
{
    p_booImpresionSolicitada = false;
    std::string file;
    // Printer mode gets a message because there is no file to show, while a processor without any
    // mode returns silently.
    if (m_lngModo == 2) {
        platform::MsgBox(runtime::systemText("printengine.previewFileModeOnly"), Information);
        return;
    }
    if (m_lngModo != 1) return;
    platform::guarded("Preview", [&] {
        if (!m_objProcesadorDOC) platform::raiseFailure(91);
        file = m_objProcesadorDOC->strFicheroDOC();
    });
    // The writer having a name is not enough; its file must be on disk by now.
    if (!QLG_FIC::booExisteFichero(file)) {
        platform::MsgBox(runtime::systemText("printengine.previewBeforeFile"), Information);
        return;
    }
    platform::guarded("Preview", [&] {
        PreviewRequest request;
        request.strImpresora = p_strImpresora;
        request.strReferencia = runtime::trimUpper(p_strReferencia);
        request.booMostrarEjemplarNoValido = p_booMostrarEjemplarNoValido;
        // The request carries a plain pointer to this processor, which does not keep it alive. The
        // processor has to exist for as long as the window uses the request.
        request.objPI = this;
        request.strFichero = file;
        request.lngTipoPreview = p_lngTipoPreview;
        // Without the window there is nothing to show the pages on: said, and
        // no print asked for.
        if (!previewWindow())
            platform::MsgBox(runtime::systemText("printengine.componentNotInstalled", {"F_PREVIEW"}),
                             platform::vb::Critical);
        else
            p_booImpresionSolicitada = previewWindow()(request);
    });
}

// Preview of type 1. The answer about printing is dropped, so a caller cannot learn from this form
// that a print was asked for. The second argument is not used.
void ClsProcesadorImpresion::Preview_ModoBorrador(const std::string& p_strReferenciaDocumento,
                                                  const std::string&, const std::string& p_strImpresora)
{
    bool ignored = false;
    Preview(true, p_strReferenciaDocumento, p_strImpresora, 1, ignored);
}

// Type 2, with the same display flag as the draft form, but here the answer about printing goes
// back to the caller.
void ClsProcesadorImpresion::Preview_ModoDeclaracion(const std::string& p_strReferenciaDocumento,
                                                     const std::string&, const std::string& p_strImpresora,
                                                     bool& p_booImpresionSolicitada)
{
    Preview(true, p_strReferenciaDocumento, p_strImpresora, 2, p_booImpresionSolicitada);
}

// Type 0, with no reference and the display flag off. The first argument is not used.
void ClsProcesadorImpresion::Preview_ModoLibre(const std::string&, const std::string& p_strImpresora,
                                               bool& p_booImpresionSolicitada)
{
    Preview(false, "", p_strImpresora, 0, p_booImpresionSolicitada);
}

// Sends a stored file to a printer. The title is replaced, and later restored, just when one is
// given; an empty title leaves the current one in force.
bool ClsProcesadorImpresion::booImprimir_DocFichero(const std::string& p_strFichero, const std::string& p_strImpresora,
                                                    bool p_booEndDoc, const std::string& p_strPaginaAdic,
                                                    const PropertyCollection* p_colDatoAdic,
                                                    const std::string& p_strTitulo)
{
    const std::string saved = B_Impresion::strTituloAplicacion();
    if (!p_strTitulo.empty()) B_Impresion::strTituloAplicacion(p_strTitulo);
    // The shared routine below also serves PDF output and takes a document handle. This one stays
    // empty because the target is a printer.
    std::shared_ptr<clsDocPDF> none;
    const bool printed = B_Impresion::booImprimirDocumentoFichero(*this, p_strFichero, p_strImpresora, none, "", "",
                                                                  false, p_booEndDoc, p_strPaginaAdic, p_colDatoAdic);
    if (!p_strTitulo.empty()) B_Impresion::strTituloAplicacion(saved);
    return printed;
}

// The same routine as booImprimir_DocFichero with the target turned round: no printer name, the
// caller's PDF document and names, and the end-of-document flag off.
bool ClsProcesadorImpresion::booImprimirPDF_DocFichero(const std::string& p_strFichero,
                                                       std::shared_ptr<clsDocPDF>& p_objDocPDF,
                                                       const std::string& p_strPDF_CodigoBiblioteca,
                                                       const std::string& p_strPDF_Fichero, bool p_booAbrir,
                                                       const std::string& p_strPaginaAdic,
                                                       const PropertyCollection* p_colDatoAdic)
{
    return B_Impresion::booImprimirDocumentoFichero(*this, p_strFichero, "", p_objDocPDF, p_strPDF_CodigoBiblioteca,
                                                    p_strPDF_Fichero, p_booAbrir, false, p_strPaginaAdic,
                                                    p_colDatoAdic);
}

// An installed check takes precedence over the built-in one. A check that fails in itself counts
// as not usable, because usable keeps its starting value.
bool ClsProcesadorImpresion::booComprobarLibreriaPdfCom()
{
    bool usable = false;
    platform::quietly([&] { usable = pdfCheck() ? pdfCheck()() : B_IMPRESION_PDF::booComprobarObjetoPdf(); });
    return usable;
}

// Tests the PDF output first and tells the user when it cannot be used. After that it works
// quietly: a missing PDF manager or a failure in it just gives false.
bool ClsProcesadorImpresion::booIniciarDocumentoPDF(std::shared_ptr<clsDocPDF>& p_objDocPDF,
                                                    const std::string& p_strBiblioteca)
{
    if (!booComprobarLibreriaPdfCom()) {
        platform::MsgBox(runtime::systemText("printengine.pdfUnusable"), Information, "");
        return false;
    }
    bool started = false;
    platform::quietly([&] {
        started = m_objGestorImpresionPDF && m_objGestorImpresionPDF->booIniciarDocPDF(p_objDocPDF, p_strBiblioteca);
    });
    return started;
}

// Starts the document without the usability test. Unlike booIniciarDocumentoPDF, it treats a
// missing PDF manager as a failure for guarded to handle.
bool ClsProcesadorImpresion::booIniciarImpresionPDF(const std::string& p_strCodigoBiblioteca,
                                                    std::shared_ptr<clsDocPDF>& p_objDocPDF)
{
    bool started = false;
    platform::guarded("booIniciarImpresionPDF", [&] {
        if (!m_objGestorImpresionPDF) platform::raiseFailure(91);
        started = m_objGestorImpresionPDF->booIniciarDocPDF(p_objDocPDF, p_strCodigoBiblioteca);
    });
    return started;
}

// Goes straight to the printer without looking at the mode, so it also works on a processor in
// file mode, where FinalizarDocumento would end the writer's document instead.
void ClsProcesadorImpresion::FinImpresionDocFichero()
{
    platform::quietly([&] { B_Impresion::Impresora_FinDocumento(*this); });
}

// Appends to the file of the current document, so a document must be started in file mode and not
// yet closed. A failure comes back as false.
bool ClsProcesadorImpresion::booAgregarFicheroImpresion(const std::string& p_strFichero)
{
    bool added = false;
    platform::quietly([&] { added = B_FUN_IMAGEN::booAgregarFicImpresion(p_strFichero, strFicheroDOC()); });
    return added;
}

// Removes the folders of this processor and of those that share its list through
// objCopiaProcesadorImpresion, so their documents must be finished with. When the list is empty it
// returns at once and leaves the shared folder alone.
void ClsProcesadorImpresion::DestruirCarpetasTemporales()
{
    if (!colCarpetasTemporales || colCarpetasTemporales->empty()) return;
    while (!colCarpetasTemporales->empty()) {
        // The name is copied because the entry it comes from is erased at the end of the round.
        // The erase happens even when the removal failed, so the loop ends and one stubborn folder
        // does not block the others.
        const std::string folder = colCarpetasTemporales->front();
        platform::quietly([&] {
            QLG_FIC::VaciarCarpeta(folder);
            QLG_FIC::booBorrarCarpeta(folder);
        });
        colCarpetasTemporales->erase(colCarpetasTemporales->begin());
    }
    // The shared folder goes too once nobody's document is left in it.
    ::rmdir(QLG_FIC::strComponerRuta(QLG_FIC::strDirectorioTemporal(), "XUQ").c_str());
}

// Settles the output from the PDF name. A name that is not empty wins over the other choices: the
// preview is switched off and the printer name cleared. Without one, both stay as the caller set
// them. The normal and PDF flags come out as opposites.
void ClsProcesadorImpresion::CalcularParametrosImpresion(std::string& p_strImpresora, std::string& p_strDocPDF,
                                                         bool& p_booImpresionNormal, bool& p_booImpresionPDF,
                                                         bool& p_booPrevisualizar)
{
    platform::guarded("CalcularParametrosImpresion", [&] {
        p_booImpresionPDF = false;
        if (!p_strDocPDF.empty()) {
            p_booImpresionPDF = true;
            p_booPrevisualizar = false;
            p_strImpresora.clear();
        }
        p_booImpresionNormal = !p_booImpresionPDF;
    });
}

}  // namespace printengine
