// What the tests of the validation engine share: the dictionary, the error
// catalogue and the code lists of the shipped reference database, an engine
// initialised as the start-up does it, and short ways to build instances and
// read the findings back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "messages/clsListaErrores.h"
#include "rules/clsGestorValidar340.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "support/TestEnvironment.h"

class clsGestorErrores;

namespace rulestest {

// One finding as the list keeps it.
struct Finding {
    int code = 0;
    std::string object;
    int number = 0;
    std::string field;
    std::string value;
    bool operator==(const Finding&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Finding& f);

// A property change on the fixture's clean record, "OBJECT.PROPERTY".
struct Change {
    const char* property;
    runtime::Variant value;
};

// One case of a book's rule set: the changes, and the findings by code and
// field, in order; a field is the book's own unless written "OBJECT.FIELD".
struct BookCase {
    const char* name;
    const char* letter;
    std::vector<Change> changes;
    std::vector<std::pair<int, const char*>> expected;
};

class RulesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An instance of the object with the dictionary's defaults.
    runtime::CollectionPtr instance(const std::string& object);
    void set(runtime::Collection& instance, const std::string& object, const std::string& property,
             const runtime::Variant& value);
    // Record data holding one instance under its object name.
    static runtime::CollectionPtr holding(const std::string& object, const runtime::CollectionPtr& instance);
    // A clean record of the book letter with number n: a counterpart of kind 1
    // with a valid identifier and a three-word name, key "", issued on
    // 15/02/2014 as invoice "F1" of 100 at 21 % (21 of tax, 121 in all), and the declarant
    // B12345674 of a first-quarter return of 2014; the book's own part is clean
    // too (an investment good in full pro-rata, an intra-community deposit of type A).
    runtime::CollectionPtr record(const std::string& letter, std::int32_t number);
    void set(runtime::Collection& data, const std::string& property, const runtime::Variant& value);
    // Runs the rule set of the case's book alone on record 5 and checks its
    // findings and its result: false exactly when a finding is grave.
    void checkBookRules(const BookCase& c);
    std::vector<Finding> findings() const;
    std::vector<int> codes() const;

    std::shared_ptr<clsGestorErrores> errors;
    std::shared_ptr<clsListaErrores> list;
    std::unique_ptr<rules::clsGestorValidar340> engine;
};

runtime::Currency cur(const char* text);

}  // namespace rulestest
