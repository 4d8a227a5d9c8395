// Shared helpers of the record-format engine.
#include "formats/FormatosComun.h"

#include <cmath>

#include "runtime/Text.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"

namespace formats {

void showInformation(const std::string& texto, const std::string& titulo)
{
    platform::MsgBox(texto, platform::vb::Information, titulo);
}

void showPlain(const std::string& texto) { platform::MsgBox(texto, platform::vb::OKOnly, kLibraryTitle); }

void raiseFailure(const std::string& descripcion) { throw platform::Failure(descripcion); }

// The reference points at the item find() located, so use it before the collection changes. A
// missing key raises InvalidCall, a missing position SubscriptOutOfRange.
const runtime::Variant& itemOf(const runtime::Collection& col, const runtime::Collection::Index& donde)
{
    if (const runtime::Variant* v = col.find(donde)) return *v;
    platform::raiseFailure(donde.isKey() ? runtime::err::InvalidCall : runtime::err::SubscriptOutOfRange);
}

std::string textOf(const runtime::Variant& valor)
{
    if (const std::string* s = valor.stringPtr()) return *s;
    // Refused before toString is tried, so an object is reported as a type mismatch whatever its
    // conversion would do.
    if (valor.isObject()) platform::raiseFailure(runtime::err::TypeMismatch);
    std::string texto;
    runtime::Error error;
    platform::check(valor.toString(texto, &error), error);
    return texto;
}

runtime::Collection& collectionOf(const runtime::Variant& valor)
{
    runtime::Collection* col = valor.collectionPtr();
    if (!col) platform::raiseFailure(runtime::err::TypeMismatch);
    return *col;
}

void addItem(runtime::Collection& col, runtime::Variant valor)
{
    runtime::Error error;
    platform::check(col.add(std::move(valor), &error), error);
}

void addItem(runtime::Collection& col, runtime::Variant valor, std::string_view clave)
{
    runtime::Error error;
    platform::check(col.add(std::move(valor), clave, &error), error);
}

// Taking position 1 each time removes the items in their order. A failed removal raises, which
// also keeps the loop from running forever.
void removeAll(runtime::Collection& col)
{
    while (col.count() > 0) {
        runtime::Error error;
        platform::check(col.remove(1, &error), error);
    }
}

// "-1.234,5" passes: points may repeat before the comma, as they never set decimal. "1,2.3" fails,
// since neither mark is accepted after the comma.
bool isNumberText(std::string_view texto)
{
    std::string_view t = runtime::trimView(texto);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool digitos = false;
    bool decimal = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (runtime::isDigit(c)) {
            digitos = true;
        } else if (c == ',' && !decimal) {
            decimal = true;  // the regional decimal comma
        } else if (c == '.' && !decimal) {
            // thousands point of the regional settings, or a plain decimal point
        } else {
            break;
        }
    }
    // A sign or marks alone, or an empty text, are not a number.
    if (!digitos) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        // An exponent mark needs at least one digit after it: "1e5" passes, "1e" and "1e+" do not.
        if (i >= t.size() || !runtime::isDigit(t[i])) return false;
        while (i < t.size() && runtime::isDigit(t[i])) ++i;
    }
    return i == t.size();
}

// "1 234.5kg" gives 1234.5. A comma ends the number, so "12,5" gives 12.
double leadingNumber(std::string_view texto)
{
    // Blanks, tabs and line feeds are skipped wherever they stand.
    std::string limpio;
    limpio.reserve(texto.size());
    for (char c : texto)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') limpio += c;
    std::size_t i = 0;
    bool negativo = false;
    if (i < limpio.size() && (limpio[i] == '+' || limpio[i] == '-')) negativo = limpio[i++] == '-';
    std::string numero;
    bool punto = false;
    for (; i < limpio.size(); ++i) {
        const char c = limpio[i];
        if (runtime::isDigit(c)) numero += c;
        else if (c == '.' && !punto) {
            punto = true;
            numero += c;
        } else break;
    }
    // Returns before the sign is applied, so "-" gives plain zero rather than negative zero.
    if (numero.empty() || numero == ".") return 0.0;
    if (i < limpio.size() && (limpio[i] == 'e' || limpio[i] == 'E' || limpio[i] == 'd' || limpio[i] == 'D')) {
        std::size_t j = i + 1;
        // A "d" exponent is rewritten with "e", the form strtod reads: "1D3" becomes "1e3", 1000.
        std::string exp = "e";
        if (j < limpio.size() && (limpio[j] == '+' || limpio[j] == '-')) exp += limpio[j++];
        std::size_t k = j;
        while (k < limpio.size() && runtime::isDigit(limpio[k])) exp += limpio[k++];
        // Without digits the exponent is dropped and the number kept: "5e+" gives 5.
        if (k > j) numero += exp;
    }
    double valor = std::strtod(numero.c_str(), nullptr);
    return negativo ? -valor : valor;
}

std::int64_t roundHalfEven(double valor, std::int64_t minimo, std::int64_t maximo)
{
    // A NaN would slip through both comparisons below, as each would be false, and reach the cast.
    if (!std::isfinite(valor)) platform::raiseFailure(runtime::err::Overflow);
    const double redondeado = std::nearbyint(valor);  // default mode: halves to even
    if (redondeado < static_cast<double>(minimo) || redondeado > static_cast<double>(maximo))
        platform::raiseFailure(runtime::err::Overflow);
    return static_cast<std::int64_t>(redondeado);
}

std::string digitsOf(std::int64_t valor) { return std::to_string(valor); }

RecordView::RecordView(std::string_view texto) : m_texto(texto)
{
    // m_offsets stays empty here, which is how isAscii(), slice() and offset() recognise a record
    // of one byte a character.
    if (runtime::isAscii(texto)) {
        m_caracteres = static_cast<std::int64_t>(texto.size());
        return;
    }
    // One offset a character: never more than a byte's worth, so made once.
    m_offsets.reserve(texto.size() + 1);
    // Stores the byte where each character starts. For "añb", four bytes in UTF-8, the offsets are
    // 0, 1 and 3, and the closing one is 4.
    for (std::size_t i = 0; i < texto.size();) {
        m_offsets.push_back(static_cast<std::uint32_t>(i));
        i += static_cast<unsigned char>(texto[i]) < 0x80 ? 1 : runtime::charBytes(texto, i);
    }
    // Counted before the closing offset is added, or the record would seem one character longer.
    m_caracteres = static_cast<std::int64_t>(m_offsets.size());
    m_offsets.push_back(static_cast<std::uint32_t>(texto.size()));
}

}  // namespace formats
