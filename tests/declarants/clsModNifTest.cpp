// The change of a declarant's tax identifier: the returns' identifiers, their
// marks and book files follow the NIF; the paths of a duplicate key, of a new
// NIF with a person row only, of a registered NIF the user declines; and a
// rename or a write that fails leaves every row and file as it was.
#include "declarants/clsModNifPrivada.h"

#include "declarants/DeclarantsFixture.h"
#include "declarants/clsDeclarante.h"

#include "app/TQ340_MAIN.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "importer/clsGestorMarImpTQ.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"

namespace {

using declarants::clsDeclarante;
using declarants::clsModNifPrivada;

// Moves the declarant 11111111H to another NIF through clsModNifPrivada and checks that rows,
// marks and book files change together or not at all. SetUp stores the declarant with two returns,
// and change runs the move with a new owner object each time. The outcome has three parts: the
// result, a message, and a flag that is set when the new key already exists. After a refused or
// failed move, expectUnchanged compares the tables and files with what SetUp left.
class ModNif : public declarantstest::DeclarantsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: saving the declarant and adding returns need its database
        // and services.
        DeclarantsTest::SetUp();
        // TQ340_MAIN keeps a work folder of its own, apart from the one in the book services, and
        // both must name the same place.
        TQ340_MAIN::gstrCarpetaTrabajo(workFolder.string());
        ASSERT_TRUE(clsDeclarante().booGUARDAR(*declarant("11111111H", "ONE"), true, "C"));
        addReturn("11111111H", "11111111H_20140101000000_001");
        addReturn("11111111H", "11111111H_20140201000000_002");
        // Only the second return is marked, so a test can see that a mark stays with its own
        // return.
        ASSERT_TRUE(clsGestorMarImpTQ().booMarcar("11111111H_20140201000000_002",
                                                  TQ340_MAIN::globales().gobjBDEscritura->Dtb.get()));
    }

    bool change(const std::string& to, std::string& message, bool& existing, const std::string& language = "C")
    {
        clsModNifPrivada owner(language);
        // The owner's messages are loaded before the change, which may have to show or return
        // them.
        EXPECT_TRUE(owner.booCargarMensajes());
        return owner.booCambiarNif("11111111H", to, message, existing);
    }

    void expectUnchanged()
    {
        EXPECT_EQ(rows("SELECT COUNT(*) FROM DECLARANTES WHERE NIF = '11111111H'"), std::vector<std::string>{"1"});
        EXPECT_EQ(rows("SELECT IDENTIFICATIVO, NIF FROM DECLARACIONES ORDER BY 1"),
                  (std::vector<std::string>{"11111111H_20140101000000_001|11111111H",
                                            "11111111H_20140201000000_002|11111111H"}));
        EXPECT_EQ(rows("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION"),
                  std::vector<std::string>{"11111111H_20140201000000_002"});
        EXPECT_TRUE(std::filesystem::exists(bookFile("11111111H_20140101000000_001")));
        EXPECT_TRUE(std::filesystem::exists(bookFile("11111111H_20140201000000_002")));
        // A move that fails at the second return may have renamed the first file already; this
        // shows that nothing is left under the new NIF.
        EXPECT_FALSE(std::filesystem::exists(bookFile("22222222J_20140101000000_001")));
    }
};

TEST_F(ModNif, TheReturnsTheirMarksAndBookFilesFollowTheNewNif)
{
    std::string message;
    // Starts as true to show that a successful change clears it.
    bool existing = true;
    ASSERT_TRUE(change("22222222J", message, existing)) << message;
    EXPECT_EQ(message, "");
    EXPECT_FALSE(existing);
    EXPECT_EQ(rows("SELECT NIF FROM DECLARANTES"), std::vector<std::string>{"22222222J"});
    // The person row is copied and not moved, so the old NIF keeps its own.
    EXPECT_EQ(rows("SELECT NIF, NOMBRE FROM PERSONAS ORDER BY 1"),
              (std::vector<std::string>{"11111111H|ONE", "22222222J|ONE"}));
    // Only the part before the first underscore changes; 11111111H_20140101000000_001 keeps its
    // time and number.
    EXPECT_EQ(rows("SELECT IDENTIFICATIVO, NIF FROM DECLARACIONES ORDER BY 1"),
              (std::vector<std::string>{"22222222J_20140101000000_001|22222222J",
                                        "22222222J_20140201000000_002|22222222J"}));
    EXPECT_EQ(rows("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION"),
              std::vector<std::string>{"22222222J_20140201000000_002"});
    EXPECT_TRUE(std::filesystem::exists(bookFile("22222222J_20140101000000_001")));
    EXPECT_TRUE(std::filesystem::exists(bookFile("22222222J_20140201000000_002")));
    EXPECT_FALSE(std::filesystem::exists(bookFile("11111111H_20140101000000_001")));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(ModNif, ANewNifWithOnlyAPersonRowTakesTheCopyOfTheOldOne)
{
    execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'STALE')");
    std::string message;
    bool existing = false;
    ASSERT_TRUE(change("22222222J", message, existing)) << message;
    // The name "STALE" is replaced by that of the old NIF's person.
    EXPECT_EQ(rows("SELECT NIF, NOMBRE FROM PERSONAS ORDER BY 1"),
              (std::vector<std::string>{"11111111H|ONE", "22222222J|ONE"}));
}

