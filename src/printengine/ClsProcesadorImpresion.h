// The print processor: loads one document definition (documents, pages and,
// through the pages, their lists and fields) from definition tables of the
// caller's database, and is the object through which pages, fields and lists
// print: they read its output mode, page-record writer, folder, fonts and
// flags. Processors made for an output mode share the loaded definitions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Object.h"

class clsGesMSG;

namespace db {
class Database;
}

namespace printengine {

class F_PROCESADOR_DOC;
class PropertyCollection;
class clsDocPDF;
class clsGestorImpresionPDF;
class clsListaImpresion;
class clsPaginaImpresion;
class ClsProcesadorImpresion;

// What the preview window is given; the window answers whether the user
// pressed its first button. Installed by the Qt side.
struct PreviewRequest {
    std::string strImpresora;
    std::string strReferencia;
    bool booMostrarEjemplarNoValido = false;
    ClsProcesadorImpresion* objPI = nullptr;
    std::string strFichero;
    std::int32_t lngTipoPreview = 0;  // 0 free, 1 draft, 2 declaration
};
using PreviewWindow = std::function<bool(const PreviewRequest&)>;
PreviewWindow installPreviewWindow(PreviewWindow window);

// Whether PDF output can be had; the PDF layer's check unless a test
// installs another.
using PdfCheck = std::function<bool()>;
PdfCheck installPdfCheck(PdfCheck check);
// Starts the PDF layer's check on a thread, for a process that will soon
// ask whether PDF output can be had (nothing when a test installed a check).
void startPdfCheckAhead();

class ClsProcesadorImpresion : public runtime::Object {
public:
    ClsProcesadorImpresion();
    ~ClsProcesadorImpresion() override;
    std::string typeName() const override { return "ClsProcesadorImpresion"; }

    std::string strSeparadorFicheroCarga = "@";
    std::string strGrupo;
    std::string strIDContenido;
    std::shared_ptr<std::vector<std::string>> colCarpetasTemporales = std::make_shared<std::vector<std::string>>();
    bool booModoGeneracionFicXML() const;
    const runtime::CollectionPtr& colPaginas() const { return m_colPaginas; }
    bool booDesarrollo() const { return m_lngRevision > 0; }
    std::string strVersionAplicacion() const;

    bool booIniciar(db::Database& p_Dtb, const std::string& p_strIdioma, const std::string& p_strDocumento,
                    const std::string& p_strCarpetaWMF, const std::string& p_strCodigoAplicacion,
                    std::int32_t p_lngAppMajor, std::int32_t p_lngAppMinor, std::int32_t p_lngAppRevision,
                    const std::string& p_strTablaImpresosDocumentos = "WV_DEFIMP_DOCUMENTOS",
                    const std::string& p_strTablaImpresosPaginas = "WV_DEFIMP_PAGINAS",
                    const std::string& p_strTablaImpresosCampos = "WV_DEFIMP_CAMPOS",
                    const std::string& p_strTablaImpresosListas = "WV_DEFIMP_LISTAS",
                    const std::string& p_strTablaMensajes = "WV_MENSAJES_PROIMP",
                    const std::string& p_strTablaPartidasMaestro = "PARTIDAS MAESTRO");

    // Why the last stored document could not be printed whole: the page
    // whose blank form is missing, the document without pages (empty when
    // nothing failed). booImprimirDocumentoFichero sets it.
    std::string strFalloImpresion;

    const std::string& strCarpetaWMF() const { return m_strCarpetaWMF; }
    const std::string& strCodigoAplicacion() const { return m_strCodigoAplicacion; }
    void strImpresora(const std::string& p_strImpresora);
    const std::string& strImpresora() const { return m_strImpresora; }
    std::int32_t lngOrientacion() const { return m_lngOrientacion; }
    void lngOrientacion(std::int32_t p_lngOrientacion);
    void TipoLetra(const std::string& p_strTipoLetra);
    std::string strTipoLetra() const;
    void TamañoLetra(const std::string& p_strTamaño);
    double dblTamañoLetra() const { return m_dblTamañoLetra; }
    void Copias(const std::string& p_strCopias);
    std::int32_t lngCopias() const { return m_lngCopias; }
    std::int32_t lngNumPaginas() const;
    std::int32_t lngNumCampos(const std::string& p_strCodigo);
    std::string strCodigoPagina(std::int16_t p_intPagina) const;
    std::shared_ptr<clsPaginaImpresion> objPagina(const std::string& p_strCodigo) const;
    runtime::CollectionPtr colCamposPagina(const std::string& p_strCodigo);
    std::string strPaginaGrid(std::int16_t p_intPagina) const;
    std::string strCamposGrid(ClsProcesadorImpresion& p_objPi, const std::string& p_strPagina,
                              std::int32_t p_lngNumCampo);
    const runtime::CollectionPtr& colPaginasNormales() const { return m_colPaginasNormales; }
    const runtime::CollectionPtr& colPaginasAnexo() const { return m_colPaginasAnexo; }
    const std::shared_ptr<clsGesMSG>& objGesMensajes() const { return m_objGesMensajes; }
    bool booEsPaginaAnexo(const std::string& p_strCodigoPagina) const;
    std::string strPaginaInicioDeclaracion() const;

