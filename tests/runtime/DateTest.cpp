// Dates on the day serial from 30/12/1899: calendar checks, parts, times,
// adding days and the fixed texts.
#include "runtime/Date.h"

#include <gtest/gtest.h>

#include <cmath>

using runtime::Date;
using runtime::Error;
namespace err = runtime::err;

namespace {

// Builds a date for the tests below, at midnight unless a time is given. Parts that fromParts
// refuses fail the running test, but the test continues with whatever date holds.
Date dmy(int d, int m, int y, int hh = 0, int mm = 0, int ss = 0)
{
    Date date;
    EXPECT_TRUE(Date::fromParts(d, m, y, hh, mm, ss, date)) << d << "/" << m << "/" << y;
    return date;
}

}  // namespace

TEST(Date, ChecksCalendarDays)
{
    // A century year is a leap year only when 400 divides it, so 2000 has a 29 February and 1900
    // and 2100 do not. Years run from 100 to 9999, and a two-digit year such as 99 is refused, not
    // taken as 1999.
    struct Case {
        int d, m, y;
        bool valid;
    } cases[] = {
        {31, 2, 2014, false}, {29, 2, 2014, false}, {28, 2, 2014, true},  {29, 2, 2012, true},
        {29, 2, 1900, false}, {29, 2, 2000, true},  {29, 2, 2100, false}, {31, 4, 2014, false},
        {30, 4, 2014, true},  {31, 12, 2014, true}, {0, 1, 2014, false},  {1, 0, 2014, false},
        {1, 13, 2014, false}, {-1, 1, 2014, false}, {31, 12, 9999, true}, {1, 1, 10000, false},
        {1, 1, 100, true},    {31, 12, 99, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Date::isValidDate(c.d, c.m, c.y), c.valid) << c.d << "/" << c.m << "/" << c.y;
        Date date;
        Error error;
        // The check and the builder must agree on each case, so that code which asks isValidDate
        // first can rely on the answer.
        EXPECT_EQ(Date::fromDMY(c.d, c.m, c.y, date, &error), c.valid);
        if (!c.valid) {
            EXPECT_EQ(error.number, err::InvalidCall);
        }
    }
    EXPECT_EQ(Date::daysInMonth(2, 2016), 29);
    EXPECT_EQ(Date::daysInMonth(2, 1900), 28);
    // A month that does not exist has 0 days, so no day number from 1 up can fit in it.
    EXPECT_EQ(Date::daysInMonth(13, 2014), 0);
}

TEST(Date, CountsSerialDaysFrom30December1899)
{
    // 28/2/1900 is 60 and 1/3/1900 is 61, with no 29 February between them. In these cases the
    // weekday is the serial modulo 7, with 0 read as 7: 41640 leaves 4, a Wednesday. Before day 0
    // the remainder must still count upwards, so -1 gives 6, a Friday.
    struct Case {
        int d, m, y;
        int serial;
        int weekday;  // 1 = Sunday
    } cases[] = {
        {30, 12, 1899, 0, 7},  {31, 12, 1899, 1, 1},     {1, 1, 1900, 2, 2},
        {28, 2, 1900, 60, 4},  {1, 3, 1900, 61, 5},      {29, 12, 1899, -1, 6},
        {1, 1, 2014, 41640, 4}, {31, 12, 2014, 42004, 4}, {29, 2, 2012, 40968, 4},
        {1, 1, 100, -657434, 6}, {31, 12, 9999, 2958465, 6},
    };
    for (const Case& c : cases) {
        const Date date = dmy(c.d, c.m, c.y);
        EXPECT_EQ(date.serial(), c.serial) << c.d << "/" << c.m << "/" << c.y;
        EXPECT_EQ(date.day(), c.d);
        EXPECT_EQ(date.month(), c.m);
        EXPECT_EQ(date.year(), c.y);
        EXPECT_EQ(date.weekday(), c.weekday) << c.d << "/" << c.m << "/" << c.y;
    }
}

TEST(Date, EveryDayOfTheRangeReadsBackAsItself)
{
    Date previous;
    // The first day of the range, 1/1/100, is the starting point, and the loop begins one day
    // later so that each day has one before it to compare with.
    ASSERT_TRUE(Date::fromSerial(-657434, previous));
    for (int serial = -657433; serial <= 2958465; ++serial) {
        Date date;
        // Assertions stop at the first bad day; the loop covers more than three and a half million
        // of them, and one mistake could otherwise flood the output.
        ASSERT_TRUE(Date::fromSerial(serial, date));
        const int d = date.day(), m = date.month(), y = date.year();
        Date rebuilt;
        ASSERT_TRUE(Date::fromDMY(d, m, y, rebuilt)) << serial;
        ASSERT_EQ(rebuilt.serial(), serial);
        // Consecutive serials are consecutive calendar days.
        const bool nextDay = d == previous.day() + 1 && m == previous.month();
        // A month may change to the next one or from December to January of the following year,
        // and in both cases the day must be 1.
        const bool nextMonth = d == 1 && (m == previous.month() + 1 || (m == 1 && y == previous.year() + 1));
        ASSERT_TRUE(nextDay || nextMonth) << serial;
        previous = date;
    }
}

