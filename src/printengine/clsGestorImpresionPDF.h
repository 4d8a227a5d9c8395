// The PDF print manager as the print processor starts it. The PDF output
// library provides the real manager through installPdfPrintManager; until it
// does, a stand-in whose start always succeeds is made.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace db {
class Database;
}

namespace printengine {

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
    std::string strCarpetaOrigen;
};

using PdfPrintManagerFactory = std::function<std::shared_ptr<clsGestorImpresionPDF>()>;
PdfPrintManagerFactory installPdfPrintManager(PdfPrintManagerFactory factory);
std::shared_ptr<clsGestorImpresionPDF> newPdfPrintManager();

}  // namespace printengine
