/*
 * Tests the list control inside a host window: paging, the row count, positioning, dependent
 * buttons, printing and calls by member name. Most tests build a host over a generated table of a
 * given size, then act on the control through its child widgets or its members and read back the
 * page, the items and the selection. The fixture's list pointer refers to the host built last.
 * Expected numbers follow from pages of 25 rows and a starting order by name.
 */
#include "lists/ui/ctrlLista.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "base/ui/ControlNames.h"
#include "lists/ListFixture.h"
#include "ListaHost.h"
#include "platform/IniFile.h"
#include "support/FormTest.h"

namespace {

using liststest::ListaHost;

class ctrlListaTest : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        liststest::installListServices();
    }
    // The caller must keep the returned window, since list points into it and dangles once it is
    // gone. The counter is connected after construction, so the first load is not counted.
    std::unique_ptr<ListaHost> host(std::int32_t rows, std::int32_t perPage = 25)
    {
        database = liststest::makeDatabase(rows);
        auto h = std::make_unique<ListaHost>(database, ini, "C", perPage);
        list = h->lista();
        QObject::connect(list, &ctrlLista::ItemSelChange, [this] { ++selectionChanges; });
        return h;
    }
    int items() const { return list->lsvLista()->topLevelItemCount(); }
    std::string selectedNif() const
    {
        const auto selected = list->colElementoSeleccionado();
        const runtime::Variant* nif = selected ? selected->find(runtime::Collection::Index("NIF")) : nullptr;
        return nif && nif->stringPtr() ? *nif->stringPtr() : std::string();
    }
    // Looked up anew each time, as the box belongs to whichever host is current.
    QLineEdit* pageBox() { return list->findChild<QLineEdit*>("txtPag"); }
    // The text goes in key by key, so the box's own filtering of characters applies, and Return
    // then asks for the page.
    void enterPage(const QString& text)
    {
        pageBox()->clear();
        type(pageBox(), text);
        QTest::keyClick(pageBox(), Qt::Key_Return);
    }

    std::string ini = (testsupport::tempRoot() / "Ostrelo.INI").string();
    std::shared_ptr<db::Database> database;
    ctrlLista* list = nullptr;
    int selectionChanges = 0;
};

// Up to two rows beyond 25 stay on a single page, so 27 rows need no paging bar while 28 split
// into 25 and 3. The grace is for a list of one page only: 51 rows make three pages, the last with
// one row.
TEST_F(ctrlListaTest, PagesOfTwentyFiveWithTwoRowsOfGrace)
{
    struct Case {
        std::int32_t rows, pages, firstPage;
        bool bar;
    } cases[] = {{27, 1, 27, false}, {28, 2, 25, true}, {51, 3, 25, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        auto h = host(c.rows);
        EXPECT_EQ(list->lngNumPaginas(), c.pages);
        EXPECT_EQ(items(), c.firstPage);
        // isHidden() reads the bar's own state; isVisible() would also depend on the window being
        // shown.
        EXPECT_EQ(!list->findChild<QWidget*>("fraBotonera")->isHidden(), c.bar);
        if (c.rows == 28) {
            EXPECT_EQ(pageBox()->text().toStdString(), "1 / 2");
            click(list->findChild<QPushButton*>("cmdUltimo"));
            EXPECT_EQ(items(), 3);
            EXPECT_EQ(pageBox()->text().toStdString(), "2 / 2");
        }
        EXPECT_EQ(list->lngNumRegistros(), c.rows);
        EXPECT_EQ(list->findChild<QLabel*>("lblNReg(1)")->text().toInt(), c.rows);
    }
}

// For a long list the rows of page 1 come first and the count follows from the event loop. Until
// then the total is shown as "…" and booCuentaPendiente() is true. 1001 rows give 40 full pages
// and one row on page 41.
TEST_F(ctrlListaTest, ALongListShowsItsFirstPageThenItsCount)
{
    auto h = host(1001);
    EXPECT_EQ(items(), 25);
    EXPECT_EQ(list->lngPaginaActual(), 1);
    EXPECT_TRUE(list->booCuentaPendiente());
    EXPECT_EQ(pageBox()->text().toStdString(), "1 / …");
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->booCuentaPendiente());
    EXPECT_EQ(pageBox()->text().toStdString(), "1 / 41");
    EXPECT_EQ(list->findChild<QLabel*>("lblNReg(1)")->text().toInt(), 1001);

    // The last page asked for before the count arrives is still the last one.
    h = host(1001);
    ASSERT_TRUE(list->booCuentaPendiente());
    // The last page cannot be known without the count, so this click has to settle it first and
    // then land on page 41, not on a provisional one.
    click(list->findChild<QPushButton*>("cmdUltimo"));
    EXPECT_EQ(pageBox()->text().toStdString(), "41 / 41");
    EXPECT_EQ(items(), 1);
    EXPECT_EQ(list->lngNumRegistros(), 1001);
}

