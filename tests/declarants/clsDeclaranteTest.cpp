// The declarant between its rows and its instance: saving and loading with
// quotes in the names, the duplicate insert, updates and loads of what is not
// stored, the deletion with its returns, marks and book files, validation and
// the derived field.
#include "declarants/clsDeclarante.h"

#include "declarants/DeclarantsFixture.h"

#include "app/TQ340_MAIN.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "importer/clsGestorMarImpTQ.h"
#include "platform/UserInterface.h"

namespace {

using declarants::clsDeclarante;
using Declarante = declarantstest::DeclarantsTest;

// Drives clsDeclarante against the user database and compares both sides, the rows through SQL and
// the loaded instance through value. A declarant is stored as two rows with the same NIF, its name
// in PERSONAS and its contact data in DECLARANTES. booGUARDAR inserts or updates them according to
// its flag; booCargar loads them into record data under the key DECLARANTE, while booBAS_MEM fills
// a bare instance. Deletion reaches further, to the returns, their import marks and their book
// files. Each test starts without boxes and queues an answer before each one it expects.
TEST_F(Declarante, QuotesInNamesSurviveSaveLoadModifyAndDelete)
{
    const std::vector<std::string> names = {"O'Neill, Seán", "Talleres \"El Puente\" S.L.", "'\"';--"};
    clsDeclarante service;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Gives 11111110H, 11111111H and 11111112H, one declarant for each name.
        const std::string nif = "1111111" + std::to_string(i) + "H";
        // The contact kind is empty so that the contact can keep a text of its own; kind D stands
        // for the declarant's own name.
        const auto data = declarant(nif, names[i], "", names[i] + " (contacto)");
        ASSERT_TRUE(service.booGUARDAR(*data, true, "C")) << names[i];

        runtime::Collection loaded;
        // Asks for " 11111110h " in the first round: the load trims the blanks and puts the letter
        // in capitals before it looks for the row.
        ASSERT_TRUE(service.booCargar(loaded, " " + nif.substr(0, 8) + "h ")) << names[i];
        EXPECT_EQ(value(loaded, "DECLARANTE", "NOM"), names[i]);
        EXPECT_EQ(value(loaded, "DECLARANTE", "NOM_CONTACTO"), names[i] + " (contacto)");
        EXPECT_EQ(value(loaded, "DECLARANTE", "TEL_CONTACTO"), "944000000");

        set(loaded, "DECLARANTE", "NOM", runtime::Variant(names[i] + "'2\""));
        // With the flag false the same data updates the stored rows instead of adding new ones.
        ASSERT_TRUE(service.booGUARDAR(loaded, false, "C"));
        runtime::Collection again;
        ASSERT_TRUE(service.booBAS_MEM(again, nif));
        // The changed name ends in both kinds of quote, so the update has to carry them as well as
        // the insert did.
        EXPECT_EQ(rows("SELECT NOMBRE FROM PERSONAS WHERE NIF = '" + nif + "'"),
                  std::vector<std::string>{names[i] + "'2\""});
    }
    // Three rows after three inserts and three updates: no update added a declarant.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DECLARANTES"), std::vector<std::string>{"3"});
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(service.booELIMINAR_NIF("1111111" + std::to_string(i) + "h"));
    // Deleting a declarant takes its person row too, not only the row in DECLARANTES.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM PERSONAS"), std::vector<std::string>{"0"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DECLARANTES"), std::vector<std::string>{"0"});
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// Runs once for each language; the language given to booGUARDAR selects both the title and the
// text of the warning.
TEST_F(Declarante, InsertOverAStoredDeclarantWarnsAndKeepsTheRows)
{
    const struct {
        const char* language;
        const char* title;
    } cases[] = {
        {"C", "AVISO: Alta de declarante"},
        {"E", "OHARRA: Aitortzaile-alta"},
    };
    clsDeclarante service;
    for (const auto& c : cases) {
        // Declarants are deleted before persons and inserted after them, because a declarant row
        // refers to its person by foreign key.
        execute("DELETE FROM DECLARANTES");
        execute("DELETE FROM PERSONAS");
        execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'STORED')");
        execute("INSERT INTO DECLARANTES (NIF, TEL_CONTACTO) VALUES ('11111111H', '111')");
        // Drops the box of the case before, so that the count and position 0 below belong to this
        // one.
        testsupport::ui().clear();
        testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_FALSE(service.booGUARDAR(*declarant("11111111H", "NEW NAME"), true, c.language)) << c.language;
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
        EXPECT_EQ(testsupport::ui().boxes()[0].title, c.title);
        EXPECT_EQ(testsupport::ui().boxes()[0].text, TQ340_MAIN::strObtenerMensaje("CLS", 3, c.language));
        EXPECT_EQ(testsupport::ui().boxes()[0].style, platform::vb::Information);
        // The name and the phone are still the stored ones, so the refused insert wrote to neither
        // table.
        EXPECT_EQ(rows("SELECT NOMBRE FROM PERSONAS"), std::vector<std::string>{"STORED"});
        EXPECT_EQ(rows("SELECT TEL_CONTACTO FROM DECLARANTES"), std::vector<std::string>{"111"});
    }
    // If both languages had the same text, the comparison in the loop could not tell which one was
    // shown.
    EXPECT_NE(TQ340_MAIN::strObtenerMensaje("CLS", 3, "E"), TQ340_MAIN::strObtenerMensaje("CLS", 3, "C"));
}

