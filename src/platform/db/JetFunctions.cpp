// The Jet functions of statements, as SQLite functions. Null in gives Null
// out, as in Jet; a bad argument (a negative length, a start before 1) fails
// the statement with "Argumento no válido." rather than guessing.
#include "platform/db/JetFunctions.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/db/JetSqlDate.h"
#include "runtime/Date.h"
#include "runtime/Text.h"
#include "runtime/SystemTexts.h"

namespace db {

namespace {

// ---- UTF-8 ------------------------------------------------------------------

// The code points of a text; a byte that is not UTF-8 reads as itself.
std::u32string codePoints(std::string_view s)
{
    std::u32string out;
    // The byte count is an upper bound for the number of code points, so the loop does not
    // reallocate.
    out.reserve(s.size());
    char32_t c = 0;
    for (std::size_t at = 0; at < s.size();) {
        const std::size_t length = runtime::decodeChar(s, at, c);
        out += c;
        // A length of 0 still moves on by one byte; without that the loop would never end on
        // malformed text.
        at += length == 0 ? 1 : length;
    }
    return out;
}

// Encodes `count` code points starting at `from`, cut at the end of the text; a `from` past the
// end gives an empty string.
std::string utf8(const std::u32string& cps, std::size_t from = 0, std::size_t count = std::u32string::npos)
{
    std::string out;
    // npos is handled apart because from + npos would wrap around: with from = 2 the sum is 1, and
    // nothing would be copied.
    const std::size_t end = count == std::u32string::npos ? cps.size() : std::min(cps.size(), from + count);
    for (std::size_t i = from; i < end; ++i) runtime::appendChar(out, cps[i]);
    return out;
}

// ---- LIKE -------------------------------------------------------------------

// Over the code points of a text, or over its bytes when both texts are
// plain ASCII (each byte its code point): the same steps either way, with
// no copy of the text to make.
inline char32_t charAt(const std::u32string& s, std::size_t i) { return s[i]; }
// Goes through unsigned char because plain char may be signed, and a negative value would widen to
// a huge code point.
inline char32_t charAt(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// Tests c against the bracketed class at p[pi], ignoring case. The return value says whether the
// class is well formed, and `ok` whether c fits it. Without a closing bracket it returns false and
// leaves pi and ok untouched, so the caller can take "[" literally.
template <class Text>
bool matchClass(const Text& p, std::size_t& pi, char32_t c, bool& ok)
{
    // p[pi] is '['; on return pi is past ']'.
    std::size_t i = pi + 1;
    bool negate = false;
    if (i < p.size() && charAt(p, i) == '!') {
        negate = true;
        ++i;
    }
    bool found = false;
    bool first = true;
    // `first` lets a "]" directly after "[" or "[!" count as a member instead of closing the
    // class.
    while (i < p.size() && (charAt(p, i) != ']' || first)) {
        first = false;
        char32_t lo = runtime::toLowerChar(charAt(p, i));
        char32_t hi = lo;
        // A "-" makes a range only between two members; in "[a-]" it stands for itself. For
        // "[a-c]" lo is 'a', hi is 'c', and i skips to the 'c', so that the step below lands on
        // "]".
        if (i + 2 < p.size() && charAt(p, i + 1) == '-' && charAt(p, i + 2) != ']') {
            hi = runtime::toLowerChar(charAt(p, i + 2));
            i += 2;
        }
        const char32_t lc = runtime::toLowerChar(c);
        if (lc >= lo && lc <= hi) found = true;
        ++i;
    }
    if (i >= p.size()) return false;  // no closing bracket
    pi = i + 1;
    // Negation flips the result: with "[!0-9]" a '5' is found, so ok becomes false.
    ok = found != negate;
    return true;
}

// Matches the pattern from pi against the whole rest of the text from ti. Each turn of the loop
// uses up one pattern element and one character; a star hands the rest over to recursive calls.
template <class Text>
bool likeFrom(const Text& p, std::size_t pi, const Text& t, std::size_t ti)
{
    while (pi < p.size()) {
        const char32_t pc = charAt(p, pi);
        if (pc == '*') {
            while (pi < p.size() && charAt(p, pi) == '*') ++pi;
            if (pi == p.size()) return true;
            // The star may take nothing (k = ti) or everything (k = t.size()). For "a*c" on "abc",
            // k = 1 fails on 'b' and k = 2 matches 'c' at the end.
            for (std::size_t k = ti; k <= t.size(); ++k)
                if (likeFrom(p, pi, t, k)) return true;
            return false;
        }
        // Must come after the star, which can match an empty rest; the other elements need a
        // character to compare.
        if (ti >= t.size()) return false;
        if (pc == '?') {
            ++pi;
        } else if (pc == '#') {
            if (charAt(t, ti) < '0' || charAt(t, ti) > '9') return false;
            ++pi;
        } else if (pc == '[') {
            bool ok = false;
            // Advances a separate index, and pi takes it over once the class has matched. "[*]" is
            // thus a way to match a literal star.
            std::size_t next = pi;
            if (matchClass(p, next, charAt(t, ti), ok)) {
                if (!ok) return false;
                pi = next;
            } else {
                if (runtime::toLowerChar(charAt(t, ti)) != '[') return false;  // a lone "[" is itself
                ++pi;
            }
        } else {
            if (runtime::toLowerChar(pc) != runtime::toLowerChar(charAt(t, ti))) return false;
            ++pi;
        }
        ++ti;
    }
    // Leftover text is a mismatch: "ab" does not match "abc".
    return ti == t.size();
}

// A pattern of plain ASCII text whose only wildcard is "*" (as the schema
// reading's "*AUTOINCREMENT*"): its pieces between stars found in order, each
// at its first place from where the one before ended, which matches exactly
// when likeFrom does, without trying every place of every star.
bool starsOnlyLike(std::string_view p, std::string_view t, bool& matched)
{
    // The return value says whether this method could decide at all, and `matched` carries the
    // answer. On false the caller must run likeFrom, since `matched` has not been set.
    if (p.find_first_of("?#[") != std::string_view::npos) return false;
    const auto same = [](char a, char b) {
        return runtime::toLowerChar(static_cast<unsigned char>(a)) == runtime::toLowerChar(static_cast<unsigned char>(b));
    };
    const auto sameAt = [&](std::string_view piece, std::size_t k) {
        return std::equal(piece.begin(), piece.end(), t.begin() + static_cast<std::ptrdiff_t>(k), same);
    };
    const std::size_t firstStar = p.find('*');
    if (firstStar == std::string_view::npos) {
        // The sizes are compared first because sameAt reads piece.size() characters of t without
        // checking its end.
        matched = p.size() == t.size() && sameAt(p, 0);
        return true;
    }
    const std::size_t lastStar = p.rfind('*');
    const std::string_view head = p.substr(0, firstStar);
    const std::string_view tail = p.substr(lastStar + 1);
    matched = false;
    // Head and tail may not share characters: "ab*ba" needs at least four, so "aba" fails. The
    // size test also keeps the subtraction for the tail from wrapping below zero.
    if (head.size() + tail.size() > t.size() || !sameAt(head, 0) || !sameAt(tail, t.size() - tail.size())) return true;
    // The pieces between the first and the last star, in order, within what
    // the head and the tail leave.
    std::size_t from = head.size();
    const std::size_t end = t.size() - tail.size();
    std::string_view middle = p.substr(firstStar, lastStar - firstStar);
    while (true) {
        const std::size_t start = middle.find_first_not_of('*');
        if (start == std::string_view::npos) break;
        const std::size_t stop = std::min(middle.find('*', start), middle.size());
        const std::string_view piece = middle.substr(start, stop - start);
        // Taking the leftmost place leaves the most room for later pieces. For "a*b*c" on "aXbYc"
        // the search runs from 1 to 4, finds "b" at 2, and goes on from 3.
        std::size_t k = from;
        while (k + piece.size() <= end && !sameAt(piece, k)) ++k;
        // The piece does not fit before the tail. This returns true with `matched` still false:
        // decided, and no match.
        if (k + piece.size() > end) return true;
        from = k + piece.size();
        middle = middle.substr(stop);
    }
    matched = true;
    return true;
}

// ---- argument helpers ---------------------------------------------------------

std::string_view textOf(sqlite3_value* v)
{
    // The text call must come before the byte count, as it may convert a number to text and the
    // count is that of the converted form. Check a value's type before calling textOf, since
    // SQLite leaves the type undefined after a conversion. The view belongs to SQLite and must not
    // be kept beyond the function call.
    const unsigned char* text = sqlite3_value_text(v);
    return text ? std::string_view(reinterpret_cast<const char*>(text),
                                   static_cast<std::size_t>(sqlite3_value_bytes(v)))
                : std::string_view();
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

void resultText(sqlite3_context* ctx, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because callers pass strings
    // that die on return.
    sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context* ctx, const std::string& text) { sqlite3_result_error(ctx, text.c_str(), -1); }

void badArgument(sqlite3_context* ctx) { resultError(ctx, runtime::systemText("db.invalidArgument")); }

// A value as a double: numbers as they are, texts as their leading number.
bool numberOf(sqlite3_value* v, double& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: out = sqlite3_value_double(v); return true;
    case SQLITE_TEXT: {
        // strtod needs a terminating zero, which a view does not promise.
        const std::string text(textOf(v));
        char* end = nullptr;
        out = std::strtod(text.c_str(), &end);
        while (end && *end == ' ') ++end;
        // The number must reach the end of the text, trailing blanks aside: "12 " gives 12, while
        // "12abc" and an empty text fail.
        return end && end != text.c_str() && *end == '\0';
    }
    default: return false;
    }
}

// A value as a date: a stored date text, or a serial.
bool dateOf(sqlite3_value* v, runtime::Date& out)
{
    // Text is read as a stored date and nothing else; when that fails, it is not tried as a serial
    // number.
    if (sqlite3_value_type(v) == SQLITE_TEXT) return parseStoredDate(textOf(v), out);
    double serial = 0;
    return numberOf(v, serial) && runtime::Date::fromSerial(serial, out);
}

// ---- the functions ------------------------------------------------------------

void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // SQLite turns "x LIKE y" into like(y, x), so the pattern is the first argument.
    sqlite3_result_int(ctx, jetLike(textOf(argv[0]), textOf(argv[1])) ? 1 : 0);
}

// Passes a value that is not Null through with its type unchanged. For Null it gives the second
// argument, or an empty text when there is none.
void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1) return sqlite3_result_value(ctx, argv[1]);
    sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_result_value(ctx, argv[0]);
    // The leading decimal number, "." as the only decimal mark; blanks, tabs
    // and line feeds inside are skipped, as the runtime's Val does.
    std::string number;
    // These flags allow one decimal mark, not inside the exponent, and one exponent, which must
    // follow a digit. "1 2.5d2x" collects "12.5e2", stops at the "x" and gives 1250.
    bool dot = false, exp = false, digits = false;
    for (char c : textOf(argv[0])) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (std::isdigit(static_cast<unsigned char>(c))) {
            number += c;
            digits = true;
        } else if ((c == '+' || c == '-') && (number.empty() || number.back() == 'e')) {
            number += c;
        } else if (c == '.' && !dot && !exp) {
            number += c;
            dot = true;
        } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && digits && !exp) {
            number += 'e';
            exp = true;
        } else {
            break;
        }
    }
    // Drops an exponent left without digits, so "12e+" is read as "12".
    while (!number.empty() && (number.back() == 'e' || number.back() == '+' || number.back() == '-'))
        number.pop_back();
    const double value = digits ? std::strtod(number.c_str(), nullptr) : 0.0;
    // Whole values become SQLite integers, so they show without a decimal part. The limit lies
    // below 2^53, up to which a double holds each integer exactly and the cast loses nothing.
    if (std::floor(value) == value && std::fabs(value) < 9.0e15)
        return sqlite3_result_int64(ctx, static_cast<std::int64_t>(value));
    sqlite3_result_double(ctx, value);
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultText(ctx, runtime::toUpper(textOf(argv[0])));
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultText(ctx, runtime::toLower(textOf(argv[0])));
}