// With 125 rows there are exactly five pages. A number past the end goes to the last page, and
// only the part before the slash counts. Zero, empty text or a missing first number leave the page
// alone.
TEST_F(ctrlListaTest, PageBoxTakesAPageNumber)
{
    auto h = host(125);
    ASSERT_EQ(list->lngNumPaginas(), 5);
    enterPage("7");
    EXPECT_EQ(list->lngPaginaActual(), 5);
    enterPage("2 / 5");
    EXPECT_EQ(list->lngPaginaActual(), 2);
    for (const char* nothing : {"0", "", "/3"}) {
        enterPage(nothing);
        EXPECT_EQ(list->lngPaginaActual(), 2) << nothing;
    }
    pageBox()->clear();
    // The letter and the second slash are refused while typing, which leaves "3/4".
    type(pageBox(), "3a/4/");
    EXPECT_EQ(pageBox()->text().toStdString(), "3/4");
}

TEST_F(ctrlListaTest, RowsPerPageFromTheStoredHeight)
{
    database = liststest::makeDatabase(40);
    for (auto [width, rows] : {std::pair{7000, 7}, std::pair{5000, 6}}) {
        // With 0 rows per page the control works out the number from its height. The design read
        // below replaces the host's taller one, and the width matters too: 7000 gives 7 rows, 5000
        // only 6.
        ListaHost h(database, ini, "C", 0);
        ctrlLista::PropiedadesDiseno design;  // height 1700
        h.lista()->LeerPropiedades(design);
        h.lista()->WidthLista(width);
        h.lista()->CargarDatos(true, true);
        EXPECT_EQ(h.lista()->lsvLista()->topLevelItemCount(), rows) << width;
    }
}

TEST_F(ctrlListaTest, EmptyResultDisablesTheListAndItsButtons)
{
    auto h = host(30);
    EXPECT_TRUE(h->modificar()->isEnabled());
    // The value has to be treated as data. Pasted between quotes it would read NOMBRE = '' OR
    // ''='' and match all 30 rows; as a parameter it matches none.
    list->strSQLWhere("NOMBRE = ?", {runtime::Variant("' OR ''='")});
    list->CargarDatos(true, true);
    EXPECT_EQ(list->lngNumRegistros(), 0);
    EXPECT_FALSE(h->modificar()->isEnabled());
    EXPECT_FALSE(list->lsvLista()->isEnabled());
    // A condition takes effect with the next CargarDatos. This one matches every row again and
    // shows that the button comes back as well.
    list->strSQLWhere("NOMBRE >= ?", {runtime::Variant("N")});
    list->CargarDatos(true, true);
    EXPECT_EQ(list->lngNumRegistros(), 30);
    EXPECT_TRUE(h->modificar()->isEnabled());
}

