// What the letters' tests share: the component started over the shipped
// definitions and reference database, with a user database made from the
// delivered empty one in the test's own tree, and helpers to build a
// letter's instance and read the rows it stored.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "documents/clsDocumento.h"
#include "runtime/Collection.h"
#include "support/TestEnvironment.h"

namespace documentstest {

class DocumentsWorld {
public:
    // Starts the component for a letter of that kind (the managers stay
    // until tearDownWorld).
    void setUpWorld(documents::TipoDocumento kind = documents::TipoDocumento::Requerimiento,
                    const std::string& language = "C");
    void tearDownWorld();

    // A data collection holding a fresh instance of the letter, then values.
    runtime::CollectionPtr data();
    runtime::Collection& instance(runtime::Collection& data);
    void set(runtime::Collection& data, const std::string& property, const runtime::Variant& value);
    std::string text(runtime::Collection& data, const std::string& property);

    // Every row of the query on the user database, columns joined with "|".
    std::vector<std::string> rows(const std::string& sql);
    void execute(const std::string& sql);

    std::filesystem::path userDatabase;
    std::unique_ptr<documents::clsDocumento> letter;
};

class DocumentsTest : public ::testing::Test, public DocumentsWorld {
protected:
    void SetUp() override { setUpWorld(); }
    void TearDown() override { tearDownWorld(); }
};

// A letter of that kind as the factory makes it.
std::unique_ptr<documents::clsDocumento> makeLetter(documents::TipoDocumento kind);

}  // namespace documentstest
