// The books window's commands as the program wires them: the return file is
// written by the returns' writer through the window's progress and cancel
// flag, the errors and summary commands open the returns' windows, and the
// main window's filing-from-file entry finds its window by name.
#include <filesystem>

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>

#include "app/ui/BooksWindowComponent.h"
#include "app/ui/FormComponent.h"
#include "app/ui/ReturnsComponents.h"
#include "books/FilasGuardadas.h"
#include "bookswindow/ui/BooksWindowSeams.h"
#include "bookswindow/ui/F_FACTURAS.h"
#include "filing/FilingWindows.h"
#include "filing/PrintOptions.h"
#include "messages/clsListaErrores.h"
#include "platform/ComponentRegistry.h"
#include "platform/ScriptedUserInterface.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "returns/ReturnsFixture.h"
#include "returns/ui/F_LISTA_ERRORES.h"
#include "returns/ui/F_PRES340.h"
#include "returns/ui/F_RESUMEN_DEC.h"
#include "support/DamagedPages.h"
#include "support/FormTest.h"

namespace {

namespace fs = std::filesystem;
using returnstest::Values;

// The form-test fixture's application, held by a returns test.
struct FormSteps : testsupport::FormTest {
    // A GoogleTest fixture is abstract until it has a test body, so this empty one is what lets
    // FormSteps be an ordinary member.
    void TestBody() override {}
    using FormTest::show;
};

// The period and year matter to the tests below: the records are dated in March 2014 to fall
// inside them, and the proposed PDF name is checked for "2014" and "03".
const Values kHeader{{"IDENTIFICATIVO", "B48123459_20140309170503_042"},
                     {"NIF", "B48123459"},
                     {"PERIODO", "03"},
                     {"EJERCICIO", "2014"},
                     {"TIPO", "N"},
                     {"MOTIVO", "D"},
                     {"CODIGO_ELECTRONICO", "A1B2C3D4E"}};

// Runs `whileOpen` on the modal window that opens next, then closes it.
void onNextModal(const std::function<void(QWidget&)>& whileOpen)
{
    // The function holds a shared pointer to itself so that it can queue itself again. That cycle
    // keeps it alive between attempts and is broken by the null assignment once a modal window has
    // been handled. Each timer gets its own copy, so clearing the shared one does not destroy the
    // closure then running.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [whileOpen, poll] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            whileOpen(*modal);
            // An ASSERT that fails inside `whileOpen` returns from that callback only, so the
            // close is still reached. Without it the command that opened the modal window would
            // never return to the test.
            modal->close();
            *poll = nullptr;
        } else {
            QTimer::singleShot(10, *poll);
        }
    };
    // Queue this before running the command under test: the command blocks while its window is
    // modal, and the poll then runs from the modal window's own event loop.
    QTimer::singleShot(0, *poll);
}

class BooksWindowWiring : public returnstest::ReturnsTest {
protected:
    // A fatal failure in here skips the test body but not TearDown, which therefore has to cope
    // with members that are still null.
    void SetUp() override
    {
        ReturnsTest::SetUp();
        // The services start out empty, so a command that a test finds in them was put there by
        // the steps that follow and not left by an earlier test.
        bookswindowui::installBooksWindowServices({});
        ASSERT_TRUE(appui::registerBooksWindowComponent());
        declarantInstance = sampleDeclarant();
        headerInstance = header(kHeader);
        book = newReturn(declarantInstance, headerInstance);
        ASSERT_TRUE(book);
        runtime::ObjectPtr object;
        ASSERT_TRUE(platform::ComponentRegistry::create("Ostrelo.F_FACTURAS", object));
        component = std::dynamic_pointer_cast<appui::BooksWindowComponent>(object);
        ASSERT_TRUE(component);
        // The component gets its book before it is asked for its form, so the window is built on
        // this return.
        component->objLF(book);
        window = dynamic_cast<F_FACTURAS*>(component->Formulario());
        ASSERT_NE(window, nullptr);
        target = (workFolder / "XUQ340.TMP").string();
    }
    // The window goes first, while the component and the book it works on still exist. The
    // services are emptied again because a test may have put in a lambda that refers to its own
    // locals, as the double-click test does with `openings`.
    void TearDown() override
    {
        delete window;
        component.reset();
        book.reset();
        bookswindowui::installBooksWindowServices({});
        ReturnsTest::TearDown();
    }
    // Runs the installed generate command on the fixture's return and gives back its verdict. An
    // empty service is recorded as a failure and answered with false, since calling an empty
    // std::function would throw.
    bool generate(clsListaErrores& list)
    {
        const auto& generar = bookswindowui::booksWindowServices().declaracion.generar;
        if (!generar) {
            ADD_FAILURE() << "the generate command reaches nothing";
            return false;
        }
        return generar(*window, *book->Dtb(), *dataOf(declarantInstance, headerInstance), target, list);
    }

