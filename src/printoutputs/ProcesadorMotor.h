// The filing outputs' seam over the print engine: a processor created as
// "Sorvix.ClsProcesadorImpresion", the print module's build of the engine,
// with its documents in file mode and its PDF documents. A saved PDF is
// opened through the desktop opener of the base library.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "printoutputs/iProcesadorImpresion.h"

namespace printengine {
class ClsProcesadorImpresion;
}

namespace printoutputs {

class ProcesadorMotor final : public iProcesadorImpresion {
public:
    explicit ProcesadorMotor(std::shared_ptr<printengine::ClsProcesadorImpresion> p_objProcesador);

    // A new processor of the registry's "Sorvix.ClsProcesadorImpresion";
    // null when it cannot be created.
    static std::shared_ptr<iProcesadorImpresion> crear();

    bool booIniciar(db::Database& p_Dtb, const std::string& p_strIdioma, const std::string& p_strDocumento,
                    const std::string& p_strCarpetaWMF, const std::string& p_strCodigoAplicacion,
                    std::int32_t p_lngMajor, std::int32_t p_lngMinor, std::int32_t p_lngRevision,
                    const std::string& p_strTablaDocumentos, const std::string& p_strTablaPaginas,
                    const std::string& p_strTablaCampos, const std::string& p_strTablaListas,
                    const std::string& p_strTablaMensajes, const std::string& p_strTablaPartidas) override;
    std::shared_ptr<iProcesadorImpresion> objProcesadorImpresion_ModoFichero(
        const std::string& p_strTipoEjemplar, const std::string& p_strReferencia, bool p_booSoloDatos,
        const std::string& p_strFicheroXML, const runtime::CollectionPtr& p_colValores) override;
    void ImprimirPagina(const runtime::Collection& p_Datos, const std::string& p_strPagina,
                        const std::string& p_strTitulo, bool p_booImprimirSiempre,
                        const runtime::Collection* p_colListas, bool* p_booImpresa) override;
    void FinalizarDocumento() override;
    std::string strFicheroDOC() const override;
    bool booImprimir_DocFichero(const std::string& p_strFichero, const std::string& p_strImpresora, bool p_booEndDoc,
                                const std::string& p_strPaginaAdic, const std::string& p_strTitulo) override;
    bool booImprimirPDF_DocFichero(const std::string& p_strFichero, iDocPDF& p_objDocPDF,
                                   const std::string& p_strCodigoBiblioteca, const std::string& p_strFicheroPDF,
                                   bool p_booAbrir, const std::string& p_strPaginaAdic) override;
    void FinImpresionDocFichero() override;
    std::shared_ptr<iDocPDF> booIniciarDocumentoPDF(const std::string& p_strBiblioteca) override;
    void CalcularParametrosImpresion(std::string& p_strImpresora, std::string& p_strDocPDF,
                                     bool& p_booImpresionNormal, bool& p_booImpresionPDF,
                                     bool& p_booPrevisualizar) override;
    void DestruirCarpetasTemporales() override;
    std::string strFalloImpresion() const override;

private:
    std::shared_ptr<printengine::ClsProcesadorImpresion> m_objProcesador;
};

// The environment of the real print module: the engine above, its forms in
// _WMF of the print module's folder, this build's version.
EntornoSalidas entornoPrograma();

}  // namespace printoutputs
