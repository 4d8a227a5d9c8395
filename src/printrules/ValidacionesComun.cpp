#include "printrules/ValidacionesComun.h"

#include "runtime/Text.h"

namespace printrules {

bool booExcedeTope(std::string_view p_strTexto, std::int32_t p_lngDigitos, bool& p_booExcede)
{
    if (p_lngDigitos <= 2) return false;
    std::string_view texto = runtime::trimView(p_strTexto);
    if (!texto.empty() && (texto.front() == '-' || texto.front() == '+')) texto.remove_prefix(1);
    for (const char c : texto)
        if (!runtime::isDigit(c)) return false;
    while (!texto.empty() && texto.front() == '0') texto.remove_prefix(1);
    // The ceiling in hundredths is p_lngDigitos nines: more digits pass it.
    p_booExcede = texto.size() > static_cast<std::size_t>(p_lngDigitos);
    return true;
}

bool booImporteFIC(std::string_view p_strTexto, runtime::Currency& p_curImporte)
{
    std::string_view texto = runtime::trimView(p_strTexto);
    if (texto.empty()) {
        p_curImporte = runtime::Currency();
        return true;
    }
    // The file's own amounts have no sign; one written with a minus is still judged by its size.
    const bool negativo = texto.front() == '-';
    if (negativo || texto.front() == '+') texto.remove_prefix(1);
    runtime::Currency importe;
    if (!runtime::Currency::fromHundredthsDigits(texto, importe)) return false;
    p_curImporte = negativo ? runtime::Currency::fromRaw(-importe.raw()) : importe;
    return true;
}

std::string strTextoEntero(std::int32_t p_lngValor) { return std::to_string(p_lngValor); }

}  // namespace printrules
