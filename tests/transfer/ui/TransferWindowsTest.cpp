// The import's progress and report windows, the export name, and the
// windows shown in both languages.
#include "support/FormTest.h"

#include "books/ReferenceServices.h"

#include "app/TQ340_MAIN.h"
#include "books/BookServices.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/Folders.h"
#include "screens/clsGestorPantallas.h"
#include "transfer/clsFicheroMultiple.h"
#include "transfer/ui/F_IMP340.h"
#include "transfer/ui/F_PROC_DEC.h"
#include "transfer/ui/F_RD340.h"
#include "transfer/ui/QtImportWindows.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Drives the transfer windows directly, without the program around them: answers to file dialogs
// are queued beforehand, modal windows are worked from a callback, and the results are read from
// the controls and public fields. SetUp loads the reference services, publishes their storage and
// the 2014 screen definitions in the globals, and installs the book services, so it must finish
// before a window is built. That state is shared by the whole process, which is why TearDown
// clears it after each test. The two-language tests switch the language in the services and build
// new windows for each one.
class TransferWindows : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        bookstest::ReferenceServices loaded;
        // A fatal assertion here ends SetUp and gtest skips the test body, but TearDown still
        // runs, so it has to cope with globals that were never filled.
        ASSERT_TRUE(bookstest::loadReferenceServices(loaded));
        auto& g = TQ340_MAIN::globales();
        g.gobjBDLectura = loaded.storage;
        g.gobjGestorPantallas = std::make_shared<clsGestorPantallas>();
        // Reads the definitions out of the same storage just put in gobjBDLectura, so the manager
        // and the windows work from one database.
        ASSERT_TRUE(g.gobjGestorPantallas->booCargarGestorPantallas(runtime::Variant(loaded.storage), 2014));
        books::installBookServices(loaded.services);
        // A box raised while loading would be counted with the test's own; the file choice test,
        // for one, expects exactly two.
        ASSERT_TRUE(testsupport::ui().boxes().empty());
    }
    void TearDown() override
    {
        auto& g = TQ340_MAIN::globales();
        g.gobjGestorPantallas.reset();
        g.gobjBDLectura.reset();
        books::installBookServices({});
        FormTest::TearDown();
    }
    // Changes the installed services, so it is of use only after SetUp has installed them. The
    // tests here pass "C" or "E", and the choice lasts until TearDown replaces the services.
    void language(const std::string& code) { books::bookServices().idioma = code; }
};

}  // namespace

// The file dialog starts in the installation folder, never at the root of
// the disk, and after a choice in the folder of the file chosen.
TEST_F(TransferWindows, TheImportFileChoiceStartsInTheInstallationFolderThenWhereTheFileIs)
{
    transferui::F_IMP340 window;
    const fs::path folder = testsupport::tempRoot() / "Ficheros oficiales";
    fs::create_directories(folder);
    // The answer is queued before the click that asks for it. Only the folder exists on disk;
    // A.TXT is never created, so the next starting folder comes from the chosen path alone.
    testsupport::ui().answerFile((folder / "A.TXT").string());
    window.cmdElegir_Click();
    // An answer with no file: the second click serves just to record the folder in which its
    // dialog starts.
    testsupport::ui().answerFile(std::nullopt);
    window.cmdElegir_Click();
    const auto& boxes = testsupport::ui().boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].initialFolder, platform::installationFolder());
    EXPECT_EQ(boxes[1].initialFolder, folder.string());
}

TEST_F(TransferWindows, ProgressBarFollowsThePositionWithinItsBounds)
{
    transferui::F_PROG340 progress;
    progress.Inicializar("t", 1000);
    progress.Mostrar();
    const int full = transferui::F_PROG340::kAnchoCompleto;
    // The width is the position's share of the total: 500 of 1000 gives half the full width. 5000
    // is held at full and -7 at 0, and since -7 follows 5000, the bar must also be able to shrink.
    const std::vector<std::pair<std::int64_t, int>> cases = {{0, 0}, {500, full / 2}, {1000, full}, {5000, full}, {-7, 0}};
    for (const auto& [position, width] : cases) {
        progress.EstablecerAvance(position);
        EXPECT_EQ(progress.lngAnchoBarra(), width) << position;
    }
    // A total of 0 leaves nothing to divide by; the bar is expected full for position 3.
    progress.Inicializar("t", 0);
    progress.EstablecerAvance(3);
    EXPECT_EQ(progress.lngAnchoBarra(), full);

    auto* cancel = control<QPushButton>(progress, "cmdCancelar");
    click(cancel);
    EXPECT_TRUE(progress.booCancelarPulsado());
    // A second click must not toggle the request off; it stands until Inicializar starts another
    // run.
    click(cancel);
    EXPECT_TRUE(progress.booCancelarPulsado());
    progress.Inicializar("t", 10);
    EXPECT_FALSE(progress.booCancelarPulsado());
    progress.Descargar();
}

