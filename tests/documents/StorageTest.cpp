// A letter between its instance and its rows: keys, inserts and updates
// through the connections, the persons table, the stored texts and the
// derived texts computed for printing.
#include <gtest/gtest.h>

#include "base/QLG_FOR.h"
#include "documents/DocumentsFixture.h"
#include "documents/PRINCIPAL.h"
#include "documents/VARGLOBAL.h"
#include "platform/UserInterface.h"

namespace {

using documents::PRINCIPAL::GuardarTexto;
using documents::PRINCIPAL::RecuperarTexto;
using documentstest::DocumentsTest;
using testsupport::ui;

// A header as the header form stores it.
runtime::CollectionPtr header(documentstest::DocumentsWorld& world, const std::string& number)
{
    auto data = world.data();
    world.set(*data, "CONT_MODELO", runtime::Variant(std::string("340")));
    // The year is stored as a number, unlike the other header values, which are text.
    world.set(*data, "CONT_EJERCICIO", runtime::Variant(std::int32_t{2014}));
    world.set(*data, "CONT_PERIODO", runtime::Variant(std::string("6")));
    world.set(*data, "CONT_NUM_REQ", runtime::Variant(number));
    return data;
}

TEST_F(DocumentsTest, ANewLetterTakesTheNextKeyWhenFirstInserted)
{
    EXPECT_EQ(letter->lngSecuencia, 0);
    auto first = header(*this, "R-1");
    ASSERT_TRUE(letter->booMEM_BAS(*first, "C", "CABECERA_REQUERIMIENTO", true, false));
    EXPECT_EQ(letter->lngSecuencia, 1);
    // Key 0 means not stored yet. Resetting it turns the same object into another new letter,
    // which takes key 2 after the existing 1.
    letter->lngSecuencia = 0;
    auto second = header(*this, "R-2");
    ASSERT_TRUE(letter->booMEM_BAS(*second, "C", "CABECERA_REQUERIMIENTO", true, false));
    EXPECT_EQ(letter->lngSecuencia, 2);
    EXPECT_EQ(rows("SELECT SECUENCIA, NUM_REQ FROM DA_REQUERIMIENTO ORDER BY SECUENCIA"),
              (std::vector<std::string>{"1|R-1", "2|R-2"}));
}

TEST_F(DocumentsTest, ALetterRowAlreadyStoredIsToldUnderXuq)
{
    execute("INSERT INTO DA_REQUERIMIENTO (SECUENCIA, NUM_REQ) VALUES (4, 'OLD')");
    // A key that is already set is used as it stands, so the insert meets the existing row 4 and
    // is refused. The message comes in Basque because the call passes E, and the old row keeps its
    // number.
    letter->lngSecuencia = 4;
    auto data = header(*this, "NEW");
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(letter->booMEM_BAS(*data, "E", "CABECERA_REQUERIMIENTO", true, false));
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].title, "XUQ");
    EXPECT_EQ(ui().boxes()[0].text, "Zenbaki hau duen dokumentu bat gordeta dago jadanik.");
    EXPECT_EQ(rows("SELECT NUM_REQ FROM DA_REQUERIMIENTO"), std::vector<std::string>{"OLD"});
}

