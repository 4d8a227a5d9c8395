// The controlled fields of an invoice record: the keyed set and the rules
// that decide, per book and key, which fields are calculated.
#include "BooksFixture.h"

#include "books/clsFactura.h"
#include "books/clsGestorCamposControlados.h"
#include "books/clsGestorLibros.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using bookstest::cur;
using books::clsGestorCamposControlados;

// Names are compared trimmed and in any case, and the first addition wins: the refused one leaves
// the count and the values as they were.
TEST(clsGestorCamposControlados, PairsAreKeyedTrimmedAndWithoutRegardToCase)
{
    clsGestorCamposControlados set;
    EXPECT_EQ(set.lngNumCamposControlados(), 0);
    set.AgregarCampoControlado("LF_COM", "COM_NIF", true, 0, false);
    // The answer is queued before the call because the refusal opens a message box inside it.
    testsupport::ui().answerMessage(platform::vb::OK);
    set.AgregarCampoControlado(" lf_com", "com_nif ", false, 3, true);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    // The message quotes the names as the caller gave them, untrimmed, which is why there are two
    // blanks around the pair.
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "Ya existe el campo  lf_com:com_nif  en la lista de campos controlados.");
    EXPECT_EQ(set.lngNumCamposControlados(), 1);
    EXPECT_TRUE(set.booCampoCalculado("Lf_Com", "Com_Nif"));
    EXPECT_EQ(set.strObjeto(1), "LF_COM");
    EXPECT_EQ(set.strCampo(1), "COM_NIF");
    // Positions start at 1, and one beyond the last gives an empty text without a message.
    EXPECT_EQ(set.strCampo(2), "");
    EXPECT_FALSE(set.booCampoControlado("LF_COM", "COM_PAIS"));

    testsupport::ui().answerMessage(platform::vb::OK);
    // Asking for a property of a field that is not in the set shows a message and answers true, so
    // the field counts as enabled. booCampoControlado, used just above, is the silent way to ask
    // whether a field is there.
    EXPECT_TRUE(set.booCampoHabilitado("LF_COM", "COM_PAIS"));
    EXPECT_EQ(testsupport::ui().boxes().at(1).text, "El campo LF_COM:COM_PAIS no figura en la lista de campos controlados.");
}

// The invoice books' fields and any other pair behave alike, side by side:
// found trimmed and in any case, in the order added, a second addition refused.
TEST(clsGestorCamposControlados, BooksFieldsAndOtherPairsAlike)
{
    // Mixes a pair that the books do not know, a field of the books and a field name of the books
    // under another object. The names come back trimmed and in capitals whatever way they were
    // added.
    clsGestorCamposControlados set;
    set.AgregarCampoControlado(" lf_otro ", "Otro_Campo", true, 7, true);
    set.AgregarCampoControlado("LF_EXP", " exp_medio", false, 2, false);
    set.AgregarCampoControlado("LF_COM", "EXP_MEDIO", true, 0, false);  // a field of another object
    ASSERT_EQ(set.lngNumCamposControlados(), 3);
    EXPECT_EQ(set.strObjeto(1), "LF_OTRO");
    EXPECT_EQ(set.strCampo(1), "OTRO_CAMPO");
    EXPECT_EQ(set.strObjeto(2), "LF_EXP");
    EXPECT_EQ(set.strCampo(2), "EXP_MEDIO");
    EXPECT_EQ(set.strObjeto(3), "LF_COM");
    EXPECT_TRUE(set.booCampoCalculado("LF_OTRO", " otro_campo "));
    EXPECT_EQ(set.lngCodigoCalculo("lf_otro", "OTRO_CAMPO"), 7);
    EXPECT_TRUE(set.booCampoEspecial("LF_OTRO", "OTRO_CAMPO"));
    EXPECT_FALSE(set.booCampoCalculado("Lf_Exp", "Exp_Medio"));
    EXPECT_EQ(set.lngCodigoCalculo("LF_EXP", "EXP_MEDIO"), 2);
    EXPECT_TRUE(set.booCampoCalculado("LF_COM", "EXP_MEDIO"));
    // A name must match whole: EXP_COD_MEDIO is not EXP_MEDIO, and OTRO is not found although
    // OTRO_CAMPO begins with it.
    EXPECT_FALSE(set.booCampoControlado("LF_EXP", "EXP_COD_MEDIO"));
    EXPECT_FALSE(set.booCampoControlado("LF_OTRO", "OTRO"));
    EXPECT_TRUE(testsupport::ui().boxes().empty());

    testsupport::ui().answerMessage(platform::vb::OK);
    testsupport::ui().answerMessage(platform::vb::OK);
    // The repeated additions carry code 9, so the codes 2 and 7 read below show that neither
    // overwrote the first entry.
    set.AgregarCampoControlado("lf_exp", "EXP_MEDIO", true, 9, false);
    set.AgregarCampoControlado("LF_OTRO", "otro_campo", false, 9, false);
    ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_EQ(set.lngNumCamposControlados(), 3);
    EXPECT_EQ(set.lngCodigoCalculo("LF_EXP", "EXP_MEDIO"), 2);
    EXPECT_EQ(set.lngCodigoCalculo("LF_OTRO", "OTRO_CAMPO"), 7);
}

