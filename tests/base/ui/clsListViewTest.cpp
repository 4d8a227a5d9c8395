// The list-view wrapper over a tree widget on a form: hidden columns, number
// cells, sorting with its title markers, selection after a deletion, the
// remembered layout, and the listing written to a file or printed.
#include "base/ui/clsListView.h"

#include <QHeaderView>
#include <QPrinter>
#include <QTreeWidget>

#include <fstream>
#include <iterator>

#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "runtime/SystemTexts.h"
#include "support/FormTest.h"

namespace {

using platform::vb::OK;

// Checks the general list view over a real tree widget, from adding columns and rows to sorting,
// selecting, saving the layout and writing or printing the listing. The fixture shows a form and
// connects the list to its tree before any column is added; most tests then fill it through a
// helper that gives columns A, hidden B and C with keyed rows. Results are read back from the
// tree, so they show what the user would see. Message boxes need an answer queued before the call
// that opens them.
runtime::CollectionPtr cells(std::initializer_list<const char*> texts)
{
    auto row = runtime::Collection::create();
    for (const char* t : texts) row->add(std::string(t));
    return row;
}

class clsListViewTest : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        form.resize(500, 300);
        tree = new QTreeWidget(&form);
        tree->setObjectName(QStringLiteral("lvwDatos"));
        tree->setGeometry(10, 10, 480, 280);
        show(form);
        list.strNombre = "ListaPrueba";
        list.Conectar(tree, true, false, true);
    }

    // Columns A (visible), B (hidden), C (visible, right-aligned) and rows
    // under the keys K1..Kn.
    void threeColumns(const std::vector<std::vector<const char*>>& rows = {})
    {
        // An ASSERT that fails in a helper leaves only the helper; the calling test goes on with
        // whatever was added so far.
        ASSERT_TRUE(list.booAgregarColumna("A", 1500, 1, true, 0, "6"));
        // Hidden: the column keeps its place in each row's cells but gets no tree column, so C is
        // column 1 of the tree although its cell is the third.
        ASSERT_TRUE(list.booAgregarColumna("B", -1, -1, false, 0, ""));
        ASSERT_TRUE(list.booAgregarColumna("C", 1200, 1, true, 0, "8"));
        int n = 1;
        for (const auto& r : rows) {
            auto row = runtime::Collection::create();
            for (const char* t : r) row->add(std::string(t));
            // Keys follow the order of the rows given, K1 for the first, and n moves on with each
            // row.
            ASSERT_TRUE(list.booAgregarFila(*row, "K" + std::to_string(n++)));
        }
    }

    // Texts of one tree column from top to bottom, in the order shown. The index starts at 0 and
    // counts visible columns only, so 1 means C.
    std::vector<std::string> column(int c) const
    {
        std::vector<std::string> out;
        for (int r = 0; r < tree->topLevelItemCount(); ++r) out.push_back(tree->topLevelItem(r)->text(c).toStdString());
        return out;
    }
    std::string headerText(int c) const { return tree->headerItem()->text(c).toStdString(); }

    QWidget form;
    QTreeWidget* tree = nullptr;
    clsListView list;
};

TEST_F(clsListViewTest, HiddenColumnsHaveDescriptorsButNoHeader)
{
    threeColumns({{"a", "b", "c"}, {"solo"}, {"", "x", ""}});
    // Descriptor keys count from 0 and include the hidden column, while their positions in the
    // collection count from 1.
    EXPECT_EQ(*list.colColumnas().keyAt(1), "K_0");
    EXPECT_EQ(*list.colColumnas().keyAt(2), "K_1");
    EXPECT_EQ(*list.colColumnas().keyAt(3), "K_2");
    ASSERT_EQ(tree->columnCount(), 2);
    EXPECT_EQ(headerText(0), "A");
    EXPECT_EQ(headerText(1), "C");
    EXPECT_EQ(column(0), (std::vector<std::string>{"a", "solo", " "}));  // an empty cell shows one blank
    // A cell that was never given stays "", as in the row "solo", while one given empty becomes a
    // blank.
    EXPECT_EQ(column(1), (std::vector<std::string>{"c", "", " "}));
    // The first column is left-aligned whatever was asked; the next follows.
    EXPECT_TRUE(tree->headerItem()->textAlignment(0) & Qt::AlignLeft);
    EXPECT_TRUE(tree->headerItem()->textAlignment(1) & Qt::AlignRight);
    // 1500 units at 15 to the pixel are 100 pixels.
    EXPECT_EQ(tree->columnWidth(0), 100);
}

