// The number forms of the listings, as the fixed regional settings write
// them (decimal comma, thousands point): amounts "###,###,###,###,##0.00",
// rates "##0.00" + "%", counters "###,###,##0". Amounts are rounded half away
// from zero to the decimals shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Currency.h"

namespace listings {

// Grouped by thousands, exactly `decimals` decimals, "-" before a negative.
std::string groupedAmount(runtime::Currency amount, int decimals);
void appendGroupedAmount(std::string& out, runtime::Currency amount, int decimals);
// Grouped by thousands, no decimals.
std::string groupedCount(std::int64_t count);
// Two decimals without grouping, followed by "%".
std::string percentage(runtime::Currency rate);
void appendPercentage(std::string& out, runtime::Currency rate);

// Room for one number's form: the forms below are written at its end and
// viewed where they stand, for a line that puts them in its columns.
struct NumberRoom {
    char bytes[48];
};
std::string_view putGroupedAmount(NumberRoom& room, runtime::Currency amount, int decimals);
std::string_view putPercentage(NumberRoom& room, runtime::Currency rate);
// A whole number as std::to_string writes it.
std::string_view putWhole(NumberRoom& room, std::int64_t value);

// The leading decimal number of a text taken to the nearest whole number, a
// half going to the even one, as settings and typed counts are read; 0 for a
// text without one or a number beyond 32 bits.
std::int32_t leadingWhole(const std::string& text);

}  // namespace listings
