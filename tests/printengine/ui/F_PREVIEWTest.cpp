// The preview window and the page chooser over a stored document of the
// engine: loading, paging, the page number box, draft prints and closing.
#include "../PrintFixture.h"
#include "printengine/B_PRINTER.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/ui/F_LISTA_PAGINAS.h"
#include "printengine/ui/F_PREVIEW.h"
#include "platform/db/JetSql.h"
#include "support/FormTest.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <fstream>

namespace {

using namespace printengine;
using testsupport::ui;

// A preview whose draft options are answered by the test.
class ScriptedPreview : public F_PREVIEW {
public:
    std::int32_t copias = 1;
    std::vector<std::int32_t> paginas;
    bool booOpcionesBorrador(std::int32_t& p_lngCopias, std::vector<std::int32_t>& p_colPaginas,
                             std::string& p_strImpresora) override
    {
        p_lngCopias = copias;
        p_colPaginas = paginas;
        p_strImpresora = "Cola";
        return true;
    }
};

class Preview : public testsupport::FormTest {
protected:
    printtest::DefinitionDatabase defs;
    ClsProcesadorImpresion pi;
    std::shared_ptr<ClsProcesadorImpresion> doc;
    std::shared_ptr<RecordingSurface> printer = printtest::printerRecorder();
    ScriptedPreview preview;

