// The keyed collection with key and position lookups.
#include "validation/clsColeccion.h"

#include <gtest/gtest.h>

using validation::clsColeccion;

namespace {

// The marker text stands in for a null stringPtr(), so a Variant that holds no text shows up as a
// readable mismatch instead of a null dereference.
std::string text(const runtime::Variant& value)
{
    const std::string* s = value.stringPtr();
    return s ? *s : "<not a text>";
}

}  // namespace

TEST(clsColeccion, KeysAndPositions)
{
    clsColeccion col;
    EXPECT_EQ(col.lngCount(), 0);
    // Asking an empty collection for position 1 gives an empty Variant, not an exception.
    EXPECT_TRUE(col.Item(1).isEmpty());
    col.Add(runtime::Variant("first"), "A");
    col.Add(runtime::Variant("second"), "B");
    EXPECT_EQ(col.strClave(2), "B");
    EXPECT_EQ(col.lngIndice("b"), 2);
    EXPECT_EQ(text(col.Item("a")), "first");
    // Keys compare without regard to case, so "a" collides with "A" and the item is dropped: the
    // count stays at 2.
    col.Add(runtime::Variant("third"), "a");
    EXPECT_EQ(col.lngCount(), 2) << "a repeated key is refused";

    // A key of blanks counts as no key. The item still takes position 3 and is reachable by it,
    // but no key lookup finds it.
    col.Add(runtime::Variant("no key"), "  ");
    EXPECT_EQ(col.lngCount(), 3);
    EXPECT_EQ(col.strClave(3), "");
    EXPECT_EQ(col.lngIndice(""), 0);
    EXPECT_EQ(col.lngIndice("Z"), 0);
    EXPECT_EQ(col.strClave(9), "");
    EXPECT_TRUE(col.Item("Z").isEmpty());

    std::vector<std::string> walked;
    for (const runtime::Variant& item : col) walked.push_back(text(item));
    EXPECT_EQ(walked, (std::vector<std::string>{"first", "second", "no key"}));
}

TEST(clsColeccion, PositionsStayTrueAfterRemovals)
{
    clsColeccion col;
    col.Add(runtime::Variant("a"), "A");
    col.Add(runtime::Variant("free"));
    col.Add(runtime::Variant("b"), "B");
    col.Add(runtime::Variant("c"), "C");
    // Taking out position 1 moves the rest down: "free" to 1, B to 2 and C to 3. Key lookups have
    // to follow that shift.
    col.Remove("A");
    EXPECT_EQ(col.lngCount(), 3);
    EXPECT_EQ(col.lngIndice("B"), 2);
    EXPECT_EQ(col.lngIndice("C"), 3);
    EXPECT_EQ(col.strClave(2), "B");
    EXPECT_EQ(col.lngIndice("A"), 0);
    col.Remove(1);  // an item without key can be removed by position
    EXPECT_EQ(text(col.Item(1)), "b");
    EXPECT_EQ(col.lngIndice("C"), 2);
    // An unknown key and a position past the end are ignored, so both items stay.
    col.Remove("missing");
    col.Remove(7);
    EXPECT_EQ(col.lngCount(), 2);
    // A removed key may be used again, and its item goes to the end: b, c, then "a again" at 3.
    col.Add(runtime::Variant("a again"), "A");
    EXPECT_EQ(col.lngIndice("A"), 3);

    col.Clear();
    EXPECT_EQ(col.lngCount(), 0);
    EXPECT_EQ(col.lngIndice("B"), 0);
    col.Add(runtime::Variant("new"), "B");
    EXPECT_EQ(col.lngIndice("B"), 1);
}
