// The returns list: what it shows of each return (outer joins keep returns
// whose code rows are missing), the file sizes, the filters, and the
// selection after the commands.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "app/TQ340_MAIN.h"
#include "base/QLG_FINI.h"
#include "books/FilasGuardadas.h"
#include "books/clsLibroFacturas.h"
#include "lists/ui/ctrlLista.h"
#include "returns/ui/ConsultaDeclaraciones.h"
#include "returns/ui/F_DECLARACION.h"
#include "returns/ui/F_DECLARACION_LISTA.h"
#include "returns/ui/F_INFOR.h"
#include "returns/ui/NavegacionDeclaraciones.h"
#include "returns/ui/ReturnsFormsFixture.h"
#include "platform/ScriptedUserInterface.h"
#include "platform/db/Database.h"
#include "support/DamagedPages.h"

namespace returnsuitest {
namespace {

// Runs the returns list over real DECLARACIONES rows and book files on disk, from the text of a
// row to the repair of a damaged book. A test adds rows with addReturn, opens the window, calls
// cmd_Click or cbo_Click as the controls would, and reads the tree, the files or the scripted
// boxes. Answers to boxes are queued before the command that asks. Command 0 starts a new return,
// 2 deletes, 3 opens the book, 4 copies, 5 exits and 6 compacts. The damage tests record what a
// harmed book still holds, compact it and compare.
TEST(ConsultaDeclaraciones, SizesInWholeKilobytes)
{
    const std::filesystem::path folder = testsupport::tempRoot() / "sizes";
    std::filesystem::create_directories(folder);
    // Sizes are cut down to whole kilobytes, not rounded: 1023 / 1024 gives 0 and 2047 / 1024
    // gives 1. Thousands are set off with a dot, so 1234 shows as 1.234.
    const std::pair<long, const char*> cases[] = {
        {0, "0 Kb"}, {1023, "0 Kb"}, {1024, "1 Kb"}, {2047, "1 Kb"}, {1024L * 1234, "1.234 Kb"}};
    for (const auto& [bytes, shown] : cases) {
        const std::filesystem::path file = folder / ("f" + std::to_string(bytes));
        // The stream is a temporary that closes at the end of this statement, so all bytes are in
        // the file before its size is asked for on the next line.
        std::ofstream(file, std::ios::binary) << std::string(static_cast<std::size_t>(bytes), 'x');
        EXPECT_EQ(returnsui::strTamanoArchivo(file.string()), shown) << bytes;
    }
    // A file that is not there gives an empty text, which keeps it apart from the 0 Kb of a file
    // that exists and is empty.
    EXPECT_EQ(returnsui::strTamanoArchivo((folder / "none").string()), "");
    EXPECT_EQ(returnsui::strTamanoArchivo(folder.string()), "") << "a folder is no book file";
}

TEST(ConsultaDeclaraciones, OneConditionPerFilterInTheOrderAdded)
{
    returnsui::CondicionesDeclaraciones conditions;
    EXPECT_EQ(conditions.strWhere(), "NIF = ?");
    conditions.anadir(returnsui::Filtro::Motivo, "V");
    conditions.anadir(returnsui::Filtro::Ejercicio, "2014");
    conditions.anadir(returnsui::Filtro::Ejercicio, "2013");  // a second year replaces the first
    conditions.anadir(returnsui::Filtro::PeriodoDesde, "01");
    // The second year took over the place of the first, so the order stays NIF, motive, year,
    // period. The values must come out in that same order, one for each question mark, or a value
    // would be bound to the wrong column.
    EXPECT_EQ(conditions.strWhere(), "NIF = ? AND MOTIVO = ? AND EJERCICIO = ? AND PERIODO >= ?");
    // The blanks around the NIF are there on purpose: the value bound must be the trimmed one.
    const std::vector<runtime::Variant> values = conditions.valores(" B95000001 ");
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(*values[0].stringPtr(), "B95000001");
    std::int32_t year = 0;
    EXPECT_TRUE(values[2].tryGetLong(year));  // the year compares as a number
    EXPECT_EQ(year, 2013);
    EXPECT_EQ(*values[3].stringPtr(), "01");  // a period compares as text
    conditions.eliminar(returnsui::Filtro::Motivo);
    EXPECT_EQ(conditions.strWhere(), "NIF = ? AND EJERCICIO = ? AND PERIODO >= ?");
}

class ReturnsListTest : public ReturnsFormsTest {
protected:
    // The navigation callbacks are kept outside the window and capture locals of the test body by
    // reference. They are replaced by empty ones here, so that no later test can call into a frame
    // that is gone.
    void TearDown() override
    {
        returnsui::installNavegacion({});
        ReturnsFormsTest::TearDown();
    }
    // The window's inputs have to be set before show, which is when the list is filled. With an
    // empty select no return is handed over and the first row gets the selection. The caller owns
    // the window, and it is destroyed when the pointer goes out of scope.
    std::unique_ptr<F_DECLARACION_LISTA> open(const std::string& select = "")
    {
        auto window = std::make_unique<F_DECLARACION_LISTA>();
        window->strIdioma = language;
        window->colDeclarante = declarant();
        if (!select.empty()) window->colDeclaracion = header(select);
        show(*window);
        return window;
    }
    // The rows shown, their cells joined with "|" (the hidden key column left out).
    static std::vector<std::string> shown(const F_DECLARACION_LISTA& window)
    {
        std::vector<std::string> out;
        const QTreeWidget* list = window.lista()->lsvLista();
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            std::string line;
            // Columns 0 to 6 are year, period, kind, motive, identifier, size and filing. An empty
            // cell still gets its separator, so a missing period reads as two bars in a row. Icons
            // do not appear in this text and need a check of their own.
            for (int c = 0; c < 7; ++c) line += (c ? "|" : "") + list->topLevelItem(r)->text(c).trimmed().toStdString();
            out.push_back(line);
        }
        return out;
    }
    // Reads column 4, the identifier, from top to bottom, so a comparison with the result checks
    // the order of the rows as well.
    static std::vector<std::string> identifiers(const F_DECLARACION_LISTA& window)
    {
        std::vector<std::string> out;
        const QTreeWidget* list = window.lista()->lsvLista();
        for (int r = 0; r < list->topLevelItemCount(); ++r) out.push_back(list->topLevelItem(r)->text(4).toStdString());
        return out;
    }
    static void choose(F_DECLARACION_LISTA& window, int combo, const QString& text)
    {
        auto* box = window.findChild<QComboBox*>(QString("cbo(%1)").arg(combo));
        ASSERT_TRUE(box);
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        window.cbo_Click(combo);
    }
    std::string language = "C";

