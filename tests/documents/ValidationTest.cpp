// The letters' checks: one finding shown per call, the field to focus, and
// the rules on identifiers, the representative, the bank account, the
// appealed act and the texts asked about before printing.
#include <gtest/gtest.h>

#include "documents/DocumentsFixture.h"
#include "documents/clsValidaciones.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"

namespace {

using documents::TipoDocumento;
using testsupport::ui;

// The kind of letter changes from test to test, so there is no SetUp here: each test calls start()
// first. The helpers below read letter, which must exist by then. Most tests then fill a letter
// with data() or complete(), queue the answer to an expected message box and call validate().
class ValidationTest : public ::testing::Test, public documentstest::DocumentsWorld {
protected:
    void start(TipoDocumento kind) { setUpWorld(kind); }
    void TearDown() override { tearDownWorld(); }

    // The prefix comes from the definition of the letter under test, so complete() can serve
    // several kinds. For the reply, p("EJERCICIO") gives "CONT_EJERCICIO".
    std::string p(const char* suffix) const { return std::string(letter->Definicion().strPrefijo) + suffix; }
    std::string taxpayer(const char* key) const
    {
        return std::string(letter->Definicion().strPrefijoContribuyente) + key;
    }
    std::string representative(const char* key) const
    {
        return std::string(letter->Definicion().strPrefijoRepresentante) + key;
    }

    // A letter whose every mandatory datum is written.
    runtime::CollectionPtr complete()
    {
        auto d = data();
        set(*d, p("EJERCICIO"), runtime::Variant(std::int32_t{2014}));
        set(*d, p("PERIODO"), runtime::Variant(std::string("6")));
        set(*d, p("CONC_IMP"), runtime::Variant(std::string("Concepto")));
        // The reply and the appeal each need data of their own. A rectification gets nothing
        // beyond the common data.
        if (letter->Definicion().tipo == TipoDocumento::Requerimiento)
            set(*d, "CONT_NUM_REQ", runtime::Variant(std::string("R-1")));
        // Marking RECU_SANCION satisfies the rule of exactly one appealed act. A test that marks
        // another act on top of this letter therefore breaks that rule.
        if (letter->Definicion().tipo == TipoDocumento::Recurso) {
            set(*d, "RECU_NUM_LIQ", runtime::Variant(std::string("L-1")));
            set(*d, "RECU_SANCION", runtime::Variant(std::string("S")));
        }
        // The first element spells out std::pair because the braced ones after it cannot give the
        // loop an element type.
        for (const auto& [key, value] : {std::pair{"NIF", "B48123459"}, {"NOM", "NOMBRE"}, {"VIA", "CALLE"},
                                         {"CPO", "48001"}, {"MUN", "BILBAO"}, {"PRO", "BIZKAIA"}})
            set(*d, taxpayer(key), runtime::Variant(std::string(value)));
        return d;
    }

    // An empty section checks the whole letter, as before printing; a form's name limits the check
    // to that form. The field goes in and out, so a caller can also see when it was left alone.
    bool validate(runtime::Collection& d, const std::string& section, std::string& field)
    {
        return letter->booValidar(instance(d), "C", field, section);
    }
};

TEST_F(ValidationTest, OnlyTheFirstFindingIsShownAndItsFieldReturned)
{
    start(TipoDocumento::Requerimiento);
    auto d = data();
    ui().answerMessage(platform::vb::OK);
    std::string field;
    EXPECT_FALSE(validate(*d, "F_REQ_PERSONAS", field));
    // The period, concept and taxpayer that complete() writes were not set here either, yet a
    // single box appears: the check stops telling after the year.
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].text, "Falta un dato obligatorio:\nEjercicio");
    EXPECT_EQ(ui().boxes()[0].title, "Contestación a requerimiento");
    EXPECT_EQ(field, "CONT_EJERCICIO");
}

TEST_F(ValidationTest, ALetterWithoutYearAndPeriodIsNotAskedForThem)
{
    start(TipoDocumento::Rectificacion);
    // With this flag on, the concept alone is enough for the header. No answer is queued because
    // no box is expected.
    letter->booSinEjercicioyPeriodo = true;
    auto d = data();
    set(*d, "RECT_CONC_IMP", runtime::Variant(std::string("Concepto")));
    std::string field;
    EXPECT_TRUE(validate(*d, "F_CAB_REC", field));
    EXPECT_EQ(field, "");
}