// Past 126 entries a field of the table goes in by its names: it must still
// be found by name and by place, and refused a second time, until the set is
// emptied for the next record.
TEST(clsGestorCamposControlados, AFieldOfTheTableBeyondTheRoomOfPlacesIsFoundByName)
{
    // The place is the index of a known field in the table of names. Being constexpr, it is worked
    // out while compiling, and a field can then be added or asked for without comparing texts.
    constexpr int place = clsGestorCamposControlados::lugar("LF_COM", "COM_NIF");
    clsGestorCamposControlados set;
    // These are CAMPO_0 to CAMPO_126, 127 entries, one more than the limit. COM_NIF therefore
    // becomes entry 128 and COM_PAIS entry 129.
    for (int i = 0; i < 127; ++i) set.AgregarCampoControlado("LF_OTRO", "CAMPO_" + std::to_string(i), false, 0, false);
    set.AgregarCampoControlado(place, true, 4, false);
    set.AgregarCampoControlado("LF_COM", "COM_PAIS", false, 5, false);
    ASSERT_EQ(set.lngNumCamposControlados(), 129);
    EXPECT_EQ(set.strObjeto(128), "LF_COM");
    EXPECT_EQ(set.strCampo(128), "COM_NIF");
    // Asking by place must still work although the entry is held by its names, since a caller
    // cannot know which way it was kept.
    EXPECT_TRUE(set.booCampoCalculado(place));
    EXPECT_EQ(set.lngCodigoCalculo(place), 4);
    EXPECT_TRUE(set.booCampoCalculado(" lf_com", "com_nif"));
    EXPECT_EQ(set.lngCodigoCalculo("LF_COM", "COM_PAIS"), 5);
    EXPECT_FALSE(set.booCampoControlado("LF_COM", "COM_NOMBRE"));
    EXPECT_TRUE(set.booCampoControlado("LF_OTRO", "campo_126"));
    EXPECT_TRUE(testsupport::ui().boxes().empty());

    testsupport::ui().answerMessage(platform::vb::OK);
    // The field was added by place and is now added by name; both ways must lead to the same entry
    // for the repetition to be noticed.
    set.AgregarCampoControlado("LF_COM", "COM_NIF", false, 0, false);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(set.lngNumCamposControlados(), 129);

    // Emptying must clear the entries held by place and those held by name. If either were left,
    // the next record would see fields of the one before.
    set.Vaciar();
    EXPECT_EQ(set.lngNumCamposControlados(), 0);
    EXPECT_FALSE(set.booCampoControlado("LF_COM", "COM_NIF"));
    EXPECT_FALSE(set.booCampoControlado("LF_OTRO", "CAMPO_0"));
    // Adding COM_NIF again is no repetition now: it takes position 1 with the new code 2 instead
    // of 4, and the number of messages stays at one.
    set.AgregarCampoControlado(place, false, 2, false);
    EXPECT_EQ(set.lngCodigoCalculo("LF_COM", "COM_NIF"), 2);
    EXPECT_EQ(set.strCampo(1), "COM_NIF");
    EXPECT_EQ(testsupport::ui().boxes().size(), 1u);
}

