// The engine's frame: initialisation, the dispatcher's judgement of a record
// and the book it sends it to, the engine installed for the invoice records,
// and the helpers the rule sets share.
#include "RulesFixture.h"

#include <functional>

#include "books/BookServices.h"
#include "books/clsFactura.h"
#include "books/clsGestorLibros.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "messages/clsCampoRegError.h"
#include "messages/clsRegError.h"
#include "objects/clsgestorObjetos.h"
#include "rules/ValidationEngineInstall.h"

namespace rulestest {
namespace {

using rules::clsGestorValidar340;

// One book's rule set, as the tables of the tests below name it.
using Rules = bool (clsGestorValidar340::*)(runtime::Collection&, clsListaErrores&, const runtime::CollectionPtr&);

// Initialisation accepts a null manager, an empty name and a numeric Variant and still answers
// true; it is no check of its arguments. The Long 7 given as the last name is kept as the text
// "7".
TEST_F(RulesTest, InitialisationStoresTheObjectNamesUnchecked)
{
    clsGestorValidar340 fresh(0);
    EXPECT_TRUE(fresh.booInicializar(nullptr, "", "C", "E", "R", "B", runtime::Variant::makeLong(7)));
    EXPECT_EQ(fresh.objGO, nullptr);
    EXPECT_EQ(fresh.strOBJ_DECLARANTE, "");
    EXPECT_EQ(fresh.strOBJ_FACTURA_COMUN, "C");
    EXPECT_EQ(fresh.strOBJ_FACTURA_EXPEDIDA, "E");
    EXPECT_EQ(fresh.strOBJ_FACTURA_RECIBIDA, "R");
    EXPECT_EQ(fresh.strOBJ_FACTURA_BIN, "B");
    EXPECT_EQ(fresh.strOBJ_FACTURA_OPINTRAC, "7");
}

// The five entries are checked by position as well as by key, so their order is part of what the
// test fixes. The record type is read as text, the number as a Long and the IGIC flag as a
// Boolean.
TEST_F(RulesTest, AdditionalDataCarriesRecordTypeBookAndNumber)
{
    const auto data = clsGestorValidar340::colDatosAdicionales("F", 12, "LF_EXP", true);
    ASSERT_EQ(data->count(), 5);
    const char* keys[] = {"TIPO_REGISTRO", "TIPO_LIBRO", "NUM_REGISTRO", "OBJETO_GENERICO", "IGIC"};
    // Collection positions start at 1, hence the shift against the array of keys.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(*data->keyAt(i + 1), keys[i]);
    std::string type;
    EXPECT_TRUE(data->find("TIPO_REGISTRO")->tryGetString(type));
    EXPECT_EQ(type, "2");
    std::int32_t number = 0;
    EXPECT_TRUE(data->find("NUM_REGISTRO")->tryGetLong(number));
    EXPECT_EQ(number, 12);
    bool igic = false;
    EXPECT_TRUE(data->find("IGIC")->tryGetBoolean(igic));
    EXPECT_TRUE(igic);
}

// The engine's answer concerns the record it was just given, not the state of the list. Findings
// that were already there, grave or not, must leave the result alone, and a warning added by the
// call itself must not turn it to false.
TEST_F(RulesTest, RecordFailsExactlyWhenItsOwnCallAddsAGraveFinding)
{
    struct Case {
        const char* name;
        const char* nif;  // of the counterpart
        bool earlierGrave;
        bool ok;
        std::vector<int> codes;
    } cases[] = {
        {"clean record", "12345678Z", false, true, {}},
        {"grave finding of an earlier record", "12345678Z", true, true, {1}},
        {"warning only (wrong check character)", "12345678A", false, true, {206}},
        {"grave finding (other identification with kind 1)", "12345678Z", false, false, {93}},
    };
    // A new list per case, because codes() reads everything the list holds and the earlier grave
    // finding must appear in its own case alone.
    for (const Case& c : cases) {
        list = errors->objCrearListaErrores();
        // Puts a grave finding in the list before the record is judged. The expected codes then
        // hold this 1 although the record itself is clean and the call answers true.
        if (c.earlierGrave) list->booAgregarError(1, "DECLARANTE", 0, "NIF");
        auto data = record("E", 3);
        set(*data, "LF_COM.COM_NIF", runtime::Variant(c.nif));
        // Picks the last case by its expected code. An identification in COM_NUM_ID gives 93
        // because record() sets COM_CLAVE_ID to 1.
        if (c.codes == std::vector<int>{93}) set(*data, "LF_COM.COM_NUM_ID", runtime::Variant("X1"));
        bool nifOk = false;
        EXPECT_EQ(engine->booValidarFactura(*data, *list, nifOk), c.ok) << c.name;
        EXPECT_EQ(codes(), c.codes) << c.name;
        // The identifier's verdict is separate from the record's: with the wrong check character
        // nifOk stays false while the call still answers true, and with 93 it is the other way
        // round.
        EXPECT_EQ(nifOk, std::string(c.nif) == "12345678Z") << c.name;
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// The record belongs to book "F", so the additional data must combine that letter, the part LF_EXP
// it shares with "E", and an IGIC flag of true.
TEST_F(RulesTest, FindingsCarryTheRecordsAdditionalData)
{
    auto data = record("F", 8);
    set(*data, "LF_COM.COM_NUM_ID", runtime::Variant("X1"));
    set(*data, "LF_COM.COM_TIPO_IMPOSITIVO", runtime::Variant(cur("7")));  // a rate of the IGIC list
    set(*data, "LF_COM.COM_CUOTA_IMPUESTO", runtime::Variant(cur("7")));
    set(*data, "LF_COM.COM_IMPORTE_TOTAL_FACTURA", runtime::Variant(cur("107")));
    bool nifOk = false;
    EXPECT_FALSE(engine->booValidarFactura(*data, *list, nifOk));
    // An ASSERT, since the next line reads entry 1. Rate, tax and total were changed together (7
    // on a base of 100, 107 in all) so that 93 remains the single finding.
    ASSERT_EQ(codes(), std::vector<int>{93});
    const auto& additional = list->objRegistro(1)->colValoresAdicionales;
    ASSERT_TRUE(additional);
    std::string book, generic;
    std::int32_t number = 0;
    bool igic = false;
    EXPECT_TRUE(additional->find("TIPO_LIBRO")->tryGetString(book));
    EXPECT_TRUE(additional->find("OBJETO_GENERICO")->tryGetString(generic));
    EXPECT_TRUE(additional->find("NUM_REGISTRO")->tryGetLong(number));
    EXPECT_TRUE(additional->find("IGIC")->tryGetBoolean(igic));
    EXPECT_EQ(book, "F");
    EXPECT_EQ(generic, "LF_EXP");
    EXPECT_EQ(number, 8);
    EXPECT_TRUE(igic);
}

// The engine makes a record's additional data at its first finding: every
// finding keeps its own record's, clean records between them.
TEST_F(RulesTest, EachFindingKeepsItsOwnRecordsAdditionalData)
{
    bool nifOk = false;
    // Records 3, 5 and 9 get a finding and 4 stays clean between them. If the findings shared one
    // collection that is refilled for later records, entry 1 would show a later number and not its
    // own 3.
    for (std::int32_t number : {3, 4, 5, 9}) {
        auto data = record("E", number);
        set(*data, "LF_COM.COM_NIF", runtime::Variant("12345678Z"));
        if (number % 2 == 1) set(*data, "LF_COM.COM_NUM_ID", runtime::Variant("X1"));
        // The result is not looked at; what matters is what the list has kept after all four
        // calls.
        engine->booValidarFactura(*data, *list, nifOk);
    }
    ASSERT_EQ(codes(), (std::vector<int>{93, 93, 93}));
    // The number of each odd record, in the order its finding was registered; entry 1 of the list
    // matches index 0 here.
    const std::int32_t expected[] = {3, 5, 9};
    for (std::int32_t i = 1; i <= 3; ++i) {
        const auto& additional = list->objRegistro(i)->colValoresAdicionales;
        ASSERT_TRUE(additional);
        std::int32_t number = 0;
        std::string book;
        EXPECT_TRUE(additional->find("NUM_REGISTRO")->tryGetLong(number));
        EXPECT_TRUE(additional->find("TIPO_LIBRO")->tryGetString(book));
        EXPECT_EQ(number, expected[i - 1]);
        EXPECT_EQ(book, "E");
    }
}

// A finding's additional data take its record's book when the book changes
// from one record to the next, clean ones between.
TEST_F(RulesTest, RefilledAdditionalDataFollowsTheBookOfEachRecord)
{
    // Books alternate so that each finding follows a record of the other book: 4 of "F" after 3 of
    // "E", 6 of "E" after 5 of "F", 8 of "E" after 7 of "F". Data left from the previous record
    // would show the wrong letter and IGIC flag.
    struct Step {
        const char* book;
        std::int32_t number;
        bool finding;
        bool igic;
    } steps[] = {{"E", 3, false, false}, {"F", 4, true, true}, {"F", 5, false, true},
                 {"E", 6, true, false},  {"F", 7, false, true}, {"E", 8, true, false}};
    bool nifOk = false;
    // Points into the array steps, which outlives both loops, so the n-th finding can be compared
    // with the n-th step that caused one.
    std::vector<const Step*> found;
    for (const Step& step : steps) {
        auto data = record(step.book, step.number);
        if (std::string_view(step.book) == "F") {  // a rate of the IGIC list
            set(*data, "LF_COM.COM_TIPO_IMPOSITIVO", runtime::Variant(cur("7")));
            set(*data, "LF_COM.COM_CUOTA_IMPUESTO", runtime::Variant(cur("7")));
            set(*data, "LF_COM.COM_IMPORTE_TOTAL_FACTURA", runtime::Variant(cur("107")));
        }
        // The three steps marked here are the sole sources of 93; the other records are clean and
        // add nothing to the list.
        if (step.finding) {
            set(*data, "LF_COM.COM_NUM_ID", runtime::Variant("X1"));
            found.push_back(&step);
        }
        engine->booValidarFactura(*data, *list, nifOk);
    }
    ASSERT_EQ(codes(), (std::vector<int>{93, 93, 93}));
    for (std::int32_t i = 1; i <= 3; ++i) {
        const Step& step = *found[static_cast<std::size_t>(i - 1)];
        const auto& additional = list->objRegistro(i)->colValoresAdicionales;
        ASSERT_TRUE(additional);
        std::string book, generic;
        std::int32_t number = 0;
        // Starts as the opposite of the expected flag, so a read that leaves the variable
        // untouched fails the comparison below.
        bool igic = !step.igic;
        EXPECT_TRUE(additional->find("TIPO_LIBRO")->tryGetString(book));
        EXPECT_TRUE(additional->find("OBJETO_GENERICO")->tryGetString(generic));
        EXPECT_TRUE(additional->find("NUM_REGISTRO")->tryGetLong(number));
        EXPECT_TRUE(additional->find("IGIC")->tryGetBoolean(igic));
        EXPECT_EQ(book, step.book) << step.number;
        // Both letters map to LF_EXP, so the object name cannot reveal a mix-up; the letter, the
        // number and the flag can.
        EXPECT_EQ(generic, "LF_EXP") << step.number;
        EXPECT_EQ(number, step.number);
        EXPECT_EQ(igic, step.igic) << step.number;
    }
}

// The engine reads a record's texts into its own, kept from one record to
// the next: a value the record lacks is empty for it, never the last record's.
TEST_F(RulesTest, AValueTheRecordLacksIsNeverTheLastRecordsOne)
{
    // One property read by the common rules and one read by a book's rules, because either group
    // could keep a text from the record before.
    struct Case {
        const char* letter;
        const char* object;
        const char* property;
        int code;
    } cases[] = {
        {"E", "LF_COM", "COM_NOMBRE", 1},          // read by the common rules
        {"U", "LF_OPI", "OPI_DIR_POBLACION", 245},  // by the book's
    };
    bool nifOk = false;
    for (const Case& c : cases) {
        list = errors->objCrearListaErrores();
        // The complete record comes first and leaves a valid name or town in the engine's texts.
        // If that text survived into the next call, the missing value would look filled and no
        // finding would appear.
        engine->booValidarFactura(*record(c.letter, 3), *list, nifOk);
        ASSERT_TRUE(codes().empty()) << c.property;
        auto data = record(c.letter, 4);
        // The property is taken out of the part, not set to empty. The read itself then fails,
        // which is why a box is expected besides the finding.
        ASSERT_TRUE(data->find(c.object)->collectionPtr()->remove(std::string(c.property)));
        // The read that finds no value tells it once.
        testsupport::ui().answerMessage(platform::vb::OK);
        engine->booValidarFactura(*data, *list, nifOk);
        // The finding must bear the number 4 of the second record and an empty value, with nothing
        // else reported.
        EXPECT_EQ(findings(), (std::vector<Finding>{{c.code, c.object, 4, c.property, ""}})) << c.property;
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u) << c.property;
        EXPECT_EQ(testsupport::ui().boxes()[0].title, "Recuperar Valor");
        // Clears the recorded box so that the count of one holds for the next case too.
        testsupport::ui().clear();
    }
}

// The engine looks for a record's parts where the last record held them:
// records whose data hold the parts in other orders, one after the other,
// are judged as each is alone.
TEST_F(RulesTest, PartsAreFoundWhereverTheRecordsDataHoldThem)
{
    // The counterpart is the declarant itself (the common part against the
    // declarant's), in a return of another year (the header's).
    const auto made = [&](bool reversed) {
        // Each call builds a new record, so two runs never share a collection; what could carry
        // over between them is what the engine itself remembers.
        auto data = record("E", 7);
        set(*data, "LF_COM.COM_NIF", runtime::Variant("B12345674"));
        set(*data, "DECLARACION.EJERCICIO", runtime::Variant::makeLong(2013));
        if (!reversed) return data;
        auto other = runtime::Collection::create();
        // Copies the parts from last to first under their own keys. LF_COM, LF_EXP, DECLARANTE,
        // DECLARACION becomes DECLARACION, DECLARANTE, LF_EXP, LF_COM, so no part keeps its
        // position.
        for (std::int32_t at = data->count(); at >= 1; --at) other->add(*data->find(at), *data->keyAt(at));
        return other;
    };
    const auto judged = [&](const runtime::Collection& data) {
        list = errors->objCrearListaErrores();
        bool nifOk = false;
        // The engine takes the record by non-const reference, while this helper accepts a const
        // one; the cast joins the two.
        engine->booValidarFactura(const_cast<runtime::Collection&>(data), *list, nifOk);
        return findings();
    };
    // The findings of the record in its usual order, on which the later runs are measured.
    const auto alone = judged(*made(false));
    // With an empty baseline the comparisons below could pass even if the engine had missed the
    // declarant or the header altogether.
    ASSERT_FALSE(alone.empty());
    // Together with the baseline run, the sequence covers a change of order in both directions and
    // the same order twice in a row.
    for (const bool reversed : {true, false, true, true, false}) EXPECT_EQ(judged(*made(reversed)), alone) << reversed;
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// The engine keeps what it read of the return's header and of the declarant,
// which every record of a return shares: a value changed in them between two
// records of the same data is the one the next record is judged by.
TEST_F(RulesTest, HeaderAndDeclarantChangedBetweenRecordsAreReadAgain)
{
    // One record serves all steps, so the changes add up and the parts stay the same collections
    // while their values change. An engine that recognised the parts but not the new values would
    // repeat its former answer.
    auto data = record("E", 5);
    set(*data, "LF_COM.COM_CLAVE_OPERACION", runtime::Variant("E"));
    set(*data, "LF_COM.COM_FECHA_OPERACION", runtime::Variant("15/02/2014"));
    set(*data, "LF_COM.COM_NIF", runtime::Variant("B12345674"));  // the declarant's own
    // Most changes are undone by a later step, so the findings have to disappear as well as
    // appear. 90 comes while COM_NIF equals DECLARANTE.NIF. The dates of 15/02/2014 give 103 and
    // 273 as soon as the return is of 2013 or of period 2T, and nothing once 2014 and 1T are back.
    struct Step {
        const char* property;
        runtime::Variant value;
        std::vector<int> codes;
    } steps[] = {
        {nullptr, {}, {90}},
        {"DECLARANTE.NIF", runtime::Variant("A58818501"), {}},
        {"DECLARACION.EJERCICIO", runtime::Variant::makeLong(2013), {103, 273}},
        {"DECLARACION.EJERCICIO", runtime::Variant::makeLong(2014), {}},
        {"DECLARACION.PERIODO", runtime::Variant("2T"), {103, 273}},
        {"DECLARACION.PERIODO", runtime::Variant("1T"), {}},
        {"DECLARANTE.NIF", runtime::Variant("B12345674"), {90}},
    };
    for (const Step& step : steps) {
        // The first step has no property and judges the record as it was built.
        if (step.property) set(*data, step.property, step.value);
        // A new list per step, so the codes compared are those of this judgement alone.
        list = errors->objCrearListaErrores();
        bool nifOk = false;
        engine->booValidarFactura(*data, *list, nifOk);
        EXPECT_EQ(codes(), step.codes) << (step.property ? step.property : "first");
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// A rule set called alone after a whole record's validation reads the record
// as its data hold it now: parts put in the data in place of those the last
// call read are the ones judged, by the book's rules and the common ones alike.
TEST_F(RulesTest, ARuleSetCalledAloneReadsThePartsTheDataHoldNow)
{
    // One case per book part, each with a change that leaves the rest of the record clean. Calling
    // through the member pointer lets the same loop run four different rule sets.
    struct Case {
        const char* letter;
        const char* generic;
        const char* property;
        runtime::Variant value;
        Rules rules;
        std::vector<std::pair<int, const char*>> expected;  // each of record 8
    } cases[] = {
        {"E", "LF_EXP", "EXP_ID_RECTIFICADA", runtime::Variant("F0"),
         &rules::clsGestorValidar340::booValidarFactura_01_Expedida, {{228, "EXP_ID_RECTIFICADA"}}},
        {"R", "LF_REC", "REC_NUM_REGISTROS", runtime::Variant::makeLong(0),
         &rules::clsGestorValidar340::booValidarFactura_02_Recibida,
         {{224, "REC_NUM_REGISTROS"}, {223, "REC_NUM_REGISTROS"}}},
        {"I", "LF_BIN", "BIN_ID_BIEN", runtime::Variant(""), &rules::clsGestorValidar340::booValidarFactura_03_BIN,
         {{238, "BIN_ID_BIEN"}}},
        {"U", "LF_OPI", "OPI_DIR_CP", runtime::Variant(""), &rules::clsGestorValidar340::booValidarFactura_04_OPI,
         {{246, "OPI_DIR_CP"}}},
    };
    // Another instance of the part in the same data, with the value changed.
    const auto replaced = [&](runtime::Collection& data, const char* object, const char* property,
                              const runtime::Variant& value) {
        // Works on a clone and puts it in the place of the original part. The old instance keeps
        // its valid value, so an engine still looking at it would report nothing.
        runtime::CollectionPtr other = data.find(object)->collectionPtr()->clone();
        set(*other, object, property, value);
        ASSERT_TRUE(data.replace(object, runtime::Variant(other)));
    };
    for (const Case& c : cases) {
        auto data = record(c.letter, 5);
        list = errors->objCrearListaErrores();
        bool nifOk = false;
        // The whole validation makes the engine read the parts that are about to be replaced. It
        // must find nothing, or a later finding could not be put down to the replacement.
        engine->booValidarFactura(*data, *list, nifOk);
        ASSERT_TRUE(codes().empty()) << c.property;
        replaced(*data, c.generic, c.property, c.value);
        // The common part is replaced too and now carries the number 8, like the additional data
        // below. A finding numbered 5 would come from the part read before.
        replaced(*data, "LF_COM", "COM_NUM_REGISTRO", runtime::Variant::makeLong(8));
        const auto additional = rules::clsGestorValidar340::colDatosAdicionales(c.letter, 8, c.generic, false);
        list = errors->objCrearListaErrores();
        (engine.get()->*c.rules)(*data, *list, additional);
        std::vector<Finding> expected;
        // The expected value is empty in all these findings, also for the REC_NUM_REGISTROS of 0
        // and the EXP_ID_RECTIFICADA of "F0".
        for (const auto& [code, field] : c.expected) expected.push_back({code, c.generic, 8, field, ""});
        EXPECT_EQ(findings(), expected) << c.property;

        // The common rules alone, after a whole validation of the same data.
        list = errors->objCrearListaErrores();
        // Validates the record again with the parts as they are now, so the engine has read them
        // before the next replacement. The findings of this call are dropped with the list.
        engine->booValidarFactura(*data, *list, nifOk);
        replaced(*data, "LF_COM", "COM_NOMBRE", runtime::Variant(""));
        list = errors->objCrearListaErrores();
        // Only the missing name is reported, and not the fault that the book's part still has,
        // because the common rules are called without the book's.
        engine->booValidarFactura_00_ParteComun(*data, *list, additional, nifOk);
        EXPECT_EQ(findings(), (std::vector<Finding>{{1, "LF_COM", 8, "COM_NOMBRE", ""}})) << c.property;
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// A whole record's validation finds and tells what the common rules and the
// book's find and tell each on their own: the book's rules take nothing of
// what the common rules read that they would read otherwise, also when a
// value both read cannot be read (each tells it in its box).
TEST_F(RulesTest, AWholeValidationIsTheCommonRulesAndTheBooksAlone)
{
    // The table mixes a clean record, changed values and values taken out. The removed ones are
    // read by the common rules, by a book's rules or by both, which shows whether a failed read is
    // passed on as if it had succeeded.
    struct Case {
        const char* letter;
        const char* generic;
        Rules rules;
        const char* changed;  // "OBJECT.PROPERTY" set to the value, or taken out when it is empty
        // An empty Variant beside a property name means that the property is removed. With no
        // property name at all the record stays as built, so the first case does not read this
        // field.
        runtime::Variant value;
    } cases[] = {
        {"E", "LF_EXP", &rules::clsGestorValidar340::booValidarFactura_01_Expedida, nullptr, {}},
        {"E", "LF_EXP", &rules::clsGestorValidar340::booValidarFactura_01_Expedida, "LF_COM.COM_CLAVE_OPERACION",
         runtime::Variant("D")},
        {"E", "LF_EXP", &rules::clsGestorValidar340::booValidarFactura_01_Expedida,
         "LF_COM.COM_IMPORTE_TOTAL_FACTURA", {}},
        {"E", "LF_EXP", &rules::clsGestorValidar340::booValidarFactura_01_Expedida, "DECLARACION.PERIODO", {}},
        {"R", "LF_REC", &rules::clsGestorValidar340::booValidarFactura_02_Recibida, "LF_COM.COM_CUOTA_IMPUESTO",
         runtime::Variant(cur("-5"))},
        {"R", "LF_REC", &rules::clsGestorValidar340::booValidarFactura_02_Recibida,
         "LF_COM.COM_IMPORTE_TOTAL_FACTURA", {}},
        {"I", "LF_BIN", &rules::clsGestorValidar340::booValidarFactura_03_BIN, "LF_COM.COM_FECHA_OPERACION", {}},
        {"U", "LF_OPI", &rules::clsGestorValidar340::booValidarFactura_04_OPI, "LF_OPI.OPI_TIPO_OPERACION", {}},
    };
    // The findings and the boxes' titles of one run.
    const auto run = [&](const std::function<void(runtime::Collection&)>& rulesOf, runtime::Collection& data) {
        // Queues an answer for each box a run may show, with some to spare, because a case that
        // removes a value makes the engine tell it in a box, perhaps more than once.
        for (int i = 0; i < 12; ++i) testsupport::ui().answerMessage(platform::vb::OK);
        // The list is replaced before the rules run. The lambdas passed in refer to the member
        // when they are called, not when they are made, so they write into this new list.
        list = errors->objCrearListaErrores();
        rulesOf(data);
        std::vector<std::string> told;
        for (const auto& box : testsupport::ui().boxes()) told.push_back(box.title);
        // Empties the record of boxes so that the next run counts its own.
        testsupport::ui().clear();
        return std::pair(findings(), told);
    };
    for (const Case& c : cases) {
        const std::string where = c.changed ? c.changed : "clean";
        // Builds the record anew with the case's change, so the whole validation and the separate
        // rule sets start from equal data.
        const auto made = [&] {
            auto data = record(c.letter, 6);
            if (!c.changed) return data;
            const std::string name = c.changed;
            const std::string object = name.substr(0, name.find('.')), property = name.substr(name.find('.') + 1);
            // Removal must succeed, or the case would silently judge a clean record.
            if (c.value.isEmpty()) EXPECT_TRUE(data->find(object)->collectionPtr()->remove(property)) << where;
            else set(*data, c.changed, c.value);
            return data;
        };
        const auto additional = rules::clsGestorValidar340::colDatosAdicionales(c.letter, 6, c.generic, false);
        bool nifOk = false;
        auto data = made();
        // The reference result: common and book rules in one call through the dispatcher.
        const auto whole = run([&](runtime::Collection& d) { engine->booValidarFactura(d, *list, nifOk); }, *data);
        data = made();
        const auto common = run(
            [&](runtime::Collection& d) { engine->booValidarFactura_00_ParteComun(d, *list, additional, nifOk); },
            *data);
        // Runs on the data the common rules have just judged alone, with the same engine and
        // without the dispatcher in between.
        const auto book = run([&](runtime::Collection& d) { (engine.get()->*c.rules)(d, *list, additional); }, *data);
        // The dispatcher runs the common rules first, so the separate findings are joined in that
        // order before the comparison.
        auto findingsAlone = common.first;
        findingsAlone.insert(findingsAlone.end(), book.first.begin(), book.first.end());
        EXPECT_EQ(whole.first, findingsAlone) << where;
        // (None of these values is one the controlled fields read: those are
        // read once a whole validation, and by each rule set called alone.)
        auto boxesAlone = common.second;
        boxesAlone.insert(boxesAlone.end(), book.second.begin(), book.second.end());
        EXPECT_EQ(whole.second, boxesAlone) << where;
    }
}

// With a letter of no book the record has no book part and no rule set of its own. The common
// rules still judge it, and their 102 on the letter is enough to fail it.
TEST_F(RulesTest, UnknownBookLetterRunsTheCommonRulesOnly)
{
    auto data = record("Z", 2);
    bool nifOk = false;
    EXPECT_FALSE(engine->booValidarFactura(*data, *list, nifOk));
    EXPECT_EQ(findings(), (std::vector<Finding>{{102, "LF_COM", 2, "COM_TIPO_LIBRO", ""}}));
}

TEST_F(RulesTest, RecordWithoutCommonPartFailsWithABox)
{
    // Told once by the dispatcher and once by the common rules, which go on with default values.
    testsupport::ui().answerMessage(platform::vb::OK);
    // One answer for each of the two boxes expected; the untitled boxes are told from other ones
    // by their empty title.
    testsupport::ui().answerMessage(platform::vb::OK);
    bool nifOk = false;
    EXPECT_FALSE(engine->booValidarFactura(*runtime::Collection::create(), *list, nifOk));
    ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
    EXPECT_EQ(testsupport::ui().boxes()[1].title, "");
    // The absence of the common part does not stop the rules: judging default values produces six
    // findings, three of them for mandatory values.
    EXPECT_EQ(codes(), (std::vector<int>{1, 1, 1, 102, 274, 219}));
}

// Pairs of letters share a rule set: "E" and "F", "R" and "S", "I" and "J". Having one common
// finding and one of the book in each record shows both that the right set ran and that it ran
// second.
TEST_F(RulesTest, EachBookGetsItsOwnRulesAfterTheCommonOnes)
{
    // Each record carries a common finding (93) and one of its book's.
    const struct Case {
        // The finding's object and field name the part, so a record sent to another book's rules
        // would show at once, even where the code is 221 for both issued and received invoices.
        const char* letter;
        const char* change;  // of the book's part, to 0
        Finding expected;
    } cases[] = {
        {"E", "LF_EXP.EXP_NUM_FACTURAS", {221, "LF_EXP", 4, "EXP_NUM_FACTURAS", ""}},
        {"F", "LF_EXP.EXP_NUM_FACTURAS", {221, "LF_EXP", 4, "EXP_NUM_FACTURAS", ""}},
        {"R", "LF_REC.REC_NUM_FACTURAS", {221, "LF_REC", 4, "REC_NUM_FACTURAS", ""}},
        {"S", "LF_REC.REC_NUM_FACTURAS", {221, "LF_REC", 4, "REC_NUM_FACTURAS", ""}},
        {"I", "LF_BIN.BIN_PRORRATA_ANUAL", {281, "LF_BIN", 4, "BIN_PRORRATA_ANUAL", ""}},
        {"J", "LF_BIN.BIN_PRORRATA_ANUAL", {281, "LF_BIN", 4, "BIN_PRORRATA_ANUAL", ""}},
        {"U", "LF_OPI.OPI_PLAZO_OP", {242, "LF_OPI", 4, "OPI_PLAZO_OP", ""}},
    };
    for (const Case& c : cases) {
        list = errors->objCrearListaErrores();
        auto data = record(c.letter, 4);
        set(*data, "LF_COM.COM_NUM_ID", runtime::Variant("X1"));
        // Tax and total follow the rate of 7 (7 on 100, 107 in all), so that these records too
        // have exactly the two findings expected.
        if (std::string(c.letter) == "F" || std::string(c.letter) == "S" || std::string(c.letter) == "J") {
            // A rate of the IGIC books.
            set(*data, "LF_COM.COM_TIPO_IMPOSITIVO", runtime::Variant(cur("7")));
            set(*data, "LF_COM.COM_CUOTA_IMPUESTO", runtime::Variant(cur("7")));
            set(*data, "LF_COM.COM_IMPORTE_TOTAL_FACTURA", runtime::Variant(cur("107")));
        }
        set(*data, c.change, runtime::Variant::makeLong(0));
        bool nifOk = false;
        EXPECT_FALSE(engine->booValidarFactura(*data, *list, nifOk)) << c.letter;
        // The whole list is compared: the common 93 must stand first and nothing may follow the
        // book's own finding.
        EXPECT_EQ(findings(), (std::vector<Finding>{{93, "LF_COM", 4, "COM_NUM_ID", ""}, c.expected})) << c.letter;
    }
}

// Through the dispatcher the book's rules take the values the common rules
// have just read of the same record (key, number, rate, amounts, period)
// instead of reading them again: each record's findings are those of the
// common rules alone followed by those of its book's rules alone, each read
// by an engine of its own, and the book's findings are the ones stated.
TEST_F(RulesTest, BookRulesAfterTheCommonOnesJudgeTheRecordsOwnValues)
{
    // Local short forms, so that the table below reads as one change per entry.
    const auto lng = [](std::int32_t n) { return runtime::Variant::makeLong(n); };
    const auto amount = [](const char* property, const char* value) {
        return Change{property, runtime::Variant(cur(value))};
    };
    // Key "A" marks a summary in these cases: with the clean record's single invoice it gives 220,
    // in the received book together with 225 and 226.
    const Change key = {"LF_COM.COM_CLAVE_OPERACION", "A"};
    const Change collected = {"LF_EXP.EXP_FECHA_COBRO", "15/03/2014"};
    const Change collectedLate = {"LF_EXP.EXP_FECHA_COBRO", "15/04/2014"};
    const Change code = {"LF_EXP.EXP_COD_MEDIO", "C"};
    const Change means = {"LF_EXP.EXP_MEDIO", "ES7620770024003102575766"};
    const Change paidOn = {"LF_REC.REC_FECHA_PAGO", "15/03/2014"};
    const Change payCode = {"LF_REC.REC_COD_MEDIO", "C"};
    const Change payMeans = {"LF_REC.REC_MEDIO", "ES7620770024003102575766"};
    // The book's codes are stated by hand, while the common findings are worked out by the run.
    // Many cases sit just past a limit set by a common value: 121.01 against a total of 121 gives
    // 300, 121 passes until the total drops to 120, a deductible of 22.90 passes against a tax of
    // 22, and 21.91 against 21 gives 232. Values left from the previous record would change these
    // answers.
    const struct Case {
        const char* name;
        const char* letter;
        std::vector<Change> changes;
        std::vector<int> book;  // the codes of the book's findings, in order
    } cases[] = {
        {"the whole total collected", "E", {collected, amount("LF_EXP.EXP_IMPTES_COBRADOS", "121"), code, means}, {}},
        {"a cent above the total", "E", {collected, amount("LF_EXP.EXP_IMPTES_COBRADOS", "121.01"), code, means},
         {300}},
        {"above a smaller total", "E",
         {amount("LF_COM.COM_IMPORTE_TOTAL_FACTURA", "120"), collected, amount("LF_EXP.EXP_IMPTES_COBRADOS", "121"),
          code, means},
         {300}},
        {"collected outside the period", "E", {collectedLate, amount("LF_EXP.EXP_IMPTES_COBRADOS", "121"), code, means},
         {302}},
        {"inside a later period", "E",
         {{"DECLARACION.PERIODO", "2T"}, collectedLate, amount("LF_EXP.EXP_IMPTES_COBRADOS", "121"), code, means}, {}},
        {"a surcharge of another rate", "E",
         {amount("LF_EXP.EXP_RECARGO_EQ_TIPO", "1.4"), amount("LF_EXP.EXP_RECARGO_EQ_CUOTA", "1.4")}, {263}},
        {"the surcharge of its rate", "E",
         {amount("LF_EXP.EXP_RECARGO_EQ_TIPO", "5.2"), amount("LF_EXP.EXP_RECARGO_EQ_CUOTA", "5.2")}, {}},
        {"a summary of one invoice", "E",
         {key, {"LF_EXP.EXP_INTERVALO_INICIO", "F1"}, {"LF_EXP.EXP_INTERVALO_FIN", "F9"}}, {220}},
        {"cash of the return's year", "E",
         {amount("LF_EXP.EXP_IMPTE_METALICO", "6000"), {"LF_EXP.EXP_EJ_METALICO", lng(2014)}},
         {115, 284, 284, 284, 284, 284}},
        {"cash of a later year", "E",
         {amount("LF_COM.COM_TIPO_IMPOSITIVO", "0"), amount("LF_COM.COM_BASE_IMPONIBLE", "0"),
          amount("LF_COM.COM_CUOTA_IMPUESTO", "0"), amount("LF_COM.COM_IMPORTE_TOTAL_FACTURA", "0"),
          {"LF_COM.COM_ID_FACTURA", ""}, amount("LF_EXP.EXP_IMPTE_METALICO", "7000"),
          {"LF_EXP.EXP_EJ_METALICO", lng(2015)}},
         {117}},
        {"a summary received", "R", {key}, {220, 225, 226}},
        {"a deductible beyond the tax", "R", {amount("LF_REC.REC_CUOTA_DEDUCIBLE", "21.91")}, {232}},
        {"a deductible within the margin of a larger tax", "R",
         {amount("LF_COM.COM_CUOTA_IMPUESTO", "22"), amount("LF_REC.REC_CUOTA_DEDUCIBLE", "22.90")}, {}},
        {"paid above the total", "R",
         {paidOn, amount("LF_REC.REC_IMPTES_PAGADOS", "121.01"), payCode, payMeans}, {299}},
        {"paid outside the period", "R",
         {{"LF_REC.REC_FECHA_PAGO", "15/04/2014"}, amount("LF_REC.REC_IMPTES_PAGADOS", "121"), payCode, payMeans},
         {301}},
        {"a regularisation above the tax", "I",
         {amount("LF_BIN.BIN_REGUL_ANUAL", "5.01"), amount("LF_COM.COM_CUOTA_IMPUESTO", "5")}, {235}},
        {"used before the operation", "I",
         {{"LF_BIN.BIN_FECHA_INICIO_UTIL", "16/02/2014"}, {"LF_COM.COM_FECHA_OPERACION", "15/02/2014"}}, {250}},
        {"used from the operation's day", "I",
         {{"LF_BIN.BIN_FECHA_INICIO_UTIL", "16/02/2014"}, {"LF_COM.COM_FECHA_OPERACION", "16/02/2014"}}, {}},
        {"no term of an intra-community operation", "U", {{"LF_OPI.OPI_PLAZO_OP", lng(0)}}, {242}},
    };
    // Each record gets a number of its own from 11 on, so a finding that carries the number of the
    // record before can be recognised.
    std::int32_t number = 10;
    for (const Case& c : cases) {
        ++number;
        const auto data = record(c.letter, number);
        for (const Change& change : c.changes) set(*data, change.property, change.value);
        books::clsGestorLibros catalogue;
        std::string generic;
        bool igic = false;
        // Gives the name of the book part, which selects the rule set below, and the IGIC flag
        // needed for the additional data.
        catalogue.booObtenerDatosTipoLibro(c.letter, generic, igic);

        // Each part alone, on an engine of its own.
        std::vector<Finding> expected;
        std::vector<int> bookCodes;
        // The common half comes first because the dispatcher works in that order, and the findings
        // of both halves are simply appended.
        for (const bool common : {true, false}) {
            // A new engine for each half. The one that runs the book's rules has read nothing
            // before, so it has to take the key, rate, amounts and period from the record itself.
            rules::clsGestorValidar340 alone(0);
            ASSERT_TRUE(alone.booInicializar(books::bookServices().objetos, "DECLARANTE", "LF_COM", "LF_EXP", "LF_REC",
                                             "LF_BIN", runtime::Variant("LF_OPI")));
            // A new list per half, so that findings() below returns this half alone and the common
            // findings are not appended twice.
            list = errors->objCrearListaErrores();
            const auto additional = rules::clsGestorValidar340::colDatosAdicionales(c.letter, number, generic, igic);
            bool nifOk = false;
            if (common) alone.booValidarFactura_00_ParteComun(*data, *list, additional, nifOk);
            else if (generic == "LF_EXP") alone.booValidarFactura_01_Expedida(*data, *list, additional);
            else if (generic == "LF_REC") alone.booValidarFactura_02_Recibida(*data, *list, additional);
            else if (generic == "LF_BIN") alone.booValidarFactura_03_BIN(*data, *list, additional);
            else alone.booValidarFactura_04_OPI(*data, *list, additional);
            for (const Finding& f : findings()) {
                expected.push_back(f);
                if (!common) bookCodes.push_back(f.code);
            }
        }
        // Checks the separate run against the codes in the table. Without it, a mistake made both
        // by the rules alone and through the dispatcher would pass the comparison below.
        EXPECT_EQ(bookCodes, c.book) << c.name;

        // Through the dispatcher, on the engine that validated the records before.
        list = errors->objCrearListaErrores();
        bool nifOk = false;
        // The fixture's engine has gone through all the earlier cases, of other books and values,
        // which is where kept values could do harm.
        engine->booValidarFactura(*data, *list, nifOk);
        EXPECT_EQ(findings(), expected) << c.name;
        // Checks the number of each finding by itself, although the comparison above already
        // covers it, so that a number taken from another record is easy to spot.
        for (const Finding& f : findings()) EXPECT_EQ(f.number, number) << c.name;
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// The common rules take the key, the identification kind and the three
// amounts as the record's controlled fields read them in the same call, and
// only those read without a failure: records of several books and keys one
// after another, and one changed between two validations, are judged as the
// rule sets alone judge them, with the same boxes.
TEST_F(RulesTest, CommonRulesJudgeTheValuesTheControlledFieldsRead)
{
    // Local short form for a change to an amount.
    const auto amount = [](const char* property, const char* value) {
        return Change{property, runtime::Variant(cur(value))};
    };
    // A value of another kind than its property's, which no read can take.
    const Change unreadableKind = {"LF_COM.COM_CLAVE_ID", runtime::Variant("uno")};
    // Text in an amount property; it is placed directly in the part, as the dictionary would not
    // be the way to store it.
    const Change unreadableBase = {"LF_COM.COM_BASE_IMPONIBLE", runtime::Variant("cien")};
    // Each case is judged twice on the same collection: after its changes and again after the
    // later ones. For the tax of 99 on a base of 100, the second round turns the base to -100, so
    // the signs differ and the findings must follow the new base.
    const struct Case {
        const char* name;
        const char* letter;
        std::vector<Change> changes;
        std::vector<Change> later;  // made on the same data, validated again
    } cases[] = {
        {"a clean issued record", "E", {}, {{"LF_COM.COM_CLAVE_OPERACION", "R"}}},
        {"a received summary", "R", {{"LF_COM.COM_CLAVE_OPERACION", "A"}},
         {amount("LF_COM.COM_BASE_IMPONIBLE", "0"), amount("LF_COM.COM_CUOTA_IMPUESTO", "0")}},
        {"an issued record without its rate", "E", {amount("LF_COM.COM_TIPO_IMPOSITIVO", "0")},
         {amount("LF_COM.COM_TIPO_IMPOSITIVO", "21")}},
        {"a foreign counterpart", "I", {{"LF_COM.COM_CLAVE_ID", runtime::Variant::makeLong(2)}},
         {{"LF_COM.COM_CLAVE_ID", runtime::Variant::makeLong(1)}}},
        {"a tax beyond the base", "U", {amount("LF_COM.COM_CUOTA_IMPUESTO", "99")},
         {amount("LF_COM.COM_BASE_IMPONIBLE", "-100")}},
        {"a key of no list", "E", {{"LF_COM.COM_CLAVE_OPERACION", "9"}}, {{"LF_COM.COM_CLAVE_OPERACION", ""}}},
        {"an unreadable kind", "Z", {unreadableKind}, {amount("LF_COM.COM_CUOTA_IMPUESTO", "0")}},
        {"an unreadable base", "Z", {unreadableBase}, {{"LF_COM.COM_CLAVE_OPERACION", "B"}}},
    };
    // A value put as it stands, past the dictionary's checks.
    const auto put = [](runtime::Collection& data, const Change& change) {
        // Splits the property as set() does, but replaces the value in the part without going
        // through AsignarValor.
        const std::string property = change.property;
        const std::size_t dot = property.find('.');
        runtime::Collection* part = data.find(property.substr(0, dot))->collectionPtr();
        ASSERT_TRUE(part->replace(property.substr(dot + 1), change.value)) << property;
    };
    // Goes past the dictionary only for text in one of the two unreadable properties. COM_CLAVE_ID
    // with a Long, as in the foreign counterpart, holds no string and takes the normal way, and so
    // do amounts in COM_BASE_IMPONIBLE.
    const auto change = [&](runtime::Collection& data, const Change& c) {
        if (c.value.stringPtr() && (std::string(c.property) == unreadableKind.property ||
                                    std::string(c.property) == unreadableBase.property))
            put(data, c);
        else set(data, c.property, c.value);
    };
    // Findings and box titles of one judgement, kept together so that both can be compared after
    // the engine and the list have moved on.
    struct Judged {
        std::vector<Finding> findings;
        std::vector<std::string> boxes;
    };
    // Collects the titles of the run just finished, clears them and queues answers for the run to
    // come. Each run must therefore be followed by a call, or its boxes would be counted in the
    // next one.
    const auto boxes = [] {
        std::vector<std::string> titles;
        for (const auto& box : testsupport::ui().boxes()) titles.push_back(box.title);
        testsupport::ui().clear();
        for (int i = 0; i < 40; ++i) testsupport::ui().answerMessage(platform::vb::OK);
        return titles;
    };
    // Called once for its side effect, so that answers are waiting before the first rules run.
    boxes();
    // The rule sets alone, each on an engine of its own.
    const auto alone = [&](runtime::Collection& data, const char* letter, std::int32_t number) {
        // The book part and the flag are looked up by letter, as the table does not state them.
        // For "Z" the part's name comes back empty.
        books::clsGestorLibros catalogue;
        std::string generic;
        bool igic = false;
        catalogue.booObtenerDatosTipoLibro(letter, generic, igic);
        Judged judged;
        for (const bool common : {true, false}) {
            // A letter of no book has no second half; leaving the loop here keeps it from falling
            // into the last branch, which would run the intra-community rules.
            if (!common && generic.empty()) break;
            // A separate engine per half has read no other record and no other half, so it can
            // serve as the measure for the shared one.
            rules::clsGestorValidar340 own(0);
            EXPECT_TRUE(own.booInicializar(books::bookServices().objetos, "DECLARANTE", "LF_COM", "LF_EXP", "LF_REC",
                                           "LF_BIN", runtime::Variant("LF_OPI")));
            list = errors->objCrearListaErrores();
            const auto additional = rules::clsGestorValidar340::colDatosAdicionales(letter, number, generic, igic);
            bool nifOk = false;
            if (common) own.booValidarFactura_00_ParteComun(data, *list, additional, nifOk);
            else if (generic == "LF_EXP") own.booValidarFactura_01_Expedida(data, *list, additional);
            else if (generic == "LF_REC") own.booValidarFactura_02_Recibida(data, *list, additional);
            else if (generic == "LF_BIN") own.booValidarFactura_03_BIN(data, *list, additional);
            else own.booValidarFactura_04_OPI(data, *list, additional);
            // Common findings and then the book's, in the order in which the dispatcher reports
            // them.
            for (const Finding& f : findings()) judged.findings.push_back(f);
            // The book's rules alone work the controlled fields out again: only the common ones' boxes compare.
            if (common) judged.boxes = boxes();
        }
        // Drops the boxes of the book's rules and queues new answers, so that the dispatcher's run
        // that follows starts with an empty record.
        boxes();
        return judged;
    };
    // Judges the same data with the fixture's engine, which has seen all the earlier cases and, in
    // the second round, this record with its former values.
    const auto dispatched = [&](runtime::Collection& data) {
        list = errors->objCrearListaErrores();
        bool nifOk = false;
        engine->booValidarFactura(data, *list, nifOk);
        return Judged{findings(), boxes()};
    };
    std::int32_t number = 20;
    for (const Case& c : cases) {
        ++number;
        const auto data = record(c.letter, number);
        for (const Change& made : c.changes) change(*data, made);
        // The first round judges the record as the case sets it up, the second one after the later
        // changes on the same collection. The record number stays the same, so nothing but the
        // values tells the engine that the record is different.
        for (const bool again : {false, true}) {
            if (again) {
                for (const Change& made : c.later) change(*data, made);
            }
            // Worked out anew in each round from the data as they are then, before the shared
            // engine judges them.
            const Judged expected = alone(*data, c.letter, number);
            const Judged got = dispatched(*data);
            EXPECT_EQ(got.findings, expected.findings) << c.name << (again ? ", changed" : "");
            // A letter of no book has no book rules: every box compares.
            if (std::string(c.letter) == "Z") {
                // For the records of no book the common rules are all that runs, so the boxes of
                // both ways have to agree in number, order and title.
                EXPECT_EQ(got.boxes, expected.boxes) << c.name << (again ? ", changed" : "");
            }
        }
    }
    testsupport::ui().clear();
}

// The result depends on the severity of what is found, not on its presence. The same property
// shows both sides: a BIN_PRORRATA_ANUAL of 0 gives the warning 281 and leaves the record valid,
// 101 gives the grave 234 and fails it.
TEST_F(RulesTest, BookFindingsJudgeTheRecordByTheirSeverityAlone)
{
    struct Case {
        const char* name;
        const char* letter;
        const char* property;
        runtime::Variant value;
        bool ok;
        // The codes are compared as well as the result, so a record that fails for another reason
        // than the one named does not pass the test.
        std::vector<int> codes;
    } cases[] = {
        {"a warning of the investment goods", "I", "LF_BIN.BIN_PRORRATA_ANUAL", runtime::Variant::makeLong(0), true, {281}},
        {"a grave finding of the investment goods", "I", "LF_BIN.BIN_PRORRATA_ANUAL", runtime::Variant::makeLong(101),
         false, {234}},
        {"a warning of the issued book", "E", "LF_EXP.EXP_ID_RECTIFICADA", runtime::Variant("F0"), true, {228}},
        // Incomplete collection data fail the record through their grave findings.
        {"a collection date alone", "E", "LF_EXP.EXP_FECHA_COBRO", runtime::Variant("15/03/2014"), false, {1, 1, 1}},
        {"a grave finding of the intra-community book", "U", "LF_OPI.OPI_TIPO_OPERACION", runtime::Variant("C"), false,
         {239}},
    };
    for (const Case& c : cases) {
        list = errors->objCrearListaErrores();
        auto data = record(c.letter, 2);
        set(*data, c.property, c.value);
        bool nifOk = false;
        EXPECT_EQ(engine->booValidarFactura(*data, *list, nifOk), c.ok) << c.name;
        EXPECT_EQ(codes(), c.codes) << c.name;
    }
}

// objPrimerError must return the grave finding that comes first in the dictionary, whatever the
// order in which the rules found it. It skips warnings: the wrong check character in COM_NIF is
// reported, but the answer is the later EXP_NUM_REGISTROS.
TEST_F(RulesTest, FirstGraveFindingFollowsTheCatalogueNotTheRules)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, runtime::Variant>> changes;
        const char* object;
        const char* field;
    } cases[] = {
        {"the book's grave finding behind common warnings",
         {{"LF_COM.COM_NIF", runtime::Variant("12345678A")}, {"LF_EXP.EXP_NUM_REGISTROS", runtime::Variant::makeLong(0)}},
         "LF_EXP", "EXP_NUM_REGISTROS"},
        // The name is judged after the other identification, yet comes first in the dictionary.
        {"the name before the other identification and the book",
         {{"LF_EXP.EXP_NUM_REGISTROS", runtime::Variant::makeLong(0)}, {"LF_COM.COM_NUM_ID", runtime::Variant("X1")},
          {"LF_COM.COM_NOMBRE", runtime::Variant("")}},
         "LF_COM", "COM_NOMBRE"},
    };
    for (const Case& c : cases) {
        list = errors->objCrearListaErrores();
        auto data = record("E", 6);
        // The changes are listed in an order unlike that of the dictionary, so the expected answer
        // cannot come from the order in which the values were set.
        for (const auto& [property, value] : c.changes) set(*data, property, value);
        bool nifOk = false;
        EXPECT_FALSE(engine->booValidarFactura(*data, *list, nifOk)) << c.name;
        const auto first = list->objPrimerError();
        // An ASSERT, because the lines below read the entry's object and field.
        ASSERT_TRUE(first) << c.name;
        EXPECT_EQ(first->strObjeto, c.object) << c.name;
        EXPECT_EQ(first->objCampo->strNombre, c.field) << c.name;
    }
}

// Goes from the installed engine to the state text an invoice record shows: no finding gives
// "CORRECTO", a warning "AVISO" and a grave finding "GRAVE", and the last of these alone makes the
// call answer false.
TEST_F(RulesTest, InstalledEngineGivesTheInvoiceRecordItsState)
{
    ASSERT_TRUE(rules::installValidationEngine());
    // Makes sure that the services now hold this engine as validador; otherwise the states below
    // would say nothing about its rules. TearDown removes it again together with the other
    // services.
    ASSERT_TRUE(std::dynamic_pointer_cast<clsGestorValidar340>(books::bookServices().validador));
    struct Case {
        const char* name;
        const char* property;
        runtime::Variant value;
        const char* state;
        bool ok;
    } cases[] = {
        {"clean", "LF_COM.COM_ID_FACTURA", runtime::Variant("F1"), "CORRECTO", true},
        {"a warning", "LF_EXP.EXP_ID_RECTIFICADA", runtime::Variant("F0"), "AVISO", true},
        {"a grave finding", "LF_EXP.EXP_NUM_REGISTROS", runtime::Variant::makeLong(0), "GRAVE", false},
    };
    for (const Case& c : cases) {
        list = errors->objCrearListaErrores();
        auto data = record("E", 1);
        set(*data, c.property, c.value);
        // A new invoice object per case, so no state is carried over from the case before.
        books::clsFactura factura;
        std::string state;
        bool nifOk = false;
        EXPECT_EQ(factura.booVALIDAR(*data, *list, state, nifOk), c.ok) << c.name;
        EXPECT_EQ(state, c.state) << c.name;
        // The identifier is valid in all three cases, so it stays true even for the record that
        // fails.
        EXPECT_TRUE(nifOk) << c.name;
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// The check does not stop at the first empty property: with the name alone filled in, the other
// three are reported.
TEST_F(RulesTest, EveryEmptyMandatoryPropertyIsReportedInDictionaryOrder)
{
    auto declarant = instance("DECLARANTE");
    set(*declarant, "DECLARANTE", "NOM", runtime::Variant("PEREZ LOPEZ JUAN"));
    // No manager is passed, so the engine must use the one it was initialised with. The 9 returns
    // as the number of each finding, although a declarant has no record number here.
    EXPECT_FALSE(engine->booCamposObligatorios("DECLARANTE", *declarant, *list, nullptr, 9, nullptr));
    const std::vector<Finding> expected = {
        {1, "DECLARANTE", 9, "NIF", ""}, {1, "DECLARANTE", 9, "NOM_CONTACTO", ""}, {1, "DECLARANTE", 9, "TEL_CONTACTO", ""}};
    EXPECT_EQ(findings(), expected);
}

TEST_F(RulesTest, MandatoryPropertiesOfAnUninitialisedEngineUseTheGivenManager)
{
    // Built without booInicializar, so it has no object manager of its own and depends on the one
    // passed in the call below.
    clsGestorValidar340 bare(0);
    auto declarant = instance("DECLARANTE");
    // Fills the declarant's four mandatory properties; any text will do, since the check asks
    // whether they are empty and not whether they are valid.
    for (const char* p : {"NIF", "NOM", "NOM_CONTACTO", "TEL_CONTACTO"})
        set(*declarant, "DECLARANTE", p, runtime::Variant("X"));
    EXPECT_TRUE(bare.booCamposObligatorios("DECLARANTE", *declarant, *list, books::bookServices().objetos.get(), 0,
                                           nullptr));
    EXPECT_TRUE(findings().empty());
}

// Follows both checks through a whole validation, where they run on the common part as one step
// among others.
TEST_F(RulesTest, ACommonPartsMandatoryValuesAndCeilingsAreJudgedInAValidation)
{
    // The common part has two mandatory values and four amounts of 13 digits.
    struct Case {
        // A field of 13 digits has two for the cents and eleven before them, so 99999999999.99
        // fits and 100000000000 does not. The size is what counts: -100000000000 is reported
        // without its sign. A text of two blanks is as good as empty, and a COM_NUM_REGISTRO of 0
        // gives a finding that itself carries the number 0.
        std::vector<std::pair<const char*, runtime::Variant>> changes;
        std::vector<Finding> expected;
    } cases[] = {
        {{}, {}},
        {{{"LF_COM.COM_BASE_IMPONIBLE", runtime::Variant(cur("100000000000"))}},
         {{47, "LF_COM", 6, "COM_BASE_IMPONIBLE", "100000000000"}}},
        {{{"LF_COM.COM_IMPORTE_TOTAL_FACTURA", runtime::Variant(cur("99999999999.99"))},
          {"LF_COM.COM_BASE_IMPONIBLE_COSTE", runtime::Variant(cur("-100000000000"))}},
         {{47, "LF_COM", 6, "COM_BASE_IMPONIBLE_COSTE", "100000000000"}}},
        {{{"LF_COM.COM_TIPO_LIBRO", runtime::Variant("  ")}}, {{1, "LF_COM", 6, "COM_TIPO_LIBRO", ""}}},
        {{{"LF_COM.COM_NUM_REGISTRO", runtime::Variant::makeLong(0)}}, {{1, "LF_COM", 0, "COM_NUM_REGISTRO", ""}}},
    };
    for (const Case& c : cases) {
        list = errors->objCrearListaErrores();
        auto data = record("E", 6);
        for (const auto& [property, value] : c.changes) set(*data, property, value);
        bool nifOk = false;
        engine->booValidarFactura(*data, *list, nifOk);
        // Keeps the findings of these two checks alone. Changing an amount or the book letter by
        // itself also breaks other rules of the record, and what those report is not the matter
        // here.
        std::vector<Finding> judged;
        for (const Finding& f : findings())
            if (f.object == "LF_COM" && (f.code == 1 || f.code == 47)) judged.push_back(f);
        EXPECT_EQ(judged, c.expected) << (c.changes.empty() ? "clean" : c.changes.back().first);
    }
}

// Called directly on one part, so nothing but the ceilings is judged. 13 digits allow up to
// 99999999999.99 and 15 digits up to 9999999999999.99, with either sign.
TEST_F(RulesTest, AmountCeilingsFollowTheFieldLength)
{
    // EXP_RECARGO_EQ_CUOTA has 13 digits, EXP_IMPTE_METALICO 15; the former comes first.
    struct Case {
        const char* surcharge;
        const char* cash;
        // At most one finding per call: in the last case both amounts are too large, but only the
        // surcharge, the first of the two, is reported. The value in the finding has no sign.
        std::vector<Finding> expected;
    } cases[] = {
        {"99999999999.99", "9999999999999.99", {}},
        {"-99999999999.99", "-9999999999999.99", {}},
        {"100000000000", "0", {{47, "LF_EXP", 4, "EXP_RECARGO_EQ_CUOTA", "100000000000"}}},
        {"-100000000000", "0", {{47, "LF_EXP", 4, "EXP_RECARGO_EQ_CUOTA", "100000000000"}}},
        {"0", "10000000000000", {{47, "LF_EXP", 4, "EXP_IMPTE_METALICO", "10000000000000"}}},
        {"100000000000", "10000000000000", {{47, "LF_EXP", 4, "EXP_RECARGO_EQ_CUOTA", "100000000000"}}},
    };
    for (const Case& c : cases) {
        list = errors->objCrearListaErrores();
        // The part alone is enough, as this check takes an instance and not the record's data.
        auto issued = instance("LF_EXP");
        set(*issued, "LF_EXP", "EXP_RECARGO_EQ_CUOTA", runtime::Variant(cur(c.surcharge)));
        set(*issued, "LF_EXP", "EXP_IMPTE_METALICO", runtime::Variant(cur(c.cash)));
        // The answer must be true exactly when no ceiling is broken.
        EXPECT_EQ(engine->booTopesImportes("LF_EXP", *issued, *list, 4, nullptr), c.expected.empty())
            << c.surcharge << " " << c.cash;
        EXPECT_EQ(findings(), c.expected) << c.surcharge << " " << c.cash;
    }
}

TEST_F(RulesTest, SpecialRecordsAreCashAndTransfersOfIssuedInvoices)
{
    // An amount counts from the first cent above zero, so 0.01 is enough and -5 is not. Either
    // amount makes the record special, and each has its own flag. With "LF_REC" as the generic
    // object the answers are false although the issued part holds amounts.
    struct Case {
        const char* generic;
        const char* cash;
        const char* transfers;
        bool especial, transmisiones, metalico;
    } cases[] = {
        {"LF_EXP", "0", "0", false, false, false},     {"LF_EXP", "0.01", "0", true, false, true},
        {"LF_EXP", "0", "5", true, true, false},       {"LF_EXP", "-5", "-5", false, false, false},
        {"LF_EXP", "1", "1", true, true, true},        {"LF_REC", "1", "1", false, false, false},
    };
    for (const Case& c : cases) {
        auto issued = instance("LF_EXP");
        set(*issued, "LF_EXP", "EXP_IMPTE_METALICO", runtime::Variant(cur(c.cash)));
        set(*issued, "LF_EXP", "EXP_IMPTE_TRANSMISIONES", runtime::Variant(cur(c.transfers)));
        const auto additional = clsGestorValidar340::colDatosAdicionales("E", 1, c.generic, false);
        // All three start as true, so the call has to write false itself; flags it left untouched
        // would fail the cases that expect false.
        bool especial = true, transmisiones = true, metalico = true;
        // The generic object in the additional data decides whether the amounts are looked at, so
        // the same issued part can be judged as one of an issued or of a received record.
        engine->booRegistroEspecial(*holding("LF_EXP", issued), *additional, especial, transmisiones, metalico);
        EXPECT_EQ(especial, c.especial) << c.generic << c.cash << c.transfers;
        EXPECT_EQ(transmisiones, c.transmisiones) << c.generic << c.cash << c.transfers;
        EXPECT_EQ(metalico, c.metalico) << c.generic << c.cash << c.transfers;
    }
    // A received record is answered without looking for an issued part.
    bool especial = true, transmisiones = true, metalico = true;
    // The record data are empty. Searching them for an issued part would fail, and the empty
    // record of boxes below shows that nothing was told.
    engine->booRegistroEspecial(*runtime::Collection::create(),
                                *clsGestorValidar340::colDatosAdicionales("R", 1, "LF_REC", false), especial,
                                transmisiones, metalico);
    EXPECT_FALSE(especial || transmisiones || metalico);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(RulesTest, BlockedFieldsAreReportedOneByOne)
{
    // The input is a collection of small collections, each naming one field by the keys OBJETO and
    // CAMPO.
    runtime::Collection fields;
    for (const char* field : {"EXP_IMPTE_METALICO", "EXP_IMPTES_COBRADOS"}) {
        auto item = runtime::Collection::create();
        item->add(runtime::Variant("LF_EXP"), "OBJETO");
        item->add(runtime::Variant(field), "CAMPO");
        fields.add(runtime::Variant(item));
    }
    const auto additional = clsGestorValidar340::colDatosAdicionales("E", 6, "LF_EXP", false);
    // The code 1 and the number 6 are passed by the caller and return in each finding; the fields
    // supply the object and the name.
    engine->AgregarErroresCamposErroneos(fields, additional, *list, 1, 6);
    const std::vector<Finding> expected = {{1, "LF_EXP", 6, "EXP_IMPTE_METALICO", ""},
                                           {1, "LF_EXP", 6, "EXP_IMPTES_COBRADOS", ""}};
    EXPECT_EQ(findings(), expected);
    // Compares the pointers: the finding refers to the additional data that were passed, not to
    // others with equal content.
    EXPECT_EQ(list->objRegistro(1)->colValoresAdicionales, additional);
    // An empty collection adds nothing, so the count stays at the two findings from before.
    engine->AgregarErroresCamposErroneos(runtime::Collection(), additional, *list, 1, 6);
    EXPECT_EQ(findings().size(), 2u);
}

// Digits beyond the third decimal are cut off, not rounded: 21.0009 becomes 21000 thousandths and
// is found as 21, while 20.9999 becomes 20999 and is not.
TEST_F(RulesTest, RatesAreLookedUpAsSixDigitThousandths)
{
    struct Case {
        const char* rate;
        bool listed;
    } cases[] = {{"21", true}, {"4", true}, {"0", true}, {"21.0009", true}, {"20.9999", false}, {"7.255", false}};
    for (const Case& c : cases)
        EXPECT_EQ(engine->booValidarPorcentajeLista(cur(c.rate), "LISTA_TIPOS_IMPOSITIVOS_XUQ"), c.listed) << c.rate;
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(RulesTest, RateKeysAreTheFloorOfTheRateTimesAThousand)
{
    // A list of our own shows the key each rate is looked up by.
    auto rates = runtime::Collection::create();
    // The key is "K_T" with the thousandths padded to six digits, so 7.255 is looked up as
    // K_T007255 and 10.5 as K_T010500. Lookup goes by the key; the stored value "x" has no
    // meaning.
    rates->add(runtime::Variant("x"), "K_T007255");
    rates->add(runtime::Variant("x"), "K_T010500");
    books::bookServices().listas->add(runtime::Variant(rates), "TEST_RATES");
    // 7.2555 gives 7255.5 and is cut to 7255, which is listed. 7.2549 gives 7254.9 and 10.4999
    // gives 10499.9; they are cut to 7254 and 10499, which are not. Rounding would have found
    // both.
    struct Case {
        const char* rate;
        bool listed;
    } cases[] = {{"7.255", true}, {"7.2555", true}, {"7.2549", false}, {"10.5", true}, {"10.4999", false}};
    for (const Case& c : cases) EXPECT_EQ(engine->booValidarPorcentajeLista(cur(c.rate), "TEST_RATES"), c.listed) << c.rate;
}

// The engine keeps the rate lists it found: a list added, replaced or
// changed later must still give the answers of the code lists as they are.
TEST_F(RulesTest, RateListsAreFollowedAsTheCodeListsChange)
{
    // The live lists of the installed services, the same ones the engine asks, so changes made
    // here must show in its next answer.
    runtime::Collection& lists = *books::bookServices().listas;
    testsupport::ui().answerMessage(platform::vb::OK);
    // A list that is missing gives false and a box. The failed search must not be remembered,
    // since the list is added a few lines further on.
    EXPECT_FALSE(engine->booValidarPorcentajeLista(cur("7"), "TEST_LATER"));
    EXPECT_EQ(testsupport::ui().boxes().size(), 1u);

    auto first = runtime::Collection::create();
    first->add(runtime::Variant("x"), "K_T007000");
    lists.add(runtime::Variant(first), "TEST_LATER");
    EXPECT_TRUE(engine->booValidarPorcentajeLista(cur("7"), "TEST_LATER"));
    EXPECT_FALSE(engine->booValidarPorcentajeLista(cur("8"), "TEST_LATER"));
    // Adds a rate to the list the engine has already used. The collection is the same as before,
    // so its new content has to be noticed and not a new object.
    first->add(runtime::Variant("x"), "K_T008000");
    EXPECT_TRUE(engine->booValidarPorcentajeLista(cur("8"), "TEST_LATER"));

    auto second = runtime::Collection::create();
    second->add(runtime::Variant("x"), "K_T009000");
    // Now another collection stands under the same name: 7 was in the old one alone and must be
    // refused, 9 is in the new one alone and must be found.
    ASSERT_TRUE(lists.replace("TEST_LATER", runtime::Variant(second)));
    EXPECT_FALSE(engine->booValidarPorcentajeLista(cur("7"), "TEST_LATER"));
    EXPECT_TRUE(engine->booValidarPorcentajeLista(cur("9"), "TEST_LATER"));
    // List names are matched without regard to case, also for a list that was last asked for in
    // capitals.
    EXPECT_TRUE(engine->booValidarPorcentajeLista(cur("9"), "test_later"));

    ASSERT_TRUE(lists.remove("TEST_LATER"));
    testsupport::ui().answerMessage(platform::vb::OK);
    // After the removal the old answer for 9 must be gone, and the missing list is told again. The
    // boxes were not cleared in between, so the total is two.
    EXPECT_FALSE(engine->booValidarPorcentajeLista(cur("9"), "TEST_LATER"));
    EXPECT_EQ(testsupport::ui().boxes().size(), 2u);
}

// The engine keeps the answers of the code lists the common rules ask about
// the same codes: a list changed, replaced or taken away between two records
// still gives each record the answer of the lists as they are.
TEST_F(RulesTest, CodeListAnswersFollowTheCodeListsAsTheyChange)
{
    runtime::Collection& lists = *books::bookServices().listas;
    // Judges a new clean record each time, so a change in the codes can come from the lists alone.
    const auto judged = [&](std::int32_t number) {
        list = errors->objCrearListaErrores();
        bool nifOk = false;
        engine->booValidarFactura(*record("E", number), *list, nifOk);
        return codes();
    };
    const std::vector<int> clean, outsideList{102};
    // The first judgement lets the engine ask for the letter "E" while the list still holds it, so
    // that there is an answer which could be kept.
    ASSERT_EQ(judged(3), clean);
    runtime::Collection* books = lists.find("LISTA_LIBROS")->collectionPtr();
    ASSERT_TRUE(books);
    // A copy of the entry, taken before the removal, because find returns a pointer into the
    // collection and the entry is needed again for the replacement list.
    const runtime::Variant entry = *books->find("K_E");
    ASSERT_TRUE(books->remove(std::string("K_E")));
    EXPECT_EQ(judged(4), outsideList);
    auto replacement = runtime::Collection::create();
    replacement->add(entry, "K_E");
    // The new list holds the one entry "K_E", which is all a record of book "E" needs to be clean
    // again.
    ASSERT_TRUE(lists.replace("LISTA_LIBROS", runtime::Variant(replacement)));
    EXPECT_EQ(judged(5), clean);
    ASSERT_TRUE(lists.remove("LISTA_LIBROS"));
    // With the whole list gone the letter counts as outside the list, with the same 102 as when
    // just its entry was missing.
    EXPECT_EQ(judged(6), outsideList);
}

// The missing list is told as information and the rate is refused; no exception or finding is
// involved. The text must name the list that was asked for.
TEST_F(RulesTest, MissingRateListIsToldInABox)
{
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(engine->booValidarPorcentajeLista(cur("21"), "LISTA_QUE_NO_EXISTE"));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "No se pudo localizar la lista de porcentajes: 'LISTA_QUE_NO_EXISTE'.");
    EXPECT_EQ(testsupport::ui().boxes()[0].style, platform::vb::Information);
}

// The signs are compared before the distance: 100 and -100 are not close even with a margin of
// 500. Zero counts as positive, so 0 and -0.01 differ in sign although they are a cent apart. The
// margin itself is included: -10 and -12 are close with a margin of 2, while -12.5 is too far.
TEST_F(RulesTest, AmountsCompareBySignAndMargin)
{
    struct Case {
        const char* amount;
        const char* reference;
        const char* margin;
        bool close;
    } cases[] = {
        {"100", "-100", "500", false}, {"0", "5", "5", true},     {"-10", "-12.5", "2", false},
        {"-10", "-12", "2", true},     {"0", "-0.01", "1", false}, {"7", "7", "0", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine->booComprobarImporte(cur(c.amount), cur(c.reference), cur(c.margin)), c.close)
            << c.amount << " " << c.reference << " " << c.margin;
    // The sign used in the comparison, checked on its own around zero: 0 gives "+", and the first
    // cent below it gives "-".
    EXPECT_EQ(clsGestorValidar340::strSignoImporte(cur("0")), "+");
    EXPECT_EQ(clsGestorValidar340::strSignoImporte(cur("0.01")), "+");
    EXPECT_EQ(clsGestorValidar340::strSignoImporte(cur("-0.01")), "-");
}

}  // namespace
}  // namespace rulestest
