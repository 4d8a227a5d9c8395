// ISIN check digit: letters become two digits (A = 10 ... Z = 35), then the
// Luhn rule runs over the digit string, doubling from the last digit.
#include "validation/clsValCodISIN.h"

#include "validation/TextRules.h"

namespace validation {

namespace {

// A letter's number as two digits, "" for anything else.
std::string strLetraANumero(std::string_view character)
{
    if (character.size() != 1 || !text::isLetter(character[0])) return {};
    return std::to_string(text::upper(character[0]) - 'A' + 10);
}

// The characters of a UTF-8 text, one view each.
template <class Each>
void forEachChar(std::string_view s, std::size_t limit, Each&& each)
{
    std::size_t at = 0;
    for (std::size_t n = 0; n < limit && at < s.size(); ++n) {
        const std::size_t width = text::charBytes(s, at);
        each(s.substr(at, width));
        at += width;
    }
}

char checkDigit(std::string_view value)
{
    std::string digits;
    forEachChar(value, 11, [&](std::string_view c) {
        if (c.size() == 1 && text::isDigit(c[0])) digits.push_back(c[0]);
        else digits += strLetraANumero(c);
    });
    int sum = 0;
    bool twice = true;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, twice = !twice) {
        const int product = (*it - '0') * (twice ? 2 : 1);
        sum += product / 10 + product % 10;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

}  // namespace

bool clsValCodISIN::booFmtCorrecto() const { return text::charCount(m_strValor) == 12; }

std::string clsValCodISIN::strNumeroControl() const
{
    if (!booFmtCorrecto()) return {};
    return std::string(1, checkDigit(m_strValor));
}

bool clsValCodISIN::booValCorrecto() const
{
    if (!booFmtCorrecto()) return false;
    bool lettersFirst = true;
    std::string_view twelfth;
    std::size_t n = 0;
    forEachChar(m_strValor, 12, [&](std::string_view c) {
        if (n < 2 && strLetraANumero(c).empty()) lettersFirst = false;
        if (n == 11) twelfth = c;
        ++n;
    });
    return lettersFirst && twelfth.size() == 1 && twelfth[0] == checkDigit(m_strValor);
}

}  // namespace validation
