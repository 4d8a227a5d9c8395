// The counterpart search on a return's book database: the record's
// counterpart as the first search, capital letters in the filters, the notes
// for no data, sorting that keeps each row's counterpart, and acceptance that
// writes the chosen counterpart into the record.
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>

#include "InvoiceFormsFixture.h"
#include "bookswindow/InvoicesFixture.h"
#include "books/BookServices.h"
#include "bookswindow/ui/F_GDI.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/Database.h"

namespace {

// Each test gets its own copy of the database and its own empty LF_COM record, as the framework
// builds a new fixture object per test. The window is given a pointer to the database, which is
// declared before it and so is destroyed after it.
class GDIFormTest : public bookswindowtest::InvoiceFormsTest {
protected:
    void SetUp() override
    {
        InvoiceFormsTest::SetUp();
        db::Error error;
        ASSERT_TRUE(database.open(bookswindowtest::copyTemplate("D340_2014_G.MDB"), {}, error));
        // Record order, name order and identification order all differ in the issued book: ZETA is
        // record 1 but last by name and first by identification. The single received row shows
        // which book a search has read.
        ASSERT_TRUE(database.executeNative(
            "INSERT INTO XUQTDAT_LF_EXP (COM_NUM_REGISTRO, COM_CLAVE_ID, COM_NIF, COM_NIF_REPRESENTANTE, COM_NUM_ID, "
            "COM_NOMBRE, COM_PAIS) VALUES "
            "(1, 1, '11111111H', '22222222J', NULL, 'ZETA S.L.', NULL), "
            "(2, 2, NULL, NULL, 'FR999', 'ALFA SARL', 'FR'), "
            "(3, 1, '33333333P', NULL, NULL, 'MEDIO S.A.', NULL);"
            "INSERT INTO XUQTDAT_LF_REC (COM_NUM_REGISTRO, COM_CLAVE_ID, COM_NIF, COM_NOMBRE) VALUES "
            "(1, 1, '44444444A', 'PROVEEDOR S.A.');",
            error))
            << error.description;
        record = runtime::Collection::create();
        ASSERT_TRUE(books::bookServices().objetos->booCrearObjeto("LF_COM", *record));
    }
    void set(const char* property, const runtime::Variant& value)
    {
        ASSERT_TRUE(books::bookServices().objetos->AsignarValor("LF_COM", property, value, *record));
    }
    std::string get(const char* property)
    {
        std::string value;
        EXPECT_TRUE(books::bookServices().objetos->RecuperarValor("LF_COM", property, value, *record));
        return value;
    }
    // COM_CLAVE_ID is read into an integer, so the tests compare it as a number and not as text.
    std::int32_t kind()
    {
        std::int32_t value = 0;
        EXPECT_TRUE(books::bookServices().objetos->RecuperarValor("LF_COM", "COM_CLAVE_ID", value, *record));
        return value;
    }
    // Column 2 holds the names. They are taken in display order, so comparing the result checks
    // the sorting as well as the rows found.
    std::vector<std::string> names(QTreeWidget* list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out.push_back(list->topLevelItem(i)->text(2).toStdString());
        return out;
    }

