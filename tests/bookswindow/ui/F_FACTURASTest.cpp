// The books window on a copy of the book database template: the panels and
// their switching, the saved column layout, copy and paste, opening a record
// through the entry form's seam and the record limit of internet filing.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeView>
#include <QWheelEvent>

#include "InvoiceFormsFixture.h"
#include "books/BookServices.h"
#include "books/clsLibroFacturas.h"
#include "bookswindow/InvoicesFixture.h"
#include "bookswindow/ui/BooksWindowSeams.h"
#include "bookswindow/ui/F_FACTURAS.h"
#include "bookswindow/ui/ShellServices.h"
#include "bookswindow/ui/clsLongListView.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "platform/IniFile.h"
#include "platform/ScriptedUserInterface.h"
#include "platform/UserInterface.h"
#include "support/TestEnvironment.h"

namespace {

// Every record passes: the rows' state comes from this engine.
class PassingValidator : public books::InvoiceValidator {
public:
    bool booValidarFactura(runtime::Collection&, clsListaErrores&, bool& p_booNifCorrecto) override
    {
        p_booNifCorrecto = true;
        return true;
    }
};

class BooksWindowTest : public bookswindowtest::InvoiceFormsTest {
protected:
    void SetUp() override
    {
        InvoiceFormsTest::SetUp();
        books::bookServices().validador = std::make_shared<PassingValidator>();
        path = bookswindowtest::copyTemplate("D340_2014_1.MDB");
        book = std::make_shared<books::clsLibroFacturas>();
        ASSERT_TRUE(book->booAbrir(path));
        bookswindowui::BooksWindowServices services;
        services.abrirFactura = [this](bookswindowui::AperturaFactura& request) {
            opened.push_back(request.booAlta ? 0 : 1);
            return saveOnOpen ? request.Datos : nullptr;
        };
        services.declaracion.generar = [this](F_FACTURAS&, db::Database&, runtime::Collection&, const std::string&,
                                              clsListaErrores&) {
            ++generations;
            return false;
        };
        bookswindowui::installBooksWindowServices(std::move(services));
    }
    void TearDown() override
    {
        window.reset();
        bookswindowui::installBooksWindowServices({});
        InvoiceFormsTest::TearDown();
    }
    void fill(const char* table, int rows)
    {
        db::Error error;
        ASSERT_TRUE(book->Dtb()->executeNative(
            std::string("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") +
                std::to_string(rows) + ") INSERT INTO " + table +
                " (COM_NUM_REGISTRO, COM_TIPO_LIBRO, COM_CLAVE_ID, COM_NOMBRE, COM_TIPO_IMPOSITIVO) "
                "SELECT i, 'E', 1, 'NOMBRE ' || i, 21 FROM n",
            error))
            << error.description;
    }
    void open()
    {
        window = std::make_unique<F_FACTURAS>();
        window->objLF = book;
        window->resize(1100, 600);
        show(*window);
    }
    std::string shown(int row, int column) const
    {
        return window->lvRegistros(window->lngApartado())->model()->index(row, column).data().toString().toStdString();
    }
    std::string selectedNumber() const
    {
        const runtime::CollectionPtr row = window->Lista()->colDatosSeleccionados();
        if (!row) return {};
        runtime::CollectionPtr record;
        row->find("DATOS_REGISTRO")->tryGetCollection(record);
        std::string number;
        record->find("COM_NUM_REGISTRO")->toString(number);
        return number;
    }
    std::vector<std::string> numbersAndNames(const char* table)
    {
        db::Error error;
        db::Recordset rs;
        EXPECT_TRUE(book->Dtb()->openRecordset(std::string("SELECT COM_NUM_REGISTRO, COM_NOMBRE FROM ") + table +
                                                   " ORDER BY 1",
                                               rs, error));
        std::vector<std::string> found;
        for (; !rs.isEOF(); rs.moveNext(error)) {
            std::string n, name;
            rs.field(0).toString(n);
            rs.field(1).toString(name);
            found.push_back(n + " " + name);
        }
        return found;
    }

