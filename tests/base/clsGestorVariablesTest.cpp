// Text variables: registration and the replacement of {$NAME$}, {$NAME+n$}
// and {$NAME-n$} references.
#include "base/clsGestorVariables.h"

#include <gtest/gtest.h>

#include "BaseTestSupport.h"

namespace {

class clsGestorVariablesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(variables.booAgregarVariable("EJERCICIO", "2014")); }
    clsGestorVariables variables;
};

TEST_F(clsGestorVariablesTest, ReplacesReferencesOfTheFiscalYear)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Ejercicio {$EJERCICIO$}", "Ejercicio 2014"},
        {"{$EJERCICIO$}/{$EJERCICIO$}", "2014/2014"},
        {"{$EJERCICIO-1$}", "2013"},
        {"{$EJERCICIO+1$}", "2015"},
        {"{$EJERCICIO+1$} y {$EJERCICIO+1$}", "2015 y 2015"},
        {"{$EJERCICIO+1$} y {$EJERCICIO+2$}", "2015 y {$EJERCICIO+2$}"},
        {"{$EJERCICIO+x$} y {$EJERCICIO+1$}", "{$EJERCICIO+x$} y {$EJERCICIO+1$}"},
        {"{$EJERCICIO+$}", "{$EJERCICIO+$}"},
        {"{$ejercicio$}", "{$ejercicio$}"},
        {"{$ EJERCICIO $}", "{$ EJERCICIO $}"},
        {"{$OTRO$}", "{$OTRO$}"},
        {"{$EJERCICIO+ 2 $}", "2016"},
        {"{$EJERCICIO-0.5$}", "2013,5"},  // read with ".", written in the general form
        {"{$EJERCICIO$} {$EJERCICIO-1$} {$EJERCICIO+1$}", "2014 2013 2015"},
        {"sin referencias", "sin referencias"},
        {"{$EJERCICIO", "{$EJERCICIO"},
    };
    for (const Case& c : cases) EXPECT_EQ(variables.strReemplazarVariables(c.text), c.expected) << c.text;
    EXPECT_EQ(basetest::boxCount(), 0u);
}

TEST_F(clsGestorVariablesTest, StoresNamesTrimmedInCapitalsAndKeepsTheFirstValue)
{
    ASSERT_TRUE(variables.booAgregarVariable("  periodo ", "1T"));
    EXPECT_EQ(variables.strReemplazarVariables("{$PERIODO$}"), "1T");

    basetest::answerBoxes(1);
    EXPECT_FALSE(variables.booAgregarVariable("Ejercicio", "2099"));
    ASSERT_EQ(basetest::boxCount(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
    EXPECT_EQ(testsupport::ui().boxes()[0].style & 0xF0, platform::vb::Information);
    EXPECT_EQ(variables.strReemplazarVariables("{$EJERCICIO$}"), "2014");
}

TEST_F(clsGestorVariablesTest, LaterStepsSeeInsertedValues)
{
    // A value holding a reference resolved by a later step is replaced too;
    // one only an earlier step would resolve stays.
    clsGestorVariables chained;
    ASSERT_TRUE(chained.booAgregarVariable("A", "{$B$}"));
    ASSERT_TRUE(chained.booAgregarVariable("B", "x"));
    EXPECT_EQ(chained.strReemplazarVariables("{$A$}"), "x");

    clsGestorVariables backwards;
    ASSERT_TRUE(backwards.booAgregarVariable("B", "x"));
    ASSERT_TRUE(backwards.booAgregarVariable("A", "{$B$}"));
    EXPECT_EQ(backwards.strReemplazarVariables("{$A$}"), "{$B$}");
}

TEST(clsGestorVariables, ANewRegistryLeavesTextsAlone)
{
    clsGestorVariables empty;
    EXPECT_EQ(empty.strReemplazarVariables("{$EJERCICIO$}"), "{$EJERCICIO$}");
}

TEST(clsGestorVariables, AnOverflowReturnsTheTextUnchanged)
{
    clsGestorVariables variables;
    ASSERT_TRUE(variables.booAgregarVariable("N", "1e308"));
    basetest::answerBoxes(1);
    EXPECT_EQ(variables.strReemplazarVariables("{$N$} {$N+1e308$}"), "{$N$} {$N+1e308$}");
    ASSERT_EQ(basetest::boxCount(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
}

}  // namespace