    // Compactar on the return, Yes to its question: the box that follows.
    platform::ScriptedUserInterface::Box compact(const std::string& identifier)
    {
        // Boxes from earlier commands are dropped, so the count of two below belongs to this
        // command alone.
        testsupport::ui().clear();
        const auto window = open(identifier);
        // Two answers for two boxes: Yes to the question, then OK to the report of the repair. The
        // report comes up only for a damaged book, so this helper does not fit a sound one.
        testsupport::ui().answerMessage(platform::vb::Yes);
        testsupport::ui().answerMessage(platform::vb::OK);
        window->cmd_Click(6);
        EXPECT_EQ(testsupport::ui().boxes().size(), 2u);
        // EXPECT_EQ does not stop the test, so the size is asked again before the second box is
        // read; with any other number of boxes the caller gets an empty one and its text checks
        // fail.
        return testsupport::ui().boxes().size() == 2 ? testsupport::ui().boxes()[1]
                                                     : platform::ScriptedUserInterface::Box{};
    }

    // A return of the declarant whose issued book holds `records` invoices,
    // its count kept as the books window keeps it; the pages of that book's table.
    testsupport::TablePages issuedBook(const std::string& identifier, int records, bool keepCount = true)
    {
        // The -1 makes the return without a book file. That matters for the next step: copy_file
        // throws when its target is already there.
        addReturn(identifier, "01", -1);
        const std::filesystem::path book = bookFile(identifier);
        std::filesystem::copy_file(testsupport::programFolder() / "D340_2014.MDB", book);
        db::Database database;
        db::Error error;
        std::int64_t root = 0, rows = 0;
        EXPECT_TRUE(database.open(book.string(), {}, error)) << error.description;
        // The count has to begin before the rows go in, so that the insert below is counted as it
        // happens; the second call, after the insert, must then give the number of records.
        // Without either call the book keeps no count, and a repair has no total to compare with.
        if (keepCount) {
            EXPECT_TRUE(books::lngFilasTabla(database, "XUQTDAT_LF_EXP", rows, error));
        }
        // Record i gets an invoice id made of the last five digits of the padded number: for 7 the
        // text 000007 is cut to 00007, giving F-00007. The id therefore tells which record a row
        // was, even after a repair has numbered the rows anew.
        EXPECT_TRUE(database.executeNative(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(records) +
                ") INSERT INTO XUQTDAT_LF_EXP (COM_NUM_REGISTRO, COM_TIPO_LIBRO, COM_NOMBRE, COM_ID_FACTURA) "
                "SELECT i, 'E', 'CLIENTE ' || i, 'F-' || substr('00000' || i, -5) FROM n",
            error))
            << error.description;
        if (keepCount) {
            EXPECT_TRUE(books::lngFilasTabla(database, "XUQTDAT_LF_EXP", rows, error));
            EXPECT_EQ(rows, records);
        }
        db::Recordset rs;
        // The page where the table starts is needed to walk its pages straight from the file.
        EXPECT_TRUE(database.openRecordset("SELECT rootpage FROM sqlite_master WHERE name = 'XUQTDAT_LF_EXP'", rs,
                                           error));
        rs.int64(0, root);
        rs.close();
        // The database is closed before tablePages reads the file itself, so that no change is
        // still held by the open connection.
        database.close();
        return testsupport::tablePages(book.string(), static_cast<std::uint32_t>(root));
    }
};

TEST_F(ReturnsListTest, ShowsEveryReturnOfTheDeclarantWithItsTextsSizeAndFiling)
{
    // After the identifier come the period, the size of the book file in bytes (-1 for no file),
    // the destination, the motive and the kind. The rows go in out of order, so the order checked
    // below can come only from the list. A destination other than the hyphen marks the return as
    // filed and makes its filing date show.
    addReturn("B95000001_20140301100000_003", "03", 1024, "P");
    addReturn("B95000001_20140101100000_001", "01", 1023);
    addReturn("B95000001_20140401100000_004", "1T", -1, "I", "V", "S");
    // Code rows that are missing hide nothing: the period "13", the kind "X"
    // and the destination "Z" have no row.
    addReturn("B95000001_20140501100000_005", "13", 0, "Z", "R", "X");
    // A second declarant with a return of the same year and period: it must not appear, since the
    // list is bound to one NIF.
    execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('A01000002', 'OTRA SA')");
    execute("INSERT INTO DECLARANTES (NIF) VALUES ('A01000002')");
    execute("INSERT INTO DECLARACIONES (IDENTIFICATIVO, NIF, EJERCICIO, PERIODO, TIPO, DESTINO) "
            "VALUES ('A01000002_20140101100000_009', 'A01000002', 2014, '01', 'N', '-')");

    const auto window = open();
    EXPECT_EQ(window->findChild<QLabel*>("lblDeclarante")->text().toStdString(), "B95000001 ARRASATE IRUDIAK SL");
    // Ordered by year, the period's order and the identifier; a period
    // without a row has no order and comes first.
    EXPECT_EQ(shown(*window), (std::vector<std::string>{
                                  "2014|||R|B95000001_20140501100000_005|0 Kb|15/02/2014 10:30:00",
                                  "2014|Enero|Normal|D|B95000001_20140101100000_001|0 Kb|",
                                  "2014|Marzo|Normal|D|B95000001_20140301100000_003|1 Kb|15/02/2014 10:30:00",
                                  "2014|1º trimestre|Sustitutiva|V|B95000001_20140401100000_004||15/02/2014 10:30:00",
                              }));
    const QTreeWidget* list = window->lista()->lsvLista();
    // A missing book file marks its row; a filed return shows its destination.
    EXPECT_TRUE(list->topLevelItem(3)->icon(4).cacheKey() != 0 && !list->topLevelItem(3)->icon(4).isNull());
    EXPECT_TRUE(list->topLevelItem(1)->icon(4).isNull());
    // The window was opened without a return, so the first row is selected, here the one whose
    // period has no code row.
    EXPECT_EQ(window->strClaveSeleccionada(), "B95000001_20140501100000_005");
    EXPECT_TRUE(window->findChild<QLabel*>("lblProceso")->text().isEmpty());
}

TEST_F(ReturnsListTest, SelectsTheReturnItWasOpenedWithOrTheFirst)
{
    addReturn("B95000001_20140101100000_001", "01");
    addReturn("B95000001_20140201100000_002", "02");
    // The small b checks that the return is found whatever the case of its letters, and that the
    // key given back is the one stored, not the one asked for.
    EXPECT_EQ(open("b95000001_20140201100000_002")->strClaveSeleccionada(), "B95000001_20140201100000_002");
    EXPECT_EQ(open("B95000001_NOT_THERE")->strClaveSeleccionada(), "B95000001_20140101100000_001");
}

TEST_F(ReturnsListTest, FiltersNarrowTheListAndAllDropsTheCondition)
{
    addReturn("B95000001_20140101100000_001", "01", 0, "-", "D");
    addReturn("B95000001_20140201100000_002", "02", 0, "-", "V");
    addReturn("B95000001_20140301100000_003", "03", 0, "-", "V");
    addReturn("B95000001_20140401100000_004", "1T", 0, "-", "R");
    const auto window = open("B95000001_20140301100000_003");
    ASSERT_EQ(identifiers(*window).size(), 4u);
    auto* motive = window->findChild<QComboBox*>("cbo(3)");
    ASSERT_EQ(motive->itemText(0).toStdString(), "(Todos)");

    choose(*window, 3, QString::fromUtf8("Presentación voluntaria"));
    EXPECT_EQ(identifiers(*window),
              (std::vector<std::string>{"B95000001_20140201100000_002", "B95000001_20140301100000_003"}));
    // The return selected before the filter still passes it, so the reload must select it again
    // instead of falling back to the first row, which is now 002.
    EXPECT_EQ(window->strClaveSeleccionada(), "B95000001_20140301100000_003");

    // Filters add up. Of the two returns with motive V, periods 02 and 03, a lower bound of 03
    // leaves only the second. The quarter 1T would pass that bound as text, since 1 sorts after 0,
    // but its motive is R.
    choose(*window, 1, "Marzo");
    EXPECT_EQ(identifiers(*window), (std::vector<std::string>{"B95000001_20140301100000_003"}));
    // A lower bound above the upper bound leaves nothing; bounds compare codes as text.
    choose(*window, 2, "Febrero");
    EXPECT_TRUE(identifiers(*window).empty());
    choose(*window, 1, "(Todos)");
    choose(*window, 2, "(Todos)");
    choose(*window, 3, "(Todos)");
    EXPECT_EQ(identifiers(*window).size(), 4u);
    // "All" in a box whose filter is not active reloads nothing: a row added
    // meanwhile stays out of the list.
    addReturn("B95000001_20140501100000_005", "05");
    choose(*window, 0, "(Todos)");
    EXPECT_EQ(identifiers(*window).size(), 4u);
    // A filter that does change the condition reads the table again. All five returns are of 2014,
    // so the one added meanwhile now shows too.
    choose(*window, 0, "2014");
    EXPECT_EQ(identifiers(*window).size(), 5u);
}

TEST_F(ReturnsListTest, CommandsWithoutASelectedReturnAskForOne)
{
    const auto window = open();
    // Commands 0 and 5 are left out because starting a new return and leaving the list need no
    // selection. The boxes pile up over the loop, so the newest one is read with back().
    for (const int command : {1, 2, 3, 4, 6, 7}) {
        testsupport::ui().answerMessage(platform::vb::OK);
        window->cmd_Click(command);
        ASSERT_FALSE(testsupport::ui().boxes().empty());
        EXPECT_EQ(testsupport::ui().boxes().back().text, "Debe seleccionar una declaración de la lista.");
        EXPECT_EQ(testsupport::ui().boxes().back().title, "Lista de declaraciones");
    }
}

TEST_F(ReturnsListTest, ListsInBasque)
{
    language = "E";
    setLanguage("E");
    addReturn("B95000001_20140101100000_001", "01");
    const auto window = open();
    // The table holds the same codes in both languages; only the texts looked up for them differ:
    // 01 reads Urtarrila instead of Enero, and N reads Arrunta instead of Normal.
    EXPECT_EQ(shown(*window),
              (std::vector<std::string>{"2014|Urtarrila|Arrunta|D|B95000001_20140101100000_001|0 Kb|"}));
    EXPECT_EQ(window->findChild<QComboBox*>("cbo(0)")->itemText(0).toStdString(), "(Guztiak)");
    EXPECT_EQ(window->lista()->lsvLista()->headerItem()->text(1).toStdString(), "Aldia");
}

// The main window switches the language of an open list by calling its slot
// by name; a column the user moved and widened keeps its place and width, and
// a box keeps the entry chosen in it.
TEST_F(ReturnsListTest, ALanguageSwitchRetitlesTheColumnsWhereverTheyStand)
{
    addReturn("B95000001_20140101100000_001", "01", 0, "-", "D");
    addReturn("B95000001_20140201100000_002", "02", 0, "-", "V");
    const auto window = open();
    choose(*window, 3, QString::fromUtf8("Presentación voluntaria"));
    auto* motive = window->findChild<QComboBox*>("cbo(3)");
    // The index is remembered rather than the text, because the switch replaces the text of the
    // same entry.
    const int chosen = motive->currentIndex();
    QTreeWidget* list = window->lista()->lsvLista();
    QHeaderView* header = list->header();
    header->moveSection(1, 4);  // the period after the identifier
    header->resizeSection(1, 211);

    setLanguage("E");
    // Called by name, the slot is found at run time: a changed name or argument type would still
    // compile and make invokeMethod return false. The direct connection runs it before the call
    // returns, so the checks can follow at once.
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "CambiarIdioma", Qt::DirectConnection, Q_ARG(QString, "E")));

    std::vector<std::string> titles;
    // headerItem counts the columns by their logical number, which moving a section does not
    // change. The period title is therefore still at 1, while visualIndex(1) tells that the column
    // stands in place 4.
    for (int c = 0; c < 7; ++c) titles.push_back(list->headerItem()->text(c).toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"Ekitaldia", "Aldia", "Mota", "Arrazoia", "Identifikatzailea",
                                                "Tamaina", "Aurkezpena"}));
    EXPECT_EQ(header->visualIndex(1), 4);
    EXPECT_EQ(header->sectionSize(1), 211);
    for (int box = 0; box < 4; ++box)
        EXPECT_EQ(window->findChild<QComboBox*>(QString("cbo(%1)").arg(box))->itemText(0).toStdString(), "(Guztiak)")
            << box;
    // Same place, other text: the entry stays chosen although its wording has changed. The single
    // row below shows that the filter itself is still in force too, since the return with motive D
    // stays out.
    EXPECT_EQ(motive->currentIndex(), chosen);
    EXPECT_NE(motive->currentText(), QString::fromUtf8("Presentación voluntaria"));
    EXPECT_EQ(shown(*window), (std::vector<std::string>{"2014|Otsaila|Arrunta|V|B95000001_20140201100000_002|0 Kb|"}));
}

