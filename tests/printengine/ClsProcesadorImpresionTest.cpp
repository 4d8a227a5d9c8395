// Start of the print processor over a small definition database.
#include "printengine/ClsProcesadorImpresion.h"

#include "PrintFixture.h"
#include "platform/ComponentRegistry.h"
#include "printengine/PrintEngineComponents.h"
#include "printengine/clsPaginaImpresion.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using namespace printengine;
using printtest::DefinitionDatabase;
using testsupport::ui;

// Starts the processor for document 340. The application name is passed in small letters between
// blanks so that a test can see it come back as PRELMO.
bool start(ClsProcesadorImpresion& pi, DefinitionDatabase& defs, const std::string& language = "C",
           std::int32_t major = 1, std::int32_t minor = 0, std::int32_t revision = 0)
{
    return pi.booIniciar(defs.database(), language, "340", defs.imageFolder(), " prelmo ", major, minor, revision);
}

TEST(PrintProcessor, IsCreatedByClassIdentifierUnderBothNames)
{
    // Registration has to come first: createAs finds a class by the name under which it was
    // registered.
    ASSERT_TRUE(registerPrintEngineComponents());
    for (const char* name : {"Dalvix.ClsProcesadorImpresion", "Sorvix.ClsProcesadorImpresion"}) {
        std::shared_ptr<ClsProcesadorImpresion> pi;
        EXPECT_TRUE(platform::ComponentRegistry::createAs(name, pi)) << name;
        EXPECT_TRUE(pi);
    }
}

TEST(PrintProcessor, LanguageSelectsTheDescriptionAndImageColumns)
{
    struct Case {
        std::string language;
        std::string description;
        std::string image;
    };
    // Blanks and capitals do not matter, and "e" is as good as "eus". An empty or unknown language
    // falls back to the Castilian columns and the start still succeeds.
    const Case cases[] = {
        {" eus ", "Euskarazko orria", "P_EUS.WMF"},
        {"e", "Euskarazko orria", "P_EUS.WMF"},
        {"", "Hoja castellano", "P_CAS.WMF"},
        {"X", "Hoja castellano", "P_CAS.WMF"},
    };
    DefinitionDatabase defs;
    defs.document("340");
    defs.page({.code = "34001", .inicio = "S"});
    for (const Case& c : cases) {
        ClsProcesadorImpresion pi;
        ASSERT_TRUE(start(pi, defs, c.language)) << c.language;
        auto page = pi.objPagina("34001");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->strDescripcion, c.description) << c.language;
        EXPECT_EQ(page->strFichero, c.image) << c.language;
        EXPECT_EQ(pi.strCodigoAplicacion(), "PRELMO");
    }
}

// Page codes must be unique across documents, not just within one. The empty document code passed
// to booIniciar brings in both 340 and 341, so the two pages 34001 meet. Two answers are needed
// because the repeat shows a box and the failed load shows another that names the database.
TEST(PrintProcessor, RepeatedPageCodeFailsTheStart)
{
    DefinitionDatabase defs;
    defs.document("340");
    defs.document("341");
    defs.page({.code = "34001", .inicio = "S"});
    defs.page({.document = "341", .code = "34001"});
    ClsProcesadorImpresion pi;
    ui().answerMessage(platform::vb::OK);
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(pi.booIniciar(defs.database(), "C", "", defs.imageFolder(), "Prelmo", 1, 0, 0));
    ASSERT_EQ(ui().boxes().size(), 2u);
    EXPECT_EQ(ui().boxes()[0].title, "");
    EXPECT_EQ(ui().boxes()[1].text,
              "Error en la carga de la definición de los impresos de '" + defs.database().path() + "'.");
}