// Gives the tests below one way to ask for the fields of a record described by the few values that
// the rules look at.
class CamposControlados : public bookstest::BooksTest {
protected:
    // The flag noRate goes in and comes out: a caller that sets it beforehand changes the
    // decisions, so tests that expect a fresh answer must pass false.
    std::shared_ptr<clsGestorCamposControlados> fields(const std::string& letter, const std::string& key,
                                                       const char* base, const char* rate, const char* quota,
                                                       bool& noRate, std::int32_t clave = 1)
    {
        const auto data = record(letter, 1);
        set(*data, "LF_COM", "COM_CLAVE_OPERACION", runtime::Variant(key));
        set(*data, "LF_COM", "COM_CLAVE_ID", runtime::Variant::makeLong(clave));
        set(*data, "LF_COM", "COM_BASE_IMPONIBLE", runtime::Variant(cur(base)));
        set(*data, "LF_COM", "COM_TIPO_IMPOSITIVO", runtime::Variant(cur(rate)));
        set(*data, "LF_COM", "COM_CUOTA_IMPUESTO", runtime::Variant(cur(quota)));
        std::string object;
        bool igic = false;
        // The rules are asked by object name, not by letter, so the letter is turned into its
        // object first.
        books::clsGestorLibros().booObtenerDatosTipoLibro(letter, object, igic);
        return books::clsFactura().objCamposControlados(object, *data, noRate);
    }
};