TEST_F(ReturnsListTest, ExitReleasesTheDeclarantAndReturnsToTheDeclarantList)
{
    runtime::CollectionPtr reopened;
    int openedBooks = 0;
    // The callbacks are, in order, the one that receives an opened book, the one that reopens the
    // declarant list, and the one asked to bring an open return forward. The third stays empty
    // here; exit goes through the second and hands it the declarant.
    returnsui::installNavegacion({[&](std::shared_ptr<books::clsLibroFacturas>) { ++openedBooks; },
                                  [&](runtime::CollectionPtr declarant) { reopened = declarant; }, {}});
    auto window = open();
    window->cmd_Click(5);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(value(reopened, "DECLARANTE", "NIF"), kNif);
    EXPECT_EQ(openedBooks, 0);
}

TEST_F(ReturnsListTest, AfterADeleteTheNextRowOrThePreviousIsSelected)
{
    // The month inside the identifier serves as the period: characters 14 and 15 of
    // B95000001_20140201100000_002 are 02. The three rows therefore stand in the order of the
    // identifiers, which the checks on the next and the previous row rely on.
    for (const char* id : {"B95000001_20140101100000_001", "B95000001_20140201100000_002", "B95000001_20140301100000_003"})
        addReturn(id, std::string(id).substr(14, 2));
    const auto window = open("B95000001_20140201100000_002");
    ASSERT_EQ(window->strClaveSeleccionada(), "B95000001_20140201100000_002");

    testsupport::ui().answerMessage(platform::vb::No);
    window->cmd_Click(2);
    EXPECT_EQ(identifiers(*window).size(), 3u) << "No changes nothing";
    EXPECT_TRUE(std::filesystem::exists(bookFile("B95000001_20140201100000_002")));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text,
              "Se disponde a borrar la declaración seleccionada\n\nB95000001_20140201100000_002\n\n¿Desea continuar?");
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Ardenako Kontseilua");

    testsupport::ui().answerMessage(platform::vb::Yes);
    window->cmd_Click(2);
    EXPECT_EQ(identifiers(*window),
              (std::vector<std::string>{"B95000001_20140101100000_001", "B95000001_20140301100000_003"}));
    // The row that moved up into the gap takes the selection, not the first row of the list. The
    // book file goes together with the table row, as the next check shows.
    EXPECT_EQ(window->strClaveSeleccionada(), "B95000001_20140301100000_003");
    EXPECT_FALSE(std::filesystem::exists(bookFile("B95000001_20140201100000_002")));

    // The last row deleted: the one before it takes the selection.
    testsupport::ui().answerMessage(platform::vb::Yes);
    window->cmd_Click(2);
    EXPECT_EQ(identifiers(*window), (std::vector<std::string>{"B95000001_20140101100000_001"}));
    EXPECT_EQ(window->strClaveSeleccionada(), "B95000001_20140101100000_001");
}