TEST_F(ModNif, ADeclarantsNifIsADuplicateAndADeclinedQuestionChangesNothing)
{
    ASSERT_TRUE(clsDeclarante().booGUARDAR(*declarant("22222222J", "TWO"), true, "C"));
    clsModNifPrivada owner("E");
    std::string message;
    // The NIF is trimmed before the comparison, so the blanks do not hide the duplicate.
    EXPECT_FALSE(owner.booValidarNif("DECLARANTES", " 22222222J ", message));
    EXPECT_EQ(message, TQ340_MAIN::strObtenerMensaje("CLS", 42, "E"));
    // PERSONAS is refused as an object although this NIF is stored nowhere.
    EXPECT_FALSE(owner.booValidarNif("PERSONAS", "33333333P", message));
    EXPECT_EQ(message, "Ezin da 'PERSONAS' objektuaren IFZa aldatu.");
    clsModNifPrivada castilian("C");
    EXPECT_FALSE(castilian.booValidarNif("PERSONAS", "33333333P", message));
    EXPECT_EQ(message, "No se puede modificar Nif del objeto 'PERSONAS'.");

    bool existing = false;
    for (const int answer : {platform::vb::No, platform::vb::Cancel}) {
        testsupport::ui().answerMessage(answer);
        // Declining gives False with an empty message and the flag clear, which tells it apart
        // from an error.
        EXPECT_FALSE(change("22222222J", message, existing));
        EXPECT_EQ(message, "");
        EXPECT_FALSE(existing);
        expectUnchanged();
    }
    ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Ardenako Kontseilua");
    // The question shows the registered declarant's NIF and name between its two message texts.
    EXPECT_EQ(testsupport::ui().boxes()[0].text, TQ340_MAIN::strObtenerMensaje("NIF", 1, "C") +
                                                     "\r\n\r\n22222222J - TWO\r\n\r\n" +
                                                     TQ340_MAIN::strObtenerMensaje("NIF", 2, "C"));
    // Yes: the update meets the other declarant's key.
    testsupport::ui().answerMessage(platform::vb::Yes);
    // Yes does not merge the two declarants: the change goes on until the duplicate key stops it,
    // and then the flag is set.
    EXPECT_FALSE(change("22222222J", message, existing));
    EXPECT_TRUE(existing);
    EXPECT_EQ(message, TQ340_MAIN::strObtenerMensaje("CLS", 42, "C"));
    EXPECT_EQ(rows("SELECT NIF FROM DECLARANTES ORDER BY 1"), (std::vector<std::string>{"11111111H", "22222222J"}));
}

TEST_F(ModNif, ARenameThatFailsLeavesRowsAndFilesAsTheyWere)
{
    // The second return's new file name is taken.
    std::filesystem::create_directories(bookFile("22222222J_20140201000000_002"));
    std::string message;
    bool existing = false;
    // The first return's new name is free and only the second one's is taken, so a rename already
    // done has to be undone.
    EXPECT_FALSE(change("22222222J", message, existing));
    EXPECT_NE(message, "");
    expectUnchanged();
    // The copy of the person made for the new NIF is gone as well.
    EXPECT_EQ(rows("SELECT NIF FROM PERSONAS"), std::vector<std::string>{"11111111H"});
}

TEST_F(ModNif, NoPersonRowForTheOldNifFailsWithoutAMessage)
{
    execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('33333333P', 'X')");
    execute("INSERT INTO DECLARANTES (NIF) VALUES ('33333333P')");
    db::Error error;
    // Foreign keys forbid a declarant without its person, so they are off just for this deletion
    // and on again before the change runs.
    ASSERT_TRUE(TQ340_MAIN::globales().gobjBDEscritura->Dtb->executeNative(
        "PRAGMA foreign_keys = OFF; DELETE FROM PERSONAS WHERE NIF = '33333333P'; PRAGMA foreign_keys = ON", error))
        << error.description;
    clsModNifPrivada owner;
    std::string message = "x";
    bool existing = false;
    EXPECT_FALSE(owner.booCambiarNif("33333333P", "44444444A", message, existing));
    // The "x" is cleared although the change fails, so the caller gets no text to show.
    EXPECT_EQ(message, "");
}

}  // namespace
