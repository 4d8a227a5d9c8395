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
    for (const std::int16_t year : {2000, 2012, 1996}) EXPECT_TRUE(validation::booAñoBisiesto(year)) << year;
    for (const std::int16_t year : {0, 1900, 2014, 2100}) EXPECT_FALSE(validation::booAñoBisiesto(year)) << year;
}

TEST(PalabrasNombre, CountsRunsBetweenBlanksAndCommas)
{
    struct Case {
        const char* nombre;
        int palabras;
    };
    const Case cases[] = {
        {"", 0}, {" , ,", 0}, {"GARCIA", 1}, {"GARCIA LOPEZ,ANA", 3}, {"GARCIA,LOPEZ", 2},
        {", GARCIA  LOPEZ ", 2}, {"GARCIA LOPEZ ANA", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(validation::intNumeroPalabras(c.nombre), c.palabras) << c.nombre;
}

}  // namespace
