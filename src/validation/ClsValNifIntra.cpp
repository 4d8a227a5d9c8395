// The member states' VAT number forms: allowed lengths and whether only
// digits are allowed. Country codes are compared exactly, in capitals.
#include "validation/ClsValNifIntra.h"

#include "runtime/Text.h"

#include <algorithm>
#include <array>

namespace validation {

namespace {

struct CountryRule {
    std::string_view code;
    std::array<int, 9> lengths;  // unused places are 0: no country allows length 0
    bool digitsOnly;
};

const CountryRule Rules[] = {
    {"DK", {{8}}, true},   {"FI", {{8}}, true},    {"LU", {{8}}, true},     {"SI", {{8}}, true},
    {"HU", {{8}}, true},   {"MT", {{8}}, true},    {"CZ", {{8, 9, 10}}, true},
    {"IE", {{8, 9}}, false},
    {"AT", {{9}}, false},  {"CY", {{9}}, false},
    {"DE", {{9}}, true},   {"EL", {{9}}, true},    {"PT", {{9}}, true},     {"EE", {{9}}, true},
    {"BG", {{9, 10}}, true},
    {"LT", {{9, 12}}, true},
    {"PL", {{10}}, true},  {"SK", {{10}}, true},   {"BE", {{10}}, true},
    {"RO", {{2, 3, 4, 5, 6, 7, 8, 9, 10}}, true},
    {"FR", {{11}}, false},
    {"IT", {{11}}, true},  {"LV", {{11}}, true},   {"HR", {{11}}, true},
    {"NL", {{12}}, false},
    {"SE", {{12}}, true},
    {"GB", {{5, 9, 12}}, false},
};

// The digit test: every character a decimal digit (an empty number passes).
bool ComprobarNumeroNif(std::string_view number)
{
    return std::all_of(number.begin(), number.end(), runtime::isDigit);
}

}  // namespace

bool ClsValNifIntra::booValidarNifIntracomunitario() const
{
    const std::string_view number = runtime::trimView(m_strNifIntraComunitario);
    const std::string_view country = runtime::trimView(m_strCodPais);
    for (const CountryRule& rule : Rules) {
        if (rule.code != country) continue;
        if (rule.digitsOnly && !ComprobarNumeroNif(number)) return false;
        const int length = static_cast<int>(runtime::charCount(number));
        return length > 0 && std::find(rule.lengths.begin(), rule.lengths.end(), length) != rule.lengths.end();
    }
    return false;
}

}  // namespace validation
