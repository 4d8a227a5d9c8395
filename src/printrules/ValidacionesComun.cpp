#include "printrules/ValidacionesComun.h"

#include <array>
#include <cmath>

#include "base/FCC.h"
#include "base/QLG_STR.h"
#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "runtime/Date.h"
#include "runtime/Text.h"

namespace printrules {

bool booExcedeTope(std::string_view p_strTexto, std::int32_t p_lngDigitos, bool& p_booExcede)
{
    if (p_lngDigitos <= 2) return false;
    std::string_view texto = runtime::trimView(p_strTexto);
    if (!texto.empty() && (texto.front() == '-' || texto.front() == '+')) texto.remove_prefix(1);
    // The file's digits, as nearly every amount is, read as the currency's
    // hundredths at once: their number passes p_lngDigitos nines when it is
    // at least ten to that power. The currency holds fewer than fifteen
    // digits' worth, so no longer ceiling is passed. Any other text (not
    // digits only, or beyond the currency) is looked at digit by digit.
    if (runtime::Currency numero; runtime::Currency::fromHundredthsDigits(texto, numero)) {
        // The currency's raw value of ten to the power of each length.
        static constexpr auto kTopes = [] {
            std::array<std::int64_t, 15> topes{};
            std::int64_t tope = runtime::Currency::Scale / 100;
            for (std::int64_t& t : topes) {
                t = tope;
                tope *= 10;
            }
            return topes;
        }();
        p_booExcede = static_cast<std::size_t>(p_lngDigitos) < kTopes.size() &&
                      numero.raw() >= kTopes[static_cast<std::size_t>(p_lngDigitos)];
        return true;
    }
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

bool booFechaOchoCifras(std::string_view p_strFecha, std::int32_t& p_lngAnio, std::int32_t& p_lngMes,
                        std::int32_t& p_lngDia)
{
    if (p_strFecha.size() != 8) return false;
    std::int32_t cifras[8];
    for (std::size_t i = 0; i < 8; ++i) {
        if (!runtime::isDigit(p_strFecha[i])) return false;
        cifras[i] = p_strFecha[i] - '0';
    }
    p_lngAnio = ((cifras[0] * 10 + cifras[1]) * 10 + cifras[2]) * 10 + cifras[3];
    p_lngMes = cifras[4] * 10 + cifras[5];
    p_lngDia = cifras[6] * 10 + cifras[7];
    return true;
}

bool booFechaOchoCifras(std::int32_t p_lngFecha, std::int32_t& p_lngAnio, std::int32_t& p_lngMes,
                        std::int32_t& p_lngDia)
{
    // No sign and no leading zero: the text of such a number is its eight digits.
    if (p_lngFecha < 10000000 || p_lngFecha > 99999999) return false;
    p_lngAnio = p_lngFecha / 10000;
    p_lngMes = p_lngFecha / 100 % 100;
    p_lngDia = p_lngFecha % 100;
    return true;
}

bool booDiaEntre1500Y2500(std::int32_t p_lngAnio, std::int32_t p_lngMes, std::int32_t p_lngDia)
{
    return p_lngAnio >= 1500 && p_lngAnio <= 2500 && runtime::Date::isValidDate(p_lngDia, p_lngMes, p_lngAnio);
}

void DescomponerFechaCalendario(const std::string& p_strFecha, std::int16_t& p_intDia, std::int16_t& p_intMes,
                                std::int16_t& p_intAnio)
{
    const std::string_view f = p_strFecha;
    const auto cifra = [&](std::size_t i) { return runtime::isDigit(f[i]); };
    // Years below 100 take a century there: those go that way too.
    if (f.size() == 10 && f[2] == '/' && f[5] == '/' && cifra(0) && cifra(1) && cifra(3) && cifra(4) && cifra(6) &&
        cifra(7) && cifra(8) && cifra(9)) {
        const auto valor = [&](std::size_t i, std::size_t n) {
            std::int16_t v = 0;
            for (std::size_t k = i; k < i + n; ++k) v = static_cast<std::int16_t>(v * 10 + (f[k] - '0'));
            return v;
        };
        const std::int16_t anio = valor(6, 4);
        if (anio >= 100) {
            p_intDia = valor(0, 2);
            p_intMes = valor(3, 2);
            p_intAnio = anio;
            return;
        }
    }
    QLG_STR::DescomponerFecha(p_strFecha, p_intDia, p_intMes, p_intAnio);
}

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
