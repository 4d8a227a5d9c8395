/*
 * Turns a period code into its first and last month, a period into its closing date, and three
 * date texts into a set of yes/no comparisons. strFechaFinPeriodo takes the last month from
 * MesesPeriodo and the length of February from booAñoBisiesto. CompararFechasCriterioCaja reads
 * each text through booDiaDeTexto and compares only the days that could be read. No state is kept
 * between calls.
 */
#include "validation/FechasPeriodo.h"

#include <string_view>

#include "base/QLG_STR.h"
#include "base/RegionalForms.h"
#include "runtime/Date.h"
#include "runtime/Text.h"

namespace validation {

namespace {

// The whole number a text begins with (the runtime's Val, truncated).
std::int32_t lngValorInicial(std::string_view text)
{
    const double value = regional::Val(text);
    // Written as a negated range so that NaN, which fails both comparisons, also gives 0 and the
    // cast below stays within 32 bits.
    if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;
    return static_cast<std::int32_t>(value);
}

// A "DD/MM/YYYY" text as a day, its parts as DescomponerFecha reads them.
bool booDiaDeTexto(const std::string& p_strFecha, runtime::Date& p_Dia)
{
    std::int16_t dia = 0, mes = 0, anio = 0;
    QLG_STR::DescomponerFecha(p_strFecha, dia, mes, anio);
    // Day and month are checked one by one, so 31/02 passes here and depends on fromDMY.
    if (dia < 1 || dia > 31 || mes < 1 || mes > 12 || anio < 0 || anio > 3000) return false;
    return runtime::Date::fromDMY(dia, mes, anio, p_Dia);
}

char chrMayuscula(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

}  // namespace

void MesesPeriodo(const std::string& p_strPeriodo, std::int32_t& p_lngPrimerMes, std::int32_t& p_lngUltimoMes)
{
    // The codes are plain letters and digits, which no other character turns into in capitals.
    const std::string_view p = runtime::trimView(p_strPeriodo);
    const char a = p.empty() ? '\0' : chrMayuscula(p[0]);
    const char b = p.size() == 2 ? chrMayuscula(p[1]) : '\0';
    if (p.size() == 2 && ((a >= '1' && a <= '4' && b == 'T') || (a == 'T' && b >= '1' && b <= '4'))) {
        // "3T" and "T3" both give q = 3, months 7 to 9.
        const int q = (a == 'T' ? b : a) - '0';
        p_lngPrimerMes = 3 * q - 2;
        p_lngUltimoMes = 3 * q;
        return;
    }
    if ((p.size() == 1 && (a == '0' || a == 'A')) ||
        (p.size() == 2 && ((a == '0' && b == 'A') || (a == 'A' && b == '0')))) {
        p_lngPrimerMes = 1;
        p_lngUltimoMes = 12;
        return;
    }
    // "5T" is no quarter, so it reads as month 5; the number is not held to 1..12 here.
    p_lngPrimerMes = p_lngUltimoMes = lngValorInicial(runtime::trimUpper(p));
}

std::string strFechaFinPeriodo(const std::string& p_strPeriodo, std::int16_t p_intEjercicio)
{
    // February's 0 is never used: its length comes from the year.
    static const std::int16_t diasMes[] = {31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::int32_t primero = 0, mes = 0;
    MesesPeriodo(p_strPeriodo, primero, mes);
    std::int16_t dia = 0;
    if (mes >= 1 && mes <= 12) dia = mes == 2 ? (booAñoBisiesto(p_intEjercicio) ? 29 : 28) : diasMes[mes - 1];
    return QLG_STR::strComponerFecha(dia, static_cast<std::int16_t>(mes), p_intEjercicio);
}

bool booAñoBisiesto(std::int16_t p_intAnio)
{
    // Year 0 would pass the century test below, as 0 divides by 4. There 1900 gives 19 and fails,
    // 2000 gives 20 and passes.
    if (p_intAnio == 0) return false;
    if (p_intAnio % 100 != 0) return p_intAnio % 4 == 0;
    return (p_intAnio / 100) % 4 == 0;
}

FechasCriterioCaja CompararFechasCriterioCaja(const std::string& p_strExpedicion, const std::string& p_strOperacion,
                                              const std::string& p_strCobroPago, std::int16_t p_intEjercicio)
{
    FechasCriterioCaja c;
    runtime::Date expedicion, operacion, cobroPago, limite;
    const bool hayExpedicion = booDiaDeTexto(p_strExpedicion, expedicion);
    const bool hayOperacion = booDiaDeTexto(p_strOperacion, operacion);
    const bool hayCobroPago = booDiaDeTexto(p_strCobroPago, cobroPago);
    runtime::Date::fromDMY(1, 1, 2009, limite);
    if (hayExpedicion) {
        c.expedicionFueraEjercicio = expedicion.year() != p_intEjercicio;
        c.expedicionAnterior2009 = expedicion.dayNumber() < limite.dayNumber();
    }
    if (hayExpedicion && hayCobroPago) {
        c.expedicionPosteriorCobroPago = expedicion.dayNumber() > cobroPago.dayNumber();
        // Compares calendar years, not days: for a payment in 2014 an issue in 2012 is old, one on
        // 01/01/2013 is not.
        c.expedicionAntigua = expedicion.year() < cobroPago.year() - 1;
    }
    if (hayOperacion && hayCobroPago) {
        c.operacionPosteriorCobroPago = operacion.dayNumber() > cobroPago.dayNumber();
        c.operacionAnteriorAñoCobroPago = operacion.year() < cobroPago.year() - 1;
    }
    return c;
}

}  // namespace validation
