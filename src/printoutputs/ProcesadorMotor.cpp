/*
 * Carries calls written against the outputs' interfaces over to the engine's concrete classes.
 * What the engine hands back is wrapped on the way out: a file mode document in another
 * ProcesadorMotor, a PDF document in a DocPDFMotor. The PDF wrapper is unwrapped again when it
 * comes back to be printed into, so a PDF document has to be one that booIniciarDocumentoPDF of
 * this adapter gave. The adapter keeps no print state of its own beyond the shared engine pointer
 * and the text of the last PDF failure. entornoPrograma packs the factory, the forms folder and
 * the version numbers for the filing object.
 */
#include "printoutputs/ProcesadorMotor.h"

#include <cstdint>
#include <utility>

#include "base/QLG_FIC.h"
#include "platform/ComponentRegistry.h"
#include "platform/MessageBoxCount.h"
#include "prelmo/Principal.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"
#include "runtime/Version.h"

namespace printoutputs {

namespace {

// The engine's PDF document behind the outputs' seam.
class DocPDFMotor final : public iDocPDF {
public:
    // Filled in by the engine through booIniciarDocumentoPDF. The methods below use it without a
    // test, so a wrapper is handed out only once this is set.
    std::shared_ptr<printengine::clsDocPDF> objDoc;