// Removes blanks only; tabs and line breaks at the ends stay.
template <bool Left, bool Right>
void fnTrim(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    std::string_view s = textOf(argv[0]);
    if (Left) while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    if (Right) while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    resultText(ctx, std::string(s));
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const std::int64_t start = sqlite3_value_int64(argv[1]);
    // -1 stands for "up to the end". The check below refuses a negative length given by the
    // statement, so the two cannot be confused.
    const std::int64_t length = argc > 2 ? sqlite3_value_int64(argv[2]) : -1;
    if (start < 1 || (argc > 2 && length < 0)) return badArgument(ctx);
    const std::u32string cps = codePoints(textOf(argv[0]));
    if (static_cast<std::size_t>(start) > cps.size()) return sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
    // Positions count characters from 1: for "abcde", start 2 and length 3 give from = 1 and count
    // = 3, so "bcd".
    resultText(ctx, utf8(cps, static_cast<std::size_t>(start - 1),
                         length < 0 ? std::u32string::npos : static_cast<std::size_t>(length)));
}

template <bool FromLeft>
void fnSide(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const std::int64_t n = sqlite3_value_int64(argv[1]);
    // Checked while n is still signed; as a size_t a negative count would become huge and return
    // the whole text.
    if (n < 0) return badArgument(ctx);
    const std::u32string cps = codePoints(textOf(argv[0]));
    // A count beyond the text takes all of it, which also keeps cps.size() - take from wrapping.
    // The right 2 of "abcd" start at 4 - 2 = 2, giving "cd".
    const std::size_t take = std::min(cps.size(), static_cast<std::size_t>(n));
    resultText(ctx, FromLeft ? utf8(cps, 0, take) : utf8(cps, cps.size() - take, take));
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, static_cast<std::int64_t>(runtime::charCount(textOf(argv[0]))));
}

