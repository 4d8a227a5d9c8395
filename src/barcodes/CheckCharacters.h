// The check characters of the other 1-D symbologies of the barcode control,
// and the texts they print. Characters outside a symbology's table are left
// out of its check.
#pragma once

#include <string>

namespace barcodes {

// Interleaved 2 of 5: a "0" in front when needed for an even length, then
// the check digit (weights 3, 1... from the last digit) when asked.
std::string strDatosI2of5(const std::string& text, bool p_booCheck);
// Weights 3, 1... from the last digit; the digit that makes the sum end in 0.
int intCheckPeso31(const std::string& digits);
// MSI: the odd places from the last, as a number, doubled and summed by
// digits, plus the even places.
int intCheckMSI(const std::string& text);
// Code 11: C, and K when the text is longer than ten characters ("-" is 10).
std::string strChecksCode11(const std::string& text);
// Code 39: the character of the sum mod 43.
char chrCheckCode39(const std::string& text);
// Code 93: C and K (mod 47); a shift value shows as "_".
std::string strChecksCode93(const std::string& text);
// Codabar: (16 - s mod 16) over start, stop and data; '\0' for an unknown
// start or stop character.
char chrCheckCodabar(const std::string& text, char start, char stop);

}  // namespace barcodes