    // Declared first, so it is built before the other members and destroyed after them. Only its
    // constructor and destructor run by themselves; GoogleTest calls SetUp and TearDown on the
    // running test alone, not on a fixture held as a member.
    FormSteps steps;
    runtime::CollectionPtr declarantInstance, headerInstance;
    std::shared_ptr<books::clsLibroFacturas> book;
    std::shared_ptr<appui::BooksWindowComponent> component;
    // Owned by the fixture, although it comes from the component: TearDown deletes it.
    F_FACTURAS* window = nullptr;
    std::string target;
};

TEST_F(BooksWindowWiring, GenerateWritesTheOfficialFileOfTheReturn)
{
    const auto list = errorList();
    ASSERT_TRUE(generate(*list));
    // An empty return: the declarant's record alone, 500 characters and the line end.
    const std::string all = fileText(target);
    // 500 characters plus CR and LF make 502. The check is fatal because substr(500) below would
    // throw on a file shorter than 500.
    ASSERT_EQ(all.size(), 502u);
    EXPECT_EQ(all.substr(0, 4), "1340");
    EXPECT_EQ(all.substr(500), "\r\n");
}

TEST_F(BooksWindowWiring, GenerateAsksOnTheWindowsCancelFlagNoGoesOnYesLeavesNoFile)
{
    addRecord(*book, "E",
              {{"COM_NUM_REGISTRO", "1"}, {"COM_NIF", "00000001R"}, {"COM_CLAVE_ID", "1"},
               {"COM_FECHA_EXPEDICION", "15-03-2014"}, {"COM_FECHA_OPERACION", "14-03-2014"}},
              {});
    // Set before the run, as if Cancel had already been pressed. The answer is scripted beforehand
    // too, because the question comes up inside generate. After No the flag must be down again, or
    // the same press would go on asking.
    window->booCancelarPulsado = true;
    testsupport::ui().answerMessage(platform::vb::No);
    auto list = errorList();
    EXPECT_TRUE(generate(*list));
    EXPECT_FALSE(window->booCancelarPulsado);
    EXPECT_EQ(testsupport::ui().boxes().back().text, "¿Desea cancelar el proceso?");
    EXPECT_TRUE(fs::exists(target));

    // The first run lowered the flag, so it is raised again. The file of that run is still at
    // `target`, so the last check also proves that a cancelled run leaves no earlier file behind.
    window->booCancelarPulsado = true;
    testsupport::ui().answerMessage(platform::vb::Yes);
    list = errorList();
    EXPECT_FALSE(generate(*list));
    EXPECT_FALSE(fs::exists(target));
}

// The print options of a filing, cancelled by the user after a look.
class CancellingFilingWindows : public filing::FilingWindows {
public:
    int shown = 0;
    std::string proposedPdf;
    void showPrintOptions(filing::PrintOptions& p_Opciones) override
    {
        ++shown;
        proposedPdf = p_Opciones.strFicPDF;
        // Not accepting ends the filing at its options. The PDF name is copied out first, since
        // the options belong to the caller and may be gone when the test looks.
        p_Opciones.booAceptarPulsado = false;
    }
    void showTextFile(const std::string&) override {}
    bool askOnlineService(const std::string&, const std::string&, const std::string&, const std::string&,
                          const std::string&) override
    {
        return false;
    }
};

