#include "printrules/ValidacionesComun.h"

#include <cmath>

#include "base/FCC.h"
#include "base/RegionalForms.h"
#include "platform/Failure.h"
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

std::string strTextoImporte(runtime::Currency p_curImporte)
{
    std::string texto = p_curImporte.toText();
    const std::size_t punto = texto.find('.');
    if (punto != std::string::npos) texto.replace(punto, 1, regional::DecimalSymbol);
    return texto;
}

std::string strTextoPorcentaje(std::int32_t p_lngTipo) { return regional::generalNumber(p_lngTipo / 100.0); }

runtime::Currency curDeReal(double p_dblValor)
{
    // The default rounding of the processor is to the nearest, ties to even.
    const double escalado = std::nearbyint(p_dblValor * static_cast<double>(runtime::Currency::Scale));
    if (!(escalado >= -9.2233720368547748e18 && escalado < 9.2233720368547748e18))
        platform::raiseFailure(runtime::err::Overflow);
    return runtime::Currency::fromRaw(static_cast<std::int64_t>(escalado));
}

runtime::Currency curRedondear2(runtime::Currency p_curImporte) { return FCC::curRedondear(p_curImporte, 2); }

runtime::Currency curAbs(runtime::Currency p_curImporte)
{
    runtime::Currency valor;
    runtime::Error error;
    platform::check(runtime::Currency::abs(p_curImporte, valor, &error), error);
    return valor;
}

runtime::Currency curSuma(runtime::Currency p_curA, runtime::Currency p_curB)
{
    runtime::Currency suma;
    runtime::Error error;
    platform::check(runtime::Currency::add(p_curA, p_curB, suma, &error), error);
    return suma;
}

}  // namespace printrules
