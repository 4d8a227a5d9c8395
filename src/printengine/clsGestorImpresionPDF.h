// The PDF print manager as the print processor starts it. The PDF output
// library provides the real manager through installPdfPrintManager; until it
// does, a stand-in whose start always succeeds is made.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace db {
class Database;
}

namespace printengine {

// A PDF document being filled. The stand-in keeps what it was asked to do,
// one line per call; the PDF output library's document writes a file.
class clsDocPDF {
public:
    virtual ~clsDocPDF() = default;
    std::string strNombreFicheroPDF;
    std::string strBiblioteca;
    std::vector<std::string> operaciones;
    virtual bool booGenerarDocumentoPDF_Como(const std::string& p_strFichero, bool p_booAbrir)
    {
        operaciones.push_back("save " + p_strFichero + (p_booAbrir ? " open" : ""));
        strNombreFicheroPDF = p_strFichero;
        return true;
    }
};

class clsGestorImpresionPDF {
public:
    virtual ~clsGestorImpresionPDF() = default;
    // Loads the PDF libraries of the database from the folder of origin.
    virtual bool booInicializar(db::Database& p_Dtb, const std::string& p_strCarpetaOrigen)
    {
        (void)p_Dtb;
        strCarpetaOrigen = p_strCarpetaOrigen;
        return true;
    }
    // A new document on the library of that code (the only one when empty).
    virtual bool booIniciarDocPDF(std::shared_ptr<clsDocPDF>& p_objDocPDF, const std::string& p_strBiblioteca)
    {
        if (!p_objDocPDF) p_objDocPDF = std::make_shared<clsDocPDF>();
        p_objDocPDF->strBiblioteca = p_strBiblioteca;
        p_objDocPDF->operaciones.push_back("start " + p_strBiblioteca);
        return true;
    }
    virtual bool booImprimirValor(clsDocPDF& p_objDocPDF, std::int32_t p_lngX, std::int32_t p_lngY,
                                  const std::string& p_strValor, bool p_booImagen, std::int32_t p_lngRotacion)
    {
        p_objDocPDF.operaciones.push_back((p_booImagen ? "image " : "text ") + std::to_string(p_lngX) + " " +
                                          std::to_string(p_lngY) + " " + std::to_string(p_lngRotacion) + " " +
                                          p_strValor);
        return true;
    }
    virtual bool booNuevaPagina(clsDocPDF& p_objDocPDF, const std::string& p_strPreimpreso,
                                const std::string& p_strOrientacion)
    {
        p_objDocPDF.operaciones.push_back("page " + p_strPreimpreso + " " + p_strOrientacion);
        return true;
    }
    std::string strCarpetaOrigen;
};

using PdfPrintManagerFactory = std::function<std::shared_ptr<clsGestorImpresionPDF>()>;
PdfPrintManagerFactory installPdfPrintManager(PdfPrintManagerFactory factory);
std::shared_ptr<clsGestorImpresionPDF> newPdfPrintManager();

}  // namespace printengine
