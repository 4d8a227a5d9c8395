// The shipped reference database loaded into the managers the invoice records
// use (dictionary, connections, messages, formats, code lists), as the
// start-up loads them; the tests of books and of the subsystems above them
// share it.
#pragma once

#include <memory>
#include <string>

#include "books/BookServices.h"

namespace data {
class clsInterfazAlmacDAO36;
}

namespace bookstest {

struct ReferenceServices {
    std::string reference;                                  // path of TQ340R14.MDB
    std::shared_ptr<data::clsInterfazAlmacDAO36> storage;  // open read-only
    books::BookServices services;                           // no validator, no work folder
};

// False when the database does not open or a manager does not load.
bool loadReferenceServices(ReferenceServices& loaded);

}  // namespace bookstest
