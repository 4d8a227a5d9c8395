// The screen tables against the dictionary and the format table: every bound
// control shows an existing property with an existing format, a grid screen
// binds each property of its object once, in the dictionary's order, and
// every caption is written in both languages.

#include "refdata/RefdataReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace refdata {
namespace {

TEST(Screens, BindExistingPropertiesWithExistingFormats) {
    const auto d = loadDictionary();
    std::set<std::string> formats;
    for (const Row& row : query("TQ340R14.MDB", "SELECT FORMATO FROM INTERFACES_PAN_FORMATOS"))
        formats.insert(upper(trim(row.at("FORMATO"))));
    const auto rows = query("TQ340R14.MDB", "SELECT * FROM INTERFACES_PAN ORDER BY PANTALLA, CONTROL, INDICE");
    ASSERT_FALSE(rows.empty());
    for (const Row& row : rows) {
        const std::string who = row.at("PANTALLA") + "." + row.at("CONTROL") + "(" + row.at("INDICE") + ")";
        ASSERT_TRUE(d.count(row.at("OBJETO"))) << who;
        const auto& properties = d.at(row.at("OBJETO"));
        EXPECT_TRUE(std::any_of(properties.begin(), properties.end(),
                                [&](const Property& p) { return p.name == row.at("PROPIEDAD"); }))
            << who << " binds " << row.at("OBJETO") << "." << row.at("PROPIEDAD");
        const std::string format = upper(trim(row.at("FORMATO")));
        EXPECT_TRUE(format.empty() || formats.count(format)) << who << " names the format " << format;
    }
}

// A grid's screen is named after its object and gives column k to property k.
TEST(Screens, GridScreensFollowTheDictionaryOrder) {
    const auto d = loadDictionary();
    for (const char* screen : {"DECLARANTE"}) {
        SCOPED_TRACE(screen);
        std::vector<std::string> bound;
        for (const Row& row : query("TQ340R14.MDB", "SELECT * FROM INTERFACES_PAN WHERE PANTALLA = '" +
                                                        std::string(screen) + "' ORDER BY CONTROL, INDICE"))
            bound.push_back(row.at("PROPIEDAD"));
        std::vector<std::string> expected;
        for (const Property& p : d.at(screen)) expected.push_back(p.name);
        EXPECT_EQ(bound, expected);
    }
}

TEST(Screens, EveryCaptionIsWrittenInBothLanguages) {
    const auto rows = query("TQ340R14.MDB", "SELECT * FROM DEFINICIONES_PAN");
    ASSERT_FALSE(rows.empty());
    for (const Row& row : rows) {
        const std::string who = row.at("PANTALLA") + "." + row.at("CONTROL") + "(" + row.at("INDICE") + ")";
        EXPECT_FALSE(trim(row.at("DES_CAS")).empty()) << who;
        EXPECT_FALSE(trim(row.at("DES_EUS")).empty()) << who;
    }
}

}  // namespace
}  // namespace refdata
