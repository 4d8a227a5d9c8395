// Calendar arithmetic on the day serial. Days are converted with the civil
// day-count formulas of the proleptic Gregorian calendar; times are read to
// the nearest second, a time that rounds up to midnight passing to the next day.
#include "runtime/Date.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace runtime {

namespace {

// The days addDays lets a result fall on, both ends included.
constexpr std::int32_t kMinDay = -657434;   // 01/01/100
constexpr std::int32_t kMaxDay = 2958465;   // 31/12/9999
constexpr std::int32_t kDay0 = 693899;      // 30/12/1899 counted from 01/03/0000
constexpr int kSecondsPerDay = 86400;

// Days since 30/12/1899 of a Gregorian date.
std::int32_t dayFromCivil(int year, int month, int day)
{
    // January and February count as months 10 and 11 of the year before, so a leap day falls at
    // the very end of the counted year and shifts no later month.
    year -= month <= 2;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yoe = year - era * 400;
    // Day of the year counted from 1 March as 0. From March on, five months in a row hold 153
    // days, which the division spreads as 31, 30, 31, 30, 31. For 30/12/1899 the month index is 9,
    // so (153 * 9 + 2) / 5 = 275, and 275 + 29 = 304.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - kDay0;
}

// Undoes dayFromCivil step by step: the 400-year era of 146097 days, the year in it, then month
// and day.
void civilFromDay(std::int32_t serialDay, int& year, int& month, int& day)
{
    const std::int32_t z = serialDay + kDay0;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    // The leap days are taken out before dividing by 365. The last term matters only on the final
    // day of an era, 29 February: for doe 146096 the sum is 145999, giving year 399, where without
    // it 146000 / 365 would give 400.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = yoe + era * 400 + (month <= 2);
}

// The serial of a day and a time fraction: days before day 0 carry the time
// as a positive fraction below their (negative) whole part.
double composeSerial(std::int32_t dayNumber, double fraction)
{
    // The sign of the fraction follows the day: day -1 at 06:00 is -1.25, not -0.75. splitSerial
    // relies on this when it takes the fraction's absolute value.
    return dayNumber >= 0 ? dayNumber + fraction : dayNumber - fraction;
}

// Day and second of the day, rounded to the second.
void splitSerial(double serial, std::int32_t& dayNumber, int& secondOfDay)
{
    const double whole = std::trunc(serial);
    dayNumber = static_cast<std::int32_t>(whole);
    const double fraction = std::fabs(serial - whole);
    // Rounded, not truncated, because most times have no exact binary fraction and could otherwise
    // read one second early.
    secondOfDay = static_cast<int>(std::llround(fraction * kSecondsPerDay));
    // Half a second or less before midnight rounds to 86400, which is no second of the day. The
    // carry goes forward for negative days too: day -2 at 23:59:59.7 becomes day -1 at 00:00:00.
    if (secondOfDay >= kSecondsPerDay) {
        secondOfDay = 0;
        ++dayNumber;
    }
}

// Reads exactly `count` digits. On a non-digit, `value` is left partly built, so it counts only
// when true is returned.
bool readDigits(std::string_view text, std::size_t from, std::size_t count, int& value)
{
    if (from + count > text.size()) return false;
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// The last step of the three parsers: text of the right form naming an impossible date, such as
// 31/02/2024, fails here with InvalidCall, not TypeMismatch.
bool build(int day, int month, int year, Date& out, Error* error)
{
    return Date::fromDMY(day, month, year, out, error);
}

}  // namespace

bool Date::isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Date::daysInMonth(int month, int year)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A length of 0 makes isValidDate refuse a bad month, since no day is both at least 1 and at
    // most 0.
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool Date::isValidDate(int day, int month, int year)
{
    return year >= MinYear && year <= MaxYear && day >= 1 && day <= daysInMonth(month, year);
}

bool Date::fromDMY(int day, int month, int year, Date& out, Error* error)
{
    return fromParts(day, month, year, 0, 0, 0, out, error);
}

bool Date::fromParts(int day, int month, int year, int hour, int minute, int second, Date& out,
                     Error* error)
{
    if (!isValidDate(day, month, year) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return fail(error, err::InvalidCall);
    // At most 86399 / 86400, so the time never reaches into the next day.
    const double fraction = (hour * 3600 + minute * 60 + second) / double(kSecondsPerDay);
    out = Date(composeSerial(dayFromCivil(year, month, day), fraction));
    return true;
}

bool Date::fromSerial(double serial, Date& out, Error* error)
{
    // Written as a negated range test so that NaN, which fails every comparison, is refused as
    // well.
    if (!(serial >= MinSerial && serial <= MaxSerial)) return fail(error, err::Overflow);
    out = Date(serial);
    return true;
}

bool Date::parseDMY(std::string_view text, Date& out, Error* error)
{
    // D or DD, separator, M or MM, the same separator, YYYY.
    std::size_t at = 0;
    int day = 0, month = 0, year = 0;
    // Takes two digits when the second character is a digit, otherwise one, and moves `at` past
    // them. In "5/11/2024" the day ends at 1, the month at 4, and the year starts at 5.
    auto readShort = [&](int& value) {
        std::size_t width = (at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9') ? 2 : 1;
        if (!readDigits(text, at, width, value)) return false;
        at += width;
        return true;
    };
    if (!readShort(day) || at >= text.size()) return fail(error, err::TypeMismatch);
    const char separator = text[at++];
    if (separator != '/' && separator != '-' && separator != '.') return fail(error, err::TypeMismatch);
    if (!readShort(month) || at >= text.size() || text[at++] != separator)
        return fail(error, err::TypeMismatch);
    // The year must be the last four characters, which refuses two-digit years and trailing text.
    if (text.size() != at + 4 || !readDigits(text, at, 4, year)) return fail(error, err::TypeMismatch);
    return build(day, month, year, out, error);
}

bool Date::parseISO(std::string_view text, Date& out, Error* error)
{
    int day = 0, month = 0, year = 0;
    // The length is tested first, so the fixed positions read after it exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !readDigits(text, 0, 4, year) ||
        !readDigits(text, 5, 2, month) || !readDigits(text, 8, 2, day))
        return fail(error, err::TypeMismatch);
    return build(day, month, year, out, error);
}

bool Date::parseYYYYMMDD(std::string_view text, Date& out, Error* error)
{
    int day = 0, month = 0, year = 0;
    if (text.size() != 8 || !readDigits(text, 0, 4, year) || !readDigits(text, 4, 2, month) ||
        !readDigits(text, 6, 2, day))
        return fail(error, err::TypeMismatch);
    return build(day, month, year, out, error);
}

std::int32_t Date::dayNumber() const
{
    std::int32_t dayNumber;
    int second;
    splitSerial(m_serial, dayNumber, second);
    return dayNumber;
}

// The fraction as stored, not rounded to the second: for 10.999997 this is still about 0.999997,
// although dayNumber() already gives 11.
double Date::timeFraction() const
{
    return std::fabs(m_serial - std::trunc(m_serial));
}

// Goes through dayNumber(), as month() and year() do, so the date agrees with the rounded time
// that hour(), minute() and second() give.
int Date::day() const
{
    int y, m, d;
    civilFromDay(dayNumber(), y, m, d);
    return d;
}

int Date::month() const
{
    int y, m, d;
    civilFromDay(dayNumber(), y, m, d);
    return m;
}

int Date::year() const
{
    int y, m, d;
    civilFromDay(dayNumber(), y, m, d);
    return y;
}

int Date::hour() const
{
    std::int32_t dayNumber;
    int second;
    splitSerial(m_serial, dayNumber, second);
    return second / 3600;
}

int Date::minute() const
{
    std::int32_t dayNumber;
    int second;
    splitSerial(m_serial, dayNumber, second);
    return second / 60 % 60;
}

int Date::second() const
{
    std::int32_t dayNumber;
    int second;
    splitSerial(m_serial, dayNumber, second);
    return second % 60;
}

int Date::weekday() const
{
    // Day 0 was a Saturday.
    const std::int32_t d = dayNumber();
    // From 1 for Sunday to 7 for Saturday. The inner step brings the negative remainder of an
    // early day into 0..6: day -1 gives 6, then (6 + 6) % 7 + 1 = 6, a Friday.
    return ((d % 7 + 7) % 7 + 6) % 7 + 1;
}

Date Date::datePart() const
{
    return Date(static_cast<double>(dayNumber()));
}

// The year is padded to four digits, so parseDMY can read the text back when the separator is '/',
// '-' or '.'.
std::string Date::toDMY(char separator) const
{
    int y, m, d;
    civilFromDay(dayNumber(), y, m, d);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d%c%02d%c%04d", d, separator, m, separator, y);
    return buffer;
}

std::string Date::toISO() const
{
    int y, m, d;
    civilFromDay(dayNumber(), y, m, d);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", y, m, d);
    return buffer;
}

std::string Date::toYYYYMMDD() const
{
    int y, m, d;
    civilFromDay(dayNumber(), y, m, d);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", y, m, d);
    return buffer;
}

std::string Date::toTime() const
{
    std::int32_t dayNumber;
    int second;
    splitSerial(m_serial, dayNumber, second);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", second / 3600, second / 60 % 60, second % 60);
    return buffer;
}

bool Date::addDays(std::int32_t days, Date& out, Error* error) const
{
    // Truncated, not taken from dayNumber(), because the unrounded fraction is added again below
    // and a day carried by rounding would count twice. The 64-bit sum cannot wrap before the range
    // test.
    const std::int64_t target = static_cast<std::int64_t>(std::trunc(m_serial)) + days;
    if (target < kMinDay || target > kMaxDay) return fail(error, err::Overflow);
    // Composed anew because the sign may change: -1.25 plus 2 days is day 1 at 06:00, 1.25, where
    // plain addition would give 0.75.
    out = Date(composeSerial(static_cast<std::int32_t>(target), timeFraction()));
    return true;
}

// Counts calendar days, not spans of 24 hours: from 23:00 to 01:00 the next day is 1. Negative
// when `other` is on an earlier day.
std::int32_t Date::daysUntil(const Date& other) const
{
    return other.dayNumber() - dayNumber();
}

void PrintTo(const Date& value, std::ostream* os)
{
    *os << value.toDMY() << ' ' << value.toTime() << " (" << value.serial() << ')';
}

}  // namespace runtime