TEST_F(TransferWindows, ReportOffersOnlyWhatItHas)
{
    const fs::path rejected = testsupport::tempRoot() / "rejected.txt";
    std::ofstream(rejected) << "x";
    {
        // Each button lacks its own condition: nothing was processed, so there is nothing to
        // accept; missing.txt is never created; and the warnings come without a path.
        transferui::F_INFORME_IMPORTACION report;
        report.lngLeidos = 1234567;
        report.lngProcesados = 0;
        report.lngRechazados = 3;
        report.strFicheroRechazados = (testsupport::tempRoot() / "missing.txt").string();
        report.lngAvisos = 2;  // warnings but no file
        runModal(report, [&] {
            EXPECT_FALSE(control(report, "cmd", 0)->isEnabled());
            EXPECT_FALSE(control(report, "cmdOpc", 0)->isEnabled());
            EXPECT_FALSE(control(report, "cmdOpc", 1)->isEnabled());
            // Thousands are grouped with dots and a space closes the text, so 1234567 reads
            // "1.234.567 ".
            EXPECT_EQ(text(control(report, "lblDato", 0)), "1.234.567 ");
        });
        // The report ended without its accept button being clicked, so the caller must see no
        // acceptance.
        EXPECT_FALSE(report.booAceptar);
    }
    transferui::F_INFORME_IMPORTACION report;
    report.lngProcesados = 5;
    report.lngRechazados = 1;
    report.strFicheroRechazados = rejected.string();
    runModal(report, [&] {
        EXPECT_TRUE(control(report, "cmdOpc", 0)->isEnabled());
        click(control(report, "cmdOpc", 0));
        // Accepting comes last, after the rejected file has been opened from the report, so both
        // effects can be checked once the window has ended.
        click(control(report, "cmd", 0));
    });
    EXPECT_TRUE(report.booAceptar);
    ASSERT_EQ(openedLinks().size(), 1u);
    EXPECT_EQ(openedLinks().front(), rejected.string());
}

TEST_F(TransferWindows, ExportNameOfTheYearAndDay)
{
    // The first argument goes in whole and the date as two digits each of year, month and day:
    // 2015, 1, 31 becomes 150131. The two years are independent, and the next case pads day 5 to
    // 05.
    EXPECT_EQ(transferui::F_PROC_DEC::strNombreExportacion("2014", 2015, 1, 31), "EXP340_2014_150131");
    EXPECT_EQ(transferui::F_PROC_DEC::strNombreExportacion("2014", 2014, 12, 5), "EXP340_2014_141205");
}

// A period's description is shown whole in its column in either language
// (the Basque quarters are the longest), and the columns still fit the list.
TEST_F(TransferWindows, ThePeriodColumnShowsTheWholeDescription)
{
    const fs::path book = testsupport::tempRoot() / "D340_2014_X.MDB";
    std::ofstream(book) << "book";
    const std::string dby = (testsupport::tempRoot() / "periods.dby").string();
    {
        // The container is destroyed at the end of this block, before any window loads the same
        // path.
        transfer::clsFicheroMultiple c;
        ASSERT_TRUE(c.booCrear(dby));
        // The first element spells out its type because the loop deduces the list's type from it;
        // the bare pair after it is then converted. Each entry is a run of NAME:value fields
        // joined by #.
        for (const auto& [period, number] : {std::pair<std::string, std::string>{"3T", "042"}, {"05", "043"}})
            c.booAgregarFichero(book.string(), "", "",
                                "NIF:B48123459#NOMBRE:GARAI ETA SEMEAK SL#EJERCICIO:2014#PERIODO:" + period +
                                    "#TIPO:N#IDENTIFICATIVO:B48123459_20140309170503_" + number,
                                "", "", "", "");
    }
    for (const std::string lang : {"C", "E"}) {
        SCOPED_TRACE(lang);
        language(lang);
        transferui::F_PROC_DEC window;
        window.IniciarModoImportacion(lang);
        // Shown before loading, so that the widths measured below belong to a window already laid
        // out.
        show(window);
        window.CargarFichero(dby);
        auto* list = window.findChild<QTreeWidget*>("lvDeclaraciones");
        ASSERT_NE(list, nullptr);
        // Also proves that both additions above were stored.
        ASSERT_EQ(list->topLevelItemCount(), 2);
        int widest = 0, total = 0;
        for (int row = 0; row < 2; ++row)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->topLevelItem(row)->text(3)));
        // Column 3 holds the period. The texts are measured in the list's own font, and a narrower
        // column would cut the longest one.
        EXPECT_GE(list->columnWidth(3), widest);
        for (int c = 0; c < list->columnCount(); ++c) total += list->columnWidth(c);
        // A total wider than the viewport would make the list scroll sideways.
        EXPECT_LE(total, list->viewport()->width());
    }
    testsupport::ui().clear();
}

