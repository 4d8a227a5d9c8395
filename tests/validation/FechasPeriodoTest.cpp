/*
 * Runs tables of inputs against the expected results of the date and name helpers. The period
 * tests turn a period code and a year into the last day, and lean on the leap-year rule for
 * February. The cash-criterion test passes three dates and a year to one call and checks six
 * independent flags in its result. The helpers are free functions called afresh for each row, so
 * rows can be added or reordered freely.
 */
#include "validation/FechasPeriodo.h"
#include "validation/PalabrasNombre.h"

#include <gtest/gtest.h>

namespace {

TEST(FechasPeriodo, LastDayOfEachKindOfPeriod)
{
    struct Case {
        const char* periodo;
        const char* fin;
    };
    // The quarter's letter may stand on either side, in either case, with blanks around it. An
    // unusable code still yields a text: "13" keeps its month with day 00, and "XX" gives 00/00.
    const Case cases[] = {
        {"1t", "31/03/2014"}, {"T2", "30/06/2014"}, {" 3T ", "30/09/2014"}, {"4T", "31/12/2014"},
        {"0A", "31/12/2014"}, {"a0", "31/12/2014"}, {"0", "31/12/2014"},     {"A", "31/12/2014"},
        {"02", "28/02/2014"}, {"11", "30/11/2014"}, {"13", "00/13/2014"},    {"XX", "00/00/2014"},
    };
    for (const Case& c : cases) EXPECT_EQ(validation::strFechaFinPeriodo(c.periodo, 2014), c.fin) << c.periodo;
    EXPECT_EQ(validation::strFechaFinPeriodo("02", 2012), "29/02/2012");
}

TEST(FechasPeriodo, LeapYears)
{
    // 2000 is a leap year because 400 divides it, while 1900 and 2100 are not. Year 0 is refused
    // although 400 divides it too, so the plain rule is not enough.
    for (const std::int16_t year : {2000, 2012, 1996}) EXPECT_TRUE(validation::booAñoBisiesto(year)) << year;
    for (const std::int16_t year : {0, 1900, 2014, 2100}) EXPECT_FALSE(validation::booAñoBisiesto(year)) << year;
}

TEST(PalabrasNombre, CountsRunsBetweenBlanksAndCommas)
{
    struct Case {
        const char* nombre;
        int palabras;
    };
    // Blanks and commas separate alike, and a run of them counts once: ", GARCIA  LOPEZ " has 2
    // words despite the leading comma and the double blank.
    const Case cases[] = {
        {"", 0}, {" , ,", 0}, {"GARCIA", 1}, {"GARCIA LOPEZ,ANA", 3}, {"GARCIA,LOPEZ", 2},
        {", GARCIA  LOPEZ ", 2}, {"GARCIA LOPEZ ANA", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(validation::intNumeroPalabras(c.nombre), c.palabras) << c.nombre;
}

}  // namespace

namespace {

// The comparisons of a cash-criterion record that both rule engines report.
TEST(FechasPeriodo, CashCriterionComparisons)
{
    // Three dates followed by the six flags in the order of the checks below; fuera is judged
    // against the year passed in, 2014.
    struct Case {
        const char* expedicion;
        const char* operacion;
        const char* cobro;
        bool posterior, fuera, antigua, operacionPosterior, operacionAnterior, anterior2009;
    };
    // Equal dates raise nothing. Against a payment in January 2014, an issue date in December 2013
    // is outside the year but not old, whereas December 2012 is both. An operation in December
    // 2013 is likewise not flagged as earlier, and one on 31/12/2012 is. The 2009 limit is probed
    // from both sides, 31/12/2008 and 01/01/2009.
    const Case cases[] = {
        {"10/01/2014", "10/01/2014", "20/01/2014", false, false, false, false, false, false},
        {"25/01/2014", "10/01/2014", "20/01/2014", true, false, false, false, false, false},
        {"20/01/2014", "20/01/2014", "20/01/2014", false, false, false, false, false, false},
        {"15/12/2013", "15/12/2013", "20/01/2014", false, true, false, false, false, false},
        {"15/12/2012", "", "20/01/2014", false, true, true, false, false, false},
        {"10/01/2014", "25/01/2014", "20/01/2014", false, false, false, true, false, false},
        {"10/01/2014", "31/12/2012", "20/01/2014", false, false, false, false, true, false},
        {"31/12/2008", "31/12/2013", "20/01/2014", false, true, true, false, false, true},
        {"01/01/2009", "", "20/01/2014", false, true, true, false, false, false},
        // A date that names no day takes part in no comparison.
        {"30/02/2014", "30/02/2014", "20/01/2014", false, false, false, false, false, false},
        {"10/01/2014", "25/01/2014", "", false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const validation::FechasCriterioCaja r =
            validation::CompararFechasCriterioCaja(c.expedicion, c.operacion, c.cobro, 2014);
        EXPECT_EQ(r.expedicionPosteriorCobroPago, c.posterior) << c.expedicion << " " << c.cobro;
        EXPECT_EQ(r.expedicionFueraEjercicio, c.fuera) << c.expedicion;
        EXPECT_EQ(r.expedicionAntigua, c.antigua) << c.expedicion << " " << c.cobro;
        EXPECT_EQ(r.operacionPosteriorCobroPago, c.operacionPosterior) << c.operacion << " " << c.cobro;
        EXPECT_EQ(r.operacionAnteriorAñoCobroPago, c.operacionAnterior) << c.operacion << " " << c.cobro;
        EXPECT_EQ(r.expedicionAnterior2009, c.anterior2009) << c.expedicion;
    }
}

}  // namespace
