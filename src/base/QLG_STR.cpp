// Funciones generales de cadenas de caracteres. A failing step shows its
// description under "Funciones generales de cadenas de caracteres:<routine>"
// and the routine goes on with what it has.
#include "base/QLG_STR.h"

#include <cassert>
#include <limits>

#include "base/QLG_COL.h"
#include "base/RegionalForms.h"
#include "base/RoutineTitle.h"
#include "platform/Failure.h"
#include "runtime/Date.h"
#include "runtime/Text.h"

namespace QLG_STR {
namespace {

constexpr base::FixedText kModulo = "Funciones generales de cadenas de caracteres";

template <base::FixedText Routine>
const std::string& title()
{
    return base::routineTitle<kModulo, Routine>();
}

// A digit text as a 16-bit number; false when it does not fit.
bool digitsToInt16(const std::string& digits, std::int16_t& out)
{
    long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int16_t>::max()) return false;
    }
    out = static_cast<std::int16_t>(value);
    return true;
}

// The number with at least `width` digits, as the pattern "00" writes it,
// appended to `out`.
void appendPadded(std::string& out, int value, std::size_t width)
{
    char digits[16];
    std::size_t n = 0;
    long magnitude = value < 0 ? -static_cast<long>(value) : value;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) out.push_back('-');
    if (n < width) out.append(width - n, '0');
    while (n > 0) out.push_back(digits[--n]);
}

}  // namespace

bool DividirCadena(std::string p_strCadena, std::string p_strSeparador, std::string& p_strPrimera,
                   std::string& p_strResto, bool p_booRecortar)
{
    bool taken = false;
    platform::guarded(title<"DividirCadena">(), [&] {
        std::string separator(runtime::firstChar(p_strSeparador));
        if (separator.empty()) separator = "|";
        std::string first;
        std::string rest;
        // UTF-8 is self-synchronising: a byte search for one whole character
        // finds only that character.
        const std::size_t at = p_strCadena.find(separator);
        if (at != std::string::npos) {
            first = p_strCadena.substr(0, at);
            rest = p_strCadena.substr(at + separator.size());
            taken = true;
        } else {
            first = p_strCadena;
            taken = !p_strCadena.empty();
        }
        if (p_booRecortar) {
            first = runtime::trim(first);
            rest = runtime::trim(rest);
        }
        p_strPrimera = std::move(first);
        p_strResto = std::move(rest);
    });
    return taken;
}

void DescomponerCadena(std::string p_strCadena, std::string p_strSeparador, runtime::Collection& p_col,
                       std::int16_t p_intMinimo, bool p_booRecortar, bool p_booConClave)
{
    const std::string& routine = title<"DescomponerCadena">();
    bool failed = false;
    QLG_COL::VaciarColeccion(&p_col);

    std::string remaining = std::move(p_strCadena);
    std::string piece;
    while (DividirCadena(remaining, p_strSeparador, piece, remaining, false)) {
        if (p_booRecortar) {
            piece = runtime::trim(piece);
            remaining = runtime::trim(remaining);
        }
        // A piece whose key is already there is left out; the split goes on.
        if (!platform::guarded(routine, [&] {
                runtime::Error error;
                if (p_booConClave) platform::check(p_col.add(runtime::Variant(piece), piece, &error), error);
                else platform::check(p_col.add(runtime::Variant(piece), &error), error);
            }))
            failed = true;
    }
    // In keyed mode the filling goes under the empty key: a second one is
    // refused, which shows the failure and ends the filling.
    while (!failed && p_col.count() < p_intMinimo) {
        if (!platform::guarded(routine, [&] {
                runtime::Error error;
                if (p_booConClave) platform::check(p_col.add(runtime::Variant(std::string()), "", &error), error);
                else platform::check(p_col.add(runtime::Variant(std::string()), &error), error);
            }))
            failed = true;
    }
}

bool booTodoDigitos(std::string_view p_strCadena)
{
    for (char c : p_strCadena)
        if (!runtime::isDigit(c)) return false;
    return true;
}

namespace {

void appendFitted(std::string& destination, const FittedField& field, bool numeric)
{
    // The field is filled at once and the value put in its place: a
    // listing line is made of many short fields.
    const std::size_t at = destination.size();
    destination.append(field.before + field.value.size() + field.after, numeric ? '0' : ' ');
    field.value.copy(destination.data() + at + field.before, field.value.size());
}

}  // namespace

FittedField detail::cutToRoom(std::string_view value, bool numeric, std::size_t room)
{
    return {0, runtime::trimView(numeric ? runtime::rightChars(value, room) : runtime::leftChars(value, room)), 0};
}

void AnadirJustificado(std::string& p_strDestino, std::string_view p_strValor, std::int16_t p_intTipo,
                       std::int16_t p_intAlineacion, std::int32_t p_lngLongitud)
{
    appendFitted(p_strDestino, fitField(p_strValor, p_intTipo, p_intAlineacion, p_lngLongitud),
                 p_intTipo == CampoNumerico);
}