// Under a real display, with OSTRELO_SHOTS naming a folder, each window is
// saved there in both languages for a person to look at.
TEST_F(TransferWindows, DISABLED_Screenshots)
{
    // The DISABLED_ prefix keeps this test out of ordinary gtest runs. When it is run on purpose,
    // a missing variable stops it here, before the pointer is used to build file names.
    const char* folder = std::getenv("OSTRELO_SHOTS");
    ASSERT_NE(folder, nullptr);
    // A container with two returns for the import list.
    const fs::path book = testsupport::tempRoot() / "D340_2014_X.MDB";
    std::ofstream(book) << "book";
    const std::string dby = (testsupport::tempRoot() / "e.dby").string();
    {
        transfer::clsFicheroMultiple c;
        ASSERT_TRUE(c.booCrear(dby));
        c.booAgregarFichero(book.string(), "", "",
                            "NIF:B48123459#NOMBRE:GARAI ETA SEMEAK SL#EJERCICIO:2014#PERIODO:2T#TIPO:N#IDENTIFICATIVO:"
                            "B48123459_20140309170503_042",
                            "", "", "", "");
        c.booAgregarFichero(book.string(), "", "",
                            "NIF:A01234567#NOMBRE:ZUBIETA INDUSTRIAL SA#EJERCICIO:2014#PERIODO:05#TIPO:S#IDENTIFICATIVO:"
                            "A01234567_20140410100000_007",
                            "", "", "", "");
    }
    for (const std::string lang : {"C", "E"}) {
        language(lang);
        // The 200 ms wait runs the event loop so that the window is painted before it is grabbed.
        // With "C", the first picture is named F_IMP340-C.png.
        const auto save = [&](QWidget& w, const std::string& name) {
            show(w);
            QTest::qWait(200);
            w.grab().save(QString::fromStdString(std::string(folder) + "/" + name + "-" + lang + ".png"));
        };
        {
            transferui::F_IMP340 window;
            save(window, "F_IMP340");
        }
        {
            transferui::F_INFORME_IMPORTACION report;
            // The counts agree with each other, 998 processed and 3 rejected making 1001, so the
            // picture shows a believable report.
            report.lngLeidos = 1001;
            report.lngProcesados = 998;
            report.lngRechazados = 3;
            report.lngAvisos = 12;
            report.lngErrores = 1;
            save(report, "F_INF_IMPORTACION");
        }
        {
            transferui::F_PROG340 progress;
            progress.Inicializar(lang == "E" ? "Inportatu beharreko datuen azterketa" : "Análisis de los datos a importar", 100);
            progress.Mostrar();
            progress.EstablecerAvance(40);
            progress.EstablecerMensaje(lang == "E" ? "Erregistro-zenbakia : 401" : "Número de registro : 401");
            save(progress, "F_PROG340");
            progress.Descargar();
        }
        {
            transferui::F_PROC_DEC window;
            window.IniciarModoImportacion(lang);
            show(window);
            window.CargarFichero(dby);
            save(window, "F_PROC_DEC-import");
        }
        {
            transferui::F_PROC_DEC window;
            window.IniciarModoExportacion(lang);
            save(window, "F_PROC_DEC-export");
        }
        {
            transferui::frmFiltrado filter;
            // This window and F_RD340 take the language through their own field, set before they
            // are shown.
            filter.strIdioma = lang;
            save(filter, "F_FILTRADO");
        }
        {
            transferui::F_RD340 dialog;
            dialog.strIdioma = lang;
            save(dialog, "F_RD340");
        }
    }
    testsupport::ui().clear();
}
