// The record field window: one row per field with its length, hidden fields
// without name or text, the record's total length in both languages.
#include "viewer/ui/F_DatoFormat.h"

#include "VisorFixture.h"
#include "support/FormTest.h"

#include <QLabel>
#include <QTableWidget>

namespace {

using viewerui::F_DatoFormat;

class RecordFieldWindow : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(viewertest::prepararVisor(visor));
    }
    std::string cell(const F_DatoFormat& w, int row, int column) const
    {
        const QTableWidgetItem* item = w.GridValorCampo()->item(row, column);
        return item ? item->text().toStdString() : std::string("<none>");
    }
    viewer::clsVisor visor;
};

TEST_F(RecordFieldWindow, ListsEveryFieldAndHidesTheHiddenOnes)
{
    F_DatoFormat ventana;
    ventana.objVisor = &visor;
    ventana.strNombre = "Declarante: 12345678Z";
    ventana.strRegistro = viewertest::registro1("12345678Z");
    show(ventana);
    EXPECT_EQ(ventana.windowTitle().toStdString(), "Datos del registro Declarante: 12345678Z");
    QTableWidget* grid = ventana.GridValorCampo();
    ASSERT_EQ(grid->rowCount(), 10);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text().toStdString(), "Campo");
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text().toStdString(), "Valor");
    EXPECT_EQ(cell(ventana, 1, 0), "NIF");
    EXPECT_EQ(cell(ventana, 1, 1), "9");
    EXPECT_EQ(cell(ventana, 1, 2), "12345678Z");
    // "X, oculto ": hidden, but its length is still told.
    EXPECT_EQ(cell(ventana, 8, 0), "");
    EXPECT_EQ(cell(ventana, 8, 1), "4");
    EXPECT_EQ(cell(ventana, 8, 2), "");
    EXPECT_EQ(ventana.lblLongitud()->text().toStdString(), "Longitud total: 58 Caracteres.");
    EXPECT_EQ(grid->currentRow(), 0);
}

TEST_F(RecordFieldWindow, ALongFormatInBasque)
{
    viewer::clsVisor vasco;
    vasco.strIdioma = "E";
    ASSERT_TRUE(viewertest::prepararVisor(vasco));
    F_DatoFormat ventana;
    ventana.objVisor = &vasco;
    ventana.strRegistro = "3" + std::string(100, 'x');  // shorter than its format
    show(ventana);
    QTableWidget* grid = ventana.GridValorCampo();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text().toStdString(), "Luzera");
    EXPECT_EQ(cell(ventana, 1, 1), "100");
    // The label is extended with the total as it stands: a blank between
    // them is the message's own, and this one has none.
    EXPECT_EQ(ventana.lblLongitud()->text().toStdString(), "Luzera osoa:500 Karaktere.");
}

// A record whose format is no record type of the viewer has no format for
// the window: the grid stays empty, without a box per field.
TEST_F(RecordFieldWindow, ARecordOfNoRecordTypeLeavesTheGridEmptyWithoutBoxes)
{
    F_DatoFormat ventana;
    ventana.objVisor = &visor;
    ventana.strRegistro = "4abcdef";
    show(ventana);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    QTableWidget* grid = ventana.GridValorCampo();
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column) EXPECT_EQ(cell(ventana, row, column), "<none>");
    EXPECT_EQ(ventana.lblLongitud()->text().toStdString(), "Longitud total: ");
}

}  // namespace