TEST(Date, KeepsTimeAsFractionOfTheDay)
{
    const Date afternoon = dmy(15, 3, 2014, 13, 45, 30);
    // 13:45:30 is 49530 seconds, about 0.57326 of a day. Such fractions are not exact in binary,
    // hence the tolerance; 1e-9 of a day is under a tenth of a millisecond.
    EXPECT_NEAR(afternoon.serial(), 41713 + (13 * 3600 + 45 * 60 + 30) / 86400.0, 1e-9);
    EXPECT_EQ(afternoon.hour(), 13);
    EXPECT_EQ(afternoon.minute(), 45);
    EXPECT_EQ(afternoon.second(), 30);
    EXPECT_EQ(afternoon.dayNumber(), 41713);
    EXPECT_EQ(afternoon.datePart().serial(), 41713);
    // The moment is passed in, so the result does not depend on the clock of the machine; the time
    // of day is dropped.
    EXPECT_EQ(Date::today(afternoon), dmy(15, 3, 2014));

    // Before day 0 the fraction still counts forward from midnight.
    const Date early = dmy(29, 12, 1899, 6, 0, 0);
    // Day -1 with a quarter of a day is written -1.25, not -0.75: the whole part names the day and
    // the size of the fraction gives the time. A quarter is exact in binary, so plain equality
    // will do.
    EXPECT_EQ(early.serial(), -1.25);
    EXPECT_EQ(early.day(), 29);
    EXPECT_EQ(early.hour(), 6);

    // A time that rounds up to midnight is the next day.
    Date almost;
    // This is less than 0.0001 seconds before midnight. The date and the time must both take the
    // rounding into account, or the text would show 01/01/2014 with 00:00:00, a whole day early.
    ASSERT_TRUE(Date::fromSerial(41640.999999999, almost));
    EXPECT_EQ(almost.toDMY(), "02/01/2014");
    EXPECT_EQ(almost.toTime(), "00:00:00");

    Date bad;
    // Parts of the time outside their range are refused, not carried over: hour 24 does not become
    // the next day.
    EXPECT_FALSE(Date::fromParts(1, 1, 2014, 24, 0, 0, bad));
    EXPECT_FALSE(Date::fromParts(1, 1, 2014, 0, 60, 0, bad));
    EXPECT_FALSE(Date::fromParts(1, 1, 2014, 0, 0, -1, bad));
}

TEST(Date, AddsDaysAcrossMonthsAndYears)
{
    // Days are added to the day, not to the raw serial. 29/12/1899 06:00 is -1.25 and one day
    // later is 0.25, whereas a plain sum would give -0.25. In the other direction, 0.25 less two
    // days is -2.25, not -1.75.
    struct Case {
        Date from;
        int days;
        Date expected;
    } cases[] = {
        {dmy(28, 2, 2014), 1, dmy(1, 3, 2014)},      {dmy(28, 2, 2012), 1, dmy(29, 2, 2012)},
        {dmy(31, 12, 2013), 1, dmy(1, 1, 2014)},     {dmy(1, 1, 2014), -1, dmy(31, 12, 2013)},
        {dmy(1, 3, 2014, 12, 30, 0), 30, dmy(31, 3, 2014, 12, 30, 0)},
        {dmy(29, 12, 1899, 6, 0, 0), 1, dmy(30, 12, 1899, 6, 0, 0)},
        {dmy(30, 12, 1899, 6, 0, 0), -2, dmy(28, 12, 1899, 6, 0, 0)},
    };
    for (const Case& c : cases) {
        Date out;
        ASSERT_TRUE(c.from.addDays(c.days, out));
        EXPECT_EQ(out.serial(), c.expected.serial()) << c.from.toDMY() << " + " << c.days;
    }
    // Counts calendar days and ignores the time, so 23:00 on the last day adds nothing. The count
    // is negative when the other date comes earlier.
    EXPECT_EQ(dmy(1, 1, 2014).daysUntil(dmy(1, 1, 2015, 23, 0, 0)), 365);
    EXPECT_EQ(dmy(1, 3, 2012).daysUntil(dmy(1, 2, 2012)), -29);

    Date out;
    Error error;
    EXPECT_FALSE(dmy(31, 12, 9999).addDays(1, out, &error));
    EXPECT_EQ(error.number, err::Overflow);
    EXPECT_FALSE(dmy(1, 1, 100).addDays(-1, out));
    // 41640 + INT32_MAX does not fit a 32-bit integer; the sum must be refused, not wrapped to a
    // day far in the past.
    EXPECT_FALSE(dmy(1, 1, 2014).addDays(INT32_MAX, out));
}

