// A return of issued invoices in its book file, as the books window holds it
// before its official file is written: the declarant and header instances and
// a book of March invoices at three rates, each with a counterpart of its own
// whose tax number is right and amounts that agree, so that neither Ostrelo's
// rules nor the print module's find anything grave.
#pragma once

#include <memory>
#include <string>

#include "runtime/Collection.h"

namespace books {
class clsLibroFacturas;
}

namespace benchsupport {

// The declarant and header instances of that return.
void makeIssuedReturn(runtime::CollectionPtr& declarant, runtime::CollectionPtr& header);

// Adds `records` such invoices, numbered from 1, to an issued book in one
// transaction; aborts when it cannot.
void fillIssuedInvoices(books::clsLibroFacturas& book, int records);

class IssuedBook {
public:
    static constexpr const char* kIdentificativo = "B48123459_20140101000000_001";
    static constexpr const char* kPeriodo = "03";
    static constexpr const char* kMotivo = "D";

    // Fills a new book file of `records` invoices in the books folder; aborts
    // when it cannot.
    IssuedBook(const std::string& booksFolder, int records);
    ~IssuedBook();
    IssuedBook(const IssuedBook&) = delete;
    IssuedBook& operator=(const IssuedBook&) = delete;

    runtime::CollectionPtr declarant, header;
    // DECLARANTE and DECLARACION, as the official file's writer takes them.
    runtime::CollectionPtr data;
    std::shared_ptr<books::clsLibroFacturas> book;
    std::string path;
};

}  // namespace benchsupport