    std::string path;
    std::shared_ptr<books::clsLibroFacturas> book;
    std::unique_ptr<F_FACTURAS> window;
    std::vector<int> opened;
    bool saveOnOpen = false;
    int generations = 0;
};

TEST_F(BooksWindowTest, PanelsAreSetUpWhenFirstShownAndChosenByTabsAndSwitch)
{
    fill("XUQTDAT_LF_EXP", 30001);
    window = std::make_unique<F_FACTURAS>();
    window->objLF = book;
    EXPECT_EQ(window->lngApartado(), 0);
    window->resize(1100, 600);
    show(*window);
    EXPECT_EQ(window->lngApartado(), 1);
    EXPECT_TRUE(window->optLibro(0)->isChecked());
    EXPECT_TRUE(window->lbl(1)->font().bold());
    EXPECT_TRUE(window->lbl(1)->font().underline());
    EXPECT_FALSE(window->lbl(2)->font().bold());
    EXPECT_EQ(window->Lista()->Columnas().size(), 29u);
    EXPECT_EQ(window->Lista()->Pager().lngNumeroRegistros(), 30001);
    EXPECT_EQ(window->scrVertical(1)->maximum(), 30000);  // the scroll bar's cap
    EXPECT_EQ(shown(0, 1), "1");
    EXPECT_EQ(shown(0, 11), "21,00%");
    EXPECT_FALSE(window->booIniciado(2));

    window->optLibro(1)->click();  // the IGIC twin of the same section
    EXPECT_EQ(window->lngApartado(), 5);
    EXPECT_EQ(window->Lista()->Columnas().size(), 29u);
    window->lbl_Click(2);
    EXPECT_EQ(window->lngApartado(), 6);
    EXPECT_EQ(window->Lista()->Columnas().size(), 22u);
    window->lbl_Click(4);
    EXPECT_EQ(window->lngApartado(), 4);
    EXPECT_TRUE(window->optLibro(0)->isChecked());
    EXPECT_FALSE(window->optLibro(1)->isEnabled());
    EXPECT_EQ(window->Lista()->Columnas().size(), 22u);
    window->lbl_Click(3);
    EXPECT_EQ(window->lngApartado(), 3);
    EXPECT_EQ(window->Lista()->Columnas().size(), 21u);
    EXPECT_TRUE(window->optLibro(1)->isEnabled());

    // Back on panel 1: set up once, the page redrawn where it was.
    window->lbl_Click(1);
    EXPECT_EQ(window->lngApartado(), 1);
    EXPECT_EQ(window->Lista()->Columnas().size(), 29u);
    EXPECT_EQ(window->lngCalcularApartadoGenerico(0), 0);
    EXPECT_EQ(window->lngCalcularApartadoGenerico(5), 1);
    EXPECT_EQ(window->lngCalcularApartadoGenerico(7), 3);
    EXPECT_EQ(window->lngCalcularApartadoGenerico(8), 4);
}

TEST_F(BooksWindowTest, ClosingSavesTheLayoutOfThePanelsShownOnly)
{
    const std::string ini = bookswindowui::shellServices().ficheroIni;
    open();
    window->lbl_Click(2);
    window->lvRegistros(2)->setColumnWidth(5, 300);
    window->close();
    window.reset();
    EXPECT_EQ(platform::IniFile::readString(ini, "LV2 - Configuracion", "Sorted", ""), "N");
    EXPECT_EQ(platform::IniFile::readString(ini, "LV2 - Configuracion", "Columnas", ""), "22");
    for (int n = 1; n <= 22; ++n)
        EXPECT_NE(platform::IniFile::readString(ini, "LV2 - Columna" + std::to_string(n), "Ancho", ""), "") << n;
    EXPECT_EQ(platform::IniFile::readString(ini, "LV2 - Columna23", "Ancho", ""), "");
    EXPECT_EQ(platform::IniFile::readString(ini, "LV3 - Configuracion", "Columnas", ""), "");
    EXPECT_EQ(platform::IniFile::readString(ini, "LV2 - Columna6", "Ancho", ""), "4500");

    // The next window brings the width back; a saved 0 changes nothing.
    platform::IniFile::writeString(ini, "LV2 - Columna7", "Ancho", "0");
    book = std::make_shared<books::clsLibroFacturas>();
    ASSERT_TRUE(book->booAbrir(path));
    open();
    window->lbl_Click(2);
    EXPECT_EQ(window->lvRegistros(2)->columnWidth(5), 300);
    EXPECT_GT(window->lvRegistros(2)->columnWidth(6), 0);
}

TEST_F(BooksWindowTest, PasteInsertsTheCopiedRecordAfterTheSelectedOne)
{
    fill("XUQTDAT_LF_EXP", 9);
    open();
    window->Lista()->SeleccionarElementoAbsoluto(3);
    window->cmd_Click(6);  // copy record 3
    ASSERT_TRUE(window->colPortapapeles());
    window->Lista()->SeleccionarElementoAbsoluto(5);
    testsupport::ui().answerMessage(platform::vb::Yes);
    window->cmd_Click(5);
    ASSERT_FALSE(testsupport::ui().boxes().empty());
    EXPECT_NE(testsupport::ui().boxes().back().text.find(": 6"), std::string::npos);
    EXPECT_EQ(numbersAndNames("XUQTDAT_LF_EXP"),
              (std::vector<std::string>{"1 NOMBRE 1", "2 NOMBRE 2", "3 NOMBRE 3", "4 NOMBRE 4", "5 NOMBRE 5",
                                        "6 NOMBRE 3", "7 NOMBRE 6", "8 NOMBRE 7", "9 NOMBRE 8", "10 NOMBRE 9"}));
    EXPECT_EQ(selectedNumber(), "6");  // the pasted record
    EXPECT_EQ(window->Lista()->Pager().lngNumeroRegistros(), 10);
    testsupport::ui().clear();

    // The record belongs to the general issued-invoice book, not its IGIC twin.
    window->optLibro(1)->click();
    ASSERT_EQ(window->lngApartado(), 5);
    testsupport::ui().answerMessage(platform::vb::OK);
    window->cmd_Click(5);
    EXPECT_EQ(testsupport::ui().boxes().back().text,
              "El registro que tiene copiado en el portapapeles corresponde a otro apartado.");
    EXPECT_EQ(numbersAndNames("XUQTDAT_LF_EXP_IGIC").size(), 0u);
}

TEST_F(BooksWindowTest, CommandsThatNeedARowSayWhenNoneIsSelected)
{
    open();
    for (int button : {1, 2, 6}) {
        testsupport::ui().answerMessage(platform::vb::OK);
        window->cmd_Click(button);
        EXPECT_EQ(testsupport::ui().boxes().back().text, "Debe seleccionar un registro para realizar la operación");
    }
    testsupport::ui().answerMessage(platform::vb::OK);
    window->cmd_Click(5);
    EXPECT_EQ(testsupport::ui().boxes().back().text, "No tiene ningún registro copiado en el portapapeles.");
    window->lvRegistros_DblClick();  // an empty list opens nothing
    EXPECT_TRUE(opened.empty());
}

TEST_F(BooksWindowTest, ANewRecordSavedIsQueriedAgainAndSelected)
{
    fill("XUQTDAT_LF_EXP", 3);
    open();
    saveOnOpen = true;
    // The stand-in entry form saves the record it was given.
    bookswindowui::booksWindowServices().abrirFactura = [this](bookswindowui::AperturaFactura& request) {
        opened.push_back(request.booAlta ? 0 : 1);
        db::Error error;
        book->Dtb()->execute("INSERT INTO XUQTDAT_LF_EXP (COM_NUM_REGISTRO, COM_TIPO_LIBRO, COM_CLAVE_ID, COM_NOMBRE) "
                             "VALUES (4, 'E', 1, 'NUEVO')",
                             error);
        return request.Datos;
    };
    window->cmd_Click(0);
    EXPECT_EQ(opened, std::vector<int>{0});
    EXPECT_EQ(window->Lista()->Pager().lngNumeroRegistros(), 4);
    EXPECT_EQ(selectedNumber(), "4");

    window->Lista()->SeleccionarElementoAbsoluto(2);
    window->cmd_Click(1);  // open the selected record
    EXPECT_EQ(opened, (std::vector<int>{0, 1}));
}

// An existing record changed in the entry form: its row shows what is
// stored as soon as the form closes, and still does after a tab switch.
TEST_F(BooksWindowTest, AnEditedRecordsRowShowsWhatIsStoredOnceTheFormCloses)
{
    fill("XUQTDAT_LF_EXP", 3);
    open();
    const auto row = [this](int n) {
        std::string all;
        const auto* model = window->lvRegistros(window->lngApartado())->model();
        for (int column = 0; column < model->columnCount(); ++column) all += "|" + shown(n, column);
        return all + "|";
    };
    ASSERT_NE(row(1).find("|NOMBRE 2|"), std::string::npos) << row(1);
    bookswindowui::booksWindowServices().abrirFactura = [this](bookswindowui::AperturaFactura& request) {
        opened.push_back(request.booAlta ? 0 : 1);
        db::Error error;
        EXPECT_TRUE(book->Dtb()->execute(
            "UPDATE XUQTDAT_LF_EXP SET COM_NOMBRE = 'NOMBRE CAMBIADO', COM_TIPO_IMPOSITIVO = 10 "
            "WHERE COM_NUM_REGISTRO = 2",
            error))
            << error.description;
        return request.Datos;
    };
    window->Lista()->SeleccionarElementoAbsoluto(2);
    window->cmd_Click(1);
    EXPECT_EQ(opened, std::vector<int>{1});
    EXPECT_NE(row(1).find("|NOMBRE CAMBIADO|"), std::string::npos) << row(1);
    EXPECT_NE(row(1).find("|10,00%|"), std::string::npos) << row(1);
    EXPECT_EQ(selectedNumber(), "2");

    window->lbl_Click(2);
    window->lbl_Click(1);
    EXPECT_NE(row(1).find("|NOMBRE CAMBIADO|"), std::string::npos) << row(1);
}

TEST_F(BooksWindowTest, InternetFilingRefusesMoreThanFiftyThousandRecords)
{
    fill("XUQTDAT_LF_EXP", 49999);
    open();
    testsupport::ui().answerMessage(platform::vb::Yes);
    window->cmd_Click(9);
    EXPECT_EQ(generations, 1);  // 50000 with the declarant's: goes on
    EXPECT_FALSE(window->booEnProceso());
    EXPECT_TRUE(window->cmd(0)->isEnabled());
    testsupport::ui().clear();

    db::Error error;
    ASSERT_TRUE(book->Dtb()->execute("INSERT INTO XUQTDAT_LF_REC (COM_NUM_REGISTRO, COM_TIPO_LIBRO, COM_CLAVE_ID) "
                                     "VALUES (1, 'R', 1)",
                                     error));
    testsupport::ui().answerMessage(platform::vb::Yes);
    testsupport::ui().answerMessage(platform::vb::OK);
    window->cmd_Click(9);
    EXPECT_EQ(generations, 1);  // stopped before anything was locked
    ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_FALSE(testsupport::ui().boxes().back().text.empty());
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Ardenako Kontseilua");
    EXPECT_TRUE(window->cmd(0)->isEnabled());
}

// A user interface that looks at the books window whenever a box comes up.
class WatchingUserInterface : public platform::ScriptedUserInterface {
public:
    std::function<void()> onBox;
    int messageBox(const platform::MessageBoxRequest& request) override
    {
        if (onBox) onBox();
        return ScriptedUserInterface::messageBox(request);
    }
};

// Validation only: the findings window, or the box saying there are none,
// comes up on a window that is itself again, not greyed with Cancel lit.
TEST_F(BooksWindowTest, TheValidationResultsOpenOnceTheWindowIsItselfAgain)
{
    auto manager = clsGestorErrores::forProgramTables((testsupport::programFolder() / "TQ340R14.MDB").string());
    ASSERT_TRUE(manager->booInicializar(2014));
    bookswindowui::shellServices().errores = manager;
    fill("XUQTDAT_LF_EXP", 2);
    open();
    int looks = 0;
    const auto lookAtTheWindow = [&] {
        ++looks;
        EXPECT_FALSE(window->booEnProceso());
        EXPECT_TRUE(window->cmd(0)->isEnabled());
        EXPECT_TRUE(window->cmd(7)->isEnabled());
        EXPECT_FALSE(window->cmd(8)->isVisible());
        EXPECT_TRUE(window->lvRegistros(window->lngApartado())->isEnabled());
    };
    auto watching = std::make_unique<WatchingUserInterface>();
    WatchingUserInterface& ui = *watching;
    auto previous = platform::installUserInterface(std::move(watching));
    for (const bool findings : {true, false}) {
        SCOPED_TRACE(findings);
        auto& services = bookswindowui::booksWindowServices().declaracion;
        services.generar = [findings](F_FACTURAS&, db::Database&, runtime::Collection&, const std::string&,
                                      clsListaErrores& errors) {
            if (findings) errors.booAgregarError(1, "DECLARANTE", 0, "NIF");
            return true;
        };
        services.mostrarErrores = [&](clsListaErrores&) {
            lookAtTheWindow();
            return bookswindowui::PosicionError{};
        };
        ui.onBox = lookAtTheWindow;
        ui.answerMessage(platform::vb::OK);
        looks = 0;
        window->cmd_Click(15);
        EXPECT_EQ(looks, 1);
        EXPECT_EQ(ui.boxes().size(), findings ? 0u : 1u);
        ui.clear();
    }
    platform::installUserInterface(std::move(previous));
    bookswindowui::shellServices().errores.reset();
}

// In the main window's area beside another window (a returns list), the books
// window stays the active one while it validates or files and when it is done:
// greying its controls for the run does not hand the focus, and the front, to
// the window behind it.
TEST_F(BooksWindowTest, TheBooksWindowStaysInFrontOfTheOthersWhileItRuns)
{
    fill("XUQTDAT_LF_EXP", 2);
    QMainWindow frame;
    auto* area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    auto* behind = new QTreeWidget;
    behind->setObjectName("behind");
    behind->setFocusPolicy(Qt::StrongFocus);
    QMdiSubWindow* listWindow = area->addSubWindow(behind);
    window = std::make_unique<F_FACTURAS>();
    window->objLF = book;
    QMdiSubWindow* booksWindow = area->addSubWindow(window.get());
    frame.resize(1200, 800);
    frame.show();
    listWindow->show();
    booksWindow->show();
    frame.activateWindow();
    area->setActiveSubWindow(booksWindow);
    QApplication::processEvents();
    window->lvRegistros(window->lngApartado())->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(area->activeSubWindow(), booksWindow);

    const auto inFront = [&] {
        QWidget* focus = QApplication::focusWidget();
        return area->activeSubWindow() == booksWindow && (!focus || !behind->isAncestorOf(focus)) && focus != behind;
    };
    int runs = 0;
    bookswindowui::booksWindowServices().declaracion.generar =
        [&](F_FACTURAS&, db::Database&, runtime::Collection&, const std::string&, clsListaErrores&) {
            ++runs;
            // The run's own windows come and go over it (the print options,
            // the print module's), as a filing's do.
            QDialog options(&frame);
            QTimer::singleShot(0, &options, &QDialog::accept);
            options.exec();
            // And the list behind is made the active window meanwhile, as the
            // activation given back after such a window may make it.
            area->setActiveSubWindow(listWindow);
            QApplication::processEvents();
            EXPECT_TRUE(inFront()) << "while it runs";
            return false;
        };
    window->cmd_Click(15);
    QApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(inFront()) << "when it is done";
    // The area goes with the frame; the fixture's window is its own.
    area->removeSubWindow(window.get());
    window->setParent(nullptr);
}

// The books window shown with the frame that holds it: no event runs while
// Qt shows the frame's children (a deletion one of them waits for would
// pull it from under the show), and the first panel is there all the same.
TEST_F(BooksWindowTest, NoEventRunsWhileTheFrameShowsItsBooksWindow)
{
    fill("XUQTDAT_LF_EXP", 2);
    QMainWindow frame;
    auto* area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    window = std::make_unique<F_FACTURAS>();
    window->objLF = book;
    area->addSubWindow(window.get());
    frame.resize(1200, 800);
    // As the frame's layout leaves its finished animations.
    QPointer<QObject> waiting = new QObject(area);
    waiting->deleteLater();
    frame.show();
    EXPECT_FALSE(waiting.isNull()) << "deleted during the show";
    EXPECT_EQ(window->lngApartado(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(waiting.isNull());
    QApplication::processEvents();
    EXPECT_EQ(window->lvRegistros(1)->model()->rowCount(), 2);
    area->removeSubWindow(window.get());
    window->setParent(nullptr);
}

// Under a real display, with OSTRELO_SHOTS naming a folder: a book of 20,000
// records after |>>, after Page Up and after a turn of the wheel, in both
// languages, for a person to look at.
TEST_F(BooksWindowTest, DISABLED_Screenshots)
{
    const char* folder = std::getenv("OSTRELO_SHOTS");
    ASSERT_NE(folder, nullptr);
    fill("XUQTDAT_LF_EXP", 20000);
    for (const char* language : {"C", "E"}) {
        setLanguage(language);
        book = std::make_shared<books::clsLibroFacturas>();
        ASSERT_TRUE(book->booAbrir(path));
        open();
        const auto save = [&](const char* name) {
            QTest::qWait(200);
            window->grab().save(QString("%1/F_FACTURAS-%2-%3.png").arg(folder, name, language));
        };
        window->cmd_Click(4);
        save("end");
        QTreeView* list = window->lvRegistros(window->lngApartado());
        list->setFocus();
        QTest::keyClick(list, Qt::Key_PageUp);
        save("pageup");
        const QPointF at = list->viewport()->rect().center();
        QWheelEvent notch(at, list->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &notch);
        save("wheel");
        window->close();
        window.reset();
    }
}

}  // namespace

namespace {

TEST_F(BooksWindowTest, CaptionsComeFromTheScreenDefinitionInTheUsersLanguage)
{
    fill("XUQTDAT_LF_EXP", 40);
    const std::pair<const char*, std::vector<std::string>> languages[] = {
        {"C", {"Facturas Emitidas", "Operaciones Intracomunitarias", "Libros IGIC", "&Cerrar", "Núm.", "Nuevo registro"}},
        {"E", {"Igorritako fakturak", "Erkidego barruko eragiketak", "IGIC liburuak", "&Itxi", "Zk.",
               "Erregistro berria"}},
    };
    for (const auto& [language, texts] : languages) {
        SCOPED_TRACE(language);
        setLanguage(language);
        book = std::make_shared<books::clsLibroFacturas>();
        ASSERT_TRUE(book->booAbrir(path));
        open();
        EXPECT_EQ(text(window->lbl(1)), texts[0]);
        EXPECT_EQ(text(window->lbl(4)), texts[1]);
        EXPECT_EQ(text(window->optLibro(1)), texts[2]);
        EXPECT_EQ(text(window->cmd(10)), texts[3]);
        EXPECT_EQ(window->Lista()->Columnas()[1].strTitulo, texts[4]);
        EXPECT_EQ(window->cmd(0)->toolTip().toStdString(), texts[5]);
        // The captioned buttons of the bar: their caption as it reads.
        for (int button : {13, 14, 15}) {
            const QString caption = window->cmd(button)->text();
            EXPECT_FALSE(caption.isEmpty()) << button;
            EXPECT_EQ(window->cmd(button)->toolTip(), QString(caption).remove('&')) << button;
        }
        if (std::string(language) == "C") {
            EXPECT_EQ(window->cmd(13)->toolTip().toStdString(), "Importar");
        }
        window->close();
        window.reset();
    }
}

// The main window's language switch reaches an open window through its
// CambiarIdioma slot: the panels already set up, not only the one shown,
// take the titles of the new language, and so do the tool tips.
TEST_F(BooksWindowTest, ALanguageSwitchRetitlesThePanelsAlreadySetUp)
{
    setLanguage("C");
    open();
    window->lbl_Click(2);
    window->lbl_Click(1);
    ASSERT_TRUE(window->booIniciado(1) && window->booIniciado(2));
    ASSERT_EQ(window->Lista(2)->Columnas()[1].strTitulo, "Núm.");

    setLanguage("E");
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "CambiarIdioma", Qt::DirectConnection, Q_ARG(QString, "E")));
    for (int panel : {1, 2}) {
        SCOPED_TRACE(panel);
        EXPECT_EQ(window->Lista(panel)->Columnas()[1].strTitulo, "Zk.");
        EXPECT_EQ(window->lvRegistros(panel)->model()->headerData(1, Qt::Horizontal).toString().toStdString(), "Zk.");
    }
    EXPECT_EQ(window->cmd(0)->toolTip().toStdString(), "Erregistro berria");
    EXPECT_EQ(window->cmd(15)->toolTip(), QString(window->cmd(15)->text()).remove('&'));
    setLanguage("C");
}

}  // namespace
