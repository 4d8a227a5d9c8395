// The control letter of a fixed number: "1048" and the seven digits make an
// eleven-digit text whose odd-place and even-place digit sums, joined as a
// four-digit number, give the letter by their remainder modulo 23.
#include "validation/clsValNumFijo.h"

#include "runtime/Text.h"

namespace validation {

namespace {

constexpr std::string_view ControlLetters = "ABCDEFGHYJKLMNXPQRSTUVW";

}  // namespace

void clsValNumFijo::strValor(std::string_view value)
{
    try {
        std::string normal = runtime::toUpper(runtime::trimView(value));
        const std::size_t length = runtime::charCount(normal);
        if (m_booAutoFormato && length >= 1 && length <= 7) {
            const bool firstDigit = runtime::isDigit(normal.front());
            if (firstDigit && runtime::isDigit(normal.back())) {
                normal.insert(0, 7 - length, '0');
            } else if (firstDigit) {
                normal.insert(0, 8 - length, '0');
            } else {
                // Type, seven digits and control letter: nine characters.
                normal.insert(runtime::byteOffset(normal, 1), 9 - length, '0');
            }
        }
        m_state.strValor(normal);
        if (!m_state.needsAnalysis()) return;
        m_strLetraControl.clear();
        m_strTipo.clear();
        if (booCalcularLetraControl() && m_state.booValor_Iniciado() && booFmtCorrecto()) {
            const std::string_view last = runtime::rightChars(m_state.strValor(), 1);
            if (last == m_strLetraControl) m_state.booValor_Correcto(true);
        }
        m_state.booValor_Cambiado(false);
    } catch (...) {
        // This validator ignores unexpected failures: the value stays as far
        // as the analysis got.
    }
}

bool clsValNumFijo::booCalcularLetraControl()
{
    const auto refuse = [&](std::int16_t code) {
        m_state.intError(code);
        return false;
    };
    const std::string& v = m_state.strValor();
    const std::size_t start = runtime::isDigit(v[0]) ? 0 : runtime::byteOffset(v, 1);
    const std::size_t rest = runtime::charCount(std::string_view(v).substr(start));
    if (rest > 8) return refuse(1);
    if (rest < 8) return refuse(2);
    int odd = 5, even = 8;  // the digits of "1048"
    for (std::size_t i = 0; i < 7; ++i) {
        const char c = v[start + i];
        if (!runtime::isDigit(c)) return refuse(5);
        (i % 2 == 0 ? odd : even) += c - '0';
    }
    const int number = 100 * odd + even;
    m_strLetraControl = std::string(1, ControlLetters[static_cast<std::size_t>(number % 23)]);
    m_strTipo = start == 0 ? std::string() : v.substr(0, start);
    m_state.booFormato_Correcto(true);
    return true;
}

}  // namespace validation
