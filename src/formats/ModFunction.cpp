// Column fitting for the format reports; widths count characters.
#include "formats/ModFunction.h"

#include "formats/FormatosComun.h"
#include "runtime/Text.h"

namespace formats {

std::string strAjustarTexto(std::int16_t p_intAncho, std::string_view p_strTexto, bool p_booCortar)
{
    if (p_intAncho < 0) {
        showPlain(runtime::standardDescription(runtime::err::InvalidCall));
        return {};
    }
    const std::int64_t largo = static_cast<std::int64_t>(runtime::charCount(p_strTexto));
    if (largo == p_intAncho) return std::string(p_strTexto);
    if (largo > p_intAncho)
        return std::string(p_booCortar ? runtime::leftChars(p_strTexto, static_cast<std::size_t>(p_intAncho))
                                       : p_strTexto);
    return std::string(p_strTexto) + std::string(static_cast<std::size_t>(p_intAncho - largo), ' ');
}

std::string strAjustarNumero(std::int32_t p_lngValor, std::int16_t p_intAncho)
{
    if (p_intAncho < 0) return {};
    const std::string digitos = p_lngValor == 0 ? std::string() : digitsOf(p_lngValor);
    const auto ancho = static_cast<std::size_t>(p_intAncho);
    if (digitos.size() > ancho) return digitos.substr(0, ancho);
    return std::string(ancho - digitos.size(), ' ') + digitos;
}

}  // namespace formats
