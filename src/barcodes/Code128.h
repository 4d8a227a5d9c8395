// The symbol values of the Code 128 symbols the barcode control draws: a
// plain Code 128 in one code set, and EAN-128 (start C, FNC1, automatic
// changes between sets C and B). Texts are UTF-8; the ANSI characters Ê, É,
// È, Å and Ä stand for the function values 102, 101, 100, 97 and 96 in
// EAN-128. The values run from the start character to the check character
// (when asked); the stop is not a value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace barcodes {

inline constexpr int kCode128StartA = 103;
inline constexpr int kCode128StartB = 104;
inline constexpr int kCode128StartC = 105;

// Code set 1 is B, 2 is C, any other A.
std::vector<int> code128Values(std::string_view text, int p_intSet, bool p_booCheck);
std::vector<int> ean128Values(std::string_view text, bool p_booCheck);
// Whether EAN-128 changes from set B to set C at the position (of the ANSI
// text): an even run of at least four digits starts there.
bool booCambiarModoC(std::string_view ansiText, std::size_t position);
// The check value: (start + sum of weight x value) mod 103, the weights 1, 2,
// 3... over the values after the start.
int code128Check(const std::vector<int>& valuesFromStart);

}  // namespace barcodes
