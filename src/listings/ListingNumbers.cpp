// Number forms of the listings, over the base library's regional helpers.
#include "listings/ListingNumbers.h"

#include "base/RegionalForms.h"

namespace listings {

namespace {

// Thousands points into a run of digits. The grouped run is made on the
// stack and appended at once: a listing line holds a handful of amounts.
void appendGrouped(std::string& out, std::string_view digits)
{
    char grouped[64];
    if (digits.size() > sizeof grouped * 3 / 4) {
        const std::size_t lead = digits.size() % 3;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && i >= lead && (i - lead) % 3 == 0) out += regional::ThousandsSymbol;
            out += digits[i];
        }
        return;
    }
    static_assert(regional::ThousandsSymbol.size() == 1);
    const std::size_t lead = digits.size() % 3;
    std::size_t n = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && i >= lead && (i - lead) % 3 == 0) grouped[n++] = regional::ThousandsSymbol[0];
        grouped[n++] = digits[i];
    }
    out.append(grouped, n);
}

}  // namespace

void appendGroupedAmount(std::string& out, runtime::Currency amount, int decimals)
{
    const std::string fixed = amount.toFixed(decimals);  // "-1234.50"
    std::string_view body = fixed;
    if (!body.empty() && body[0] == '-') {
        out += '-';
        body.remove_prefix(1);
    }
    const std::size_t point = body.find('.');
    appendGrouped(out, body.substr(0, point));
    if (point != std::string_view::npos) {
        out += regional::DecimalSymbol;
        out += body.substr(point + 1);
    }
}

std::string groupedAmount(runtime::Currency amount, int decimals)
{
    std::string out;
    appendGroupedAmount(out, amount, decimals);
    return out;
}

std::string groupedCount(std::int64_t count)
{
    std::string out = count < 0 ? "-" : "";
    appendGrouped(out, std::to_string(count < 0 ? -count : count));
    return out;
}

void appendPercentage(std::string& out, runtime::Currency rate)
{
    const std::string text = rate.toFixed(2);
    const std::string_view digits = text;
    const std::size_t point = digits.find('.');
    out += digits.substr(0, point);
    if (point != std::string_view::npos) {
        out += regional::DecimalSymbol;
        out += digits.substr(point + 1);
    }
    out += '%';
}

std::string percentage(runtime::Currency rate)
{
    std::string out;
    appendPercentage(out, rate);
    return out;
}

std::int32_t leadingWhole(const std::string& text)
{
    std::int32_t value = 0;
    if (!regional::roundToLong(regional::Val(text), value)) return 0;
    return value;
}

}  // namespace listings
