// The text report of a grid's rows: a heading block with the titles and the
// column headings between rules, one numbered line per row with every cell
// fitted to its column, and a line of totals. A column is as wide as the
// dictionary's length of its property or its longest cell, whichever is more;
// the headings are cut to it. The grid decides which columns print and how
// each is aligned; totals are always right-aligned.
#include "screens/clsControladorGrid.h"

#include <algorithm>

#include "base/FCC.h"
#include "base/QLG_STR.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "runtime/Currency.h"
#include "runtime/Text.h"
#include "screens/clsGestorPantallas.h"

namespace {

// Headings, cells and totals all pass through here with the width of their column, which is what
// keeps them in line under one another.
std::string fit(const std::string& text, std::int32_t width, std::int16_t alignment)
{
    return QLG_STR::strJustificar(text, QLG_STR::CampoTexto, alignment, width);
}

// The report alignment of a grid alignment code: left, centre or right.
std::int16_t reportAlignment(std::int32_t code)
{
    // Codes 3 to 5 centre and 6 to 8 align right; any other code, also a negative one, aligns
    // left. So 7 prints to the right, and 1 and 9 to the left.
    if (code >= 3 && code <= 5) return QLG_STR::AlineadoCentro;
    if (code >= 6 && code <= 8) return QLG_STR::AlineadoDerecha;
    return QLG_STR::AlineadoIzquierda;
}

// One per property, in dictionary order. Its index is also the grid's column number and the index
// of the cell in each row, so columns that do not print stay in the list.
struct Column {
    std::string propiedad;
    std::int32_t width = 0;
    runtime::Currency sum;
    bool printed = false;
    std::int16_t alignment = QLG_STR::AlineadoIzquierda;
};

// Each printed column takes one blank plus its width: widths of 5 and 8 give 6 + 9 = 15
// characters. A row with too few cells is filled with blanks, so the columns after a gap keep
// their place.
std::string body(const std::vector<Column>& columns, const std::vector<std::string>& cells, bool totals)
{
    std::string text;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (!columns[k].printed) continue;
        const std::string cell = k < cells.size() ? cells[k] : std::string();
        text += " " + fit(cell, columns[k].width, totals ? QLG_STR::AlineadoDerecha : columns[k].alignment);
    }
    return text;
}

}  // namespace

