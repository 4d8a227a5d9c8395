// The viewer of packed documents, driven as a user drives it: documents
// chosen, pages shown and moved, drafts printed.
#include "../PackedFixture.h"

#include "base/clsB64.h"
#include "base/ui/PrinterList.h"
#include "packed/F_FTP.h"
#include "packed/ui/F_DOC_XUQ.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "base/clsGesMSG.h"
#include "support/FormTest.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "printengine/ui/F_LISTA_PAGINAS.h"
#include "printengine/ui/F_OPCIMP.h"

#include <gtest/gtest.h>

namespace packedtest {
namespace {

// The DOC record comes first, then one PAG record per page. Page codes and forms cycle through P1
// to P3 while NUM_HOJA runs on, so pagesOf(5) gives P1, P2, P3, P1, P2 with sheets 1 to 5. Tests
// therefore tell pages apart by NUM_HOJA, not by code. A count of 0 leaves the DOC record alone.
std::vector<std::string> pagesOf(int count)
{
    std::vector<std::string> records = {"DOC: CODIGO_APLICACION='AB12' VERSION_APLICACION='V0100'"};
    for (int i = 1; i <= count; ++i)
        records.push_back("PAG: COD_PAGINA='P" + std::to_string((i - 1) % 3 + 1) + "' NUM_HOJA='" + std::to_string(i) +
                          "' DESCRIPCION='Hoja' PREIMPRESO_WMF='P" + std::to_string((i - 1) % 3 + 1) + ".SVG'");
    return records;
}

// Runs `step` on the first modal dialog of type T to come on screen (inside
// the exec() the viewer runs itself), then closes it if still open.
template <class T>
void whenModal(const std::function<void(T&)>& step)
{
    // The timer lives on the heap because this function returns before the dialog exists. Call it
    // before the action that blocks in exec(); the polling then runs inside the dialog's own event
    // loop.
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
        // The cast lets two polls wait at once: one looking for F_LISTA_PAGINAS ignores an
        // F_OPCIMP that is still the active modal widget.
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        // Stopped before the step runs, because a step may open another dialog and its nested
        // event loop would let this timer fire again. The deletion is deferred since the timer is
        // still emitting its signal.
        poll->stop();
        poll->deleteLater();
        step(*dialog);
        // Rejecting makes exec() return, so the test that is blocked behind the dialog can go on.
        if (dialog->isVisible()) dialog->reject();
    });
    poll->start();
}

// The event is delivered synchronously, so its effect can be checked on the next line. The
// position is local to the target, and the global one is worked out from where the widget stands
// now. For a move, `button` is NoButton and the pressed buttons go in `held`; for a release,
// `held` no longer includes the released button.
void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Adds the print processor and the viewer to the packed fixture, which brings the manager,
// database and library used here. Each test still has to set viewer.objGesDoc before opening
// anything.
class ViewerTest : public PackedFixtureOf<testsupport::FormTest> {
protected:
    // The base set-up runs first because booIniciar takes the database and library from it. A
    // failed assertion here is fatal, so the test body does not run with a half-started processor.
    void SetUp() override
    {
        PackedFixtureOf<testsupport::FormTest>::SetUp();
        ASSERT_TRUE(pi.booIniciar(database, "C", "340", library.string(), "Prelmo", 1, 0, 0));
        manager.objPI = &pi;
    }

    // EXPECT is used because the fatal ASSERT macros cannot be used in a function that returns a
    // value. Names must differ within a test if both files are to be kept.
    std::string saved(const std::vector<std::string>& records, const std::string& name)
    {
        const std::string path = (testsupport::tempRoot() / name).string();
        EXPECT_TRUE(document(records)->booGuardar(path, manager));
        return path;
    }