TEST_F(BooksWindowWiring, FileHandsTheWrittenFileToTheFilingStep)
{
    const auto& presentar = bookswindowui::booksWindowServices().declaracion.presentar;
    ASSERT_TRUE(presentar);
    const auto list = errorList();
    ASSERT_TRUE(generate(*list));
    // The raw pointer is kept to read the results after ownership has passed to the filing step.
    // It is valid only until the previous windows are put back at the end, so every check on it
    // comes before that.
    auto* windows = new CancellingFilingWindows;
    auto previous = filing::installFilingWindows(std::unique_ptr<filing::FilingWindows>(windows));
    presentar(*window, target, "P", *dataOf(declarantInstance, headerInstance));
    EXPECT_EQ(windows->shown, 1);
    // The proposed PDF name is made of the return's year and period, read
    // from the data collection the window handed over.
    const std::string name = fs::path(windows->proposedPdf).filename().string();
    EXPECT_EQ(name.substr(0, 4), "2014") << name;
    EXPECT_NE(name.find("03"), std::string::npos) << name;
    filing::installFilingWindows(std::move(previous));
}

TEST_F(BooksWindowWiring, ShowErrorsOpensTheValidationResultsOnTheList)
{
    const auto& mostrar = bookswindowui::booksWindowServices().declaracion.mostrarErrores;
    ASSERT_TRUE(mostrar);
    const auto list = errorList();
    list->booAgregarError(1, "DECLARANTE", 0, "NIF");
    bool opened = false;
    onNextModal([&](QWidget& modal) {
        auto* results = qobject_cast<F_LISTA_ERRORES*>(&modal);
        // If another kind of window came up, this leaves the callback with `opened` still false,
        // so the check after the command fails as well.
        ASSERT_NE(results, nullptr);
        opened = true;
        EXPECT_TRUE(results->booHabilitarPosicionamiento);
        EXPECT_EQ(results->objListaErrores.get(), list.get());
        EXPECT_EQ(results->lvErrores()->topLevelItemCount(), 1);
    });
    const bookswindowui::PosicionError position = mostrar(*list);
    EXPECT_TRUE(opened);
    // The results were closed without choosing a finding, so the books window is told not to move
    // to any record.
    EXPECT_FALSE(position.booPosicionar);
}

// The whole return validated, then a double click on an invoice record's
// finding: the results close and the books window opens that record of its
// book, through the catalogue it walks to find the book's panel.
TEST_F(BooksWindowWiring, ADoubleClickOnARecordsFindingOpensThatRecord)
{
    const Values clean{{"COM_NUM_REGISTRO", "1"}, {"COM_NIF", "00000001R"}, {"COM_CLAVE_ID", "1"},
                       {"COM_NOMBRE", "PEREZ LOPEZ JUAN"}, {"COM_FECHA_EXPEDICION", "15-03-2014"},
                       {"COM_FECHA_OPERACION", "14-03-2014"}};
    // Record 2 is the clean record without its NIF and name, which gives validation something to
    // report on it.
    Values faulty = clean;
    faulty["COM_NUM_REGISTRO"] = "2";
    faulty.erase("COM_NIF");
    faulty.erase("COM_NOMBRE");
    addRecord(*book, "R", clean, {});
    addRecord(*book, "R", faulty, {});
    std::vector<std::string> openings;
    // Replaces the real opener with a recorder, so no entry form comes up. It notes the record
    // number found in the request's common data, or an empty string when there is none, and
    // returns a null collection.
    bookswindowui::booksWindowServices().abrirFactura = [&](bookswindowui::AperturaFactura& request) {
        std::string number;
        const runtime::Collection* common = request.Datos->find("LF_COM")->collectionPtr();
        if (const runtime::Variant* value = common ? common->find("COM_NUM_REGISTRO") : nullptr) value->toString(number);
        openings.push_back(number);
        return runtime::CollectionPtr();
    };
    window->resize(1100, 600);
    steps.show(*window);

    std::string clicked;
    onNextModal([&](QWidget& modal) {
        auto* results = qobject_cast<F_LISTA_ERRORES*>(&modal);
        ASSERT_NE(results, nullptr);
        QTreeWidget* rows = results->lvErrores();
        // The loop ends at the first finding of record 2, because `clicked` is then filled. A
        // second double click would act on a window that is already closing.
        for (int i = 0; i < rows->topLevelItemCount() && clicked.empty(); ++i) {
            QTreeWidgetItem* row = rows->topLevelItem(i);
            if (row->text(0).trimmed() != "2") continue;
            rows->setCurrentItem(row);
            row->setSelected(true);
            clicked = row->text(1).toStdString();
            results->lvErrores_DblClick();
        }
        EXPECT_FALSE(clicked.empty()) << "no finding of record 2 among " << rows->topLevelItemCount();
        EXPECT_TRUE(results->booPosicionar);
    });
    // Button 15 runs the validation and returns only after the results have closed and the chosen
    // record has been opened, so `clicked` and `openings` are complete here.
    window->cmd_Click(15);
    ASSERT_FALSE(clicked.empty());
    EXPECT_EQ(window->lngApartado(), 2);
    // Comparing the whole vector also proves that the record was opened once and that record 1 was
    // not opened.
    EXPECT_EQ(openings, std::vector<std::string>{"2"});
}

