// The selection screen against a filing object that records its calls.
#include "filing/ui/F_SELECCION.h"

#include "../FilingFixture.h"
#include "filing/clsGesPresentacion.h"
#include "filing/ui/F_ORDEN.h"
#include "base/ui/ControlNames.h"
#include "support/FormTest.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using testsupport::ui;

// Runs the selection screen and the sort dialog on a loaded manager and checks what they show,
// call and change. RecordingFiling and OfferRecorder write into the same calls vector, so
// validation, filing and the online-service offer appear as one sequence of strings. The fixture
// gives the manager its filing object before building and showing the screen; tests then select
// rows, click a button by its index and compare the log. The sort dialog has its own manager, and
// its result is read back from that manager's colOrden.
std::string valueOf(const runtime::Collection& row, const char* column)
{
    runtime::Variant value;
    row.item(column, value);
    std::string text;
    value.toString(text);
    return text;
}

// Takes the place of the filing logic. The validation and filing overrides return the flags below,
// so a test steers the screen by setting them before the click.
class RecordingFiling : public iPresentacion {
public:
    std::vector<std::string> calls;
    bool validate = true;
    bool file = true;
    bool askReload = false;
    std::string refusal;

    bool booValidarSeleccion(runtime::CollectionPtr& p_colSeleccion, std::string& p_strTipo,
                             runtime::CollectionPtr& p_colMensajes) override
    {
        std::string ids;
        // Ids are joined in the order received, each with a trailing space: D3 and D2 log as
        // "validar I D3 D2 ", and an empty selection as "validar P ".
        for (const runtime::Variant& row : *p_colSeleccion) ids += valueOf(*row.collectionPtr(), "IDENTIFICATIVO") + " ";
        calls.push_back("validar " + p_strTipo + " " + ids);
        if (!refusal.empty()) p_colMensajes->add(runtime::Variant(refusal));
        return validate;
    }
    bool booRealizarPresentacion(runtime::CollectionPtr& p_colSeleccion, std::string& p_strTipo, bool& p_booRecargar,
                                 clsGesPresentacion&) override
    {
        calls.push_back("presentar " + p_strTipo + " " + std::to_string(p_colSeleccion->count()));
        // Set whatever the result is, so a test can ask for a reload together with a failed
        // filing.
        p_booRecargar = askReload;
        return file;
    }
    bool booModificarFormaPago(clsGesPresentacion&, runtime::CollectionPtr& p_colDeclaracion) override
    {
        calls.push_back("forma de pago " + valueOf(*p_colDeclaracion, "IDENTIFICATIVO"));
        return true;
    }
};

// Records the online-service offer instead of asking.
class OfferRecorder : public filing::FilingWindows {
public:
    // Only a reference is kept, so the RecordingFiling that owns the vector must outlive this
    // object.
    explicit OfferRecorder(std::vector<std::string>& calls) : calls_(calls) {}
    bool askOnlineService(const std::string&, const std::string&, const std::string&, const std::string&,
                          const std::string&) override
    {
        calls_.push_back("nubaro");
        return false;
    }

private:
    std::vector<std::string>& calls_;
};

class SelectionScreen : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The windows object in place until now is kept, so that TearDown can put it back.
        previous = filing::installFilingWindows(std::make_unique<OfferRecorder>(filing.calls));
        manager = filingtest::loadedManager();
        manager->objPresentacion = &filing;
        manager->booHabilitarFormaPago = true;
        screen = std::make_unique<F_SELECCION>(*manager);
        screen->Mostrar();
    }
    void TearDown() override
    {
        // Teardown goes against the order of building: the screen is destroyed before the manager
        // it was built on.
        screen.reset();
        manager.reset();
        // The recorder this returns is dropped at once, while the calls vector it refers to still
        // exists.
        filing::installFilingWindows(std::move(previous));
        FormTest::TearDown();
    }
    void select(std::initializer_list<int> rows)
    {
        auto* list = control<QTreeWidget>(*screen, "lstPresentacion");
        // Clearing first makes the selection exactly the rows given; an empty list leaves nothing
        // selected.
        list->clearSelection();
        for (int row : rows) list->topLevelItem(row)->setSelected(true);
    }

    // Declared first, so it is destroyed last: the recorder and the manager both refer to it.
    RecordingFiling filing;
    std::unique_ptr<filing::FilingWindows> previous;
    std::unique_ptr<clsGesPresentacion> manager;
    std::unique_ptr<F_SELECCION> screen;
};

TEST_F(SelectionScreen, ShowsTheReturnsInTheirOrderWithTheFilters)
{
    auto* list = control<QTreeWidget>(*screen, "lstPresentacion");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "12345678Z");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "2013");
    EXPECT_EQ(text(control(*screen, "lbl", 0)), "NIF del declarante, Ejercicio, Periodo");
    EXPECT_EQ(text(control(*screen, "cmd", 4)), "&Salir");
    auto* years = control<QComboBox>(*screen, "cboSeleccion", 0);
    auto* periods = control<QComboBox>(*screen, "cboSeleccion", 1);
    ASSERT_NE(periods, nullptr);
    EXPECT_EQ(periods->x(), years->x() + years->width() + baseui::pixels(100));
    EXPECT_EQ(years->currentText(), "(Todos)");
    years->setCurrentIndex(2);  // 2014
    // Changing the index from code does not send activated, which Qt keeps for the user's own
    // choice, so the signal is emitted by hand to apply the filter.
    emit years->activated(2);
    EXPECT_EQ(list->topLevelItemCount(), 2);
}

