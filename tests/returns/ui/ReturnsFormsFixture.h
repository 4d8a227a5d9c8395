// What the tests of the returns windows share: the reference database's
// managers installed as the start-up installs them (dictionary, messages,
// errors, validation, screens), a user database made from the delivered
// empty one in the test's own tree with one declarant, and a work folder for
// the returns' book files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/Collection.h"
#include "returns/ui/ReturnsServices.h"
#include "support/FormTest.h"

namespace returnsuitest {

class ReturnsFormsTest : public testsupport::FormTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void setLanguage(const std::string& language);

    // The declarant's DECLARANTE instance, read as the declarant list hands it over.
    runtime::CollectionPtr declarant();
    // A DECLARACION instance with these values.
    runtime::CollectionPtr header(const std::string& identifier, const std::string& period = "01",
                                  const std::string& kind = "N", const std::string& motive = "D");
    std::string value(const runtime::CollectionPtr& instance, const std::string& object, const std::string& property);

    void execute(const std::string& sql);
    // Every row of the query, its columns joined with "|".
    std::vector<std::string> rows(const std::string& sql);
    // A header row of the declarant, with a book file of `bytes` bytes unless negative.
    void addReturn(const std::string& identifier, const std::string& period, long bytes = 0,
                   const std::string& destination = "-", const std::string& motive = "D",
                   const std::string& kind = "N");
    std::filesystem::path bookFile(const std::string& identifier) const;

    std::filesystem::path workFolder;
};

}  // namespace returnsuitest
