// The rules of the issued-invoice books: counts, summary interval, corrected
// invoice, surcharge, collection data, rented property and special records.
#include "RulesFixture.h"

namespace rulestest {
namespace {

runtime::Variant lng(std::int32_t n) { return runtime::Variant::makeLong(n); }
// The value is given as text and goes through cur(), so a limit such as 6000.01 is written to the
// cent, with no floating-point literal in between.
Change amount(const char* property, const char* value) { return {property, runtime::Variant(cur(value))}; }
// The key goes in exactly as written, which lets a row try a small letter: "a" is not taken for
// the summary key "A".
Change key(const char* k) { return {"LF_COM.COM_CLAVE_OPERACION", k}; }

// Adds nothing to RulesTest but a suite name. The tests fill a table of BookCase rows (name, book
// letter, changes to the record, expected findings as code and field) and hand each row to
// checkBookRules(). A row whose last list is empty expects no finding, so it also guards against a
// rule that fires too often.
class ExpedidaTest : public RulesTest {};

TEST_F(ExpedidaTest, CountsIntervalsAndCorrectedInvoices)
{
    // Both ends belong together: the row with key B that leaves them out gets 225 for the start
    // and 226 for the end.
    const Change interval[] = {{"LF_EXP.EXP_INTERVALO_INICIO", "F1"}, {"LF_EXP.EXP_INTERVALO_FIN", "F9"}};
    // A summary key needs more than one invoice (220), while key D with two invoices gets 221.
    // Keys C and 2 want at least two records (222), and a count of 0 without a key gives 223. A
    // count of 0 also brings 224, so those rows list two findings for one field. Key 3 without the
    // corrected invoice gives 227, that invoice on a record without key gives 228, and key D may
    // carry it.
    const BookCase cases[] = {
        {"clean record", "E", {}, {}},
        {"summary of one invoice", "E", {key("A"), interval[0], interval[1]}, {{220, "EXP_NUM_FACTURAS"}}},
        {"summary of nine invoices", "E", {key("1"), {"LF_EXP.EXP_NUM_FACTURAS", lng(9)}, interval[0], interval[1]}, {}},
        {"two invoices on an ordinary line", "E",
         {key("D"), {"LF_EXP.EXP_NUM_FACTURAS", lng(2)}, {"LF_EXP.EXP_ID_RECTIFICADA", "F0"}},
         {{221, "EXP_NUM_FACTURAS"}}},
        {"a small a is any other key", "E", {key("a")}, {}},
        {"no records, key C", "E", {key("C"), {"LF_EXP.EXP_NUM_REGISTROS", lng(0)}},
         {{224, "EXP_NUM_REGISTROS"}, {222, "EXP_NUM_REGISTROS"}}},
        {"no records, no key", "E", {{"LF_EXP.EXP_NUM_REGISTROS", lng(0)}},
         {{224, "EXP_NUM_REGISTROS"}, {223, "EXP_NUM_REGISTROS"}}},
        {"key 2 with one record", "E", {key("2")}, {{222, "EXP_NUM_REGISTROS"}}},
        {"key C with two records", "E", {key("C"), {"LF_EXP.EXP_NUM_REGISTROS", lng(2)}}, {}},
        {"summary without interval", "E", {key("B"), {"LF_EXP.EXP_NUM_FACTURAS", lng(5)}},
         {{225, "EXP_INTERVALO_INICIO"}, {226, "EXP_INTERVALO_FIN"}}},
        {"corrective without the corrected invoice", "E", {key("3")}, {{227, "EXP_ID_RECTIFICADA"}}},
        {"corrected invoice on another key", "E", {{"LF_EXP.EXP_ID_RECTIFICADA", "F0"}}, {{228, "EXP_ID_RECTIFICADA"}}},
    };
    for (const BookCase& c : cases) checkBookRules(c);
}

TEST_F(ExpedidaTest, EquivalenceSurcharge)
{
    // The rules add up instead of stopping at the first finding. A rate of 150 is above 100 (261),
    // is in no list (229), has no amount beside it (231) and does not go with the 21 % tax rate
    // (263). A rate of 1.4 is listed, so it gets 263 alone. With key B the same 150 keeps just
    // 261, because the range is still checked when the surcharge is not judged.
    const BookCase cases[] = {
        {"5.20 % with 21 %", "E", {amount("LF_EXP.EXP_RECARGO_EQ_TIPO", "5.2"), amount("LF_EXP.EXP_RECARGO_EQ_CUOTA", "5.2")},
         {}},
        {"150 % is still judged by the other rules", "E",
         {amount("LF_EXP.EXP_RECARGO_EQ_TIPO", "150")},
         {{261, "EXP_RECARGO_EQ_TIPO"}, {229, "EXP_RECARGO_EQ_TIPO"}, {231, "EXP_RECARGO_EQ_TIPO"},
          {263, "EXP_RECARGO_EQ_TIPO"}}},
        {"an amount without a rate", "E", {amount("LF_EXP.EXP_RECARGO_EQ_CUOTA", "5")}, {{230, "EXP_RECARGO_EQ_TIPO"}}},
        {"a rate without an amount", "E", {amount("LF_EXP.EXP_RECARGO_EQ_TIPO", "5.2")}, {{231, "EXP_RECARGO_EQ_TIPO"}}},
        {"a listed rate of another tax rate", "E",
         {amount("LF_EXP.EXP_RECARGO_EQ_TIPO", "1.4"), amount("LF_EXP.EXP_RECARGO_EQ_CUOTA", "1.4")},
         {{263, "EXP_RECARGO_EQ_TIPO"}}},
        {"the IGIC list has no 5.20 %", "F",
         {amount("LF_COM.COM_TIPO_IMPOSITIVO", "7"), amount("LF_EXP.EXP_RECARGO_EQ_TIPO", "5.2"),
          amount("LF_EXP.EXP_RECARGO_EQ_CUOTA", "5.2")},
         {{229, "EXP_RECARGO_EQ_TIPO"}}},
        {"a calculated surcharge (key B) is not judged", "E",
         {key("B"), {"LF_EXP.EXP_NUM_FACTURAS", lng(5)}, {"LF_EXP.EXP_INTERVALO_INICIO", "F1"},
          {"LF_EXP.EXP_INTERVALO_FIN", "F5"}, amount("LF_EXP.EXP_RECARGO_EQ_TIPO", "150")},
         {{261, "EXP_RECARGO_EQ_TIPO"}}},
    };
    for (const BookCase& c : cases) checkBookRules(c);
}

TEST_F(ExpedidaTest, CollectionData)
{
    // The return is otherwise of the first quarter, where a collection on 31/12/2014 would lie
    // outside the period. The year-end rows need this change to test the means of payment alone.
    const Change fourth = {"DECLARACION.PERIODO", "4T"};
    // Equal to the record's total, so it sits right on the limit: 121 passes and 121.01 gives 300.
    const Change paid = amount("LF_EXP.EXP_IMPTES_COBRADOS", "121");
    const Change code = {"LF_EXP.EXP_COD_MEDIO", "C"};
    const Change means = {"LF_EXP.EXP_MEDIO", "ES7620770024003102575766"};
    // The date stays text, so a row can hold blanks or a day that does not exist, such as
    // 31/02/2014.
    auto on = [](const char* date) { return Change{"LF_EXP.EXP_FECHA_COBRO", date}; };
    // A date asks for amount, code and means; an amount alone asks for just the date. On 31/12 the
    // code and means may both be left out, but giving the code brings back the need for the means.
    // The limit on the amount compares with the sign: -120 is greater than a total of -121 and
    // gives 300, though its absolute value is smaller. An impossible date gets 105 and still asks
    // for code and means.
    const BookCase cases[] = {
        {"complete collection", "E", {on("15/03/2014"), paid, code, means}, {}},
        {"a date alone", "E", {on("15/03/2014")},
         {{1, "EXP_IMPTES_COBRADOS"}, {1, "EXP_COD_MEDIO"}, {1, "EXP_MEDIO"}}},
        {"an amount alone", "E", {paid}, {{1, "EXP_FECHA_COBRO"}}},
        {"a blank date is none", "E", {on("  "), code, means},
         {{1, "EXP_FECHA_COBRO"}, {1, "EXP_IMPTES_COBRADOS"}}},
        {"year end needs no means", "E", {fourth, on("31/12/2014"), paid}, {}},
        {"the day before needs them", "E", {fourth, on("30/12/2014"), paid}, {{1, "EXP_COD_MEDIO"}, {1, "EXP_MEDIO"}}},
        {"year end with a code still needs the means", "E", {fourth, on("31/12/2014"), paid, code}, {{1, "EXP_MEDIO"}}},
        {"no real day", "E", {on("31/02/2014"), paid},
         {{105, "EXP_FECHA_COBRO"}, {1, "EXP_COD_MEDIO"}, {1, "EXP_MEDIO"}}},
        {"outside the period", "E", {on("15/04/2014"), paid, code, means}, {{302, "EXP_FECHA_COBRO"}}},
        {"collected the whole total", "E", {on("15/03/2014"), amount("LF_EXP.EXP_IMPTES_COBRADOS", "121"), code, means},
         {}},
        {"a cent above the total", "E",
         {on("15/03/2014"), amount("LF_EXP.EXP_IMPTES_COBRADOS", "121.01"), code, means}, {{300, "EXP_IMPTES_COBRADOS"}}},
        {"above a negative total", "E",
         {amount("LF_COM.COM_IMPORTE_TOTAL_FACTURA", "-121"), on("15/03/2014"),
          amount("LF_EXP.EXP_IMPTES_COBRADOS", "-120"), code, means},
         {{300, "EXP_IMPTES_COBRADOS"}}},
        {"a means outside the list", "E", {on("15/03/2014"), paid, {"LF_EXP.EXP_COD_MEDIO", "X"}, means},
         {{297, "EXP_COD_MEDIO"}}},
    };
    for (const BookCase& c : cases) checkBookRules(c);
}

TEST_F(ExpedidaTest, RentedProperty)
{
    // Keys R and 8 are judged here; without one of them even situation 9 passes. Situations 1 and
    // 2 need a reference, and a reference of one space counts as none (114). Situation 3 does
    // without it.
    const BookCase cases[] = {
        {"no situation", "E", {key("R")}, {{110, "EXP_SITUACION"}}},
        {"situation 1 without reference", "E", {key("R"), {"LF_EXP.EXP_SITUACION", lng(1)}}, {{114, "EXP_REFERENCIA"}}},
        {"situation 2 with a blank reference", "E",
         {key("8"), {"LF_EXP.EXP_SITUACION", lng(2)}, {"LF_EXP.EXP_REFERENCIA", " "}}, {{114, "EXP_REFERENCIA"}}},
        {"situation 1 with reference", "E",
         {key("R"), {"LF_EXP.EXP_SITUACION", lng(1)}, {"LF_EXP.EXP_REFERENCIA", "9872023VH5797S0001WX"}}, {}},
        {"situation 3 needs no reference", "E", {key("R"), {"LF_EXP.EXP_SITUACION", lng(3)}}, {}},
        {"another key is not judged", "E", {{"LF_EXP.EXP_SITUACION", lng(9)}}, {}},
    };
    for (const BookCase& c : cases) checkBookRules(c);
}

TEST_F(ExpedidaTest, SpecialRecords)
{
    // A special record carries none of the amounts of an invoice.
    const std::vector<Change> bare = {amount("LF_COM.COM_TIPO_IMPOSITIVO", "0"), amount("LF_COM.COM_BASE_IMPONIBLE", "0"),
                                      amount("LF_COM.COM_CUOTA_IMPUESTO", "0"),
                                      amount("LF_COM.COM_IMPORTE_TOTAL_FACTURA", "0"), {"LF_COM.COM_ID_FACTURA", ""}};
    // Copies the emptied amounts on each call and adds the row's own changes behind them, so no
    // row alters the list another row starts from.
    auto special = [&](std::vector<Change> more) {
        std::vector<Change> all = bare;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // The year of the fixture's return. The cash rules compare against it: 2013 is an earlier
    // year, 2015 a later one and gives 117.
    const Change year = {"LF_EXP.EXP_EJ_METALICO", lng(2014)};
    // The limit on cash is exclusive and holds for the return's own year: 6000.00 gives 115,
    // 6000.01 passes, and 100.00 of 2013 passes too. Cash and its year go together, so one without
    // the other gives 116 or 120. Leaving out the emptied amounts brings 284 for each of the five
    // fields that special() clears. Key B with five invoices gets 285 here, but not the 225 and
    // 226 of a missing interval.
    const BookCase cases[] = {
        {"cash of 6000.00 in the return's year", "E", special({amount("LF_EXP.EXP_IMPTE_METALICO", "6000"), year}),
         {{115, "EXP_IMPTE_METALICO"}}},
        {"cash of 6000.01", "E", special({amount("LF_EXP.EXP_IMPTE_METALICO", "6000.01"), year}), {}},
        {"cash of 100.00 of an earlier year", "E",
         special({amount("LF_EXP.EXP_IMPTE_METALICO", "100"), {"LF_EXP.EXP_EJ_METALICO", lng(2013)}}), {}},
        {"cash without year", "E", special({amount("LF_EXP.EXP_IMPTE_METALICO", "7000")}), {{116, "EXP_EJ_METALICO"}}},
        {"cash of a later year", "E",
         special({amount("LF_EXP.EXP_IMPTE_METALICO", "7000"), {"LF_EXP.EXP_EJ_METALICO", lng(2015)}}),
         {{117, "EXP_EJ_METALICO"}}},
        {"cash of 1899", "E",
         special({amount("LF_EXP.EXP_IMPTE_METALICO", "7000"), {"LF_EXP.EXP_EJ_METALICO", lng(1899)}}),
         {{119, "EXP_EJ_METALICO"}}},
        {"a cash year on an ordinary record", "E", {year}, {{120, "EXP_EJ_METALICO"}}},
        {"cash on a record with amounts", "E", {amount("LF_EXP.EXP_IMPTE_METALICO", "7000"), year},
         {{284, "LF_COM.COM_TIPO_IMPOSITIVO"}, {284, "LF_COM.COM_BASE_IMPONIBLE"}, {284, "LF_COM.COM_CUOTA_IMPUESTO"},
          {284, "LF_COM.COM_IMPORTE_TOTAL_FACTURA"}, {284, "LF_COM.COM_ID_FACTURA"}}},
        {"cash and transfers on one record", "E",
         special({amount("LF_EXP.EXP_IMPTE_METALICO", "7000"), year, amount("LF_EXP.EXP_IMPTE_TRANSMISIONES", "50")}),
         {{284, "EXP_IMPTE_TRANSMISIONES"}, {285, "EXP_IMPTE_METALICO"}, {285, "EXP_EJ_METALICO"}}},
        {"a summary among the special records needs no interval", "E",
         special({amount("LF_EXP.EXP_IMPTE_TRANSMISIONES", "50"), {"LF_EXP.EXP_NUM_FACTURAS", lng(5)}, key("B")}),
         {{285, "LF_COM.COM_CLAVE_OPERACION"}, {285, "EXP_NUM_FACTURAS"}}},
    };
    for (const BookCase& c : cases) checkBookRules(c);
}

}  // namespace
}  // namespace rulestest
