// Building the lines of the printed listing of a list.
#include "lists/ListPrintout.h"

#include <algorithm>

#include "base/QLG_FOR.h"
#include "base/RegionalForms.h"
#include "lists/ListDefinitions.h"
#include "runtime/Currency.h"
#include "runtime/Text.h"

namespace lists {

namespace {

// Widths are counted in characters, not bytes, so accented text lines up. A text that is already
// too long comes back uncut.
std::string padLeft(const std::string& text, std::size_t width)
{
    const std::size_t n = runtime::charCount(text);
    return n >= width ? text : std::string(width - n, ' ') + text;
}

std::string padRight(const std::string& text, std::size_t width)
{
    const std::size_t n = runtime::charCount(text);
    return n >= width ? text : text + std::string(width - n, ' ');
}

// The characters of the text from a 0-based character position on.
std::string charsFrom(const std::string& text, std::size_t from)
{
    const std::size_t n = runtime::charCount(text);
    return from >= n ? std::string() : std::string(runtime::rightChars(text, n - from));
}

// Labels of up to six characters get their colon in the same place, which keeps the title block in
// columns.
std::string labelOf(const std::string& label) { return padRight(label, 6) + ": "; }

// The position is 1-based. A row that has no value there, for instance one the host has emptied,
// gives an empty text.
std::string cellValue(const runtime::Collection& row, std::int32_t position)
{
    runtime::Variant value;
    if (!row.item(position, value)) return "";
    return strTextoValor(value);
}

}  // namespace

std::string strAjustar(const std::string& p_strTexto, std::int32_t p_lngAlineacion, std::int32_t p_lngAncho)
{
    const std::size_t width = p_lngAncho > 0 ? static_cast<std::size_t>(p_lngAncho) : 0;
    std::string text = runtime::trim(p_strTexto);
    // The cut can leave a blank at the end: "ab cd" cut to 3 is "ab ", trimmed again to "ab", so
    // that a right-aligned text still touches its edge. After this step the text is never longer
    // than the width, so the unsigned subtraction below cannot wrap.
    if (runtime::charCount(text) > width) text = runtime::trim(runtime::leftChars(text, width));
    const std::size_t missing = width - runtime::charCount(text);
    switch (p_lngAlineacion) {
    case 1: return std::string(missing, ' ') + text;
    // For "abc" in a width of 6 three blanks are missing: one goes before the text and two after
    // it.
    case 2: return std::string(missing / 2, ' ') + text + std::string(missing - missing / 2, ' ');
    default: return text + std::string(missing, ' ');
    }
}

std::string strNumeroAgrupado(double p_dblValor, int p_intDecimales)
{
    std::string shown = QLG_FOR::strDoubleVAL_PAN(p_dblValor, static_cast<std::int16_t>(p_intDecimales), true);
    // The screen form leaves zero empty; the listing writes it.
    if (shown.empty()) shown = p_intDecimales > 0 ? "0," + std::string(static_cast<std::size_t>(p_intDecimales), '0') : "0";
    // The comma is added after the zero has been filled in, so zero without decimals comes out as
    // "0,".
    if (p_intDecimales == 0) shown += ",";
    return shown;
}

std::string strTextoValor(const runtime::Variant& p_valor)
{
    if (p_valor.isNull() || p_valor.isEmpty()) return "";
    // Booleans are kept out of the number form and written by the variant's own text conversion,
    // as is a number that cannot be read as a double.
    if (p_valor.isNumber() && !p_valor.isBoolean()) {
        double number = 0;
        if (p_valor.toDouble(number)) return regional::generalNumber(number);
    }
    std::string text;
    p_valor.toString(text);
    return text;
}

std::string strTextoMostrado(const clsControlLista& p_columna, const std::string& p_strTexto)
{
    const clsControlLista::TipoColumna kind = p_columna.tipoColumna();
    // Only amounts and percentages are rewritten, and only when their text reads as a number;
    // every other text passes through unchanged.
    if (kind != clsControlLista::Importe && kind != clsControlLista::Porcentaje) return p_strTexto;
    double number = 0;
    if (runtime::isBlank(p_strTexto) || !regional::readNumber(p_strTexto, number)) return p_strTexto;
    return strNumeroAgrupado(number, kind == clsControlLista::Importe ? 2 : p_columna.decimalesPorcentaje());
}

// Two passes are needed. The first formats every row, because a column's width depends on its
// longest value and no line can be laid out before that is known; it also adds up the totals. The
// second writes the lines from the stored texts and marks. The host works on the caller's own
// rows, so its changes remain after the printout.
std::vector<listing::Line> lineasImpresion(const std::vector<const clsControlLista*>& p_columnas,
                                           const std::vector<runtime::CollectionPtr>& p_filas,
                                           const AjustesImpresion& p_ajustes, const MarcarFila& p_marcar)
{
    const std::size_t columns = p_columnas.size();
    std::vector<std::int32_t> widths(columns);
    std::vector<runtime::Currency> totals(columns);
    std::vector<std::vector<std::string>> shown(p_filas.size(), std::vector<std::string>(columns));
    std::vector<std::string> marks(p_filas.size());
    for (std::size_t c = 0; c < columns; ++c) widths[c] = p_columnas[c]->intMaxLong();

    std::vector<std::string> totalled;
    if (p_ajustes.colTotales)
        for (const runtime::Variant& item : *p_ajustes.colTotales) {
            std::string field;
            item.toString(field);
            // Trimmed and in upper case, like the column's field further down, so neither case nor
            // outer blanks keep a field from being totalled.
            totalled.push_back(runtime::trimUpper(field));
        }

    // Declared outside the loop on purpose: a mark holds for the following rows until the host
    // sets another.
    std::string mark;
    for (std::size_t r = 0; r < p_filas.size(); ++r) {
        runtime::Collection& row = *p_filas[r];
        // The host must be called before the values are read, or its changes to the row would
        // reach neither the text, the widths nor the totals.
        if (p_marcar) p_marcar(row, mark);
        marks[r] = mark;
        for (std::size_t c = 0; c < columns; ++c) {
            const std::string value = cellValue(row, static_cast<std::int32_t>(c + 1));
            shown[r][c] = strTextoMostrado(*p_columnas[c], value);
            // Sized on the text as printed, so a formatted amount is not cut.
            widths[c] = std::max<std::int32_t>(widths[c], static_cast<std::int32_t>(runtime::charCount(shown[r][c])));
            if (runtime::isBlank(value)) continue;
            const std::string field = runtime::trimUpper(p_columnas[c]->strOrigenDato());
            // The number of times the field was asked for, since a field named twice is added
            // twice.
            const auto times = std::count(totalled.begin(), totalled.end(), field);
            // The value as the amount form shows it is what is added; a value
            // that is no number leaves the total as it was.
            double raw = 0;
            double number = 0;
            runtime::Currency amount;
            // The value is written with two decimals and read back, so the total agrees with
            // amounts as printed: 2,346 and 1,346 are added as 2,35 and 1,35 and give 3,70, where
            // the exact sum would show 3,69.
            if (times == 0 || !regional::readNumber(value, raw) ||
                !regional::readNumber(strNumeroAgrupado(raw, 2), number) || !runtime::Currency::fromDouble(number, amount))
                continue;
            for (long t = 0; t < times; ++t) runtime::Currency::add(totals[c], amount, totals[c]);
        }
    }

    // Heading, rows and totals share this layout, which keeps their columns under each other.
    // Every printed column is led by one blank, and in the totals line all of them are aligned to
    // the right.
    auto body = [&](auto&& textOf, bool totalsLine) {
        std::string line;
        for (std::size_t c = 0; c < columns; ++c) {
            if (p_columnas[c]->lngAncho() <= 0) continue;
            const std::int32_t alignment = totalsLine ? 1 : lngAlinearColumna(p_columnas[c]->strAlineacion());
            line += " " + strAjustar(textOf(c), alignment, widths[c]);
        }
        return line;
    };
    // Headings take no part in the widths, so a heading longer than its column is cut.
    const std::string heading =
        body([&](std::size_t c) { return strTextoMostrado(*p_columnas[c], p_columnas[c]->strEtiqueta()); }, false);
    // The separator sets the width of the whole listing: a heading of 70 characters gives 80
    // dashes, and the title block is aligned to that length.
    const std::string separator(runtime::charCount(heading) + 10, '-');
    const std::size_t S = separator.size();

    std::vector<listing::Line> lines;
    lines.push_back({separator, true});
    if (!p_ajustes.strTitulo.empty()) {
        // V is the common width of the values in the title block. Padding date, time and model to
        // it puts their labels in one column at the right edge.
        std::size_t V = runtime::charCount(p_ajustes.strFecha);
        if (runtime::charCount(p_ajustes.strTituloModelo) > V) V = runtime::charCount(runtime::trim(p_ajustes.strTituloModelo));
        const auto right = [&](const std::string& label, const std::string& value) {
            return strAjustar(labelOf(label) + padLeft(value, V), 1, static_cast<std::int32_t>(S));
        };
        lines.push_back({right(p_ajustes.strEtiquetaFecha, p_ajustes.strFecha), true});
        const std::string T = right(p_ajustes.strEtiquetaHora, p_ajustes.strHora);
        const std::string U = runtime::toUpper(runtime::trim(p_ajustes.strTitulo));
        const std::size_t u = runtime::charCount(U);
        // The title is laid over the blank start of the time line. With S = 80 and a title of 30
        // characters, 10 blanks, the title and the last 40 characters of T make 80 again. A title
        // too long for the indent starts at the edge instead.
        lines.push_back({u + 10 <= S ? std::string(10, ' ') + U + charsFrom(T, u + 10) : U + charsFrom(T, u), true});
        lines.push_back({right(p_ajustes.strEtiquetaModelo, p_ajustes.strTituloModelo), true});
        if (!runtime::isBlank(p_ajustes.strSubTitulo)) {
            const std::string W =
                strAjustar(runtime::toUpper(runtime::trim(p_ajustes.strSubTitulo)), 0, static_cast<std::int32_t>(S));
            // W is already filled with blanks to S, so the room for the indent is judged by its
            // trimmed length.
            lines.push_back({runtime::charCount(runtime::trim(W)) + 10 <= S ? std::string(10, ' ') + W : W, true});
        }
        lines.push_back({"", true});
        lines.push_back({separator, true});
    }
    lines.push_back({std::string(5, ' ') + heading, true});
    lines.push_back({separator, true});
    lines.push_back({"", true});
    for (std::size_t r = 0; r < p_filas.size(); ++r) {
        // Row numbers of five digits or more are written whole.
        const std::string number = padLeft(std::to_string(r + 1), 4);
        // The mark always takes exactly one character, a blank when there is none, so marked and
        // unmarked rows stay aligned. The second value of the line is left to its default here,
        // while the other lines pass true.
        lines.push_back({number + "." + strAjustar(marks[r], 0, 1) + body([&](std::size_t c) { return shown[r][c]; }, false)});
    }
    const bool withTotals = !p_filas.empty() && !totalled.empty();
    if (withTotals) {
        lines.push_back({"", true});
        lines.push_back({separator, true});
        lines.push_back({std::string(5, ' ') +
                             body([&](std::size_t c) {
                                 // A total of zero is left blank, just like a column that was not
                                 // totalled.
                                 return totals[c].toDouble() == 0 ? std::string()
                                                                         : strNumeroAgrupado(totals[c].toDouble(), 2);
                             },
                                  true),
                         true});
        lines.push_back({separator, true});
    }
    return lines;
}

}  // namespace lists