// A person row left behind, by a change of NIF for instance, becomes the new
// declarant's person: its declarant row is added and its name stays.
TEST_F(Declarante, InsertOverAStalePersonRowAddsTheDeclarantAndKeepsThePerson)
{
    clsDeclarante service;
    execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'STORED')");
    // The same insert as in the test before, but without a row in DECLARANTES: a person row alone
    // is no duplicate.
    EXPECT_TRUE(service.booGUARDAR(*declarant("11111111H", "NEW NAME"), true, "C"));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    EXPECT_EQ(rows("SELECT NOMBRE FROM PERSONAS"), std::vector<std::string>{"STORED"});
    // The phone is the default of the declarant helper, so the contact data is the new one
    // although the name is not.
    EXPECT_EQ(rows("SELECT NIF || '/' || TEL_CONTACTO FROM DECLARANTES"),
              std::vector<std::string>{"11111111H/944000000"});

    runtime::Collection loaded;
    ASSERT_TRUE(service.booCargar(loaded, "11111111H"));
    // The name comes from PERSONAS, so the load gives the kept one and not the one passed to the
    // insert.
    EXPECT_EQ(value(loaded, "DECLARANTE", "NOM"), "STORED");
    EXPECT_TRUE(service.booELIMINAR_NIF("11111111H"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM PERSONAS"), std::vector<std::string>{"0"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DECLARANTES"), std::vector<std::string>{"0"});
}

// Deleting what is not stored deletes no row but takes the NIF's returns'
// import marks, those of another NIF it begins left alone.
TEST_F(Declarante, DeletingANifThatIsNotStoredTakesItsMarksAndSucceeds)
{
    clsDeclarante service;
    execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222JX', 'OTHER')");
    clsGestorMarImpTQ marks;
    // A plain pointer into the global connection, which owns the database until tearDownWorld.
    db::Database* database = TQ340_MAIN::globales().gobjBDEscritura->Dtb.get();
    ASSERT_TRUE(marks.booMarcar("22222222J_20140101000000_001", database));
    // This identifier also begins with "22222222J", but an X follows where the other has its
    // underscore. Matching by the bare NIF would delete this mark too.
    ASSERT_TRUE(marks.booMarcar("22222222JX_20140101000000_002", database));

    // The NIF is trimmed and put in capitals here as well; the marks are stored under the capital
    // letter.
    EXPECT_TRUE(service.booELIMINAR_NIF(" 22222222j "));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    EXPECT_FALSE(marks.booMarcado("22222222J_20140101000000_001", database));
    EXPECT_TRUE(marks.booMarcado("22222222JX_20140101000000_002", database));
    EXPECT_EQ(rows("SELECT NIF FROM PERSONAS"), std::vector<std::string>{"22222222JX"});
}

