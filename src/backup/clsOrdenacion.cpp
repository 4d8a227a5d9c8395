// The heap is built and emptied exactly as the report has always done it
// (sift-down with a moving hole, the left child on equal children), so rows
// with equal keys come out in the same order; it works on a vector of the
// rows and puts them back once, instead of moving collection items.
#include "backup/clsOrdenacion.h"

#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "runtime/Text.h"

#include <vector>

namespace {

struct SortRow {
    runtime::Variant row;
    std::string key;
    double number = 0;
};

bool ranksBelow(const SortRow& a, const SortRow& b, bool amounts, bool descending)
{
    if (amounts) return descending ? a.number > b.number : a.number < b.number;
    return descending ? a.key > b.key : a.key < b.key;
}

void sift(std::vector<SortRow>& rows, std::size_t l, std::size_t r, bool amounts, bool descending)
{
    std::size_t i = l;
    std::size_t j = 2 * i;
    SortRow x = std::move(rows[i - 1]);
    while (j <= r) {
        if (j < r && ranksBelow(rows[j - 1], rows[j], amounts, descending)) ++j;
        if (!ranksBelow(x, rows[j - 1], amounts, descending)) break;
        rows[i - 1] = std::move(rows[j - 1]);
        i = j;
        j = 2 * i;
    }
    rows[i - 1] = std::move(x);
}

std::string cellText(const runtime::Variant& row, std::int16_t column)
{
    const runtime::Collection* cells = row.collectionPtr();
    if (!cells) throw platform::Failure(runtime::standardDescription(424), 424);
    runtime::Variant cell;
    runtime::Error error;
    platform::check(cells->item(column, cell, &error), error);
    std::string text;
    if (!cell.isNull()) platform::check(cell.toString(text, &error), error);
    return text;
}

}  // namespace

void clsOrdenacion::Ordenar(runtime::Collection& p_Col, const std::string& p_strTipo, std::int16_t p_intColumna,
                            bool p_booDescendente)
{
    if (p_Col.count() < 2) return;
    platform::guarded("Método de ordenación del montículo:Ordenar", [&] {
        const bool amounts = p_strTipo.rfind("IM", 0) == 0;
        std::vector<SortRow> rows;
        rows.reserve(static_cast<std::size_t>(p_Col.count()));
        for (const runtime::Variant& row : p_Col) {
            SortRow sortRow{row, cellText(row, p_intColumna), 0};
            if (amounts) sortRow.number = regional::Val(runtime::replaceAll(sortRow.key, ",", "."));
            rows.push_back(std::move(sortRow));
        }
        std::size_t n = rows.size();
        std::size_t l = n / 2 + 1;
        while (l > 1) sift(rows, --l, n, amounts, p_booDescendente);
        while (n > 1) {
            std::swap(rows[0], rows[n - 1]);
            sift(rows, 1, --n, amounts, p_booDescendente);
        }
        p_Col.clear();
        for (SortRow& row : rows) p_Col.add(std::move(row.row));
    });
}