    // An XML-variant file of `count` documents.
    std::string severalDocuments(int count)
    {
        std::string text = "<IMPRESOS>\r\n";
        // Document i + 1 has i + 1 pages, so the page total tells which one was opened: with count
        // 3 the totals are 1, 2 and 3.
        for (int i = 0; i < count; ++i) {
            text += "<REG>\r\n";
            for (const std::string& r : pagesOf(i + 1)) text += "<SUBREG>" + r + "</SUBREG>\r\n";
            text += "</REG>\r\n";
        }
        put(testsupport::tempRoot() / "varios.txt", text);
        // The text goes through two more files: it is encoded into varios.b64, and the zip service
        // turns that into the .xux file. The coder has to be put in its mode before it encodes.
        clsB64 coder;
        coder.booInicializarModoKorvel();
        const std::string b64 = (testsupport::tempRoot() / "varios.b64").string();
        coder.booCodificarFichero((testsupport::tempRoot() / "varios.txt").string(), b64, true);
        const std::string path = (testsupport::tempRoot() / "varios.xux").string();
        // The service takes its files by parameter name: FICHERO is the encoded input and FIC_ZIP
        // the packed file whose path is returned.
        packed::ParametrosServicio parameters{{"FICHERO", b64}, {"FIC_ZIP", path}};
        packed::ListaLog log;
        EXPECT_TRUE(manager.objInterfaz->booEjecutarServicio("ZIP", "COMPRIMIR", parameters, log));
        return path;
    }

    // Declared before the viewer so that it is destroyed after it; the manager holds a plain
    // pointer to it from SetUp on.
    printengine::ClsProcesadorImpresion pi;
    packedui::F_DOC_XUQ viewer;
};

// Button 0 goes to the first page, 2 to the next and 3 to the last. Those that lead nowhere from
// the current page are disabled.
TEST_F(ViewerTest, PagingIsBoundedAndKeepsThePlace)
{
    viewer.objGesDoc = &manager;
    ASSERT_TRUE(viewer.booAbrirDocumento(saved(pagesOf(5), "cinco.xuq"), false));
    show(viewer);
    EXPECT_EQ(viewer.lngPaginaMostrada(), 1);
    EXPECT_EQ(viewer.lngTop(), 300);
    EXPECT_FALSE(viewer.cmdPaginacion(0)->isEnabled());
    EXPECT_TRUE(viewer.cmdPaginacion(2)->isEnabled());
    for (int i = 0; i < 3; ++i) viewer.MoverPagina("DE");
    // Read after the three moves, so the later comparison is with the place the page was moved to,
    // not the one it opened at.
    const std::int32_t left = viewer.lngLeft();
    viewer.cmdPaginacion_Click(3);
    EXPECT_EQ(viewer.lngPaginaMostrada(), 5);
    EXPECT_FALSE(viewer.cmdPaginacion(2)->isEnabled());
    EXPECT_EQ(viewer.lngLeft(), left);  // paging keeps the page where it was moved
    // The handler is called directly because button 2 is disabled on page 5 and a real click would
    // not reach it.
    viewer.cmdPaginacion_Click(2);      // beyond the last page: the last one
    EXPECT_EQ(viewer.lngPaginaMostrada(), 5);
    viewer.txtPagina()->setText("7");
    viewer.txtPagina_Intro();
    EXPECT_EQ(viewer.lngPaginaMostrada(), 5);
    // The field shows "page / total", so its own text must be accepted back: "3 / 5" is read as
    // page 3 and written again in the same form.
    viewer.txtPagina()->setText("3 / 5");
    viewer.txtPagina_Intro();
    EXPECT_EQ(viewer.lngPaginaMostrada(), 3);
    EXPECT_EQ(viewer.txtPagina()->text().toStdString(), "3 / 5");
    // Centring changes the top from the 300 a document opens with to 10.
    viewer.MoverPagina("CE");
    EXPECT_EQ(viewer.lngTop(), 10);
}

