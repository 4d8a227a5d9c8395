// The program's fixed "regional settings" and the runtime's number services
// that the base library's conversions rely on: decimal comma, thousands point,
// dates day/month/year with the usual two-digit-year window, the runtime's Val
// and CLng. Everything here is our own code and never reads the C or Qt locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Currency.h"
#include "runtime/Error.h"

namespace regional {

inline constexpr std::string_view DecimalSymbol = ",";
inline constexpr std::string_view ThousandsSymbol = ".";

// The amount as the pattern "#0.00..." writes it: at least one integer digit,
// exactly `decimals` decimals (0..4), no grouping, the given decimal symbol.
std::string formatFixed(runtime::Currency amount, int decimals,
                        std::string_view decimalSymbol = DecimalSymbol);

// The runtime's IsNumeric on a text, as these settings write numbers: blanks
// around, an optional sign, digits with thousands points anywhere, an optional
// decimal comma with digits, an optional exponent; at least one digit.
bool isNumeric(std::string_view text);
// The runtime's CDbl of such a text; false when it is not numeric.
bool readNumber(std::string_view text, double& out);
// The general number form of these settings: up to 15 significant digits,
// whole numbers without decimals, decimal comma, no grouping.
std::string generalNumber(double value);

// The runtime's Val: the leading decimal number of the text, blanks (spaces,
// tabs, line ends) skipped anywhere, "." as the only decimal mark, an optional
// exponent; reading stops at the first other character; no number gives 0.
double Val(std::string_view text);
// The runtime's CLng of a real: the nearest integer, halves to the even one;
// false with an overflow outside the 32-bit range.
bool roundToLong(double value, std::int32_t& out, runtime::Error* error = nullptr);

// The two-digit-year window of these settings: 0..29 are 2000..2029 and
// 30..99 are 1930..1999; other years are returned as they are.
int expandTwoDigitYear(int year);

}  // namespace regional