TEST_F(ValidationTest, RepresentativeRules)
{
    start(TipoDocumento::Requerimiento);
    // The listed data are added to a complete letter. A telephone alone counts as a representative
    // and so demands a NIF, while a staircase and door, or a postcode of zeros, count as none. The
    // NIF is compared trimmed and without regard to case, so " b48123459 " equals the taxpayer's
    // B48123459.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> representative;
        // Code 1 is a missing datum, 2 an invalid NIF and 6 the taxpayer's own NIF. For 12345678
        // the control letter follows from the remainder by 23, which is 14 and gives Z, so the
        // ending A is refused.
        int code;  // 0: passes
        const char* field;
    } cases[] = {
        {"same NIF in other case", {{"NIF", " b48123459 "}, {"NOM", "X"}}, 6, "CONT_REP_NIF"},
        {"telephone without NIF", {{"TEL", "944000000"}}, 1, "CONT_REP_NIF"},
        {"staircase and door only", {{"ESC", "IZQ"}, {"PTA", "A"}}, 0, ""},
        {"postcode of zeros only", {{"CPO", "00000"}}, 0, ""},
        {"invalid NIF", {{"NIF", "12345678A"}}, 2, "CONT_REP_NIF"},
        {"name missing", {{"NIF", "12345678Z"}, {"VIA", "C"}, {"CPO", "1"}, {"MUN", "M"}, {"PRO", "P"}},
         1, "CONT_REP_NOM"},
        {"only what is required",
         {{"NIF", "12345678Z"}, {"NOM", "N"}, {"VIA", "C"}, {"CPO", "48001"}, {"MUN", "M"}, {"PRO", "P"}}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes pile up across cases; without this, at(0) below would read the box of an earlier
        // case.
        ui().clear();
        auto d = complete();
        for (const auto& [key, value] : c.representative)
            set(*d, representative(key), runtime::Variant(std::string(value)));
        std::string field;
        if (c.code) ui().answerMessage(platform::vb::OK);
        EXPECT_EQ(validate(*d, "F_REQ_PERSONAS", field), c.code == 0);
        EXPECT_EQ(field, c.field);
        // Finding the text at position 0 tests only how the message begins; the rest may vary.
        if (c.code == 6) {
            EXPECT_EQ(ui().boxes().at(0).text.rfind("El NIF del representante no puede ser", 0), 0u);
        }
        if (c.code == 2) {
            EXPECT_EQ(ui().boxes().at(0).text.rfind("El NIF no es válido", 0), 0u);
        }
    }
}