void AnadirJustificadoAscii(std::string& p_strDestino, std::string_view p_strValor, std::int16_t p_intAlineacion,
                            std::int32_t p_lngLongitud)
{
    appendFitted(p_strDestino, fitAsciiField(p_strValor, p_intAlineacion, p_lngLongitud), false);
}

std::string strJustificar(std::string p_strValor, std::int16_t p_intTipo, std::int16_t p_intAlineacion,
                          std::int32_t p_lngLongitud)
{
    std::string result;
    platform::guarded(title<"strJustificar">(), [&] {
        AnadirJustificado(result, p_strValor, p_intTipo, p_intAlineacion, p_lngLongitud);
    });
    return result;
}

std::string strJustificarTexto(std::string p_strValor, std::int16_t p_intAlineacion, std::int32_t p_lngLongitud)
{
    std::string result;
    platform::quietly([&] { result = strJustificar(std::move(p_strValor), CampoTexto, p_intAlineacion, p_lngLongitud); });
    return result;
}

std::int32_t strBurcarCaracterDesdeElFinal(const std::string& p_strCadena, const std::string& p_strCaracter)
{
    std::int32_t position = 0;
    platform::guarded(title<"strBurcarCaracterDesdeElFinal">(), [&] {
        const std::string_view sought = runtime::firstChar(p_strCaracter);
        if (sought.empty()) return;
        const auto chars = runtime::characters(p_strCadena);
        for (std::size_t i = chars.size(); i > 0; --i) {
            if (chars[i - 1] == sought) {
                position = static_cast<std::int32_t>(i);
                return;
            }
        }
    });
    return position;
}

std::string strSustituirCaracter(std::string p_strCadena, const std::string& p_strBuscar,
                                 const std::string& p_strReemplazo)
{
    std::string result = p_strCadena;
    platform::guarded(title<"strSustituirCaracter">(), [&] {
        const std::string_view from = runtime::firstChar(p_strBuscar);
        const std::string_view to = runtime::firstChar(p_strReemplazo);
        if (from.empty() || to.empty() || from == to) return;
        result = runtime::replaceAll(p_strCadena, from, to);
    });
    return result;
}

void DescomponerFecha(const std::string& p_strFecha, std::int16_t& p_intDia, std::int16_t& p_intMes,
                      std::int16_t& p_intAnio)
{
    p_intDia = 0;
    p_intMes = 0;
    p_intAnio = 0;
    int stored = 0;
    std::string piece;
    auto close = [&] {
        ++stored;
        std::int16_t value = 0;
        const bool fits = digitsToInt16(piece, value);
        piece.clear();
        if (stored == 1 && fits) p_intDia = value;
        else if (stored == 2 && fits) p_intMes = value;
        else if (stored == 3) {
            if (fits) p_intAnio = value;
            // "01/01/<year>" read as a date: years of one or two digits are
            // completed by the window; a year the calendar does not hold
            // (above 9999, negative) keeps its number.
            const int year = regional::expandTwoDigitYear(p_intAnio);
            if (year >= runtime::Date::MinYear && year <= runtime::Date::MaxYear)
                p_intAnio = static_cast<std::int16_t>(year);
        }
    };
    for (std::size_t i = 0; i < p_strFecha.size(); ++i) {
        const char c = p_strFecha[i];
        const bool digit = runtime::isDigit(c);
        if (digit) piece.push_back(c);
        if (!digit || i + 1 == p_strFecha.size()) close();
    }
}

std::string strComponerFecha(std::int16_t p_intDia, std::int16_t p_intMes, std::int16_t p_intAnio)
{
    // The regional date form is fixed (day/month/year), so its separator is
    // always "/": it is not looked up for every date.
    std::string result;
    platform::guarded("", [&] {
        appendPadded(result, p_intDia, 2);
        result.push_back('/');
        appendPadded(result, p_intMes, 2);
        result.push_back('/');
        appendPadded(result, p_intAnio, 4);
    });
    return result;
}

std::string strExtraerTextoDelimitado(const std::string& p_strTexto, const std::string& p_strInicio,
                                      const std::string& p_strFin)
{
    const std::size_t start = p_strTexto.find(p_strInicio);
    if (start == std::string::npos || p_strInicio.empty()) return {};
    const std::size_t from = start + p_strInicio.size();
    if (from >= p_strTexto.size() || p_strFin.empty()) return {};
    const std::size_t end = p_strTexto.find(p_strFin, from);
    if (end == std::string::npos || end == from) return {};
    return p_strTexto.substr(from, end - from);
}

std::string strQuitarComillas(std::string p_strTexto)
{
    while (!p_strTexto.empty() && p_strTexto.front() == '"') p_strTexto = runtime::trim(p_strTexto.substr(1));
    while (!p_strTexto.empty() && p_strTexto.back() == '"')
        p_strTexto = runtime::trim(p_strTexto.substr(0, p_strTexto.size() - 1));
    return p_strTexto;
}

}  // namespace QLG_STR
