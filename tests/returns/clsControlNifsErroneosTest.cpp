// The wrong-identifier rule: the allowed number for a count of identifiers,
// each identifier counted once whatever its case and blanks, the first
// verdict deciding, and the list of the wrong ones.
#include "returns/clsControlNifsErroneos.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using returns::clsControlNifsErroneos;

TEST(ControlNifsErroneos, AllowedWrongIdentifiersRoundHalfToEven)
{
    // The expected numbers are 5 per cent of the count, with a half going to the even neighbour:
    // 10 gives 0.5 and so 0, 30 gives 1.5 and so 2, 50 gives 2.5 and so 2, 70 gives 3.5 and so 4.
    // Rounding halves up would fail at 10 and at 50.
    const struct {
        int identifiers;
        std::int32_t allowed;
    } cases[] = {{0, 0}, {1, 0}, {10, 0}, {11, 1}, {29, 1}, {30, 2}, {50, 2}, {51, 3}, {69, 3}, {70, 4}, {100, 5}};
    for (const auto& c : cases) {
        clsControlNifsErroneos counter;
        for (int n = 0; n < c.identifiers; ++n) counter.AgregarNif("NIF" + std::to_string(n), true);
        EXPECT_EQ(counter.lngNumNifs(), c.identifiers);
        EXPECT_EQ(counter.lngNumMaximoPermitido(), c.allowed) << c.identifiers << " identifiers";
    }
}

TEST(ControlNifsErroneos, OneWrongOfTenIsTooManyOneOfElevenIsNot)
{
    clsControlNifsErroneos counter;
    for (int n = 0; n < 9; ++n) counter.AgregarNif("OK" + std::to_string(n), true);
    counter.AgregarNif("BAD1", false);
    EXPECT_EQ(counter.lngNumErroneos(), 1);
    // Ten identifiers allow none wrong, so a single one is over the limit. The eleventh raises the
    // allowed number to one, and a count equal to the limit passes.
    EXPECT_FALSE(counter.booComprobarPorcentaje());
    counter.AgregarNif("OK9", true);
    EXPECT_TRUE(counter.booComprobarPorcentaje());
}

TEST(ControlNifsErroneos, EachIdentifierCountsOnceAndItsFirstVerdictDecides)
{
    clsControlNifsErroneos counter;
    counter.AgregarNif("12345678a", false);
    counter.AgregarNif("  12345678A ", false);
    counter.AgregarNif("12345678A", true);
    counter.AgregarNif("87654321x", true);
    counter.AgregarNif("87654321X", false);  // found right first: never wrong
    counter.AgregarNif("   ", false);        // no identifier: not counted
    counter.AgregarNif("B1", false);
    EXPECT_EQ(counter.lngNumNifs(), 3);
    EXPECT_EQ(counter.lngNumErroneos(), 2);
    EXPECT_EQ(counter.colNifsErroneos().count(), 2);
    // The argument caps how many identifiers are listed, in the order they were added; zero, a
    // negative number or more than there are gives the whole list. The texts come trimmed and in
    // capitals.
    EXPECT_EQ(counter.strCadenaNifsErroneos(0), "12345678A, B1");
    EXPECT_EQ(counter.strCadenaNifsErroneos(1), "12345678A");
    EXPECT_EQ(counter.strCadenaNifsErroneos(-3), "12345678A, B1");
    EXPECT_EQ(counter.strCadenaNifsErroneos(9), "12345678A, B1");
    EXPECT_EQ(clsControlNifsErroneos().strCadenaNifsErroneos(5), "");
}

TEST(ControlNifsErroneos, TheShareCanBeChanged)
{
    clsControlNifsErroneos counter;
    counter.curPorcentajePermitido = runtime::Currency::fromRaw(10 * runtime::Currency::Scale);
    // N0 and N1 are the wrong ones, so the count of two just reaches the limit and still passes.
    for (int n = 0; n < 15; ++n) counter.AgregarNif("N" + std::to_string(n), n >= 2);
    // 15 identifiers at 10 per cent: 1.5, rounded to 2.
    EXPECT_EQ(counter.lngNumMaximoPermitido(), 2);
    EXPECT_TRUE(counter.booComprobarPorcentaje());
}

}  // namespace
