// Text helpers of the box table.
#include "objects/TablaPartidas.h"

#include "platform/Failure.h"
#include "runtime/Text.h"

namespace objects {

std::string strQuitarPuntoDecimal(const std::string& p_strValor)
{
    std::string result;
    platform::guarded("strQuitarPuntoDecimal", [&] {
        const std::size_t point = p_strValor.find('.');
        if (point == std::string::npos) return;
        // Later points stay: "12.50" becomes "1250", but "1.234.56" becomes "1234.56".
        result = p_strValor.substr(0, point) + p_strValor.substr(point + 1);
    });
    return result;
}

std::string strFecha_DDMMAAAA_AAAAMMDD(const std::string& p_strFecha)
{
    std::string result;
    platform::quietly([&] {
        const std::string text = runtime::trim(p_strFecha);
        // Exactly eight characters make each index from 0 to 7 used below valid.
        if (runtime::charCount(text) != 8) return;
        const auto chars = runtime::characters(text);
        // Year, month, then day, by position counted from zero: "31122024" gives "2024", "12" and
        // "31", so "20241231".
        for (std::size_t i : {4u, 5u, 6u, 7u, 2u, 3u, 0u, 1u}) result += chars[i];
    });
    return result;
}

}  // namespace objects
