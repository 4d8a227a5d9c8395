/*
 * Computes the check digits of UPC and EAN numbers, shortens a UPC-A number to its UPC-E digits,
 * and picks the parity letters that carry a check value in UPC-E and in the supplements. The
 * functions share no state; the parity functions index fixed tables with values kept in range.
 */
#include "barcodes/UpcEan.h"

namespace barcodes {

namespace {

const char* const kParidadUPCE0[10] = {"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE", "EOEEOO",
                                       "EOOEEO", "EOOOEE", "EOEOEO", "EOEOOE", "EOOEOE"};
const char* const kParidadSup5[10] = {"EEOOO", "EOEOO", "EOOEO", "EOOOE", "OEEOO",
                                      "OOEEO", "OOOEE", "OEOEO", "OEOOE", "OOEOE"};

// Counting a non-digit as 0 keeps the table indexes within 0 to 9.
int digitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

}  // namespace

std::string UPCEANCheck(const std::string& text) {
    int sum = 0;
    // "123" gives 3x3 + 2x1 + 1x3 = 14, so the check is "6".
    int weight = 3;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        sum += weight * (*it - '0');
        weight = 4 - weight;
    }
    // A character below "0" can make the sum negative, and % keeps the sign; the added 10 brings
    // the remainder back to 0 to 9.
    const int r = ((sum % 10) + 10) % 10;
    return std::to_string(r == 0 ? 0 : 10 - r);
}

std::string strDigitosUPCE(const std::string& upca) {
    if (upca.size() < 12) return {};
    const std::string m = upca.substr(1, 5);
    const std::string p = upca.substr(6, 5);
    std::string digits;
    const std::string m345 = m.substr(2, 3);
    // "042100005264" splits into "42100" and "00526"; the third digit 1 before "00" gives "42" +
    // "526" + "1". The four conditions exclude one another.
    if (m345 == "000" || m345 == "100" || m345 == "200") digits = m.substr(0, 2) + p.substr(2, 3) + m[2];
    if (m345.substr(1) == "00" && m345[0] >= '3' && m345[0] <= '9') digits = m.substr(0, 3) + p.substr(3, 2) + "3";
    if (m[4] == '0' && m[3] >= '1' && m[3] <= '9') digits = m.substr(0, 4) + p[4] + "4";
    if (m[4] != '0') digits = m + p[4];
    return digits;
}

std::string strParidadUPCE(const std::string& upca, int numberSystem) {
    std::string letters = kParidadUPCE0[upca.size() >= 12 ? digitValue(upca[11]) : 0];
    if (numberSystem == 1) {
        for (char& c : letters) c = c == 'E' ? 'O' : 'E';
    }
    return letters;
}

std::string strParidadSup2(const std::string& digits) {
    const int value = digits.size() == 2 ? digitValue(digits[0]) * 10 + digitValue(digits[1]) : 0;
    static const char* const kLetters[4] = {"OO", "OE", "EO", "EE"};
    return kLetters[value % 4];
}

int intCheckSup5(const std::string& digits) {
    if (digits.size() != 5) return 0;
    // "12345" gives 3x9 + 9x6 = 81, so the value is 1 and the parity "EOEOO".
    const int odd = digitValue(digits[0]) + digitValue(digits[2]) + digitValue(digits[4]);
    const int even = digitValue(digits[1]) + digitValue(digits[3]);
    return (3 * odd + 9 * even) % 10;
}

std::string strParidadSup5(const std::string& digits) { return kParidadSup5[intCheckSup5(digits)]; }

}  // namespace barcodes
