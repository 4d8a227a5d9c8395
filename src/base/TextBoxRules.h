// The rules of the formatted text box, kept apart from the Qt control: which
// characters a field accepts, what becomes of one typed character, and how an
// amount or number is cut back to its digits when the field is left.
#pragma once

#include <cstdint>
#include <string>

namespace textboxrules {

struct Settings {
    std::string format = "TEXTO";  // CODIGO, NUMERO, IMPORTE, TEXTO, FECHA, HORA
    bool sign = false;
    bool upperCase = false;
    std::int32_t maximumDigits = 0;  // integer and decimal digits together
    std::int32_t decimals = 0;
    bool anyCharacter = true;
    bool letters = false;
    bool digits = false;
    bool spaces = false;
    std::string otherCharacters;
    std::string forbidden;
};

// The format a set of strFormato makes: one of the six names, else "TEXTO".
std::string formatName(const std::string& value);

// The accepted characters of the settings; empty means any character.
std::string acceptedCharacters(const Settings& settings);

// One typed character (UTF-8) against the settings, the box's text length
// (characters), its maximum length and whether text is selected in it. True
// when it goes into the box, then possibly changed (capitals).
bool acceptTyped(const Settings& settings, std::string& character, std::size_t textLength,
                 std::int32_t maximumLength, bool hasSelection);

// The text the box holds after losing the focus.
std::string textOnLeaving(const Settings& settings, const std::string& text);

}  // namespace textboxrules
