// The backup contents report over the reference database and a copy of the
// empty user database with three declarants: hidden presenter lines, sorting
// by clicks, the languages of texts and headings, and the answer on Accept.
#include "backup/ui/F_INFORME_CS.h"

#include "backup/ClsLLamarInforme.h"
#include "backup/VentanasCopia.h"
#include "backup/ui/QtVentanasCopia.h"
#include "platform/db/Database.h"
#include "support/FormTest.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
namespace vb = platform::vb;

namespace {

// Each test works on its own copy of the database, with the rows chosen for the checks: the name
// "arrasate" in lower case shows how sorting treats case, and one declarant has an empty NIF_REPR.
class ContentsReport : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        copy = (testsupport::tempRoot() / "COPIA.MDB").string();
        // copy_file throws when the target exists, so the temporary root must not hold a COPIA.MDB
        // yet. Inserting into the copy leaves the program's own file unchanged.
        fs::copy_file(testsupport::programFolder() / "TQ340W14VB.MDB", copy);
        db::Database database;
        db::Error error;
        // A fatal failure in SetUp keeps the test body from running, so no report is opened over a
        // database without its rows.
        ASSERT_TRUE(database.open(copy, {}, error)) << error.description;
        ASSERT_TRUE(database.executeNative("INSERT INTO PERSONAS VALUES ('B48123459', 'Zubia SL'), "
                                           "('A00000000', 'arrasate'), ('C00000000', 'Bidea SA');"
                                           "INSERT INTO DECLARANTES (NIF, NIF_REPR) VALUES ('B48123459', 'R1'), "
                                           "('A00000000', ''), ('C00000000', 'R2');",
                                           error))
            << error.description;
        archive = (testsupport::tempRoot() / "copia.XUQ").string();
        // A single byte will do, because the rows of the report come from the database copy; the
        // tests use the archive for its path.
        std::ofstream(archive) << "x";
    }
    // Sets everything the report reads when it opens, so it has to be called before show. An empty
    // list of queries is allowed and is a case of its own below.
    void prepare(F_INFORME_CS& form, const std::string& idioma, std::initializer_list<const char*> queries)
    {
        form.strBDE = copy;
        form.strBDL = (testsupport::programFolder() / "TQ340R14.MDB").string();
        form.strConfiguracion = (testsupport::tempRoot() / "informe.ini").string();
        form.strRutaCs = archive;
        form.setStrIdioma(idioma);
        form.colConsultas = runtime::Collection::create();
        for (const char* name : queries) form.colConsultas->add(std::string(name), name);
    }
    // The texts of one column from top to bottom, with c counted from 0, unlike the column numbers
    // passed to LtCS_ColumnClick.
    static std::vector<std::string> column(const QTreeWidget* list, int c)
    {
        std::vector<std::string> values;
        for (int r = 0; r < list->topLevelItemCount(); ++r) values.push_back(list->topLevelItem(r)->text(c).toStdString());
        return values;
    }
    std::string copy;
    std::string archive;
};

TEST_F(ContentsReport, WithoutQueriesThePresenterLinesGoAndTheListMovesUp)
{
    F_INFORME_CS form;
    prepare(form, "C", {});
    // The answer is prepared before show, because the message about the missing query comes up
    // while the form is opening.
    testsupport::ui().answerMessage(vb::OK);
    show(form);
    EXPECT_EQ(testsupport::ui().boxes().back().text, "Falta la Consulta RESUMEN_DECLARANTES en la base de Datos");
    EXPECT_TRUE(control(form, "LblDato", 2)->isHidden());
    EXPECT_TRUE(control(form, "Lbl", 3)->isHidden());
    // The label below takes the place of the hidden presenter line, and the list follows 19 pixels
    // under it, so no gap is left.
    EXPECT_EQ(control(form, "Lbl", 2)->y(), control(form, "Lbl", 3)->y());
    EXPECT_EQ(control(form, "LtCS")->y(), control(form, "Lbl", 3)->y() + 19);
    EXPECT_EQ(control<QTreeWidget>(form, "LtCS")->topLevelItemCount(), 0);
    EXPECT_EQ(text(control(form, "LblDato", 0)), "");
}

TEST_F(ContentsReport, ShowsPresenterDeclarantsAndCount)
{
    F_INFORME_CS form;
    prepare(form, "C", {"RESUMEN_PRESENTADOR", "RESUMEN_DECLARANTES"});
    show(form);
    // The presenter is the declarant with the empty NIF_REPR, shown as NIF, two blanks and name.
    EXPECT_EQ(text(control(form, "LblDato", 2)), "A00000000  arrasate");
    EXPECT_EQ(control(form, "LblDato", 0)->toolTip().toStdString(), archive);
    EXPECT_EQ(text(control(form, "Lbl", 4)), "Nº Declarantes: 3");
    auto* list = control<QTreeWidget>(form, "LtCS");
    // The rows were inserted as B, A, C, so this order shows that the list opens sorted by NIF.
    EXPECT_EQ(column(list, 0), (std::vector<std::string>{"A00000000", "B48123459", "C00000000"}));
    EXPECT_EQ(list->headerItem()->text(0).toStdString(), "NIF");
}

