// Text helpers of the message and error managers.
#include "messages/MessagesSupport.h"

#include <cstdio>

#include "runtime/Text.h"

namespace messages {

std::string languageLetter(std::string_view language) { return runtime::trimUpper(language) == "E" ? "E" : "C"; }

std::string sixDigits(std::int32_t number)
{
    // As the pattern "000000" writes it: the sign, then at least six digits.
    const long long value = number;
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%s%06lld", value < 0 ? "-" : "", value < 0 ? -value : value);
    return buffer;
}

}  // namespace messages
