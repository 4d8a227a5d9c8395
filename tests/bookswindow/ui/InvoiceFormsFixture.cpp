/*
 * Puts the book services and the shell services into process-wide state before each test and
 * replaces them with empty ones afterwards. One reference load feeds both, the screen manager
 * reading the same storage that came with the books. A failed assertion ends SetUp early and skips
 * the test body, but TearDown still runs.
 */
#include "InvoiceFormsFixture.h"

#include "books/ReferenceServices.h"

#include "books/BookServices.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "bookswindow/ui/ShellServices.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "screens/clsGestorPantallas.h"

namespace bookswindowtest {

void InvoiceFormsTest::SetUp()
{
    FormTest::SetUp();
    bookstest::ReferenceServices loaded;
    ASSERT_TRUE(bookstest::loadReferenceServices(loaded));
    const auto& storage = loaded.storage;
    books::BookServices services = loaded.services;
    books::installBookServices(std::move(services));
    bookswindowui::ShellServices shell;
    shell.pantallas = std::make_shared<clsGestorPantallas>();
    ASSERT_TRUE(shell.pantallas->booCargarGestorPantallas(runtime::Variant(storage), 2014));
    shell.ficheroIni = (testsupport::installFolder() / "Ostrelo.INI").string();
    bookswindowui::installShellServices(std::move(shell));
    ASSERT_TRUE(testsupport::ui().boxes().empty());
}

void InvoiceFormsTest::TearDown()
{
    bookswindowui::installShellServices({});
    books::installBookServices({});
    FormTest::TearDown();
}

void InvoiceFormsTest::setLanguage(const std::string& language)
{
    // Changes the installed services in place, so call it after SetUp, whose installation would
    // replace an earlier choice.
    books::bookServices().idioma = language;
}

}  // namespace bookswindowtest