    void AsignarNombreFichero(const std::string& p_strNombre) override { objDoc->AsignarNombreFichero(p_strNombre); }
    std::string strNombreFicheroPDF() const override { return objDoc->strNombreFicheroPDF(); }
    // The document opens the saved file through the desktop opener. It
    // tells a failure in its box alone: the box's text is kept for the log.
    bool booGenerarDocumentoPDF(bool p_booAbrir) override
    {
        // The count tells a box of this save from an older one. With 4 boxes before and 5 after a
        // failed save, the last text belongs to this save; with 4 and 4 nothing was shown, and the
        // text of an earlier box must not be taken for the reason.
        const std::uint64_t cajas = platform::messageBoxesShown();
        // Cleared before the save, so that a failure of an earlier attempt does not outlive a
        // later success.
        m_strFallo.clear();
        const bool guardado = objDoc->booGenerarDocumentoPDF(p_booAbrir);
        if (!guardado && platform::messageBoxesShown() != cajas) m_strFallo = platform::lastMessageBoxText();
        return guardado;
    }
    // Empty before the first save, after a good one, and after a failure that showed no box.
    std::string strFalloPDF() const override { return m_strFallo; }

private:
    std::string m_strFallo;
};

}  // namespace

// The pointer is used without a test in the methods, so it must not be null; crear and
// objProcesadorImpresion_ModoFichero check it before they build an adapter.
ProcesadorMotor::ProcesadorMotor(std::shared_ptr<printengine::ClsProcesadorImpresion> p_objProcesador)
    : m_objProcesador(std::move(p_objProcesador))
{
}

std::shared_ptr<iProcesadorImpresion> ProcesadorMotor::crear()
{
    // Typed as the engine's class, since the registry call fills it and the adapter needs the
    // engine's own methods.
    std::shared_ptr<printengine::ClsProcesadorImpresion> procesador;
    if (!platform::ComponentRegistry::createAs("Sorvix.ClsProcesadorImpresion", procesador)) return nullptr;
    return std::make_shared<ProcesadorMotor>(std::move(procesador));
}

bool ProcesadorMotor::booIniciar(db::Database& p_Dtb, const std::string& p_strIdioma, const std::string& p_strDocumento,
                                 const std::string& p_strCarpetaWMF, const std::string& p_strCodigoAplicacion,
                                 std::int32_t p_lngMajor, std::int32_t p_lngMinor, std::int32_t p_lngRevision,
                                 const std::string& p_strTablaDocumentos, const std::string& p_strTablaPaginas,
                                 const std::string& p_strTablaCampos, const std::string& p_strTablaListas,
                                 const std::string& p_strTablaMensajes, const std::string& p_strTablaPartidas)
{
    // Plain forwarding, but the order matters: the three numbers share one type and so do the
    // strings, so two swapped arguments would still compile.
    return m_objProcesador->booIniciar(p_Dtb, p_strIdioma, p_strDocumento, p_strCarpetaWMF, p_strCodigoAplicacion,
                                       p_lngMajor, p_lngMinor, p_lngRevision, p_strTablaDocumentos,
                                       p_strTablaPaginas, p_strTablaCampos, p_strTablaListas, p_strTablaMensajes,
                                       p_strTablaPartidas);
}

// The document is a processor in its own right and gets its own adapter, which shares ownership of
// it. Pages are then printed on the returned object, not on this one.
std::shared_ptr<iProcesadorImpresion> ProcesadorMotor::objProcesadorImpresion_ModoFichero(
    const std::string& p_strTipoEjemplar, const std::string& p_strReferencia, bool p_booSoloDatos,
    const std::string& p_strFicheroXML, const runtime::CollectionPtr& p_colValores)
{
    std::shared_ptr<printengine::ClsProcesadorImpresion> documento = m_objProcesador->objProcesadorImpresion_ModoFichero(
        p_strTipoEjemplar, p_strReferencia, p_booSoloDatos, p_strFicheroXML, p_colValores);
    if (!documento) return nullptr;
    return std::make_shared<ProcesadorMotor>(std::move(documento));
}

void ProcesadorMotor::ImprimirPagina(const runtime::Collection& p_Datos, const std::string& p_strPagina,
                                     const std::string& p_strTitulo, bool p_booImprimirSiempre,
                                     const runtime::Collection* p_colListas, bool* p_booImpresa)
{
    m_objProcesador->ImprimirPagina(p_Datos, p_strPagina, p_strTitulo, p_booImprimirSiempre, p_colListas,
                                    p_booImpresa);
}

void ProcesadorMotor::FinalizarDocumento()
{
    m_objProcesador->FinalizarDocumento();
}

std::string ProcesadorMotor::strFicheroDOC() const
{
    return m_objProcesador->strFicheroDOC();
}

bool ProcesadorMotor::booImprimir_DocFichero(const std::string& p_strFichero, const std::string& p_strImpresora,
                                             bool p_booEndDoc, const std::string& p_strPaginaAdic,
                                             const std::string& p_strTitulo)
{
    // The nullptr fills an engine parameter that the outputs' interface does not offer; it stands
    // between the additional page and the title.
    return m_objProcesador->booImprimir_DocFichero(p_strFichero, p_strImpresora, p_booEndDoc, p_strPaginaAdic,
                                                   nullptr, p_strTitulo);
}

bool ProcesadorMotor::booImprimirPDF_DocFichero(const std::string& p_strFichero, iDocPDF& p_objDocPDF,
                                                const std::string& p_strCodigoBiblioteca,
                                                const std::string& p_strFicheroPDF, bool p_booAbrir,
                                                const std::string& p_strPaginaAdic)
{
    // The engine needs its own document, which only the wrapper of this file holds. Another
    // implementation of iDocPDF gives false before the engine is called.
    auto* propio = dynamic_cast<DocPDFMotor*>(&p_objDocPDF);
    if (!propio) return false;
    return m_objProcesador->booImprimirPDF_DocFichero(p_strFichero, propio->objDoc, p_strCodigoBiblioteca,
                                                      p_strFicheroPDF, p_booAbrir, p_strPaginaAdic, nullptr);
}

void ProcesadorMotor::FinImpresionDocFichero()
{
    m_objProcesador->FinImpresionDocFichero();
}

// Despite its prefix it returns the document, or null on failure. The engine writes straight into
// the wrapper's objDoc, and both its answer and the pointer are tested, because the wrapper cannot
// work with an empty one.
std::shared_ptr<iDocPDF> ProcesadorMotor::booIniciarDocumentoPDF(const std::string& p_strBiblioteca)
{
    auto documento = std::make_shared<DocPDFMotor>();
    if (!m_objProcesador->booIniciarDocumentoPDF(documento->objDoc, p_strBiblioteca) || !documento->objDoc)
        return nullptr;
    return documento;
}

void ProcesadorMotor::CalcularParametrosImpresion(std::string& p_strImpresora, std::string& p_strDocPDF,
                                                  bool& p_booImpresionNormal, bool& p_booImpresionPDF,
                                                  bool& p_booPrevisualizar)
{
    m_objProcesador->CalcularParametrosImpresion(p_strImpresora, p_strDocPDF, p_booImpresionNormal,
                                                 p_booImpresionPDF, p_booPrevisualizar);
}

std::string ProcesadorMotor::strFalloImpresion() const
{
    return m_objProcesador->strFalloImpresion;
}

void ProcesadorMotor::DestruirCarpetasTemporales()
{
    m_objProcesador->DestruirCarpetasTemporales();
}

EntornoSalidas entornoPrograma()
{
    EntornoSalidas entorno;
    entorno.crearProcesador = &ProcesadorMotor::crear;
    // Built from the inside out: the folder of the reference database, then VEXDIR in it, then
    // _WMF in that. The forms folder therefore moves with the database.
    entorno.strCarpetaWMF = QLG_FIC::strComponerRuta(
        QLG_FIC::strComponerRuta(QLG_FIC::strExtraerRuta(prelmo::strBaseDatosReferencia(), false), "VEXDIR"), "_WMF");
    entorno.lngMajor = runtime::kVersionMajor;
    entorno.lngMinor = runtime::kVersionMinor;
    entorno.lngRevision = runtime::kVersionRevision;
    return entorno;
}

}  // namespace printoutputs
