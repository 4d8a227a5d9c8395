// A definition row made into the screen's entry: copied with its texts'
// variables replaced, or, for a row of the six texts alone, changed in place
// to the same contents.
#include "screens/clsDefinicionPantalla.h"

#include <gtest/gtest.h>

#include "base/clsGestorVariables.h"
#include "support/TestEnvironment.h"

namespace {

// Puts equal rows through the in-place change and through the copying method, and compares the
// results as joined text. That text shows the number, order and contents of the items but not
// their keys, so the keys are checked separately. Rows that differ from the accepted shape in one
// respect must then be refused and left untouched.
runtime::CollectionPtr row(std::initializer_list<runtime::Variant> values)
{
    auto made = runtime::Collection::create();
    for (const runtime::Variant& value : values) made->add(value);
    return made;
}

std::string texts(const runtime::Collection& collection)
{
    std::string out;
    for (const runtime::Variant& item : collection) {
        std::string text;
        item.toString(text);
        // The bar closes each item, so an empty one still shows: "a" and "" give "a||".
        out += text + "|";
    }
    return out;
}

TEST(clsDefinicionPantalla, ARowOfTheSixTextsAloneIsChangedInPlaceAsTheCopyWouldBe)
{
    clsGestorVariables variables;
    ASSERT_TRUE(variables.booAgregarVariable("EJERCICIO", "2014"));
    using runtime::Variant;
    // Makes a fresh row per call, since the in-place change would otherwise alter the input of the
    // copy.
    const auto six = [] {
        return row({Variant("F"), Variant("lbl"), Variant("1"), Variant("Año {$EJERCICIO$}"), Variant("Urtea"),
                    Variant("LABEL")});
    };
    runtime::CollectionPtr inPlace = six();
    ASSERT_TRUE(clsDefinicionPantalla::booModificarEnSuSitio(*inPlace, variables));
    runtime::Collection copy;
    ASSERT_TRUE(clsDefinicionPantalla().booObtenerDefinicionModificada(*six(), copy, variables));
    EXPECT_EQ(texts(*inPlace), "F|lbl|1|Año 2014|Urtea|LABEL|");
    EXPECT_EQ(texts(*inPlace), texts(copy));
    for (std::int32_t position = 1; position <= 6; ++position) EXPECT_EQ(inPlace->keyAt(position), nullptr);

    // Any other row is left as it is, for the copy.
    runtime::CollectionPtr keyed = six();
    // Puts the same sixth text back under a key, so that the key is the only difference from an
    // accepted row.
    keyed->remove(6);
    keyed->add(Variant("LABEL"), "TIPOCONTROL");
    struct Case {
        const char* what;
        runtime::CollectionPtr row;
    };
    const Case others[] = {
        {"seven items", row({Variant("F"), Variant("lbl"), Variant("1"), Variant("a"), Variant("b"), Variant("LABEL"),
                             Variant("más")})},
        {"five items", row({Variant("F"), Variant("lbl"), Variant("1"), Variant("a"), Variant("b")})},
        {"a keyed item", keyed},
        {"a number for a description",
         row({Variant("F"), Variant("lbl"), Variant("1"), Variant::makeLong(5), Variant("b"), Variant("LABEL")})},
    };
    for (const Case& other : others) {
        // Taken before the call, because the row itself is what a wrong acceptance would change.
        const std::string before = texts(*other.row);
        EXPECT_FALSE(clsDefinicionPantalla::booModificarEnSuSitio(*other.row, variables)) << other.what;
        EXPECT_EQ(texts(*other.row), before) << other.what;
    }
    // Refusing a row is an ordinary answer and shows no message.
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

}  // namespace