void fnInStr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // InStr([start,] text, sought [, compare]): 1-based position, 0 when absent.
    int at = 0;
    std::int64_t start = 1;
    // With three arguments the first is the start, not the last a compare mode; a compare mode
    // needs all four.
    if (argc >= 3) {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
        start = sqlite3_value_int64(argv[0]);
        at = 1;
        if (start < 1) return badArgument(ctx);
    }
    if (sqlite3_value_type(argv[at]) == SQLITE_NULL || sqlite3_value_type(argv[at + 1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const bool binary = argc == 4 && sqlite3_value_int(argv[3]) == 0;
    std::u32string text = codePoints(textOf(argv[at]));
    std::u32string sought = codePoints(textOf(argv[at + 1]));
    // Folding character by character keeps the length, so a position found in the folded text
    // holds for the original.
    if (!binary) {
        for (char32_t& c : text) c = runtime::toLowerChar(c);
        for (char32_t& c : sought) c = runtime::toLowerChar(c);
    }
    // A start one past the end is allowed for an empty sought text, which is found at the start
    // itself: 4 in "abc" gives 4, and 5 gives 0.
    if (static_cast<std::size_t>(start) > text.size() + 1 ||
        (static_cast<std::size_t>(start) > text.size() && !sought.empty()))
        return sqlite3_result_int(ctx, 0);
    if (sought.empty()) return sqlite3_result_int64(ctx, start);
    // find counts from 0 and the result from 1. Seeking "an" in "banana" from 3 searches from
    // index 2, finds 3 and returns 4.
    const std::size_t found = text.find(sought, static_cast<std::size_t>(start - 1));
    sqlite3_result_int64(ctx, found == std::u32string::npos ? 0 : static_cast<std::int64_t>(found + 1));
}

// Walks the pattern in runs of the same letter, ignoring case; the length of a run picks the
// padding. Runs that are no date letter are copied as they stand.
std::string formatDate(const runtime::Date& d, std::string_view pattern)
{
    std::string out;
    bool afterHour = false;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
        std::size_t run = 1;
        while (i + run < pattern.size() &&
               std::tolower(static_cast<unsigned char>(pattern[i + run])) == c)
            ++run;
        auto pad = [&](int v, std::size_t width) {
            std::string s = std::to_string(v);
            while (s.size() < width) s.insert(s.begin(), '0');
            out += s;
        };
        switch (c) {
        case 'd': pad(d.day(), run >= 2 ? 2 : 1); break;
        // Three or more letters give the four-digit year, fewer the last two digits: 2005 % 100 is
        // 5, padded to "05".
        case 'y': run >= 3 ? pad(d.year(), 4) : pad(d.year() % 100, 2); break;
        case 'h': pad(d.hour(), run >= 2 ? 2 : 1); afterHour = true; break;
        case 'n': pad(d.minute(), run >= 2 ? 2 : 1); break;
        case 's': pad(d.second(), run >= 2 ? 2 : 1); break;
        case 'm':
            // "m" means month until an hour has been written, then minutes: in "dd/mm/yyyy hh:mm"
            // the first is the month and the second the minutes. "n" gives minutes in either
            // place.
            if (afterHour) pad(d.minute(), run >= 2 ? 2 : 1);
            else pad(d.month(), run >= 2 ? 2 : 1);
            break;
        default: out.append(pattern.substr(i, run)); break;
        }
        i += run;
    }
    return out;
}

void fnFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const std::string_view pattern = argc > 1 ? textOf(argv[1]) : std::string_view();
    if (pattern.empty()) return resultText(ctx, std::string(textOf(argv[0])));
    // A "0" or "#" marks the pattern as one for numbers. Without this test a plain number would be
    // taken for a date serial.
    const bool numericPattern = pattern.find_first_of("0#") != std::string_view::npos;
    runtime::Date date;
    if (!numericPattern && dateOf(argv[0], date)) return resultText(ctx, formatDate(date, pattern));
    double value = 0;
    if (numberOf(argv[0], value)) return resultText(ctx, jetFormatNumber(value, pattern));
    // A value that is neither date nor number comes back as its text, not as an error.
    resultText(ctx, std::string(textOf(argv[0])));
}

