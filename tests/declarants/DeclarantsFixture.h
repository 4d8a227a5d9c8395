// What the declarant tests share: the managers loaded from the shipped
// reference database, installed as the start-up installs them, and a user
// database made from the delivered empty one in the test's own tree, with a
// work folder holding the returns' book files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/Collection.h"
#include "support/TestEnvironment.h"

namespace declarantstest {

// The environment and its helpers, for fixtures of any base.
class DeclarantsWorld {
public:
    void setUpWorld();
    void tearDownWorld();

    // Record data holding a DECLARANTE instance with these values.
    runtime::CollectionPtr declarant(const std::string& nif, const std::string& name,
                                     const std::string& contactKind = "D", const std::string& contactName = "",
                                     const std::string& phone = "944000000");
    std::string value(const runtime::Collection& data, const std::string& object, const std::string& property);
    void set(runtime::Collection& data, const std::string& object, const std::string& property,
             const runtime::Variant& value);

    // Statements and queries on the user database, for the test's own rows.
    void execute(const std::string& sql);
    // Every row of the query, its columns joined with "|".
    std::vector<std::string> rows(const std::string& sql);
    // A return of the declarant with a book file in the data folder.
    void addReturn(const std::string& nif, const std::string& identifier);
    std::filesystem::path bookFile(const std::string& identifier) const;

    std::filesystem::path userDatabase;
    std::filesystem::path workFolder;
};

class DeclarantsTest : public ::testing::Test, public DeclarantsWorld {
protected:
    void SetUp() override { setUpWorld(); }
    void TearDown() override { tearDownWorld(); }
};

}  // namespace declarantstest
