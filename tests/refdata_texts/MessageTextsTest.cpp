// The message table: every group and number the program asks for is there in
// both languages, no two rows share a key as the manager compares keys, and
// every placeholder is one the manager can replace.
#include "RequiredKeys.h"
#include "TextsDatabase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>

using namespace refdatatexts;

namespace {

class MessageTexts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.ok()) << db.error(); }
    TextsDatabase db;
};

TEST_F(MessageTexts, EveryMessageTheProgramUsesHasBothTexts) {
    std::map<std::pair<std::string, long>, std::pair<std::string, std::string>> rows;
    for (const Row& r : db.query("SELECT OBJETO, CODIGO, TXT_CAS, TXT_EUS FROM MENSAJES"))
        rows[{upper(trimmed(text(r[0]))), std::stol(text(r[1]))}] = {text(r[2]), text(r[3])};
    for (const MessageKey& k : requiredMessages()) {
        const auto it = rows.find({k.group, k.number});
        if (it == rows.end()) {
            ADD_FAILURE() << "no message " << k.group << " " << k.number;
            continue;
        }
        EXPECT_FALSE(trimmed(it->second.first).empty()) << k.group << " " << k.number << " Castilian";
        EXPECT_FALSE(trimmed(it->second.second).empty()) << k.group << " " << k.number << " Basque";
    }
}

TEST_F(MessageTexts, KeysAreUniqueAsTheManagerComparesThem) {
    // The manager upper-cases and trims the group; the number is a 32-bit integer.
    std::set<std::pair<std::string, long>> seen;
    for (const Row& r : db.query("SELECT OBJETO, CODIGO FROM MENSAJES")) {
        ASSERT_TRUE(r[0] && r[1]) << "row with a null key";
        const std::string group = upper(trimmed(*r[0]));
        const long number = std::stol(*r[1]);
        EXPECT_FALSE(group.empty());
        EXPECT_TRUE(number >= INT32_MIN && number <= INT32_MAX) << group << " " << number;
        EXPECT_TRUE(seen.insert({group, number}).second) << "repeated message " << group << " " << number;
    }
}

TEST_F(MessageTexts, EveryRowHasBothTextsAndSoundPlaceholders) {
    // A null text in the group held in memory stops the start-up; an empty one
    // would show an empty box.
    const auto rows = db.query("SELECT OBJETO, CODIGO, TXT_CAS, TXT_EUS FROM MENSAJES");
    ASSERT_FALSE(rows.empty());
    for (const Row& r : rows) {
        const std::string key = text(r[0]) + " " + text(r[1]);
        for (int c : {2, 3}) {
            ASSERT_TRUE(r[c].has_value()) << key;
            EXPECT_FALSE(trimmed(*r[c]).empty()) << key;
            EXPECT_EQ(placeholderProblem(*r[c]), "") << key << ": " << *r[c];
        }
    }
}

TEST(PlaceholderCheck, TellsWellFormedFromBrokenPlaceholders) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"Ejercicio {$EJERCICIO$}", true},
        {"{$EJERCICIO-1$} y {$EJERCICIO+1$}", true},
        {"sin variables", true},
        {"{$EJERCICIO", false},
        {"EJERCICIO$}", false},
        {"{$ejercicio$}", false},
        {"{$PERIODO$}", false},
        {"{$EJERCICIO*2$}", false},
        {"{$EJERCICIO-$}", false},
        {"{$EJER{$EJERCICIO$}", false},
    };
    for (const Case& c : cases) EXPECT_EQ(placeholderProblem(c.text).empty(), c.ok) << c.text;
}

}  // namespace