TEST(PrintProcessor, SkipsPagesMarkedNullAndSortsNormalAndAnnexPages)
{
    DefinitionDatabase defs;
    defs.document("340");
    // A code that begins with the null marker takes the page out of the load, which leaves two
    // pages of three.
    defs.page({.code = "null:34000", .order = 1});
    defs.page({.code = "34001", .order = 2, .inicio = "S"});
    defs.page({.code = "34002", .order = 3, .anexo = "a"});
    ClsProcesadorImpresion pi;
    ASSERT_TRUE(start(pi, defs));
    EXPECT_EQ(pi.lngNumPaginas(), 2);
    // Page numbers run from 1 to lngNumPaginas. The numbers just outside, 0 and 3, give an empty
    // code.
    EXPECT_EQ(pi.strCodigoPagina(1), "34001");
    EXPECT_EQ(pi.strCodigoPagina(0), "");
    EXPECT_EQ(pi.strCodigoPagina(3), "");
    EXPECT_EQ(pi.colPaginasNormales()->count(), 1);
    // The annex mark is accepted as a small "a", and the code asked for is trimmed.
    EXPECT_TRUE(pi.booEsPaginaAnexo(" 34002 "));
    EXPECT_FALSE(pi.booEsPaginaAnexo("34001"));
    EXPECT_EQ(pi.strPaginaInicioDeclaracion(), "34001");
}

TEST(PrintProcessor, VersionTextAndDevelopmentFlag)
{
    DefinitionDatabase defs;
    defs.document("340");
    struct Case {
        std::int32_t major, minor, revision;
        std::string text;
        bool development;
    };
    // Major and minor are padded to two digits but not cut: 12 and 3 give V1203, 1 and 0 give
    // V0100, and 123 and 3 give V12303. The revision does not appear in the text; of these cases
    // the one with a revision other than 0 is the development version.
    for (const Case& c : {Case{12, 3, 0, "V1203", false}, Case{123, 3, 1, "V12303", true}, Case{1, 0, 0, "V0100", false}}) {
        ClsProcesadorImpresion pi;
        ASSERT_TRUE(start(pi, defs, "C", c.major, c.minor, c.revision));
        EXPECT_EQ(pi.strVersionAplicacion(), c.text);
        EXPECT_EQ(pi.booDesarrollo(), c.development);
    }
}

TEST(PrintProcessor, StartPageOfTheReturnMustBeOne)
{
    const std::string none = "Error Crítico: No se ha definido la pagina de inicio de declaración";
    const std::string several =
        "Error Crítico: Ha definido más de una página de inicio de declaración, consulte el campo "
        "'INICIO_DECLARACION' de la tabla de páginas de la base de datos de lectura.";
    // No start page and two start pages are both errors, each with its own text. The start itself
    // succeeds in both cases; the fault shows when the page is asked for.
    for (int starts : {0, 2}) {
        DefinitionDatabase defs;
        defs.document("340");
        defs.page({.code = "34001", .order = 1, .inicio = starts ? "S" : ""});
        defs.page({.code = "34002", .order = 2, .inicio = starts ? "S" : ""});
        // The annex page is marked as a start page too but must not count. If it did, the round
        // with zero starts would find one and show no error.
        defs.page({.code = "34003", .order = 3, .anexo = "A", .inicio = "S"});
        ClsProcesadorImpresion pi;
        ASSERT_TRUE(start(pi, defs));
        ui().clear();
        ui().answerMessage(platform::vb::OK);
        EXPECT_EQ(pi.strPaginaInicioDeclaracion(), "");
        ASSERT_EQ(ui().boxes().size(), 1u);
        EXPECT_EQ(ui().boxes()[0].text, starts ? several : none);
        // In the style of a VB message box the mask F0 leaves the icon and drops the button
        // choice.
        EXPECT_EQ(ui().boxes()[0].style & 0xF0, platform::vb::Critical);
    }
}