TEST_F(clsListViewTest, NumberCellsAreShownWithTwoDecimalsWhenAsked)
{
    ASSERT_TRUE(list.booAgregarColumna("Importe"));
    struct Case {
        const char* cell;
        const char* shown;
    };
    // A plain "0" stays "0", while other whole numbers get two decimals. "12 AB" begins with
    // digits but is not a number as a whole, so it is left alone.
    const Case cases[] = {
        {"1234", "1.234,00"}, {"-5", "-5,00"},  {"1234,5", "1.234,50"}, {"0", "0"},
        {"0,00", "0,00"},     {"0,75", "0,75"}, {"12 AB", "12 AB"},     {"abc", "abc"},
    };
    int n = 0;
    for (const Case& c : cases)
        ASSERT_TRUE(list.booAgregarFila(*cells({c.cell}), "R" + std::to_string(n++), "", false, "", true));
    for (int i = 0; i < n; ++i) EXPECT_EQ(column(0)[std::size_t(i)], cases[i].shown) << cases[i].cell;
    // The same 1234 with detection off is shown as it was given.
    ASSERT_TRUE(list.booAgregarFila(*cells({"1234"}), "sin", "", false, "", false));
    EXPECT_EQ(column(0).back(), "1234");
}

TEST_F(clsListViewTest, RefusedRowsAndExtraCellsAreReported)
{
    threeColumns({{"a", "b", "c"}});
    testsupport::ui().answerMessage(OK);
    // Keys are compared without regard to case, so "k1" collides with K1 and the row is not added.
    EXPECT_FALSE(list.booAgregarFila(*cells({"otra", "b", "c"}), "k1"));  // the key is taken
    EXPECT_EQ(list.lngElementos(), 1);
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Agregar Fila");
    testsupport::ui().answerMessage(OK);
    testsupport::ui().answerMessage(OK);
    // Five cells for three columns: the row is kept with its first three, each of the two extra
    // cells opens a box, and the result is false. With the box of the refused key that makes
    // three.
    EXPECT_FALSE(list.booAgregarFila(*cells({"d", "e", "f", "g", "h"}), "K2"));
    EXPECT_EQ(testsupport::ui().boxes().size(), 3u);
    EXPECT_EQ(column(1).back(), "f");
}

TEST_F(clsListViewTest, KeyAndIndexFailuresSpeakTheProgramLanguage)
{
    struct Case {
        const char* language;
        const char* keyTaken;
    } cases[] = {{"C", "La clave no es única en la colección"}, {"E", "Gakoa ez da bakarra bilduman"}};
    threeColumns({{"a", "b", "c"}});
    for (const Case& c : cases) {
        runtime::setSystemLanguage(c.language);
        testsupport::ui().answerMessage(OK);
        // The row is refused in both rounds, so the list does not change between languages and the
        // same key fails again.
        EXPECT_FALSE(list.booAgregarFila(*cells({"otra", "b", "c"}), "k1"));
        EXPECT_EQ(testsupport::ui().boxes().back().text, c.keyTaken) << c.language;
    }
}

