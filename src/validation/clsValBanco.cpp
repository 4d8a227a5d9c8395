// CCC control digits: the first covers two leading zeros, the entity and the
// branch; the second the account number; weights 1, 2, 4, 8, 5, 10, 9, 7, 3,
// 6; a result of 10 becomes 1 and 11 becomes 0.
#include "validation/clsValBanco.h"

#include "runtime/Text.h"

#include <algorithm>

namespace validation {

namespace {

constexpr int Weights[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};

// Sum of digit times weight; a character that is not a digit, or a place
// beyond the text, counts 0, and places beyond `places` take no part.
int weightedSum(std::string_view digits, std::size_t places, std::size_t firstWeight)
{
    int sum = 0;
    for (std::size_t i = 0; i < places && i < digits.size(); ++i)
        if (runtime::isDigit(digits[i])) sum += (digits[i] - '0') * Weights[firstWeight + i];
    return sum;
}

char controlDigit(int sum)
{
    int d = 11 - sum % 11;
    if (d == 10) d = 1;
    else if (d == 11) d = 0;
    return static_cast<char>('0' + d);
}

// The numeric value of a text is that of the number it begins with, blanks
// ignored; only whether it is zero matters here.
bool valueIsZero(std::string_view s)
{
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < s.size() && s[i] == ' ') ++i;
    };
    skipBlanks();
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool decimals = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ' ') continue;
        if (c == '.' && !decimals) {
            decimals = true;
            continue;
        }
        if (!runtime::isDigit(c)) break;
        if (c != '0') return false;
    }
    return true;
}

}  // namespace

void clsValBanco::store(std::string& part, std::string_view value, std::size_t width)
{
    // A plain run of digits (blanks around allowed) counts as a number here;
    // a sign, a decimal point or an exponent makes the text be kept as typed.
    const std::string_view digits = runtime::trimView(value);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), runtime::isDigit)) {
        part.assign(value);
        return;
    }
    const std::size_t firstSignificant = std::min(digits.find_first_not_of('0'), digits.size());
    std::string number(digits.substr(firstSignificant));
    if (number.size() < width) number.insert(0, width - number.size(), '0');
    part = std::move(number);
}

bool clsValBanco::booCalcularDC(std::string& dc) const
{
    const std::string joined = m_strEntidad + m_strSucursal;
    dc.clear();
    dc.push_back(controlDigit(weightedSum(joined, 8, 2)));
    dc.push_back(controlDigit(weightedSum(m_strCuenta, 10, 0)));
    return true;
}

bool clsValBanco::booValidar() const
{
    if (valueIsZero(m_strEntidad) || valueIsZero(m_strCuenta)) return false;
    std::string dc;
    return booCalcularDC(dc) && dc == m_strDC;
}

}  // namespace validation
