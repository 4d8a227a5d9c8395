// The books window's import command as the transfer windows install it: the
// import window opens on the window's return, beside it.
#include <QApplication>

#include "bookswindow/ui/BooksWindowSeams.h"
#include "bookswindow/ui/F_FACTURAS.h"
#include "returns/ReturnsFixture.h"
#include "support/FormTest.h"
#include "transfer/ui/F_IMP340.h"
#include "transfer/ui/TransferWindows.h"

namespace {

// The form-test fixture's application, held by a returns test.
struct FormSteps : testsupport::FormTest {
    void TestBody() override {}
};

class BooksWindowImport : public returnstest::ReturnsTest {
protected:
    void TearDown() override
    {
        bookswindowui::installBooksWindowServices({});
        ReturnsTest::TearDown();
    }
    FormSteps steps;
};

TEST_F(BooksWindowImport, ImportOpensTheImportWindowOnTheBooksWindowsReturn)
{
    bookswindowui::installBooksWindowServices({});
    ASSERT_TRUE(transferui::registerTransferComponents());
    const auto& abrir = bookswindowui::booksWindowServices().abrirImportacion;
    ASSERT_TRUE(abrir);
    auto book = newReturn(sampleDeclarant(), header({{"IDENTIFICATIVO", "B48123459_20140309170503_042"},
                                                     {"NIF", "B48123459"},
                                                     {"PERIODO", "03"},
                                                     {"EJERCICIO", "2014"}}));
    ASSERT_TRUE(book);
    auto window = std::make_unique<F_FACTURAS>();
    window->objLF = book;
    abrir(*window);
    transferui::F_IMP340* import = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<transferui::F_IMP340*>(top)) import = form;
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->objLibro, book);
    EXPECT_EQ(import->frmLibro, window.get());
    EXPECT_TRUE(import->isVisible());
    delete import;
}

}  // namespace
