// The number forms of the listings, as the fixed regional settings write
// them (decimal comma, thousands point): amounts "###,###,###,###,##0.00",
// rates "##0.00" + "%", counters "###,###,##0". Amounts are rounded half away
// from zero to the decimals shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// The same forms of an amount and a rate written at `out`, which has room
// for NumberRoom characters; the end of what was written.
constexpr std::size_t NumberRoom = 48;
char* putGroupedAmount(char* out, runtime::Currency amount, int decimals);
char* putPercentage(char* out, runtime::Currency rate);

// The leading decimal number of a text taken to the nearest whole number, a
// half going to the even one, as settings and typed counts are read; 0 for a
// text without one or a number beyond 32 bits.
std::int32_t leadingWhole(const std::string& text);

}  // namespace listings