    db::Database database;
    runtime::CollectionPtr record;
    F_GDI window;
};

// The record carries both identifiers on purpose. With COM_CLAVE_ID 2 the search has to start from
// COM_NUM_ID: "fr9" finds FR999, while 99999999R matches no row and would leave the list empty.
TEST_F(GDIFormTest, StartsFromTheRecordsCounterpartAndAcceptsTheRowShownAfterASort)
{
    set("COM_CLAVE_ID", runtime::Variant::makeLong(2));
    set("COM_NUM_ID", "fr9");
    set("COM_NIF", "99999999R");
    window.CargarParametrosEntrada("LF_EXP", record, &database);
    runModal(window, [&] {
        EXPECT_EQ(text(control(window, "txtFiltro", 0)), "FR9");  // the other number, in capitals
        auto* result = control<QTreeWidget>(window, "lstDI");
        EXPECT_EQ(names(result), std::vector<std::string>{"ALFA SARL"});
        EXPECT_EQ(result->columnWidth(1), 126);  // 1890 twips
        // Widen the search: every counterpart of the book, by name.
        auto* filter = control<QLineEdit>(window, "txtFiltro", 0);
        filter->clear();
        click(control(window, "imgBuscar"));
        EXPECT_EQ(names(result), (std::vector<std::string>{"ALFA SARL", "MEDIO S.A.", "ZETA S.L."}));
        // Emitting the header's signal stands for the user's click. ZETA moves from the last row
        // to the first, so accepting row 0 below would write ALFA if the rows lost their link to
        // their counterparts.
        result->header()->sectionClicked(1);  // sort by identification
        ASSERT_EQ(result->topLevelItem(0)->text(1).toStdString(), "11111111H");
        result->setCurrentItem(result->topLevelItem(0));
        result->topLevelItem(0)->setSelected(true);
        click(control(window, "cmd", 0));
    });
    EXPECT_TRUE(window.booAceptar);
    // The second identifier of the accepted row comes along with the first, although the list was
    // only searched by one of them.
    EXPECT_EQ(get("COM_NIF"), "11111111H");
    EXPECT_EQ(get("COM_NIF_REPRESENTANTE"), "22222222J");
    EXPECT_EQ(get("COM_NOMBRE"), "ZETA S.L.");
    EXPECT_EQ(kind(), 1);
    // The chosen row has no COM_NUM_ID, so the "fr9" set at the start must be gone and not left
    // beside the new COM_NIF.
    EXPECT_EQ(get("COM_NUM_ID"), "");
}

TEST_F(GDIFormTest, NoDataNoteNoSelectionMessageAndCancel)
{
    set("COM_CLAVE_ID", runtime::Variant::makeLong(1));
    set("COM_NIF", "00000000T");
    set("COM_NOMBRE", "NADIE");
    window.CargarParametrosEntrada("LF_EXP", record, &database);
    runModal(window, [&] {
        EXPECT_TRUE(control(window, "fraSinDatos")->isVisible());
        EXPECT_FALSE(control(window, "cmd", 0)->isEnabled());
        EXPECT_FALSE(control(window, "fraDemasiados")->isVisible());
        // Lower-case typing reaches the box in capitals.
        auto* filter = control<QLineEdit>(window, "txtFiltro", 1);
        filter->clear();
        type(filter, "prov");
        EXPECT_EQ(text(filter), "PROV");
        // The first filter still holds 00000000T from the record. It has to be emptied, or it
        // would exclude PROVEEDOR, whose identification is 44444444A.
        control<QLineEdit>(window, "txtFiltro", 0)->clear();
        // Another book is searched when it is chosen.
        auto* books = control<QTreeWidget>(window, "lstLibros");
        books->setCurrentItem(books->topLevelItem(1));
        // Setting the current item does not emit itemClicked in Qt, so the signal is raised by
        // hand to start the search in the other book.
        books->itemClicked(books->topLevelItem(1), 0);
        auto* result = control<QTreeWidget>(window, "lstDI");
        EXPECT_EQ(names(result), std::vector<std::string>{"PROVEEDOR S.A."});
        // Selection and current item are separate states in Qt; both are cleared so that no row
        // counts as chosen.
        result->clearSelection();
        result->setCurrentItem(nullptr);
        // The answer is registered before the click, because the message box comes up while the
        // click is being handled.
        testsupport::ui().answerMessage(platform::vb::OK);
        click(control(window, "cmd", 0));
        EXPECT_EQ(testsupport::ui().boxes().back().text, "Debe seleccionar");
        EXPECT_TRUE(window.isVisible());
        click(control(window, "cmd", 1));
    });
    EXPECT_FALSE(window.booAceptar);
    // Cancelling leaves the record with the name it had on entry, in spite of the searches made
    // meanwhile.
    EXPECT_EQ(get("COM_NOMBRE"), "NADIE");
}

}  // namespace
