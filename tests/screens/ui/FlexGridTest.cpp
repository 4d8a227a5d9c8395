// The grid on a form: the view reads pages only as it is scrolled, shows the
// columns as laid out, selects whole rows, and shows one blank row with the
// dependent buttons disabled when nothing matched; and the declarant grid of
// the reference data with its captions in both languages (set
// OSTRELO_SHOW_SECONDS to keep it on screen for a screenshot).
#include "screens/ui/FlexGrid.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>

#include "base/ui/ControlNames.h"
#include "screens/GridFixture.h"
#include "screens/ui/Pantallas.h"
#include "support/FormTest.h"

namespace {

// GridData supplies the grid controller; the fixture adds the form, the table and two indexed
// buttons, then joins them through flex. Each test declares its columns, conditions and dependent
// buttons, calls initialise and then loads the grid.
class GridForm : public testsupport::FormTest, protected gridtest::GridData {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        make();
        // The height matters to the paging test: the window has to show fewer rows than one page,
        // or the view would ask for more as soon as it is shown.
        form.resize(600, 300);
        auto* layout = new QVBoxLayout(&form);
        table = new QTableView(&form);
        table->setObjectName("grdLista");
        layout->addWidget(table);
        for (int index : {0, 1}) {
            buttons[index] = new QPushButton(QString("cmd %1").arg(index), &form);
            // The index goes into the object name, so that AddControlDependiente can name one
            // button of the pair.
            buttons[index]->setObjectName(baseui::controlObjectName("cmd", index));
            layout->addWidget(buttons[index]);
        }
        flex = std::make_unique<screensui::FlexGrid>(grid, table, &form);
    }
    void TearDown() override
    {
        // flex was built on the table and the grid, so it goes first, while both still exist and
        // before the base fixture is taken down.
        flex.reset();
        FormTest::TearDown();
    }
    static runtime::CollectionPtr bySequence()
    {
        auto list = runtime::Collection::create();
        list->add(runtime::Variant("SECUENCIA"));
        return list;
    }
    // Counts the rows the model holds at this moment, which is less than the whole result until
    // the view has scrolled to its end.
    int rows() const { return table->model()->rowCount(); }

    QWidget form;
    QTableView* table = nullptr;
    QPushButton* buttons[2] = {};
    std::unique_ptr<screensui::FlexGrid> flex;
};