    // A stored document of n pages whose one value is "v1", "v2"...; with
    // hidden pages only, none is printable.
    std::string stored(int n, bool hidden = false)
    {
        // The window's texts as the program delivers them.
        std::ifstream rows(std::string(OSTRELO_SOURCE_DIR) + "/refdata/TQ340R14/WV_MENSAJES_PROIMP.tsv");
        std::string line;
        std::getline(rows, line);
        while (std::getline(rows, line)) {
            const std::size_t a = line.find('\t');
            const std::size_t b = line.find('\t', a + 1);
            if (line.compare(0, a, "IMPRIMIR") == 0) continue;
            defs.exec("INSERT INTO WV_MENSAJES_PROIMP VALUES (" + db::quoteSqlText(line.substr(0, a)) + ", " +
                      db::quoteSqlText(line.substr(a + 1, b - a - 1)) + ", " + db::quoteSqlText(line.substr(b + 1)) +
                      ")");
        }
        defs.document("340");
        defs.page({.code = "P", .especial = hidden ? "NOIMPRIMIBLE" : "", .inicio = "S", .ficCas = "P.SVG"});
        defs.field({.page = "P", .counter = 1, .px = 1000, .py = 2000});
        printtest::writeBytes(defs.imageFolder() + "/P.SVG",
                              R"(<svg xmlns="http://www.w3.org/2000/svg" width="100mm" height="100mm" viewBox="0 0 100 100">)"
                              R"(<rect x="1" y="1" width="98" height="98" fill="none" stroke="black"/></svg>)");
        EXPECT_TRUE(pi.booIniciar(defs.database(), "C", "340", defs.imageFolder(), "Prelmo", 1, 0, 0));
        doc = pi.objProcesadorImpresion_ModoFichero("I", "", false);
        for (int i = 1; i <= n; ++i) doc->ImprimirPagina(*printtest::texts({{"K_1", "v" + std::to_string(i)}}), "P", "t");
        doc->FinalizarDocumento();
        preview.objPI = &pi;
        preview.strFichero = doc->strFicheroDOC();
        printer->printerNames = {"Cola"};
        installPrinterSurface(printer);
        return preview.strFichero;
    }
    void TearDown() override
    {
        installPrinterSurface(nullptr);
        pi.DestruirCarpetasTemporales();
        FormTest::TearDown();
    }
    QToolButton* paging(int i) { return control<QToolButton>(preview, "cmdPaginacion", i); }
    QLineEdit* number() { return control<QLineEdit>(preview, "txtPagina"); }
};

TEST_F(Preview, ADocumentWithoutPrintablePagesCannotLoadPageOne)
{
    stored(2, true);
    ui().answerMessage(platform::vb::OK);
    show(preview);
    EXPECT_EQ(ui().messageTexts(), (std::vector<std::string>{"No se puede cargar la página 1."}));
    EXPECT_TRUE(number()->isEnabled());
    for (int i : {0, 1, 2, 3, 4}) EXPECT_FALSE(paging(i)->isEnabled()) << i;
    EXPECT_TRUE(paging(6)->isEnabled());
}

TEST_F(Preview, OnePageLeavesOnlyTheDraftPrintAndTheChooser)
{
    stored(1);
    show(preview);
    EXPECT_EQ(text(number()), "1 / 1");
    for (int i : {0, 1, 2, 3}) EXPECT_FALSE(paging(i)->isEnabled()) << i;
    EXPECT_TRUE(paging(4)->isEnabled());
    EXPECT_TRUE(paging(6)->isEnabled());
}

TEST_F(Preview, TheNumberBoxJumpsOnlyToAPageOfTheDocument)
{
    stored(5);
    show(preview);
    const struct {
        const char* typed;
        int page;
    } cases[] = {{"3 / 5", 3}, {"0", 3}, {"9", 3}, {"pagina", 3}, {"5", 5}};
    for (const auto& c : cases) {
        number()->setText(QString::fromUtf8(c.typed));
        emit number()->returnPressed();
        EXPECT_EQ(preview.lngPaginaActual(), c.page) << c.typed << " shows " << text(number());
    }
    EXPECT_FALSE(paging(2)->isEnabled());
    EXPECT_TRUE(paging(0)->isEnabled());
    // Page Up is taken by the window and pages back, keeping the place.
    const QPoint place = control(preview, "picPagina")->pos();
    QTest::keyClick(&preview, Qt::Key_PageUp);
    EXPECT_EQ(preview.lngPaginaActual(), 4);
    EXPECT_EQ(control(preview, "picPagina")->pos(), place);
}

TEST_F(Preview, DraftCopiesAreCollated)
{
    stored(5);
    preview.copias = 2;
    preview.paginas = {2, 4};
    show(preview);
    printer->operations.clear();
    click(paging(4));
    std::vector<std::string> printed;
    for (const printtest::DrawnValue& v : printtest::drawnValues(*printer)) printed.push_back(v.valor);
    EXPECT_EQ(printed, (std::vector<std::string>{"v2        ", "v4        ", "v2        ", "v4        "}));
    EXPECT_EQ(printer->only("end").size(), 4u);
}

TEST_F(Preview, ClosingFromTheTitleBarIsNotAPrintRequest)
{
    stored(2);
    preview.lngTipoPreview = 2;
    show(preview);
    EXPECT_TRUE(preview.booActivo);
    preview.close();
    EXPECT_FALSE(preview.booImprimir);
    EXPECT_FALSE(preview.booActivo);
}

TEST_F(Preview, TheActionButtonOfTheReturnModeAsksForTheReturn)
{
    stored(2);
    preview.lngTipoPreview = 2;
    show(preview);
    EXPECT_FALSE(paging(4)->isVisible());
    click(control<QPushButton>(preview, "cmd", 0));
    EXPECT_TRUE(preview.booImprimir);
    EXPECT_FALSE(preview.booActivo);
}

class Chooser : public testsupport::FormTest {
protected:
    IndicePaginas pages;
    F_LISTA_PAGINAS dialog;
    void SetUp() override
    {
        FormTest::SetUp();
        for (int i = 1; i <= 4; ++i) {
            PropertyCollection entry = B_FUN_IMAGEN::colPropiedadesPAG();
            B_FUN_IMAGEN::strPropiedadObjeto(entry, "NUM_HOJA", std::to_string(i));
            B_FUN_IMAGEN::strPropiedadObjeto(entry, "DESCRIPCION", "Hoja " + std::to_string(i));
            pages.push_back(entry);
        }
    }
};

TEST_F(Chooser, RefusesToAcceptWithoutAChoiceInEitherMode)
{
    for (bool selection : {false, true}) {
        F_LISTA_PAGINAS empty;
        empty.booModoSeleccion = selection;
        ui().answerMessage(platform::vb::OK);
        runModal(empty, [&] {
            click(control<QPushButton>(empty, "cmd", 0));
            EXPECT_TRUE(empty.isVisible());
        });
        EXPECT_FALSE(empty.booAceptar);
        EXPECT_EQ(ui().messageTexts().back(), selection ? "DEBE_SELECCIONAR_PAGINAS" : "DEBE_SELECCIONAR_PAGINA");
    }
}

TEST_F(Chooser, TicksComeBackInListOrder)
{
    dialog.colPaginas = &pages;
    dialog.booModoSeleccion = true;
    runModal(dialog, [&] {
        auto* list = control<QTreeWidget>(dialog, "lvPaginas");
        ASSERT_EQ(list->topLevelItemCount(), 4);
        list->topLevelItem(3)->setCheckState(0, Qt::Checked);
        list->topLevelItem(1)->setCheckState(0, Qt::Checked);
        click(control<QPushButton>(dialog, "cmd", 0));
    });
    EXPECT_TRUE(dialog.booAceptar);
    EXPECT_EQ(dialog.colPaginasSeleccionadas, (std::vector<std::int32_t>{2, 4}));
}

TEST_F(Chooser, SingleChoicePreselectsTheGivenPage)
{
    dialog.colPaginas = &pages;
    dialog.lngPaginaSeleccionada = 3;
    runModal(dialog, [&] { click(control<QPushButton>(dialog, "cmd", 0)); });
    EXPECT_TRUE(dialog.booAceptar);
    EXPECT_EQ(dialog.lngPaginaSeleccionada, 3);
}

}  // namespace