TEST_F(ReturnsListTest, ACopyIsSelectedOnceMade)
{
    addReturn("B95000001_20140101100000_001", "01", 2048);
    const auto window = open();
    testsupport::ui().answerMessage(platform::vb::Yes);
    window->cmd_Click(4);
    const std::vector<std::string> ids = identifiers(*window);
    ASSERT_EQ(ids.size(), 2u);
    // The copy gets its identifier while it is being made, so the test cannot know it beforehand.
    // It takes it from the selection and checks that it differs from the source, begins with the
    // same NIF and has a book file of its own.
    const std::string copy = window->strClaveSeleccionada();
    EXPECT_NE(copy, "B95000001_20140101100000_001");
    EXPECT_EQ(copy.rfind("B95000001_", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(bookFile(copy)));
    EXPECT_TRUE(window->findChild<QLabel*>("lblProceso")->text().isEmpty()) << "progress cleared";
}

TEST_F(ReturnsListTest, AReturnRemovedMeanwhileReadsAsNothing)
{
    addReturn("B95000001_20140101100000_001", "01");
    const auto window = open();
    // The row goes from the table behind the window's back, while the tree still shows and selects
    // it. The commands must look the return up again and do nothing when it is gone. No answer is
    // queued for a box.
    execute("DELETE FROM DECLARACIONES");
    window->cmd_Click(2);  // no question: the header row is gone
    window->cmd_Click(7);
    EXPECT_EQ(identifiers(*window).size(), 1u) << "the list is not reloaded";
}

TEST_F(ReturnsListTest, OpeningHandsOverToTheBooksWindowAndKeepsTheLock)
{
    // The first return gets a copy of the real empty book, because it has to open as a database.
    // The second is left without a file, for the case where opening must fail.
    addReturn("B95000001_20140101100000_001", "01", -1);
    std::filesystem::copy_file(testsupport::programFolder() / "D340_2014.MDB", bookFile("B95000001_20140101100000_001"));
    addReturn("B95000001_20140201100000_002", "02", -1);
    int books = 0, declarants = 0;
    std::vector<std::string> alreadyOpen, askedForward;
    // The first callback counts only books that are really handed over, not null ones. The third
    // answers from alreadyOpen, so a test step decides whether a return counts as open by adding
    // its identifier there, and askedForward records each question.
    returnsui::installNavegacion({[&](std::shared_ptr<books::clsLibroFacturas> book) { books += book ? 1 : 0; },
                                  [&](runtime::CollectionPtr) { ++declarants; },
                                  [&](const std::string& identifier) {
                                      askedForward.push_back(identifier);
                                      return std::find(alreadyOpen.begin(), alreadyOpen.end(), identifier) !=
                                             alreadyOpen.end();
                                  }});
    {
        // A return without its book file is told and the list stays.
        const auto window = open("B95000001_20140201100000_002");
        testsupport::ui().answerMessage(platform::vb::OK);
        window->cmd_Click(3);
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
        EXPECT_EQ(testsupport::ui().boxes()[0].text.rfind("No se encuentra el archivo de la declaración", 0), 0u);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(books, 0);
        // Leaving by exit does go back to the declarant list, which sets the count to 1. The
        // blocks below expect it to stay at 1, which tells a hand-over to the books window from an
        // exit.
        window->cmd_Click(5);
        EXPECT_EQ(declarants, 1);
    }
    {
        const auto window = open("B95000001_20140101100000_001");
        window->cmd_Click(3);
        EXPECT_EQ(books, 1);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(declarants, 1) << "handed over: the declarant stays locked and its list stays closed";
    }
    // Open already: its window is brought forward, the book file is not
    // opened a second time and no box says it is held.
    alreadyOpen.push_back("B95000001_20140101100000_001");
    testsupport::ui().clear();
    const auto window = open("B95000001_20140101100000_001");
    window->cmd_Click(3);
    EXPECT_EQ(askedForward.back(), "B95000001_20140101100000_001");
    EXPECT_EQ(books, 1);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(declarants, 1);
}

// The invoice ids of the issued book that SQLite can still read, each
// looked up by its record number from 1 to `records`.
// The columns of the issued book's table.
constexpr int kIssuedColumns = 38;

// Each number gets a query of its own, so an error costs only that record, where one scan of the
// table would end at the first page it cannot read. A book that does not open gives an empty set,
// the same as one with no readable row.
std::set<std::string> readableInvoices(const std::filesystem::path& book, int records)
{
    std::set<std::string> found;
    db::Database database;
    db::Error error;
    if (!database.open(book.string(), db::OpenOptions{false, true}, error)) return found;
    for (int number = 1; number <= records; ++number) {
        db::Recordset rs;
        if (!database.openRecordset("SELECT COM_ID_FACTURA FROM XUQTDAT_LF_EXP WHERE COM_NUM_REGISTRO = " +
                                        std::to_string(number),
                                    rs, error) ||
            rs.isEOF())
            continue;
        std::string id;
        rs.text(0, id);
        found.insert(id);
    }
    return found;
}

// The invoices of the issued book that a scan of the file's table leaves
// finds, without SQLite: whole records of the issued book's column count.
std::set<std::string> invoicesInLeaves(const std::filesystem::path& book)
{
    std::set<std::string> found;
    char id[16];
    for (const std::int64_t row : testsupport::leafRowids(book.string(), kIssuedColumns)) {
        // The id is rebuilt from the row number alone: row 7 gives F-00007, the text issuedBook
        // stored with record 7. This holds only before a repair, which numbers the rows anew, so
        // the function has to be called on the damaged file.
        std::snprintf(id, sizeof id, "F-%05lld", static_cast<long long>(row));
        found.insert(id);
    }
    return found;
}

// Closes the report of a repair also when no row was lost, since a row that can be read may still
// hold a changed value.
constexpr const char* kCheckValues =
    "\n\nLos registros conservados pueden tener valores cambiados: un número o un nombre dañado se lee como otro "
    "valor válido. Valide la declaración: Errores muestra los registros que debe revisar.";

// Binary mode keeps the bytes as they are on disk, with no line ends translated. A file that
// cannot be opened gives an empty string.
std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ReturnsListTest, CompactingADamagedBookKeepsEveryReadableRowAndTheOriginalAndTellsWhatWasLost)
{
    constexpr int kRecords = 600;
    const std::string id = "B95000001_20140101100000_001";
    // Six hundred records are meant to spread over several leaves below an interior page; the two
    // assertions check that, since the damage needs both kinds of page.
    const testsupport::TablePages pages = issuedBook(id, kRecords);
    const std::filesystem::path book = bookFile(id);
    ASSERT_FALSE(pages.interior.empty());
    ASSERT_GE(pages.leaves.size(), 4u);
    testsupport::damageLeafAndInterior(book.string(), pages, 1, 0);
    const std::string damaged = bytesOf(book);
    // All three records of the damaged state, its bytes, the rows SQLite still reads and the rows
    // found in the leaves, have to be taken before compact, which puts the repaired file in the
    // book's place.
    const std::set<std::string> wanted = readableInvoices(book, kRecords);
    ASSERT_LT(wanted.size(), static_cast<std::size_t>(kRecords));

    const std::set<std::string> inPages = invoicesInLeaves(book);
    ASSERT_GT(inPages.size(), wanted.size()) << "rows under the child cut off are still in the pages";

    const platform::ScriptedUserInterface::Box told = compact(id);

    // The damaged file stays beside the book, as it was, and the box says where.
    std::vector<std::filesystem::path> kept;
    // Comparing rfind(prefix, 0) with 0 asks whether the name begins with the prefix. What follows
    // _ORIGINAL_ is chosen during the repair, so the kept file can be found only by the start of
    // its name.
    for (const auto& entry : std::filesystem::directory_iterator(book.parent_path()))
        if (entry.path().filename().string().rfind(book.stem().string() + "_ORIGINAL_", 0) == 0)
            kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].extension(), ".MDB");
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both whole files on a failure.
    EXPECT_TRUE(bytesOf(kept[0]) == damaged);

    // Every row that could be read, by the engine or from the pages, is in
    // the repaired book, renumbered from 1.
    db::Database repaired;
    db::Error error;
    ASSERT_TRUE(repaired.open(book.string(), {}, error)) << error.description;
    db::Recordset rs;
    ASSERT_TRUE(repaired.openRecordset("SELECT COM_ID_FACTURA, COM_NUM_REGISTRO FROM XUQTDAT_LF_EXP ORDER BY 2", rs,
                                       error));
    std::set<std::string> ids;
    // The numbers must run 1, 2, 3 without a gap although rows in the middle were lost. The
    // invoice ids are not renumbered, which is what lets the sets taken before the repair be
    // compared with the new book.
    std::int32_t expected = 1;
    for (; !rs.isEOF(); rs.moveNext(error)) {
        std::string invoice;
        std::int32_t number = 0;
        rs.text(0, invoice);
        rs.field(1).tryGetLong(number);
        EXPECT_EQ(number, expected++);
        ids.insert(invoice);
    }
    for (const std::string& invoice : wanted) EXPECT_TRUE(ids.count(invoice)) << invoice;
    for (const std::string& invoice : inPages) EXPECT_TRUE(ids.count(invoice)) << invoice;
    ASSERT_TRUE(repaired.openRecordset("PRAGMA integrity_check", rs, error));
    EXPECT_EQ(rs.field(0), runtime::Variant("ok"));

    // The loss is told as the kept count less the rows now in the book: with 570 ids found, for
    // example, the box would have to say 30. It can do so only because issuedBook started the
    // count before the damage.
    const std::string lost = std::to_string(kRecords - static_cast<int>(ids.size()));
    EXPECT_EQ(told.text, "El archivo de la declaración estaba dañado y se ha reparado. El archivo original, tal como "
                         "estaba, se ha guardado en:\n\n" +
                             kept[0].string() +
                             "\n\nNo se han podido leer todos los registros; se han perdido los que no se podían "
                             "leer:\nFacturas expedidas: se conservan " +
                             std::to_string(ids.size()) + " registros de 600; se han perdido " + lost + "." + kCheckValues);
    // The mask leaves only the icon bits of the style, so the buttons of the box play no part in
    // the comparison.
    EXPECT_EQ(told.style & 0x70, platform::vb::Exclamation) << "rows lost are no plain success";
    EXPECT_EQ(told.title, "Ardenako Kontseilua");
}

