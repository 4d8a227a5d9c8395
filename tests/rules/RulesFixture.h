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
    // B12345674 of a first-quarter return of 2014.
    runtime::CollectionPtr record(const std::string& letter, std::int32_t number);
    void set(runtime::Collection& data, const std::string& property, const runtime::Variant& value);
    std::vector<Finding> findings() const;
    std::vector<int> codes() const;

    std::shared_ptr<clsGestorErrores> errors;
    std::shared_ptr<clsListaErrores> list;
    std::unique_ptr<rules::clsGestorValidar340> engine;
};

runtime::Currency cur(const char* text);

}  // namespace rulestest