TEST_F(clsListViewTest, SortingByColumnMarksTheTitle)
{
    threeColumns({{"b", "", "2"}, {"c", "", "1"}, {"a", "", "3"}});
    // Columns count from 1 here and the hidden one is left out, so 2 means C.
    list.OrdenarPorColumna(2, false);  // sorting is off: nothing visible changes
    EXPECT_EQ(column(0), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(headerText(1), "C");

    list.setBooPermitirOrdenar(true);
    // The choice made while sorting was off was kept: switching it on sorts by C at once, without
    // another call.
    EXPECT_EQ(column(1), (std::vector<std::string>{"1", "2", "3"}));
    // Another column than the current one, so the direction stays ascending and the marker moves
    // from C to A.
    list.ColumnClick(1);
    EXPECT_EQ(column(0), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(headerText(0), "A +");
    EXPECT_EQ(headerText(1), "C");
    list.ColumnClick(1);  // the same column again: the other way round
    EXPECT_EQ(column(0), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(headerText(0), "A -");
    // A real click, five pixels inside the second title, to show that the header's own signal
    // reaches the same sorting. It needs the form to be shown.
    QTest::mouseClick(tree->header()->viewport(), Qt::LeftButton, {},
                      QPoint(tree->header()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(headerText(0), "A");
    EXPECT_EQ(headerText(1), "C -");  // a new column keeps the direction
    EXPECT_EQ(column(1), (std::vector<std::string>{"3", "2", "1"}));
    ASSERT_TRUE(list.booAgregarFila(*cells({"d", "", "25"}), "K9"));  // a new row goes to its place
    // The cells are ordered as text: going down, "25" comes after "3" and before "2".
    EXPECT_EQ(column(1), (std::vector<std::string>{"3", "25", "2", "1"}));
}

TEST_F(clsListViewTest, RowToSelectAfterADeletion)
{
    threeColumns();
    struct Case {
        int rows;
        int selected;  // 0: none
        int next;
        const char* key;
    };
    // The next row is numbered as before the deletion: with row 2 of 3 selected it is 3, and from
    // the last row it steps back to 2. With a single row or no selection there is none, given as 0
    // and an empty key.
    const Case cases[] = {{3, 2, 3, "K3"}, {3, 3, 2, "K2"}, {3, 1, 2, "K2"}, {1, 1, 0, ""}, {3, 0, 0, ""}, {0, 0, 0, ""}};
    for (const Case& c : cases) {
        // Clearing also frees the keys; otherwise K1 would be refused in the second case.
        list.Clear();
        for (int r = 1; r <= c.rows; ++r)
            ASSERT_TRUE(list.booAgregarFila(*cells({"x"}), "K" + std::to_string(r)));
        if (c.selected) list.SeleccionarFila(c.selected);
        EXPECT_EQ(list.lngSigSel_AlBorrar(), c.next) << c.rows << " rows, row " << c.selected;
        EXPECT_EQ(list.strSigKey_AlBorrar(), c.key) << c.rows << " rows, row " << c.selected;
    }
}

TEST_F(clsListViewTest, SelectionQuestions)
{
    threeColumns({{"a"}, {"b"}, {"c"}});
    EXPECT_EQ(list.lngElementoSeleccionado(), 0);
    EXPECT_EQ(list.strKeyElementoSeleccionado(), "");
    EXPECT_EQ(list.strTagElementoSeleccionado(), "");
    // The key is found in spite of the blanks around it and the lower case.
    list.SeleccionarFilaPorKey(" k2 ", false);
    EXPECT_EQ(list.lngElementoSeleccionado(), 2);
    EXPECT_EQ(list.strKeyElementoSeleccionado(), "K2");
    tree->clearSelection();
    // No row has this key; the true flag asks for the first row to be selected instead.
    list.SeleccionarFilaPorKey("ninguna", true);
    EXPECT_EQ(list.lngElementoSeleccionado(), 1);
    list.SeleccionarTodos();
    runtime::Collection chosen;
    ASSERT_TRUE(list.booElementosSeleccionados(chosen));
    ASSERT_TRUE(list.booElementosSeleccionados(chosen));  // appends again
    // The second call adds the same three rows to those already there, 3 + 3 = 6, so a caller who
    // wants a fresh list must empty it first.
    EXPECT_EQ(chosen.count(), 6);
    list.Clear();
    list.SeleccionarFilaPorKey("", true);  // an empty list: nothing to select
    EXPECT_EQ(list.lngElementoSeleccionado(), 0);
    runtime::Collection tagged;
    tagged.add(std::string("d"));
    // The fifth argument is the row's tag, kept apart from its key.
    ASSERT_TRUE(list.booAgregarFila(tagged, "K4", "", false, "7"));
    list.SeleccionarFilaPorKey("K4", false);
    EXPECT_EQ(list.strTagElementoSeleccionado(), "7");
}

TEST_F(clsListViewTest, LayoutRoundTripsThroughTheIniFile)
{
    threeColumns({{"b", "", "2"}, {"a", "", "1"}});
    std::string file;  // empty: the list's own file, handed back
    list.setBooPermitirOrdenar(true);
    list.OrdenarPorColumna(2, false);
    // C is already the sorting column, so this click only turns the direction round.
    list.ColumnClick(2);  // descending
    list.AnchoColumna(1, 2100);
    list.GuardarConfiguracion(file);
    EXPECT_EQ(file, list.strFicheroConfiguracion);
    // With no file given, the name comes from the tree's object name and the folder is the
    // installation's.
    EXPECT_EQ(file, (testsupport::installFolder() / "lvwDatos.INI").string());
    EXPECT_EQ(platform::IniFile::readString(file, "ListaPrueba - Configuracion", "Sorted", ""), "S");
    // Stored counting from 0, so the second visible column is 1; a SortOrder of 1 means
    // descending.
    EXPECT_EQ(platform::IniFile::readString(file, "ListaPrueba - Configuracion", "SortKey", ""), "1");
    EXPECT_EQ(platform::IniFile::readString(file, "ListaPrueba - Configuracion", "SortOrder", ""), "1");
    // Only the two visible columns are counted and saved, so the file has no entry for B.
    EXPECT_EQ(platform::IniFile::readString(file, "ListaPrueba - Configuracion", "Columnas", ""), "2");
    EXPECT_EQ(platform::IniFile::readString(file, "ListaPrueba - Columna1", "Ancho", ""), "2100");
    EXPECT_EQ(platform::IniFile::readString(file, "ListaPrueba - Columna2", "Ancho", ""), "1200");

    // A second window's list, laid out afresh, takes the saved layout.
    QTreeWidget other(&form);
    // The same object name leads to the same file, and the same strNombre below to the same
    // sections; both are needed to find the saved layout.
    other.setObjectName(QStringLiteral("lvwDatos"));
    clsListView again;
    again.strNombre = "ListaPrueba";
    again.Conectar(&other, true, false, false);
    ASSERT_TRUE(again.booAgregarColumna("A", 1500));
    ASSERT_TRUE(again.booAgregarColumna("C", 1200));
    ASSERT_TRUE(again.booAgregarFila(*cells({"b", "2"}), "K1"));
    ASSERT_TRUE(again.booAgregarFila(*cells({"a", "1"}), "K2"));
    std::string none;
    // Blanks and lower case in the file must still count as "S".
    platform::IniFile::writeString(file, "ListaPrueba - Configuracion", "Sorted", "  s ");
    platform::IniFile::writeString(file, "ListaPrueba - Columna2", "Ancho", "ancho");
    again.CargarConfiguracion(none);
    EXPECT_EQ(none, file);
    EXPECT_TRUE(again.booOrdenado());
    EXPECT_EQ(again.lngClaveOrden(), 1);
    EXPECT_EQ(again.lngSentidoOrden(), 1);
    // The saved 2100 replaces the 1500 given above: 2100 / 15 = 140 pixels.
    EXPECT_EQ(other.columnWidth(0), 140);
    EXPECT_EQ(other.columnWidth(1), 80);  // a width that is not a number is not applied
    EXPECT_EQ(other.headerItem()->text(1).toStdString(), "C -");
    // The rows were added before loading, so the descending order must reach rows already in the
    // list: "2" comes before "1".
    EXPECT_EQ(other.topLevelItem(0)->text(1).toStdString(), "2");
}

TEST_F(clsListViewTest, MissingLayoutFileAndUnsortedLayoutChangeNothing)
{
    threeColumns();
    std::string file = (testsupport::tempRoot() / "NO.INI").string();
    list.setBooPermitirOrdenar(true);
    list.CargarConfiguracion(file);
    // With no file there is nothing to apply, so sorting stays on and the width stays 1500 / 15 =
    // 100.
    EXPECT_TRUE(list.booOrdenado());
    EXPECT_EQ(tree->columnWidth(0), 100);
    platform::IniFile::writeString(file, "ListaPrueba - Configuracion", "Sorted", "N");
    list.CargarConfiguracion(file);
    EXPECT_TRUE(list.booOrdenado());  // "N" does not switch off what Conectar switched on
}

runtime::Date listingMoment()
{
    runtime::Date day, at;
    runtime::Date::fromDMY(15, 3, 2014, day);
    // 10:05:30 is 36330 seconds, about 0.4205 of a day, added to the serial of the day.
    runtime::Date::fromSerial(day.serial() + (10 * 3600 + 5 * 60 + 30) / 86400.0, at);
    return at;
}

std::string readFile(const std::string& path)
{
    // Binary mode, so that the "\r\n" line ends are compared too.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(clsListViewTest, ListingFileOfTheWorkedExample)
{
    auto previous = platform::installClock(std::make_unique<platform::FixedClock>(listingMoment()));
    ASSERT_TRUE(list.booAgregarColumna("Cod", -1, 0, true, 0, "4"));
    ASSERT_TRUE(list.booAgregarColumna("Importe", -1, 1, true, 0, "8"));
    ASSERT_TRUE(list.booAgregarFila(*cells({"7", "12,50"}), "K1"));
    const std::string path = (testsupport::tempRoot() / "LISTADO.TXT").string();
    list.Imprimir("Prueba", nullptr, 2, "Courier New", 9, nullptr, path);  // widths from the tags
    // The clock is shared by the whole program, so the previous one goes back as soon as the dated
    // listing is written. The second listing runs on the real clock, which is why only parts of it
    // are searched for.
    platform::installClock(std::move(previous));
    EXPECT_EQ(readFile(path), readFile(OSTRELO_SOURCE_DIR "/tests/base/golden/listado_cod_importe.txt"));

    // Widths given: a header left out; extra titles above the fixed ones.
    auto widths = runtime::Collection::create();
    widths->add(runtime::Variant::makeLong(0));
    widths->add(runtime::Variant::makeLong(8));
    auto titles = runtime::Collection::create();
    titles->add(std::string("Declarante: 12345678Z"));
    list.Imprimir("Prueba", widths.get(), 2, "Courier New", 9, titles.get(), path);
    const std::string content = readFile(path);
    EXPECT_NE(content.find("\r\n          Declarante: 12345678Z\r\n          Listatu/Listado : Prueba\r\n"),
              std::string::npos);
    // Ten blanks of margin, then the title filled up to 8, a separating blank and five more: 1 + 1
    // + 5 = 7 blanks after "Importe".
    EXPECT_NE(content.find("\r\n          Importe       \r\n"), std::string::npos);
    // The amount is set to the right in its 8 places, so three blanks of filling follow the margin
    // of ten.
    EXPECT_NE(content.find("\r\n             12,50 \r\n"), std::string::npos);
}

TEST_F(clsListViewTest, ListingPrintsOnAPrinter)
{
    threeColumns({{"a", "", "1"}});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string path = (testsupport::tempRoot() / "listado.pdf").string();
    printer.setOutputFileName(QString::fromStdString(path));
    // Two widths for three columns: they go to the visible A and C.
    const auto lines = list.lineasListado("Prueba", {6, 8}, nullptr);
    ASSERT_TRUE(clsListView::printLines(printer, lines, "Courier New", 9));
    // Every PDF file begins with this mark, so the check is that a document was really written,
    // not how it looks.
    EXPECT_EQ(readFile(path).rfind("%PDF", 0), 0u);
}

}  // namespace