// What the box says after other damage: an index rebuilt loses nothing,
// and the box still warns that values may have changed; rows lost from a
// book that kept no count are told as a loss of unknown size.
TEST_F(ReturnsListTest, CompactingTellsALossOnlyWhereRowsWereLost)
{
    struct Case {
        const char* what;
        bool keepCount;
        bool rowsDamaged;
        int icon;
    };
    const Case cases[] = {{"an index damaged", true, false, platform::vb::Exclamation},
                          {"rows lost, no count kept", false, true, platform::vb::Exclamation}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "B95000001_20140101100000_00" + std::to_string(++n);
        const testsupport::TablePages pages = issuedBook(id, 300, c.keepCount);
        const std::filesystem::path book = bookFile(id);
        if (c.rowsDamaged) {
            // Harms one leaf of the issued book's table, so its rows are lost. The at() call
            // throws when the table has no second leaf, instead of harming some other page.
            testsupport::flipBits(book.string(), pages.leaves.at(1), pages.pageSize, 0, 0x40);
        } else {
            db::Database database;
            db::Error error;
            ASSERT_TRUE(database.open(book.string(), {}, error));
            db::Recordset rs;
            // SQLite itself creates an index of this name for a key or unique constraint. It can
            // be built again from the rows of its table, and that table is not the issued book's,
            // so all 300 invoices remain.
            ASSERT_TRUE(database.openRecordset(
                "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_MSysQueries_1'", rs, error));
            std::int64_t root = 0;
            rs.int64(0, root);
            rs.close();
            database.close();
            testsupport::flipBits(book.string(), static_cast<std::uint32_t>(root), pages.pageSize, 0, 0x40);
        }
        // Counted before the repair, as the number the box must tell and the repaired book must
        // still give.
        const std::size_t readable = readableInvoices(book, 300).size();
        const platform::ScriptedUserInterface::Box told = compact(id);
        const std::string kept = (book.parent_path() / book.stem()).string() + "_ORIGINAL_";
        std::string wanted = "El archivo de la declaración estaba dañado y se ha reparado. El archivo original, tal "
                             "como estaba, se ha guardado en:\n\n";
        ASSERT_EQ(told.text.rfind(wanted + kept, 0), 0u) << told.text;
        // The name of the kept file is known only up to _ORIGINAL_. The text is therefore cut
        // after the first .MDB that follows the opening sentence, four characters long, and the
        // remainder can be compared in full.
        const std::string after = told.text.substr(told.text.find(".MDB", wanted.size()) + 4);
        // With a kept count the box can say that all 300 are there. Without one there is no total
        // to subtract from, so it gives the number kept and says that the loss is unknown.
        EXPECT_EQ(after, (c.rowsDamaged ? "\n\nNo se han podido leer todos los registros; se han perdido los que no "
                                          "se podían leer:\nFacturas expedidas: se conservan " +
                                              std::to_string(readable) +
                                              " registros; no se sabe cuántos se han perdido."
                                        : std::string("\n\nSe han podido leer todos los registros:\nFacturas "
                                                      "expedidas: se conservan los 300 registros; no se ha perdido "
                                                      "ninguno.")) +
                             kCheckValues);
        EXPECT_EQ(told.style & 0x70, c.icon);
        EXPECT_EQ(readableInvoices(book, 300).size(), readable) << "every row that could be read is kept";
    }
}

