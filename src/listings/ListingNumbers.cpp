// Number forms of the listings, over the base library's regional helpers.
#include "listings/ListingNumbers.h"

#include <algorithm>
#include <iterator>

#include "base/DigitsBefore.h"
#include "base/RegionalForms.h"

namespace listings {

namespace {

static_assert(regional::ThousandsSymbol.size() == 1 && regional::DecimalSymbol.size() == 1);

constexpr std::uint64_t Units[] = {1, 10, 100, 1000, 10000};
static_assert(std::size(Units) == runtime::Currency::Decimals + 1);

// The digits of a whole number, grouped by thousands when asked, written
// backward so that each is put once where it goes; the start of what was
// written before `end`. A group of three is its hundreds digit and a pair.
char* putWholeBefore(char* end, std::uint64_t whole, bool grouped)
{
    if (!grouped) return FCC::digitsBefore(end, whole);
    while (whole >= 1000) {
        const auto group = static_cast<std::uint32_t>(whole % 1000);
        whole /= 1000;
        end = FCC::twoDigitsBefore(end, group % 100);
        *--end = static_cast<char>('0' + group / 100);
        *--end = regional::ThousandsSymbol[0];
    }
    return FCC::digitsBefore(end, whole);
}

// An amount rounded half away from zero to `Shown` decimals, with the
// digits of Currency::toFixed: "-" unless it rounds to nothing, the whole
// digits, and the decimal comma with the decimals when there are any;
// written backward before `end`, the start returned. The decimals are a
// constant of each form, so that its digits are split without a division.
template <int Shown>
char* putFixedBefore(char* end, runtime::Currency amount, bool grouped)
{
    constexpr std::uint64_t unit = Units[Shown];
    const std::uint64_t scaled = amount.fixedMagnitude(Shown);
    auto fraction = static_cast<std::uint32_t>(scaled % unit);
    char* at = end;
    for (int left = Shown; left > 0; left -= 2, fraction /= 100) {
        if (left == 1) *--at = static_cast<char>('0' + fraction);
        else at = FCC::twoDigitsBefore(at, fraction % 100);
    }
    if constexpr (Shown > 0) *--at = regional::DecimalSymbol[0];
    at = putWholeBefore(at, scaled / unit, grouped);
    if (amount.isNegative() && scaled != 0) *--at = '-';
    return at;
}

// The same with the decimals brought into 0..4.
char* putFixedBefore(char* end, runtime::Currency amount, int decimals, bool grouped)
{
    static_assert(runtime::Currency::Decimals == 4);
    switch (std::clamp(decimals, 0, runtime::Currency::Decimals)) {
    case 0: return putFixedBefore<0>(end, amount, grouped);
    case 1: return putFixedBefore<1>(end, amount, grouped);
    case 2: return putFixedBefore<2>(end, amount, grouped);
    case 3: return putFixedBefore<3>(end, amount, grouped);
    default: return putFixedBefore<4>(end, amount, grouped);
    }
}

char* roomEnd(NumberRoom& room) { return room.bytes + sizeof room.bytes; }

std::string_view viewFrom(const char* start, NumberRoom& room)
{
    return {start, static_cast<std::size_t>(roomEnd(room) - start)};
}

std::string_view putSignedWhole(NumberRoom& room, std::int64_t value, bool grouped)
{
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char* start = putWholeBefore(roomEnd(room), magnitude, grouped);
    if (value < 0) *--start = '-';
    return viewFrom(start, room);
}

}  // namespace

std::string_view putGroupedAmount(NumberRoom& room, runtime::Currency amount, int decimals)
{
    return viewFrom(putFixedBefore(roomEnd(room), amount, decimals, true), room);
}

void appendGroupedAmount(std::string& out, runtime::Currency amount, int decimals)
{
    NumberRoom room;
    out += putGroupedAmount(room, amount, decimals);
}

std::string groupedAmount(runtime::Currency amount, int decimals)
{
    std::string out;
    appendGroupedAmount(out, amount, decimals);
    return out;
}

std::string groupedCount(std::int64_t count)
{
    NumberRoom room;
    return std::string(putSignedWhole(room, count, true));
}

std::string_view putWhole(NumberRoom& room, std::int64_t value) { return putSignedWhole(room, value, false); }

std::string_view putPercentage(NumberRoom& room, runtime::Currency rate)
{
    char* end = roomEnd(room);
    *--end = '%';
    return viewFrom(putFixedBefore<2>(end, rate, false), room);
}

void appendPercentage(std::string& out, runtime::Currency rate)
{
    NumberRoom room;
    out += putPercentage(room, rate);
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
