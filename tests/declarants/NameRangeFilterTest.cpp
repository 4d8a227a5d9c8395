// The name range of the declarant list: the condition its entries give, in
// the order they were set, with the letters bound and never in the text.
#include <gtest/gtest.h>

#include "declarants/NameRangeFilter.h"

namespace {

struct Choice {
    const char* key;
    const char* letter;
};

std::string conditionOf(std::initializer_list<Choice> choices, std::vector<std::string>& letters)
{
    runtime::Collection filter;
    for (const Choice& c : choices)
        declarants::ReemplazarAcotacion(filter, c.key, c.letter,
                                        std::string(c.key) == declarants::kNombreDesde ? ">=" : "<=");
    std::vector<runtime::Variant> parameters;
    const std::string condition = declarants::strComponerSQLFiltro(filter, parameters);
    letters.clear();
    for (const runtime::Variant& p : parameters) {
        std::string text;
        p.toString(text);
        letters.push_back(text);
    }
    return condition;
}

TEST(NameRangeFilter, GivesTheRangeInTheOrderItWasSetWithTheLettersBound)
{
    using declarants::kNombreDesde;
    using declarants::kNombreHasta;
    struct Case {
        std::initializer_list<Choice> choices;
        const char* condition;
        std::vector<std::string> letters;
    };
    const Case cases[] = {
        {{{kNombreDesde, "C"}, {kNombreHasta, "F"}}, "NOMBRE_DESDE >= ? AND NOMBRE_HASTA <= ?", {"C", "G"}},
        {{{kNombreHasta, "F"}, {kNombreDesde, "C"}}, "NOMBRE_HASTA <= ? AND NOMBRE_DESDE >= ?", {"G", "C"}},
        {{{kNombreHasta, "Z"}}, "", {}},
        {{{kNombreDesde, "A"}, {kNombreHasta, "Z"}}, "NOMBRE_DESDE >= ?", {"A"}},
        {{{kNombreHasta, "Ñ"}}, "NOMBRE_HASTA <= ?", {"Ò"}},
        // A letter set again takes the end of the order.
        {{{kNombreDesde, "C"}, {kNombreHasta, "F"}, {kNombreDesde, "D"}},
         "NOMBRE_HASTA <= ? AND NOMBRE_DESDE >= ?",
         {"G", "D"}},
        // A quote is a value like any other.
        {{{kNombreDesde, "\"' OR 1=1 --"}}, "NOMBRE_DESDE >= ?", {"\"' OR 1=1 --"}},
        {{}, "", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> letters;
        EXPECT_EQ(conditionOf(c.choices, letters), c.condition);
        EXPECT_EQ(letters, c.letters) << c.condition;
    }
}

TEST(NameRangeFilter, TheUpperLetterIsTheNextOfTheCodePage)
{
    EXPECT_EQ(declarants::strLetraSiguiente("C"), "D");
    EXPECT_EQ(declarants::strLetraSiguiente("Cab"), "D");
    EXPECT_EQ(declarants::strLetraSiguiente("Ñ"), "Ò");
    EXPECT_EQ(declarants::strLetraSiguiente(""), "");
    EXPECT_EQ(declarants::strLetraSiguiente("ÿ"), "");
}

}  // namespace