// The columns come from the properties of p_strObjeto, but the cells from the interface of
// strItem, and the two are joined by position alone; both must list the same properties in the
// same order. Lines are added only once every row has been formatted, so a failure before that
// gives an empty report.
std::vector<listing::Line> clsControladorGrid::LineasInforme(const std::string& p_strTitulo,
                                                             const std::string& p_strTitulo2, const GridView& p_Grid,
                                                             const runtime::Collection& p_Datos,
                                                             const std::string& p_strObjeto,
                                                             const std::string& p_strIdioma,
                                                             const runtime::Collection& p_colTotales)
{
    std::vector<listing::Line> lines;
    platform::guarded("Cargar Grid", [&] {
        if (!m_GestorObjetos) platform::raiseFailure(runtime::err::ObjectNotSet);
        objects::clsgestorObjetos& dictionary = *m_GestorObjetos;
        auto lista = runtime::Collection::create();
        dictionary.ObtenerListaPropiedades(p_strObjeto, *lista);
        std::vector<Column> columns;
        std::vector<std::string> headings;
        for (const runtime::Variant& name : *lista) {
            Column column;
            name.toString(column.propiedad);
            column.width = dictionary.lngNumero(p_strObjeto, column.propiedad);
            // Taken before the column is added, so the size so far is this column's number in the
            // grid, counted from 0.
            const auto c = static_cast<std::int32_t>(columns.size());
            column.printed = p_Grid.lngAnchoColumna(c) > 0;
            column.alignment = reportAlignment(p_Grid.lngAlineacionColumna(c));
            headings.push_back(dictionary.strDescripcion(p_strObjeto, column.propiedad, p_strIdioma));
            columns.push_back(std::move(column));
        }
        std::vector<std::string> totalled;
        for (const runtime::Variant& name : p_colTotales) {
            std::string text;
            name.toString(text);
            // Both sides of the comparison are trimmed and put in capitals, so " importe " totals
            // the property "Importe".
            totalled.push_back(runtime::trimUpper(text));
        }

        clsInterfazPantalla* interfaz = m_GestorPantallas ? m_GestorPantallas->interfaz(strItem) : nullptr;
        std::vector<std::vector<std::string>> rows;
        for (const runtime::Variant& element : p_Datos) {
            auto valores = runtime::Collection::create();
            // Stored under strItem, not p_strObjeto, because the interface that formats the row is
            // the one of strItem.
            valores->add(element, strItem);
            runtime::Collection textos;
            if (interfaz) interfaz->MEM_LIST(*valores, dictionary, textos);
            std::vector<std::string> cells;
            for (const runtime::Variant& texto : textos) {
                std::string cell;
                texto.toString(cell);
                cells.push_back(std::move(cell));
            }
            for (std::size_t k = 0; k < columns.size() && k < cells.size(); ++k) {
                Column& column = columns[k];
                // The width can grow with every row, so no line can be laid out until the last one
                // is read; that is why the cells are first gathered in rows. A dictionary length
                // of 8 and a cell of 11 characters give a width of 11.
                column.width = std::max(column.width, static_cast<std::int32_t>(runtime::charCount(cells[k])));
                const std::string name = runtime::trimUpper(column.propiedad);
                for (const std::string& total : totalled) {
                    if (total != name) continue;
                    runtime::Currency sum;
                    runtime::Error error;
                    // The amount is read back from the cell's display text, so the total adds up
                    // the figures as they are shown. A failed addition raises and ends the report.
                    platform::check(runtime::Currency::add(column.sum, FCC::curPAN_MEM(cells[k], 2), sum, &error),
                                    error);
                    column.sum = sum;
                }
            }
            rows.push_back(std::move(cells));
        }

        const std::string headingBody = body(columns, headings, false);
        // Five of the ten extra characters cover the space of the row number, and the other five
        // let the rule run past the last column. A body of 15 characters gives a rule of 25.
        const std::string rule(runtime::charCount(headingBody) + 10, '-');
        const auto ruleLength = static_cast<std::int32_t>(rule.size());
        // The second member of a line is false for the numbered rows and true for everything else:
        // rules, titles, headings, totals and blank lines.
        lines.push_back({rule, true});
        // The second title prints only along with a first one.
        if (!p_strTitulo.empty()) {
            lines.push_back({"", true});
            lines.push_back({fit(runtime::trimUpper(p_strTitulo), ruleLength, QLG_STR::AlineadoCentro), true});
            if (!p_strTitulo2.empty()) {
                lines.push_back({"", true});
                lines.push_back({fit(runtime::trimUpper(p_strTitulo2), ruleLength, QLG_STR::AlineadoCentro), true});
            }
            lines.push_back({"", true});
        }
        // The five blanks match the row number and its point, as in "   7.", so the headings stand
        // over their cells. The line of totals starts the same way.
        lines.push_back({"     " + headingBody, true});
        lines.push_back({rule, true});
        lines.push_back({"", true});
        std::int32_t number = 0;
        for (const std::vector<std::string>& cells : rows)
            lines.push_back({fit(std::to_string(++number), 4, QLG_STR::AlineadoDerecha) + "." +
                                 body(columns, cells, false),
                             false});

        if (!rows.empty() && !totalled.empty()) {
            std::vector<std::string> totals;
            // A sum of zero prints as a blank. This keeps the columns without a total empty, and
            // also a totalled column whose amounts cancel out.
            for (const Column& column : columns)
                totals.push_back(column.sum.isZero() ? std::string() : FCC::strCUR_PAN(column.sum, true, 2, false));
            lines.push_back({"", true});
            lines.push_back({rule, true});
            lines.push_back({"     " + body(columns, totals, true), true});
            lines.push_back({rule, true});
        }
    });
    return lines;
}
