// What the filing outputs ask of the form print engine: a loaded processor
// that makes documents in file mode, prints their page-record files on a
// printer or into a PDF document, and removes its temporary folders. The
// program hands in an adapter over the engine; tests a recording stand-in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/Collection.h"

namespace db {
class Database;
}

namespace printoutputs {

// A PDF document being filled by the processor and saved once at the end.
class iDocPDF {
public:
    virtual ~iDocPDF() = default;
    virtual void AsignarNombreFichero(const std::string& p_strNombre) = 0;
    virtual std::string strNombreFicheroPDF() const = 0;
    // Saves the pages under strNombreFicheroPDF; opens the file when asked.
    virtual bool booGenerarDocumentoPDF(bool p_booAbrir) = 0;
    // Why the last save failed, as its box told it; empty when it told none.
    virtual std::string strFalloPDF() const { return {}; }
};

class iProcesadorImpresion {
public:
    virtual ~iProcesadorImpresion() = default;

    virtual bool booIniciar(db::Database& p_Dtb, const std::string& p_strIdioma, const std::string& p_strDocumento,
                            const std::string& p_strCarpetaWMF, const std::string& p_strCodigoAplicacion,
                            std::int32_t p_lngMajor, std::int32_t p_lngMinor, std::int32_t p_lngRevision,
                            const std::string& p_strTablaDocumentos, const std::string& p_strTablaPaginas,
                            const std::string& p_strTablaCampos, const std::string& p_strTablaListas,
                            const std::string& p_strTablaMensajes, const std::string& p_strTablaPartidas) = 0;
    // A new document of this processor in file mode; null when it could not
    // be started.
    virtual std::shared_ptr<iProcesadorImpresion> objProcesadorImpresion_ModoFichero(
        const std::string& p_strTipoEjemplar, const std::string& p_strReferencia, bool p_booSoloDatos,
        const std::string& p_strFicheroXML, const runtime::CollectionPtr& p_colValores) = 0;
    virtual void ImprimirPagina(const runtime::Collection& p_Datos, const std::string& p_strPagina,
                                const std::string& p_strTitulo, bool p_booImprimirSiempre,
                                const runtime::Collection* p_colListas, bool* p_booImpresa) = 0;
    virtual void FinalizarDocumento() = 0;
    virtual std::string strFicheroDOC() const = 0;
    virtual bool booImprimir_DocFichero(const std::string& p_strFichero, const std::string& p_strImpresora,
                                        bool p_booEndDoc, const std::string& p_strPaginaAdic,
                                        const std::string& p_strTitulo) = 0;
    virtual bool booImprimirPDF_DocFichero(const std::string& p_strFichero, iDocPDF& p_objDocPDF,
                                           const std::string& p_strCodigoBiblioteca,
                                           const std::string& p_strFicheroPDF, bool p_booAbrir,
                                           const std::string& p_strPaginaAdic) = 0;
    virtual void FinImpresionDocFichero() = 0;
    // Why the last stored document was not printed whole (a page whose blank
    // form is missing, no page at all); empty when nothing failed or nothing
    // more is known.
    virtual std::string strFalloImpresion() const { return {}; }
    // A new PDF document on the library of that code; null when it could not
    // be started.
    virtual std::shared_ptr<iDocPDF> booIniciarDocumentoPDF(const std::string& p_strBiblioteca) = 0;
    virtual void CalcularParametrosImpresion(std::string& p_strImpresora, std::string& p_strDocPDF,
                                             bool& p_booImpresionNormal, bool& p_booImpresionPDF,
                                             bool& p_booPrevisualizar) = 0;
    virtual void DestruirCarpetasTemporales() = 0;
};

// What the filing object needs of the program beyond the driver's managers:
// the processor's maker, and where and as which version the engine is started.
struct EntornoSalidas {
    std::function<std::shared_ptr<iProcesadorImpresion>()> crearProcesador;
    std::string strCarpetaWMF;
    std::int32_t lngMajor = 0;
    std::int32_t lngMinor = 0;
    std::int32_t lngRevision = 0;
};

}  // namespace printoutputs
