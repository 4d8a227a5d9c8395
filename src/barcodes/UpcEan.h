// The check digits and parities of the UPC and EAN symbols the barcode
// control draws, and the digits of UPC-E from a 12-digit UPC-A number.
#pragma once

#include <string>

namespace barcodes {

// Weights 3, 1, 3... from the last character; "0" when the sum ends in 0.
std::string UPCEANCheck(const std::string& text);
// The six UPC-E digits of a UPC-A number of 12 characters ("" when no
// zero-suppression rule applies or the text is shorter).
std::string strDigitosUPCE(const std::string& upca);
// The parity letters (E even, O odd) of the six UPC-E digits for the check
// digit (12th character) and the number system (1 or another).
std::string strParidadUPCE(const std::string& upca, int numberSystem);
// Parities of the 2- and 5-digit supplements; the 5-digit check value.
std::string strParidadSup2(const std::string& digits);
int intCheckSup5(const std::string& digits);
std::string strParidadSup5(const std::string& digits);

}  // namespace barcodes
