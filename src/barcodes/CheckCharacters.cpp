/*
 * Works out check characters by turning text into table positions, weighting or adding them, and
 * reducing the sum by the modulus of the symbology. Code 11, Code 39, Code 93 and Codabar take
 * their values through valuesIn, and the two with a C and a K also share weighted. The checks of 2
 * of 5 and MSI walk the digits themselves. Nothing is kept between calls.
 */
#include "barcodes/CheckCharacters.h"

#include <string_view>
#include <vector>

namespace barcodes {

namespace {

// The place in the table is the value, "A" being 10 and "-" 36, so the order must not change.
constexpr std::string_view kCode39 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
constexpr std::string_view kCode11 = "0123456789-";
constexpr std::string_view kCodabar = "0123456789-$:/.+ABCD";

std::vector<int> valuesIn(std::string_view table, const std::string& text) {
    std::vector<int> values;
    for (const char c : text) {
        const auto at = table.find(c);
        if (at != std::string_view::npos) values.push_back(static_cast<int>(at));
    }
    return values;
}

// Weights 1..limit from the last value, then again from 1.
int weighted(const std::vector<int>& values, int limit, int firstWeight) {
    // The values 1, 2, 3 with limit 10 give 3x1 + 2x2 + 1x3 = 10.
    int sum = 0;
    int weight = firstWeight;
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        sum += weight * *it;
        weight = weight == limit ? 1 : weight + 1;
    }
    return sum;
}

}  // namespace

int intCheckPeso31(const std::string& digits) {
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        // A skipped character does not use up a weight.
        if (*it < '0' || *it > '9') continue;
        sum += weight * (*it - '0');
        weight = 4 - weight;
    }
    const int r = sum % 10;
    return r == 0 ? 0 : 10 - r;
}

std::string strDatosI2of5(const std::string& text, bool p_booCheck) {
    std::string data = text;
    // The digits are drawn in pairs. With a check digit the data before it must have an odd
    // length, so "1234" becomes "01234" and then "012348"; without one, an odd length gets the
    // zero.
    if ((text.size() % 2 == 0) == p_booCheck) data.insert(0, "0");
    if (p_booCheck) data += std::to_string(intCheckPeso31(data));
    return data;
}

int intCheckMSI(const std::string& text) {
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    // For "1234" the odd places read "24", doubled 48; 4 + 8 plus the even places 1 + 3 is 16, so
    // the check is 4.
    std::string odd;
    int even = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counting from the last digit: the last is the 1st place.
        if ((digits.size() - i) % 2 == 1) odd += digits[i];
        else even += digits[i] - '0';
    }
    // Doubling a decimal text, digit by digit, so that long texts stay exact.
    std::string doubled;
    int carry = 0;
    for (auto it = odd.rbegin(); it != odd.rend(); ++it) {
        const int d = (*it - '0') * 2 + carry;
        doubled.insert(doubled.begin(), static_cast<char>('0' + d % 10));
        carry = d / 10;
    }
    if (carry) doubled.insert(doubled.begin(), static_cast<char>('0' + carry));
    int s = even;
    for (const char c : doubled) s += c - '0';
    return s % 10 == 0 ? 0 : 10 - s % 10;
}

std::string strChecksCode11(const std::string& text) {
    std::vector<int> values = valuesIn(kCode11, text);
    const int c = weighted(values, 10, 1) % 11;
    std::string checks(1, kCode11[static_cast<std::size_t>(c)]);
    if (text.size() > 10) {
        // C joins the values as the last one, so K covers it with weight 1.
        values.push_back(c);
        const int k = weighted(values, 9, 1) % 11;
        checks += kCode11[static_cast<std::size_t>(k)];
    }
    return checks;
}

char chrCheckCode39(const std::string& text) {
    int sum = 0;
    for (const int v : valuesIn(kCode39, text)) sum += v;
    return kCode39[static_cast<std::size_t>(sum % 43)];
}

std::string strChecksCode93(const std::string& text) {
    std::vector<int> values = valuesIn(kCode39, text);
    const int c = weighted(values, 20, 1) % 47;
    values.push_back(c);
    const int k = weighted(values, 15, 1) % 47;
    // Values 43 to 46 lie past the end of the table and must not index it.
    auto shown = [](int v) { return v < 43 ? kCode39[static_cast<std::size_t>(v)] : '_'; };
    return std::string{shown(c), shown(k)};
}

char chrCheckCodabar(const std::string& text, char start, char stop) {
    const auto s0 = kCodabar.find(start);
    const auto s1 = kCodabar.find(stop);
    if (s0 == std::string_view::npos || s1 == std::string_view::npos) return '\0';
    // Start A, stop B and "12" give 16 + 17 + 1 + 2 = 36, 4 over a multiple of 16, so the check is
    // value 12, ":".
    int s = static_cast<int>(s0 + s1);
    for (const int v : valuesIn(kCodabar, text)) s += v;
    return kCodabar[static_cast<std::size_t>(s % 16 == 0 ? 0 : 16 - s % 16)];
}

}  // namespace barcodes
