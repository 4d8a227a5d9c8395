// Reading Jet date literals and the layer's stored date texts. Parsing is by
// hand: this runs for every date field of every row read.
#include "platform/db/JetSqlDate.h"

#include "runtime/Text.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace db {

namespace {

// Turns the inside of a Jet date literal into SQLite text, and converts stored texts to and from
// runtime Dates. The literal path moves one shared position through the text: the small readers
// advance it past what they accept, and the caller succeeds only if it ends at the last character.
// Stored texts have fixed widths, so they are checked and read by index instead. Ranges are
// checked before a literal's text is written, because the two-digit formatting only pads.
bool readNumber(std::string_view text, std::size_t& at, int& value, int& digits)
{
    value = 0;
    digits = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        // A fifth digit fails the read instead of starting another number, so the value stays
        // within 9999 and cannot overflow.
        if (digits == 4) return false;
        value = value * 10 + (text[at] - '0');
        ++digits;
        ++at;
    }
    return digits > 0;
}

void skipBlanks(std::string_view text, std::size_t& at)
{
    while (at < text.size() && text[at] == ' ') ++at;
}

std::string two(int v)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", v);
    return buffer;
}

// "h:mm[:ss] [AM|PM]" from `at` to the end.
bool readTime(std::string_view text, std::size_t& at, int& h, int& m, int& s)
{
    int digits = 0;
    if (!readNumber(text, at, h, digits) || digits > 2) return false;
    if (at >= text.size() || text[at] != ':') return false;
    ++at;
    if (!readNumber(text, at, m, digits) || digits > 2) return false;
    s = 0;
    if (at < text.size() && text[at] == ':') {
        ++at;
        if (!readNumber(text, at, s, digits) || digits > 2) return false;
    }
    skipBlanks(text, at);
    // Text other than AM or PM is left unread and does not fail here; callers notice it because
    // `at` stops short of the end.
    if (at < text.size()) {
        const std::string rest = runtime::toUpper(text.substr(at));
        if (rest == "AM" || rest == "PM") {
            // With a mark the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 3 PM
            // becomes 15, while 0 AM or 13 PM fails.
            if (h < 1 || h > 12) return false;
            if (rest == "AM" && h == 12) h = 0;
            if (rest == "PM" && h != 12) h += 12;
            at = text.size();
        }
    }
    // Upper bounds are enough, since readNumber accepts no sign.
    return h <= 23 && m <= 59 && s <= 59;
}

}  // namespace

bool jetDateLiteralToSqlite(std::string_view inside, std::string& out)
{
    std::size_t at = 0;
    skipBlanks(inside, at);
    int a = 0, b = 0, c = 0, da = 0, db_ = 0, dc = 0;
    const std::size_t start = at;
    if (!readNumber(inside, at, a, da)) return false;
    if (at < inside.size() && inside[at] == ':') {
        // The first number turned out to be an hour, so reading goes back to it and readTime takes
        // the whole text: 9:05 gives 09:05:00.
        at = start;
        int h, m, s;
        if (!readTime(inside, at, h, m, s)) return false;
        skipBlanks(inside, at);
        if (at != inside.size()) return false;
        out = two(h);
        out.append(":").append(two(m)).append(":").append(two(s));
        return true;
    }
    if (at >= inside.size()) return false;
    const char sep = inside[at];
    if (sep != '/' && sep != '-' && sep != '.') return false;
    ++at;
    if (!readNumber(inside, at, b, db_) || at >= inside.size() || inside[at] != sep) return false;
    ++at;
    if (!readNumber(inside, at, c, dc)) return false;
    int day, month, year;
    // The count of digits decides the order, not the value: 2024-03-05 is year first, 05-03-2024
    // day first.
    if (da == 4) {  // year first
        year = a;
        month = b;
        day = c;
        if (db_ > 2 || dc > 2) return false;
    } else {
        if (da > 2 || db_ > 2 || (dc != 2 && dc != 4)) return false;
        day = a;
        month = b;
        year = dc == 2 ? (c < 30 ? 2000 + c : 1900 + c) : c;
    }
    if (!runtime::Date::isValidDate(day, month, year)) return false;
    out = std::to_string(year);
    while (out.size() < 4) out.insert(out.begin(), '0');
    out.append("-").append(two(month)).append("-").append(two(day));
    skipBlanks(inside, at);
    if (at == inside.size()) return true;
    int h, m, s;
    // On failure from here on, `out` already holds the date part, so it means something only when
    // the result is true.
    if (!readTime(inside, at, h, m, s)) return false;
    skipBlanks(inside, at);
    if (at != inside.size()) return false;
    out.append(" ").append(two(h)).append(":").append(two(m)).append(":").append(two(s));
    return true;
}

bool parseStoredDate(std::string_view text, runtime::Date& out)
{
    auto digit = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    // Checks neither bounds nor digits; each call follows digit() tests of the same positions.
    auto num = [&](std::size_t i, std::size_t n) {
        int v = 0;
        for (std::size_t k = 0; k < n; ++k) v = v * 10 + (text[i + k] - '0');
        return v;
    };
    // A time alone keeps these defaults, 30 December 1899, which is day zero of Jet dates.
    int year = 1899, month = 12, day = 30, h = 0, m = 0, s = 0;
    std::size_t at = 0;
    if (text.size() >= 10 && digit(0) && digit(1) && digit(2) && digit(3) && text[4] == '-' &&
        digit(5) && digit(6) && text[7] == '-' && digit(8) && digit(9)) {
        year = num(0, 4);
        month = num(5, 2);
        day = num(8, 2);
        at = 10;
        if (at == text.size()) return runtime::Date::fromDMY(day, month, year, out);
        if (text[at] != ' ' && text[at] != 'T') return false;
        ++at;
    }
    // `at` is never past the end here, so the unsigned subtraction cannot wrap.
    if (text.size() - at >= 5 && digit(at) && digit(at + 1) && text[at + 2] == ':' &&
        digit(at + 3) && digit(at + 4)) {
        h = num(at, 2);
        m = num(at + 3, 2);
        at += 5;
        if (at + 3 <= text.size() && text[at] == ':' && digit(at + 1) && digit(at + 2)) {
            s = num(at + 1, 2);
            at += 3;
        }
        // Incomplete seconds are not consumed, so 10:30:5 stops at its second colon and is
        // refused.
        if (at != text.size()) return false;
        return runtime::Date::fromParts(day, month, year, h, m, s, out);
    }
    return false;
}

std::string storedDateText(const runtime::Date& date)
{
    const bool hasTime = date.timeFraction() != 0.0;
    // Day zero at midnight has no time part, so it falls through and is written as a date.
    if (date.dayNumber() == 0 && hasTime) return date.toTime();
    if (!hasTime) return date.toISO();
    return date.toISO() + " " + date.toTime();
}

}  // namespace db