TEST_F(SelectionScreen, FilingCallsValidateThenFileThenReloadsAndOffersTheOnlineService)
{
    filing.askReload = true;
    // First round: the filing fails, so no offer follows it, although a reload was asked for.
    filing.file = false;
    select({0, 2});
    click(control(*screen, "cmd", 2));
    // The screen lists the returns as D3, D1, D2, so rows 0 and 2 carry D3 and D2. The ids come in
    // list order, not in id order.
    EXPECT_EQ(filing.calls, (std::vector<std::string>{"validar I D3 D2 ", "presentar I 2"}));
    filing.calls.clear();
    filing.file = true;
    select({1});
    click(control(*screen, "cmd", 2));
    EXPECT_EQ(filing.calls, (std::vector<std::string>{"validar I D1 ", "presentar I 1", "nubaro"}));
    filing.calls.clear();
    select({1});  // the reload emptied the selection
    click(control(*screen, "cmd", 1));  // paper never offers the online service
    EXPECT_EQ(filing.calls, (std::vector<std::string>{"validar P D1 ", "presentar P 1"}));
    EXPECT_TRUE(control(*screen, "cmd", 1)->isEnabled());
}

TEST_F(SelectionScreen, ARefusedSelectionShowsItsFirstMessageAndFilesNothing)
{
    filing.validate = false;
    filing.refusal = "Declaraciones de distinto ejercicio";
    // An empty selection still reaches validation. The refusal is what stops the work, as the log
    // holds no "presentar" entry.
    select({});
    ui().answerMessage(platform::vb::OK);
    click(control(*screen, "cmd", 1));
    EXPECT_EQ(filing.calls, (std::vector<std::string>{"validar P "}));
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].text, "Declaraciones de distinto ejercicio");
}

TEST_F(SelectionScreen, PaymentFormNeedsExactlyOneReturn)
{
    // Clicked with no row and then with two: neither click logs a call, and both together raise a
    // single box.
    click(control(*screen, "cmd", 3));
    EXPECT_TRUE(filing.calls.empty());
    select({0, 1});
    ui().answerMessage(platform::vb::OK);
    click(control(*screen, "cmd", 3));
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].title, "Cambiar Forma de Pago");
    select({1});
    click(control(*screen, "cmd", 3));
    EXPECT_EQ(filing.calls, (std::vector<std::string>{"forma de pago D1"}));
    // The row is still selected after the payment form changes, unlike after the reload that
    // follows a filing.
    EXPECT_TRUE(control<QTreeWidget>(*screen, "lstPresentacion")->topLevelItem(1)->isSelected());
}

TEST_F(SelectionScreen, WithoutAFilingObjectNothingIsFiled)
{
    // Removed once the screen is already showing, so the check has to look at the manager's
    // pointer at the time of the click.
    manager->objPresentacion = nullptr;
    select({0});
    ui().answerMessage(platform::vb::OK);
    click(control(*screen, "cmd", 1));
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].text, "No se ha establecido el objeto presentacion");
    EXPECT_TRUE(control(*screen, "cmd", 0)->isEnabled());
}

TEST_F(SelectionScreen, ClosingEndsTheWait)
{
    EXPECT_TRUE(screen->booActivo());
    click(control(*screen, "cmd", 4));
    EXPECT_FALSE(screen->booActivo());
}

class SortOrder : public testsupport::FormTest {};

TEST_F(SortOrder, MovesColumnsAndReportsTheChange)
{
    auto manager = filingtest::loadedManager();
    F_ORDEN dialog(*manager);
    runModal(dialog, [&] {
        auto* available = control<QListWidget>(dialog, "lst", 0);
        auto* sorted = control<QListWidget>(dialog, "lst", 1);
        EXPECT_EQ(sorted->count(), 3);
        EXPECT_EQ(available->count(), 3);  // NOMBRE, TIPO, MOTIVO: the hidden column is not sortable
        // The sort list starts as NIF, EJERCICIO, PERIODO. Button 2 sends the selected NIF back to
        // the top of the available list, and button 1 then appends that whole list, NIF, NOMBRE,
        // TIPO, MOTIVO, after EJERCICIO and PERIODO.
        sorted->item(0)->setSelected(true);
        click(control(dialog, "cmd", 2));
        EXPECT_EQ(available->item(0)->text(), "NIF del declarante");
        click(control(dialog, "cmd", 1));
        EXPECT_EQ(available->count(), 0);
        click(control(dialog, "cmdSalir"));
    });
    EXPECT_TRUE(dialog.booDatosModificados);
    std::vector<std::string> order;
    // strNombre is the column's name, not the caption in the lists: NIF here is the row shown as
    // "NIF del declarante".
    for (const auto& field : manager->colOrden) order.push_back(field->strNombre);
    EXPECT_EQ(order, (std::vector<std::string>{"EJERCICIO", "PERIODO", "NIF", "NOMBRE", "TIPO", "MOTIVO"}));
}

}  // namespace
