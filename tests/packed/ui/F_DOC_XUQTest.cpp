// The viewer of packed documents, driven as a user drives it: documents
// chosen, pages shown and moved, drafts printed.
#include "../PackedFixture.h"

#include "base/clsB64.h"
#include "packed/ui/F_DOC_XUQ.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "base/clsGesMSG.h"
#include "support/FormTest.h"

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

}  // namespace
}  // namespace packedtest
