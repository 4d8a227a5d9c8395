// The services the invoice windows reach, loaded from the shipped reference
// database as the start-up sequence loads them: the object dictionary and the
// messages of the books, the screen manager of the shell, in a language.
#pragma once

#include <string>

#include "support/FormTest.h"

namespace bookswindowtest {

class InvoiceFormsTest : public testsupport::FormTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void setLanguage(const std::string& language);
};

}  // namespace bookswindowtest