// The number of fields depends on the book and, in some books, on the key: U has 12 fields without
// a key and 11 with S, while E keeps 25 in both cases. A rule that adds or drops a field has to be
// reflected in these counts.
TEST_F(CamposControlados, CountsByBookAndKey)
{
    struct Case {
        const char* letter;
        const char* key;
        int count;
    } cases[] = {{"E", "", 25}, {"E", "S", 25}, {"F", "B", 25}, {"R", "", 21}, {"S", "T", 20},
                 {"I", "", 12}, {"J", "W", 11}, {"U", "", 12}, {"U", "S", 11}};
    for (const Case& c : cases) {
        bool noRate = false;
        const auto set = fields(c.letter, c.key, "100", "21", "21", noRate);
        // ASSERT and not EXPECT, as the next line reads through the pointer.
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->lngNumCamposControlados(), c.count) << c.letter << " " << c.key;
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// Sets are built anew for every record; one that a caller still holds must
// keep its own record's answers while later records' sets are built.
TEST_F(CamposControlados, AHeldSetKeepsItsRecordsAnswers)
{
    bool noRate = false;
    // This set is held through the whole loop, so it must not be emptied and filled again for a
    // later record.
    const auto issued = fields("E", "Q", "100", "21", "21", noRate);
    for (int i = 0; i < 3; ++i) {
        // The letters run I, R, I, all with key S, so the later sets differ from the held one in
        // book and key.
        const auto other = fields(i % 2 ? "R" : "I", "S", "100", "21", "21", noRate);
        ASSERT_NE(other, nullptr);
        // A different address shows that the held set was not handed out a second time.
        EXPECT_NE(other, issued);
    }
    EXPECT_EQ(issued->lngNumCamposControlados(), 25);
    // These are the answers for book E with key Q: rate with code 1 and quota not calculated. Had
    // the set been refilled for key S of another book, they would have changed.
    EXPECT_EQ(issued->lngCodigoCalculo("LF_COM", "COM_TIPO_IMPOSITIVO"), 1);
    EXPECT_FALSE(issued->booCampoCalculado("LF_COM", "COM_CUOTA_IMPUESTO"));
    EXPECT_TRUE(issued->booCampoCalculado("LF_EXP", "EXP_RECARGO_EQ_CUOTA"));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// A record alike to the one before gets the same answers, also the flag for
// a rate left out, as does a record after a set that its holder changed.
TEST_F(CamposControlados, ARecordAlikeGetsTheSameAnswersWhateverWasDoneWithTheLastSet)
{
    // The second round asks for an identical record. The answer may then come from a kept set, but
    // the flag must be raised again, as it is part of the answer and not of the set.
    for (int round = 0; round < 2; ++round) {
        bool noRate = false;
        // A base of 100 and a quota of 21 with a rate of 0 mean that the rate was left out, which
        // raises the flag and gives the rate code 4.
        auto set = fields("E", "", "100", "0", "21", noRate);
        ASSERT_NE(set, nullptr);
        EXPECT_TRUE(noRate) << round;
        EXPECT_EQ(set->lngNumCamposControlados(), 25) << round;
        EXPECT_EQ(set->lngCodigoCalculo("LF_COM", "COM_TIPO_IMPOSITIVO"), 4) << round;
    }
    {
        // The inner block ends the holder's pointer before the next request, so the changed set is
        // free to be used again at that point.
        bool noRate = false;
        auto set = fields("E", "", "100", "21", "21", noRate);
        ASSERT_NE(set, nullptr);
        // The holder adds a field of its own, making 26. The next request for the same record must
        // again give 25, without this field.
        set->AgregarCampoControlado("LF_OTRO", "CAMPO_1", true, 0, false);
        EXPECT_EQ(set->lngNumCamposControlados(), 26);
    }
    bool noRate = false;
    auto set = fields("E", "", "100", "21", "21", noRate);
    ASSERT_NE(set, nullptr);
    EXPECT_FALSE(noRate);
    EXPECT_EQ(set->lngNumCamposControlados(), 25);
    EXPECT_FALSE(set->booCampoControlado("LF_OTRO", "CAMPO_1"));
    EXPECT_TRUE(set->booCampoCalculado("LF_COM", "COM_CUOTA_IMPUESTO"));
    // Letting go of the set first allows a kept one to be given again for the same record, so the
    // next check really tests whether the incoming flag is taken into account.
    set.reset();
    // The same record asked with the flag already set: the flag decides.
    noRate = true;
    // The values are those of the request before, where the quota was calculated. With the flag
    // already set it is not, so a kept set has to be told apart by the incoming flag too.
    set = fields("E", "", "100", "21", "21", noRate);
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(noRate);
    EXPECT_FALSE(set->booCampoCalculado("LF_COM", "COM_CUOTA_IMPUESTO"));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(CamposControlados, TaxRateQuotaAndTotalDecisions)
{
    // The first five members describe the record, the others the expected answers. Whether the
    // rate is calculated and its code are separate answers: E with key S has a calculated rate
    // with code 0, while E without a key and without a rate has code 4 and a rate that is not
    // calculated.
    struct Case {
        const char* letter;
        const char* key;
        const char* base;
        const char* rate;
        const char* quota;
        bool noRate;
        bool rateCalculated;
        int code;
        bool quotaCalculated;
        bool totalCalculated;
    } cases[] = {
        {"R", "Q", "100", "21", "21", false, true, 1, true, false},
        {"E", "Q", "100", "21", "21", false, true, 1, false, false},
        {"E", "S", "100", "21", "21", false, true, 0, true, false},
        {"E", "B", "100", "0", "21", false, true, 5, true, true},
        {"E", "B", "0", "0", "21", false, true, 5, false, false},
        {"I", "J", "100", "0", "21", true, false, 4, false, true},
        {"I", "B", "100", "21", "21", false, true, 3, true, true},
        {"U", "5", "100", "21", "21", false, true, 2, false, true},
        {"R", "D", "0", "21", "21", false, true, 3, false, true},
        {"I", "D", "0", "21", "21", false, true, 3, true, true},
        {"E", "F", "100", "0", "21", true, true, 1, false, false},
        {"E", "", "100", "0", "21", true, false, 4, false, true},
    };
    for (const Case& c : cases) {
        bool noRate = false;
        const auto set = fields(c.letter, c.key, c.base, c.rate, c.quota, noRate);
        ASSERT_NE(set, nullptr);
        // The text names the row, since a failure inside the loop would otherwise not tell which
        // record it came from.
        const std::string what = std::string(c.letter) + " " + c.key + " base " + c.base + " rate " + c.rate;
        EXPECT_EQ(noRate, c.noRate) << what;
        EXPECT_EQ(set->booCampoCalculado("LF_COM", "COM_TIPO_IMPOSITIVO"), c.rateCalculated) << what;
        EXPECT_EQ(set->lngCodigoCalculo("LF_COM", "COM_TIPO_IMPOSITIVO"), c.code) << what;
        EXPECT_EQ(set->booCampoCalculado("LF_COM", "COM_CUOTA_IMPUESTO"), c.quotaCalculated) << what;
        EXPECT_EQ(set->booCampoCalculado("LF_COM", "COM_IMPORTE_TOTAL_FACTURA"), c.totalCalculated) << what;
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(CamposControlados, OtherFieldsFollowKeysAndIdentification)
{
    bool noRate = false;
    // With identification 2 the NIF becomes a calculated field and the other identifier,
    // COM_NUM_ID, is left to the user.
    auto set = fields("E", "", "100", "21", "21", noRate, 2);
    EXPECT_FALSE(set->booCampoCalculado("LF_EXP", "EXP_IMPTE_TRANSMISIONES"));
    EXPECT_TRUE(set->booCampoCalculado("LF_COM", "COM_NIF"));
    EXPECT_FALSE(set->booCampoCalculado("LF_COM", "COM_NUM_ID"));
    EXPECT_FALSE(set->booCampoCalculado("LF_COM", "COM_NOMBRE"));
    // Key A turns the transfers amount and the name into calculated fields, both of which were
    // open without a key.
    set = fields("E", "A", "100", "21", "21", noRate, 1);
    EXPECT_TRUE(set->booCampoCalculado("LF_EXP", "EXP_IMPTE_TRANSMISIONES"));
    EXPECT_TRUE(set->booCampoCalculado("LF_COM", "COM_NOMBRE"));
    EXPECT_FALSE(set->booCampoCalculado("LF_EXP", "EXP_NUM_FACTURAS"));
    EXPECT_TRUE(set->booCampoCalculado("LF_EXP", "EXP_FECHA_COBRO"));
    // The collection date is calculated under key A and open under key 1.
    set = fields("E", "1", "100", "21", "21", noRate, 1);
    EXPECT_FALSE(set->booCampoCalculado("LF_EXP", "EXP_FECHA_COBRO"));

    // The marks S and X say that the deductible quota is entered by hand, so it is not calculated;
    // an empty mark and N leave it to the calculation.
    for (const char* manual : {"S", "X", "", "N"}) {
        const auto data = record("R", 1);
        // The qualified name is needed because the local variable set hides the fixture's method
        // of that name.
        BooksTest::set(*data, "LF_REC", "REC_CUOTA_DEDUCIBLE_MANUAL", runtime::Variant(manual));
        bool flag = false;
        // The object is given directly, as the book is fixed and no letter has to be looked up.
        const auto rec = books::clsFactura().objCamposControlados("LF_REC", *data, flag);
        EXPECT_EQ(rec->booCampoCalculado("LF_REC", "REC_CUOTA_DEDUCIBLE"), std::string(manual) != "S" && std::string(manual) != "X")
            << manual;
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

}  // namespace

namespace {

// The fields as the rules hand them, in order.
struct RecordedFields final : books::ControlledFieldSink {
    // The place is an index into the table of known fields, which holds the object and field
    // names; the rules pass no texts.
    struct Field {
        int place;
        bool calculated;
        std::int32_t code;
    };
    std::vector<Field> fields;
    // Keeps whatever arrives, without looking for repetitions, so the list shows the plain outcome
    // of the rules with no set in between.
    void add(int place, bool calculated, std::int32_t code) override { fields.push_back({place, calculated, code}); }
};

// An identifier or book letter held as a number is read as its text, as
// one held as text is: the set is the same, and not that of an empty one.
TEST_F(CamposControlados, ValuesHeldAsNumbersAnswerAsTheirTexts)
{
    // Returns what the rules decide for an E record with key B when the NIF and the book letter
    // are held in the given variants. The object is fixed as LF_EXP, so the letter changes nothing
    // but the value inside the record.
    const auto fieldsWith = [&](const runtime::Variant& nif, const runtime::Variant& letter) {
        const auto data = record("E", 1);
        set(*data, "LF_COM", "COM_CLAVE_OPERACION", runtime::Variant("B"));
        set(*data, "LF_COM", "COM_CLAVE_ID", runtime::Variant::makeLong(1));
        // Put in the instance as a row read from elsewhere may hold them.
        runtime::Collection& common = *data->find("LF_COM")->collectionPtr();
        // The result is checked because a replacement that did not take place would leave the
        // original value, and the comparison would then prove nothing.
        EXPECT_TRUE(common.replace("COM_NIF", nif));
        EXPECT_TRUE(common.replace("COM_TIPO_LIBRO", letter));
        RecordedFields recorded;
        bool noRate = false;
        EXPECT_TRUE(books::clsFactura().booCamposControlados("LF_EXP", *data, noRate, recorded));
        return recorded.fields;
    };
    // The sizes are compared first, so the loop never reads past the end of the shorter list.
    // Order matters too, as fields are compared position by position.
    const auto same = [](const auto& a, const auto& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].place != b[i].place || a[i].calculated != b[i].calculated || a[i].code != b[i].code) return false;
        return true;
    };
    const runtime::Variant issued("E");
    const auto asNumber = fieldsWith(runtime::Variant::makeLong(7), issued);
    EXPECT_TRUE(same(asNumber, fieldsWith(runtime::Variant("7"), issued)));
    // Guards the check above: if the NIF had no influence, a number read as empty would pass
    // unnoticed.
    EXPECT_FALSE(same(asNumber, fieldsWith(runtime::Variant(""), issued)));
    // Here the NIF is the same text on both sides and the letter alone changes between the number
    // 7 and the text "7".
    EXPECT_TRUE(same(fieldsWith(runtime::Variant("7"), runtime::Variant::makeLong(7)),
                     fieldsWith(runtime::Variant("7"), runtime::Variant("7"))));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// Sets given again for records alike, also among records of mixed books and
// kinds, answer as the rules applied anew to each record.
TEST_F(CamposControlados, KeptSetsAnswerAsTheRulesAppliedAnew)
{
    // Holds the values that vary between the records. A kept set may be given again only when the
    // decisions would be the same, so the list includes pairs that differ in little, such as R
    // with the marks X and N, or E with rate 21 and rate 0.
    struct Kind {
        const char* letter;
        const char* key;
        const char* base;
        const char* rate;
        const char* quota;
        std::int32_t clave;
        const char* nif;
        const char* manual;
    } kinds[] = {
        {"E", "", "100", "21", "21", 1, "12345678Z", ""},   {"R", "", "100", "21", "21", 1, "12345678Z", "X"},
        {"E", "B", "100", "0", "21", 1, "", ""},            {"I", "J", "100", "0", "21", 1, "12345678Z", ""},
        {"R", "D", "0", "21", "21", 1, "12345678Z", "S"},  {"U", "5", "100", "21", "21", 2, "", ""},
        {"E", "S", "100", "21", "21", 1, "12345678Z", ""},  {"R", "Q", "100", "21", "21", 1, "12345678Z", ""},
        {"E", "", "100", "0", "21", 1, "12345678Z", ""},    {"F", "B", "100", "7", "7", 1, "", ""},
        {"J", "W", "100", "0", "0", 3, "", ""},             {"R", "", "100", "21", "21", 1, "12345678Z", "N"},
        {"E", "A", "100", "21", "21", 1, "", ""},           {"S", "T", "0", "0", "0", 1, "12345678Z", ""},
    };
    const std::size_t count = std::size(kinds);
    // First fewer kinds than sets kept, then more, in another order; each
    // kind met again and again, now and then with a set still held or asked
    // with the flag set.
    static_assert(std::size(kinds) > books::clsFactura::kCamposGuardados);
    std::shared_ptr<clsGestorCamposControlados> held;
    for (std::size_t round = 0; round < 6 * count; ++round) {
        // With 14 kinds, rounds 0 to 27 go through the first seven in turn. From round 28 the step
        // of 5 gives 0, 5, 10, 1 and so on; as 5 and 14 share no factor, 14 rounds in a row meet
        // each kind once.
        const Kind& k = kinds[round < 2 * count ? round % 7 : round * 5 % count];
        const auto data = record(k.letter, 1);
        set(*data, "LF_COM", "COM_CLAVE_OPERACION", runtime::Variant(k.key));
        set(*data, "LF_COM", "COM_CLAVE_ID", runtime::Variant::makeLong(k.clave));
        set(*data, "LF_COM", "COM_NIF", runtime::Variant(k.nif));
        set(*data, "LF_COM", "COM_BASE_IMPONIBLE", runtime::Variant(cur(k.base)));
        set(*data, "LF_COM", "COM_TIPO_IMPOSITIVO", runtime::Variant(cur(k.rate)));
        set(*data, "LF_COM", "COM_CUOTA_IMPUESTO", runtime::Variant(cur(k.quota)));
        // The mark for a quota entered by hand lives in the received part, so it is written for
        // book R; the kinds of the other letters leave it empty.
        if (std::string(k.letter) == "R")
            set(*data, "LF_REC", "REC_CUOTA_DEDUCIBLE_MANUAL", runtime::Variant(k.manual));
        std::string object;
        bool igic = false;
        books::clsGestorLibros().booObtenerDatosTipoLibro(k.letter, object, igic);
        // Rounds 4, 9, 14 and so on ask with the flag already raised.
        const bool flagBefore = round % 5 == 4;
        // Both ways start from the same flag, because it is read as well as written; otherwise a
        // difference could come from the question and not from the answer.
        bool keptFlag = flagBefore, freshFlag = flagBefore;
        const auto kept = books::clsFactura().objCamposControlados(object, *data, keptFlag);
        RecordedFields fresh;
        // Applies the rules directly to the same record through the recording sink, which gives
        // the reference for the set obtained above.
        ASSERT_TRUE(books::clsFactura().booCamposControlados(object, *data, freshFlag, fresh));
        const std::string what = "round " + std::to_string(round) + ": " + k.letter + " '" + k.key + "'";
        ASSERT_NE(kept, nullptr) << what;
        EXPECT_EQ(keptFlag, freshFlag) << what;
        // ASSERT, since the loop below would otherwise compare positions that one side does not
        // have.
        ASSERT_EQ(kept->lngNumCamposControlados(), static_cast<std::int32_t>(fresh.fields.size())) << what;
        for (std::size_t i = 0; i < fresh.fields.size(); ++i) {
            const auto& field = fresh.fields[i];
            const auto& names = books::camposControlados::Conocidos[field.place];
            // The list counts from 0 and the positions of the set from 1.
            const auto position = static_cast<std::int32_t>(i + 1);
            EXPECT_EQ(kept->strObjeto(position), names.objeto) << what;
            EXPECT_EQ(kept->strCampo(position), names.campo) << what;
            // The set is also asked by name, so that the order, the names and the decisions are
            // all checked against the reference.
            EXPECT_EQ(kept->booCampoCalculado(names.objeto, names.campo), field.calculated) << what << " " << names.campo;
            EXPECT_EQ(kept->lngCodigoCalculo(names.objeto, names.campo), field.code) << what << " " << names.campo;
        }
        // A set taken in round 3 is still held while rounds 4 and 5 make their requests, and is
        // let go at the end of round 5; the pattern repeats every seven rounds. So requests are
        // met both with and without a set in use elsewhere.
        if (round % 7 == 3) held = kept;
        else if (round % 7 == 5) held.reset();
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// An input that cannot be read is told as the read by its name tells it: a
// part the record lacks gives no set, a value of another kind than the
// property's is told by the dictionary and read as empty.
TEST_F(CamposControlados, AnInputThatCannotBeReadIsToldAsItsReadByNameTellsIt)
{
    struct Case {
        const char* what;
        const char* letter;
        // Damages the finished record, either by removing a whole part or by replacing a value
        // with one of another type.
        std::function<void(runtime::Collection&)> spoil;
        bool set;  // the read tells it and goes on with the empty value
        const char* title;
        const char* box;
    };
    const char* const invalidCall = "Argumento o llamada a procedimiento no válida";
    const Case cases[] = {
        {"no received part", "R", [](runtime::Collection& data) { data.remove("LF_REC"); }, false, "", invalidCall},
        {"no common part", "E", [](runtime::Collection& data) { data.remove("LF_COM"); }, false, "", invalidCall},
        {"a base held as a text", "E",
         [](runtime::Collection& data) {
             // The base is an amount, so a text in its place cannot be read as one. The set is
             // still given, after a message with its own title.
             data.find("LF_COM")->collectionPtr()->replace("COM_BASE_IMPONIBLE", runtime::Variant("x"));
         },
         true, "Recuperar Valor", "No coinciden los tipos"},
    };
    for (const Case& c : cases) {
        const auto data = record(c.letter, 1);
        set(*data, "LF_COM", "COM_CLAVE_OPERACION", runtime::Variant("A"));
        // The record is damaged last, because the key above is written into LF_COM, which one of
        // the cases removes.
        c.spoil(*data);
        std::string object;
        bool igic = false, noRate = false;
        books::clsGestorLibros().booObtenerDatosTipoLibro(c.letter, object, igic);
        // One answer for each case, as exactly one message is expected whether or not a set is
        // given.
        testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_EQ(books::clsFactura().objCamposControlados(object, *data, noRate) != nullptr, c.set) << c.what;
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u) << c.what;
        EXPECT_EQ(testsupport::ui().boxes()[0].title, c.title) << c.what;
        EXPECT_EQ(testsupport::ui().boxes()[0].text, c.box) << c.what;
        // The messages are cleared because the next case again expects one box and reads it at
        // index 0.
        testsupport::ui().clear();
    }
}

}  // namespace