TEST_F(ValidationTest, BankAccountIsCheckedOnlyWhenItHoldsSomething)
{
    start(TipoDocumento::Recurso);
    // The checks are called directly here, so findings land in a collection and no message box has
    // to be answered.
    documents::clsValidaciones checks;
    // Empty and all-zero parts both mean that no account was given. One part that is not zero is
    // enough to have the whole account checked. For bank 2095 and branch 0000 the usual sum is 2·4
    // + 9·5 + 5·10 = 103, which leaves 4 by 11, so the first control digit is 11 - 4 = 7 and "00"
    // fails.
    struct Case {
        const char *bank, *branch, *control, *account;
        bool holds;
    } cases[] = {
        {"", "", "", "", true},
        {"0000", "0000", "00", "0000000000", true},
        {"0000", "1234", "00", "0123456789", false},
        {"2095", "0000", "00", "0000000000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bank) + c.account);
        auto d = complete();
        set(*d, "RECU_REC_CODENT", runtime::Variant(std::string(c.bank)));
        set(*d, "RECU_REC_CODSUC", runtime::Variant(std::string(c.branch)));
        set(*d, "RECU_REC_DIGCON", runtime::Variant(std::string(c.control)));
        set(*d, "RECU_REC_NUMCTA", runtime::Variant(std::string(c.account)));
        runtime::Collection findings;
        std::string field;
        EXPECT_EQ(checks.booDatosBancarios_Correctos("RECURSO", field, instance(*d), findings), c.holds);
        if (!c.holds) {
            // A wrong account gives one finding, and the focus goes to the account number even
            // when only the bank was filled in. Positions in the collection start at 1.
            ASSERT_EQ(findings.count(), 1);
            EXPECT_EQ(documents::strTextoClave(*findings.find(1)->collectionPtr(), "COD"), "3");
            EXPECT_EQ(field, "RECU_REC_NUMCTA");
        }
    }
}

TEST_F(ValidationTest, ExactlyOneKindOfAppealedActIsMarked)
{
    start(TipoDocumento::Recurso);
    documents::clsValidaciones checks;
    // Both "S" and "X" count as a mark, and mixing them does not hide a second one; a lower-case
    // "s" marks nothing. No mark at all fails just as two do.
    struct Case {
        std::vector<std::pair<const char*, const char*>> marks;
        bool holds;
    } cases[] = {
        {{{"RECU_SANCION", "S"}, {"RECU_OTROS", "X"}}, true},
        {{{"RECU_EMBARGOS", "X"}}, true},
        {{{"RECU_SANCION", "S"}, {"RECU_OTROS", "S"}}, false},
        {{{"RECU_SANCION", "X"}, {"RECU_OTROS", "X"}}, false},
        {{}, false},
        {{{"RECU_SANCION", "s"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks.size());
        // This must be data() and not complete(), which already marks RECU_SANCION and would add
        // an act to each case.
        auto d = data();
        for (const auto& [box, mark] : c.marks) set(*d, box, runtime::Variant(std::string(mark)));
        runtime::Collection findings;
        std::string field;
        EXPECT_EQ(checks.booActoRecurrido(field, instance(*d), findings), c.holds);
        if (!c.holds) {
            const runtime::Collection& finding = *findings.find(1)->collectionPtr();
            EXPECT_EQ(documents::strTextoClave(finding, "COD"), "4");
            // The finding names no field of its own, although the check returns one through its
            // argument. The next test shows the effect: validate() leaves the caller's field as it
            // was.
            EXPECT_EQ(documents::strTextoClave(finding, "CMP1"), "");
            EXPECT_EQ(field, "RECU_LIQ_ING_DEV");
        }
    }
}

TEST_F(ValidationTest, AnIdentificationWithTwoActsFailsWithoutMovingTheFocus)
{
    start(TipoDocumento::Recurso);
    // The letter already has RECU_SANCION marked, so RECU_OTROS makes two acts.
    auto d = complete();
    set(*d, "RECU_OTROS", runtime::Variant(std::string("S")));
    ui().answerMessage(platform::vb::OK);
    // Starting from a text that is no field name tells "left alone" apart from "set to empty".
    std::string field = "sin tocar";
    EXPECT_FALSE(validate(*d, "F_IDENTIFICACION", field));
    EXPECT_EQ(field, "sin tocar");
    EXPECT_EQ(ui().boxes().at(0).title, "Recurso de reposición");
    // Other sections never look at the act.
    EXPECT_TRUE(validate(*d, "F_SOL_SUSPENSION", field));
}

TEST_F(ValidationTest, BeforePrintingEmptyTextsAreAskedAbout)
{
    start(TipoDocumento::Requerimiento);
    // complete() writes neither the allegations nor the documents, which is what the question is
    // about.
    auto d = complete();
    std::string field;
    ui().answerMessage(platform::vb::No);
    EXPECT_FALSE(validate(*d, "", field));
    ASSERT_EQ(ui().boxes().size(), 1u);
    // The mask looks at the buttons alone, so the style may carry further bits such as an icon.
    EXPECT_EQ(ui().boxes()[0].style & platform::vb::YesNo, platform::vb::YesNo);
    EXPECT_EQ(field, "");
    ui().answerMessage(platform::vb::Yes);
    EXPECT_TRUE(validate(*d, "", field));
    set(*d, "CONT_CON_DOC", runtime::Variant(std::string("Copia del requerimiento")));
    EXPECT_TRUE(validate(*d, "", field));
    // The boxes were not cleared in between: two calls asked and the third did not, so one written
    // text is enough to avoid the question.
    EXPECT_EQ(ui().boxes().size(), 2u);
}

TEST_F(ValidationTest, AWholeLetterChecksEveryMandatoryDatum)
{
    start(TipoDocumento::Requerimiento);
    auto d = complete();
    set(*d, "CONT_NUM_REQ", runtime::Variant(std::string(" ")));
    std::string field;
    // The blank request number counts as missing, but this form's section does not look at it.
    // Only the check of the whole letter finds it.
    EXPECT_TRUE(validate(*d, "F_REQ_PERSONAS", field));
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(validate(*d, "", field));
    EXPECT_EQ(field, "CONT_NUM_REQ");
}

}  // namespace
