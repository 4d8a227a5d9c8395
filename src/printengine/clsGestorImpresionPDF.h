// The PDF print manager: the catalogue of PDF libraries read from the
// reference database when the print processor starts (every page image of
// the print definitions must be a page of some library), the start of a
// document on a library, and the pages and values of the engine's PDF output
// placed on it at millimetre positions converted from twips.
#pragma once

#include "printengine/clsBibliotecaPDF.h"
#include "printengine/clsDocPDF.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace db {
class Database;
}

namespace printengine {

class F_IMAGEN;

class clsGestorImpresionPDF {
public:
    clsGestorImpresionPDF();
    virtual ~clsGestorImpresionPDF();

    // Empties and reloads the catalogue; p_strCarpetaOrigen is the folder the
    // libraries' folders and files are taken under.
    virtual bool booInicializar(db::Database& p_Dtb, const std::string& p_strCarpetaOrigen);
    // A value at (x, y) in twips: text, text turned by the angle, or the
    // picture file the value names. No document: nothing, and true.
    virtual bool booImprimirValor(clsDocPDF* p_objPDF, std::int32_t p_lngX, std::int32_t p_lngY,
                                  const std::string& p_strValor, bool p_booImagen, double p_dblRotacion);
    // The colour of the texts written from now on. No document: nothing, and true.
    virtual bool booColorTexto(clsDocPDF* p_objPDF, int p_intRojo, int p_intVerde, int p_intAzul);
    // A new page whose backdrop is the library page of that page image.
    virtual bool booNuevaPagina(clsDocPDF* p_objPDF, const std::string& p_strFicheroWMF,
                                const std::string& p_strOrientacion);
    // Starts the document (made when none is given) on the library of the
    // code; an empty code takes the only library when there is one.
    virtual bool booIniciarDocPDF(std::shared_ptr<clsDocPDF>& p_objDocPDF, const std::string& p_strBiblioteca);

    // ---- reached by the engine and its tests ----
    const std::vector<clsBibliotecaPDF>& colBibliotecas() const { return m_colBibliotecas; }
    bool booObtenerReferenciaPDF(const std::string& p_strFicheroWMF, const std::string& p_strBiblioteca,
                                 std::int32_t& p_lngPagina) const;
    static double dblMilimetrosX(double p_dblTwips);
    static double dblMilimetrosY(double p_dblTwips);
    // Picture size in millimetres: from the name when it carries its size in
    // twips, else measured in pixels.
    void DimensionesImagenMm(const std::string& p_strImagen, double& p_dblAncho, double& p_dblAlto);

private:
    bool booComprobarMetafiles(db::Database& p_Dtb);
    const clsBibliotecaPDF* objBiblioteca(const std::string& p_strCodigo) const;

    std::vector<clsBibliotecaPDF> m_colBibliotecas;
    std::map<std::string, std::size_t> m_indice;  // codes in capitals
    std::unique_ptr<F_IMAGEN> m_frmImagen;
};

using PdfPrintManagerFactory = std::function<std::shared_ptr<clsGestorImpresionPDF>()>;
PdfPrintManagerFactory installPdfPrintManager(PdfPrintManagerFactory factory);
std::shared_ptr<clsGestorImpresionPDF> newPdfPrintManager();

}  // namespace printengine