// Every book of the file keeps its count once the window has it, the
// received book and the others never shown too: a repair later tells what
// the damage took from any of them.
TEST_F(BooksWindowWiring, EveryBookOfTheFileKeepsItsCountOnceTheWindowHasIt)
{
    steps.show(*window);
    for (const char* table : {"XUQTDAT_LF_EXP", "XUQTDAT_LF_REC", "XUQTDAT_LF_BIN", "XUQTDAT_LF_REC_IGIC"}) {
        // Starts at -1 so that a call which leaves it untouched cannot pass for a kept count of 0.
        std::int64_t rows = -1;
        EXPECT_TRUE(books::booFilasGuardadas(*book->Dtb(), table, rows)) << table;
        EXPECT_EQ(rows, 0) << table;
    }
}

// A book whose pages can no longer be read: the validation ends telling
// the user that the book is damaged and that Compactar repairs it, not with
// the engine's words and no verdict.
TEST_F(BooksWindowWiring, ValidatingADamagedBookEndsSayingThatCompactarRepairsIt)
{
    db::Error error;
    // Sound invoices, so that the validation reads on to the damage; the
    // book's count kept, as the books window keeps it.
    ASSERT_TRUE(book->Dtb()->executeNative(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) INSERT INTO XUQTDAT_LF_EXP "
        "(COM_NUM_REGISTRO, COM_TIPO_LIBRO, COM_CLAVE_ID, COM_NIF, COM_NOMBRE, COM_ID_FACTURA, COM_FECHA_EXPEDICION, "
        "COM_FECHA_OPERACION, COM_BASE_IMPONIBLE, COM_TIPO_IMPOSITIVO, COM_CUOTA_IMPUESTO, COM_IMPORTE_TOTAL_FACTURA, "
        "EXP_NUM_FACTURAS, EXP_NUM_REGISTROS) SELECT i, 'E', 1, printf('%08d', i) || "
        "substr('TRWAGMYFPDXBNJZSQVHLCKE', i % 23 + 1, 1), printf('CONTRAPARTE %07d SL', i), printf('F-2014/%07d', i), "
        "printf('201403%02d', 1 + i % 28), printf('201403%02d', 1 + i % 28), 100 + i, 21, (100 + i) * 0.21, "
        "(100 + i) * 1.21, 1, 1 FROM n",
        error))
        << error.description;
    std::int64_t kept = 0;
    ASSERT_TRUE(books::lngFilasTabla(*book->Dtb(), "XUQTDAT_LF_EXP", kept, error));
    db::Recordset rs;
    ASSERT_TRUE(book->Dtb()->openRecordset("SELECT rootpage FROM sqlite_master WHERE name = 'XUQTDAT_LF_EXP'", rs, error));
    std::int64_t root = 0;
    rs.int64(0, root);
    rs.close();
    // The path and the root page are read while the book is open. It is then closed before its
    // bytes are changed on disk, so that reopening reads the damaged page and not one cached
    // earlier.
    const std::string path = book->strNombreBD();
    book->Cerrar();
    const testsupport::TablePages pages = testsupport::tablePages(path, static_cast<std::uint32_t>(root));
    // The first byte of an SQLite b-tree page is its type, 0x0D for a table leaf. Flipping 0x40
    // makes it 0x4D, which is no valid type, so reading fails on reaching this leaf. As it is the
    // last one, the rows before it still read well.
    testsupport::flipBits(path, pages.leaves.back(), pages.pageSize, 0, 0x40);
    ASSERT_TRUE(book->booAbrir(path));

    window->resize(1100, 600);
    steps.show(*window);
    testsupport::ui().answerMessage(platform::vb::OK);
    window->cmd_Click(15);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    const platform::ScriptedUserInterface::Box& told = testsupport::ui().boxes()[0];
    // rfind with position 0 tests only how the text begins, so whatever follows this sentence is
    // left open.
    EXPECT_EQ(told.text.rfind("El archivo de la declaración está dañado:\n\n" + path + "\n\nPara repararlo, cierre "
                              "la declaración y pulse Compactar en la lista de declaraciones",
                              0),
              0u)
        << told.text;
    EXPECT_EQ(told.title, "Ardenako Kontseilua");
    // The mask keeps the icon bits of the message box style and drops the button bits, so the
    // check holds whichever buttons are shown.
    EXPECT_EQ(told.style & 0x70, platform::vb::Exclamation);
}