void fnCStr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
        char buffer[40];
        // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 gives "0.3", and a
        // whole value loses the ".0" of SQLite's own text form.
        std::snprintf(buffer, sizeof buffer, "%.15g", sqlite3_value_double(argv[0]));
        return resultText(ctx, buffer);
    }
    resultText(ctx, std::string(textOf(argv[0])));
}

template <std::int64_t Min, std::int64_t Max>
void fnCInteger(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    double value = 0;
    if (!numberOf(argv[0], value)) return resultError(ctx, runtime::systemText("db.typeMismatch"));
    // The range is checked after rounding: with the 16-bit limits 32767.4 becomes 32767 and
    // passes, while 32767.5 becomes 32768 and overflows.
    const double rounded = std::nearbyint(value);  // halves to even
    if (rounded < static_cast<double>(Min) || rounded > static_cast<double>(Max))
        return resultError(ctx, runtime::systemText("db.overflow"));
    sqlite3_result_int64(ctx, static_cast<std::int64_t>(rounded));
}

void fnCDbl(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    double value = 0;
    if (!numberOf(argv[0], value)) return resultError(ctx, runtime::systemText("db.typeMismatch"));
    sqlite3_result_double(ctx, value);
}

// Part selects the result: 0 the year, 1 the month, otherwise the day. A value that cannot be read
// as a date fails the statement.
template <int Part>
void fnDatePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    runtime::Date date;
    if (!dateOf(argv[0], date)) return resultError(ctx, runtime::systemText("db.typeMismatch"));
    sqlite3_result_int(ctx, Part == 0 ? date.year() : Part == 1 ? date.month() : date.day());
}

}  // namespace

