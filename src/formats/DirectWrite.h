// The in-place writing of one plain value shared by the record builders'
// fast paths: a text or an unsigned number laid at its place exactly as the
// appending path formats it, or refused (then that path takes it).
#pragma once

#include <cstdint>
#include <cstring>

#include "formats/ClsCampo.h"
#include "formats/FormatosComun.h"

namespace formats::direct {

// Tests of eight bytes at a time; each is exact as to whether any byte of
// the word qualifies (the high bit of such a byte is set in the answer).
constexpr std::uint64_t kUnos = 0x0101010101010101ull;
constexpr std::uint64_t kAltos = 0x8080808080808080ull;
// A byte outside printable ASCII (below 0x20, or 0x80 and over).
constexpr std::uint64_t notPrintable(std::uint64_t w) { return ((w - kUnos * 0x20) | w) & kAltos; }
// A byte other than a digit.
constexpr std::uint64_t notDigit(std::uint64_t w) { return ((w - kUnos * '0') | (w + kUnos * (127 - '9')) | w) & kAltos; }

// The bytes of a short text as words (the last one overlapping the one
// before); the filling of a word shorter than eight bytes is digits, which
// count for nothing in either test.
template <typename Test>
inline std::uint64_t examine(const char* p, std::size_t n, Test test)
{
    std::uint64_t marcas = 0;
    std::uint64_t w, v;
    if (n >= 8 && n <= 16) {
        std::memcpy(&w, p, 8);
        std::memcpy(&v, p + n - 8, 8);
        marcas = test(w) | test(v);
    } else if (n > 16) {
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::memcpy(&w, p + i, 8);
            marcas |= test(w);
        }
        std::memcpy(&w, p + n - 8, 8);
        marcas |= test(w);
    } else if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        marcas = test(a | static_cast<std::uint64_t>(b) << 32);
    } else if (n > 0) {
        w = 0x3030303030303030ull;
        for (std::size_t i = 0; i < n; ++i) w = (w << 8) | static_cast<unsigned char>(p[i]);
        marcas = test(w);
    }
    return marcas;
}

// Writes one value in place (see writeDirectFields); false for a value that
// is left to the appending path.
inline bool writeField(const DirectField& campo, char* destino, const char* p, std::size_t n)
{
    const std::size_t L = static_cast<std::size_t>(campo.longitud);
    if (campo.escritura == DirectField::Escritura::Texto) {
        // Anything outside printable ASCII (a control character that
        // formatting drops, a character of several bytes) takes the
        // appending path.
        if (examine(p, n, notPrintable)) return false;
        // Trimmed, cut to L and padded with spaces to L: once the leading
        // spaces are gone that is the first L bytes, padded, since trailing
        // spaces that are cut off come back as padding.
        while (n > 0 && *p == ' ') ++p, --n;
        if (n >= L) {
            copyShort(destino, p, L);
        } else {
            copyShort(destino, p, n);
            fillShort(destino + n, ' ', L - n);
        }
        return true;
    }
    // An unsigned number of digits only (one with spaces around or anything
    // else takes the appending path).
    if (examine(p, n, notDigit)) return false;
    // Zeros stripped and zeros put back to L: only the zeros beyond L go.
    while (n > L && n > 1 && *p == '0') ++p, --n;
    if (n > L) return false;
    const std::string_view prefijo = campo.prefijo;
    const std::string_view sufijo = campo.sufijo;
    if (!prefijo.empty()) {
        copyShort(destino, prefijo.data(), prefijo.size());
        destino += prefijo.size();
    }
    if (n < L) fillShort(destino, '0', L - n);
    copyShort(destino + (L - n), p, n);
    if (!sufijo.empty()) copyShort(destino + L, sufijo.data(), sufijo.size());
    return true;
}

}  // namespace formats::direct
