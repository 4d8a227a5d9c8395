// Number forms of the listings, over the base library's regional helpers.
#include "listings/ListingNumbers.h"

#include "base/RegionalForms.h"

namespace listings {

namespace {

// Thousands points into a run of digits.
std::string grouped(const std::string& digits)
{
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    const std::size_t lead = digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && i >= lead && (i - lead) % 3 == 0) out += regional::ThousandsSymbol;
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string groupedAmount(runtime::Currency amount, int decimals)
{
    const std::string fixed = amount.toFixed(decimals);  // "-1234.50"
    const bool negative = !fixed.empty() && fixed[0] == '-';
    const std::string body = negative ? fixed.substr(1) : fixed;
    const std::size_t point = body.find('.');
    std::string out = negative ? "-" : "";
    out += grouped(body.substr(0, point));
    if (point != std::string::npos) out += std::string(regional::DecimalSymbol) + body.substr(point + 1);
    return out;
}

std::string groupedCount(std::int64_t count)
{
    const std::string digits = std::to_string(count < 0 ? -count : count);
    return (count < 0 ? "-" : "") + grouped(digits);
}

std::string percentage(runtime::Currency rate) { return regional::formatFixed(rate, 2) + "%"; }

std::int32_t leadingWhole(const std::string& text)
{
    std::int32_t value = 0;
    if (!regional::roundToLong(regional::Val(text), value)) return 0;
    return value;
}

}  // namespace listings