TEST_F(Declarante, UpdatesOfWhatIsNotStoredFailAndLoadsGiveTheDefaults)
{
    clsDeclarante service;
    testsupport::ui().answerMessage(platform::vb::OK);
    // An update that finds no row is a failure with a box of its own, and it must not turn into an
    // insert.
    EXPECT_FALSE(service.booGUARDAR(*declarant("22222222J", "NOBODY"), false, "C"));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "(Declarante) MEM->BAS");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM PERSONAS"), std::vector<std::string>{"0"});

    // Unknown: True, with the NIF in capitals and the defaults.
    runtime::Collection unknown;
    // An unknown NIF is no error for booCargar: it leaves a declarant ready to be filled in.
    EXPECT_TRUE(service.booCargar(unknown, " 22222222j "));
    EXPECT_EQ(value(unknown, "DECLARANTE", "NIF"), "22222222J");
    EXPECT_EQ(value(unknown, "DECLARANTE", "TIPO_CON"), "D");

    // A person without its declarant row: False, with the person's name.
    execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('33333333P', 'ONLY PERSON')");
    auto person = runtime::Collection::create();
    // The person is read before the declarant row is missed, so the instance is partly filled
    // although the result is False.
    EXPECT_FALSE(service.booBAS_MEM(*person, "33333333P"));
    runtime::Collection personData;
    // value expects record data, so the bare instance is put under its object name first.
    personData.add(runtime::Variant(person), "DECLARANTE");
    EXPECT_EQ(value(personData, "DECLARANTE", "NOM"), "ONLY PERSON");

    // An empty NIF is a new declarant, read from nowhere.
    runtime::Collection empty;
    // Blanks alone count as an empty NIF.
    EXPECT_TRUE(service.booBAS_MEM(empty, "  "));
    // booBAS_MEM puts the properties straight into the collection it is given, so they are found
    // here without an object name.
    EXPECT_TRUE(empty.contains("NIF"));
    EXPECT_EQ(*empty.find("TIPO_CON")->stringPtr(), "D");

    // Loading into a record that holds a declarant already is a failure.
    testsupport::ui().answerMessage(platform::vb::OK);
    // personData got its DECLARANTE entry above, and the load does not replace it.
    EXPECT_FALSE(service.booCargar(personData, "33333333P"));
    EXPECT_EQ(testsupport::ui().boxes().back().title, "(Modelo 340) Carga Declarante-Representante");

    // Existence depends on the row in DECLARANTES; this NIF has only its person row.
    EXPECT_FALSE(service.booExisteNifDecte("33333333P"));
    EXPECT_FALSE(service.booExisteNifDecte(""));
    ASSERT_TRUE(service.booGUARDAR(*declarant("44444444A", "X"), true, "C"));
    EXPECT_TRUE(service.booExisteNifDecte(" 44444444A "));
    // Blanks around the NIF are dropped, but quotes belong to the value and match nothing.
    EXPECT_FALSE(service.booExisteNifDecte("\"44444444A\""));
}

