// The period and date helpers: validity, building, intervals, windows of
// years back, periods of the return and their first month and last day.
#include "RulesFixture.h"

#include "validation/clsValFecha.h"

namespace rulestest {
namespace {

using V = rules::clsGestorValidar340;

// 12/31/2014 must fail: a date that makes no sense day first is not tried again month first. Empty
// text and plain words give false as well.
TEST(FechasTest, DatesAreReadDayFirstAndMustBeRealDays)
{
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {{"15/05/2014", true}, {"05/12/2014", true}, {"31/02/2014", false}, {"29/02/2012", true},
                 {"29/02/2014", false}, {"12/31/2014", false}, {"", false}, {"hoy", false}};
    for (const Case& c : cases) EXPECT_EQ(V::booFechaValida(c.text), c.valid) << c.text;
}

// Dates in the form nearly every record has are judged without the date
// validator: the answer must be the validator's at every margin of the form.
TEST(FechasTest, PlainDatesAreJudgedAsTheDateValidatorJudgesThem)
{
    // The margins are the years 1500 and 2500, both included, and one separator (slash, hyphen or
    // point) used in both places. Several bad rows, such as "1/01/20145" and " 1/01/2014", have
    // the ten characters of a plain date with something out of place, so checking the length alone
    // would let them through. 2000 and 2100 try the century rule for 29 February.
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"31/01/2014", true},  {"31/04/2014", false}, {"30/04/2014", true},  {"31/12/2014", true},
        {"29/02/2016", true},  {"29/02/2100", false}, {"29/02/2000", true},  {"30/02/2016", false},
        {"28/02/2014", true},  {"00/01/2014", false}, {"01/00/2014", false}, {"01/13/2014", false},
        {"32/01/2014", false}, {"01/01/1499", false}, {"01/01/1500", true},  {"31/12/2500", true},
        {"01/01/2501", false}, {"01/01/0014", false}, {"01-01-2014", true},  {"01.01.2014", true},
        {"01/01-2014", false}, {"01,01,2014", false}, {"01/01/20a4", false}, {"1/01/20145", false},
        {"01/1/02014", false}, {" 1/01/2014", false},
    };
    for (const Case& c : cases) {
        // A new validator for each row, so nothing from the previous text can affect the answer.
        validation::clsValFecha validator;
        validator.Formato(validation::tipffDDMMAAAA);
        validator.strValor(c.text);
        // Checks the table itself against the validator. If this line and the next both fail,
        // suspect the row; if one fails, the two judgements have drifted apart.
        EXPECT_EQ(validator.booVal_Correcto(), c.valid) << "validator: " << c.text;
        EXPECT_EQ(V::booFechaValida(c.text), c.valid) << c.text;
    }
}

TEST(FechasTest, BuildingADateLeavesItAloneWhenImpossible)
{
    struct Case {
        std::int16_t d, m, y;
        bool built;
    } cases[] = {{29, 2, 2014, false}, {29, 2, 2012, true}, {0, 1, 2014, false}, {1, 13, 2014, false},
                 {31, 4, 2014, false}, {31, 12, 2014, true}, {1, 1, 3001, false}};
    for (const Case& c : cases) {
        runtime::Date date;
        // A starting date that no row builds, so a changed date and an untouched one can be told
        // apart.
        ASSERT_TRUE(runtime::Date::fromDMY(7, 7, 2007, date));
        const runtime::Date before = date;
        EXPECT_EQ(V::booCrearFecha(c.d, c.m, c.y, date), c.built) << c.d << "/" << c.m << "/" << c.y;
        if (c.built) {
            EXPECT_EQ(date.day(), c.d);
            EXPECT_EQ(date.month(), c.m);
            EXPECT_EQ(date.year(), c.y);
        } else {
            // On failure the caller's date must keep its old value, not a half-built or
            // rolled-over one such as 01/03/2014 for 29/02/2014.
            EXPECT_EQ(date, before);
        }
    }
}

