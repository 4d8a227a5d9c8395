// Helpers shared by the record-format engine: the library's own box title,
// raising and showing failures, reading texts from value collections, the
// number readings of format-table columns, and records as character
// positions (records are UTF-8 inside; every position counts characters).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Failure.h"
#include "runtime/Collection.h"
#include "runtime/Error.h"
#include "runtime/Variant.h"

namespace formats {

// Title of the boxes that carry no title of their own.
inline constexpr const char* kLibraryTitle = "Fildor";

// An information box (OK button) with the given title.
void showInformation(const std::string& texto, const std::string& titulo);
// A plain box (OK only, no icon) with the library's title.
void showPlain(const std::string& texto);

[[noreturn]] void raiseFailure(const std::string& descripcion);

// The item of a collection; raises the collection's failure when it is missing.
const runtime::Variant& itemOf(const runtime::Collection& col, const runtime::Collection::Index& donde);
// A value as text (a whole number as its digits); raises 13 for an object.
std::string textOf(const runtime::Variant& valor);
// The collection that a value holds; raises 13 when it holds none.
runtime::Collection& collectionOf(const runtime::Variant& valor);
// Adds an item (with a key when given); raises the collection's failure.
void addItem(runtime::Collection& col, runtime::Variant valor);
void addItem(runtime::Collection& col, runtime::Variant valor, std::string_view clave);
// Removes the first item until none is left.
void removeAll(runtime::Collection& col);

// Number texts of the format tables. isNumberText is the program's "is it a
// number" test (blanks around, a sign, digits with "." or "," marks, an
// exponent); leadingNumber the value of the text's leading number with "."
// as decimal point, blanks ignored (0 when there is none).
bool isNumberText(std::string_view texto);
double leadingNumber(std::string_view texto);
// Rounded to the nearest whole number, halves to even; raises 6 when the
// result does not fit between the bounds.
std::int64_t roundHalfEven(double valor, std::int64_t minimo, std::int64_t maximo);

// Decimal digits of a whole number, "-" first when negative.
std::string digitsOf(std::int64_t valor);

// A record read by character positions. Plain ASCII records (the usual case)
// are addressed directly; others through an index of character offsets
// built once per record.
class RecordView {
public:
    RecordView(std::string_view texto);  // the text must outlive the view
    // A text known to be plain ASCII (a slice of an ASCII record), not scanned again.
    static RecordView ofAscii(std::string_view texto)
    {
        RecordView vista;
        vista.m_texto = texto;
        vista.m_caracteres = static_cast<std::int64_t>(texto.size());
        return vista;
    }
    std::int64_t length() const { return m_caracteres; }
    // Plain ASCII: a character a byte, so positions are offsets in text().
    bool isAscii() const { return m_offsets.empty(); }
    std::string_view text() const { return m_texto; }
    // `cuantos` characters from the 1-based position `inicio` (fewer when the
    // record ends sooner; empty when it ends before).
    std::string_view slice(std::int64_t inicio, std::int64_t cuantos) const
    {
        if (inicio < 1) inicio = 1;
        if (cuantos <= 0 || inicio > m_caracteres) return {};
        if (m_offsets.empty())
            return {m_texto.data() + (inicio - 1),
                    static_cast<std::size_t>(std::min<std::int64_t>(cuantos, m_caracteres - inicio + 1))};
        const std::size_t a = offset(inicio - 1);
        const std::size_t b = offset(inicio - 1 + cuantos);
        return m_texto.substr(a, b - a);
    }
    // Characters 1 .. hasta (the whole record when shorter).
    std::string_view upTo(std::int64_t hasta) const { return slice(1, hasta); }
    // From the 1-based position to the end ("" when the record is shorter).
    std::string_view from(std::int64_t inicio) const
    {
        if (inicio < 1) inicio = 1;
        if (inicio > m_caracteres) return {};
        return m_texto.substr(offset(inicio - 1));
    }

private:
    RecordView() = default;
    std::size_t offset(std::int64_t posicion0) const
    {
        if (posicion0 <= 0) return 0;
        if (posicion0 >= m_caracteres) return m_texto.size();
        return m_offsets.empty() ? static_cast<std::size_t>(posicion0) : m_offsets[static_cast<std::size_t>(posicion0)];
    }
    std::string_view m_texto;
    std::int64_t m_caracteres = 0;
    std::vector<std::uint32_t> m_offsets;  // empty for ASCII
};

// Copies and fills of the few bytes a field takes, without a library call
// up to 16 bytes (a copy reads everything before it writes, so the two may
// overlap).
inline void copyShort(char* destino, const char* origen, std::size_t n)
{
    if (n > 16) {
        std::memmove(destino, origen, n);
    } else if (n >= 8) {
        std::uint64_t a, b;
        std::memcpy(&a, origen, 8);
        std::memcpy(&b, origen + n - 8, 8);
        std::memcpy(destino, &a, 8);
        std::memcpy(destino + n - 8, &b, 8);
    } else if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, origen, 4);
        std::memcpy(&b, origen + n - 4, 4);
        std::memcpy(destino, &a, 4);
        std::memcpy(destino + n - 4, &b, 4);
    } else if (n > 0) {
        // One to three bytes: the first, the middle and the last.
        const char a = origen[0], b = origen[n / 2], c = origen[n - 1];
        destino[0] = a;
        destino[n / 2] = b;
        destino[n - 1] = c;
    }
}

// A split's value given again in place: a text is overwritten where it
// stands (the item is the caller's to change), sparing a new value and the
// end of the old one; any other value is replaced.
inline void overwriteValue(runtime::Variant& p_Actual, std::string_view p_Valor)
{
    if (std::string* previo = p_Actual.stringPtr()) {
        if (previo->size() == p_Valor.size())
            copyShort(previo->data(), p_Valor.data(), p_Valor.size());
        else
            previo->assign(p_Valor.data(), p_Valor.size());
    } else {
        p_Actual = runtime::Variant(p_Valor);
    }
}

inline void fillShort(char* destino, char c, std::size_t n)
{
    if (n > 16) {
        std::memset(destino, c, n);
    } else if (n >= 8) {
        const std::uint64_t w = 0x0101010101010101ull * static_cast<unsigned char>(c);
        std::memcpy(destino, &w, 8);
        std::memcpy(destino + n - 8, &w, 8);
    } else if (n >= 4) {
        const std::uint32_t w = 0x01010101u * static_cast<unsigned char>(c);
        std::memcpy(destino, &w, 4);
        std::memcpy(destino + n - 4, &w, 4);
    } else if (n > 0) {
        destino[0] = c;
        destino[n / 2] = c;
        destino[n - 1] = c;
    }
}

}  // namespace formats
