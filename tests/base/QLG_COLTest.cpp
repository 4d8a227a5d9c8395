// Collection helpers: emptying and the three ways of asking for a key.
#include "base/QLG_COL.h"

#include <gtest/gtest.h>

#include "BaseTestSupport.h"

namespace {

// The middle item has no key, so the checks go by position: an item added or removed by the probe
// would change the count or move "two" and "three".
TEST(QLG_COL, ProbingAMissingKeyLeavesTheCollectionAsItWas)
{
    runtime::Collection col;
    col.add(runtime::Variant("one"), "A");
    col.add(runtime::Variant("two"));
    col.add(runtime::Variant("three"), "C");
    EXPECT_FALSE(QLG_COL::booExisteClave("B", col));
    ASSERT_EQ(col.count(), 3);
    EXPECT_EQ(*col.find(2)->stringPtr(), "two");
    EXPECT_EQ(*col.find(3)->stringPtr(), "three");
    EXPECT_EQ(*col.keyAt(3), "C");
}

// booExisteElemento finds an item of either kind, while booExisteObjeto also asks that it be an
// object: "ABC" holds a text and fails the second, "OBJ" holds a collection and passes both.
TEST(QLG_COL, FindsKeysWithoutRegardToCaseOrBlanks)
{
    runtime::Collection col;
    col.add(runtime::Variant("x"), "ABC");
    col.add(runtime::Variant(runtime::Collection::create()), "OBJ");
    col.add(runtime::Variant("keyed blank"), " PAD ");
    EXPECT_TRUE(QLG_COL::booExisteClave(" abc ", col));
    EXPECT_TRUE(QLG_COL::booExisteElemento("abc", col));
    EXPECT_TRUE(QLG_COL::booExisteElemento("obj", col));
    EXPECT_FALSE(QLG_COL::booExisteObjeto("abc", col));
    EXPECT_TRUE(QLG_COL::booExisteObjeto(" Obj", col));
    EXPECT_FALSE(QLG_COL::booExisteObjeto("none", col));
    // A key stored with blanks around it is never found: the lookup trims.
    EXPECT_FALSE(QLG_COL::booExisteElemento(" PAD ", col));
    // "1" is a key, never position 1.
    EXPECT_FALSE(QLG_COL::booExisteElemento("1", col));
    EXPECT_EQ(col.count(), 3);
}

// Emptying works in place, through the shared pointer that the caller still holds. A null pointer
// of either form is accepted and does nothing, without a box.
TEST(QLG_COL, EmptiesCollections)
{
    auto col = runtime::Collection::create();
    for (std::int32_t i = 0; i < 1000; ++i) col->add(runtime::Variant::makeLong(i));
    QLG_COL::VaciarColeccion(col);
    EXPECT_EQ(col->count(), 0);
    QLG_COL::VaciarColeccion(runtime::CollectionPtr());
    QLG_COL::VaciarColeccion(static_cast<runtime::Collection*>(nullptr));
    EXPECT_EQ(basetest::boxCount(), 0u);
}

}  // namespace