bool jetLike(std::string_view pattern, std::string_view text)
{
    // Both texts must be ASCII for the byte-wise way. In "ñ", which takes two bytes, a "?" would
    // otherwise match half a character.
    if (runtime::isAscii(pattern) && runtime::isAscii(text)) {
        bool matched = false;
        if (starsOnlyLike(pattern, text, matched)) return matched;
        return likeFrom(pattern, 0, text, 0);
    }
    return likeFrom(codePoints(pattern), 0, codePoints(text), 0);
}

// Splits the pattern into prefix, digit body and suffix, then builds the digits as text, with "."
// between groups and "," before the decimals. 1234.5 with "#,##0.00" is scaled to 123450, split
// into "1234" and "50", and becomes "1.234,50".
std::string jetFormatNumber(double value, std::string_view pattern)
{
    // Only the first section of "positive;negative;zero" is used.
    pattern = pattern.substr(0, pattern.find(';'));
    const std::size_t firstDigit = pattern.find_first_of("0#");
    const std::size_t lastDigit = pattern.find_last_of("0#");
    // A section without a digit placeholder (";#0", "abc") is literal text.
    if (firstDigit == std::string_view::npos) {
        std::string literal(pattern);
        return value < 0 && !literal.empty() ? "-" + literal : literal;
    }
    std::string prefix(pattern.substr(0, firstDigit));
    std::string suffix(pattern.substr(lastDigit + 1));
    const std::string_view body = pattern.substr(firstDigit, lastDigit - firstDigit + 1);
    const std::size_t point = body.find('.');
    const std::string_view intPart = body.substr(0, point);
    const std::string_view decPart = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
    const bool grouping = intPart.find(',') != std::string_view::npos;
    std::size_t minInt = 0;
    for (char c : intPart) minInt += c == '0';
    // "0" places are always written and "#" places only when needed. With "0.0#" maxDec is 2 and
    // fixedDec is 1, so 1.5 yields "50", is trimmed to "5" and shows as "1,5".
    std::size_t fixedDec = 0, maxDec = 0;
    for (char c : decPart) {
        if (c == '0') ++fixedDec;
        if (c == '0' || c == '#') ++maxDec;
    }
    // Must precede the scaling, so that rounding applies to the percentage: 0.25 with "0%" gives
    // "25%".
    if (prefix.find('%') != std::string::npos || suffix.find('%') != std::string::npos) value *= 100;
    const bool negative = value < 0;
    // Scaling to a whole number before rounding carries into the integer part: 9.99 with "0.0"
    // gives 99.9, rounds to 100 and shows as "10,0". The sign is kept apart, so halves round away
    // from zero.
    double scaled = std::round(std::fabs(value) * std::pow(10.0, static_cast<double>(maxDec)));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", scaled);
    std::string digits(buffer);
    while (digits.size() < maxDec + 1) digits.insert(digits.begin(), '0');
    // Relies on the zero padding above for at least one digit before the decimals: 0.05 with
    // "0.00" scales to "5", is padded to "005", and splits into "0" and "05".
    std::string whole = digits.substr(0, digits.size() - maxDec);
    std::string decimals = digits.substr(digits.size() - maxDec);
    while (decimals.size() > fixedDec && !decimals.empty() && decimals.back() == '0') decimals.pop_back();
    while (whole.size() > 1 && whole.front() == '0') whole.erase(whole.begin());
    // Without a "0" before the point a zero integer part is left out, so 0.5 with "#.00" shows as
    // ",50".
    if (whole == "0" && minInt == 0) whole.clear();
    while (whole.size() < minInt) whole.insert(whole.begin(), '0');
    if (grouping) {
        std::string grouped;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            // A dot goes in wherever the digits still to come are a multiple of three: "1234567"
            // gets one before index 1 and one before index 4.
            if (i > 0 && (whole.size() - i) % 3 == 0) grouped += '.';
            grouped += whole[i];
        }
        whole = grouped;
    }
    std::string out = prefix + whole;
    if (point != std::string_view::npos && (!decimals.empty() || fixedDec == 0)) {
        // The comma depends on decimals being left: 2 with "0.##" gives "2", not "2,".
        if (!decimals.empty() || decPart.empty()) out += ',';
        out += decimals;
    }
    out += suffix;
    // A negative value that rounds to zero loses its sign: -0.001 with "0.00" shows as "0,00".
    // Otherwise the minus goes in front of the prefix.
    const bool allZero = scaled == 0;
    return negative && !allZero ? "-" + out : out;
}

