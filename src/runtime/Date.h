// Date and time value as the system's runtime keeps it: a day serial counted
// from 30/12/1899 (day 0) with the time of day as fraction. For days before
// day 0 the fraction still counts forward from midnight (-1.25 is 29/12/1899
// 06:00). Years 100 to 9999 of the Gregorian calendar. Today's date comes
// from the platform's injectable clock, not from here.
#pragma once

#include <compare>
#include <iosfwd>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Error.h"

namespace runtime {

class Date {
public:
    static constexpr int MinYear = 100;
    static constexpr int MaxYear = 9999;
    // The extreme serials: 01/01/100 23:59:59 and 31/12/9999 23:59:59 (days
    // before day 0 carry their time as a positive fraction, see above).
    static constexpr double MinSerial = -657434.0 - 86399.0 / 86400.0;
    static constexpr double MaxSerial = 2958465.0 + 86399.0 / 86400.0;

    constexpr Date() = default;  // 30/12/1899 00:00:00

    // ---- building a date ---------------------------------------------------
    static bool isLeapYear(int year);
    // 0 when the month is outside 1..12.
    static int daysInMonth(int month, int year);
    // True for a real calendar day within years 100..9999 (31/02 is not).
    static bool isValidDate(int day, int month, int year);
    // A calendar day at midnight; fails with 5 when the day is not a real one.
    // No rolling over: 31/02/2014 fails rather than giving 03/03/2014.
    static bool fromDMY(int day, int month, int year, Date& out, Error* error = nullptr);
    // A calendar day with a time (hour 0..23, minute and second 0..59).
    static bool fromParts(int day, int month, int year, int hour, int minute, int second,
                          Date& out, Error* error = nullptr);
    // A serial as stored; fails with 6 outside MinSerial..MaxSerial or for NaN.
    static bool fromSerial(double serial, Date& out, Error* error = nullptr);
    // The day and the time of `now`, a date the caller took from the clock.
    static Date today(const Date& now) { return now.datePart(); }

    // Strict texts (no blanks, no two-digit years; 13 for a malformed text,
    // 5 for a well-formed text that is no real day):
    // "D/M/YYYY" or "DD/MM/YYYY" with "/", "-" or "." between the parts.
    static bool parseDMY(std::string_view text, Date& out, Error* error = nullptr);
    // "YYYY-MM-DD".
    static bool parseISO(std::string_view text, Date& out, Error* error = nullptr);
    // Eight digits "YYYYMMDD".
    static bool parseYYYYMMDD(std::string_view text, Date& out, Error* error = nullptr);

    // ---- reading a date ----------------------------------------------------
    constexpr double serial() const { return m_serial; }
    // Whole days from 30/12/1899 (the integer part of the serial).
    std::int32_t dayNumber() const;
    // Time of day as a fraction 0 <= f < 1.
    double timeFraction() const;
    int day() const;
    int month() const;
    int year() const;
    // Parts of the time, to the nearest second.
    int hour() const;
    int minute() const;
    int second() const;
    // 1 = Sunday ... 7 = Saturday, as the system's Weekday with its default.
    int weekday() const;
    // The same day at midnight.
    Date datePart() const;

    // Fixed forms, never the locale's: "DD/MM/YYYY" with the given separator;
    // "YYYY-MM-DD"; "YYYYMMDD"; "HH:MM:SS".
    std::string toDMY(char separator = '/') const;
    std::string toISO() const;
    std::string toYYYYMMDD() const;
    std::string toTime() const;

    // ---- arithmetic --------------------------------------------------------
    // Whole days added, time kept; fails with 6 when the result leaves the range.
    bool addDays(std::int32_t days, Date& out, Error* error = nullptr) const;
    // Calendar days from this date to `other` (other - this), times ignored.
    std::int32_t daysUntil(const Date& other) const;

    constexpr auto operator<=>(const Date&) const = default;

private:
    explicit constexpr Date(double serial) : m_serial(serial) {}
    double m_serial = 0.0;
};

// GoogleTest printer.
void PrintTo(const Date& value, std::ostream* os);

}  // namespace runtime