    // ---- output modes ----
    // A new processor of this family in file mode (pages recorded in a
    // page-record file of a temporary folder of its own) or printer mode.
    std::shared_ptr<ClsProcesadorImpresion> objProcesadorImpresion_ModoFichero(
        const std::string& p_strTipoEjemplar, const std::string& p_strReferenciaDocumento, bool p_booSoloDatos,
        const std::string& p_strFicheroImpresionXML = "",
        const runtime::CollectionPtr& p_colValoresObjetoPropiedad = nullptr);
    std::shared_ptr<ClsProcesadorImpresion> objProcesadorImpresion_ModoImpresion(const std::string& p_strImpresora);
    // Printer mode only; -1 is the processor's own orientation.
    void EstablecerOrientacion(std::int32_t p_lngOrientacion = -1);
    void FinalizarDocumento();
    void Cerrar_DOC();
    std::string strFicheroDOC() const;
    void Preview_ModoBorrador(const std::string& p_strReferenciaDocumento, const std::string& p_strIdioma,
                              const std::string& p_strImpresora);
    void Preview_ModoDeclaracion(const std::string& p_strReferenciaDocumento, const std::string& p_strIdioma,
                                 const std::string& p_strImpresora, bool& p_booImpresionSolicitada);
    void Preview_ModoLibre(const std::string& p_strIdioma, const std::string& p_strImpresora,
                           bool& p_booImpresionSolicitada);
    bool booImprimir_DocFichero(const std::string& p_strFichero, const std::string& p_strImpresora,
                                bool p_booEndDoc = true, const std::string& p_strPaginaAdic = "",
                                const PropertyCollection* p_colDatoAdic = nullptr,
                                const std::string& p_strTitulo = "");
    bool booImprimirPDF_DocFichero(const std::string& p_strFichero, std::shared_ptr<clsDocPDF>& p_objDocPDF,
                                   const std::string& p_strPDF_CodigoBiblioteca, const std::string& p_strPDF_Fichero,
                                   bool p_booAbrir, const std::string& p_strPaginaAdic = "",
                                   const PropertyCollection* p_colDatoAdic = nullptr);
    bool booIniciarDocumentoPDF(std::shared_ptr<clsDocPDF>& p_objDocPDF, const std::string& p_strBiblioteca);
    void FinImpresionDocFichero();
    bool booAgregarFicheroImpresion(const std::string& p_strFichero);
    void DestruirCarpetasTemporales();
    void CalcularParametrosImpresion(std::string& p_strImpresora, std::string& p_strDocPDF,
                                     bool& p_booImpresionNormal, bool& p_booImpresionPDF, bool& p_booPrevisualizar);
    bool booComprobarLibreriaPdfCom();
    bool booIniciarImpresionPDF(const std::string& p_strCodigoBiblioteca, std::shared_ptr<clsDocPDF>& p_objDocPDF);

    // ---- printing pages ----
    void ImprimirDePrueba(const std::string& p_strPagina);
    void COL_ImprimirAnexo(runtime::Collection& p_Datos, const std::string& p_strPagina);
    void ImprimirPagina(const runtime::Collection& p_Datos, const std::string& p_strPagina,
                        const std::string& p_strTitulo, bool p_booImprimirSiempre = false,
                        const runtime::Collection* p_colDatosImpresionListas = nullptr, bool* p_booImpresa = nullptr);
    void MAC_ImprimirPagina(const runtime::Collection& p_Datos, const std::string& p_strPagina,
                            bool p_booImprimirSiempre = false,
                            const runtime::Collection* p_colDatosImpresionListas = nullptr,
                            bool* p_booImpresa = nullptr);
    // The page with its lists; lines beyond a list's room go onto copies of
    // the page or onto its annex pages. The caller's list data is not changed.
    bool booImprimirPagina_y_Anexos(const std::string& p_strCodigoPagina, runtime::Collection& p_colDatosMAC,
                                    const runtime::Collection* p_colDatosImpresionListas, bool p_booImprimirSiempre,
                                    bool* p_booPaginaImpresa = nullptr);
    bool booImprimirPagina(const std::string& p_strCodigoPagina, const runtime::Collection& p_colDatosMAC,
                           const runtime::Collection* p_colDatosImpresionListas, bool p_booImprimirSiempre,
                           bool* p_booPaginaImpresa = nullptr);
    void MAC_ImprimirListado(const runtime::Collection& p_Datos, runtime::Collection& p_DatosLista,
                             const std::string& p_strPagina, std::int32_t p_lngMax, const std::string& p_strTitulo,
                             std::int32_t p_lngSalto = 200);

