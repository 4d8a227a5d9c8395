// A PDF document of the print processor: one PDF file built from the pages of
// one PDF library over the PDF component. Callers outside the engine create
// one, have the engine start it on a library, name the file, print documents
// into it and save it; the print module collects a filing's forms this way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace pdf {
class PdfComponent;
}

namespace printengine {

class clsDocPDF {
public:
    // The component is made now; when it cannot be, the operations that use
    // it fail later, each under its own title.
    clsDocPDF();
    ~clsDocPDF();
    clsDocPDF(const clsDocPDF&) = delete;
    clsDocPDF& operator=(const clsDocPDF&) = delete;

    bool booIniciado() const { return m_booIniciado; }
    const std::string& strNombreFicheroPDF() const { return m_strNombreFicheroPDF; }
    std::int32_t lngNumPaginas() const { return m_lngNumPaginas; }

    // Opens the library's PDF file as the source of pages; an empty path
    // succeeds and leaves the document not started.
    bool booIniciarDocumento(const std::string& p_strBiblioteca);
    // Saves under that name (strNombreFicheroPDF is not changed).
    bool booGenerarDocumentoPDF_Como(const std::string& p_strNombre, bool p_booAbrir);
    // Saves under strNombreFicheroPDF.
    bool booGenerarDocumentoPDF(bool p_booAbrir);
    void AsignarNombreFichero(const std::string& p_strNombre) { m_strNombreFicheroPDF = p_strNombre; }
    // A new component: what the document held is dropped, the fields stay.
    void ReNew();

    // ---- the print processor's own classes ----
    // A new page ("H" landscape) with that page of the library as backdrop,
    // and the font Courier 8.
    bool booNuevaPagina(const std::string& p_strOrientacion, std::int32_t p_lngPagina);
    // Written to a new name in the target's folder and renamed over the
    // target, so a failed save keeps the file that was there; a document of
    // no pages is not saved.
    bool boo_GenerarDocumentoPDF(const std::string& p_strFichero, bool p_booAbrir);
    std::string strCodigoBiblioteca;
    std::string strFicheroBiblioteca;
    pdf::PdfComponent* objPDF() const { return m_objPDF.get(); }

private:
    bool m_booIniciado = false;
    std::string m_strNombreFicheroPDF;
    std::int32_t m_lngNumPaginas = 0;
    std::unique_ptr<pdf::PdfComponent> m_objPDF;
    std::string m_strMotivo;  // why the component could not be made
};

}  // namespace printengine