TEST(FechasTest, IntervalsIncludeBothEnds)
{
    EXPECT_TRUE(V::booFecha_Intervalo("01/04/2010", "01/04/2010", "01/04/2014"));
    EXPECT_TRUE(V::booFecha_Intervalo("01/04/2014", "01/04/2010", "01/04/2014"));
    EXPECT_FALSE(V::booFecha_Intervalo("31/03/2010", "01/04/2010", "01/04/2014"));
    EXPECT_FALSE(V::booFecha_Intervalo("02/04/2014", "01/04/2010", "01/04/2014"));
    // Four readable dates, inside or outside, must not open a box; the next test covers the text
    // that does.
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST(FechasTest, IntervalOfATextThatIsNoDateIsToldInABox)
{
    // Set before the call, because the box opens inside booFecha_Intervalo().
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(V::booFecha_Intervalo("31/02/2014", "01/01/2014", "31/12/2014"));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
}

TEST(FechasTest, WindowOfYearsBackStartsAndEndsOnTheFirstOfTheMonth)
{
    // The window runs from the first of the month, the given years back, to the first of the month
    // itself, both included. Month 4 of 2014 with 4 years is 01/04/2010 to 01/04/2014, so
    // 02/04/2014 is already outside. Month 1 with 10 years starts on 01/01/2004.
    struct Case {
        const char* date;
        std::int32_t month, year, years;
        bool inside;
    } cases[] = {
        {"01/04/2010", 4, 2014, 4, true},  {"31/03/2010", 4, 2014, 4, false}, {"02/04/2014", 4, 2014, 4, false},
        {"01/04/2014", 4, 2014, 4, true},  {"1/4/2010", 4, 2014, 4, true},    {"15/01/2005", 1, 2014, 10, true},
        {"15/01/2003", 1, 2014, 10, false}, {"31/02/2012", 4, 2014, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(V::booFecha_X_añosAnterior(c.date, c.month, c.year, c.years), c.inside) << c.date;
    // Unlike booFecha_Intervalo(), this helper answers 31/02/2012 with false and no box.
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST(FechasTest, DateBelongsToThePeriodByYearAndMonths)
{
    // The year must match even when the period is the whole year, so 15/05/2013 is outside "A" of
    // 2014. Blanks, small letters and the order of digit and letter do not matter: " t2 " means
    // the same as "2T". An empty or impossible date belongs to no period.
    struct Case {
        const char* date;
        std::int32_t year;
        const char* period;
        bool inside;
    } cases[] = {
        {"15/05/2014", 2014, "2T", true},  {"15/05/2014", 2014, "1T", false}, {"15/05/2013", 2014, "A", false},
        {"", 2014, "A", false},            {"15/05/2014", 2014, "05", true},  {"15/05/2014", 2014, "5", true},
        {"15/05/2014", 2014, " t2 ", true}, {"31/12/2014", 2014, "0A", true}, {"01/07/2014", 2014, "2T", false},
        {"31/02/2014", 2014, "1T", false}, {"15/05/2014", 2014, "5T", true},  {"15/05/2014", 2014, "T5", false},
        {"15/11/2014", 2014, "11", true},  {"15/05/2014", 2014, "a0", true},  {"15/05/2014", 2014, "a", true},
        {"15/5/2014", 2014, "2T", true},   {"15-05-2014", 2014, "2t", true},  {"15/05/2014", 2014, "2TT", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(V::booFechaPertenecePeriodo(c.date, c.year, c.period), c.inside) << c.date << " " << c.period;
}

TEST(FechasTest, FirstMonthOfAPeriod)
{
    // A quarter n starts in month 3 * (n - 1) + 1, so "T3" gives 7. The T must be a capital here:
    // "2T" gives 4 but "2t" gives 2.
    struct Case {
        const char* period;
        std::int32_t month;
    } cases[] = {{"1T", 1}, {"2T", 4}, {"T3", 7}, {"4T", 10}, {"0A", 1}, {"A", 1},
                 {"12", 12}, {"07", 7}, {"0", 0}, {"2t", 2}};
    for (const Case& c : cases) EXPECT_EQ(V::lngMesInicial(c.period), c.month) << c.period;
}

TEST(FechasTest, LastDayOfAPeriodIsOfTheProgramsYear)
{
    // The call takes no year, so the expected year is the one the program works with. The result
    // is text and need not be a date: "13" gives "00/13/2014".
    struct Case {
        const char* period;
        const char* last;
    } cases[] = {{"1T", "31/03/2014"}, {"T2", "30/06/2014"}, {"3t", "30/09/2014"}, {"4T", "31/12/2014"},
                 {"A", "31/12/2014"},  {"02", "28/02/2014"}, {"11", "30/11/2014"}, {"13", "00/13/2014"}};
    for (const Case& c : cases) EXPECT_EQ(V::strFechaFinPeriodo(c.period), c.last) << c.period;
}

TEST(FechasTest, LeapYears)
{
    for (const std::int16_t year : {2000, 2012, 1996}) EXPECT_TRUE(V::booAñoBisiesto(year)) << year;
    // Century years not divisible by 400 are no leap years, and year 0 is answered with false as
    // well.
    for (const std::int16_t year : {0, 1900, 2014, 2100}) EXPECT_FALSE(V::booAñoBisiesto(year)) << year;
}

}  // namespace
}  // namespace rulestest
