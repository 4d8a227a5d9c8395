// The words of a natural person's name, as both the main program's rules and
// the print module's count them: a comma is a blank, a run of blanks is one.
#pragma once

#include <cstdint>
#include <string_view>

namespace validation {

// Walks a name (trimmed) as the formatted name is built: every blank kept
// ends a word (a blank is added after the last). Each character kept is
// handed to `keep`; the answer is the number of words.
template <class Keep>
std::int16_t RecorrerPalabrasNombre(std::string_view p_strNombre, Keep&& keep)
{
    std::int16_t palabras = 0;
    char anterior = '\0';
    const auto paso = [&](char c) {
        if (c == ',') c = ' ';
        if (c != ' ') {
            keep(c);
        } else if (anterior != ' ') {
            keep(c);
            ++palabras;
        }
        anterior = c;
    };
    for (char c : p_strNombre) paso(c);
    paso(' ');
    return palabras;
}

// The runs of characters other than the blank and the comma: a text of
// blanks and commas alone has none.
inline std::int16_t intNumeroPalabras(std::string_view p_strNombre)
{
    while (!p_strNombre.empty() && (p_strNombre.front() == ' ' || p_strNombre.front() == ','))
        p_strNombre.remove_prefix(1);
    if (p_strNombre.empty()) return 0;
    return RecorrerPalabrasNombre(p_strNombre, [](char) {});
}

}  // namespace validation
