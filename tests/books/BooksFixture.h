// What the invoice-book tests share: the managers loaded from the shipped
// reference database and installed as the program installs them, a work
// folder in the test's own tree, a return header and a stand-in of the
// validation engine that reports what the test asks of it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "books/BookServices.h"
#include "books/clsLibroFacturas.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "support/TestEnvironment.h"

class clsGestorErrores;

namespace bookstest {

// Findings the stand-in adds to the list, by code; it marks the tax
// identifier wrong when told to.
class StandInValidator : public books::InvoiceValidator {
public:
    std::vector<int> codes;
    bool nifWrong = false;
    int calls = 0;
    bool booValidarFactura(runtime::Collection& p_colDatos, clsListaErrores& p_objListaErrores,
                           bool& p_booNifCorrecto) override;
};

class BooksTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A DECLARANTE or DECLARACION instance with the dictionary's defaults.
    runtime::CollectionPtr instance(const std::string& object);
    runtime::CollectionPtr declaracion(const std::string& identificativo);
    // The open book database of a new return (made from the template).
    std::shared_ptr<books::clsLibroFacturas> newBook(const std::string& identificativo = "B12345678_20140309170503_042");
    // Record data of a new record of the book letter with number n.
    runtime::CollectionPtr record(const std::string& letter, std::int32_t number);
    void set(runtime::Collection& data, const std::string& object, const std::string& property,
             const runtime::Variant& value);
    runtime::Variant get(const runtime::Collection& data, const std::string& object, const std::string& property);

    std::string workFolder;
    std::shared_ptr<StandInValidator> validator;
    std::shared_ptr<clsGestorErrores> errors;
};

runtime::Currency cur(const char* text);
// Inserts rows numbered 1..n into a book table with the number in COM_ID_FACTURA.
void fillNumbered(books::clsLibroFacturas& book, const std::string& table, int n);
// COM_ID_FACTURA of the rows in record-number order, as "n:id".
std::vector<std::string> numbered(books::clsLibroFacturas& book, const std::string& table);

}  // namespace bookstest
