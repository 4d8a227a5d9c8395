// ISIN check digit: letters become two digits (A = 10 ... Z = 35), then the
// Luhn rule runs over the digit string, doubling from the last digit.
#include "validation/clsValCodISIN.h"

#include <vector>

#include "runtime/Text.h"
#include "validation/TextRules.h"

namespace validation {

namespace {

// A letter's number as two digits, "" for anything else.
std::string strLetraANumero(std::string_view character)
{
    if (character.size() != 1 || !text::isLetter(character[0])) return {};
    return std::to_string(runtime::toUpper(character).front() - 'A' + 10);
}

char checkDigit(std::string_view value)
{
    std::string digits;
    for (std::string_view c : runtime::characters(runtime::leftChars(value, 11))) {
        if (c.size() == 1 && runtime::isDigit(c[0])) digits.push_back(c[0]);
        else digits += strLetraANumero(c);
    }
    int sum = 0;
    bool twice = true;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, twice = !twice) {
        const int product = (*it - '0') * (twice ? 2 : 1);
        sum += product / 10 + product % 10;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

}  // namespace

bool clsValCodISIN::booFmtCorrecto() const { return runtime::charCount(m_strValor) == 12; }

std::string clsValCodISIN::strNumeroControl() const
{
    if (!booFmtCorrecto()) return {};
    return std::string(1, checkDigit(m_strValor));
}

bool clsValCodISIN::booValCorrecto() const
{
    if (!booFmtCorrecto()) return false;
    // Twelve characters (booFmtCorrecto): two letters, ten more, the last the digit.
    const std::vector<std::string_view> c = runtime::characters(m_strValor);
    const bool lettersFirst = !strLetraANumero(c[0]).empty() && !strLetraANumero(c[1]).empty();
    return lettersFirst && c[11].size() == 1 && c[11][0] == checkDigit(m_strValor);
}

}  // namespace validation
