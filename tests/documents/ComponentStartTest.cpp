// The show operation: the component's start, the window it opens with the
// persons handed over, and the shutdown that releases every manager.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/clsInterfazAlmacDAO36.h"
#include "documents/DocumentsFixture.h"
#include "documents/VARGLOBAL.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "runtime/Text.h"

namespace {

using documents::TipoDocumento;
using testsupport::ui;

// Runs a letter's Mostrar from start to shutdown with a recording callback in place of the
// document window. The callback copies what it is given into Shown, because the component's
// managers are already released when Mostrar returns and the tests can look. The tests vary the
// database paths, the language and the persons assigned beforehand, then compare the record and
// check that the globals are empty. The counts and the key start at -1, so a window that never
// opened differs from one that received empty collections or key 0.
struct Shown {
    int times = 0;
    std::string language, model, writable;
    int taxpayerKeys = -1, representativeKeys = -1;
    std::string representativeNif, representativeName;
    std::int32_t key = -1;
};

class ComponentStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        userDatabase = testsupport::installFolder() / "TQ340W14.MDB";
        std::filesystem::create_directories(userDatabase.parent_path());
        // copy_file without options throws when the target exists, so each test needs an install
        // folder that does not hold this database yet.
        std::filesystem::copy_file(testsupport::programFolder() / "TQ340W14VB.MDB", userDatabase);
        documents::InstalarVentanaDocumento([this](documents::clsDocumento& letter,
                                                   const runtime::CollectionPtr& taxpayer,
                                                   const runtime::CollectionPtr& representative,
                                                   const std::string& language, const std::string& model) {
            ++shown.times;
            shown.language = language;
            shown.model = model;
            // The path has to be read here, while the window is open: the writing connection is
            // one of the globals released before Mostrar returns.
            shown.writable = documents::escritura().Dtb->path();
            shown.taxpayerKeys = taxpayer->count();
            shown.representativeKeys = representative->count();
            shown.representativeNif = documents::strTextoClave(*representative, "NIF");
            shown.representativeName = documents::strTextoClave(*representative, "NOM");
            shown.key = letter.lngSecuencia;
        });
    }
    // The callback captures this fixture, so it is removed before the fixture is destroyed; a
    // later Mostrar would otherwise write into a dead object.
    void TearDown() override { documents::InstalarVentanaDocumento(nullptr); }

    // Looks at the two database connections, the managers of messages, screens, objects and SQL
    // connections, and the print processor. A new global manager has to be added here to be
    // covered.
    static bool everyManagerReleased()
    {
        const documents::VARGLOBAL& g = documents::globales();
        return !g.gobjBDEscritura && !g.gobjBDLectura && !g.gobjGestorMensajes && !g.gobjGestorPantallas &&
               !g.gobjGestorObjetos && !g.gobjGestorConexSQL && !g.gobjProcesadorImpresion;
    }

    std::filesystem::path userDatabase;
    Shown shown;
};

TEST_F(ComponentStartTest, MissingReferenceDatabaseIsToldAndNoWindowOpens)
{
    documents::clsRequerimiento letter;
    // Only the writable database is given. strBDProgramaAyuda stays unset, and that is what stops
    // the start with a single message.
    letter.strBDEscrituraTQ = userDatabase.string();
    ui().answerMessage(platform::vb::OK);
    letter.Mostrar("C", "340", false);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].text, "Falta pasar el parámetro de la base de datos");
    EXPECT_EQ(shown.times, 0);
    // A start that fails half way must also leave no manager behind, or the next letter would
    // begin with stale globals.
    EXPECT_TRUE(everyManagerReleased());
}

TEST_F(ComponentStartTest, NoWritableDatabaseIsTheUsersCopyOfTheComponentsOwn)
{
    documents::clsRecurso letter;
    letter.strBDProgramaAyuda = (testsupport::programFolder() / "TQ340R14.MDB").string();
    letter.Mostrar("E", "340", false);
    // With strBDEscrituraTQ unset, the component works on DAW13.MDB in the _DA folder of the
    // installation, and the file exists once the letter has been shown.
    const std::filesystem::path copy = testsupport::installFolder() / "_DA" / "DAW13.MDB";
    EXPECT_EQ(shown.times, 1);
    EXPECT_EQ(shown.writable, copy.string());
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(shown.language, "E");
    EXPECT_EQ(letter.strModelo(), "340");
    EXPECT_TRUE(everyManagerReleased());
}

TEST_F(ComponentStartTest, OnlyTheRepresentativesNifGivesTwelveKeysAndNoTaxpayer)
{
    documents::clsRectificacion letter;
    letter.strBDProgramaAyuda = (testsupport::programFolder() / "TQ340R14.MDB").string();
    letter.strBDEscrituraTQ = userDatabase.string();
    letter.lngSecuencia = 7;
    // The first argument picks the person: true is the representative, false the taxpayer.
    letter.AsignarNIF(true, "B48123459");
    letter.Mostrar("Castellano", "340", true);
    EXPECT_EQ(shown.times, 1);
    // The long name Castellano reaches the window as the code C.
    EXPECT_EQ(shown.language, "C");
    // Assigning one value is enough for the window to get the full set of twelve keys, with the
    // name empty, while the untouched taxpayer stays an empty collection.
    EXPECT_EQ(shown.representativeKeys, 12);
    EXPECT_EQ(shown.representativeNif, "B48123459");
    EXPECT_EQ(shown.representativeName, "");
    EXPECT_EQ(shown.taxpayerKeys, 0);
    // A new letter has no key until it is first stored.
    EXPECT_EQ(shown.key, 0);
}

TEST_F(ComponentStartTest, TheSameKeyAssignedTwiceKeepsTheFirstValue)
{
    documents::clsRequerimiento letter;
    ui().answerMessage(platform::vb::OK);
    letter.AsignarNombre(false, "PRIMERO");
    letter.AsignarNombre(false, "SEGUNDO");
    // The second assignment is refused with one untitled message; it does not overwrite, so
    // PRIMERO stays.
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].title, "");
    EXPECT_EQ(documents::strTextoClave(*letter.colContribuyente(), "NOM"), "PRIMERO");
}

TEST_F(ComponentStartTest, TheLetterIsReachedByMemberName)
{
    documents::clsRequerimiento letter;
    runtime::Variant result;
    // A data member is set by invoking its name with the new value as the single argument; a
    // method takes its arguments in their declared order, as AsignarNIF does below.
    platform::Arguments path = {runtime::Variant(std::string("ref.mdb"))};
    ASSERT_TRUE(letter.invoke("strBDProgramaAyuda", path, result));
    EXPECT_EQ(letter.strBDProgramaAyuda, "ref.mdb");
    platform::Arguments person = {runtime::Variant(false), runtime::Variant(std::string("12345678Z"))};
    ASSERT_TRUE(letter.invoke("AsignarNIF", person, result));
    EXPECT_TRUE(letter.booContribuyenteAsignado());
    platform::Arguments none;
    // An unknown name is reported by the return value: this kind of letter has no MostrarRecurso.
    EXPECT_FALSE(letter.invoke("MostrarRecurso", none, result));
}

}  // namespace