// The cases sit on the edges: position 27 is still on page 1 of a 27-row list, but is row 27 - 25
// = 2 of page 2 when there are 28. Position 50 closes page 2 and must not open page 3.
TEST_F(ctrlListaTest, PositionsShowTheirPageAndRow)
{
    struct Case {
        std::int32_t rows, position, page, row;
    } cases[] = {{27, 27, 1, 27}, {28, 27, 2, 2}, {60, 50, 2, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        auto h = host(c.rows);
        list->SeleccionarFilaLista(c.position);
        EXPECT_EQ(list->lngPaginaActual(), c.page);
        const auto selected = list->lsvLista()->selectedItems();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(list->lsvLista()->indexOfTopLevelItem(selected.front()) + 1, c.row);
    }
}

TEST_F(ctrlListaTest, PositioningByKeyAcrossPages)
{
    auto h = host(90);
    db::Error error;
    // The doubled quote is SQL for a single one, so the key itself contains a quote and the search
    // for it must cope with that. Row 80 lies on page 4, which starts at row 76.
    ASSERT_TRUE(database->executeNative("UPDATE PERSONAS_PRUEBA SET NIF = 'O''NIF' WHERE NIF = '00000080A'", error));
    list->CargarDatos(true, true);
    auto keys = runtime::Collection::create();
    h->call("InicializarColeccionSeleccion", {runtime::Variant(keys)});
    h->call("ModificarCampoElementoSel", {runtime::Variant(keys), runtime::Variant("NIF"), runtime::Variant("O'NIF")});
    selectionChanges = 0;
    h->call("Posicionar", {runtime::Variant(keys)});
    EXPECT_EQ(selectedNif(), "O'NIF");
    EXPECT_EQ(list->lngPaginaActual(), 4);
    EXPECT_EQ(selectionChanges, 1);

    // A key that matches nothing makes Posicionar return to the row selected before, even from
    // another page. The counter rises by one over both the move to page 1 and the return.
    ctrlLista::ModificarCampoElementoSel(*keys, "NIF", "NO EXISTE");
    click(list->findChild<QPushButton*>("cmdPrimero"));
    EXPECT_EQ(list->lngPaginaActual(), 1);
    list->Posicionar(keys);
    EXPECT_EQ(selectedNif(), "O'NIF");  // the previous row again
    EXPECT_EQ(list->lngPaginaActual(), 4);
    EXPECT_EQ(selectionChanges, 2);
}

TEST_F(ctrlListaTest, NeighboursOfTheSelectedRow)
{
    auto h = host(30);
    // Moving away and back makes the first row a real change of current item. It has no row before
    // it, so colElementoAnterior() is null.
    list->lsvLista()->setCurrentItem(list->lsvLista()->topLevelItem(3));
    list->lsvLista()->setCurrentItem(list->lsvLista()->topLevelItem(0));
    EXPECT_FALSE(list->colElementoAnterior());
    EXPECT_EQ(selectedNif(), liststest::nif(1));
    ASSERT_TRUE(list->colElementoSiguiente());
    // A null amount reads "0".
    list->lsvLista()->setCurrentItem(list->lsvLista()->topLevelItem(4));
    const runtime::Variant* amount = list->colElementoSeleccionado()->find(runtime::Collection::Index("IMPORTE"));
    ASSERT_TRUE(amount);
    EXPECT_EQ(*amount->stringPtr(), "0");
}

TEST_F(ctrlListaTest, ColumnsLeftOutOfTheListDoNotShiftTheOthers)
{
    database = liststest::makeDatabase(5);
    db::Error error;
    // Changed before the host is built, as its constructor configures the list from this table. A
    // width of -1 keeps the column out of the view, so the values must be matched to the remaining
    // columns and not to their place in the definition.
    ASSERT_TRUE(database->executeNative("UPDATE DefGListas SET dgAncho = -1 WHERE dgOrigenDato = 'NOMBRE'", error));
    ListaHost h(database, ini);
    QTreeWidget* view = h.lista()->lsvLista();
    const QTreeWidgetItem* first = view->topLevelItem(0);
    ASSERT_TRUE(first);
    // NIF, IMPORTE, (PORC hidden), FECHA, CLAVE
    EXPECT_EQ(view->headerItem()->text(1).toStdString(), "Importe");
    EXPECT_EQ(first->text(1).toStdString(), "10,50");
    EXPECT_EQ(first->text(view->columnCount() - 1).toStdString(), "1");
    view->setCurrentItem(view->topLevelItem(2));
    EXPECT_EQ(h.lista()->lngPosicionSeleccionada(), 3);
}

TEST_F(ctrlListaTest, PrintsTheWholeQueryAfterConfirmation)
{
    auto h = host(40);
    std::vector<listing::Line> printed;
    bool landscape = false;
    list->setDestinoImpresion([&](const std::vector<listing::Line>& lines, bool l, int) {
        printed = lines;
        landscape = l;
    });
    // The title set here is already in the confirmation box, so BeforePrint is raised before the
    // question is asked.
    QObject::connect(list, &ctrlLista::BeforePrint, [this] { list->strTituloImpresion = "Personas"; });
    testsupport::ui().answerMessage(platform::vb::No);
    list->cmdImprimirLista_Click();
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(testsupport::ui().boxes().back().text, "Va a imprimir los datos. ¿Está Vd. seguro?");
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Personas");
    EXPECT_EQ(testsupport::ui().boxes().back().style, platform::vb::YesNo);

    testsupport::ui().answerMessage(platform::vb::Yes);
    list->cmdImprimirLista_Click();
    // All 40 rows are printed, not just the 25 of the current page.
    EXPECT_EQ(printed.size(), 9u + 40u);  // title block, heading and a line per row
    EXPECT_TRUE(landscape);
    list->TipoImpresion = 1;
    testsupport::ui().answerMessage(platform::vb::Yes);
    list->cmdImprimirLista_Click();
    EXPECT_FALSE(landscape);

    // This handler runs in addition to the first. The control clears the flag after obeying it, so
    // one cancellation does not block the next print.
    QObject::connect(list, &ctrlLista::BeforePrint, [this] { list->booCancelarImpresion = true; });
    printed.clear();
    list->cmdImprimirLista_Click();  // no box: cancelled
    EXPECT_TRUE(printed.empty());
    EXPECT_FALSE(list->booCancelarImpresion);
}

// Names are matched without regard to case. An argument that cannot be converted gives error 13
// and an unknown member 438; in both cases invoke returns false and does not throw.
TEST_F(ctrlListaTest, MembersByNameRefuseWhatTheyCannotTake)
{
    auto h = host(3);
    runtime::Variant result;
    runtime::Error error;
    platform::Arguments none;
    EXPECT_TRUE(list->invoke("lngnumregistros", none, result, &error));
    EXPECT_EQ(result, runtime::Variant(std::int32_t(3)));
    platform::Arguments text{runtime::Variant("x")};
    EXPECT_FALSE(list->invoke("FilasPagina", text, result, &error));
    EXPECT_EQ(error.number, 13);
    EXPECT_FALSE(list->invoke("NoExiste", none, result, &error));
    EXPECT_EQ(error.number, 438);
}

}  // namespace
