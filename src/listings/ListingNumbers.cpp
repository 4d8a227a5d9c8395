// Number forms of the listings, over the base library's regional helpers.
#include "listings/ListingNumbers.h"

#include <algorithm>
#include <charconv>

#include "base/RegionalForms.h"

namespace listings {

namespace {

static_assert(regional::ThousandsSymbol.size() == 1 && regional::DecimalSymbol.size() == 1);

// The digits of an amount rounded half away from zero to its decimals, as
// Currency::toFixed writes them, made without a text of their own: a
// listing line holds a handful of amounts.
class FixedDigits {
public:
    FixedDigits(runtime::Currency amount, int decimals)
    {
        runtime::Currency rounded;
        if (decimals >= 0 && decimals <= runtime::Currency::Decimals && amount.round(decimals, rounded)) {
            const std::int64_t raw = rounded.raw();
            const std::uint64_t magnitude =
                raw < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
            m_negative = raw < 0;
            const std::uint64_t scale = static_cast<std::uint64_t>(runtime::Currency::Scale);
            char* end = std::to_chars(m_digits, m_digits + WholeRoom, magnitude / scale).ptr;
            m_whole = static_cast<std::size_t>(end - m_digits);
            std::uint64_t fraction = magnitude % scale;
            for (int i = runtime::Currency::Decimals - 1; i >= 0; --i, fraction /= 10)
                end[i] = static_cast<char>('0' + fraction % 10);
            m_fraction = static_cast<std::size_t>(decimals);
            return;
        }
        // The two extreme amounts cannot be rounded inside the currency's
        // range (and other decimals are brought into range): toFixed's text
        // holds their digits.
        const std::string text = amount.toFixed(decimals);  // "-1234.50"
        std::string_view body = text;
        m_negative = !body.empty() && body[0] == '-';
        if (m_negative) body.remove_prefix(1);
        const std::size_t point = std::min(body.find('.'), body.size());
        m_whole = std::min(point, WholeRoom);
        std::copy_n(body.data(), m_whole, m_digits);
        const std::string_view fraction = point < body.size() ? body.substr(point + 1) : std::string_view();
        m_fraction = std::min(fraction.size(), static_cast<std::size_t>(runtime::Currency::Decimals));
        std::copy_n(fraction.data(), m_fraction, m_digits + m_whole);
    }

    bool negative() const { return m_negative; }
    std::string_view whole() const { return {m_digits, m_whole}; }
    std::string_view fraction() const { return {m_digits + m_whole, m_fraction}; }

private:
    static constexpr std::size_t WholeRoom = 20;
    char m_digits[WholeRoom + runtime::Currency::Decimals];
    std::size_t m_whole = 0;
    std::size_t m_fraction = 0;
    bool m_negative = false;
};

// A run of digits with thousands points, written at `out`, which has room
// for a third more than the digits; the end of what was written.
char* putGrouped(char* out, std::string_view digits)
{
    std::size_t lead = digits.size() % 3;
    if (lead == 0) lead = std::min<std::size_t>(3, digits.size());
    out = std::copy_n(digits.data(), lead, out);
    for (std::size_t i = lead; i < digits.size(); i += 3) {
        *out++ = regional::ThousandsSymbol[0];
        out = std::copy_n(digits.data() + i, 3, out);
    }
    return out;
}

// The decimal comma and the decimals, when there are any.
char* putFraction(char* out, std::string_view fraction)
{
    if (fraction.empty()) return out;
    *out++ = regional::DecimalSymbol[0];
    return std::copy_n(fraction.data(), fraction.size(), out);
}

}  // namespace

char* putGroupedAmount(char* out, runtime::Currency amount, int decimals)
{
    const FixedDigits digits(amount, decimals);
    if (digits.negative()) *out++ = '-';
    return putFraction(putGrouped(out, digits.whole()), digits.fraction());
}

void appendGroupedAmount(std::string& out, runtime::Currency amount, int decimals)
{
    char text[NumberRoom];
    out.append(text, putGroupedAmount(text, amount, decimals));
}

std::string groupedAmount(runtime::Currency amount, int decimals)
{
    std::string out;
    appendGroupedAmount(out, amount, decimals);
    return out;
}

std::string groupedCount(std::int64_t count)
{
    char digits[24];
    const std::uint64_t magnitude =
        count < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    const char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    char text[32];
    char* at = text;
    if (count < 0) *at++ = '-';
    at = putGrouped(at, std::string_view(digits, static_cast<std::size_t>(end - digits)));
    return std::string(text, at);
}

char* putPercentage(char* out, runtime::Currency rate)
{
    const FixedDigits digits(rate, 2);
    if (digits.negative()) *out++ = '-';
    const std::string_view whole = digits.whole();
    out = putFraction(std::copy_n(whole.data(), whole.size(), out), digits.fraction());
    *out++ = '%';
    return out;
}

void appendPercentage(std::string& out, runtime::Currency rate)
{
    char text[NumberRoom];
    out.append(text, putPercentage(text, rate));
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
