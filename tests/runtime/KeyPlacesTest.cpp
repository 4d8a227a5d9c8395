// Keyed items looked up where they stood in the last collection: whatever the
// shapes of the collections one after the other, the answer is find()'s.
#include "runtime/KeyPlaces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using runtime::Collection;
using runtime::CollectionPtr;
using runtime::Variant;

namespace {

// A collection of the keys in that order, each item the text "<key>@<n>".
CollectionPtr shaped(const std::vector<std::string>& keys, int n)
{
    auto col = Collection::create();
    for (const std::string& key : keys) EXPECT_TRUE(col->add(Variant(key + "@" + std::to_string(n)), key));
    return col;
}

TEST(KeyPlacesTest, FindsWhatFindFindsWhateverTheShapesBeforeIt)
{
    // Collections one after the other: the parts in the usual order, moved,
    // missing, spelled in other capitals, and among other keys.
    const std::vector<std::vector<std::string>> shapes = {
        {"LF_COM", "LF_EXP", "DECLARANTE", "DECLARACION"},
        {"LF_COM", "LF_EXP", "DECLARANTE", "DECLARACION"},
        {"DECLARACION", "DECLARANTE", "LF_EXP", "LF_COM"},
        {"LF_COM", "DECLARANTE", "DECLARACION"},
        {"lf_com", "LF_REC", "Declarante", "DECLARACION"},
        {"LF_COM", "LF_REC", "DECLARANTE", "DECLARACION"},
        {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "LF_COM", "LF_EXP"},
        {},
        {"LF_EXP", "LF_COM"},
        {"LF_COM", "LF_EXP", "DECLARANTE", "DECLARACION"},
    };
    const std::vector<std::string> asked = {"LF_COM", "LF_EXP", "LF_REC", "DECLARANTE", "DECLARACION", "Lf_Com",
                                            "A", "Q", "NONE"};
    int n = 0;
    for (const auto& keys : shapes) {
        const auto col = shaped(keys, ++n);
        // Each key asked twice, so that the second asks where the first found it.
        for (int round = 0; round < 2; ++round)
            for (const std::string& key : asked) {
                const std::size_t hash = Collection::keyHash(key);
                EXPECT_EQ(runtime::findWhereItWas(*col, key, hash), col->find(key, hash))
                    << "shape " << n << ", " << key;
            }
    }
}

}  // namespace