TEST_F(GridForm, ReadsOnlyThePagesTheViewScrollsTo)
{
    fill(1000);
    // Columns are numbered from 1 here and from 0 in the model, so column 2 is section 1 below.
    // The width is not in pixels: 3000 is expected to become 200, or 15 units to a pixel.
    grid.AddColumna(2, 3000, 1);
    grid.AddColumna(3, 1500, 7);
    // A width of zero keeps the column in the model but hides it in the view, as the checks on
    // index 3 show.
    grid.AddColumna(4, 0, 7);
    grid.AddControlDependiente("cmd", 0);
    initialise(*flex);
    grid.CargarGrid(*bySequence());
    show(form);
    EXPECT_EQ(rows(), clsControladorGrid::FilasPorPagina) << "one page is more than the screen holds";
    EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), "Nombre");
    EXPECT_EQ(table->model()->index(0, 2).data().toString(), "1,50");
    // Alignment code 7, given for column 3, comes out as right and vertically centred at index 2.
    EXPECT_EQ(table->model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(table->columnWidth(1), 200);
    EXPECT_TRUE(table->isColumnHidden(3));
    EXPECT_EQ(flex->lngAnchoColumna(3), 0);
    EXPECT_EQ(flex->lngAlineacionColumna(2), 7);
    EXPECT_TRUE(buttons[0]->isEnabled());

    // Each pass jumps to the present end and lets the events run, so that the view can fetch more
    // rows and move the end further down. The limit of 50 passes ends the loop if the count stops
    // growing; at one page a pass it needs pages of about 20 rows or more to reach 1000.
    for (int i = 0; i < 50 && rows() < 1000; ++i) {
        table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(rows(), 1000);
    EXPECT_EQ(grid.lngFilas(), 1000);
    EXPECT_EQ(table->model()->index(999, 0).data().toString(), "N1000");
}

TEST_F(GridForm, SelectsWholeRowsAndGoesBackToTheSelectedRow)
{
    fill(300);
    // Field 4 identifies the selected row. Its value 250, given below, belongs to row 250 because
    // the load sorts by sequence.
    grid.AddCampoSeleccion(4);
    initialise(*flex);
    grid.ValoresSeleccion_ADD(runtime::Variant(std::int32_t(250)));
    grid.CargarGrid(*bySequence(), true);
    show(form);
    EXPECT_EQ(grid.lngFilaSeleccionada(), 250);
    // selectedRows lists a row only when all its columns are selected, so one entry proves that a
    // whole row is marked and not a single cell.
    const QModelIndexList selected = table->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    // The controller counts rows from 1 and the view from 0: its row 250 is model row 249, the
    // number that booFilaVisible takes as well.
    EXPECT_EQ(selected.front().row(), 249);
    EXPECT_TRUE(flex->booFilaVisible(249));

    grid.SeleccionarFilaGrid(3);
    EXPECT_EQ(grid.lngFilaSeleccionada(), 3);
    // As many selected cells as there are columns means exactly one row. Had row 250 stayed
    // selected, the count would be double.
    EXPECT_EQ(table->selectionModel()->selectedIndexes().size(), table->model()->columnCount());
}

TEST_F(GridForm, ShowsOneBlankRowAndDisablesTheDependentButtonsWhenNothingMatches)
{
    fill(3);
    grid.AddControlDependiente("cmd", 0);
    grid.AddControlDependiente("cmd", 1);
    grid.AddCondicionConsulta("NIF", "=", runtime::Variant("NADIE"));
    initialise(*flex);
    grid.CargarGrid(*bySequence());
    show(form);
    // The blank row exists for the view alone: the model has one row while the controller reports
    // none, yet the selected row is still 1. Code that needs to know whether something matched
    // must therefore ask lngFilas.
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), "");
    EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), "NIF");
    EXPECT_EQ(grid.lngFilas(), 0);
    EXPECT_EQ(grid.lngFilaSeleccionada(), 1);
    EXPECT_FALSE(buttons[0]->isEnabled());
    EXPECT_FALSE(buttons[1]->isEnabled());

    // Reloading without the condition has to replace the blank row and not add to it, hence three
    // rows and not four, and the buttons come back.
    grid.RemoveCondicionConsulta("NIF");
    grid.CargarGrid(*bySequence());
    EXPECT_EQ(rows(), 3);
    EXPECT_TRUE(buttons[1]->isEnabled());
}

