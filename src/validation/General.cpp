// General helpers on texts, numbers and collections. Lengths count
// characters, blanks are spaces only, and nothing here shows a message except
// the split into parts, which tells of a part that cannot be added.
#include "validation/General.h"

#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

#include <cmath>

namespace validation {

namespace {

// The aligners pass a filler of one character, so that `times` copies add exactly that many
// characters; zero copies give an empty text.
std::string repeat(std::string_view filler, std::size_t times)
{
    std::string out;
    out.reserve(filler.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += filler;
    return out;
}

// The filler's first character; empty when there is none.
std::string_view firstChar(std::string_view filler) { return runtime::leftChars(filler, 1); }

// Keeps the right end of a text that is too long: to 3 places with "0", "7" gives "007" and
// "12345" gives "345".
std::string alignRight(std::string_view s, std::size_t n, std::string_view filler)
{
    const std::size_t length = runtime::charCount(s);
    if (length < n) return repeat(filler, n - length) + std::string(s);
    return std::string(runtime::rightChars(s, n));
}

// Keeps the left end instead: "12345" to 3 places gives "123".
std::string alignLeft(std::string_view s, std::size_t n, std::string_view filler)
{
    const std::size_t length = runtime::charCount(s);
    if (length < n) return std::string(s) + repeat(filler, n - length);
    return std::string(runtime::leftChars(s, n));
}

// Aligns a number with its sign held in front of the filler. The sign takes one of the n places:
// "-5" to 4 places with "0" on the left gives "-" and "5" aligned to 3, so "-005". With n = 0 the
// sign alone remains. An empty filler or a negative length returns the number as it came.
template <class Align>
std::string alignNumber(std::string_view number, std::int16_t n, std::string_view filler, Align align)
{
    const std::string_view fill = firstChar(filler);
    if (fill.empty() || n < 0) return std::string(number);
    if (!number.empty() && (number[0] == '+' || number[0] == '-'))
        return std::string(1, number[0]) + align(number.substr(1), n > 0 ? std::size_t(n - 1) : 0, fill);
    return align(number, std::size_t(n), fill);
}

// Infinity counts as whole and NaN as having a fraction, since NaN differs from itself; dblTruncar
// hands both back through different exits.
bool hasFraction(double x) { return std::trunc(x) != x; }

// Searches `what` from byte `from`; exact or without regard to case.
std::size_t search(std::string_view where, std::string_view what, std::size_t from, bool caseSensitive)
{
    // Positions are bytes. Without regard to case, stretches of the same byte length as `what` are
    // compared, and the sum in the loop's condition avoids an unsigned subtraction that would wrap
    // when `what` is the longer text.
    if (caseSensitive) return where.find(what, from);
    for (std::size_t at = from; at + what.size() <= where.size(); ++at)
        if (runtime::equalsNoCase(where.substr(at, what.size()), what)) return at;
    return std::string_view::npos;
}

}  // namespace

bool General::booStrVacio(std::string_view p_strString) { return runtime::isBlank(p_strString); }

std::string General::strAddBS(std::string_view p_strPath)
{
    // Spaces around the path go before its end is looked at, so "/tmp/ " gets no second slash. A
    // blank path becomes "/".
    std::string path(runtime::trimView(p_strPath));
    if (path.empty() || path.back() != '/') path.push_back('/');
    return path;
}

std::string General::strGetShortFileName(std::string_view p_strFileName)
{
    // No short form is worked out: the name comes back unchanged, or empty when it is blank.
    if (booStrVacio(p_strFileName)) return {};
    return std::string(p_strFileName);
}

// ---- alignment -----------------------------------------------------------------

std::string General::strAlinNumeroDer(std::string_view p_strNumero, std::int16_t p_intLong,
                                      std::string_view p_strCarRelleno)
{
    return alignNumber(p_strNumero, p_intLong, p_strCarRelleno, alignRight);
}

std::string General::strAlinNumeroIzq(std::string_view p_strNumero, std::int16_t p_intLong,
                                      std::string_view p_strCarRelleno)
{
    // The filler goes after the digits, so "0" changes the value read: "-5" to 4 places gives
    // "-500".
    return alignNumber(p_strNumero, p_intLong, p_strCarRelleno, alignLeft);
}

// Here a sign is a character like the others: "-5" to 4 places with "0" gives "00-5", where
// strAlinNumeroDer gives "-005".
std::string General::strAlinCadenaDer(std::string_view p_strCadena, std::int16_t p_longitud,
                                      std::string_view p_strCarRelleno)
{
    const std::string_view fill = firstChar(p_strCarRelleno);
    if (fill.empty() || p_longitud < 0) return std::string(p_strCadena);
    return alignRight(p_strCadena, std::size_t(p_longitud), fill);
}

std::string General::strAlinCadenaIzq(std::string_view p_strCadena, std::int16_t p_longitud,
                                      std::string_view p_strCarRelleno)
{
    const std::string_view fill = firstChar(p_strCarRelleno);
    if (fill.empty() || p_longitud < 0) return std::string(p_strCadena);
    return alignLeft(p_strCadena, std::size_t(p_longitud), fill);
}

std::string General::strAlinCadenaCen(std::string_view p_strCadena, std::int16_t p_longitud,
                                      std::string_view p_strCarRelleno)
{
    const std::string_view fill = firstChar(p_strCarRelleno);
    if (fill.empty() || p_longitud < 0) return std::string(p_strCadena);
    const std::size_t n = std::size_t(p_longitud);
    const std::size_t length = runtime::charCount(p_strCadena);
    if (length >= n) return std::string(runtime::leftChars(p_strCadena, n));
    // The right side gets half the room, a half going to the even number.
    const std::size_t room = n - length;
    // Room 3 halves to 1, which is odd and goes up to 2, leaving 1 on the left. Room 5 halves to 2
    // and stays, leaving 3 on the left. An even room splits equally.
    std::size_t right = room / 2;
    if (room % 2 == 1 && right % 2 == 1) ++right;
    return repeat(fill, room - right) + std::string(p_strCadena) + repeat(fill, right);
}

// ---- numbers ---------------------------------------------------------------------

double General::dblMax(double p_dblNumero1, double p_dblNumero2)
{
    // A NaN on either side makes the comparison false, so the second number is returned; dblMin
    // then returns the first.
    return p_dblNumero1 >= p_dblNumero2 ? p_dblNumero1 : p_dblNumero2;
}

double General::dblMin(double p_dblNumero1, double p_dblNumero2)
{
    return p_dblNumero1 > p_dblNumero2 ? p_dblNumero2 : p_dblNumero1;
}

bool General::booBetween(std::int16_t p_intValor, std::int16_t p_intInicio, std::int16_t p_intFinal)
{
    // Both ends belong to the range; with the ends given in reverse order no value is inside.
    return p_intInicio <= p_intValor && p_intValor <= p_intFinal;
}

double General::dblRound(double p_dblNumero, std::int16_t p_intDecimales)
{
    if (!std::isfinite(p_dblNumero)) return 0;
    // A whole number needs no scaling, which also keeps very large ones from overflowing. Negative
    // decimals still go on, as they round to tens or hundreds: 1250 with -2 becomes 12.5, then 13,
    // then 1300.
    if (!hasFraction(p_dblNumero) && p_intDecimales >= 0) return p_dblNumero;
    const double factor = p_intDecimales == 0 ? 1.0 : std::pow(10.0, p_intDecimales);
    // Works on the size and puts the sign back afterwards, so halves go away from zero: -2.5 with
    // 0 decimals gives -3.
    const double scaled = std::fabs(p_dblNumero * factor);
    double rounded = std::floor(scaled);
    if (scaled - rounded >= 0.5) rounded += 1;
    const double result = std::copysign(rounded, p_dblNumero) / factor;
    // A scale that overflows or shrinks to 0 gives 0 rather than infinity or NaN.
    if (!std::isfinite(scaled) || !std::isfinite(result) || factor == 0) return 0;
    // Turns a negative zero into a plain one: -0.2 with 0 decimals would otherwise give -0.
    return result == 0 ? 0.0 : result;
}

double General::dblTruncar(double p_dblNumero, std::int16_t p_intDecimales)
{
    // Whole numbers come back as they are even with negative decimals, unlike in dblRound: 1250
    // with -2 stays 1250.
    if (!hasFraction(p_dblNumero)) return p_dblNumero;
    const double factor = std::pow(10.0, p_intDecimales);
    // floor goes down, not towards zero: with one decimal 1.25 gives 1.2 and -1.25 gives -1.3.
    const double result = std::floor(p_dblNumero * factor) / factor;
    // When the scaling fails the number itself is returned, where dblRound returns 0.
    if (!std::isfinite(result) || factor == 0) return p_dblNumero;
    return result;
}

runtime::Currency General::curRound(runtime::Currency p_curNumero, std::int16_t p_intDecimales)
{
    using runtime::Currency;
    if (p_curNumero.fractionRaw() == 0 && p_intDecimales >= 0) return p_curNumero;
    Currency factor, scaled;
    // The power of ten must itself fit a Currency and not vanish in it, since it divides further
    // down. Here, as at each later step that fails, the result is a zero amount.
    if (!Currency::fromDouble(std::pow(10.0, p_intDecimales), factor) || factor.isZero()) return Currency();
    if (!Currency::multiply(p_curNumero, factor, scaled)) return Currency();
    // Rounded on the amount's size, so that halves go away from zero.
    const std::uint64_t magnitude = scaled.raw() < 0 ? 0 - static_cast<std::uint64_t>(scaled.raw())
                                                     : static_cast<std::uint64_t>(scaled.raw());
    // The size is taken in unsigned arithmetic because the lowest 64-bit value has no positive
    // signed counterpart. For 1.25 with one decimal the scaled amount is 12.5: whole is 12, the
    // remainder is half of Scale, so 13 and then 1.3.
    std::uint64_t whole = magnitude / Currency::Scale;
    if (magnitude % Currency::Scale >= Currency::Scale / 2) ++whole;
    const double result = (scaled.isNegative() ? -1.0 : 1.0) * static_cast<double>(whole) / factor.toDouble();
    Currency out;
    if (!Currency::fromDouble(result, out)) return Currency();
    return out;
}

// ---- texts -----------------------------------------------------------------------

std::int16_t General::intTrocear(std::string_view p_strLinea, std::string_view p_strSeparador,
                                 std::vector<std::string>& p_strDestino)
{
    // Beyond the system's 16-bit lengths (in characters): array untouched.
    if (runtime::charCount(p_strLinea) > 32767) return 0;
    // The array holds one empty text from here on, so an empty line returns 0 although the array
    // has one element.
    p_strDestino.assign(1, std::string());
    if (p_strLinea.empty()) return 0;
    if (p_strSeparador.empty()) {
        // Nothing to split at: the line is one part.
        p_strDestino[0] = std::string(p_strLinea);
        return 1;
    }
    std::int16_t count = 0;
    std::size_t at = 0;
    // Ends as soon as the text is used up, so a separator at the very end opens no further part:
    // "a;b;" gives 2 parts, while ";a" gives an empty one and "a", and "a;;b" gives 3.
    while (at < p_strLinea.size()) {
        // The count is returned in 16 bits; stopping here keeps the increment below from
        // overflowing.
        if (count == 32767) break;
        const std::size_t found = p_strLinea.find(p_strSeparador, at);
        const std::size_t end = found == std::string_view::npos ? p_strLinea.size() : found;
        // The first part fills the element made by assign; adding one only from the second on
        // keeps the array's size equal to the count.
        if (count > 0) p_strDestino.emplace_back();
        p_strDestino.back() = std::string(p_strLinea.substr(at, end - at));
        ++count;
        at = found == std::string_view::npos ? p_strLinea.size() : found + p_strSeparador.size();
    }
    return count;
}

std::string General::strOemToAnsi(std::string_view p_strOEM)
{
    std::string bytes;
    // The text arrives as UTF-8, so its ANSI bytes are recovered first, and those are what gets
    // read as OEM. If they cannot be recovered the text is returned unchanged.
    if (!platform::fromUtf8(platform::CodePage::Ansi, p_strOEM, bytes)) return std::string(p_strOEM);
    return platform::toUtf8(platform::CodePage::Ansi, platform::oemToAnsi(bytes));
}

std::string General::strAnsiToOem(std::string_view p_strANSI)
{
    std::string bytes;
    if (!platform::fromUtf8(platform::CodePage::Ansi, p_strANSI, bytes)) return std::string(p_strANSI);
    // The OEM bytes are read as if they were ANSI to give a UTF-8 text, the form strOemToAnsi
    // takes as its input.
    return platform::toUtf8(platform::CodePage::Ansi, platform::ansiToOem(bytes));
}

std::string General::strSustituirString(std::string_view p_strDonde, std::string_view p_strOrigen,
                                        std::string_view p_strDestino, bool p_booCaseSensitive,
                                        std::int16_t p_intVeces)
{
    if (p_strDonde.empty()) return {};
    // An empty searched text would match at every position, so it must be turned away before any
    // search. A count of 0 replaces nothing; a negative one sets no limit.
    if (p_strOrigen.empty() || p_intVeces == 0) return std::string(p_strDonde);
    std::string result(p_strDonde);

    // A negative count with a replacement that holds the searched text would
    // find its own insertion for ever: every occurrence of the original text
    // is replaced once instead, scanning on after each replacement.
    if (p_intVeces < 0 && search(p_strDestino, p_strOrigen, 0, p_booCaseSensitive) != std::string_view::npos) {
        // `result` is only read in this branch, so `at` always points into the original text: "a"
        // by "ba" in "a-a" gives "ba-ba".
        std::string out;
        std::size_t at = 0;
        for (;;) {
            const std::size_t found = search(result, p_strOrigen, at, p_booCaseSensitive);
            if (found == std::string_view::npos) break;
            out.append(result, at, found - at);
            out.append(p_strDestino);
            at = found + p_strOrigen.size();
        }
        out.append(result, at, std::string::npos);
        return out;
    }

    // Otherwise each search starts where the last replacement began. With a
    // negative count this ends: every new match uses up text after the
    // replacement, of which there is less each time.
    long remaining = p_intVeces;
    std::size_t from = 0;
    for (;;) {
        const std::size_t found = search(result, p_strOrigen, from, p_booCaseSensitive);
        if (found != std::string_view::npos) result.replace(found, p_strOrigen.size(), p_strDestino);
        --remaining;
        if (remaining == 0 || found == std::string_view::npos) break;
        // Not moved past the replacement, so what was put in can form a new match with the text
        // after it: two spaces replaced by one, with a negative count, bring four spaces down to
        // one.
        from = found;
    }
    return result;
}

// ---- collections -------------------------------------------------------------------

std::int32_t General::lngClearColeccion(const runtime::CollectionPtr& p_col)
{
    if (!p_col) return 0;
    const std::int32_t count = p_col->count();
    // Positions start at 1 and the rest move up after each removal, so the first is removed as
    // many times as there were elements.
    for (std::int32_t i = 0; i < count; ++i) p_col->remove(1);
    return count;
}

std::int32_t General::lngBorrarColeccion(runtime::CollectionPtr& p_col)
{
    if (!p_col) return 0;
    // Emptied before the pointer is dropped, so that other holders of the same collection also
    // find it empty.
    const std::int32_t count = lngClearColeccion(p_col);
    p_col.reset();
    return count;
}

bool General::booExisteClave(const runtime::CollectionPtr& p_col, std::string_view p_strClave)
{
    if (!p_col) return true;
    // Tests the key by adding an empty element under it: a refusal is taken as the key being
    // there. The collection changes for a moment, so this must not run while someone walks through
    // it. No collection at all also answers true.
    if (!p_col->add(runtime::Variant(""), p_strClave)) return true;
    // Takes the trial element out again; should that fail, the key is now present and the answer
    // is true.
    return !p_col->remove(runtime::Collection::Index(p_strClave));
}

bool General::booDescomponerCadena(std::string_view p_strCadena, const runtime::CollectionPtr& p_Partes,
                                   std::string_view p_strSeparador, bool p_booAgregarPartesVacias,
                                   bool p_booUtilizarValorComoClave)
{
    const int information = platform::vb::OKOnly | platform::vb::Information;
    if (!p_Partes) {
        platform::MsgBox(runtime::standardDescription(runtime::err::ObjectNotSet), information,
                         "Descomponer Cadena");
        return false;
    }
    // Whatever the caller had in the collection is lost, even when the text turns out to be empty.
    p_Partes->clear();
    // Empty parts are left out when the value is also the key, whatever the caller asked, as they
    // would have an empty key.
    const bool addEmpty = p_booAgregarPartesVacias && !p_booUtilizarValorComoClave;
    bool result = true;
    std::string part;
    const auto close = [&] {
        const std::string trimmed(runtime::trimView(part));
        // The part is done with even when it cannot be added, so that it does
        // not run on into the next one.
        part.clear();
        if (trimmed.empty() && !addEmpty) return;
        runtime::Error error;
        const bool added = p_booUtilizarValorComoClave ? p_Partes->add(runtime::Variant(trimmed), trimmed, &error)
                                                       : p_Partes->add(runtime::Variant(trimmed), &error);
        // A refused part makes the result false, but the remaining parts are still added.
        if (!added) {
            platform::MsgBox(error.description, information, "Agregar Parte");
            result = false;
        }
    };
    std::size_t at = 0;
    while (at < p_strCadena.size()) {
        const std::string_view character = p_strCadena.substr(at, runtime::charBytes(p_strCadena, at));
        at += character.size();
        // One character is compared with the whole separator, so a separator of several characters
        // never matches and the text stays one part. The test comes before the control characters
        // are replaced, which lets a tab or a line feed serve as separator.
        if (character == p_strSeparador) {
            close();
            continue;
        }
        // Characters of several bytes take the value 'x' for the test only and are copied whole.
        // Control characters listed below become spaces, so "a", tab, "b" gives "a b", and those
        // at a part's ends are trimmed off in close.
        const char c = character.size() == 1 ? character[0] : 'x';
        if (c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == 27) part.push_back(' ');
        else part += character;
    }
    // Closes the last part, which has no separator after it. Unlike in intTrocear, "a;" with empty
    // parts allowed gives "a" and an empty part.
    close();
    return result;
}

}  // namespace validation