// Damage SQLite reads without an error, over a book of 20,000 invoices that
// was compacted once before: the schema's root of the issued book pointed at
// one of its leaves, and child pointers of an interior page changed. The
// repair keeps every invoice the leaves still hold, the box warns, tells
// what was kept and lost against a count that held, and the count left
// behind is the repaired book's own.
TEST_F(ReturnsListTest, CompactingKeepsEveryInvoiceTheLeavesHoldAndACountThatHolds)
{
    constexpr int kRecords = 20'000;
    struct Case {
        const char* what;
        // Whether the damaged book is opened before the repair, as the books
        // window opens it (the other books' counts then begin).
        bool openedDamaged;
        // Receives the path of the book and its pages as they stand after the first compaction.
        std::function<void(const std::string&, const testsupport::TablePages&)> damage;
    };
    // Takes a leaf with a page number from 21 to 127 and makes the schema name it as the table's
    // root, so that SQLite takes the rows of that one leaf for the whole table. The assertions
    // leave only this lambda; if one fails, the rest of the round runs on a book without the
    // damage.
    const auto rootAtLeaf = [](const std::string& path, const testsupport::TablePages& pages) {
        const auto leaf = std::find_if(pages.leaves.begin(), pages.leaves.end(),
                                       [](std::uint32_t p) { return p > 20 && p < 128; });
        ASSERT_NE(leaf, pages.leaves.end());
        ASSERT_TRUE(testsupport::pointRootAt(path, "XUQTDAT_LF_EXP", *leaf));
    };
    const Case cases[] = {
        {"the root points at a leaf", false, rootAtLeaf},
        {"the root points at a leaf, the book opened before the repair", true, rootAtLeaf},
        {"child pointers of an interior page changed", false,
         [](const std::string& path, const testsupport::TablePages& pages) {
             ASSERT_TRUE(testsupport::pointChildrenAtNeighbours(path, pages));
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "B95000001_20140101100000_00" + std::to_string(++n);
        // The page list returned here is not used, because the compaction that follows writes the
        // file anew. The root and the pages are read again after it, and the damage is aimed at
        // those.
        issuedBook(id, kRecords);
        const std::filesystem::path book = bookFile(id);
        // A first Compactar of the sound book: nothing to repair, no box.
        testsupport::ui().clear();
        {
            const auto window = open(id);
            testsupport::ui().answerMessage(platform::vb::Yes);
            window->cmd_Click(6);
            ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
        }
        std::int64_t root = 0;
        {
            db::Database database;
            db::Error error;
            ASSERT_TRUE(database.open(book.string(), {}, error));
            std::int64_t rows = 0;
            EXPECT_TRUE(books::booFilasGuardadas(database, "XUQTDAT_LF_EXP", rows)) << "the compaction keeps the count";
            EXPECT_EQ(rows, kRecords);
            db::Recordset rs;
            ASSERT_TRUE(database.openRecordset("SELECT rootpage FROM sqlite_master WHERE name = 'XUQTDAT_LF_EXP'", rs,
                                               error));
            rs.int64(0, root);
        }
        const testsupport::TablePages pages = testsupport::tablePages(book.string(), static_cast<std::uint32_t>(root));
        if (c.openedDamaged) {
            // Only the issued book's count, as a book whose other books were
            // never looked at has.
            db::Database database;
            db::Error error;
            ASSERT_TRUE(database.open(book.string(), {}, error));
            ASSERT_TRUE(database.executeNative("DELETE FROM MSysRowCounts WHERE TABLE_NAME <> 'XUQTDAT_LF_EXP'; "
                                               "DROP TRIGGER MSysRowCounts_XUQTDAT_LF_REC_INS",
                                               error));
            std::int64_t rows = 0;
            // Asked again after the deletions, so that the issued book's count is in place before
            // the file is harmed. From here on it is the only record that the table held 20,000
            // rows.
            ASSERT_TRUE(books::lngFilasTabla(database, "XUQTDAT_LF_EXP", rows, error));
        }
        // The blocks around this step close their database before the file is changed or read
        // directly; a connection still open could hold old pages or write over the damage.
        c.damage(book.string(), pages);
        if (c.openedDamaged) {
            db::Database database;
            db::Error error;
            ASSERT_TRUE(database.open(book.string(), {}, error));
            // The other two books get their counts now, on the damaged file. The issued book's
            // count must not be taken anew at this point: SQLite sees only the rows of one leaf,
            // and the report below still has to speak of 20.000.
            EXPECT_TRUE(books::booGuardarFilas(database, {"XUQTDAT_LF_EXP", "XUQTDAT_LF_REC", "XUQTDAT_LF_BIN"}));
        }
        // Taken after the damaged book was opened, since starting the counts may write to the
        // file. The original kept by the repair must match the book as it was just before
        // Compactar.
        const std::string damaged = bytesOf(book);
        const std::set<std::string> inPages = invoicesInLeaves(book);

        const platform::ScriptedUserInterface::Box told = compact(id);
        EXPECT_EQ(told.style & 0x70, platform::vb::Exclamation);

        db::Database repaired;
        db::Error error;
        ASSERT_TRUE(repaired.open(book.string(), {}, error)) << error.description;
        db::Recordset rs;
        ASSERT_TRUE(repaired.openRecordset("SELECT COM_ID_FACTURA FROM XUQTDAT_LF_EXP", rs, error));
        std::set<std::string> ids;
        for (; !rs.isEOF(); rs.moveNext(error)) {
            std::string invoice;
            rs.text(0, invoice);
            ids.insert(invoice);
        }
        rs.close();
        std::size_t missing = 0;
        // The missing invoices are added up and reported as one number; a check for each could
        // fill the log with thousands of lines.
        for (const std::string& invoice : inPages) missing += ids.count(invoice) ? 0 : 1;
        EXPECT_EQ(missing, 0u) << "of " << inPages.size() << " invoices in the leaves";
        std::int64_t counted = -1;
        EXPECT_TRUE(books::booFilasGuardadas(repaired, "XUQTDAT_LF_EXP", counted));
        EXPECT_EQ(counted, static_cast<std::int64_t>(ids.size())) << "the count left is the repaired book's";
        // The received and the other book hold no rows, so a count of 0 is right. Each variable
        // starts at -1, so one that was never filled in cannot pass for that 0.
        for (const char* other : {"XUQTDAT_LF_REC", "XUQTDAT_LF_BIN"}) {
            std::int64_t rows = -1;
            EXPECT_TRUE(books::booFilasGuardadas(repaired, other, rows)) << other << " keeps a count too";
            EXPECT_EQ(rows, 0);
        }
        repaired.close();
        const std::size_t gone = kRecords - ids.size();
        const std::string kept = ids.size() == 20000 ? "20.000" : std::to_string(ids.size());
        // The wording follows the loss: none, exactly one in the singular, or several. In each
        // case the total is 20.000, taken from the count and not from what the damaged table
        // seemed to hold.
        const std::string told_books =
            gone == 0 ? "Se han podido leer todos los registros:\nFacturas expedidas: se conservan los 20.000 "
                        "registros; no se ha perdido ninguno."
                      : "No se han podido leer todos los registros; se han perdido los que no se podían leer:\n"
                        "Facturas expedidas: se conservan " + kept + " registros de 20.000; " +
                            (gone == 1 ? std::string("se ha perdido 1.") : "se han perdido " + std::to_string(gone) + ".");
        // Looked for inside the text instead of compared whole, because the box begins with the
        // path of the kept file, which differs from run to run.
        EXPECT_NE(told.text.find("\n\n" + told_books + kCheckValues), std::string::npos) << told.text;
        for (const auto& entry : std::filesystem::directory_iterator(book.parent_path())) {
            if (entry.path().filename().string().rfind(book.stem().string() + "_ORIGINAL_", 0) == 0) {
                EXPECT_TRUE(bytesOf(entry.path()) == damaged) << "the original is kept byte for byte";
            }
        }
    }
}

TEST_F(ReturnsListTest, OpeningADamagedBookWarnsThatCompactarRepairsIt)
{
    const std::string id = "B95000001_20140101100000_001";
    const testsupport::TablePages pages = issuedBook(id, 300);
    const std::filesystem::path book = bookFile(id);
    testsupport::flipBits(book.string(), pages.leaves.at(2), pages.pageSize, 0, 0x40);

    // The callback keeps the opened book alive in the place of the books window. The warning
    // depends on that: the second half of the test lets go of the book at once and must then see
    // no box.
    std::shared_ptr<books::clsLibroFacturas> held;
    returnsui::installNavegacion({[&](std::shared_ptr<books::clsLibroFacturas> opened) { held = std::move(opened); },
                                  [](runtime::CollectionPtr) {}, [](const std::string&) { return false; }});
    const auto window = open(id);
    testsupport::ui().answerMessage(platform::vb::OK);
    window->cmd_Click(3);
    ASSERT_TRUE(held) << "the book opens with all it has";
    // The check runs beside the books window; its warning comes when it ends.
    for (int waited = 0; testsupport::ui().boxes().empty() && waited < 3000; ++waited) {
        // A round handles events for up to 10 ms and sleeps 5, so 3000 rounds wait at least 15
        // seconds for the warning before giving up. Events must be handled here, since the result
        // of the check arrives through them.
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    const platform::ScriptedUserInterface::Box& told = testsupport::ui().boxes()[0];
    EXPECT_EQ(told.text, "El archivo de la declaración está dañado:\n\n" + book.string() +
                             "\n\nPara repararlo, cierre la declaración y pulse Compactar en la lista de "
                             "declaraciones: se conservan todos los registros que aún se pueden leer y el archivo "
                             "original se guarda junto al reparado.");
    EXPECT_EQ(told.style & 0x70, platform::vb::Exclamation);
    EXPECT_EQ(told.title, "Ardenako Kontseilua");
    // The warning closes nothing: the user can go on working with the damaged book until it is
    // compacted.
    EXPECT_TRUE(held->booConectado());

    // Closed before its check ends, a book says nothing.
    held.reset();
    testsupport::ui().clear();
    const auto again = open(id);
    again->cmd_Click(3);
    ASSERT_TRUE(held);
    // Released before any event is handled, so the result of the check has had no chance to
    // arrive. The rounds that follow give a late one the time to show itself.
    held.reset();
    for (int waited = 0; waited < 50; ++waited) QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(ReturnsListTest, CancellingTheHeaderOfANewReturnLeavesTheListOpen)
{
    // With this key the information screen comes before the header. The small letter and the
    // blanks around it check that the value is read without regard to either.
    QLG_FINI::EscribirClaveIni(TQ340_MAIN::strFicheroINI(), "Instalacion", "Mostrar", " s ");
    addReturn("B95000001_20140101100000_001", "01");
    const auto window = open();
    std::vector<std::string> seen;
    // Each modal window as it comes: the information screen, then the header.
    std::function<void()> answer = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Until a window is up the function puts itself off by 20 ms and tries again. It notes
        // each window by name, rejects it, and stops once two were seen, so no timer is left
        // running that would use these locals after the test.
        if (!modal) {
            QTimer::singleShot(20, answer);
            return;
        }
        seen.push_back(modal->objectName().toStdString());
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        if (seen.size() < 2) QTimer::singleShot(20, answer);
    };
    // Armed before the command, because cmd_Click does not return while a modal window is open;
    // the timer fires inside that window's own event loop.
    QTimer::singleShot(20, answer);
    window->cmd_Click(0);
    // Rejecting the information screen does not end the command, as the header still follows.
    // Cancelling the header does, and the list keeps its one row.
    EXPECT_EQ(seen, (std::vector<std::string>{"F_INFOR", "F_DECLARACION"}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(identifiers(*window).size(), 1u);
}

}  // namespace
}  // namespace returnsuitest
