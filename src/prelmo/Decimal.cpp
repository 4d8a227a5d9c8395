/*
 * Converts amounts held as whole ten-thousandths to text and to or from Currency, by integer
 * arithmetic alone.
 */
#include "prelmo/Decimal.h"

namespace prelmo {

namespace {

// The value must not be negative, as the loop would then give an empty text.
std::string digitosDe(Decimal::Unidades p_Valor)
{
    if (p_Valor == 0) return "0";
    std::string digitos;
    while (p_Valor > 0) {
        digitos.insert(digitos.begin(), static_cast<char>('0' + static_cast<int>(p_Valor % 10)));
        p_Valor /= 10;
    }
    return digitos;
}

}  // namespace

Decimal Decimal::deCurrency(runtime::Currency p_curValor)
{
    return deUnidades(static_cast<Unidades>(p_curValor.raw()));
}

runtime::Currency Decimal::toCurrency() const
{
    return runtime::Currency::fromRaw(static_cast<std::int64_t>(m_unidades));
}

std::string Decimal::strCuatroDecimales() const
{
    const Unidades absoluto = m_unidades < 0 ? -m_unidades : m_unidades;
    std::string decimales = digitosDe(absoluto % kEscala);
    // The remainder is below 10000, so it has at most four digits: 50 units give "50", padded to
    // "0050", and the text "0.0050".
    decimales.insert(0, 4 - decimales.size(), '0');
    return (m_unidades < 0 ? "-" : "") + digitosDe(absoluto / kEscala) + "." + decimales;
}

std::string Decimal::toString() const
{
    // The point ends the trimming, so zeros of the whole part stay: "10.0000" becomes "10." and
    // then "10".
    std::string texto = strCuatroDecimales();
    while (texto.back() == '0') texto.pop_back();
    if (texto.back() == '.') texto.pop_back();
    return texto;
}

}  // namespace prelmo