TEST(PrintProcessor, FontOrientationAndCopiesSettings)
{
    ClsProcesadorImpresion pi;
    EXPECT_EQ(pi.strTipoLetra(), "COURIER NEW");
    // A blank name gives COURIER, not the COURIER NEW that a new processor begins with.
    pi.TipoLetra("   ");
    EXPECT_EQ(pi.strTipoLetra(), "COURIER");
    // The comma is the decimal sign. Text that is not a number leaves the size as it was, while an
    // empty text sets it to 0.
    pi.TamañoLetra("9,5");
    EXPECT_DOUBLE_EQ(pi.dblTamañoLetra(), 9.5);
    pi.TamañoLetra("grande");
    EXPECT_DOUBLE_EQ(pi.dblTamañoLetra(), 9.5);
    pi.TamañoLetra("");
    EXPECT_DOUBLE_EQ(pi.dblTamañoLetra(), 0);
    pi.Copias("3");
    EXPECT_EQ(pi.lngCopias(), 3);
    pi.Copias("2,5");
    EXPECT_EQ(pi.lngCopias(), 3);
    // Set to a valid value first, so each wrong code can be seen to show its box and leave the 2
    // in place.
    pi.lngOrientacion(2);
    for (int wrong : {3, 0, -1}) {
        ui().answerMessage(platform::vb::OK);
        pi.lngOrientacion(wrong);
        EXPECT_EQ(pi.lngOrientacion(), 2);
        EXPECT_EQ(ui().boxes().back().text, "Código de orientación de página incorrecto: " + std::to_string(wrong));
    }
}

TEST(PrintProcessor, MissingImageFolderFailsTheStart)
{
    DefinitionDatabase defs;
    defs.document("340");
    ClsProcesadorImpresion pi;
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(pi.booIniciar(defs.database(), "C", "340", defs.imageFolder() + "/nada", "Prelmo", 1, 0, 0));
    EXPECT_EQ(ui().boxes().at(0).text, "No se encuentra la carpeta '" + defs.imageFolder() + "/nada'.");
    // The folder is not kept when the start fails.
    EXPECT_EQ(pi.strCarpetaWMF(), "");
}

// The text given for a table is looked up whole as one name, brackets and semicolon included, and
// the start stops when no table has it. The last check confirms that the pages table is still
// there.
TEST(PrintProcessor, TableNamesMustNameTablesOfTheDatabase)
{
    DefinitionDatabase defs;
    defs.document("340");
    ClsProcesadorImpresion pi;
    ui().answerMessage(platform::vb::OK);
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(pi.booIniciar(defs.database(), "C", "340", defs.imageFolder(), "Prelmo", 1, 0, 0,
                               "WV_DEFIMP_DOCUMENTOS]; DROP TABLE [WV_DEFIMP_PAGINAS"));
    EXPECT_EQ(ui().boxes().at(0).text, "No existe la tabla 'WV_DEFIMP_DOCUMENTOS]; DROP TABLE [WV_DEFIMP_PAGINAS'.");
    EXPECT_TRUE(defs.database().hasTable("WV_DEFIMP_PAGINAS"));
}

TEST(PrintProcessor, PageLookUpsByCode)
{
    DefinitionDatabase defs;
    defs.document("340");
    defs.page({.code = "34001", .inicio = "S"});
    defs.field({.page = "34001", .counter = 105, .px = 1200, .py = 3400});
    defs.field({.page = "34001", .counter = 106, .px = 100, .py = 3400});
    ClsProcesadorImpresion pi;
    ASSERT_TRUE(start(pi, defs));
    EXPECT_TRUE(pi.objPagina("  34001 "));
    // Unlike objPagina, the field count does not trim its code, so the same page with blanks
    // around it gives 0 and no error.
    EXPECT_EQ(pi.lngNumCampos(" 34001 "), 0);
    EXPECT_EQ(pi.lngNumCampos("34001"), 2);
    // Field number 1 is the one added second: both have the same PY, and PX 100 comes before PX
    // 1200. The text gives PX, PY and counter after a leading tab.
    EXPECT_EQ(pi.strCamposGrid(pi, "34001", 1), "\t100\t3400\t106\tS");
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(pi.objPagina("99"));
    EXPECT_EQ(ui().boxes().back().text, "No se pudo recuperar la página '99'.");
    EXPECT_EQ(ui().boxes().back().style, platform::vb::OKOnly);
}

}  // namespace
