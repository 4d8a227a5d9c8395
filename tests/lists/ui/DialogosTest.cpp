/*
 * Drives the search and sort dialogs, both through the list control that opens them and, for the
 * sort dialog, on its own. A dialog opened by the control keeps the calling line waiting until it
 * closes, so a test first registers its steps with whenOpen, then makes the click, and checks the
 * results once the click returns. The fixture holds the database, the host window and the INI
 * path, so a second list over the same INI can show what was stored. The sort dialog's own tests
 * build on the same fixture with a one-row list.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "lists/ListFixture.h"
#include "ListaHost.h"
#include "lists/ListDefinitions.h"
#include "lists/ListSortOrder.h"
#include "lists/ui/frmListaBuscar.h"
#include "lists/ui/frmListaOrdenar.h"
#include "platform/IniFile.h"
#include "support/FormTest.h"

namespace {

using liststest::ListaHost;

class DialogosTest : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        liststest::installListServices();
    }
    // Must run before a test uses list, which is null until then. The counter is connected after
    // the host's constructor has already loaded the rows, so it leaves out whatever that first
    // load signalled.
    void open(std::int32_t rows, const std::string& language = "C")
    {
        database = liststest::makeDatabase(rows);
        host = std::make_unique<ListaHost>(database, ini, language);
        list = host->lista();
        QObject::connect(list, &ctrlLista::ItemSelChange, [this] { ++selectionChanges; });
    }
    // Gives empty text both when no row is selected and when the row lacks the field, so a
    // comparison with a real value fails instead of crashing.
    std::string selected(const char* field = "NIF") const
    {
        const auto row = list->colElementoSeleccionado();
        const runtime::Variant* value = row ? row->find(runtime::Collection::Index(field)) : nullptr;
        std::string text;
        if (value) value->toString(text);
        return text;
    }
    // Runs the steps once the dialog is up, from inside the control's wait.
    template <class Dialog>
    static void whenOpen(std::function<void(Dialog&)> steps)
    {
        // The timer has to exist before the click that opens the dialog, because that click does
        // not return while the dialog is up. It polls every 20 ms, and if no such dialog ever
        // becomes visible the steps never run.
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, steps] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible()) {
                    // Stopped before the steps run, since they may let events through and a
                    // further tick would run them twice. The timer is executing this very lambda,
                    // so it is deleted later and not here.
                    timer->stop();
                    timer->deleteLater();
                    steps(*d);
                    return;
                }
        });
        timer->start(20);
    }
    static QStringList texts(const QTreeWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
        return out;
    }

    std::string ini = (testsupport::tempRoot() / "Ostrelo.INI").string();
    std::shared_ptr<db::Database> database;
    std::unique_ptr<ListaHost> host;
    ctrlLista* list = nullptr;
    int selectionChanges = 0;
};

TEST_F(DialogosTest, SearchFindsAcrossPagesAndStopsSilentlyAtTheEnd)
{
    open(60);
    // With the list sorted by name, "ab" comes first and "zAB" last. At 25 rows a page, position
    // 60 lies on page 3 (rows 51 to 60), so one match is on the first page and the other two pages
    // further on.
    liststest::setName(*database, 50, "zAB");
    liststest::setName(*database, 51, "ab");
    list->CargarDatos(true, true);
    std::vector<std::string> found;
    whenOpen<frmListaBuscar>([&](frmListaBuscar& form) {
        EXPECT_FALSE(form.findChild<QPushButton*>("cmdBuscar(0)")->isEnabled());  // no text yet
        EXPECT_EQ(form.windowTitle().toStdString(), "Buscar");
        EXPECT_EQ(form.cboBuscar(1)->itemText(1).toStdString(), "Hacer coincidir todo el campo");
        EXPECT_EQ(form.cboBuscar(0)->count(), 4);  // the hidden percentage is not offered
        // The blanks around the text do not count in the search, which still finds "ab", but the
        // box keeps them for the next time the dialog opens.
        form.txtBuscar()->setText("  ab ");
        form.cboBuscar(0)->setCurrentIndex(1);  // Nombre
        form.cboBuscar(1)->setCurrentIndex(2);  // beginning of the field
        // Each step waits for the next turn of the event loop, so a position is read after the
        // click before it has been handled. The second "1" shows that a search without a match
        // leaves the selection where it was.
        QTimer::singleShot(0, [&] {
            form.cmdBuscar_Click(0);
            QTimer::singleShot(0, [&] {
                found.push_back(std::to_string(list->lngPosicionSeleccionada()));
                form.cmdBuscar_Click(1);  // after "ab" no name begins with "ab"
                QTimer::singleShot(0, [&] {
                    found.push_back(std::to_string(list->lngPosicionSeleccionada()));
                    form.cmdBuscar_Click(2);
                });
            });
        });
    });
    // Reset here so that the reload above does not count.
    selectionChanges = 0;
    list->cmdBuscar_Click();
    EXPECT_EQ(found, (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(selected("NOMBRE"), "ab");
    EXPECT_EQ(selectionChanges, 1);  // closing rebuilds the selected row once
    EXPECT_TRUE(testsupport::ui().boxes().empty());

    // The dialog comes back with the last search; "find first" in mode 0
    // reaches "zAB" on the third page.
    whenOpen<frmListaBuscar>([&](frmListaBuscar& form) {
        EXPECT_EQ(form.txtBuscar()->text().toStdString(), "  ab ");
        EXPECT_EQ(form.cboBuscar(1)->currentIndex(), 2);
        form.cboBuscar(1)->setCurrentIndex(0);
        // Button 1 goes on from the selected row, here "ab" at position 1. Mode 0 matches anywhere
        // in the field and ignores case, so "zAB" is the next hit.
        form.cmdBuscar_Click(1);
        QTimer::singleShot(0, [&] { form.cmdBuscar_Click(2); });
    });
    list->cmdBuscar_Click();
    EXPECT_EQ(selected("NOMBRE"), "zAB");
    EXPECT_EQ(list->lngPaginaActual(), 3);
}

TEST_F(DialogosTest, SortedOrderIsStoredAndTheRowFoundAgain)
{
    open(60);
    list->SeleccionarFilaLista(3);
    // Items count from 0 and list positions from 1, so item 2 is the row just selected as position
    // 3.
    list->lsvLista()->setCurrentItem(list->lsvLista()->topLevelItem(2));
    const std::string before = selected();
    whenOpen<frmListaOrdenar>([&](frmListaOrdenar& dialog) {
        EXPECT_EQ(texts(dialog.lvOrden()), QStringList{"Nombre"});
        EXPECT_EQ(texts(dialog.lvCampos()), (QStringList{"Fecha", "Importe", "NIF"}));
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Ordenar por ...");
        // Stands in for the direction menu, which would otherwise wait for a user.
        dialog.setEleccionDireccion([] { return frmListaOrdenar::Descendente; });
        // Button 3 empties the order, sending Nombre back to the left; button 1 then moves the
        // selected field across. That is why a single field, IMPORTE, ends up in the INI.
        dialog.cmdOrden_Click(3);
        dialog.lvCampos()->topLevelItem(1)->setSelected(true);  // Importe
        dialog.cmdOrden_Click(1);
        dialog.cmdOrdenar_Click(0);
    });
    list->cmdOrden_Click();
    // The sort moves rows to other positions, so the selection has to follow the row itself and
    // not its old number.
    EXPECT_EQ(selected(), before);
    EXPECT_EQ(platform::IniFile::readString(ini, "CONF_LST_PRUEBA", "NUMEROCAMPOS", ""), "1");
    EXPECT_EQ(platform::IniFile::readString(ini, "CONF_LST_PRUEBA", "CAMPO_1", ""), "IMPORTE");
    EXPECT_EQ(platform::IniFile::readString(ini, "CONF_LST_PRUEBA", "ORDEN_1", ""), "DESC");
    list->SeleccionarFilaLista(1);
    // Going to the second item first makes the step to the first a real change of current item,
    // even if the first was current already.
    list->lsvLista()->setCurrentItem(list->lsvLista()->topLevelItem(1));
    list->lsvLista()->setCurrentItem(list->lsvLista()->topLevelItem(0));
    EXPECT_EQ(selected(), liststest::nif(59));

    // A new list of the same name takes the stored order, not the host's.
    ListaHost again(database, ini);
    again.lista()->lsvLista()->setCurrentItem(again.lista()->lsvLista()->topLevelItem(1));
    again.lista()->lsvLista()->setCurrentItem(again.lista()->lsvLista()->topLevelItem(0));
    const runtime::Variant* nif = again.lista()->colElementoSeleccionado()->find(runtime::Collection::Index("NIF"));
    EXPECT_EQ(*nif->stringPtr(), liststest::nif(59));
}

TEST_F(DialogosTest, CancelLeavesTheOrderAlone)
{
    open(30);
    whenOpen<frmListaOrdenar>([&](frmListaOrdenar& dialog) {
        dialog.cmdOrden_Click(3);
        dialog.cmdOrdenar_Click(1);
    });
    list->cmdOrden_Click();
    // Either no INI was written at all or it has no stored order; the file is read only if it
    // exists.
    EXPECT_FALSE(std::filesystem::exists(ini) &&
                 !platform::IniFile::readString(ini, "CONF_LST_PRUEBA", "NUMEROCAMPOS", "").empty());
}

// Runs the sort dialog without the control's wait, so tests can call its members directly. Each
// test starts with all four fields in the order, ascending. The dialog is declared in the derived
// class and so is destroyed before the host whose list gave it the definition.
class frmListaOrdenarTest : public DialogosTest {
protected:
    void SetUp() override
    {
        DialogosTest::SetUp();
        open(1);
        dialog = std::make_unique<frmListaOrdenar>();
        dialog->colDefinicion = list->Definicion();
        for (const char* label : {"NIF", "Nombre", "Importe", "Fecha"}) dialog->CamposOrdenables->add(runtime::Variant(label));
        show(*dialog);
        dialog->setEleccionDireccion([] { return frmListaOrdenar::Ascendente; });
        dialog->cmdOrden_Click(0);
    }
    std::unique_ptr<frmListaOrdenar> dialog;
};

TEST_F(frmListaOrdenarTest, DragsWithinTheOrderList)
{
    // All four, in the left list's alphabetical order.
    ASSERT_EQ(texts(dialog->lvOrden()), (QStringList{"Fecha", "Importe", "NIF", "Nombre"}));
    // The dropped field takes the index of the item it lands on: Fecha goes from 0 to 2, and
    // Importe and NIF move up.
    dialog->SoltarEnOrden("Fecha", 2);
    EXPECT_EQ(texts(dialog->lvOrden()), (QStringList{"Importe", "NIF", "Fecha", "Nombre"}));
    dialog->SoltarEnOrden("Nombre", 1);
    EXPECT_EQ(texts(dialog->lvOrden()), (QStringList{"Importe", "Nombre", "NIF", "Fecha"}));
    dialog->SoltarEnOrden("Fecha", -1);  // beside the items: nothing moves
    EXPECT_EQ(texts(dialog->lvOrden()), (QStringList{"Importe", "Nombre", "NIF", "Fecha"}));
    // Back to the left and again onto the middle of the order: at the end.
    dialog->SoltarEnCampos("NIF");
    EXPECT_EQ(texts(dialog->lvCampos()), QStringList{"NIF"});
    // The target index counts only for a field already in the order; one coming from the left is
    // appended, even when dropped on item 0.
    dialog->SoltarEnOrden("NIF", 0);
    EXPECT_EQ(texts(dialog->lvOrden()).back(), "NIF");
}

TEST_F(frmListaOrdenarTest, DirectionsAndAnEmptyOrder)
{
    dialog->lvOrden()->topLevelItem(1)->setSelected(true);
    // A double click turns Importe from ASC to DESC without asking for a direction, as the stub
    // would have answered ascending.
    dialog->lvOrden_DblClick();
    // A choice of 0 leaves the field's direction as it was, so Fecha stays ASC.
    dialog->setEleccionDireccion([] { return 0; });  // the menu closed without a choice
    dialog->lvOrden()->topLevelItem(0)->setSelected(true);
    dialog->lvOrden_BotonDerecho();
    dialog->cmdOrdenar_Click(0);
    ASSERT_TRUE(dialog->booAceptar);
    std::vector<std::string> order;
    for (const runtime::Variant& entry : *dialog->Orden) {
        std::string field, direction;
        lists::ListSortOrder::entrada(entry, field, direction);
        order.push_back(field + " " + direction);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"FECHA ASC", "IMPORTE DESC", "NIF ASC", "NOMBRE ASC"}));

    // Accepting with no fields at all is valid and gives an empty Orden, not a refusal.
    frmListaOrdenar empty;
    empty.colDefinicion = list->Definicion();
    show(empty);
    empty.cmdOrdenar_Click(0);
    EXPECT_TRUE(empty.booAceptar);
    EXPECT_EQ(empty.Orden->count(), 0);
}

}  // namespace