// With a single page the paging buttons tested are off, but button 4, which prints, stays on.
TEST_F(ViewerTest, ArrowsMoveWithoutLimit)
{
    viewer.objGesDoc = &manager;
    ASSERT_TRUE(viewer.booAbrirDocumento(saved(pagesOf(1), "uno.xuq"), false));
    show(viewer);
    EXPECT_FALSE(viewer.cmdPaginacion(1)->isEnabled());
    EXPECT_FALSE(viewer.cmdPaginacion(2)->isEnabled());
    EXPECT_TRUE(viewer.cmdPaginacion(4)->isEnabled());
    const std::int32_t left = viewer.lngLeft();
    // The direction is accepted in lower case too. Each step takes 1500 units off the left, so
    // three make 4500.
    for (int i = 0; i < 3; ++i) viewer.MoverPagina("de");
    EXPECT_EQ(viewer.lngLeft(), left - 4500);
    // The same step applies vertically: the top goes from 300 to 1800.
    viewer.MoverPagina("AR");
    EXPECT_EQ(viewer.lngTop(), 1800);
}

TEST_F(ViewerTest, PageKeysStepThroughThePagesAndStopAtTheEnds)
{
    viewer.objGesDoc = &manager;
    ASSERT_TRUE(viewer.booAbrirDocumento(saved(pagesOf(3), "teclas.xuq"), false));
    show(viewer);
    // From the form and from the page field, which has the focus when typing.
    for (QWidget* target : {static_cast<QWidget*>(&viewer), static_cast<QWidget*>(viewer.txtPagina())}) {
        SCOPED_TRACE(target->objectName().toStdString());
        // Back to page 1 so that both targets are tested from the same start.
        viewer.cmdPaginacion_Click(0);
        std::vector<std::int32_t> seen;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(target, Qt::Key_PageDown);
            seen.push_back(viewer.lngPaginaMostrada());
        }
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(target, Qt::Key_PageUp);
            seen.push_back(viewer.lngPaginaMostrada());
        }
        // From page 1 of 3, three steps down show 2, 3, 3 and three steps up show 2, 1, 1. The
        // repeated number is the step that had nowhere to go.
        EXPECT_EQ(seen, (std::vector<std::int32_t>{2, 3, 3, 2, 1, 1}));
        EXPECT_TRUE(testsupport::ui().messageTexts().empty());  // no "cannot load" at the ends
    }
    // The loop ended on page 1, so a Control+PageDown that paged would show 2.
    QTest::keyClick(&viewer, Qt::Key_PageDown, Qt::ControlModifier);  // only the bare keys page
    EXPECT_EQ(viewer.lngPaginaMostrada(), 1);
}

