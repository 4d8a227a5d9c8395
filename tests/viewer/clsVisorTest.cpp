// The viewer's entry class over the reference database's definitions.
#include "viewer/clsVisor.h"

#include "VisorFixture.h"

#include "platform/ComponentRegistry.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using viewer::clsVisor;

// A "6" record: presenter and one presented declarant.
std::string presentedRecord()
{
    // The adjacent literals join into one of 26 characters (1+3+4+9+9) before the blanks are
    // added, which makes a record of 300 characters.
    return "6" "340" "2014" "B48123459" "12345678Z" + std::string(274, ' ');
}

class Viewer : public ::testing::Test {
protected:
    // Initialising is left to the tests, so that they can first change a setting or the language.
    void SetUp() override
    {
        viewertest::usarDefinicionesOficiales(visor);
    }
    clsVisor visor;
};

// A pattern of blanks counts as none, like an empty one. The second call has a pattern, so it gets
// as far as the database path. Two boxes in all show that each refusal tells one reason; each
// answer is queued before the call that asks for it.
TEST_F(Viewer, RefusesAConfigurationWithoutPatternsOrDatabase)
{
    visor.strMascaraFicDisquete = "  ";
    visor.strMascaraFicInternet = "";
    testsupport::ui().answerMessage(1);
    EXPECT_FALSE(visor.booInicializar());
    visor.strMascaraFicInternet = "*.zip";
    visor.strBDL = "/nada/DEF.MDB";
    testsupport::ui().answerMessage(1);
    EXPECT_FALSE(visor.booInicializar());
    ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "Debe consignar al menos una de las máscaras.");
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "XUQ");
    EXPECT_EQ(testsupport::ui().boxes()[1].text, "Falta (o no existe) la base de datos de lectura.'/nada/DEF.MDB'");
}

// The language is set before initialising, and both the messages and the record descriptions are
// then expected in Basque.
TEST_F(Viewer, LoadsItsDefinitionsAndTellsARecordsFormat)
{
    visor.strIdioma = "E";
    ASSERT_TRUE(visor.booInicializar());
    EXPECT_EQ(visor.objGesMsg->strMensaje("M_LBLSALIR"), "Irten");
    EXPECT_EQ(visor.strObtenerDescripcion("6"), "Aurkeztutako aitortzailea");
    EXPECT_EQ(visor.strObtenerFormato(presentedRecord()), "6");
    EXPECT_EQ(visor.strObtenerValorCampo(presentedRecord(), "NIF_DECLARANTE"), "12345678Z");
    runtime::Collection fields;
    ASSERT_TRUE(visor.booFTO_CamposValoresCOL(presentedRecord(), fields));
    EXPECT_EQ(fields.count(), 6);
    // A record no format identifies, with no format for unknown records.
    EXPECT_EQ(visor.strObtenerFormato("Z" + std::string(499, ' ')), "");
    // Failing to identify a record is an ordinary result, told by the empty format and not by a
    // message.
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(Viewer, AnUnknownRecordTakesTheFormatForUnknownRecordsWhenItFits)
{
    ASSERT_TRUE(visor.booInicializar());
    visor.strFormatoDesconocido = "6";
    // Its first character is replaced by the format's before the check.
    EXPECT_EQ(visor.strObtenerFormato("Z" + presentedRecord().substr(1)), "6");
    // With its first character replaced this becomes "6340xxxx", eight characters that do not fit
    // format "6".
    EXPECT_EQ(visor.strObtenerFormato("Z340xxxx"), "");
    // An empty record does bring up a message, so an answer has to be waiting.
    testsupport::ui().answerMessage(1);
    EXPECT_EQ(visor.strObtenerFormato(""), "");
    ASSERT_FALSE(testsupport::ui().boxes().empty());
    EXPECT_EQ(testsupport::ui().boxes().back().title, "");
}

// The installed choice stands for the dialog: returning false means cancelled. The first call does
// not reach it, because booPosibilidadElegirImpresora is still off, so four calls ask three times.
TEST_F(Viewer, PrinterChoiceOnlyWhenAllowed)
{
    int asked = 0;
    viewer::installPrinterChoice([&asked](clsVisor&, const std::string& title) {
        ++asked;
        return title != "cancelar";
    });
    bool cancelled = false;
    visor.ElegirImpresora("Listado", cancelled);
    EXPECT_EQ(asked, 0);
    visor.booPosibilidadElegirImpresora = true;
    visor.ElegirImpresora("Listado", cancelled);
    EXPECT_FALSE(cancelled);
    visor.ElegirImpresora("cancelar", cancelled);
    EXPECT_TRUE(cancelled);
    // The choice accepts here, yet the flag stays true from the call before: a caller must clear
    // it before asking again.
    visor.ElegirImpresora("Listado", cancelled);
    EXPECT_TRUE(cancelled);  // never set back
    EXPECT_EQ(asked, 3);
    // The choice is shared by all viewers and holds a reference to the local counter, so it must
    // be removed before the test returns. The checks above are EXPECTs, which do not leave the
    // test early.
    viewer::installPrinterChoice({});
}

// Registering comes first, since createAs looks the class up by its name. The ASSERT guards the
// pointer used below it.
TEST_F(Viewer, IsCreatedByItsClassName)
{
    viewer::registerComponents();
    std::shared_ptr<clsVisor> created;
    ASSERT_TRUE(platform::ComponentRegistry::createAs("Lomtra.clsVisor", created));
    EXPECT_EQ(created->strNombre, "VISOR");
    EXPECT_EQ(created->lngTamaño, 7);
}

}  // namespace
