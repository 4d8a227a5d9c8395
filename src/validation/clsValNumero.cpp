// Number analysis: sign, integer part (leading zeros counted apart), decimal
// part. Positions and counts are 16-bit, so a text that reaches its 32767th
// character, or a value beyond a double's range, is an unexpected failure,
// reported as such (code 100) rather than a silently wrong number.
#include "validation/clsValNumero.h"

#include "runtime/Error.h"
#include "runtime/Text.h"

#include <cmath>
#include <cstdlib>

namespace validation {

namespace {

constexpr std::size_t PositionLimit = 32767;

[[noreturn]] void overflow()
{
    throw platform::Failure(runtime::standardDescription(runtime::err::Overflow),
                            static_cast<int>(runtime::err::Overflow));
}

// The value of a text of digits; an overflow beyond a double's range fails.
double valueOfDigits(const std::string& digits)
{
    // A missing part counts as 0: "5" has no decimals, and "+,5" has no integer digits.
    if (digits.empty()) return 0.0;
    const double value = std::strtod(digits.c_str(), nullptr);
    // strtod returns infinity for a number too large, which would otherwise spread into the
    // results.
    if (!std::isfinite(value)) overflow();
    return value;
}

}  // namespace

void clsValNumero::Iniciar_Propiedades()
{
    m_booTiene_Signo = false;
    m_strSigno = " ";
    m_booPositivo = false;
    m_booNegativo = false;
    m_intNum_Ceros_Izquierda = 0;
    m_intNum_Enteros = 0;
    m_dblValor_Entero = 0;
    m_strValor_Entero.clear();
    m_booEs_Decimal = false;
    m_strSeparador_Decimal = " ";
    m_intNum_Decimales = 0;
    m_dblValor_Decimal = 0;
    m_strValor_Decimal.clear();
    m_booEs_Cero = false;
    m_dblValor_Numerico = 0;
}

void clsValNumero::strValor(std::string_view value)
{
    m_state.strValor(value);
    if (!m_state.needsAnalysis()) return;
    // Results are reset before the analysis because it counts up and appends to them. A refused
    // text keeps what was read before the refusal: "12a" can leave "12" as its integer part.
    Iniciar_Propiedades();
    Analizar();
    m_state.booValor_Cambiado(false);
}

void clsValNumero::strSeparadores_Decimales_Validos(std::string_view separators)
{
    if (separators == m_strSeparadores_Decimales_Validos) return;
    m_strSeparadores_Decimales_Validos = separators;
    if (!m_state.booValor_Iniciado()) return;
    // Without this mark the same text would not be analysed again under the new list. The copy
    // below is needed because strValor would otherwise be handed a view of the very string it
    // replaces.
    m_state.booValor_Cambiado(true);
    const std::string current = m_state.strValor();
    strValor(current);
}

bool clsValNumero::Analizar()
{
    return m_state.run("Analizar", [&] {
        const std::string& t = m_state.strValor();
        const auto refuse = [&](std::int16_t code) {
            m_state.intError(code);
            return false;
        };
        // 1-based number of the character to be scanned next; `at` has
        // already moved on when a character is taken.
        std::size_t position = 1;
        std::size_t at = 0;
        const auto step = [&] {
            // Call it only after `at` has moved. The limit matters only while text remains: 32766
            // characters pass, and one more fails.
            if (++position >= PositionLimit && at < t.size()) overflow();
        };

        m_booPositivo = true;
        m_booNegativo = false;
        const char first = t[0];
        // A leading space counts as a positive sign. A separator cannot come first, so ",5" is
        // refused with code 1, while "+,5" is accepted.
        if (first == '+' || first == '-' || first == ' ') {
            m_booTiene_Signo = true;
            m_strSigno = std::string(1, first);
            if (first == '-') {
                m_booPositivo = false;
                m_booNegativo = true;
            }
            at = 1;
            step();
        } else if (!runtime::isDigit(first)) {
            return refuse(1);
        }

        while (at < t.size()) {
            const char c = t[at];
            // Only zeros before the first other digit are counted apart: "0105" gives one leading
            // zero and the integer part "105".
            if (c == '0' && m_intNum_Enteros == 0) {
                ++m_intNum_Ceros_Izquierda;
                ++at;
                step();
            } else if (runtime::isDigit(c)) {
                ++m_intNum_Enteros;
                m_strValor_Entero.push_back(c);
                ++at;
                step();
            } else {
                // The separator is taken as a whole character, which may span several bytes. An
                // empty list accepts any non-digit. There can be just one, so a second is refused
                // with code 3 below.
                const std::size_t width = runtime::charBytes(t, at);
                const std::string_view character(t.data() + at, width);
                if (!m_strSeparadores_Decimales_Validos.empty() &&
                    m_strSeparadores_Decimales_Validos.find(character) == std::string::npos) {
                    return refuse(2);
                }
                m_booEs_Decimal = true;
                m_strSeparador_Decimal = character;
                at += width;
                step();
                break;
            }
        }
        // An integer part made only of zeros keeps one of them as its digit: "000" becomes "0"
        // with two leading zeros, and "0,5" becomes "0" with none.
        if (m_intNum_Ceros_Izquierda > 0 && m_intNum_Enteros == 0) {
            m_strValor_Entero = "0";
            m_intNum_Enteros = 1;
            --m_intNum_Ceros_Izquierda;
        }
        m_dblValor_Entero = valueOfDigits(m_strValor_Entero);

        while (at < t.size()) {
            const char c = t[at];
            if (!runtime::isDigit(c)) return refuse(3);
            m_strValor_Decimal.push_back(c);
            ++m_intNum_Decimales;
            ++at;
            step();
        }
        // The decimals are held as a whole number, so "12,05" gives 5 here; the scale of 100 then
        // makes it 0.05 and the result 12.05.
        m_dblValor_Decimal = valueOfDigits(m_strValor_Decimal);
        m_booEs_Cero = m_dblValor_Entero == 0 && m_dblValor_Decimal == 0;

        const double scale = std::pow(10.0, m_intNum_Decimales);
        // With 309 decimals the scale itself passes a double's range, even if the digits are
        // nearly all zeros.
        if (!std::isfinite(scale)) overflow();
        m_dblValor_Numerico = m_dblValor_Entero + m_dblValor_Decimal / scale;
        // A negative zero ("-", "-0,00") is plain 0, not a value that prints as "-0".
        if (m_booNegativo && m_dblValor_Numerico != 0) m_dblValor_Numerico = -m_dblValor_Numerico;

        // Set last, so that a refusal or an overflow on the way never marks the value as well
        // formed. A well-formed number needs no further check to be correct.
        m_state.booFormato_Correcto(true);
        m_state.booValor_Correcto(true);
        return true;
    });
}

std::string clsValNumero::strEntero_con_miles(std::optional<std::string_view> p_strSeparador_de_miles) const
{
    if (!ok()) return {};
    std::string separator = ".";
    if (p_strSeparador_de_miles)
        separator = std::string(runtime::firstChar(*p_strSeparador_de_miles));
    const std::string& digits = m_strValor_Entero;
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3 * separator.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever a multiple of three digits remains: "1234567" becomes
        // "1.234.567". The test on i keeps "123" from starting with one. Sign and leading zeros
        // are not included.
        if (i != 0 && (digits.size() - i) % 3 == 0) grouped += separator;
        grouped.push_back(digits[i]);
    }
    return grouped;
}

}  // namespace validation
