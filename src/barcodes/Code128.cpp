/*
 * Turns text into the list of Code 128 symbol values, working on the ANSI form so that one byte is
 * one character. The plain variant stays in the set it is given, apart from a last odd character
 * in set C. The EAN-128 variant starts in set C and moves between C and B as the text demands.
 * Both append the check value last, since it is computed over everything before it.
 */
#include "barcodes/Code128.h"

#include "platform/CodePage.h"

namespace barcodes {

namespace {

// In set C the value 99 is the digit pair 99, so kCodeC may be written only while set B is in
// force.
constexpr int kCodeB = 100;
constexpr int kCodeC = 99;
constexpr int kFnc1 = 102;
constexpr int kHash = 3;  // "#" in set B, for characters the set lacks

bool digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Set B: space to "~" except the vertical bar, whose place holds a function.
int valueB(unsigned char c) {
    if (c < 0x20 || c > 0x7E || c == 0x7C) return -1;
    return c - 0x20;
}

int valueA(unsigned char c) {
    // "A" is 33; control characters follow at 64 to 95, and small letters have no value here.
    if (c >= 0x20 && c <= 0x5F) return c - 0x20;
    if (c < 0x20) return c + 64;
    return -1;
}

// The function value an ANSI special character stands for, or -1.
int functionValue(unsigned char c) {
    switch (c) {
    case 202: return 102;
    case 201: return 101;
    case 200: return 100;
    case 197: return 97;
    case 196: return 96;
    default: return -1;
    }
}

}  // namespace

int code128Check(const std::vector<int>& values) {
    if (values.empty()) return 0;
    // The start value counts once and the next value also has weight 1: {104, 33, 34} gives 104 +
    // 33 + 68 = 205, and 205 mod 103 is 102.
    long sum = values[0];
    for (std::size_t i = 1; i < values.size(); ++i) sum += static_cast<long>(i) * values[i];
    return static_cast<int>(sum % 103);
}

bool booCambiarModoC(std::string_view text, std::size_t position) {
    std::size_t run = 0;
    while (position + run < text.size() && digit(static_cast<unsigned char>(text[position + run]))) ++run;
    // In "12345" the run of five is odd, so the first digit stays in set B and the change comes at
    // the second, where four remain.
    return run >= 4 && run % 2 == 0;
}

std::vector<int> code128Values(std::string_view utf8, int p_intSet, bool p_booCheck) {
    const std::string text = platform::fromUtf8Lossy(platform::CodePage::Ansi, utf8);
    std::vector<int> values;
    if (p_intSet == 2) {
        values.push_back(kCode128StartC);
        std::size_t p = 0;
        // "12345" gives 105, 12, 34, then 100 and 21 for the single "5" in set B.
        for (; p + 1 < text.size(); p += 2) {
            const auto a = static_cast<unsigned char>(text[p]);
            const auto b = static_cast<unsigned char>(text[p + 1]);
            if (digit(a) && digit(b)) values.push_back((a - '0') * 10 + (b - '0'));
        }
        if (p < text.size()) {
            // A last single character goes in set B.
            const int v = valueB(static_cast<unsigned char>(text[p]));
            if (v >= 0) {
                values.push_back(kCodeB);
                values.push_back(v);
            }
        }
    } else {
        const bool setB = p_intSet == 1;
        values.push_back(setB ? kCode128StartB : kCode128StartA);
        for (const char ch : text) {
            const int v = setB ? valueB(static_cast<unsigned char>(ch)) : valueA(static_cast<unsigned char>(ch));
            if (v >= 0) values.push_back(v);
        }
    }
    if (p_booCheck) values.push_back(code128Check(values));
    return values;
}

std::vector<int> ean128Values(std::string_view utf8, bool p_booCheck) {
    const std::string text = platform::fromUtf8Lossy(platform::CodePage::Ansi, utf8);
    std::vector<int> values{kCode128StartC};
    bool modeC = true;
    // "A1234" gives 105, 102, 100, 33, 99, 12, 34. The change back to set C is tested before the
    // character is encoded, so its pair already goes out in set C.
    for (std::size_t p = 0; p < text.size(); ++p) {
        const auto c = static_cast<unsigned char>(text[p]);
        const int function = functionValue(c);
        auto setB = [&] {
            const int v = function >= 0 ? function : valueB(c);
            values.push_back(v >= 0 ? v : kHash);
        };
        if (p == 0) values.push_back(kFnc1);
        if (!modeC && booCambiarModoC(text, p)) {
            values.push_back(kCodeC);
            modeC = true;
        }
        if (modeC) {
            if (p + 1 < text.size() && digit(c) && digit(static_cast<unsigned char>(text[p + 1]))) {
                values.push_back((c - '0') * 10 + (text[p + 1] - '0'));
                ++p;
            } else if (function >= 100) {
                values.push_back(function);
            } else {
                values.push_back(kCodeB);
                setB();
                modeC = false;
            }
        } else {
            setB();
        }
    }
    if (p_booCheck) values.push_back(code128Check(values));
    return values;
}

}  // namespace barcodes
