// Small helpers shared by the message and error managers: the normalised form
// of the texts that enter them (trimmed, capitals), the language letter, the
// six-digit number of message keys, and table or column names written safely
// into the few statements whose names come from settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace messages {

// "E" for Basque; every other language code, normalised, is Castilian "C".
std::string languageLetter(std::string_view language);
// The number in decimal with at least six digits ("000012", "1234567", "-000005").
std::string sixDigits(std::int32_t number);

}  // namespace messages