// The entry form's messages: the validation results of one record, modal,
// without the record-number and object columns or the book selector.
TEST_F(BooksWindowWiring, RecordMessagesOpenTheValidationResultsWithoutRecordOrObject)
{
    const auto& mostrar = bookswindowui::booksWindowServices().mostrarMensajesFactura;
    ASSERT_TRUE(mostrar);
    const auto list = errorList();
    list->booAgregarError(1, "DECLARANTE", 0, "NIF");
    QWidget owner;
    bool opened = false;
    onNextModal([&](QWidget& modal) {
        auto* results = qobject_cast<F_LISTA_ERRORES*>(&modal);
        ASSERT_NE(results, nullptr);
        opened = true;
        EXPECT_TRUE(results->isModal());
        EXPECT_EQ(results->parentWidget(), &owner);
        EXPECT_FALSE(results->booVisibleNumReg);
        EXPECT_FALSE(results->booVisibleObjeto);
        EXPECT_FALSE(results->booHabilitarPosicionamiento);
        // Compares addresses: the window must work on the caller's own list, not on a copy.
        EXPECT_EQ(results->objListaErrores.get(), list.get());
        EXPECT_EQ(results->strNombreLista(), "ListaErrores6");
        EXPECT_EQ(results->lvErrores()->columnCount(), 2);
        EXPECT_EQ(results->lvErrores()->topLevelItemCount(), 1);
    });
    mostrar(&owner, list);
    EXPECT_TRUE(opened);
}

TEST_F(BooksWindowWiring, SummaryOpensTheSummaryWindowOnTheReturn)
{
    const auto& abrir = bookswindowui::booksWindowServices().abrirResumen;
    ASSERT_TRUE(abrir);
    const runtime::CollectionPtr summary = book->colResumenDeclaracion();
    ASSERT_TRUE(summary);
    bool opened = false;
    onNextModal([&](QWidget& modal) {
        // Inside this callback `window` is the summary window and hides the fixture's books window
        // of the same name, which is the one passed to the command below.
        auto* window = qobject_cast<F_RESUMEN_DEC*>(&modal);
        ASSERT_NE(window, nullptr);
        opened = true;
        // These three compare pointers, so the summary window must share the book's own
        // collections; equal contents in a copy would fail.
        EXPECT_EQ(window->colDatosResumen, summary);
        EXPECT_EQ(window->colDeclarante, book->colDatosDeclarante);
        EXPECT_EQ(window->colDeclaracion, book->colDatosDeclaracion);
    });
    abrir(*window, summary);
    EXPECT_TRUE(opened);
}

TEST_F(BooksWindowWiring, TheFilingFromFileEntryFindsItsWindowByName)
{
    ASSERT_TRUE(appui::registerReturnsComponents());
    runtime::ObjectPtr object;
    ASSERT_TRUE(platform::ComponentRegistry::create("Ostrelo.F_PRES340", object));
    auto* form = dynamic_cast<appui::FormComponent*>(object.get());
    ASSERT_NE(form, nullptr);
    // The form comes without an owner and is deleted here. Being declared after `object`, it is
    // destroyed before the component that made it.
    std::unique_ptr<QWidget> shown(form->Formulario());
    EXPECT_NE(dynamic_cast<F_PRES340*>(shown.get()), nullptr);
}

}  // namespace
