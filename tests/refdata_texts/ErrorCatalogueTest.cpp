// The error catalogue: every code the rules register is defined in both
// languages with a valid severity, on an object and field the catalogue knows;
// codes and orders are unique; severities the return's rules depend on hold.
#include "RequiredKeys.h"
#include "TextsDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace refdatatexts;

namespace {

class ErrorCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.ok()) << db.error();
        for (const Row& r : db.query("SELECT CODIGO, TXT_CAS, TXT_EUS, TIPO, ORDEN FROM LISTA_ERRORES"))
            errors[std::stol(text(r[0]))] = r;
    }
    TextsDatabase db;
    std::map<long, Row> errors;
};

TEST_F(ErrorCatalogue, EveryCodeTheRulesRegisterIsDefined) {
    for (const ErrorUse& u : requiredErrors()) {
        const auto it = errors.find(u.code);
        EXPECT_NE(it, errors.end()) << "no error " << u.code;
    }
}

TEST_F(ErrorCatalogue, EveryRowHasTextsSeverityAndUniqueOrder) {
    // The loader refuses a severity other than the three, a repeated code and
    // an order that is not a number; any of them stops the start-up.
    ASSERT_FALSE(errors.empty());
    std::set<long> orders;
    for (const auto& [code, r] : errors) {
        EXPECT_FALSE(trimmed(text(r[1])).empty()) << code << " Castilian";
        EXPECT_FALSE(trimmed(text(r[2])).empty()) << code << " Basque";
        EXPECT_EQ(placeholderProblem(text(r[1])), "") << code;
        EXPECT_EQ(placeholderProblem(text(r[2])), "") << code;
        const std::string kind = text(r[3]);
        EXPECT_TRUE(kind == "GRAVE" || kind == "AVISO" || kind == "MENSAJE") << code << " severity " << kind;
        ASSERT_TRUE(r[4].has_value()) << code;
        EXPECT_TRUE(orders.insert(std::stol(*r[4])).second) << code << " repeats order " << *r[4];
    }
}

TEST_F(ErrorCatalogue, SeveritiesTheReturnDependsOn) {
    // Wrong counterpart identifiers are tolerated up to a share of the return
    // (error 248 stops it), so the findings on a single identifier are warnings;
    // an empty mandatory field, an amount too large for its field and a stopped
    // generation are serious.
    const std::pair<long, const char*> expected[] = {
        {205, "AVISO"}, {206, "AVISO"}, {248, "GRAVE"}, {1, "GRAVE"}, {47, "GRAVE"}, {203, "GRAVE"}, {204, "GRAVE"},
    };
    for (const auto& [code, kind] : expected) {
        ASSERT_TRUE(errors.count(code)) << code;
        EXPECT_EQ(text(errors[code][3]), kind) << code;
    }
}

TEST_F(ErrorCatalogue, FindingsNameObjectsAndFieldsTheCatalogueDefines) {
    // An error list refuses a finding whose object or field the catalogue does
    // not define, so such a finding would be lost.
    std::map<std::string, std::string> objects;
    for (const Row& r : db.query("SELECT OBJETO, DES_CAS, DES_EUS FROM MAESTRO_OBJETOS")) {
        const std::string name = upper(trimmed(text(r[0])));
        EXPECT_TRUE(objects.emplace(name, text(r[1])).second) << "repeated object " << name;
        EXPECT_FALSE(trimmed(text(r[1])).empty()) << name;
        EXPECT_FALSE(trimmed(text(r[2])).empty()) << name;
        EXPECT_EQ(placeholderProblem(text(r[1])), "") << name;
        EXPECT_EQ(placeholderProblem(text(r[2])), "") << name;
    }
    for (const std::string& o : findingObjects()) EXPECT_TRUE(objects.count(o)) << "object " << o;

    ASSERT_TRUE(db.hasTable("OBJETOS"));
    std::set<std::pair<std::string, std::string>> fields;
    for (const Row& r : db.query("SELECT OBJETO, CAMPO FROM OBJETOS"))
        fields.insert({upper(trimmed(text(r[0]))), upper(trimmed(text(r[1])))});
    for (const ErrorUse& u : requiredErrors()) {
        if (std::string(u.field) == "$GENERAL") continue;
        EXPECT_TRUE(fields.count({u.object, u.field})) << "error " << u.code << " names " << u.object << "."
                                                       << u.field << ", which the dictionary lacks";
    }
}

}  // namespace
