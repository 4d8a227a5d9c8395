// The period and date helpers of the invoice-record rules. Dates are texts in
// day-month-year order, read as such whatever the machine's settings; the end
// of a period is that of this program's fiscal year, 2014, not of the return.
#include "rules/clsGestorValidar340.h"


#include "base/QLG_STR.h"
#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "runtime/Text.h"
#include "validation/FechasPeriodo.h"
#include "validation/clsValFecha.h"

namespace rules {

namespace {

constexpr std::int16_t ProgramYear = 2014;

// The whole number a text begins with (the runtime's Val, truncated).
std::int32_t numericValue(std::string_view text)
{
    const double value = regional::Val(text);
    if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;
    return static_cast<std::int32_t>(value);
}


// The same, kept for the last text: every record of a return asks it of the return's period.
void periodMonths(const std::string& p_strPeriodo, std::int32_t& first, std::int32_t& last)
{
    struct Kept {
        bool done = false;
        std::string text;
        std::int32_t first = 0, last = 0;
    };
    thread_local Kept kept;
    if (!kept.done || kept.text != p_strPeriodo) {
        validation::MesesPeriodo(p_strPeriodo, kept.first, kept.last);
        kept.text = p_strPeriodo;
        kept.done = true;
    }
    first = kept.first;
    last = kept.last;
}

// The day, month and year of a date in the form nearly every record has:
// two digits, a separator, two digits, the same separator and four digits.
// False for any other text, which the general readers take.
bool plainDMY(std::string_view t, int& day, int& month, int& year)
{
    if (t.size() != 10 || t[2] != t[5] || (t[2] != '/' && t[2] != '-' && t[2] != '.')) return false;
    for (const std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!runtime::isDigit(t[i])) return false;
    const auto digit = [&](std::size_t i) { return t[i] - '0'; };
    day = digit(0) * 10 + digit(1);
    month = digit(3) * 10 + digit(4);
    year = ((digit(6) * 10 + digit(7)) * 10 + digit(8)) * 10 + digit(9);
    return true;
}

// The text as a date; false for a text that names no real day.
bool toDate(const std::string& text, runtime::Date& out)
{
    return runtime::Date::parseDMY(runtime::trimView(text), out);
}

}  // namespace

clsGestorValidar340::FechaLeida clsGestorValidar340::leerFecha(std::string_view p_strFecha)
{
    FechaLeida read;
    read.simple = plainDMY(p_strFecha, read.dia, read.mes, read.anio);
    return read;
}

bool clsGestorValidar340::booFechaValida(const std::string& p_strFecha)
{
    return booFechaValida(p_strFecha, leerFecha(p_strFecha));
}

bool clsGestorValidar340::booFechaValida(const std::string& p_strFecha, const FechaLeida& p_Leida)
{
    // The plain form judged as the date validator judges it (its separators
    // "/-.", four-digit years from 1500 to 2500), without building one.
    if (p_Leida.simple) {
        const int day = p_Leida.dia, month = p_Leida.mes, year = p_Leida.anio;
        static constexpr int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (day < 1 || month < 1 || month > 12 || year < 1500 || year > 2500) return false;
        if (day > monthDays[month - 1]) return false;
        return !(month == 2 && day == 29 && !validation::clsValFecha::booBisiesto(year));
    }
    bool valid = false;
    platform::quietly([&] {
        validation::clsValFecha validator;
        validator.Formato(validation::tipffDDMMAAAA);
        validator.strValor(p_strFecha);
        valid = validator.booVal_Correcto();
    });
    return valid;
}

bool clsGestorValidar340::booCrearFecha(std::int16_t p_intDia, std::int16_t p_intMes, std::int16_t p_intAnio,
                                        runtime::Date& p_datFecha)
{
    if (p_intDia < 1 || p_intDia > 31 || p_intMes < 1 || p_intMes > 12 || p_intAnio < 0 || p_intAnio > 3000)
        return false;
    // The parts as they stand: what reading them back from "DD/MM/YYYY" would give.
    runtime::Date date;
    if (!runtime::Date::fromDMY(p_intDia, p_intMes, p_intAnio, date)) return false;
    p_datFecha = date;
    return true;
}

bool clsGestorValidar340::booFecha_Intervalo(const std::string& p_strFecha, const std::string& p_strDesde,
                                             const std::string& p_strHasta)
{
    bool inside = false;
    platform::guarded("booFecha_Intervalo", [&] {
        runtime::Date date, from, to;
        for (const auto& [text, out] : {std::pair{&p_strFecha, &date}, {&p_strDesde, &from}, {&p_strHasta, &to}})
            if (!toDate(*text, *out)) platform::raiseFailure(runtime::err::TypeMismatch);
        inside = from.dayNumber() <= date.dayNumber() && date.dayNumber() <= to.dayNumber();
    });
    return inside;
}

bool clsGestorValidar340::booFecha_X_añosAnterior(const std::string& p_strFecha, std::int32_t p_lngMes,
                                                  std::int32_t p_lngAnio, std::int32_t p_lngAnios)
{
    if (!booFechaValida(p_strFecha)) return false;
    std::int16_t day = 0, month = 0, year = 0;
    QLG_STR::DescomponerFecha(p_strFecha, day, month, year);
    const std::string normalised = QLG_STR::strComponerFecha(day, month, year);
    const auto mes = static_cast<std::int16_t>(p_lngMes);
    const std::string from = QLG_STR::strComponerFecha(1, mes, static_cast<std::int16_t>(p_lngAnio - p_lngAnios));
    const std::string to = QLG_STR::strComponerFecha(1, mes, static_cast<std::int16_t>(p_lngAnio));
    return booFecha_Intervalo(normalised, from, to);
}

bool clsGestorValidar340::booFechaPertenecePeriodo(const std::string& p_strFecha, std::int32_t p_lngEjercicio,
                                                   const std::string& p_strPeriodo)
{
    if (p_strFecha.empty() || !booFechaValida(p_strFecha)) return false;
    return booFechaValidaPertenecePeriodo(p_strFecha, p_lngEjercicio, p_strPeriodo);
}

bool clsGestorValidar340::booFechaValidaPertenecePeriodo(const std::string& p_strFecha, std::int32_t p_lngEjercicio,
                                                         const std::string& p_strPeriodo)
{
    return booFechaValidaPertenecePeriodo(p_strFecha, leerFecha(p_strFecha), p_lngEjercicio, p_strPeriodo);
}

bool clsGestorValidar340::booFechaValidaPertenecePeriodo(const std::string& p_strFecha, const FechaLeida& p_Leida,
                                                         std::int32_t p_lngEjercicio, const std::string& p_strPeriodo)
{
    // A plain date's parts as DescomponerFecha reads them (a year of three or
    // four digits stays as it is).
    int month = p_Leida.mes, year = p_Leida.anio;
    if (!p_Leida.simple || year < 100) {
        std::int16_t d = 0, m = 0, y = 0;
        QLG_STR::DescomponerFecha(p_strFecha, d, m, y);
        month = m, year = y;
    }
    if (year != p_lngEjercicio) return false;
    std::int32_t first = 0, last = 0;
    periodMonths(p_strPeriodo, first, last);
    return first <= month && month <= last;
}

std::int32_t clsGestorValidar340::lngMesInicial(const std::string& p_strPeriodo)
{
    // The search for the quarter's letter is case-sensitive on purpose: "2t" is month 2.
    if (p_strPeriodo.find('T') != std::string::npos)
        return 3 * numericValue(runtime::replaceAll(runtime::trimUpper(p_strPeriodo), "T", "")) - 2;
    if (p_strPeriodo.find('A') != std::string::npos) return 1;
    return numericValue(p_strPeriodo);
}

std::string clsGestorValidar340::strFechaFinPeriodo(const std::string& p_strPeriodo)
{
    return validation::strFechaFinPeriodo(p_strPeriodo, ProgramYear);
}

bool clsGestorValidar340::booAñoBisiesto(std::int16_t p_intAnio) { return validation::booAñoBisiesto(p_intAnio); }

}  // namespace rules
