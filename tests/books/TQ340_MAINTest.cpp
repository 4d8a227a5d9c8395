// The start-up module's procedures of the invoice books: percentages, signs,
// amount margins and the custom official-file conversions in both
// directions, over the shipped dictionary's tags (LF_EXP: rate 206, signed
// surcharge 207/208, cash amount 211, collection date 214, supplies 217).
#include "BooksFixture.h"

#include "books/TQ340_MAIN.h"
#include "objects/clsgestorObjetos.h"

namespace {

using bookstest::cur;

// The share is amount times rate over 100: 123.45 at 4 is 4.938 and gives 4.94, and 0.02 at 25 is
// exactly 0.005 and gives 0.01. The 0.0099 rows show a finer point: half of it is 0.00495, which
// reaches 0.01 when it is taken to four decimals first, 0.0050, and to cents after that.
TEST(TQ340_MAIN, PercentageIsRoundedToCentsHalfAwayFromZero)
{
    // In ten-thousandths, 922337203.6854 times 100 is 9223372036854 times 1000000, just under the
    // signed 64-bit limit of 9223372036854775807; one ten-thousandth more goes past it. Both sides
    // must give the same cents.
    const struct {
        const char* amount;
        const char* rate;
        const char* share;
    } cases[] = {
        {"1000", "21", "210"}, {"0.05", "21", "0.01"}, {"-0.05", "21", "-0.01"}, {"0.02", "25", "0.01"},
        {"0.01", "49", "0"},   {"123.45", "4", "4.94"}, {"-123.45", "4", "-4.94"}, {"0", "21", "0"},
        {"12.3456", "7.5", "0.93"}, {"0.0099", "50", "0.01"}, {"-0.0099", "50", "-0.01"},
        // Either side of the largest product of the two amounts that 64 bits hold.
        {"922337203.6854", "100", "922337203.69"}, {"922337203.6855", "100", "922337203.69"},
        {"-922337203.6854", "100", "-922337203.69"}, {"-922337203.6855", "100", "-922337203.69"},
        {"900000000000", "21", "189000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TQ340_MAIN::curCalcularPorcentaje(cur(c.amount), cur(c.rate)), cur(c.share)) << c.amount << " x " << c.rate;
}

// The margin includes its ends: 100 and 101 are within 1, 100 and 101.01 are not. It holds from
// either side and below zero, but amounts of opposite sign are refused however wide it is, as -100
// and 100 with 1000. Zero goes with the positive amounts, so 0 and 0.50 can match.
TEST(TQ340_MAIN, SignsAndMarginsCountZeroAsPositive)
{
    EXPECT_EQ(TQ340_MAIN::strSignoImporte(cur("0")), "+");
    EXPECT_EQ(TQ340_MAIN::strSignoImporte(cur("-0.01")), "-");
    EXPECT_TRUE(TQ340_MAIN::booMismoSigno(cur("0"), cur("5")));
    EXPECT_FALSE(TQ340_MAIN::booMismoSigno(cur("0"), cur("-0.01")));
    const struct {
        const char* a;
        const char* b;
        const char* margin;
        bool within;
    } cases[] = {
        {"100", "101", "1", true},       {"100", "101.01", "1", false}, {"-100", "100", "1000", false},
        {"0", "0.50", "1", true},        {"102", "101", "1", true},     {"-101", "-100", "0.90", false},
        {"-100.90", "-100", "0.90", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TQ340_MAIN::booImporteDentroMargen(cur(c.a), cur(c.b), cur(c.margin)), c.within)
            << c.a << " ~ " << c.b << " +- " << c.margin;
}

// fieldsOf goes from a record to its file fields and field reads one of them back. The tests of
// the other direction build the fields by hand under the same "K_" keys.
class CustomFields : public bookstest::BooksTest {
protected:
    // The file fields of the issued-invoice entity of a record whose values are set.
    runtime::Collection fieldsOf(runtime::Collection& record, bool& endsInX)
    {
        // Starts empty because a key already taken makes the conversion fail.
        runtime::Collection fields;
        endsInX = false;
        EXPECT_TRUE(TQ340_MAIN::booGenerarCamposPersonalizados_MAC("LF_EXP", record, fields, endsInX));
        return fields;
    }
    // Number 207 is looked up as "K_207". An absent field and one that is not a string both give
    // "<missing>", which keeps them apart from a field that is present but empty.
    static std::string field(const runtime::Collection& fields, int number)
    {
        const runtime::Variant* value = fields.find("K_" + std::to_string(number));
        return value && value->stringPtr() ? *value->stringPtr() : "<missing>";
    }
};

// Amounts are written in cents without a decimal point: 0.5 becomes "050" and zero an empty text.
// The surcharge splits its minus into the "N" of 207, while the cash amount keeps it in its own
// text. Rates are in hundredths too, so 4.555 rounds to "456"; 1000 would need six digits and
// comes out as five zeros.
TEST_F(CustomFields, AmountsRatesAndDatesTakeTheirFileForms)
{
    const struct {
        const char* surcharge;  // signed, 207 sign and 208 amount
        const char* cash;       // unsigned, 211
        const char* rate;       // 206
        const char* sign;
        const char* amount;
        const char* cashText;
        const char* rateText;
    } cases[] = {
        {"-1234.56", "-1234.56", "16", "N", "123456", "-123456", "1600"},
        {"1234.56", "0.5", "1000", "", "123456", "050", "00000"},
        {"0", "0", "4.555", "", "", "", "456"},
    };
    for (const auto& c : cases) {
        auto record = this->record("E", 1);
        set(*record, "LF_EXP", "EXP_RECARGO_EQ_CUOTA", runtime::Variant(cur(c.surcharge)));
        set(*record, "LF_EXP", "EXP_IMPTE_METALICO", runtime::Variant(cur(c.cash)));
        set(*record, "LF_EXP", "EXP_RECARGO_EQ_TIPO", runtime::Variant(cur(c.rate)));
        set(*record, "LF_EXP", "EXP_FECHA_COBRO", runtime::Variant(std::string("1/2/2014")));
        bool endsInX = false;
        const runtime::Collection fields = fieldsOf(*record, endsInX);
        EXPECT_EQ(field(fields, 207), c.sign) << c.surcharge;
        EXPECT_EQ(field(fields, 208), c.amount) << c.surcharge;
        EXPECT_EQ(field(fields, 211), c.cashText) << c.cash;
        EXPECT_EQ(field(fields, 206), c.rateText) << c.rate;
        // The value 1/2/2014 is read day first, as 1 February, and written as year, month and day.
        EXPECT_EQ(field(fields, 214), "20140201");
    }
    // Not even the rate that does not fit may put up a box.
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// A key of Z or 8 keeps the record unmarked, and " z " shows that blanks and case do not matter.
// Supplies of blanks alone count as none, so key A does not mark that record.
TEST_F(CustomFields, SuppliedAmountsMarkTheRecordUnlessItsKeyIsOfCashAccounting)
{
    const struct {
        const char* supplies;
        const char* key;
        bool marked;
    } cases[] = {{"12,50", "A", true}, {"12,50", " z ", false}, {"12,50", "8", false}, {"  ", "A", false}};
    for (const auto& c : cases) {
        auto record = this->record("E", 1);
        set(*record, "LF_COM", "COM_SUPLIDOS", runtime::Variant(std::string(c.supplies)));
        set(*record, "LF_COM", "COM_CLAVE_OPERACION", runtime::Variant(std::string(c.key)));
        bool endsInX = false;
        // Only the flag matters here, so the returned fields are dropped; fieldsOf still checks
        // that the conversion succeeds.
        fieldsOf(*record, endsInX);
        EXPECT_EQ(endsInX, c.marked) << "'" << c.supplies << "' key '" << c.key << "'";
    }
}

TEST_F(CustomFields, AFieldFilledTwiceFailsAfterItsBox)
{
    auto record = this->record("E", 1);
    runtime::Collection fields;
    // Takes the key of the cash amount beforehand, so the conversion's own K_211 cannot be added.
    fields.add(runtime::Variant(std::string("taken")), "K_211");
    bool endsInX = false;
    // The answer has to be waiting before the call, which puts up its box while it runs.
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(TQ340_MAIN::booGenerarCamposPersonalizados_MAC("LF_EXP", *record, fields, endsInX));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
}

// Only a sign of exactly "N" negates: "n" and " N" leave the amount positive. A rate of "15000",
// which would be 150, and one of "-100" both become 0, and so does the amount "ABC". A date of
// zeros, of seven digits or with a letter after them becomes an empty text.
TEST_F(CustomFields, RecordFieldsComeBackAsValues)
{
    const struct {
        const char* rate;
        const char* sign;
        const char* amount;
        const char* date;
        const char* rateValue;
        const char* amountValue;
        const char* dateValue;
    } cases[] = {
        {"01600", "N", "0000123456", "20141231", "16", "-1234.56", "31-12-2014"},
        {"15000", "n", "0000000050", "00000000", "0", "0.5", ""},
        {"00000", " N", "0000000200", "2014123", "0", "2", ""},
        {"00000", "N", "ABC", "2014123", "0", "0", ""},
        {"-100", "", "0000000001", "2014123A", "0", "0.01", ""},
    };
    for (const auto& c : cases) {
        runtime::Collection fields;
        // These fields are empty but present, because a field that is missing altogether fails the
        // conversion.
        for (int number : {211, 213, 215, 217}) fields.add(runtime::Variant(std::string()), "K_" + std::to_string(number));
        fields.add(runtime::Variant(std::string(c.rate)), "K_206");
        fields.add(runtime::Variant(std::string(c.sign)), "K_207");
        fields.add(runtime::Variant(std::string(c.amount)), "K_208");
        fields.add(runtime::Variant(std::string(c.date)), "K_214");
        auto record = this->record("E", 1);
        // A reference into the record, so the get calls below read what the conversion wrote.
        runtime::Collection& instance = *record->find("LF_EXP")->collectionPtr();
        // Unusable text is no failure: it gives zero or an empty date and the call still returns
        // true.
        EXPECT_TRUE(TQ340_MAIN::booAsignarCamposPersonalizados_MAC("LF_EXP", instance, fields)) << c.rate;
        EXPECT_EQ(get(*record, "LF_EXP", "EXP_RECARGO_EQ_TIPO"), runtime::Variant(cur(c.rateValue))) << c.rate;
        EXPECT_EQ(get(*record, "LF_EXP", "EXP_RECARGO_EQ_CUOTA"), runtime::Variant(cur(c.amountValue))) << c.amount;
        EXPECT_EQ(get(*record, "LF_EXP", "EXP_FECHA_COBRO"), runtime::Variant(std::string(c.dateValue))) << c.date;
    }
}

// An import reads the tags once and converts record after record: each
// record gets its own values, and one that lacks a field fails alone, after
// its box, having taken the values before that field.
TEST_F(CustomFields, OnePlanConvertsRecordAfterRecord)
{
    // The second row has no K_211: its surcharge of -0.5 is already assigned, while the cash
    // amount and the date keep the 0 and the empty text of a new record. The third row then shows
    // that the plan still works after that failure.
    const struct {
        const char* amount;  // K_208; K_211 is left out when cash is null
        const char* cash;
        const char* date;
        bool assigned;
        const char* amountValue;
        const char* cashValue;
        const char* dateValue;
    } cases[] = {
        {"0000123456", "0000000700", "20141231", true, "-1234.56", "7", "31-12-2014"},
        {"0000000050", nullptr, "20140101", false, "-0.5", "0", ""},
        {"0000000200", "0000000001", "00000000", true, "-2", "0.01", ""},
    };
    // Built once for all the rows, so anything it carried over from one record would show in the
    // next one's values.
    const TQ340_MAIN::PlanCamposPersonalizados_MAC plan("LF_EXP");
    for (const auto& c : cases) {
        runtime::Collection fields;
        for (int number : {213, 215, 217}) fields.add(runtime::Variant(std::string()), "K_" + std::to_string(number));
        fields.add(runtime::Variant(std::string("01600")), "K_206");
        fields.add(runtime::Variant(std::string("N")), "K_207");
        fields.add(runtime::Variant(std::string(c.amount)), "K_208");
        if (c.cash) fields.add(runtime::Variant(std::string(c.cash)), "K_211");
        fields.add(runtime::Variant(std::string(c.date)), "K_214");
        auto record = this->record("E", 1);
        runtime::Collection& instance = *record->find("LF_EXP")->collectionPtr();
        // Only the row that fails gets an answer, since the others must put up no box.
        if (!c.assigned) testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_EQ(plan.booAsignar(instance, fields), c.assigned) << c.amount;
        EXPECT_EQ(get(*record, "LF_EXP", "EXP_RECARGO_EQ_CUOTA"), runtime::Variant(cur(c.amountValue))) << c.amount;
        EXPECT_EQ(get(*record, "LF_EXP", "EXP_IMPTE_METALICO"), runtime::Variant(cur(c.cashValue))) << c.amount;
        EXPECT_EQ(get(*record, "LF_EXP", "EXP_FECHA_COBRO"), runtime::Variant(std::string(c.dateValue))) << c.amount;
    }
    // One box for three records, the one of the row without K_211. The count is asserted because
    // the next line reads the first box.
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
}

// The import converts record after record into the same instance, writing
// each value where the instance holds it: the values come out as the
// dictionary assigns them when the instance's order changes between records
// or a slot holds a value of another kind, whether the plan is told that the
// keys are where the last record had them (as the import tells it but when
// the order changed) or not.
TEST_F(CustomFields, OnePlanConvertsIntoTheSameInstanceRecordAfterRecord)
{
    // Kept leaves the instance as the last record left it, Reversed swaps it for one with its keys
    // in the opposite order, and OtherKinds puts a string in the amount's slot and a number in the
    // date's.
    enum Before { Kept, Reversed, OtherKinds };
    const struct {
        const char* amount;  // K_208
        const char* date;    // K_214
        Before before;
        const char* amountValue;
        const char* dateValue;
    } cases[] = {
        {"0000123456", "20141231", Kept, "-1234.56", "31-12-2014"},
        {"0000000050", "20140101", Kept, "-0.5", "01-01-2014"},
        {"0000000200", "00000000", Reversed, "-2", ""},
        {"0000000700", "20140228", Kept, "-7", "28-02-2014"},
        {"0000000001", "20140315", OtherKinds, "-0.01", "15-03-2014"},
        {"0000000002", "2014031", Kept, "-0.02", ""},
    };
    // The same rows run without the hint about key places and then with it, each time with a new
    // plan and a new record.
    for (const bool byPlace : {false, true}) {
        const TQ340_MAIN::PlanCamposPersonalizados_MAC plan("LF_EXP");
        // Made outside the row loop, so each row must overwrite the one before: the date
        // "00000000" of the third has to clear the 01-01-2014 left by the second.
        auto record = this->record("E", 1);
        for (const auto& c : cases) {
            runtime::Collection fields;
            for (int number : {211, 213, 215, 217})
                fields.add(runtime::Variant(std::string()), "K_" + std::to_string(number));
            fields.add(runtime::Variant(std::string("01600")), "K_206");
            fields.add(runtime::Variant(std::string("N")), "K_207");
            fields.add(runtime::Variant(std::string(c.amount)), "K_208");
            fields.add(runtime::Variant(std::string(c.date)), "K_214");
            if (c.before == Reversed) {
                const runtime::Collection& held = *record->find("LF_EXP")->collectionPtr();
                auto reversed = runtime::Collection::create();
                // Positions count from 1, so the copy runs from count() down to 1 and keeps each
                // value under its own key.
                for (std::int32_t i = held.count(); i >= 1; --i) ASSERT_TRUE(reversed->add(*held.find(i), *held.keyAt(i)));
                ASSERT_TRUE(record->replace("LF_EXP", runtime::Variant(reversed)));
            }
            // Taken after the swap; a reference from before it would lead to the replaced
            // collection and not to the one the record now holds.
            runtime::Collection& instance = *record->find("LF_EXP")->collectionPtr();
            if (c.before == OtherKinds) {
                ASSERT_TRUE(instance.replace("EXP_RECARGO_EQ_CUOTA", runtime::Variant(std::string("x"))));
                ASSERT_TRUE(instance.replace("EXP_FECHA_COBRO", runtime::Variant::makeLong(20140101)));
            }
            // The hint is withheld on the reversed row, whose keys have just moved, and given
            // again on the next, where they lie as that row left them. With byPlace the first row
            // gets it too, before the plan has converted anything.
            EXPECT_TRUE(plan.booAsignar(instance, fields, byPlace && c.before != Reversed)) << c.amount;
            EXPECT_EQ(get(*record, "LF_EXP", "EXP_RECARGO_EQ_TIPO"), runtime::Variant(cur("16"))) << c.amount;
            EXPECT_EQ(get(*record, "LF_EXP", "EXP_RECARGO_EQ_CUOTA"), runtime::Variant(cur(c.amountValue))) << c.amount;
            EXPECT_EQ(get(*record, "LF_EXP", "EXP_FECHA_COBRO"), runtime::Variant(std::string(c.dateValue))) << c.amount;
        }
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// Each piece loses its outer blanks and stays a text, the number included, and positions count
// from 1: " mac : fecha : 7 " gives "mac", "fecha" and "7".
TEST(TQ340_MAIN, TagsArePiecesTrimmedBetweenColons)
{
    const auto pieces = TQ340_MAIN::colDividirTag(" mac : fecha : 7 ");
    ASSERT_EQ(pieces->count(), 3);
    EXPECT_EQ(*pieces->find(1)->stringPtr(), "mac");
    EXPECT_EQ(*pieces->find(3)->stringPtr(), "7");
}

}  // namespace