// SQLite keeps functions per connection, so each connection needs this call before it runs
// statements that use them. It stops at the first failure, and the functions registered before
// that stay.
bool registerJetFunctions(sqlite3* db)
{
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    // SQLite tells functions apart by name and argument count, so optional arguments take one row
    // per count. The "like" row replaces the function behind the LIKE operator on this connection;
    // LIKE with ESCAPE calls a three-argument form, which is not replaced.
    static const Fn functions[] = {
        {"like", 2, fnLike},
        {"jet_nz", 1, fnNz},
        {"jet_nz", 2, fnNz},
        {"jet_val", 1, fnVal},
        {"jet_ucase", 1, fnUpper},
        {"jet_lcase", 1, fnLower},
        {"jet_trim", 1, fnTrim<true, true>},
        {"jet_ltrim", 1, fnTrim<true, false>},
        {"jet_rtrim", 1, fnTrim<false, true>},
        {"jet_mid", 2, fnMid},
        {"jet_mid", 3, fnMid},
        {"jet_left", 2, fnSide<true>},
        {"jet_right", 2, fnSide<false>},
        {"jet_len", 1, fnLen},
        {"jet_instr", 2, fnInStr},
        {"jet_instr", 3, fnInStr},
        {"jet_instr", 4, fnInStr},
        {"jet_format", 1, fnFormat},
        {"jet_format", 2, fnFormat},
        {"jet_cstr", 1, fnCStr},
        {"jet_clng", 1, fnCInteger<INT32_MIN, INT32_MAX>},
        {"jet_cint", 1, fnCInteger<INT16_MIN, INT16_MAX>},
        {"jet_cdbl", 1, fnCDbl},
        {"jet_year", 1, fnDatePart<0>},
        {"jet_month", 1, fnDatePart<1>},
        {"jet_day", 1, fnDatePart<2>},
    };
    for (const Fn& f : functions) {
        // SQLITE_DETERMINISTIC promises the same result for the same arguments, which lets SQLite
        // evaluate constant calls once. A function that reads the clock or other changing state
        // must not be added with this flag.
        if (sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                       nullptr, f.fn, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

}  // namespace db
