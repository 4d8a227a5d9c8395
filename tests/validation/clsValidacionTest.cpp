// The validator state's contract: the same-value rule, the resets of a new
// value and the flags' invariants.
#include "validation/clsValidacion.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <stdexcept>

using validation::clsValidacion;

namespace {

// A state with a set value that an analysis found well formed and correct
// with a leftover error code, as a validator would leave it.
clsValidacion analysed(const char* text)
{
    // The order matters. The text goes first, because a new text clears the flags and the error
    // and no flag reads true without a value. The error follows booValor_Correcto(true), which
    // would set it back to 0, and clearing booValor_Cambiado comes last to mark the analysis as
    // done.
    clsValidacion state;
    state.strValor(text);
    state.booFormato_Correcto(true);
    state.booValor_Correcto(true);
    state.intError(7);
    state.booValor_Cambiado(false);
    return state;
}

}  // namespace

TEST(clsValidacion, StartsEmptyWithEveryFlagFalse)
{
    clsValidacion state;
    EXPECT_EQ(state.strValor(), "");
    EXPECT_FALSE(state.booValor_Iniciado());
    EXPECT_FALSE(state.booValor_Cambiado());
    EXPECT_FALSE(state.booFormato_Correcto());
    EXPECT_FALSE(state.booValor_Correcto());
    EXPECT_FALSE(state.booProvincia_Correcto());
    EXPECT_EQ(state.intError(), 0);
    EXPECT_EQ(state.intTag(), 0);
    EXPECT_EQ(state.strTag(), "");
}

TEST(clsValidacion, WritingTheSameAnalysedTextAgainChangesNothing)
{
    clsValidacion state = analysed("ABC");
    // The leftover 7 is the probe: had the write reset anything, the code would read 0 and the
    // value flag false.
    state.strValor("ABC");
    EXPECT_FALSE(state.booValor_Cambiado());
    EXPECT_TRUE(state.booValor_Correcto());
    EXPECT_EQ(state.intError(), 7);
}

TEST(clsValidacion, ANewTextResetsTheOutcomeAndAsksForAnalysis)
{
    for (const char* next : {"abc", "ABD"}) {  // the comparison is case-sensitive
        clsValidacion state = analysed("ABC");
        // One text differs in case alone and the other in its last letter; both must count as new
        // and drop the earlier outcome.
        state.strValor(next);
        EXPECT_TRUE(state.needsAnalysis()) << next;
        EXPECT_FALSE(state.booFormato_Correcto()) << next;
        EXPECT_FALSE(state.booValor_Correcto()) << next;
        EXPECT_EQ(state.intError(), 0) << next;
    }
}

TEST(clsValidacion, AnEmptyTextLeavesNoValueSoTheSameTextIsAnalysedAgain)
{
    clsValidacion state = analysed("ABC");
    // The empty write also forgets the text to compare with, so ABC written next is not taken for
    // the same value and is analysed afresh.
    state.strValor("");
    EXPECT_FALSE(state.booValor_Iniciado());
    EXPECT_EQ(state.strValor(), "");
    EXPECT_FALSE(state.booFormato_Correcto());
    EXPECT_EQ(state.intError(), 0);
    state.strValor("ABC");
    EXPECT_TRUE(state.needsAnalysis());
}

TEST(clsValidacion, NothingReadsCorrectWhileNoValueIsSet)
{
    clsValidacion state;
    // The flags are written with no text set, and they must still read false afterwards.
    state.booFormato_Correcto(true);
    state.booValor_Correcto(true);
    state.booProvincia_Correcto(true);
    EXPECT_FALSE(state.booFormato_Correcto());
    EXPECT_FALSE(state.booValor_Correcto());
    EXPECT_FALSE(state.booProvincia_Correcto());
}

TEST(clsValidacion, FlagWritesKeepTheInvariants)
{
    clsValidacion state;
    state.strValor("X");
    state.booFormato_Correcto(true);
    state.booValor_Correcto(true);
    // The format goes false and then true again, so the value flag below can read false only if it
    // was really cleared, not merely hidden while the format was wrong.
    state.booFormato_Correcto(false);
    state.booFormato_Correcto(true);
    EXPECT_FALSE(state.booValor_Correcto()) << "clearing the format clears the value flag";

    state.intError(3);
    // Marking the value or the province as correct wipes the error code, so a code that has to
    // stay must be written after the flag.
    state.booValor_Correcto(true);
    EXPECT_EQ(state.intError(), 0);
    state.intError(3);
    state.booProvincia_Correcto(true);
    EXPECT_EQ(state.intError(), 0);
}

TEST(clsValidacion, ReiniciarKeepsTheErrorCode)
{
    clsValidacion state = analysed("ABC");
    state.intTag(4);
    state.strTag("t");
    // Unlike writing a new text, which sets the error to 0, this reset clears the text and both
    // tags but leaves the 7.
    state.Reiniciar();
    EXPECT_EQ(state.strValor(), "");
    EXPECT_EQ(state.intTag(), 0);
    EXPECT_EQ(state.strTag(), "");
    EXPECT_EQ(state.intError(), 7);
}

TEST(clsValidacion, AFailureInsideAStepIsShownAndLeavesItsCode)
{
    clsValidacion state;
    state.strValor("X");
    testsupport::ui().answerMessage(platform::vb::OK);
    // The step's exception does not leave run: it is shown as "[number]:description" under the
    // given title, run returns false and the error becomes 100 by default. The lambda names its
    // return type because a body that only throws would be deduced as void.
    const bool result = state.run("[Prueba]Analizar", []() -> bool { throw platform::Failure("Desbordamiento", 6); });
    EXPECT_FALSE(result);
    EXPECT_EQ(state.intError(), 100);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "[6]:Desbordamiento");
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "[Prueba]Analizar");

    // With code 0 the failure's own number is kept.
    testsupport::ui().answerMessage(platform::vb::OK);
    // This second failure on the same state replaces the 100 left by the first one.
    state.run("t", []() -> bool { throw platform::Failure("Subíndice fuera del intervalo", 9); }, 0);
    EXPECT_EQ(state.intError(), 9);
}
