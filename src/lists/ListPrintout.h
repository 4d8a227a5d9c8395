// The printed listing of a paged list, as text lines for a fixed-pitch font:
// an optional title block (date, title and time, model, subtitle), the
// heading, one numbered line per row of the whole query and an optional line
// of totals. Each column is as wide as its longest formatted value (at least
// its maximum length), so no value is cut; columns of width 0 on screen are
// not printed. Every line but the data lines is bold.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/ListingText.h"
#include "lists/clsControlLista.h"
#include "runtime/Collection.h"

namespace lists {

struct AjustesImpresion {
    std::string strTitulo;
    std::string strSubTitulo;
    std::string strTituloModelo;
    // Fields to total, by strOrigenDato; null or empty: no totals.
    runtime::CollectionPtr colTotales;
    // Labels of the title block (texts 120 to 122 in the control's language).
    std::string strEtiquetaFecha;
    std::string strEtiquetaHora;
    std::string strEtiquetaModelo;
    // The moment of the printout, in the program's short forms.
    std::string strFecha;
    std::string strHora;
};

// The host's say on each row before it is printed: it may change the row and
// set the mark, whose first character follows the row number. The mark is
// not reset between rows.
using MarcarFila = std::function<void(runtime::Collection& p_colFila, std::string& p_strMarca)>;

// The lines. Rows hold the values of the definitions by position (Null for
// none); a row the host empties still prints, with empty values.
std::vector<listing::Line> lineasImpresion(const std::vector<const clsControlLista*>& p_columnas,
                                           const std::vector<runtime::CollectionPtr>& p_filas,
                                           const AjustesImpresion& p_ajustes, const MarcarFila& p_marcar = {});

// The text trimmed, cut to the width and trimmed again, then filled with
// blanks to exactly the width: on the right (0), on the left (1) or half on
// each side, the odd blank on the right (2).
std::string strAjustar(const std::string& p_strTexto, std::int32_t p_lngAlineacion, std::int32_t p_lngAncho);

// A number with thousands points and that many decimals after a comma; the
// comma is written even for no decimals ("##,##0." and "##,##0.00").
std::string strNumeroAgrupado(double p_dblValor, int p_intDecimales);

// A stored value as the program's regional settings write it by default.
std::string strTextoValor(const runtime::Variant& p_valor);

// The value text of a column as its display kind shows it: amounts with two
// decimals, percentages with the decimals of their code; a text that does not
// read as a number, and every other kind, as it is.
std::string strTextoMostrado(const clsControlLista& p_columna, const std::string& p_strTexto);

}  // namespace lists