TEST(Date, RefusesSerialsOutsideTheRange)
{
    Date date;
    Error error;
    EXPECT_FALSE(Date::fromSerial(2958466.0, date, &error));
    EXPECT_EQ(error.number, err::Overflow);
    EXPECT_FALSE(Date::fromSerial(-657435.0, date));
    // NaN compares false with both ends of the range, so a test that merely looks for values below
    // or above them would let it through.
    EXPECT_FALSE(Date::fromSerial(std::nan(""), date));
    ASSERT_TRUE(Date::fromSerial(Date::MaxSerial, date));
    EXPECT_EQ(date.toDMY() + " " + date.toTime(), "31/12/9999 23:59:59");
    // The lowest serial is the last second of the first day, not its midnight. Before day 0 a
    // larger fraction makes a smaller number, so 01/01/0100 runs from -657434 down towards
    // -657435, which is itself refused.
    ASSERT_TRUE(Date::fromSerial(Date::MinSerial, date));
    EXPECT_EQ(date.toDMY() + " " + date.toTime(), "01/01/0100 23:59:59");
}

TEST(Date, ReadsAndWritesFixedTexts)
{
    // Day and month may have one or two digits, and the separator may be a slash, a hyphen or a
    // point.
    struct Good {
        const char* text;
        Date expected;
    } good[] = {
        {"05/03/2014", dmy(5, 3, 2014)}, {"5-3-2014", dmy(5, 3, 2014)},
        {"5.03.2014", dmy(5, 3, 2014)},  {"29/02/2012", dmy(29, 2, 2012)},
    };
    for (const Good& g : good) {
        Date date;
        ASSERT_TRUE(Date::parseDMY(g.text, date)) << g.text;
        EXPECT_EQ(date, g.expected) << g.text;
    }
    // The error number tells the two failures apart: a text of the wrong shape is a type mismatch,
    // and one of the right shape that names no calendar day is an invalid call. Mixed separators,
    // outer spaces and years without exactly four digits count as wrong shape.
    struct Bad {
        const char* text;
        long number;
    } bad[] = {
        {"31/02/2014", err::InvalidCall}, {"29/02/2014", err::InvalidCall}, {"05/03/14", err::TypeMismatch},
        {"05/03-2014", err::TypeMismatch}, {" 05/03/2014", err::TypeMismatch}, {"005/03/2014", err::TypeMismatch},
        {"05/03/20145", err::TypeMismatch}, {"", err::TypeMismatch}, {"a5/03/2014", err::TypeMismatch},
        {"05 03 2014", err::TypeMismatch},
    };
    for (const Bad& b : bad) {
        Date date;
        Error error;
        EXPECT_FALSE(Date::parseDMY(b.text, date, &error)) << b.text;
        EXPECT_EQ(error.number, b.number) << b.text;
    }

    Date date;
    // These two forms have fixed widths, so 2014-3-5 and a seven-digit text are refused, and a
    // well-formed text must still name a real day.
    ASSERT_TRUE(Date::parseISO("2014-03-05", date));
    EXPECT_EQ(date, dmy(5, 3, 2014));
    EXPECT_FALSE(Date::parseISO("2014-3-5", date));
    EXPECT_FALSE(Date::parseISO("2014-02-30", date));
    ASSERT_TRUE(Date::parseYYYYMMDD("20141231", date));
    EXPECT_EQ(date, dmy(31, 12, 2014));
    EXPECT_FALSE(Date::parseYYYYMMDD("2014123", date));
    EXPECT_FALSE(Date::parseYYYYMMDD("20141232", date));

    // Day and month are padded to two digits in each form, and the separator of toDMY can be
    // chosen.
    const Date d = dmy(5, 3, 2014, 7, 8, 9);
    EXPECT_EQ(d.toDMY(), "05/03/2014");
    EXPECT_EQ(d.toDMY('-'), "05-03-2014");
    EXPECT_EQ(d.toISO(), "2014-03-05");
    EXPECT_EQ(d.toYYYYMMDD(), "20140305");
    EXPECT_EQ(d.toTime(), "07:08:09");
}
