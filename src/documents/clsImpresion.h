// Printing a letter on the form pages of its print document: its long free
// texts (allegations, documents provided) cut into lines, the lines that do
// not fit on the first page carried to the annex pages, and the first page
// told how many annex sheets follow. Also asks the user for the print
// options (place, date, printer, copies). Holds no state between calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/Collection.h"

namespace printengine {
class ClsProcesadorImpresion;
class clsPaginaImpresion;
}  // namespace printengine

namespace documents {

// The print options dialog, shown modally in the language: true with the
// options when the user accepted: a printer queue, or a PDF file (then the
// printer is empty). The forms library installs it.
using DialogoImpresion = std::function<bool(const std::string& p_strIdioma, std::string& p_strLoc,
                                            std::string& p_strFecha, std::string& p_strImpresora,
                                            std::string& p_strFicheroPDF, std::int16_t& p_intCop)>;
void InstalarDialogoImpresion(DialogoImpresion p_Dialogo);

class clsImpresion {
public:
    // One annex page, on as many sheets as the overflow lines need.
    void ImprimirPaginaAnexo(printengine::ClsProcesadorImpresion& p_objProcImp,
                             const printengine::clsPaginaImpresion& p_objPagAnexo, runtime::Collection& p_colMAC,
                             const runtime::CollectionPtr& p_colDetalles);
    // One normal page; the lines its lists cannot hold go into the annex
    // collection under their annex page and list.
    void ImprimirPaginaNormal(printengine::ClsProcesadorImpresion& p_objProcImp,
                              const printengine::clsPaginaImpresion& p_objPagina, const runtime::Collection& p_colMAC,
                              const std::string& p_strTitulo, runtime::Collection& p_colListadosAnexos);
    // The options the user accepted; on cancel the out values are left alone.
    bool booRecuperarDatosImpresion(const std::string& p_strIdioma, std::string& p_strLoc, std::string& p_strFecha,
                                    std::string& p_strImpresora, std::string& p_strFicheroPDF, std::int16_t& p_intCop);

    // The text cut into lines of at most the width, a word that would cross
    // it moved whole, each line in the capitals of the official file.
    static std::vector<std::string> TextoAColeccion(const std::string& p_strTexto, std::int32_t p_lngAncho);
    // Sheets of lines-per-sheet that the overflow lines fill.
    static std::int32_t CalcularNumHojas(std::int32_t p_lngLineas, std::int32_t p_lngLineasHoja);
};

}  // namespace documents
