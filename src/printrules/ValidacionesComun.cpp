#include "printrules/ValidacionesComun.h"

#include "runtime/Text.h"

namespace printrules {

bool booTopeImporte(std::int32_t p_lngDigitos, runtime::Currency& p_curTope)
{
    if (p_lngDigitos <= 2 || p_lngDigitos > 16) return false;
    std::int64_t unidades = 1;
    for (std::int32_t i = 0; i < p_lngDigitos - 2; ++i) unidades *= 10;
    p_curTope = runtime::Currency::fromRaw(unidades * runtime::Currency::Scale - 100);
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
