// The books window's import command as the transfer windows install it: the
// import window opens on the window's return, beside it; the import's
// progress window keeps out of the way of the boxes of its run.
#include <QApplication>

#include <filesystem>
#include <fstream>

#include "bookswindow/ui/BooksWindowSeams.h"
#include "bookswindow/ui/F_FACTURAS.h"
#include "books/BookServices.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/UserInterface.h"
#include "returns/ReturnsFixture.h"
#include "support/FormTest.h"
#include "transfer/clsImportador340.h"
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

// What the user sees at each box: whether the import's progress window was
// there, and whether it was up, in front. The boxes are answered as queued.
class SeenAtEachBox : public platform::UserInterface {
public:
    struct Seen {
        bool progressThere = false;
        bool progressUp = false;
    };
    explicit SeenAtEachBox(std::unique_ptr<platform::UserInterface> next) : m_next(std::move(next)) {}
    std::vector<Seen> seen;
    std::unique_ptr<platform::UserInterface> release() { return std::move(m_next); }

    int messageBox(const platform::MessageBoxRequest& request) override
    {
        Seen now;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() != "F_PROG340") continue;
            now.progressThere = true;
            now.progressUp = now.progressUp || window->isVisible();
        }
        seen.push_back(now);
        return m_next->messageBox(request);
    }
    bool inputBox(const platform::InputBoxRequest& r, std::string& a) override { return m_next->inputBox(r, a); }
    bool chooseFile(const platform::FileChoiceRequest& r, std::string& p) override { return m_next->chooseFile(r, p); }
    bool chooseFolder(const platform::FolderChoiceRequest& r, std::string& p) override
    {
        return m_next->chooseFolder(r, p);
    }

private:
    std::unique_ptr<platform::UserInterface> m_next;
};

std::string record(const char* format, const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string text(500, ' ');
    for (const auto& [name, value] : fields)
        EXPECT_TRUE(books::bookServices().formatos->booFTO_AsignarValor(text, value, name, "", 0, format, false, nullptr))
            << name;
    return text;
}

// The progress window stays above every window, but not above the box that
// refuses the file during its analysis: it is out of the way while the box
// is up, and the boxes are the program's own again once the window is gone.
TEST_F(BooksWindowImport, TheProgressWindowKeepsOutOfTheWayOfTheRefusalBox)
{
    ASSERT_TRUE(transferui::registerTransferComponents());
    const std::string holder =
        record("1", {{"TIPO_REG", "1"}, {"MODELO", "340"}, {"EJERCICIO", "2014"}, {"NIF_DECLARANTE", "12345678Z"},
                     {"NOM_DECLARANTE", "GARAI HIJOS SL"}, {"TELF_CONTACTO", "944000000"},
                     {"NOM_CONTACTO", "GARAI HIJOS SL"}, {"PERIODO", "1T"}});
    const std::string invoice =
        record("2", {{"TIPO_REG", "2"}, {"MODELO", "340"}, {"EJERCICIO", "2014"}, {"NIF_DECLARANTE", "12345678Z"},
                     {"CLAVE_LIBRO", "E"}, {"NOMBRE", "ZUBIRI SA"}, {"FECHA_EXPED", "20140315"}, {"ID_FACTURA", "F-1"}});
    // The last record cut within its date of issue, after the year: the file
    // is refused.
    const std::filesystem::path file = testsupport::tempRoot() / "cut.340";
    std::ofstream(file, std::ios::binary) << holder << "\r\n" << invoice.substr(0, invoice.find("20140315") + 4) << "\r\n";

    auto* observer = new SeenAtEachBox(platform::installUserInterface(nullptr));
    platform::installUserInterface(std::unique_ptr<platform::UserInterface>(observer));
    testsupport::ui().answerMessage(platform::vb::OK);
    bool changed = false;
    runtime::CollectionPtr declarant, declaration;
    EXPECT_FALSE(transfer::clsImportador340().booImportar(file.string(), nullptr, changed, declarant, declaration));
    const bool observerFirstAgain = &platform::userInterface() == observer;
    std::unique_ptr<platform::UserInterface> own = platform::installUserInterface(nullptr);
    platform::installUserInterface(observer->release());

    EXPECT_TRUE(observerFirstAgain);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_NE(testsupport::ui().boxes()[0].text.find("500"), std::string::npos) << testsupport::ui().boxes()[0].text;
    ASSERT_EQ(observer->seen.size(), 1u);
    EXPECT_TRUE(observer->seen[0].progressThere);
    EXPECT_FALSE(observer->seen[0].progressUp);
}

}  // namespace