TEST_F(Declarante, DeletionTakesTheReturnsTheirMarksAndBookFilesButNoOtherDeclarants)
{
    clsDeclarante service;
    ASSERT_TRUE(service.booGUARDAR(*declarant("11111111H", "ONE"), true, "C"));
    // This NIF is the other one without its letter, so a comparison by prefix would mix up the two
    // declarants.
    ASSERT_TRUE(service.booGUARDAR(*declarant("11111111", "PREFIX OF ONE"), true, "C"));
    addReturn("11111111H", "11111111H_20140101000000_001");
    addReturn("11111111H", "11111111H_20140201000000_002");
    addReturn("11111111", "11111111_20140101000000_003");
    clsGestorMarImpTQ marks;
    db::Database* database = TQ340_MAIN::globales().gobjBDEscritura->Dtb.get();
    // Only one of the first declarant's two returns is marked, so its deletion meets a return with
    // a mark and one without.
    ASSERT_TRUE(marks.booMarcar("11111111H_20140201000000_002", database));
    ASSERT_TRUE(marks.booMarcar("11111111_20140101000000_003", database));

    // A NIF that begins the other declarant's leaves that one's marks alone.
    ASSERT_TRUE(service.booELIMINAR_NIF("11111111"));
    EXPECT_TRUE(marks.booMarcado("11111111H_20140201000000_002", database));
    EXPECT_FALSE(marks.booMarcado("11111111_20140101000000_003", database));
    // The shorter NIF is stored again, with its return and mark, to test the opposite direction:
    // deleting the longer one must not touch it.
    ASSERT_TRUE(service.booGUARDAR(*declarant("11111111", "PREFIX OF ONE"), true, "C"));
    addReturn("11111111", "11111111_20140101000000_003");
    ASSERT_TRUE(marks.booMarcar("11111111_20140101000000_003", database));

    ASSERT_TRUE(service.booELIMINAR_NIF("11111111H"));
    EXPECT_EQ(rows("SELECT NIF FROM PERSONAS"), std::vector<std::string>{"11111111"});
    EXPECT_EQ(rows("SELECT NIF FROM DECLARANTES"), std::vector<std::string>{"11111111"});
    EXPECT_EQ(rows("SELECT IDENTIFICATIVO FROM DECLARACIONES"),
              std::vector<std::string>{"11111111_20140101000000_003"});
    EXPECT_FALSE(marks.booMarcado("11111111H_20140201000000_002", database));
    EXPECT_TRUE(marks.booMarcado("11111111_20140101000000_003", database));
    EXPECT_FALSE(std::filesystem::exists(bookFile("11111111H_20140101000000_001")));
    EXPECT_FALSE(std::filesystem::exists(bookFile("11111111H_20140201000000_002")));
    EXPECT_TRUE(std::filesystem::exists(bookFile("11111111_20140101000000_003")));
    // Counts everything left in the folder. Deletion moves the files aside under another name
    // first, and this shows that none of those remains either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(workFolder / "Datos"),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// Deletion is all or nothing. With two returns, a file that was moved aside before the other one
// failed has to come back under its own name.
TEST_F(Declarante, ABookFileThatCannotBeRemovedKeepsEveryRowAndFile)
{
    clsDeclarante service;
    ASSERT_TRUE(service.booGUARDAR(*declarant("11111111H", "ONE"), true, "C"));
    addReturn("11111111H", "11111111H_20140101000000_001");
    addReturn("11111111H", "11111111H_20140201000000_002");
    // A folder standing where the second return's file is moved aside.
    std::filesystem::create_directories(bookFile("11111111H_20140201000000_002").string() + ".borrar/x");

    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(service.booELIMINAR_NIF("11111111H"));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    // The text names the file that could not be moved, which is the second return's.
    EXPECT_EQ(testsupport::ui().boxes()[0].text,
              "No se pudo eliminar el fichero de la declaracion\n\n" + bookFile("11111111H_20140201000000_002").string());
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Ardenako Kontseilua");
    EXPECT_EQ(rows("SELECT NIF FROM PERSONAS"), std::vector<std::string>{"11111111H"});
    EXPECT_EQ(rows("SELECT NIF FROM DECLARANTES"), std::vector<std::string>{"11111111H"});
    // The rows of both returns stay, also that of the return whose file could be moved.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DECLARACIONES"), std::vector<std::string>{"2"});
    EXPECT_TRUE(std::filesystem::exists(bookFile("11111111H_20140101000000_001")));
    EXPECT_TRUE(std::filesystem::exists(bookFile("11111111H_20140201000000_002")));
}

TEST_F(Declarante, ValidationGivesTheFirstErrorAndShowsItOnlyWhenAsked)
{
    clsDeclarante service;
    const auto data = declarant("12345678A", "");  // wrong check letter, no name
    // The markers show whether the call writes the object and the property at all.
    std::string object = "untouched", property = "untouched", message;
    // Without showing, the error comes back only as text; object and property keep their values.
    EXPECT_FALSE(service.booVALIDAR(*data, "C", object, property, false, message));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(object, "untouched");
    EXPECT_EQ(property, "untouched");
    EXPECT_TRUE(testsupport::ui().boxes().empty());

    testsupport::ui().answerMessage(platform::vb::OK);
    std::string shown;
    // The same data with showing asked for: now a box appears, and object and property tell where
    // the error is.
    EXPECT_FALSE(service.booVALIDAR(*data, "E", object, property, true, shown));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Ardenako Kontseilua");
    EXPECT_EQ(object, "DECLARANTE");
    EXPECT_NE(property, "untouched");
}

// The kind is trimmed and compared without regard to case, so " d " copies as "D" does. With any
// other kind in the table, also an empty one, the contact keeps its own name.
TEST_F(Declarante, ContactKindDCopiesTheNameIntoTheContact)
{
    const struct {
        const char* kind;
        const char* contact;
    } cases[] = {{" d ", "ACME"}, {"D", "ACME"}, {"", "OTHER"}, {"X", "OTHER"}};
    clsDeclarante service;
    for (const auto& c : cases) {
        const auto data = declarant("11111111H", "ACME", c.kind, "OTHER");
        // booCALCULAR works on the instance itself and not on the record data around it.
        runtime::Collection& instance = *data->find("DECLARANTE")->collectionPtr();
        // True in every case, also when nothing is copied.
        EXPECT_TRUE(service.booCALCULAR(instance));
        EXPECT_EQ(value(*data, "DECLARANTE", "NOM_CONTACTO"), c.contact) << c.kind;
    }
}

}  // namespace
