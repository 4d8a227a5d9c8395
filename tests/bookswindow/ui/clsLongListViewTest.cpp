// The paged list on its widgets: the tree view holds one page that fits its
// height, the separate scroll bar stands for the whole table, and the keys,
// clicks and the scroll bar move through it.
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "bookswindow/InvoicesFixture.h"
#include "bookswindow/ui/clsLongListView.h"
#include "support/FormTest.h"

namespace {

class LongListViewTest : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        bookswindowtest::makeNumberedTable(database, "libro.db", 1000);
        window.resize(500, 400);
        list = new QTreeView(&window);
        list->setGeometry(0, 0, 480, 400);
        scroll = new QScrollBar(Qt::Vertical, &window);
        scroll->setGeometry(480, 0, 20, 400);
        view.AgregarCampoSelect("COM_NOMBRE");
        view.Iniciar("LV1", list, scroll, &database, "LIBRO", "COM_NUM_REGISTRO", nullptr, "COM_NUM_REGISTRO");
        view.booAgregarColumna("Número", 1200, 1);
        view.booAgregarColumna("Nombre", 3000);
        show(window);
        view.Actualizar(false);
    }
    int shownRows() const { return list->model()->rowCount(); }
    QString cell(int row, int column) const { return list->model()->index(row, column).data().toString(); }

    db::Database database;
    QWidget window;
    QTreeView* list = nullptr;
    QScrollBar* scroll = nullptr;
    bookswindowui::clsLongListView view;
};

TEST_F(LongListViewTest, ShowsOnePageAndMovesThroughTheTableWithKeysScrollBarAndClicks)
{
    const int rows = shownRows();
    ASSERT_GT(rows, 5);
    // The page fits the view's height: every row is on screen.
    const QRect last = list->visualRect(list->model()->index(rows - 1, 0));
    EXPECT_LE(last.bottom(), list->viewport()->height());
    EXPECT_EQ(cell(0, 0), "1");
    EXPECT_EQ(cell(0, 1), "NOMBRE 1");
    EXPECT_TRUE(scroll->isEnabled());
    EXPECT_EQ(scroll->maximum(), 1000);
    EXPECT_EQ(list->currentIndex().row(), 0);

    list->setFocus();
    for (int i = 0; i < rows; ++i) QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(cell(0, 0), "2");  // scrolled one row at the bottom edge
    EXPECT_EQ(list->currentIndex().row(), rows - 1);
    EXPECT_EQ(scroll->value(), rows + 1);

    scroll->setValue(1000);  // dragged to the end: a full page ending at the last record
    ASSERT_EQ(shownRows(), rows);
    EXPECT_EQ(cell(rows - 1, 0), "1000");
    EXPECT_EQ(list->currentIndex().row(), rows - 1);
    QTest::keyClick(list, Qt::Key_PageUp);
    EXPECT_EQ(cell(0, 0), QString::number(1001 - 2 * rows));
    EXPECT_EQ(scroll->value(), 1001 - 2 * rows);

    // The wheel turns over the viewport: one notch down scrolls by the
    // desktop's lines per notch.
    const int top = cell(0, 0).toInt();
    const QPointF at = list->viewport()->rect().center();
    QWheelEvent notch(at, list->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(list->viewport(), &notch);
    EXPECT_EQ(cell(0, 0).toInt(), top + QApplication::wheelScrollLines());
    EXPECT_EQ(scroll->value(), top + QApplication::wheelScrollLines());

    const QModelIndex second = list->model()->index(1, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(second).center());
    EXPECT_EQ(view.Pager().lngFilaSeleccionada(), 2);
    EXPECT_EQ(scroll->value(), cell(1, 0).toInt());
}

}  // namespace
