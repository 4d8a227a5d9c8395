// Character filtering and the lost-focus cut of the formatted text box.
// Characters are judged by their Windows-1252 code, as the field's keyboard
// events give them: everything from 127 up is refused except "ñ" and "Ñ".
#include "base/TextBoxRules.h"

#include "runtime/Text.h"
#include "base/QLG_FOR.h"

namespace textboxrules {

namespace {

constexpr const char* Digits = "0123456789";
constexpr const char* Letters = "ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyz";

bool contains(const std::string& set, const std::string& character)
{
    for (std::string_view c : runtime::characters(set))
        if (c == character) return true;
    return false;
}

}  // namespace

std::string formatName(const std::string& value)
{
    const std::string name = runtime::toUpper(runtime::trim(value));
    for (const char* known : {"CODIGO", "NUMERO", "IMPORTE", "TEXTO", "FECHA", "HORA"})
        if (name == known) return name;
    return "TEXTO";
}

std::string acceptedCharacters(const Settings& settings)
{
    const std::string& format = settings.format;
    if (format == "NUMERO" || format == "IMPORTE") return std::string(Digits) + ",." + (settings.sign ? "-" : "");
    if (format == "CODIGO") return Digits;
    if (format != "TEXTO" || settings.anyCharacter) return {};
    std::string accepted;
    if (settings.digits) accepted += Digits;
    if (settings.letters) accepted += Letters;
    if (settings.spaces) accepted += " ";
    return accepted + settings.otherCharacters;
}

bool acceptTyped(const Settings& settings, std::string& character, std::size_t textLength,
                 std::int32_t maximumLength, bool hasSelection)
{
    if (character.empty()) return false;
    if (character == "\b" || character == "\t") return true;
    const auto code = static_cast<unsigned char>(character[0]);
    if (character.size() == 1 && code < 127) {
        if (std::string_view("<>[]'\"|*#\n\r").find(character[0]) != std::string_view::npos) return false;
    } else if (character != "ñ" && character != "Ñ") {
        return false;
    }
    if (!hasSelection && static_cast<std::int64_t>(textLength) >= maximumLength) return false;
    if (settings.format == "TEXTO" && settings.upperCase) character = runtime::toUpper(character);
    const std::string accepted = acceptedCharacters(settings);
    if (!accepted.empty() && !contains(accepted, character)) return false;
    if (!settings.forbidden.empty() && contains(settings.forbidden, character)) return false;
    return true;
}

std::string textOnLeaving(const Settings& settings, const std::string& text)
{
    const std::string trimmed = runtime::trim(text);
    if (trimmed.empty() || (settings.format != "IMPORTE" && settings.format != "NUMERO")) return text;
    std::string sign, integer, decimals;
    QLG_FOR::voidTrocearNumeroPantalla(trimmed, sign, integer, decimals);
    const std::int64_t capacity = std::int64_t(settings.maximumDigits) - settings.decimals;
    if (capacity <= 0) return text;
    const std::size_t allowedDecimals = settings.decimals > 0 ? std::size_t(settings.decimals) : 0;
    if (integer.size() <= std::size_t(capacity) && decimals.size() <= allowedDecimals) return text;
    if (integer.size() > std::size_t(capacity)) integer = integer.substr(integer.size() - std::size_t(capacity));
    if (decimals.size() > allowedDecimals) decimals.resize(allowedDecimals);
    // A text that began with its decimal mark keeps a zero in front of it.
    if (integer.empty()) integer = "0";
    return sign + integer + (decimals.empty() ? "" : "," + decimals);
}

}  // namespace textboxrules
