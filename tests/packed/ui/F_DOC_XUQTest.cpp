// The viewer of packed documents, driven as a user drives it: documents
// chosen, pages shown and moved, drafts printed.
#include "../PackedFixture.h"

#include "base/clsB64.h"
#include "packed/F_FTP.h"
#include "packed/ui/F_DOC_XUQ.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "base/clsGesMSG.h"
#include "support/FormTest.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace packedtest {
namespace {

std::vector<std::string> pagesOf(int count)
{
    std::vector<std::string> records = {"DOC: CODIGO_APLICACION='AB12' VERSION_APLICACION='V0100'"};
    for (int i = 1; i <= count; ++i)
        records.push_back("PAG: COD_PAGINA='P" + std::to_string((i - 1) % 3 + 1) + "' NUM_HOJA='" + std::to_string(i) +
                          "' DESCRIPCION='Hoja' PREIMPRESO_WMF='P" + std::to_string((i - 1) % 3 + 1) + ".SVG'");
    return records;
}

class ViewerTest : public PackedFixtureOf<testsupport::FormTest> {
protected:
    void SetUp() override
    {
        PackedFixtureOf<testsupport::FormTest>::SetUp();
        ASSERT_TRUE(pi.booIniciar(database, "C", "340", library.string(), "Prelmo", 1, 0, 0));
        manager.objPI = &pi;
    }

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
        for (int i = 0; i < count; ++i) {
            text += "<REG>\r\n";
            for (const std::string& r : pagesOf(i + 1)) text += "<SUBREG>" + r + "</SUBREG>\r\n";
            text += "</REG>\r\n";
        }
        put(testsupport::tempRoot() / "varios.txt", text);
        clsB64 coder;
        coder.booInicializarModoKorvel();
        const std::string b64 = (testsupport::tempRoot() / "varios.b64").string();
        coder.booCodificarFichero((testsupport::tempRoot() / "varios.txt").string(), b64, true);
        const std::string path = (testsupport::tempRoot() / "varios.xux").string();
        packed::ParametrosServicio parameters{{"FICHERO", b64}, {"FIC_ZIP", path}};
        packed::ListaLog log;
        EXPECT_TRUE(manager.objInterfaz->booEjecutarServicio("ZIP", "COMPRIMIR", parameters, log));
        return path;
    }

    printengine::ClsProcesadorImpresion pi;
    packedui::F_DOC_XUQ viewer;
};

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
    const std::int32_t left = viewer.lngLeft();
    viewer.cmdPaginacion_Click(3);
    EXPECT_EQ(viewer.lngPaginaMostrada(), 5);
    EXPECT_FALSE(viewer.cmdPaginacion(2)->isEnabled());
    EXPECT_EQ(viewer.lngLeft(), left);  // paging keeps the page where it was moved
    viewer.cmdPaginacion_Click(2);      // beyond the last page: the last one
    EXPECT_EQ(viewer.lngPaginaMostrada(), 5);
    viewer.txtPagina()->setText("7");
    viewer.txtPagina_Intro();
    EXPECT_EQ(viewer.lngPaginaMostrada(), 5);
    viewer.txtPagina()->setText("3 / 5");
    viewer.txtPagina_Intro();
    EXPECT_EQ(viewer.lngPaginaMostrada(), 3);
    EXPECT_EQ(viewer.txtPagina()->text().toStdString(), "3 / 5");
    viewer.MoverPagina("CE");
    EXPECT_EQ(viewer.lngTop(), 10);
}

TEST_F(ViewerTest, ArrowsMoveWithoutLimit)
{
    viewer.objGesDoc = &manager;
    ASSERT_TRUE(viewer.booAbrirDocumento(saved(pagesOf(1), "uno.xuq"), false));
    show(viewer);
    EXPECT_FALSE(viewer.cmdPaginacion(1)->isEnabled());
    EXPECT_FALSE(viewer.cmdPaginacion(2)->isEnabled());
    EXPECT_TRUE(viewer.cmdPaginacion(4)->isEnabled());
    const std::int32_t left = viewer.lngLeft();
    for (int i = 0; i < 3; ++i) viewer.MoverPagina("de");
    EXPECT_EQ(viewer.lngLeft(), left - 4500);
    viewer.MoverPagina("AR");
    EXPECT_EQ(viewer.lngTop(), 1800);
}