TEST_F(DocumentsTest, TheFirstStoredTextInsertsTheNextUpdatesAndApostrophesStay)
{
    bool isNew = true;
    // A text that is not there must come back empty, not with whatever the caller's variable held
    // before.
    std::string text = "sin cambiar";
    RecuperarTexto(text, "CONTESTACION", "CONT_CON_ALEG", *letter, isNew);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(isNew);

    // While isNew is true the row is inserted; the call then gives the letter its key and clears
    // the flag. The next call passes the same flag and so updates that row, which is why both
    // texts end up under key 1.
    GuardarTexto("L'acte n'est pas \"clair\"", "REQ_ALEGACION", "CONTESTACION", "CONT_CON_ALEG", *letter, "C", isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(letter->lngSecuencia, 1);
    GuardarTexto("Documento 1\nDocumento 2", "REQ_DOCUMENTACION", "CONTESTACION", "CONT_CON_DOC", *letter, "C",
                 isNew);
    EXPECT_EQ(rows("SELECT SECUENCIA, ALEGACION, DOCUMENTACION FROM DA_REQUERIMIENTO"),
              std::vector<std::string>{"1|L'acte n'est pas \"clair\"|Documento 1\nDocumento 2"});

    // Starts as true so that the check below proves that RecuperarTexto clears it when the row
    // exists.
    bool again = true;
    RecuperarTexto(text, "CONTESTACION", "CONT_CON_ALEG", *letter, again);
    EXPECT_EQ(text, "L'acte n'est pas \"clair\"");
    EXPECT_FALSE(again);
}

TEST_F(DocumentsTest, ALetterWithoutARowLoadsNothingAndSaysNoMore)
{
    // No row has key 9. The load reports this by returning false, without a message box, and the
    // values read from the collection are empty.
    letter->lngSecuencia = 9;
    runtime::Collection loaded;
    EXPECT_FALSE(letter->booBAS_MEM(loaded));
    EXPECT_TRUE(ui().boxes().empty());
    EXPECT_EQ(text(loaded, "CONT_NUM_REQ"), "");
}

// The persons of a letter: the taxpayer and, when there is one, the
// representative, shared by identifier.
runtime::CollectionPtr persons(documentstest::DocumentsWorld& world, const std::string& name,
                               const std::string& representative)
{
    auto data = world.data();
    world.set(*data, "CONT_CON_NIF", runtime::Variant(std::string("B48123459")));
    world.set(*data, "CONT_CON_NOM", runtime::Variant(name));
    world.set(*data, "CONT_CON_CPO", runtime::Variant(std::string("48001")));
    world.set(*data, "CONT_REP_NIF", runtime::Variant(representative));
    world.set(*data, "CONT_REP_NOM", runtime::Variant(std::string("ORDEZKARIA")));
    return data;
}

TEST_F(DocumentsTest, APersonIsStoredOnceAndUpdatedByTheNextLetter)
{
    // The representative has a name but an empty NIF. The NIF decides whether there is a person to
    // store, so only the taxpayer gets a row.
    auto first = persons(*this, "Talleres O'Donnell", "");
    ASSERT_TRUE(documents::PRINCIPAL::booGuardarPersonas(*letter, *first, "C", "PERSONA_CONTRIBUYENTE_REQ",
                                                         "PERSONA_REPRESENTANTE_REQ", "CONTESTACION_REQUERIMIENTO",
                                                         "CONT_CON_", "CONT_REP_", true));
    // A successful first store clears booPrimeraVez and gives the letter its key; the next call
    // then passes false to update the same row.
    EXPECT_FALSE(letter->booPrimeraVez);
    EXPECT_EQ(letter->lngSecuencia, 1);
    EXPECT_EQ(rows("SELECT NIF, NOMBRE FROM DA_PERSONAS"), std::vector<std::string>{"B48123459|Talleres O'Donnell"});

    // The taxpayer's NIF is unchanged, so the existing row gets the new name instead of a second
    // row being added. The representative now has a NIF and is inserted, and the letter's row
    // refers to both by NIF.
    auto second = persons(*this, "Talleres Nuevos", "12345678Z");
    ASSERT_TRUE(documents::PRINCIPAL::booGuardarPersonas(*letter, *second, "C", "PERSONA_CONTRIBUYENTE_REQ",
                                                         "PERSONA_REPRESENTANTE_REQ", "CONTESTACION_REQUERIMIENTO",
                                                         "CONT_CON_", "CONT_REP_", false));
    EXPECT_EQ(rows("SELECT NIF, NOMBRE FROM DA_PERSONAS ORDER BY NIF"),
              (std::vector<std::string>{"12345678Z|ORDEZKARIA", "B48123459|Talleres Nuevos"}));
    EXPECT_EQ(rows("SELECT SECUENCIA, CON_NIF, REP_NIF FROM DA_REQUERIMIENTO"),
              std::vector<std::string>{"1|B48123459|12345678Z"});

    // Loading into an empty collection shows that the persons' data come back through the NIFs
    // kept in the letter's row.
    runtime::Collection loaded;
    ASSERT_TRUE(letter->booBAS_MEM(loaded));
    EXPECT_EQ(text(loaded, "CONT_CON_NOM"), "Talleres Nuevos");
    EXPECT_EQ(text(loaded, "CONT_REP_NOM"), "ORDEZKARIA");
    EXPECT_EQ(text(loaded, "CONT_CON_CPO"), "48001");
}

TEST_F(DocumentsTest, ALetterRefusedAfterItsPersonsChangesNoPerson)
{
    execute("INSERT INTO DA_PERSONAS (NIF, NOMBRE) VALUES ('B48123459', 'COMO ESTABA')");
    // The trigger lets the persons' statements through and aborts the insert of the letter, so the
    // failure comes after the persons have been written.
    execute("CREATE TRIGGER refuse BEFORE INSERT ON DA_REQUERIMIENTO BEGIN SELECT RAISE(ABORT, 'no'); END");
    auto data = persons(*this, "OTRO NOMBRE", "12345678Z");
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(documents::PRINCIPAL::booGuardarPersonas(*letter, *data, "C", "PERSONA_CONTRIBUYENTE_REQ",
                                                          "PERSONA_REPRESENTANTE_REQ", "CONTESTACION_REQUERIMIENTO",
                                                          "CONT_CON_", "CONT_REP_", true));
    // Persons and letter are stored as one unit: the changed name is undone, and the
    // representative, who would have been new, is absent.
    EXPECT_EQ(rows("SELECT NIF, NOMBRE FROM DA_PERSONAS"), std::vector<std::string>{"B48123459|COMO ESTABA"});
    EXPECT_TRUE(rows("SELECT SECUENCIA FROM DA_REQUERIMIENTO").empty());
    // The letter object must also stay as it was, still new and with key 0, so that storing it
    // again inserts it.
    EXPECT_TRUE(letter->booPrimeraVez);
    EXPECT_EQ(letter->lngSecuencia, 0);
}

TEST_F(DocumentsTest, ALetterWithoutPersonsLoadsItsSectionsOnly)
{
    auto data = header(*this, "R-9");
    ASSERT_TRUE(letter->booMEM_BAS(*data, "C", "CABECERA_REQUERIMIENTO", true, false));
    runtime::Collection loaded;
    // Empty person NIFs are not an error: the load succeeds with the letter's own sections.
    EXPECT_TRUE(letter->booBAS_MEM(loaded));
    EXPECT_EQ(text(loaded, "CONT_NUM_REQ"), "R-9");

    // The row now refers to a person that DA_PERSONAS does not hold. The load returns false, yet
    // the sections read before are left in the collection, so a false result does not mean that
    // nothing was loaded.
    execute("UPDATE DA_REQUERIMIENTO SET CON_NIF = '87654321X'");
    runtime::Collection missingPerson;
    EXPECT_FALSE(letter->booBAS_MEM(missingPerson));
    EXPECT_EQ(text(missingPerson, "CONT_NUM_REQ"), "R-9");
}

TEST_F(DocumentsTest, DerivedTextsOfAReplyAreInThePrintLanguage)
{
    auto data = header(*this, "R-1");
    set(*data, "CONT_CONC_IMP",
        runtime::Variant(std::string("Balio Erantsiaren gaineko Zerga - Erregistro-liburuak (340 eredua)")));
    // The concept was set in Basque and is printed in Spanish, so the stored text is looked up and
    // replaced by its counterpart in the print language. The period 6 from the header is described
    // as Enero, so it is not a month number.
    letter->ObtenerValoresCalculados(*data, "C");
    EXPECT_EQ(text(*data, "CONT_PER_DES"), "Enero");
    EXPECT_EQ(text(*data, "CONT_ORGANO"), "Departamento de Hacienda del Consejo de Ardena");
    EXPECT_EQ(text(*data, "CONT_CONC_IMP"), "Impuesto sobre el Valor Añadido - Libros registro (modelo 340)");

    set(*data, "CONT_CONC_IMP", runtime::Variant(std::string("Ningún concepto")));
    // A concept that matches no known text is emptied, not printed as typed. The period is
    // described again in the new language.
    letter->ObtenerValoresCalculados(*data, "E");
    EXPECT_EQ(text(*data, "CONT_PER_DES"), "Urtarrila");
    EXPECT_EQ(text(*data, "CONT_CONC_IMP"), "");
}

// Surrounding spaces are ignored; an empty text or one without a number gives 0, so the caller
// cannot tell these from a typed 0.
TEST(ScreenNumber, ReadsTheWholeNumberOfAScreenText)
{
    EXPECT_EQ(QLG_FOR::lngPAN_VAL(" 12 "), 12);
    EXPECT_EQ(QLG_FOR::lngPAN_VAL(""), 0);
    EXPECT_EQ(QLG_FOR::lngPAN_VAL("abc"), 0);
}

// Starts the world for an appeal; the shared DocumentsTest fixture starts it for the default kind,
// Requerimiento.
class AppealDerivedTest : public ::testing::Test, public documentstest::DocumentsWorld {
protected:
    void SetUp() override { setUpWorld(documents::TipoDocumento::Recurso); }
    void TearDown() override { tearDownWorld(); }
};

// For each row, sets the boxes and the body, computes the printed values and compares them. The
// typed body survives only in the first row, model 208 with the settlement at N. A ticked
// settlement or model 340 replaces it with the department's name, while an empty body stays empty.
TEST_F(AppealDerivedTest, BoxesBecomeMarksAndATypedBodyStaysUnlessTheSettlementIsTicked)
{
    struct Case {
        const char* model;
        const char* settlement;
        const char* body;
        const char* printedBody;
    } cases[] = {
        {"208", "N", "Juzgado de guardia", "Juzgado de guardia"},
        {"208", " s ", "Juzgado de guardia", "Departamento de Hacienda del Consejo de Ardena"},
        {"340", "N", "Juzgado de guardia", "Departamento de Hacienda del Consejo de Ardena"},
        {"340", "S", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + "/" + c.settlement);
        // The model is set on the letter itself, not in its data, and must be there before the
        // values are computed because the printed body depends on it.
        letter->strModelo(c.model);
        auto data = this->data();
        set(*data, "RECU_LIQ_ING_DEV", runtime::Variant(std::string(c.settlement)));
        set(*data, "RECU_EMBARGOS", runtime::Variant(std::string("X")));
        set(*data, "RECU_ORGANO", runtime::Variant(std::string(c.body)));
        letter->ObtenerValoresCalculados(*data, "C");
        // Only S counts as ticked, so an X in the input is not taken as a mark and is cleared.
        EXPECT_EQ(text(*data, "RECU_EMBARGOS"), "");
        // The S is recognised in either case and with spaces around it: " s " becomes X, N becomes
        // empty.
        EXPECT_EQ(text(*data, "RECU_LIQ_ING_DEV"), std::string(c.settlement) == "N" ? "" : "X");
        EXPECT_EQ(text(*data, "RECU_DEPOSITO"), "");
        EXPECT_EQ(text(*data, "RECU_ORGANO"), c.printedBody);
    }
}

}  // namespace