// Positions are kept in units of 15 per pixel, while the widget itself moves in pixels, so both
// are checked. Each move adds the distance between the mouse and the grab point to the page's
// present position.
TEST_F(ViewerTest, DraggingFollowsTheMouseWithTheLeftButtonOnly)
{
    viewer.objGesDoc = &manager;
    ASSERT_TRUE(viewer.booAbrirDocumento(saved(pagesOf(1), "arrastre.xuq"), false));
    show(viewer);
    QWidget* page = viewer.picPagina();
    const std::int32_t left = viewer.lngLeft();
    const std::int32_t top = viewer.lngTop();
    const QPoint origin = page->pos();
    sendMouse(page, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(page, QEvent::MouseMove, {30, 25}, Qt::NoButton, Qt::LeftButton);
    // The mouse went from (10, 10) to (30, 25): 20 pixels across are 300 units and 15 down are
    // 225.
    EXPECT_EQ(viewer.lngLeft(), left + 20 * 15);
    EXPECT_EQ(viewer.lngTop(), top + 15 * 15);
    EXPECT_EQ(page->pos(), origin + QPoint(20, 15));
    // The page moved under the mouse: the grab point is again under it.
    sendMouse(page, QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(page->pos(), origin + QPoint(20, 15));
    // Measured from the grab point (10, 10), (5, 40) is 5 left and 30 down, which takes the offset
    // from (20, 15) to (15, 45).
    sendMouse(page, QEvent::MouseMove, {5, 40}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(page->pos(), origin + QPoint(15, 45));
    sendMouse(page, QEvent::MouseButtonRelease, {5, 40}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the closed hand is given back
    const QPoint dropped = page->pos();
    // After the release a move without buttons must not drag, however far it goes.
    sendMouse(page, QEvent::MouseMove, {60, 60}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(page->pos(), dropped);
    // The whole press, move and release is repeated with the right button: neither the page nor
    // the cursor may change.
    sendMouse(page, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
    sendMouse(page, QEvent::MouseMove, {60, 60}, Qt::NoButton, Qt::RightButton);
    sendMouse(page, QEvent::MouseButtonRelease, {60, 60}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(page->pos(), dropped);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ViewerTest, TheSearchDialogListsThePagesAndJumpsToTheChosenOne)
{
    viewer.objGesDoc = &manager;
    ASSERT_TRUE(viewer.booAbrirDocumento(saved(pagesOf(4), "buscar.xuq"), false));
    show(viewer);
    viewer.cmdPaginacion_Click(1 + 1);  // page 2
    int rows = 0;
    std::string current;
    std::string title;
    // Registered before the click, because the click does not return until the dialog has closed.
    // For the same reason the lambda can capture the test's locals by reference.
    whenModal<F_LISTA_PAGINAS>([&](F_LISTA_PAGINAS& list) {
        auto* view = control<QTreeWidget>(list, "lvPaginas");
        rows = view->topLevelItemCount();
        current = view->currentItem() ? view->currentItem()->text(1).toStdString() : "";
        title = list.windowTitle().toStdString();
        // Rows count from 0, so row 3 is page 4. Button 0 of the dialog accepts the choice and
        // button 1 cancels it.
        view->setCurrentItem(view->topLevelItem(3));
        click(control<QPushButton>(list, "cmd", 0));
    });
    click(viewer.cmdPaginacion(6));
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(current, "2");  // the page shown is proposed
    EXPECT_EQ(title, "Seleccione la página que desea ver");
    EXPECT_EQ(viewer.lngPaginaMostrada(), 4);
    whenModal<F_LISTA_PAGINAS>([&](F_LISTA_PAGINAS& list) {
        auto* view = control<QTreeWidget>(list, "lvPaginas");
        // Page 1 is selected before cancelling, so staying on page 4 shows that the selection was
        // dropped.
        view->setCurrentItem(view->topLevelItem(0));
        click(control<QPushButton>(list, "cmd", 1));
    });
    viewer.BuscarPagina();
    EXPECT_EQ(viewer.lngPaginaMostrada(), 4);  // cancelled: the page stays
}

TEST_F(ViewerTest, TheDraftDialogPrintsTheTickedPagesCollatedOnTheChosenPrinter)
{
    // The default printer differs from the one given to the viewer, so the dialog can only propose
    // "PDF" by taking it from the viewer.
    baseui::setPrintersForTesting({"Oficina", "PDF"}, "Oficina");
    viewer.objGesDoc = &manager;
    viewer.strImpresora = "PDF";
    ASSERT_TRUE(viewer.booAbrirDocumento(saved(pagesOf(5), "borrador.xuq"), false));
    show(viewer);
    std::vector<std::string> printed;
    std::string printer;
    // The hook takes the place of the real printing. It is called once per page and copy, so the
    // recorded sheet numbers give the exact printing order.
    viewer.imprimirPagina = [&](const printengine::PropertyCollection&, const printengine::PaginaAlmacenada& page,
                                const std::string& p_strImpresora) {
        printed.push_back(page.PROPIEDADES->find("NUM_HOJA")->strValor);
        printer = p_strImpresora;
    };
    int listed = 0;
    std::string range;
    whenModal<F_OPCIMP>([&](F_OPCIMP& options) {
        EXPECT_EQ(control<QComboBox>(options, "cboImpresoras")->currentText(), QStringLiteral("PDF"));  // the viewer's printer is proposed
        // Option 2 chooses a range of pages; it is ticked before the range button is used.
        click(control<QRadioButton>(options, "optOpciones", 2));
        // The list behind the range button holds this document's pages.
        whenModal<F_LISTA_PAGINAS>([&](F_LISTA_PAGINAS& list) {
            auto* view = control<QTreeWidget>(list, "lvPaginas");
            listed = view->topLevelItemCount();
            // Rows 1 and 3 are pages 2 and 4, which the options dialog then shows as the range "2,
            // 4".
            for (int row : {1, 3}) view->topLevelItem(row)->setCheckState(0, Qt::Checked);
            click(control<QPushButton>(list, "cmd", 0));
        });
        click(control(options, "cmdRango"));
        range = control<QLineEdit>(options, "txtRango")->text().toStdString();
        control<QLineEdit>(options, "txtCopias")->setText("2");
        click(control<QPushButton>(options, "cmd", 0));
    });
    click(viewer.cmdPaginacion(4));
    EXPECT_EQ(listed, 5);
    EXPECT_EQ(range, "2, 4");
    // Two collated copies of pages 2 and 4 come out as 2, 4, 2, 4 and not as 2, 2, 4, 4.
    EXPECT_EQ(printed, (std::vector<std::string>{"2", "4", "2", "4"}));
    EXPECT_EQ(printer, "PDF");
    EXPECT_TRUE(viewer.cmdPaginacion(4)->isEnabled());  // the controls come back after printing
    EXPECT_TRUE(viewer.txtPagina()->isEnabled());

    printed.clear();
    whenModal<F_OPCIMP>([&](F_OPCIMP& options) { click(control<QPushButton>(options, "cmd", 1)); });
    viewer.ImprimirBorradores();
    EXPECT_TRUE(printed.empty());  // cancelled: nothing printed
    // The printer list was set through a free function and not on the fixture, so it is cleared
    // here to keep it from reaching other tests.
    baseui::clearPrintersForTesting();
}

TEST_F(ViewerTest, ResizingKeepsThePageAreaTheBarAndThePadInPlace)
{
    viewer.objGesDoc = &manager;
    ASSERT_TRUE(viewer.booAbrirDocumento(saved(pagesOf(2), "medidas.xuq"), false));
    show(viewer);
    QWidget* area = viewer.centralWidget();
    QWidget* bar = control(viewer, "fraBotones");
    QWidget* pad = control(viewer, "picMover");
    // The sizes go down and then up again, so a layout that follows the window in one direction
    // only would be caught.
    for (const QSize size : {QSize(1100, 900), QSize(700, 500), QSize(1500, 1100)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        viewer.resize(size);
        // Pending resize events have to be handled before the geometry is read.
        QApplication::processEvents();
        const QRect page = viewer.picFondo()->geometry();
        EXPECT_EQ(page.topLeft(), QPoint(0, 0));
        EXPECT_EQ(page.width(), area->width());
        // The page area takes the full width and leaves 40 pixels of height for the button bar.
        EXPECT_EQ(page.height(), area->height() - 40);
        // The bar is centred below the page area, whole and clear of it.
        EXPECT_LE(std::abs(bar->x() + bar->width() / 2 - area->width() / 2), 1);
        EXPECT_GE(bar->y(), page.bottom());
        EXPECT_LE(bar->geometry().bottom(), area->height());
        EXPECT_GE(bar->x(), 0);
        // Every paging button fits on the bar.
        for (int i : {0, 1, 2, 3, 4, 6})
            EXPECT_TRUE(bar->rect().contains(viewer.cmdPaginacion(i)->geometry())) << i;
        // The pad sits in the page area's bottom right corner.
        EXPECT_EQ(pad->geometry().right(), area->width() - 1);
        // QRect's right() and bottom() are the last pixel inside the rectangle, which is why the
        // width above is reduced by 1.
        EXPECT_EQ(pad->geometry().bottom(), page.bottom());
    }
}

TEST_F(ViewerTest, ADocumentNumberOutOfRangeKeepsTheView)
{
    viewer.objGesDoc = &manager;
    ASSERT_TRUE(viewer.booAbrirDocumento(saved(pagesOf(2), "dos.xuq"), false));
    // Kept to check that a refused choice leaves the very same document open, not a reloaded one.
    const auto shown = viewer.objDocXUQ();
    const std::string several = severalDocuments(3);
    for (const std::optional<std::string>& answer :
         std::vector<std::optional<std::string>>{std::string("4"), std::string("0"), std::string(""), std::nullopt}) {
        // The answer is queued first because the number is asked for inside booAbrirDocumento. The
        // four cases are above the range, below it, empty and cancelled.
        testsupport::ui().answerInput(answer);
        EXPECT_FALSE(viewer.booAbrirDocumento(several, false));
        EXPECT_EQ(viewer.objDocXUQ(), shown);
    }
    const auto& prompt = testsupport::ui().boxes().back().text;
    // The prompt ends with the valid range, five characters long for three documents.
    EXPECT_EQ(prompt.substr(prompt.size() - 5), "(1-3)");
    testsupport::ui().answerInput(std::string("2"));
    ASSERT_TRUE(viewer.booAbrirDocumento(several, false));
    // Document 2 has two pages, but so had the one shown before; the file name checked next tells
    // them apart.
    EXPECT_EQ(viewer.lngTotalPaginas(), 2);
    EXPECT_EQ(viewer.objDocXUQ()->strArchivo, several);
}

// Calls the printing directly, without the dialog and without showing the viewer: the page list is
// run through once per copy.
TEST_F(ViewerTest, DraftCopiesAreCollated)
{
    viewer.objGesDoc = &manager;
    ASSERT_TRUE(viewer.booAbrirDocumento(saved(pagesOf(4), "cuatro.xuq"), false));
    std::vector<std::string> printed;
    viewer.imprimirPagina = [&](const printengine::PropertyCollection&, const printengine::PaginaAlmacenada& page,
                                const std::string&) {
        printed.push_back(page.PROPIEDADES->find("NUM_HOJA")->strValor);
    };
    viewer.ImprimirPaginas({2, 4}, 2);
    EXPECT_EQ(printed, (std::vector<std::string>{"2", "4", "2", "4"}));
}

TEST_F(ViewerTest, AFileThatCannotBeLoadedIsNamed)
{
    viewer.objGesDoc = &manager;
    testsupport::ui().answerMessage(platform::vb::OK);  // the viewer's alone: the zip layer shows none of its own
    EXPECT_FALSE(viewer.booAbrirDocumento((testsupport::tempRoot() / "no.xuq").string(), false));
    EXPECT_EQ(testsupport::ui().messageTexts().back(), "Error al cargar el archivo de impresos:\r\n" +
                                                          (testsupport::tempRoot() / "no.xuq").string());
    // The language is changed after start-up and applies to the next message, so the same failure
    // is now reported in the other language.
    pi.objGesMensajes()->strIdioma = "E";
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(viewer.booAbrirDocumento((testsupport::tempRoot() / "no.xuq").string(), false));
    EXPECT_EQ(testsupport::ui().messageTexts().back().substr(0, 6), "Akatsa");
}

TEST_F(ViewerTest, SavingWritesANewFileAndAsksBeforeReplacing)
{
    // The folder last used for saving is remembered through this file, so it is set before the
    // first question and kept in the test's own directory.
    manager.strArchivoINI = (testsupport::tempRoot() / "visor.ini").string();
    viewer.objGesDoc = &manager;
    EXPECT_EQ(viewer.strCarpetaGuardar(), QDir::homePath().toStdString());  // nothing kept yet
    ASSERT_TRUE(viewer.booAbrirDocumento(saved(pagesOf(3), "tres.xuq"), false));
    show(viewer);
    // Leaves page 1 so that finding page 1 after saving shows the new file was opened afresh.
    viewer.cmdPaginacion_Click(3);
    const fs::path target = testsupport::tempRoot() / "salida" / "copia.xuq";
    fs::create_directories(target.parent_path());
    // The file dialog's answer must be waiting before Guardar asks for it.
    testsupport::ui().answerFile(target.string());
    viewer.Guardar();
    ASSERT_TRUE(fs::exists(target));
    EXPECT_EQ(viewer.objDocXUQ()->strArchivo, target.string());  // reopened from its first page
    EXPECT_EQ(viewer.lngPaginaMostrada(), 1);
    EXPECT_EQ(viewer.strCarpetaGuardar(), target.parent_path().string() + "/");
    const std::string before = bytesOf(target);
    testsupport::ui().answerFile(target.string());
    testsupport::ui().answerMessage(platform::vb::No);
    // A marker replaces the saved content, so any rewriting after the answer No would show in the
    // bytes.
    put(target, "otro");
    viewer.Guardar();
    EXPECT_EQ(testsupport::ui().messageTexts().back(), "El archivo ya existe. ¿Desea reemplazarlo?");
    EXPECT_EQ(bytesOf(target), "otro");
    // A remembered folder counts only while it exists; once removed, the home directory is
    // proposed again.
    fs::remove_all(target.parent_path());
    EXPECT_EQ(viewer.strCarpetaGuardar(), QDir::homePath().toStdString());  // the folder has gone
}

TEST_F(ViewerTest, ThePreviewOpensTheBlankDocumentAndWaitsForTheViewer)
{
    packedui::installPackedUi();
    const std::string blank = saved(pagesOf(2), "blanco.xuq");
    std::string shown;
    // PrevisualizarDocumento does not return until its viewer closes, so the check is scheduled
    // beforehand and runs inside that wait. The references captured stay valid for as long as the
    // call blocks.
    QTimer::singleShot(300, [&] {
        // The fixture's own viewer is a top-level widget too and has to be skipped; closing the
        // other one ends the wait.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<packedui::F_DOC_XUQ*>(w); v && v != &viewer) {
                shown = v->objDocXUQ() ? v->objDocXUQ()->strArchivo : "";
                v->close();
            }
    });
    testsupport::ui().answerMessage(platform::vb::OK);  // the viewer's; the zip layer shows none of its own
    // The first file does not exist, which brings up the message answered above; the blank
    // document is then the one shown.
    manager.PrevisualizarDocumento((testsupport::tempRoot() / "falta.xuq").string(), blank);
    EXPECT_EQ(shown, blank);
    // Both installations are static, so empty ones are put back for the tests that follow.
    packed::clsGesDocXUQ::instalarVisor({});
    packed::instalarVentanaEstadoFTP({});
}

// The status window needs neither a document nor a library, so the plain form fixture is enough.
class StatusWindowTest : public testsupport::FormTest {};

TEST_F(StatusWindowTest, ALongLineKeepsItsEndsAndTheWholeTextIsAtHand)
{
    packedui::installPackedUi();
    // Installing returns the factory that was there before, so this one call both obtains the real
    // one and removes it.
    const auto factory = packed::instalarVentanaEstadoFTP({});
    ASSERT_TRUE(factory);
    const auto window = factory();
    window->Mostrar();
    QWidget* shown = nullptr;
    // The factory returns the window through its interface, so the widget behind it is found by
    // object name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "F_FTP" && w->isVisible()) shown = w;
    ASSERT_NE(shown, nullptr);
    auto* label = control<QLabel>(*shown, "lblMensaje");
    EXPECT_TRUE(shown->rect().contains(label->geometry()));
    EXPECT_GE(label->height(), label->fontMetrics().height());  // no cut descenders
    for (const std::string& line :
         {std::string("Konektatzen ..."),
          std::string("/ARDENA/BIBLIOTECAS_DE_IMPRESION/MODELO_340/EJERCICIO_2014/AB12/V0100 ekartzen ...")}) {
        window->MostrarMensaje(line);
        const QString full = QString::fromStdString(line);
        // The short line must appear unchanged. The long one must be cut in the middle: it fits
        // the label, keeps its first three characters and its final "ekartzen ...", and the
        // tooltip has the full text.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << line;
        EXPECT_TRUE(label->text().startsWith(full.left(3))) << line;
        EXPECT_TRUE(label->text().endsWith("ekartzen ...") || label->text() == full) << line;
        EXPECT_EQ(label->toolTip(), full);
    }
    window->Descargar();
    EXPECT_FALSE(shown->isVisible());
    // installPackedUi installed the document viewer as well, so that is removed too.
    packed::clsGesDocXUQ::instalarVisor({});
}

}  // namespace
}  // namespace packedtest
