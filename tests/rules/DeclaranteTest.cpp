// The declarant rules: tax identifier, name, contact person and telephone,
// legal representative, and the test identifiers of test builds.
#include "RulesFixture.h"

#include "books/BookServices.h"
#include "messages/clsGestorErrores.h"

namespace rulestest {
namespace {

// The check characters of these four must stay valid, or error 7 would join the findings of cases
// that are about something else. For example, 12345678 modulo 23 is 14, which stands for Z; ending
// the same digits in A is the failing case below.
constexpr const char* NaturalPerson = "12345678Z";
constexpr const char* OtherNaturalPerson = "00000000T";
constexpr const char* LegalPerson = "B12345674";
constexpr const char* Foreigner = "X1234567L";

// The cases fill this by position, so the order of the fields matters. In tipoCon they use D for a
// declarant who is its own contact and O for another person.
struct Declarant {
    const char* nif;
    const char* nom;
    const char* tipoCon;
    const char* nomContacto;
    const char* telContacto;
    const char* nifRepr;
};

class DeclaranteTest : public RulesTest {
protected:
    // Builds a new declarant for each call and has the engine check it, with the errors going into
    // the fixture's list. That list is not emptied here, so a caller that validates more than once
    // must replace it in between. The result is true when the declarant passes.
    bool validate(const Declarant& d, std::int16_t revision = 0)
    {
        auto declarant = instance("DECLARANTE");
        set(*declarant, "DECLARANTE", "NIF", runtime::Variant(d.nif));
        set(*declarant, "DECLARANTE", "NOM", runtime::Variant(d.nom));
        set(*declarant, "DECLARANTE", "TIPO_CON", runtime::Variant(d.tipoCon));
        set(*declarant, "DECLARANTE", "NOM_CONTACTO", runtime::Variant(d.nomContacto));
        set(*declarant, "DECLARANTE", "TEL_CONTACTO", runtime::Variant(d.telContacto));
        set(*declarant, "DECLARANTE", "NIF_REPR", runtime::Variant(d.nifRepr));
        return engine->booValidarDeclarante(*holding("DECLARANTE", declarant), *list, "C", revision);
    }
};

// Compares the complete findings of each case, so a rule that fires on a second field, or twice,
// fails the test as surely as one that stays silent.
TEST_F(DeclaranteTest, EachRuleFiresOnItsFieldAndOnlyThere)
{
    // A finding holds the code, the object, an index, the field and the value reported. Several
    // cases fix how rules combine: an empty telephone gives both 1 and 48, and 12345678A gives
    // only 7 because its name is still judged as a natural person's, whereas 1234 adds 42. Blanks
    // and case are ignored when the representative is compared, so " 12345678z " equals 12345678Z
    // and gives 202.
    struct Case {
        const char* name;
        Declarant declarant;
        std::vector<Finding> expected;
    } cases[] = {
        {"clean natural person", {NaturalPerson, "PEREZ LOPEZ JUAN", "D", "PEREZ LOPEZ JUAN", "944000000", ""}, {}},
        {"clean legal person",
         {LegalPerson, "CONSTRUCCIONES ARDENA SA", "O", "PEREZ LOPEZ JUAN", "944000000", ""},
         {}},
        {"legal person as its own contact",
         {LegalPerson, "CONSTRUCCIONES ARDENA SA", "D", "CONSTRUCCIONES ARDENA SA", "944000000", ""},
         {{45, "DECLARANTE", 0, "NOM_CONTACTO", LegalPerson}}},
        {"legal person without any contact",
         {LegalPerson, "CONSTRUCCIONES ARDENA SA", "", "", "", ""},
         {{1, "DECLARANTE", 0, "NOM_CONTACTO", ""},
          {1, "DECLARANTE", 0, "TEL_CONTACTO", ""},
          {43, "DECLARANTE", 0, "NOM_CONTACTO", ""},
          {48, "DECLARANTE", 0, "NOM_CONTACTO", ""},
          {48, "DECLARANTE", 0, "TEL_CONTACTO", ""}}},
        {"natural person without contact kind or phone",
         {NaturalPerson, "PEREZ LOPEZ JUAN", "", "PEREZ LOPEZ JUAN", "", ""},
         {{1, "DECLARANTE", 0, "TEL_CONTACTO", ""}, {48, "DECLARANTE", 0, "TEL_CONTACTO", ""}}},
        {"wrong check character",
         {"12345678A", "PEREZ LOPEZ JUAN", "D", "PEREZ LOPEZ JUAN", "944000000", ""},
         {{7, "DECLARANTE", 0, "NIF", "12345678A"}}},
        {"wrong format: no contact checks, the name fails as not natural",
         {"1234", "PEREZ LOPEZ JUAN", "D", "PEREZ LOPEZ JUAN", "944000000", ""},
         {{7, "DECLARANTE", 0, "NIF", "1234"}, {42, "DECLARANTE", 0, "NOM", "PEREZ LOPEZ JUAN"}}},
        {"natural person with two words",
         {NaturalPerson, " PEREZ JUAN ", "D", "PEREZ JUAN", "944000000", ""},
         {{41, "DECLARANTE", 0, "NOM", "PEREZ JUAN"}}},
        {"foreigner with one surname", {Foreigner, "SMITH JOHN", "D", "SMITH JOHN", "944000000", ""}, {}},
        {"representative with the declarant's identifier",
         {NaturalPerson, "PEREZ LOPEZ JUAN", "D", "PEREZ LOPEZ JUAN", "944000000", " 12345678z "},
         {{202, "DECLARANTE", 0, "NIF_REPR", ""}}},
        {"legal person with a legal representative",
         {LegalPerson, "CONSTRUCCIONES ARDENA SA", "O", "PEREZ LOPEZ JUAN", "944000000", "A58818501"},
         {{200, "DECLARANTE", 0, "NIF_REPR", ""},
          {76, "DECLARANTE", 0, "NIF_REPR", ""}}},
        {"natural person with another natural person as representative",
         {NaturalPerson, "PEREZ LOPEZ JUAN", "D", "PEREZ LOPEZ JUAN", "944000000", OtherNaturalPerson},
         {}},
    };
    for (const Case& c : cases) {
        // A new list for each case, or the findings of the one before would be counted again.
        list = errors->objCrearListaErrores();
        // The returned value and the list must agree: true exactly when nothing is expected.
        EXPECT_EQ(validate(c.declarant), c.expected.empty()) << c.name;
        EXPECT_EQ(findings(), c.expected) << c.name;
    }
    // The rules report through the list alone; no case may have raised a message box.
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// A test identifier passes only when both the build's revision and the one given with the call are
// set; either one alone, as in 0/3 or 3/0, is not enough.
TEST_F(DeclaranteTest, TestIdentifiersPassOnlyInTestBuildsAndNeverAsRepresentative)
{
    const Declarant testDeclarant = {"QZRA12345", "PRUEBAS ARDENA SA", "O", "PEREZ LOPEZ JUAN", "944000000", ""};
    struct Case {
        int buildRevision;
        std::int16_t appRevision;
        bool passes;
    } cases[] = {{0, 0, false}, {0, 3, false}, {3, 0, false}, {3, 3, true}};
    for (const Case& c : cases) {
        // The build's revision is fixed when the engine is constructed, so each case needs a new
        // engine, and that one must be initialised with the object names before it can validate.
        engine = std::make_unique<rules::clsGestorValidar340>(c.buildRevision);
        engine->booInicializar(books::bookServices().objetos, "DECLARANTE", "LF_COM", "LF_EXP", "LF_REC", "LF_BIN",
                               runtime::Variant("LF_OPI"));
        list = errors->objCrearListaErrores();
        EXPECT_EQ(validate(testDeclarant, c.appRevision), c.passes) << c.buildRevision << "/" << c.appRevision;
        // A refusal must also leave an error in the list, and a pass must leave none.
        EXPECT_EQ(codes().empty(), c.passes) << c.buildRevision << "/" << c.appRevision;
    }
    // The representative is checked as in a release build, whatever the revision.
    list = errors->objCrearListaErrores();
    // The engine is still the one from the last case, 3/3, which has just accepted this identifier
    // for a declarant. As representative it must still give 7 and 76, in that order.
    Declarant represented = {NaturalPerson, "PEREZ LOPEZ JUAN", "D", "PEREZ LOPEZ JUAN", "944000000", "QZRA12345"};
    EXPECT_FALSE(validate(represented, 3));
    EXPECT_EQ(codes(), (std::vector<int>{7, 76}));
}

// The engine keeps what it last learnt of an identifier: a test identifier
// judged with and without the application's revision, in turns, and names
// judged after the common rules analysed another record's identifier.
TEST_F(DeclaranteTest, NamesAreJudgedByTheIdentifierAndRevisionOfEachCall)
{
    engine = std::make_unique<rules::clsGestorValidar340>(3);
    engine->booInicializar(books::bookServices().objetos, "DECLARANTE", "LF_COM", "LF_EXP", "LF_REC", "LF_BIN",
                           runtime::Variant("LF_OPI"));
    // The second turn matters most: revision 0 is then asked right after revision 3 was accepted,
    // so an answer kept from the previous call would show up here.
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_FALSE(engine->booValidarNombre("QZRA12345", "PRUEBAS ARDENA SA", true, 0)) << turn;
        EXPECT_TRUE(engine->booValidarNombre("QZRA12345", "PRUEBAS ARDENA SA", true, 3)) << turn;
    }
    // The order of the cases is part of the test, since neighbours need different answers from the
    // same engine. PEREZ JUAN is refused for a natural person, accepted for a legal one and
    // refused again; SMITH JOHN passes for the foreigner and then fails for the natural person.
    // Sorting or splitting the table would lose this.
    struct Case {
        const char* nif;
        const char* name;
        bool fits;
    } cases[] = {
        {NaturalPerson, "PEREZ JUAN", false}, {LegalPerson, "PEREZ JUAN", true}, {NaturalPerson, "PEREZ JUAN", false},
        {Foreigner, "SMITH JOHN", true},      {NaturalPerson, "SMITH JOHN", false}, {"1234", "X", false},
        {LegalPerson, "X", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine->booValidarNombre(c.nif, c.name, true, 0), c.fits) << c.nif << " '" << c.name << "'";
}

// A natural person's name needs three words and a legal person's only one, while a foreigner's may
// have two if the caller allows it.
TEST_F(DeclaranteTest, NamesCountWordsAcrossBlanksAndCommas)
{
    // Runs of blanks and commas separate words once, so "perez,,  lopez   juan" has three, but a
    // hyphen does not separate: PEREZ-LOPEZ JUAN has two and fails. The foreigners flag helps only
    // a foreigner's identifier, so PEREZ JUAN fails for the natural person even with it set. A
    // name of blanks alone has no word and fails for a legal person too.
    struct Case {
        const char* nif;
        const char* name;
        bool foreigners;
        bool fits;
    } cases[] = {
        {NaturalPerson, "PEREZ JUAN", true, false},
        {NaturalPerson, "perez,,  lopez   juan", false, true},
        {NaturalPerson, "PEREZ,JUAN", false, false},
        {NaturalPerson, ",PEREZ JUAN", false, true},  // a leading comma counts one word more
        {NaturalPerson, "PEREZ-LOPEZ JUAN", false, false},
        {Foreigner, "SMITH JOHN", true, true},
        {Foreigner, "SMITH JOHN", false, false},
        {LegalPerson, "X", false, true},
        {LegalPerson, "   ", false, false},
        {"12345678A", "PEREZ LOPEZ JUAN", false, true},  // only the format of the identifier counts
        {"1234", "PEREZ LOPEZ JUAN", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine->booValidarNombre(c.nif, c.name, c.foreigners, 0), c.fits) << c.nif << " '" << c.name << "'";
}

}  // namespace
}  // namespace rulestest
