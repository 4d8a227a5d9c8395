// Trim, UCase and character-wise reading of UTF-8 texts for the base library.
#include "base/BaseText.h"

namespace basetext {

// Trims, capitalises, cuts and replaces UTF-8 text held as bytes. The functions that count or cut
// by characters step through the text with charBytes, which gives at least 1, so their loops end
// even on broken UTF-8. The offset given to it must lie inside the text. characters and firstChar
// return views, valid only while the caller's text lives; leftChars, rightChars and replaceAll
// return strings of their own.
std::string Trim(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && text[first] == ' ') ++first;
    while (last > first && text[last - 1] == ' ') --last;
    return std::string(text.substr(first, last - first));
}

std::string UCase(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            out.push_back(static_cast<char>(c - 'a' + 'A'));
        } else if (c == 0xC3 && i + 1 < text.size()) {
            // U+00E0..U+00FE (except U+00F7, the division sign) have their
            // capitals 0x20 below; U+00FF (ÿ) becomes U+0178.
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            // The lead byte stays the same: á is C3 A1, and A1 less 20 gives C3 81, Á.
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) {
                out.push_back(static_cast<char>(c));
                out.push_back(static_cast<char>(next - 0x20));
            } else if (next == 0xBF) {
                // Written as bytes because the lead changes as well; it is still two bytes, so the
                // result is as long as the text.
                out += "\xC5\xB8";
            } else {
                out.push_back(static_cast<char>(c));
                out.push_back(static_cast<char>(next));
            }
            // The second byte was handled together with its lead; without this step it would be
            // written twice.
            ++i;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::size_t charBytes(std::string_view text, std::size_t offset)
{
    const unsigned char lead = static_cast<unsigned char>(text[offset]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    // A character cut off by the end of the text counts byte by byte, which also keeps the loop
    // below from reading past the end.
    if (length == 1 || offset + length > text.size()) return 1;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[offset + k]) & 0xC0) != 0x80) return 1;
    return length;
}

std::vector<std::string_view> characters(std::string_view text)
{
    std::vector<std::string_view> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = charBytes(text, i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t charCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += charBytes(text, i)) ++count;
    return count;
}

std::string_view firstChar(std::string_view text)
{
    if (text.empty()) return {};
    return text.substr(0, charBytes(text, 0));
}

std::string leftChars(std::string_view text, std::size_t count)
{
    std::size_t i = 0;
    // Counts characters but advances in bytes: 2 of "año" takes 1 and then 2 bytes, giving "añ".
    for (std::size_t taken = 0; taken < count && i < text.size(); ++taken) i += charBytes(text, i);
    return std::string(text.substr(0, i));
}

std::string rightChars(std::string_view text, std::size_t count)
{
    const std::size_t total = charCount(text);
    // Also keeps total - count below from wrapping around, as both are unsigned.
    if (count >= total) return std::string(text);
    std::size_t i = 0;
    for (std::size_t skipped = 0; skipped < total - count; ++skipped) i += charBytes(text, i);
    return std::string(text.substr(i));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    // An empty pattern is found at every position without moving on, so the loop below would never
    // end.
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (true) {
        const std::size_t hit = text.find(from, at);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(at, hit - at));
        out.append(to);
        // Goes on behind the match, and the text put in is not searched again: "aa" to "a" turns
        // "aaa" into "aa".
        at = hit + from.size();
    }
    out.append(text.substr(at));
    return out;
}

}  // namespace basetext