// The first click on a column sorts it ascending, and further clicks on the same column turn the
// order round. Case counts: capitals come before small letters, so "arrasate" follows "Zubia SL".
TEST_F(ContentsReport, ClicksSortAscendingThenDescending)
{
    F_INFORME_CS form;
    prepare(form, "C", {"RESUMEN_DECLARANTES"});
    show(form);
    auto* list = control<QTreeWidget>(form, "LtCS");
    const std::vector<std::string> ascending{"Bidea SA", "Zubia SL", "arrasate"};
    const std::vector<std::string> descending{"arrasate", "Zubia SL", "Bidea SA"};
    // Clicked columns count from 1, so 2 is the name, which column() reads as 1.
    form.LtCS_ColumnClick(2);
    EXPECT_EQ(column(list, 1), ascending);
    form.LtCS_ColumnClick(2);
    EXPECT_EQ(column(list, 1), descending);
    form.LtCS_ColumnClick(2);
    EXPECT_EQ(column(list, 1), ascending);
    // Another column starts ascending again. The empty NIF_REPR is shown as one blank, which sorts
    // before "R1".
    form.LtCS_ColumnClick(3);
    EXPECT_EQ(column(list, 2), (std::vector<std::string>{" ", "R1", "R2"}));
    EXPECT_EQ(form.intColumnaOrdenada(), 3);
}

// The texts and the headings treat an empty language differently: the texts fall back to Spanish,
// while the first heading is "IFZ" unless the language is "C".
TEST_F(ContentsReport, LanguageOfTextsAndHeadings)
{
    struct Case {
        std::string idioma;
        std::string caption;
        std::string heading;
        std::string cancel;
    } cases[] = {{"E", "Segurtasun-kopiaren txostena", "IFZ", "&Utzi"},
                 {"", "Informe de la Copia de Seguridad", "IFZ", "&Cancelar"},
                 {"C", "Informe de la Copia de Seguridad", "NIF", "&Cancelar"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idioma);
        F_INFORME_CS form;
        prepare(form, c.idioma, {"RESUMEN_DECLARANTES"});
        show(form);
        EXPECT_EQ(form.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(control<QTreeWidget>(form, "LtCS")->headerItem()->text(0).toStdString(), c.heading);
        EXPECT_EQ(text(control(form, "Cmd", 1)), c.cancel);
        form.close();
    }
}

// Both answers close the form and clear BooActivo, so a caller can tell them apart by booAceptar
// alone.
TEST_F(ContentsReport, AcceptAsksAndNoDoesNotAccept)
{
    for (int answer : {vb::No, vb::Yes}) {
        F_INFORME_CS form;
        prepare(form, "C", {"RESUMEN_DECLARANTES"});
        show(form);
        // Prepared before the click, since the question is asked and answered inside it.
        testsupport::ui().answerMessage(answer);
        click(control(form, "Cmd", 0));
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.BooActivo);
        EXPECT_EQ(form.booAceptar, answer == vb::Yes);
        EXPECT_EQ(testsupport::ui().boxes().back().title, "Informe de la Copia de Seguridad");
        EXPECT_EQ(testsupport::ui().boxes().back().style, vb::YesNo + vb::Information);
    }
}

// MostrarFormularioInforme comes back after the report has closed, so the form is examined and
// accepted from a timer that fires while the call is still waiting.
TEST_F(ContentsReport, OpenerWaitsUntilTheReportCloses)
{
    // The opener reaches the Qt window through the installed windows object, which is taken out
    // again after the call so that later tests do not find it.
    backupui::installQtVentanasCopia();
    ClsLLamarInforme report;
    report.strBDE = copy;
    report.strBDL = (testsupport::programFolder() / "TQ340R14.MDB").string();
    report.setStrRutaCs(archive);
    report.booAgregarConsultas("RESUMEN_DECLARANTES");
    bool seen = false;
    // Capturing by reference works because the call below keeps this function, and with it the
    // local variables, alive until the report has closed.
    QTimer::singleShot(50, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<F_INFORME_CS*>(window); form && form->isVisible()) {
                // Read while the window is open, since closing it clears BooActivo.
                seen = form->BooActivo;
                testsupport::ui().answerMessage(vb::Yes);
                // Pressing Accept asks the question, takes the prepared Yes and closes the report,
                // which ends the wait.
                qobject_cast<QPushButton*>(form->findChild<QPushButton*>("Cmd(0)"))->click();
            }
    });
    report.MostrarFormularioInforme();
    backup::installVentanasCopia(nullptr);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(report.booAceptar);
}

}  // namespace