TEST_F(ViewerTest, ADocumentNumberOutOfRangeKeepsTheView)
{
    viewer.objGesDoc = &manager;
    ASSERT_TRUE(viewer.booAbrirDocumento(saved(pagesOf(2), "dos.xuq"), false));
    const auto shown = viewer.objDocXUQ();
    const std::string several = severalDocuments(3);
    for (const std::optional<std::string>& answer :
         std::vector<std::optional<std::string>>{std::string("4"), std::string("0"), std::string(""), std::nullopt}) {
        testsupport::ui().answerInput(answer);
        EXPECT_FALSE(viewer.booAbrirDocumento(several, false));
        EXPECT_EQ(viewer.objDocXUQ(), shown);
    }
    const auto& prompt = testsupport::ui().boxes().back().text;
    EXPECT_EQ(prompt.substr(prompt.size() - 5), "(1-3)");
    testsupport::ui().answerInput(std::string("2"));
    ASSERT_TRUE(viewer.booAbrirDocumento(several, false));
    EXPECT_EQ(viewer.lngTotalPaginas(), 2);
    EXPECT_EQ(viewer.objDocXUQ()->strArchivo, several);
}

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
    testsupport::ui().answerMessage(platform::vb::OK);  // the zip layer's own box
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(viewer.booAbrirDocumento((testsupport::tempRoot() / "no.xuq").string(), false));
    EXPECT_EQ(testsupport::ui().messageTexts().back(), "Error al cargar el archivo de impresos:\r\n" +
                                                          (testsupport::tempRoot() / "no.xuq").string());
    pi.objGesMensajes()->strIdioma = "E";
    testsupport::ui().answerMessage(platform::vb::OK);
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(viewer.booAbrirDocumento((testsupport::tempRoot() / "no.xuq").string(), false));
    EXPECT_EQ(testsupport::ui().messageTexts().back().substr(0, 6), "Akatsa");
}

TEST_F(ViewerTest, SavingWritesANewFileAndAsksBeforeReplacing)
{
    manager.strArchivoINI = (testsupport::tempRoot() / "visor.ini").string();
    viewer.objGesDoc = &manager;
    EXPECT_EQ(viewer.strCarpetaGuardar(), QDir::homePath().toStdString());  // nothing kept yet
    ASSERT_TRUE(viewer.booAbrirDocumento(saved(pagesOf(3), "tres.xuq"), false));
    show(viewer);
    viewer.cmdPaginacion_Click(3);
    const fs::path target = testsupport::tempRoot() / "salida" / "copia.xuq";
    fs::create_directories(target.parent_path());
    testsupport::ui().answerFile(target.string());
    viewer.Guardar();
    ASSERT_TRUE(fs::exists(target));
    EXPECT_EQ(viewer.objDocXUQ()->strArchivo, target.string());  // reopened from its first page
    EXPECT_EQ(viewer.lngPaginaMostrada(), 1);
    EXPECT_EQ(viewer.strCarpetaGuardar(), target.parent_path().string() + "/");
    const std::string before = bytesOf(target);
    testsupport::ui().answerFile(target.string());
    testsupport::ui().answerMessage(platform::vb::No);
    put(target, "otro");
    viewer.Guardar();
    EXPECT_EQ(testsupport::ui().messageTexts().back(), "El archivo ya existe. ¿Desea reemplazarlo?");
    EXPECT_EQ(bytesOf(target), "otro");
    fs::remove_all(target.parent_path());
    EXPECT_EQ(viewer.strCarpetaGuardar(), QDir::homePath().toStdString());  // the folder has gone
}

TEST_F(ViewerTest, ThePreviewOpensTheBlankDocumentAndWaitsForTheViewer)
{
    packedui::installPackedUi();
    const std::string blank = saved(pagesOf(2), "blanco.xuq");
    std::string shown;
    QTimer::singleShot(300, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<packedui::F_DOC_XUQ*>(w); v && v != &viewer) {
                shown = v->objDocXUQ() ? v->objDocXUQ()->strArchivo : "";
                v->close();
            }
    });
    testsupport::ui().answerMessage(platform::vb::OK);  // the zip layer's own box
    testsupport::ui().answerMessage(platform::vb::OK);  // the viewer's
    manager.PrevisualizarDocumento((testsupport::tempRoot() / "falta.xuq").string(), blank);
    EXPECT_EQ(shown, blank);
    packed::clsGesDocXUQ::instalarVisor({});
    packed::instalarVentanaEstadoFTP({});
}

}  // namespace
}  // namespace packedtest
