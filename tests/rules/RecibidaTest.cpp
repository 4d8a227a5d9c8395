// The rules of the received-invoice books: counts and summary interval, the
// deductible tax with its margin, and the payment data.
#include "RulesFixture.h"

namespace rulestest {
namespace {

// Wraps an integer as a Long Variant, the kind the fixture's record() also gives its numeric
// properties.
runtime::Variant lng(std::int32_t n) { return runtime::Variant::makeLong(n); }
// The amount goes through cur, so a literal that does not parse as a Currency is reported as a
// test failure at the point where the case is built.
Change amount(const char* property, const char* value) { return {property, runtime::Variant(cur(value))}; }
Change key(const char* k) { return {"LF_COM.COM_CLAVE_OPERACION", k}; }

class RecibidaTest : public RulesTest {};

TEST_F(RecibidaTest, CountsAndIntervals)
{
    // Expected fields carry no object name, so checkBookRules takes them as fields of LF_REC. The
    // order of the pairs counts: key C with no records must give 224 before 222.
    const BookCase cases[] = {
        {"clean record", "R", {}, {}},
        {"summary of one invoice without interval", "R", {key("A")},
         {{220, "REC_NUM_FACTURAS"}, {225, "REC_INTERVALO_INICIO"}, {226, "REC_INTERVALO_FIN"}}},
        {"two invoices on an ordinary line", "S", {{"LF_REC.REC_NUM_FACTURAS", lng(2)}}, {{221, "REC_NUM_FACTURAS"}}},
        {"no records, key C", "R", {key("C"), {"LF_REC.REC_NUM_REGISTROS", lng(0)}},
         {{224, "REC_NUM_REGISTROS"}, {222, "REC_NUM_REGISTROS"}}},
        {"three records on an ordinary line", "R", {{"LF_REC.REC_NUM_REGISTROS", lng(3)}}, {{223, "REC_NUM_REGISTROS"}}},
    };
    for (const BookCase& c : cases) checkBookRules(c);
}

TEST_F(RecibidaTest, DeductibleTax)
{
    // Base and total stay at 100 and 121 even where the tax becomes 10. The book's rules run alone
    // here, and the empty lists show that they report nothing about that mismatch.
    auto deductible = [](const char* value, const char* tax, std::vector<Change> more = {}) {
        std::vector<Change> all = {amount("LF_REC.REC_CUOTA_DEDUCIBLE", value), amount("LF_COM.COM_CUOTA_IMPUESTO", tax)};
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // The margin applies to the size of the amount on both sides of zero: against a tax of 10,
    // 10.90 passes and 10.91 gives 232, and -10.90 and -10.91 against -10 do the same. A differing
    // sign gives 233 in place of 232, while a tax of 0 does not count as another sign.
    const BookCase cases[] = {
        {"no deductible, any key", "R", deductible("0", "10", {key("F")}), {}},
        {"key F with a deductible", "R", deductible("10", "10", {key("F")}), {{126, "REC_CUOTA_DEDUCIBLE"}}},
        {"key 4 with a deductible", "R", deductible("10", "10", {key("4")}), {{126, "REC_CUOTA_DEDUCIBLE"}}},
        {"deductible of the other sign", "R", deductible("-5", "5"), {{233, "REC_CUOTA_DEDUCIBLE"}}},
        {"deductible above a tax of 0", "R", deductible("5", "0"), {{232, "REC_CUOTA_DEDUCIBLE"}}},
        {"within the margin of 0.90", "R", deductible("10.90", "10"), {}},
        {"a cent beyond the margin", "R", deductible("10.91", "10"), {{232, "REC_CUOTA_DEDUCIBLE"}}},
        {"negative within the margin", "R", deductible("-10.90", "-10"), {}},
        {"negative beyond the margin", "R", deductible("-10.91", "-10"), {{232, "REC_CUOTA_DEDUCIBLE"}}},
    };
    for (const BookCase& c : cases) checkBookRules(c);
}

TEST_F(RecibidaTest, PaymentData)
{
    // 121 equals the clean record's total, so this payment sits exactly on the limit and 121.01 is
    // the first cent past it.
    const Change paid = amount("LF_REC.REC_IMPTES_PAGADOS", "121");
    const Change code = {"LF_REC.REC_COD_MEDIO", "C"};
    const Change means = {"LF_REC.REC_MEDIO", "ES7620770024003102575766"};
    auto on = [](const char* date) { return Change{"LF_REC.REC_FECHA_PAGO", date}; };
    // The clean record belongs to period 1T of 2014, so 15/03 lies inside and 15/04 outside.
    // 29/02/2014 does not exist, as 2014 is no leap year, and it gives 105 alone, without a second
    // finding about the period.
    const BookCase cases[] = {
        {"complete payment", "R", {on("15/03/2014"), paid, code, means}, {}},
        {"a code alone", "R", {code}, {{1, "REC_FECHA_PAGO"}, {1, "REC_IMPTES_PAGADOS"}, {1, "REC_MEDIO"}}},
        {"year end needs no means", "R", {{"DECLARACION.PERIODO", "A"}, on("31/12/2014"), paid}, {}},
        {"no real day", "R", {on("29/02/2014"), paid, code, means}, {{105, "REC_FECHA_PAGO"}}},
        {"outside the period", "R", {on("15/04/2014"), paid, code, means}, {{301, "REC_FECHA_PAGO"}}},
        {"a cent above the total", "R", {on("15/03/2014"), amount("LF_REC.REC_IMPTES_PAGADOS", "121.01"), code, means},
         {{299, "REC_IMPTES_PAGADOS"}}},
        {"a means of collection is not one of payment", "R", {on("15/03/2014"), paid, {"LF_REC.REC_COD_MEDIO", "X"}, means},
         {{298, "REC_COD_MEDIO"}}},
    };
    for (const BookCase& c : cases) checkBookRules(c);
}

}  // namespace
}  // namespace rulestest