// The declarant grid as the reference data defines it, over a user database
// made from the program's template.
class DeclarantGrid : public testsupport::FormTest {
protected:
    // The reference database is opened first because the dictionary, the connections and the
    // screens are all loaded from it. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        FormTest::SetUp();
        const std::string program = testsupport::programFolder().string();
        ASSERT_TRUE(reference->booConectar(program + "/TQ340R14.MDB", false, true, 2014));
        ASSERT_TRUE(dictionary->booCargarGestorObjetos(reference->Dtb.get(), "OBJETOS"));
        ASSERT_TRUE(connections->booCargarConexiones(runtime::Variant(reference)));
        ASSERT_TRUE(screens.booCargarGestorPantallas(runtime::Variant(reference), 2014));
        const std::string user = (testsupport::tempRoot() / "TQ340W14.MDB").string();
        // The insert below goes into a copy, so the template stays as it is. copy_file fails if
        // the target already exists, so the temporary folder must not hold one yet.
        std::filesystem::copy_file(program + "/TQ340W14VB.MDB", user);
        ASSERT_TRUE(storage->booConectar(user, false, false, 2014));
        db::Error error;
        // No columns are named, so the values go in by position: identifier first, then name.
        ASSERT_TRUE(storage->Dtb->executeNative(
            "INSERT INTO PERSONAS VALUES ('11111111H', 'ARRIETA GOÑI, MAITE'), ('22222222J', 'CONSTRUCCIONES"
            " IBARRA DEL NORTE, S.A.'), ('33333333P', 'ETXEBERRIA LASA, JON'), ('44444444A', 'FERNÁNDEZ"
            " ÚRIZ, ANA');",
            error))
            << error.description;
    }
    // Builds a new form, grid and view for one language and may be called repeatedly. The old flex
    // goes before the old form, which owns the table, and before the old grid is replaced.
    void build(const std::string& language)
    {
        flex.reset();
        form = std::make_unique<QWidget>();
        form->setObjectName("DECLARANTE");
        form->resize(620, 330);
        auto* layout = new QVBoxLayout(form.get());
        table = new QTableView(form.get());
        table->setObjectName("grdLista");
        layout->addWidget(table);
        auto* buttons = new QHBoxLayout;
        for (int index : {0, 1}) {
            auto* button = new QPushButton(form.get());
            button->setObjectName(baseui::controlObjectName("cmd", index));
            buttons->addWidget(button);
        }
        // Position 1 is between the two buttons, so the stretch pushes them to opposite edges.
        buttons->insertStretch(1);
        layout->addLayout(buttons);
        grid = std::make_unique<clsControladorGrid>();
        flex = std::make_unique<screensui::FlexGrid>(*grid, table, form.get());
        ASSERT_NE(screens.definicion("DECLARANTE"), nullptr);
        screensui::booInicializarPantalla(*screens.definicion("DECLARANTE"), form.get(), language, false);
        grid->AddColumna(1, 2700, 1);
        grid->AddColumna(2, 5400, 1);
        // Zero width hides these columns, leaving the identifier and the name in view.
        for (int column = 3; column <= 6; ++column) grid->AddColumna(column, 0, 1);
        grid->AddControlDependiente("cmd", 0);
        grid->Inicializar(screens, runtime::Variant(connections), runtime::Variant(storage), dictionary, *flex,
                          "DEC_DATOS_PERSONA", "DECLARANTE", language);
        auto order = runtime::Collection::create();
        order->add(runtime::Variant("NOMBRE"));
        grid->CargarGrid(*order);
        show(*form);
        // Without the variable there is no wait. A value of 5 waits 5000 ms, and text that is not
        // a number gives 0. qWait keeps handling events, so the window is painted meanwhile.
        if (const char* seconds = std::getenv("OSTRELO_SHOW_SECONDS")) QTest::qWait(1000 * std::atoi(seconds));
    }
    void TearDown() override
    {
        flex.reset();
        form.reset();
        FormTest::TearDown();
    }

    std::shared_ptr<data::clsInterfazAlmacDAO36> reference = std::make_shared<data::clsInterfazAlmacDAO36>();
    std::shared_ptr<data::clsInterfazAlmacDAO36> storage = std::make_shared<data::clsInterfazAlmacDAO36>();
    std::shared_ptr<objects::clsgestorObjetos> dictionary = std::make_shared<objects::clsgestorObjetos>();
    std::shared_ptr<data::clsGestorConexSQL> connections = std::make_shared<data::clsGestorConexSQL>();
    clsGestorPantallas screens;
    // Declared before form and flex, so it outlives both, also when the members are destroyed in
    // reverse order.
    std::unique_ptr<clsControladorGrid> grid;
    std::unique_ptr<QWidget> form;
    QTableView* table = nullptr;
    std::unique_ptr<screensui::FlexGrid> flex;
};

TEST_F(DeclarantGrid, ShowsThePersonsByNameWithTheCaptionsOfEachLanguage)
{
    struct Case {
        const char* language;
        const char* caption;
        const char* print;
        const char* heading;
    };
    // Both languages run in the same fixture, so the second round also checks that build replaces
    // a form already in use.
    for (const Case& c : {Case{"C", "Declarantes", "&Imprimir", "NIF del declarante"},
                          Case{"E", "Aitortzaileak", "&Inprimatu", "Aitortzailearen IFZ"}}) {
        SCOPED_TRACE(c.language);
        build(c.language);
        EXPECT_EQ(form->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(control<QPushButton>(*form, "cmd", 0)->text().toStdString(), c.print);
        EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString().toStdString(), c.heading);
        // Stops here on a wrong count, since the cells of row 3 are read below.
        ASSERT_EQ(table->model()->rowCount(), 4);
        EXPECT_EQ(table->model()->index(0, 1).data().toString().toStdString(), "ARRIETA GOÑI, MAITE");
        EXPECT_EQ(table->model()->index(3, 0).data().toString().toStdString(), "44444444A");
        EXPECT_TRUE(control(*form, "cmd", 0)->isEnabled());
    }
}

}  // namespace