    // ---- reached only by the engine's own classes ----
    const std::shared_ptr<clsGestorImpresionPDF>& objGestorImpresionPDF() const { return m_objGestorImpresionPDF; }
    db::Database* objBaseDatos() const { return m_objBaseDatos; }
    const std::string& strTablaImpresosCampos() const { return m_strTablaImpresosCampos; }
    const std::string& strTablaPartidasMaestro() const { return m_strTablaPartidasMaestro; }
    std::int32_t lngModo() const { return m_lngModo; }
    F_PROCESADOR_DOC* objProcesadorDOC() const { return m_objProcesadorDOC.get(); }
    // The output mode with its page-record writer (file mode, 1), or the
    // printer (2), or none (0), as the engine's output modes set them.
    void EstablecerModo(std::int32_t p_lngModo, std::shared_ptr<F_PROCESADOR_DOC> p_objProcesadorDOC);

private:
    std::shared_ptr<ClsProcesadorImpresion> objCopiaProcesadorImpresion();
    bool booIniciarDOC_ModoFichero(const std::string& p_strTipoEjemplar, const std::string& p_strReferenciaDocumento,
                                   bool p_booSoloDatos, const std::string& p_strFicheroImpresionXML,
                                   const runtime::CollectionPtr& p_colValoresObjetoPropiedad);
    bool booIniciarDOC_ModoImpresora(const std::string& p_strImpresora);
    void Preview(bool p_booMostrarEjemplarNoValido, const std::string& p_strReferencia, const std::string& p_strImpresora,
                 std::int32_t p_lngTipoPreview, bool& p_booImpresionSolicitada);
    std::shared_ptr<clsPaginaImpresion> paginaExacta(const std::string& p_strPagina, const char* p_strTitulo) const;
    void CombinarMaestros(const clsListaImpresion& p_objLista, const runtime::Collection& p_colTotales,
                          runtime::Collection& p_colDatosMAC, runtime::Collection& p_colRestaurar);
    void DeshacerCombinacion(runtime::Collection& p_colDatosMAC, const runtime::Collection& p_colRestaurar);
    bool booIniciarObjeto(db::Database& p_Dtb, const std::string& p_strIdioma, const std::string& p_strDocumento,
                          const std::string& p_strCarpetaWMF, const std::string& p_strCodigoAplicacion,
                          std::int32_t p_lngAppMajor, std::int32_t p_lngAppMinor, std::int32_t p_lngAppRevision,
                          const std::string& p_strTablaImpresosDocumentos, const std::string& p_strTablaImpresosPaginas,
                          const std::string& p_strTablaImpresosCampos, const std::string& p_strTablaImpresosListas,
                          const std::string& p_strTablaMensajes, const std::string& p_strTablaPartidasMaestro);
    bool booCargarDefinicionImpresos(db::Database& p_Dtb, const std::string& p_strIdioma,
                                     const std::string& p_strDocumento, const std::string& p_strTablaDocumentos,
                                     const std::string& p_strTablaPaginas, const std::string& p_strTablaCampos,
                                     const std::string& p_strTablaListas, const std::string& p_strTablaPartidas);

    std::shared_ptr<clsGesMSG> m_objGesMensajes;
    db::Database* m_objBaseDatos = nullptr;
    std::string m_strTablaImpresosDocumentos;
    std::string m_strTablaImpresosPaginas;
    std::string m_strTablaImpresosCampos;
    std::string m_strTablaImpresosListas;
    std::string m_strTablaMensajes;
    std::string m_strIdioma;
    std::string m_strDocumento;
    std::string m_strTablaPartidasMaestro;
    runtime::CollectionPtr m_colDocumentos;
    runtime::CollectionPtr m_colPaginas = runtime::Collection::create();
    runtime::CollectionPtr m_colPaginasNormales;
    runtime::CollectionPtr m_colPaginasAnexo;
    std::string m_strCarpetaWMF;
    std::int32_t m_lngMajor = 0;
    std::int32_t m_lngMinor = 0;
    std::int32_t m_lngRevision = 0;
    std::string m_strCodigoAplicacion;
    std::int32_t m_lngModo = 0;
    std::shared_ptr<F_PROCESADOR_DOC> m_objProcesadorDOC;
    std::string m_strImpresora;
    std::int32_t m_lngOrientacion = 1;
    std::int32_t m_lngCopias = 1;
    std::string m_strTipoLetra = "COURIER NEW";
    double m_dblTamañoLetra = 8;
    std::shared_ptr<clsGestorImpresionPDF> m_objGestorImpresionPDF;
};

}  // namespace printengine
