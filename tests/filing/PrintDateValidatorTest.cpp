// The print dialog's date check: the general date validator with its century
// turning at this year's two digits instead of next year's. The table holds
// both builds side by side, so each row shows where they part.
#include "validation/clsValFecha.h"

#include "platform/Clock.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

using validation::clsValFecha;

namespace {

void setYear(int year)
{
    runtime::Date day;
    ASSERT_TRUE(runtime::Date::fromDMY(15, 6, year, day));
    platform::installClock(std::make_unique<platform::FixedClock>(day));
}

TEST(PrintDateValidator, TwoDigitYearsTurnAtThisYearRatherThanNextYear)
{
    struct Case {
        int clockYear;
        const char* value;
        int printDialog;  // ThisYear
        int library;      // NextYear
    };
    const Case cases[] = {
        {2014, "01/01/14", 2014, 2014}, {2014, "01/01/15", 1915, 2015}, {2014, "01/01/16", 1916, 1916},
        {1999, "01/01/20", 2020, 2020}, {1999, "01/01/21", 1921, 2021}, {1999, "01/01/22", 1922, 1922},
        {2000, "01/01/21", 1921, 2021}, {2014, "01/01/00", 2000, 2000}, {2099, "01/01/00", 2000, 2000},
        // One-, three- and four-digit years are alike in both.
        {2014, "01/01/5", 2005, 2005},  {2014, "01/01/915", 1915, 1915}, {2014, "01/01/2015", 2015, 2015},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " in " + std::to_string(c.clockYear));
        setYear(c.clockYear);
        clsValFecha dialog(clsValFecha::CenturyPivot::ThisYear);
        clsValFecha library;
        dialog.strValor(c.value);
        library.strValor(c.value);
        EXPECT_EQ(dialog.intAno_con_siglo(), c.printDialog);
        EXPECT_EQ(dialog.strAno_aaaa(), std::to_string(c.printDialog));
        EXPECT_EQ(library.intAno_con_siglo(), c.library);
    }
    platform::installClock(nullptr);
}

TEST(PrintDateValidator, TheRangeCheckUsesTheYearSoObtained)
{
    setYear(2014);
    clsValFecha dialog(clsValFecha::CenturyPivot::ThisYear);
    clsValFecha library;
    dialog.intAno_Menor_Valido(1950);
    library.intAno_Menor_Valido(1950);
    dialog.strValor("01/01/15");
    library.strValor("01/01/15");
    EXPECT_TRUE(dialog.booFmt_Correcto());
    EXPECT_FALSE(dialog.booVal_Correcto());
    EXPECT_TRUE(library.booVal_Correcto());
    platform::installClock(nullptr);
}

}  // namespace
