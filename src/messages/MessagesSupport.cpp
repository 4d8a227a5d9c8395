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

std::string sqlName(std::string_view name)
{
    bool plain = !name.empty();
    for (char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_') plain = false;
    }
    if (plain) return std::string(name);
    return "[" + runtime::replaceAll(name, "]", "]]") + "]";
}

}  // namespace messages
