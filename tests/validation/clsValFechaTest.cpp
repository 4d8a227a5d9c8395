// Dates: the scans, the century rule on the program's clock, the calendar
// check, the layouts and the option changes.
#include "validation/clsValFecha.h"

#include "platform/Clock.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using validation::clsValFecha;

namespace {

// The century given to a short year depends on the program's clock, so the fixture pins that
// clock. TearDown takes the fixed clock out again, so that later tests do not run in its year.
class clsValFechaTest : public ::testing::Test {
protected:
    void SetUp() override { setYear(2014); }
    void TearDown() override { platform::installClock(nullptr); }

    // A failed ASSERT_TRUE returns from this helper alone, leaving the previous clock in place.
    static void setYear(int year)
    {
        runtime::Date day;
        ASSERT_TRUE(runtime::Date::fromDMY(15, 6, year, day));
        platform::installClock(std::make_unique<platform::FixedClock>(day));
    }
};

}  // namespace

TEST_F(clsValFechaTest, ScansAndChecksDayMonthYear)
{
    // The error number tells the stage that refused the value: 1 to 4 come from the scan and go
    // with a wrong format, 10 to 16 from the calendar check, where the format is right and the
    // parts can be read. An empty value has a wrong format but error 0.
    struct Case {
        const char* value;
        bool format;
        bool correct;
        int error;
        int year;  // intAno_con_siglo when the format is correct
    };
    // The second separator may be missing after a first one, but not the reverse, and two
    // separators must match. A 31 in a shorter month gives 14 even in February, 30 February gives
    // 15 and the 29th of a common year 16. With the clock in 2014, years up to 15 fall in 2000 and
    // from 16 in 1900; three digits up to 499 belong to 2000, from 500 to 1000. Four digits stand
    // as written, so 0014 is below the lower bound.
    const Case cases[] = {
        {"31/12/2014", true, true, 0, 2014}, {"31-12-2014", true, true, 0, 2014},
        {"31.12.2014", true, true, 0, 2014}, {"31122014", true, true, 0, 2014},
        {"311214", true, true, 0, 2014},     {"31/012014", true, true, 0, 2014},
        {"3101/2014", false, false, 2, 0},   {"31/01-2014", false, false, 2, 0},
        {"31 01 2014", false, false, 1, 0},  {"/01/2014", false, false, 1, 0},
        {"31/01/2014/", false, false, 3, 0}, {"31/01/20145", false, false, 4, 0},
        {"31/01/", false, false, 3, 0},      {"32/01/2014", true, false, 10, 2014},
        {"00/01/2014", true, false, 10, 2014}, {"15/13/2014", true, false, 11, 2014},
        {"31/04/2014", true, false, 14, 2014}, {"31/02/2014", true, false, 14, 2014},
        {"30/02/2014", true, false, 15, 2014}, {"29/02/2013", true, false, 16, 2013},
        {"29/02/2012", true, true, 0, 2012},   {"29/02/2000", true, true, 0, 2000},
        {"29/02/1900", true, false, 16, 1900}, {"01/01/1499", true, false, 13, 1499},
        {"01/01/2501", true, false, 12, 2501}, {"01/01/0014", true, false, 13, 14},
        {"01/01/5", true, true, 0, 2005},      {"01/01/014", true, true, 0, 2014},
        {"01/01/499", true, true, 0, 2499},    {"01/01/500", true, true, 0, 1500},
        {"01/01/15", true, true, 0, 2015},     {"01/01/16", true, true, 0, 1916},
        {"", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        // A new object for each row keeps the outcome of one value from hiding in the next.
        clsValFecha date;
        date.strValor(c.value);
        SCOPED_TRACE(c.value);
        EXPECT_EQ(date.booFmt_Correcto(), c.format);
        EXPECT_EQ(date.booVal_Correcto(), c.correct);
        EXPECT_EQ(date.intError(), c.error);
        EXPECT_EQ(date.intAno_con_siglo(), c.year);
    }
}

TEST_F(clsValFechaTest, CenturyOfTwoDigitYearsFollowsTheClock)
{
    clsValFecha date;
    date.strValor("01/01/16");
    EXPECT_EQ(date.intAno_con_siglo(), 1916);
    EXPECT_EQ(date.strAno_con_Siglo(), "1916");

    // The turning point is one year past the clock's: in 2014 the text 16 meant 1916, in 2015 it
    // means 2016.
    setYear(2015);
    clsValFecha later;
    later.strValor("01/01/16");
    EXPECT_EQ(later.intAno_con_siglo(), 2016);

    // A clock before 2001 counts as 2020.
    setYear(1999);
    clsValFecha early;
    early.strValor("01/01/21");
    // Counting as 2020 puts the turning point at 21, so 21 is 2021 and 22 is 1922.
    EXPECT_EQ(early.intAno_con_siglo(), 2021);
    early.strValor("01/01/22");
    EXPECT_EQ(early.intAno_con_siglo(), 1922);

    // The print dialog's copy turns at this year's two digits.
    setYear(2014);
    clsValFecha dialog(clsValFecha::CenturyPivot::ThisYear);
    dialog.strValor("01/01/15");
    // With ThisYear the limit is 14 itself, so 15 already belongs to the 1900s, where the default
    // rule gives 2015.
    EXPECT_EQ(dialog.intAno_con_siglo(), 1915);
}

TEST_F(clsValFechaTest, PartsAndLayouts)
{
    clsValFecha date;
    // One-digit parts keep their typed form in strDia and the digit counts, while strDia_dd and
    // the full layouts fill them up to two digits.
    date.strValor("1/2/14");
    EXPECT_EQ(date.strDia(), "1");
    EXPECT_EQ(date.strDia_dd(), "01");
    EXPECT_EQ(date.intNum_Digitos_Dia(), 1);
    EXPECT_EQ(date.intMes(), 2);
    EXPECT_EQ(date.intAno(), 14);
    EXPECT_EQ(date.intNum_Digitos_Ano(), 2);
    EXPECT_EQ(date.strAno_aa(), "14");
    EXPECT_EQ(date.strSeparador(), "/");
    EXPECT_TRUE(date.booHay_Separador());
    EXPECT_EQ(date.strFecha_ddmmaaaa(), "01022014");
    EXPECT_EQ(date.strFecha_ddmmaa(), "010214");
    EXPECT_EQ(date.strFecha_aaaammdd(), "20140201");
    EXPECT_EQ(date.strFecha_aammdd(), std::optional<std::string>("140201"));
    EXPECT_EQ(date.strFechaS_ddmmaaaa(), "01/02/2014");
    EXPECT_EQ(date.strFechaS_ddmmaaaa("-"), "01-02-2014");
    // An empty or blank separator argument falls back on the one typed in the value. From a longer
    // argument just the first character is used, so ".x" gives points.
    EXPECT_EQ(date.strFechaS_ddmmaaaa(""), "01/02/2014");
    EXPECT_EQ(date.strFechaS_ddmmaaaa(" "), "01/02/2014");
    EXPECT_EQ(date.strFechaS_ddmmaaaa(".x"), "01.02.2014");
    EXPECT_EQ(date.strFechaS_aammdd(), "14/02/01");
    EXPECT_EQ(date.strFechaS_ddmmaa(), "01/02/14");
    EXPECT_EQ(date.strFechaS_aaaammdd(), "2014/02/01");
    // strFecha and strFechaS follow the order set with Formato, which is day first unless changed.
    EXPECT_EQ(date.strFecha(), "01022014");
    EXPECT_EQ(date.strFechaS(), "01/02/2014");

    date.strValor("1.2.14");
    EXPECT_EQ(date.strFechaS_ddmmaaaa(), "01.02.2014");
    // A date typed without separators reports "0" as its separator, and the separated layouts use
    // a slash instead.
    date.strValor("010214");
    EXPECT_EQ(date.strFechaS_ddmmaaaa(), "01/02/2014");
    EXPECT_EQ(date.strSeparador(), "0");
    EXPECT_FALSE(date.booHay_Separador());
}

TEST_F(clsValFechaTest, AWrongFormatLeavesEveryPartEmpty)
{
    clsValFecha date;
    date.strValor("31/01/20145");
    // This layout returns no value at all on a wrong format, whereas the others return an empty
    // text. Callers must test it before reading it.
    EXPECT_FALSE(date.strFecha_aammdd().has_value());
    EXPECT_EQ(date.strFecha_ddmmaaaa(), "");
    EXPECT_EQ(date.strFechaS(), "");
    EXPECT_EQ(date.intDia(), 0);
    EXPECT_EQ(date.strSeparador(), "");
    EXPECT_EQ(date.strAno_aa(), "");
    // The text as typed survives the failed scan, so it can still be shown to the user.
    EXPECT_EQ(date.strValor(), "31/01/20145");
}

TEST_F(clsValFechaTest, YearMonthDayOrder)
{
    struct Case {
        const char* value;
        bool correct;
        int error;
    };
    // Six digits without separators are refused in this order, although 311214 is accepted day
    // first. With separators a two-digit year is still fine.
    const Case cases[] = {
        {"2014/01/31", true, 0}, {"14/01/31", true, 0}, {"20140131", true, 0},
        {"140131", false, 1},    {"2014/01/31x", false, 1}, {"2014/01/313", false, 4},
    };
    for (const Case& c : cases) {
        clsValFecha date;
        date.Formato(validation::tipffaaaammdd);
        date.strValor(c.value);
        SCOPED_TRACE(c.value);
        EXPECT_EQ(date.booVal_Correcto(), c.correct);
        EXPECT_EQ(date.intError(), c.error);
        // The parts are compared just for the correct rows, as the others have no expected date.
        if (c.correct) {
            EXPECT_EQ(date.intDia(), 31);
            EXPECT_EQ(date.intAno_con_siglo(), 2014);
            EXPECT_EQ(date.strFecha(), "20140131");
        }
    }
}

TEST_F(clsValFechaTest, OptionChangesAnalyseTheValueAgain)
{
    clsValFecha date;
    // An empty list of separators lifts the restriction, so even a letter can separate the parts.
    date.strSeparadores_Validos("");
    date.strValor("31x01x2014");
    EXPECT_TRUE(date.booVal_Correcto());
    EXPECT_EQ(date.strSeparador(), "x");

    clsValFecha bounds;
    // All three settings are refused and the bounds stay at 1500 and 2500: 2600 is above the
    // range, 1400 would put the upper bound below the lower one, and a lower bound of 2500 would
    // equal the upper one.
    bounds.intAno_Mayor_Valido(2600);
    bounds.intAno_Mayor_Valido(1400);
    bounds.intAno_Menor_Valido(2500);
    EXPECT_EQ(bounds.intAno_Mayor_Valido(), 2500);
    EXPECT_EQ(bounds.intAno_Menor_Valido(), 1500);
    bounds.strValor("01/01/2015");
    EXPECT_TRUE(bounds.booVal_Correcto());
    // The held value 01/01/2015 is checked again at once: 2015 is now above the bound, giving
    // error 12 without a new strValor.
    bounds.intAno_Mayor_Valido(2014);
    EXPECT_EQ(bounds.intError(), 12);
    bounds.intAno_Menor_Valido(2014);  // not below the upper bound: ignored
    EXPECT_EQ(bounds.intAno_Menor_Valido(), 1500);

    clsValFecha order;
    order.strValor("31/12/2014");
    // Read year first, the same text takes 31 as the year, 12 as the month and 2014 as the day,
    // which has too many digits: error 4.
    order.Formato(validation::tipffaaaammdd);
    EXPECT_EQ(order.intError(), 4);
    // An order that is neither of the known ones yields no analysis: the format is wrong, but the
    // error number stays 0.
    order.Formato(static_cast<validation::tipFormatoFecha>(5));
    EXPECT_FALSE(order.booFmt_Correcto());
    EXPECT_EQ(order.intError(), 0);
    EXPECT_EQ(order.strFecha(), "");
    EXPECT_EQ(order.strFechaS(), "");
}

TEST_F(clsValFechaTest, LeapYears)
{
    // Year 0 is refused on its own account, since dividing by 400 would make it a leap year.
    EXPECT_FALSE(clsValFecha::booBisiesto(0));
    EXPECT_TRUE(clsValFecha::booBisiesto(2012));
    EXPECT_FALSE(clsValFecha::booBisiesto(2014));
    // 2000 divides by 400 and is a leap year; 1900 divides by 100 but not by 400 and is not.
    EXPECT_TRUE(clsValFecha::booBisiesto(2000));
    EXPECT_FALSE(clsValFecha::booBisiesto(1900));
}
