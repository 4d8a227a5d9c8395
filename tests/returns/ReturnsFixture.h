// What the returns tests share: the declarants' environment (reference
// managers, validation engine, error manager, a fresh user database and work
// folder), a declarant and a return header, and the return's book database
// with invoice records stored through the invoice record itself.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "books/clsLibroFacturas.h"
#include "declarants/DeclarantsFixture.h"
#include "runtime/Collection.h"

class clsListaErrores;

namespace returnstest {

// Property values of one instance, as texts of the memory form.
using Values = std::map<std::string, std::string>;

class ReturnsTest : public declarantstest::DeclarantsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The DECLARANTE instance of the sample declarant (B48123459).
    runtime::CollectionPtr sampleDeclarant();
    // A DECLARACION instance with the dictionary's defaults and these values.
    runtime::CollectionPtr header(const Values& values);
    // "DECLARANTE" and "DECLARACION" in one collection.
    runtime::CollectionPtr dataOf(const runtime::CollectionPtr& declarant, const runtime::CollectionPtr& header);
    // The return's header row and an open book database made from the template.
    std::shared_ptr<books::clsLibroFacturas> newReturn(const runtime::CollectionPtr& declarant,
                                                       const runtime::CollectionPtr& header);
    // Stores one record of the book letter: LF_COM and book-object values.
    void addRecord(books::clsLibroFacturas& book, const std::string& letter, const Values& common,
                   const Values& own);
    // A fresh error list of the error manager, with the books window's limits.
    std::shared_ptr<clsListaErrores> errorList(int graves = 250, int warnings = 250);
    std::string text(const runtime::Collection& instance, const std::string& object, const std::string& property);
    static std::string fileText(const std::string& path);
    static void writeFile(const std::string& path, const std::string& bytes);
};

}  // namespace returnstest
