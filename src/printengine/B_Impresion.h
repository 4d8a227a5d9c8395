// The alignment of a value in its box, the end of a page on the current
// output, stored pages printed from a page-record file on the printer or into
// a PDF document, and the invalid-copy mark. Drawing goes through the printer
// primitives of B_PRINTER.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "printengine/B_PRINTER.h"
#include "printengine/PropertyCollection.h"

namespace printengine {

class ClsProcesadorImpresion;
class clsDocPDF;
struct PaginaAlmacenada;

namespace B_Impresion {

// Widths count characters. A value at least as long as the width keeps its
// last (right) or first (centre, left) characters; a shorter one is filled
// with blanks, the odd blank of a centred value placed by rounding half to even.
std::string strAlinearDerecha(const std::string& p_strValor, std::int16_t p_intLongitud);
std::string strAlinearCentro(const std::string& p_strValor, std::int16_t p_intLongitud);
std::string strAlinearIzquierda(const std::string& p_strValor, std::int16_t p_intLongitud);
// By alignment code, trimmed and in any case: "D" right, "C" centre,
// anything else left.
std::string Alinear(const std::string& p_strValor, const std::string& p_strAlineacion, std::int16_t p_intLongitud);

// The process-wide application title: the caption of boxes without one of
// their own and the name of print jobs.
std::string strTituloAplicacion();
void strTituloAplicacion(const std::string& p_strTitulo);

// The end of a page on the processor's output: a new page record (file), a
// new sheet (printer), nothing otherwise. Failures are passed over.
void AvanzarPagina(ClsProcesadorImpresion& p_objPi);

// Prints a page-record file page by page: on the printer of that name, or,
// with an empty name, into the PDF document (a new one on the library code,
// saved as p_strFicheroPDF, when none is given). True when nothing failed: a
// page that cannot be drawn (its blank form missing) or a file without pages
// is a failure, told in the processor's strFalloImpresion, and a document of
// its own is then not saved.
bool booImprimirDocumentoFichero(ClsProcesadorImpresion& p_objPi, const std::string& p_strFichero,
                                 const std::string& p_strImpresora, std::shared_ptr<clsDocPDF>& p_objDocPDF,
                                 const std::string& p_strCodigoBiblioteca, const std::string& p_strFicheroPDF,
                                 bool p_booAbrir, bool p_booEndDoc, const std::string& p_strPaginaAdic,
                                 const PropertyCollection* p_colDatoAdic);
// False when the page could not be drawn; the reason is in the processor's
// strFalloImpresion.
bool ImprimirPaginaMemorizada(ClsProcesadorImpresion& p_objPi, const PropertyCollection& p_colDOC,
                              const PaginaAlmacenada& p_Pagina, bool p_booTrabajoPropio, bool p_booBorrador,
                              const std::string& p_strImpresora, const std::string& p_strCarpetaImagenes,
                              clsDocPDF* p_objDocPDF);
// One stored page as a print job of its own.
void ImprimirPaginaMemorizadaEnImpresora(ClsProcesadorImpresion& p_objPi, const PropertyCollection& p_colDOC,
                                         const PaginaAlmacenada& p_Pagina, const std::string& p_strImpresora,
                                         bool p_booBorrador, const std::string& p_strCarpetaImagenes);
bool ImprimirPaginaMemorizadaEnDocumento(ClsProcesadorImpresion& p_objPi, const PropertyCollection& p_colDOC,
                                         const PaginaAlmacenada& p_Pagina, clsDocPDF* p_objDocPDF);
// The draft or development mark: output 1 is the printer (or the PDF
// document when given), 2 a picture surface (the installed surface too).
void ImprimirMarcarEjemplarNoValido(ClsProcesadorImpresion& p_objPi, std::int32_t p_intSalida,
                                    const Picture& p_pic, clsDocPDF* p_objDocPDF);

}  // namespace B_Impresion

}  // namespace printengine
