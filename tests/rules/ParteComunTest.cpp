// The rules common to every invoice record: identification of the
// counterpart, name, country, book and key, with the margins of each rule.
#include <algorithm>

#include "RulesFixture.h"

#include "books/clsGestorLibros.h"
#include "messages/clsGestorErrores.h"

namespace rulestest {
namespace {

// A row of this suite's own table. It differs from BookCase in carrying the expected value of the
// flag that the common part hands back.
struct Case {
    const char* name;
    const char* letter;
    // Applied in this order on a fresh record, so an empty list means the record as the fixture
    // builds it.
    std::vector<Change> changes;
    std::vector<std::pair<int, const char*>> expected;  // code and field, in order
    // The expected flag concerns the text of the counterpart's identifier. It turns false for a
    // wrong check character and for a malformed identifier, but stays true when the identifier is
    // missing or when the fault lies with the representative.
    bool nifOk = true;
};

// Runs the common part of the rules by itself through check(), without the rules that belong to a
// single book.
class ParteComunTest : public RulesTest {
protected:
    // Builds a record for the row's book, applies the changes, runs the common rules once and
    // compares the findings and the flag with the row. The row's name goes into each failure
    // message, since many rows share these two checks.
    void check(const Case& c)
    {
        // A new list for each row, so findings of the previous row cannot mix with this one's.
        list = errors->objCrearListaErrores();
        // The record number 5 comes back in the expected findings below and in the additional
        // data, so the three places must change together.
        auto data = record(c.letter, 5);
        for (const Change& change : c.changes) set(*data, change.property, change.value);
        books::clsGestorLibros catalogue;
        std::string generic;
        bool igic = false;
        // Looks up the name of the book's own part and whether the book is of the IGIC tax. The
        // return value is not looked at, because one row uses letter Z on purpose, which is in no
        // list.
        catalogue.booObtenerDatosTipoLibro(c.letter, generic, igic);
        // Starts as the opposite of the expected answer, so the test fails if the rules leave the
        // flag unwritten.
        bool nifOk = !c.nifOk;
        engine->booValidarFactura_00_ParteComun(
            *data, *list, rules::clsGestorValidar340::colDatosAdicionales(c.letter, 5, generic, igic), nifOk);
        std::vector<Finding> expected;
        // Rows name just code and field; the rest is the same for each finding of the common part.
        // A finding filed under another table or record number therefore fails the comparison.
        for (const auto& [code, field] : c.expected) expected.push_back({code, "LF_COM", 5, field, ""});
        // Compares whole lists: a missing finding, an extra one or a different order fails.
        // Swapping two rules in the engine can break rows even when the same findings come out.
        EXPECT_EQ(findings(), expected) << c.name;
        EXPECT_EQ(nifOk, c.nifOk) << c.name;
    }
};

runtime::Variant kind(std::int32_t k) { return runtime::Variant::makeLong(k); }

TEST_F(ParteComunTest, IdentificationKindsAndTaxIdentifiers)
{
    // The base record is of kind 1 with 12345678Z. The check letter comes from the number's
    // remainder by 23: 12345678 leaves 14, which is Z, so 12345678A gives 206. Kinds 0 and 7 are
    // reported and then judged like the other kinds, where a tax identifier is out of place (92).
    // A representative gets 94 when the counterpart's identifier is missing, malformed or that of
    // a legal person, and 97 when both are the same after trimming and capitals.
    const Case cases[] = {
        {"clean issued record", "E", {}, {}},
        {"kind 0 takes the rules of the other kinds",
         "E",
         {{"LF_COM.COM_CLAVE_ID", kind(0)}},
         {{1, "COM_CLAVE_ID"}, {92, "COM_NIF"}, {1, "COM_PAIS"}}},
        {"kind outside the list", "E", {{"LF_COM.COM_CLAVE_ID", kind(7)}},
         {{258, "COM_CLAVE_ID"}, {92, "COM_NIF"}, {1, "COM_NUM_ID"}, {1, "COM_PAIS"}}},
        {"kind 6 without country nor number", "E", {{"LF_COM.COM_CLAVE_ID", kind(6)}, {"LF_COM.COM_NIF", ""}},
         {{1, "COM_NUM_ID"}, {1, "COM_PAIS"}}},
        {"kind 1 without identifier", "E", {{"LF_COM.COM_NIF", ""}}, {{1, "COM_NIF"}}},
        {"wrong check character is a warning", "E", {{"LF_COM.COM_NIF", "12345678A"}}, {{206, "COM_NIF"}}, false},
        {"malformed identifier with a representative",
         "E",
         {{"LF_COM.COM_NIF", "1234"}, {"LF_COM.COM_NIF_REPRESENTANTE", "00000000T"}},
         // The name cannot be judged against a malformed identifier either.
         {{205, "COM_NIF"}, {94, "COM_NIF_REPRESENTANTE"}, {41, "COM_NOMBRE"}},
         false},
        {"representative without counterpart identifier",
         "E",
         {{"LF_COM.COM_NIF", ""}, {"LF_COM.COM_NIF_REPRESENTANTE", "00000000T"}},
         {{1, "COM_NIF"}, {211, "COM_NIF_REPRESENTANTE"}, {94, "COM_NIF_REPRESENTANTE"}}},
        {"representative of a legal person",
         "E",
         {{"LF_COM.COM_NIF", "B12345674"}, {"LF_COM.COM_NIF_REPRESENTANTE", "00000000T"},
          {"LF_COM.COM_NOMBRE", "ARDENA SA"}},
         {{94, "COM_NIF_REPRESENTANTE"}}},
        {"representative equal to the counterpart", "E", {{"LF_COM.COM_NIF_REPRESENTANTE", " 12345678z "}},
         {{97, "COM_NIF_REPRESENTANTE"}}},
        {"representative with a wrong identifier", "E", {{"LF_COM.COM_NIF_REPRESENTANTE", "00000000A"}},
         {{91, "COM_NIF_REPRESENTANTE"}}},
        {"kind 1 with another identification", "E", {{"LF_COM.COM_NUM_ID", "P1"}}, {{93, "COM_NUM_ID"}}},
        {"kind 3 with identifiers of kind 1",
         "E",
         {{"LF_COM.COM_CLAVE_ID", kind(3)}, {"LF_COM.COM_NIF_REPRESENTANTE", "00000000T"},
          {"LF_COM.COM_PAIS", "US"}, {"LF_COM.COM_NUM_ID", "P1"}},
         {{92, "COM_NIF"}, {92, "COM_NIF_REPRESENTANTE"}}},
        {"kind 4 without number", "E", {{"LF_COM.COM_CLAVE_ID", kind(4)}, {"LF_COM.COM_NIF", ""}, {"LF_COM.COM_PAIS", "US"}},
         {{1, "COM_NUM_ID"}}},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(ParteComunTest, DeclarantsOwnIdentifierDependsOnBookAndKey)
{
    // Equal to the record's counterpart but for blanks and the small z, so the comparison has to
    // trim and ignore capitals to give 90.
    const Change own = {"DECLARANTE.NIF", " 12345678z "};
    const Change operated = {"LF_COM.COM_FECHA_OPERACION", "15/02/2014"};  // key I asks for it
    const Case cases[] = {
        {"issued, key A", "E", {own, {"LF_COM.COM_CLAVE_OPERACION", "A"}}, {{90, "COM_NIF"}}},
        {"a legal person's own identifier in other capitals", "E",
         {{"DECLARANTE.NIF", " b12345674"}, {"LF_COM.COM_NIF", "B12345674 "}, {"LF_COM.COM_NOMBRE", "ARDENA SA"},
          {"LF_COM.COM_CLAVE_OPERACION", "A"}},
         {{90, "COM_NIF"}}},
        {"an identifier that differs only in its middle", "E",
         {{"DECLARANTE.NIF", "12345778Z"}, {"LF_COM.COM_CLAVE_OPERACION", "A"}}, {}},
        {"received, key A", "R", {own, {"LF_COM.COM_CLAVE_OPERACION", "A"}}, {{90, "COM_NIF"}}},
        {"investment goods, key I", "I", {own, operated, {"LF_COM.COM_CLAVE_OPERACION", "I"}}, {{90, "COM_NIF"}}},
        {"issued, key I", "E", {own, operated, {"LF_COM.COM_CLAVE_OPERACION", "I"}}, {}},
        {"received, key 6", "R", {own, {"LF_COM.COM_CLAVE_OPERACION", "6"}}, {}},
        {"issued, no key", "E", {own}, {}},
        {"intra-community, any key", "U", {own, {"LF_COM.COM_CLAVE_OPERACION", "A"}},
         {{212, "COM_CLAVE_OPERACION"}, {213, "COM_CLAVE_OPERACION"}}},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(ParteComunTest, NamesAndCountries)
{
    // A natural person named with two words gets 41, while one word is enough for a counterpart of
    // kind 3. An empty country is reported in two ways: kinds 3 and 6 with a number give 207, kind
    // 2 gives 1. Kind 2 also has its number judged when the country is missing or outside the
    // Union, hence 96 in both rows. Spain is refused for kind 3 (287) and accepted for kind 6.
    const Case cases[] = {
        {"issued with key B needs no name", "E", {{"LF_COM.COM_NOMBRE", ""}, {"LF_COM.COM_CLAVE_OPERACION", "B"}}, {}},
        {"received needs a name", "R", {{"LF_COM.COM_NOMBRE", ""}}, {{1, "COM_NOMBRE"}}},
        {"natural person named with two words", "E", {{"LF_COM.COM_NOMBRE", "PEREZ JUAN"}}, {{41, "COM_NOMBRE"}}},
        {"a single word passes for another kind", "E",
         {{"LF_COM.COM_CLAVE_ID", kind(3)}, {"LF_COM.COM_NIF", ""}, {"LF_COM.COM_NOMBRE", "SMITH"},
          {"LF_COM.COM_PAIS", "US"}, {"LF_COM.COM_NUM_ID", "P1"}},
         {}},
        {"kind 2 without country", "E",
         {{"LF_COM.COM_CLAVE_ID", kind(2)}, {"LF_COM.COM_NIF", ""}, {"LF_COM.COM_NUM_ID", "12345678"}},
         {{96, "COM_NUM_ID"}, {1, "COM_PAIS"}}},
        {"kind 2 with a country outside the Union", "E",
         {{"LF_COM.COM_CLAVE_ID", kind(2)}, {"LF_COM.COM_NIF", ""}, {"LF_COM.COM_NUM_ID", "12345678"},
          {"LF_COM.COM_PAIS", "US"}},
         {{96, "COM_NUM_ID"}, {95, "COM_PAIS"}}},
        {"kind 3 in Spain", "E",
         {{"LF_COM.COM_CLAVE_ID", kind(3)}, {"LF_COM.COM_NIF", ""}, {"LF_COM.COM_NUM_ID", "P1"},
          {"LF_COM.COM_PAIS", "ES"}},
         {{287, "COM_PAIS"}}},
        {"kind 6 in Spain", "E",
         {{"LF_COM.COM_CLAVE_ID", kind(6)}, {"LF_COM.COM_NIF", ""}, {"LF_COM.COM_NUM_ID", "P1"},
          {"LF_COM.COM_PAIS", "ES"}},
         {}},
        {"kind 3 without country", "E",
         {{"LF_COM.COM_CLAVE_ID", kind(3)}, {"LF_COM.COM_NIF", ""}, {"LF_COM.COM_NUM_ID", "P1"}},
         {{207, "COM_PAIS"}}},
        {"kind 6 with a number and no country", "E",
         {{"LF_COM.COM_CLAVE_ID", kind(6)}, {"LF_COM.COM_NIF", ""}, {"LF_COM.COM_NUM_ID", "P1"}},
         {{207, "COM_PAIS"}}},
        {"unknown country with kind 1", "E", {{"LF_COM.COM_PAIS", "XX"}}, {{95, "COM_PAIS"}}},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(ParteComunTest, BookLettersAndKeys)
{
    // A key on an intra-community record breaks two rules at once: it should not be there (212)
    // and is in no list of that book (213). Key G depends on the counterpart and passes for kind 1
    // but gives 265 for kind 3. An unknown book letter gives 102 and nothing about the key or the
    // dates.
    const Case cases[] = {
        {"intra-community record with a key", "U", {{"LF_COM.COM_CLAVE_OPERACION", "A"}},
         {{212, "COM_CLAVE_OPERACION"}, {213, "COM_CLAVE_OPERACION"}}},
        {"intra-community record without key", "U", {}, {}},
        {"key outside the book's list", "R", {{"LF_COM.COM_CLAVE_OPERACION", "E"}}, {{213, "COM_CLAVE_OPERACION"}}},
        {"keys compare as stored", "E", {{"LF_COM.COM_CLAVE_OPERACION", "a"}}, {}},
        {"key G for a counterpart of another kind", "E",
         {{"LF_COM.COM_CLAVE_ID", kind(3)}, {"LF_COM.COM_NIF", ""}, {"LF_COM.COM_NUM_ID", "P1"},
          {"LF_COM.COM_PAIS", "US"}, {"LF_COM.COM_CLAVE_OPERACION", "G"}},
         {{265, "COM_CLAVE_OPERACION"}}},
        {"key G with kind 1", "E", {{"LF_COM.COM_CLAVE_OPERACION", "G"}}, {}},
        {"book letter outside the list", "Z", {}, {{102, "COM_TIPO_LIBRO"}}},
    };
    for (const Case& c : cases) check(c);
}

// Which rule applies depends on book, key and period. For received invoices with key A the four
// years count back from the period's first month. 15/08/2010 passes in the first quarter, whose
// window starts on 01/01/2010, and gives 104 in the fourth, whose window starts on 01/10/2010.
// Investment goods reach further back: 15/02/2005 passes and 15/02/2003 gives 280. With year 0
// even an impossible date goes unreported.
TEST_F(ParteComunTest, IssueDatesAgainstThePeriod)
{
    // The fixture's return is the first quarter of 2014.
    const Case cases[] = {
        {"received, key S, no issue date", "R",
         {{"LF_COM.COM_CLAVE_OPERACION", "S"}, {"LF_COM.COM_FECHA_EXPEDICION", ""},
          {"LF_COM.COM_FECHA_OPERACION", "15/02/2014"}},
         {}},
        {"received, key R, no issue date", "R",
         {{"LF_COM.COM_CLAVE_OPERACION", "R"}, {"LF_COM.COM_FECHA_EXPEDICION", ""}}, {{1, "COM_FECHA_EXPEDICION"}}},
        {"intra-community of kind B, no issue date", "U",
         {{"LF_OPI.OPI_TIPO_OPERACION", "B"}, {"LF_COM.COM_FECHA_EXPEDICION", ""}}, {{272, "COM_FECHA_EXPEDICION"}}},
        {"no real day", "E", {{"LF_COM.COM_FECHA_EXPEDICION", "31/02/2014"}}, {{105, "COM_FECHA_EXPEDICION"}}},
        {"year 0 looks at no date", "E",
         {{"DECLARACION.EJERCICIO", runtime::Variant::makeLong(0)}, {"LF_COM.COM_FECHA_EXPEDICION", "31/02/2014"},
          {"LF_COM.COM_CLAVE_OPERACION", "I"}},
         {}},
        {"received, key A, five years back", "R",
         {{"LF_COM.COM_CLAVE_OPERACION", "A"}, {"LF_COM.COM_FECHA_EXPEDICION", "15/02/2009"}},
         {{104, "COM_FECHA_EXPEDICION"}}},
        // The four years end at the first month of the return's period, whichever it is record after record.
        {"received, key A, four years and a half before the fourth quarter", "R",
         {{"DECLARACION.PERIODO", "4T"}, {"LF_COM.COM_CLAVE_OPERACION", "A"},
          {"LF_COM.COM_FECHA_EXPEDICION", "15/08/2010"}},
         {{104, "COM_FECHA_EXPEDICION"}}},
        {"received, key A, the same date before the first quarter", "R",
         {{"LF_COM.COM_CLAVE_OPERACION", "A"}, {"LF_COM.COM_FECHA_EXPEDICION", "15/08/2010"}},
         {}},
        {"investment goods nine years back", "I",
         {{"LF_COM.COM_FECHA_EXPEDICION", "15/02/2005"}, {"LF_COM.COM_FECHA_OPERACION", "15/02/2014"}}, {}},
        {"investment goods eleven years back", "I",
         {{"LF_COM.COM_FECHA_EXPEDICION", "15/02/2003"}, {"LF_COM.COM_FECHA_OPERACION", "15/02/2014"}},
         {{280, "COM_FECHA_EXPEDICION"}}},
        {"issued, key A, outside the period", "E",
         {{"LF_COM.COM_CLAVE_OPERACION", "A"}, {"LF_COM.COM_FECHA_EXPEDICION", "15/05/2014"}},
         {{103, "COM_FECHA_EXPEDICION"}}},
        {"received, key S, outside the period", "R",
         {{"LF_COM.COM_CLAVE_OPERACION", "S"}, {"LF_COM.COM_FECHA_EXPEDICION", "15/05/2014"}},
         {{125, "COM_FECHA_EXPEDICION"}}},
        {"special record without key is not keyless", "E",
         {{"LF_EXP.EXP_IMPTE_METALICO", runtime::Variant(cur("7000"))}, {"LF_COM.COM_FECHA_EXPEDICION", "15/12/2013"}},
         {{103, "COM_FECHA_EXPEDICION"}}},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(ParteComunTest, CashAccountingRecordsGoByTheirCollectionOrPayment)
{
    // Key Z makes the collection or payment date lead, so most rows set it together with one of
    // those dates.
    const Change key = {"LF_COM.COM_CLAVE_OPERACION", "Z"};
    // The rules are tried in order and one finding is enough: an issue on 01/04/2014 is after the
    // collection too, but gives just 304 for lying beyond the period. Inside the period,
    // 20/03/2014 against a collection on 15/03/2014 gives 306, or 305 for a payment. If the
    // collection itself is outside the period, the issue date is not judged this way, and
    // 31/12/2013 passes. In the 2016 return, the record's issue date of 2014 asks for an operation
    // date.
    const Case cases[] = {
        {"issued after the period's end", "E",
         {key, {"LF_EXP.EXP_FECHA_COBRO", "15/03/2014"}, {"LF_COM.COM_FECHA_EXPEDICION", "01/04/2014"}},
         {{304, "COM_FECHA_EXPEDICION"}}},
        {"issued after the collection", "E",
         {key, {"LF_EXP.EXP_FECHA_COBRO", "15/03/2014"}, {"LF_COM.COM_FECHA_EXPEDICION", "20/03/2014"}},
         {{306, "COM_FECHA_EXPEDICION"}}},
        {"received after the payment", "R",
         {key, {"LF_REC.REC_FECHA_PAGO", "15/03/2014"}, {"LF_COM.COM_FECHA_EXPEDICION", "20/03/2014"}},
         {{305, "COM_FECHA_EXPEDICION"}}},
        {"issued in 2013", "E",
         {key, {"LF_EXP.EXP_FECHA_COBRO", "15/03/2014"}, {"LF_COM.COM_FECHA_EXPEDICION", "31/12/2013"}},
         {{307, "COM_FECHA_EXPEDICION"}}},
        {"collected outside the period", "E",
         {key, {"LF_EXP.EXP_FECHA_COBRO", "15/05/2014"}, {"LF_COM.COM_FECHA_EXPEDICION", "31/12/2013"}}, {}},
        {"return of 2016, invoice of 2014 without operation date", "E",
         {key, {"DECLARACION.EJERCICIO", runtime::Variant::makeLong(2016)}, {"LF_EXP.EXP_FECHA_COBRO", "15/03/2016"}},
         {{1, "COM_FECHA_OPERACION"}}},
        {"return of 2016, operation of 2014", "E",
         {key, {"DECLARACION.EJERCICIO", runtime::Variant::makeLong(2016)}, {"LF_EXP.EXP_FECHA_COBRO", "15/03/2016"},
          {"LF_COM.COM_FECHA_OPERACION", "15/02/2014"}},
         {{311, "COM_FECHA_OPERACION"}}},
    };
    for (const Case& c : cases) check(c);
}

// The record's issue date is 15/02/2014 unless a row changes it, and that is the day the operation
// dates are measured against.
TEST_F(ParteComunTest, OperationDates)
{
    // A keyless record issued before the period needs an operation date. For issued invoices that
    // date must fall in the period (273); for received ones it may lie some years back, so
    // 15/12/2013 passes and 15/12/2008 gives 278. Four years before the issue are counted to the
    // day: 15/02/2010 passes and 14/02/2010 gives 267, also for investment goods, whose issue date
    // has a longer reach. When both dates hold the same bad text, each field gets its own 105.
    const Case cases[] = {
        {"keyless record outside the period needs an operation date", "E",
         {{"LF_COM.COM_FECHA_EXPEDICION", "15/12/2013"}}, {{1, "COM_FECHA_OPERACION"}}},
        {"keyless record with its operation in the period", "E",
         {{"LF_COM.COM_FECHA_EXPEDICION", "15/12/2013"}, {"LF_COM.COM_FECHA_OPERACION", "15/02/2014"}}, {}},
        {"keyless record with its operation outside the period", "E",
         {{"LF_COM.COM_FECHA_EXPEDICION", "15/12/2013"}, {"LF_COM.COM_FECHA_OPERACION", "15/12/2013"}},
         {{273, "COM_FECHA_OPERACION"}}},
        {"received keyless operation within the years back", "R",
         {{"LF_COM.COM_FECHA_EXPEDICION", "15/12/2013"}, {"LF_COM.COM_FECHA_OPERACION", "15/12/2013"}}, {}},
        {"received keyless operation beyond the years back", "R",
         {{"LF_COM.COM_FECHA_EXPEDICION", "15/12/2013"}, {"LF_COM.COM_FECHA_OPERACION", "15/12/2008"}},
         {{278, "COM_FECHA_OPERACION"}}},
        {"key S, operation a day after the issue", "E",
         {{"LF_COM.COM_CLAVE_OPERACION", "S"}, {"LF_COM.COM_FECHA_OPERACION", "16/02/2014"}},
         {{118, "COM_FECHA_OPERACION"}}},
        {"key S, operation on the issue day", "E",
         {{"LF_COM.COM_CLAVE_OPERACION", "S"}, {"LF_COM.COM_FECHA_OPERACION", "15/02/2014"}}, {}},
        {"key S without issue date, operation outside the period", "E",
         {{"LF_COM.COM_CLAVE_OPERACION", "S"}, {"LF_COM.COM_FECHA_EXPEDICION", ""},
          {"LF_COM.COM_FECHA_OPERACION", "15/05/2014"}},
         {{121, "COM_FECHA_OPERACION"}}},
        {"key E needs an operation date", "E",
         {{"LF_COM.COM_CLAVE_OPERACION", "E"}, {"LF_COM.COM_FECHA_EXPEDICION", ""}}, {{1, "COM_FECHA_OPERACION"}}},
        {"key D without operation date", "E", {{"LF_COM.COM_CLAVE_OPERACION", "D"}}, {{268, "COM_FECHA_OPERACION"}}},
        {"operation date that is no real day", "E", {{"LF_COM.COM_FECHA_OPERACION", "31/02/2014"}},
         {{105, "COM_FECHA_OPERACION"}}},
        {"issue and operation the same text that is no real day", "E",
         {{"LF_COM.COM_FECHA_EXPEDICION", "31/02/2014"}, {"LF_COM.COM_FECHA_OPERACION", "31/02/2014"}},
         {{105, "COM_FECHA_EXPEDICION"}, {105, "COM_FECHA_OPERACION"}}},
        {"issue and operation the same day outside the period", "E",
         {{"LF_COM.COM_FECHA_EXPEDICION", "15/05/2014"}, {"LF_COM.COM_FECHA_OPERACION", "15/05/2014"}},
         {{104, "COM_FECHA_EXPEDICION"}, {273, "COM_FECHA_OPERACION"}}},
        {"operation after the issue, outside the period", "E", {{"LF_COM.COM_FECHA_OPERACION", "15/05/2014"}},
         {{266, "COM_FECHA_OPERACION"}}},
        {"operation after the issue, inside the period", "E", {{"LF_COM.COM_FECHA_OPERACION", "20/02/2014"}}, {}},
        {"operation exactly four years before the issue", "E", {{"LF_COM.COM_FECHA_OPERACION", "15/02/2010"}}, {}},
        {"operation a day more than four years before", "E", {{"LF_COM.COM_FECHA_OPERACION", "14/02/2010"}},
         {{267, "COM_FECHA_OPERACION"}}},
        {"four years also for investment goods", "I", {{"LF_COM.COM_FECHA_OPERACION", "14/02/2010"}},
         {{267, "COM_FECHA_OPERACION"}}},
    };
    for (const Case& c : cases) check(c);
}

// Unnamed namespaces keep this helper apart from the one of the same name in the issued-book
// tests.
Change amount(const char* property, const char* value) { return {property, runtime::Variant(cur(value))}; }

// The four amounts of the common part: rate, base, tax, total.
std::vector<Change> amounts(const char* rate, const char* base, const char* tax, const char* total,
                            std::vector<Change> more = {})
{
    // The four amounts are set together, because the rules compare them with each other and a
    // value left over from the base record could bring findings of its own.
    std::vector<Change> changes = {amount("LF_COM.COM_TIPO_IMPOSITIVO", rate), amount("LF_COM.COM_BASE_IMPONIBLE", base),
                                   amount("LF_COM.COM_CUOTA_IMPUESTO", tax),
                                   amount("LF_COM.COM_IMPORTE_TOTAL_FACTURA", total)};
    // The extra changes go last, so check() applies them after the amounts.
    changes.insert(changes.end(), more.begin(), more.end());
    return changes;
}

// Calls the rules directly instead of through check(), since it has to prepare the answer to a box
// and looks for one finding, not for the whole list.
TEST_F(ParteComunTest, AnOperationWhoseFourYearsBackIsNoDayIsToldInABoxAndFound)
{
    // 29/02/1904 four years back is 29/02/1900, which no calendar has: the
    // interval fails with its box, and the operation counts as outside it.
    list = errors->objCrearListaErrores();
    // The operation lies under two months before the issue, so it would be well within four years
    // if the start of the interval were a real day. 1904 is a leap year and 1900 is not, because
    // it is a century not divisible by 400.
    auto data = record("E", 5);
    set(*data, "LF_COM.COM_CLAVE_OPERACION", runtime::Variant("D"));
    set(*data, "LF_COM.COM_FECHA_EXPEDICION", runtime::Variant("29/02/1904"));
    set(*data, "LF_COM.COM_FECHA_OPERACION", runtime::Variant("01/01/1904"));
    // The box opens while the rules run, so its answer has to be ready beforehand.
    testsupport::ui().answerMessage(platform::vb::OK);
    bool nifOk = false;
    // The book data that check() reads from the catalogue are written out here for letter E. The
    // flag is required by the call and not looked at afterwards.
    engine->booValidarFactura_00_ParteComun(*data, *list, rules::clsGestorValidar340::colDatosAdicionales("E", 5, "LF_EXP", false),
                                            nifOk);
    // Stops the test if there is no box, because the next line reads the first one.
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
    const std::vector<Finding> found = findings();
    // Looks for 267 among the findings and ignores the others: dates of 1904 are far from the
    // return's period, and what else they bring is not the point here.
    EXPECT_NE(std::find(found.begin(), found.end(), Finding{267, "LF_COM", 5, "COM_FECHA_OPERACION", ""}), found.end());
}

TEST_F(ParteComunTest, RatesAndTheirCalculationCodes)
{
    const Change keyJ = {"LF_COM.COM_CLAVE_OPERACION", "J"};  // calculation code 2 in this book (and no key of its list)
    // In the issued book this key selects calculation code 5, where the tax is compared with base
    // times rate.
    const Change key = {"LF_COM.COM_CLAVE_OPERACION", "B"};
    // The limits are tried one cent apart. Code 2 accepts rates from 3.90 to 21.10, or up to 40.10
    // for IGIC, and also 0 when there is no tax. Code 4 has no rate, so the tax is held against
    // the base: 21.00 on 100 passes and 21.01 gives 283, with 35 % as the IGIC limit. Code 5
    // allows a difference of 1: 21 % of 100 is 21, so 22.00 passes and 22.01 gives 294. A rate
    // above 100 or below 0 gets 261 as well as 107.
    const Case cases[] = {
        {"rate of 100", "E", amounts("100", "100", "21", "121"), {{107, "COM_TIPO_IMPOSITIVO"}}},
        {"rate above 100", "E", amounts("100.01", "100", "21", "121"),
         {{261, "COM_TIPO_IMPOSITIVO"}, {107, "COM_TIPO_IMPOSITIVO"}}},
        {"negative rate", "E", amounts("-0.01", "100", "21", "121"),
         {{261, "COM_TIPO_IMPOSITIVO"}, {107, "COM_TIPO_IMPOSITIVO"}}},
        {"rate without tax", "E", amounts("21", "100", "0", "100"), {{215, "COM_TIPO_IMPOSITIVO"}}},
        {"received rate without tax", "R", amounts("21", "100", "0", "100"), {{214, "COM_TIPO_IMPOSITIVO"}}},
        {"rate without tax on a base of 1", "E", amounts("21", "1", "0", "1"), {}},
        {"code 2: 3.90 passes", "I", amounts("3.90", "100", "21", "121", {keyJ}), {{213, "COM_CLAVE_OPERACION"}}},
        {"code 2: 3.89", "I", amounts("3.89", "100", "21", "121", {keyJ}),
         {{213, "COM_CLAVE_OPERACION"}, {259, "COM_CUOTA_IMPUESTO"}}},
        {"code 2: 21.10 passes", "I", amounts("21.10", "100", "21", "121", {keyJ}), {{213, "COM_CLAVE_OPERACION"}}},
        {"code 2: 21.11", "I", amounts("21.11", "100", "21", "121", {keyJ}),
         {{213, "COM_CLAVE_OPERACION"}, {259, "COM_CUOTA_IMPUESTO"}}},
        {"code 2: no rate, no tax", "I", amounts("0", "100", "0", "100", {keyJ}), {{213, "COM_CLAVE_OPERACION"}}},
        {"code 2 IGIC: 40.10 passes", "J", amounts("40.10", "100", "21", "121", {keyJ}), {{213, "COM_CLAVE_OPERACION"}}},
        {"code 2 IGIC: 40.11", "J", amounts("40.11", "100", "21", "121", {keyJ}),
         {{213, "COM_CLAVE_OPERACION"}, {260, "COM_CUOTA_IMPUESTO"}}},
        {"code 4: 21 % of the base", "E", amounts("0", "100", "21.00", "121"), {}},
        {"code 4: above 21 %", "E", amounts("0", "100", "21.01", "121.01"), {{283, "COM_CUOTA_IMPUESTO"}}},
        {"code 4 IGIC: 35 % of the base", "F", amounts("0", "100", "35.00", "135"), {}},
        {"code 4 IGIC: above 35 %", "F", amounts("0", "100", "35.01", "135.01"), {{283, "COM_CUOTA_IMPUESTO"}}},
        {"code 5: tax within 1 of the rate's", "E", amounts("21", "100", "22.00", "122.00", {key}), {}},
        {"code 5: tax beyond 1 of the rate's", "E", amounts("21", "100", "22.01", "122.01", {key}),
         {{294, "COM_BASE_IMPONIBLE"}}},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(ParteComunTest, BasesTaxesAndTotals)
{
    // Marks a summary, whose total is compared with base plus tax.
    const Change keyB = {"LF_COM.COM_CLAVE_OPERACION", "B"};
    // With this key the total is typed, not calculated, so the total itself is judged.
    const Change keyS = {"LF_COM.COM_CLAVE_OPERACION", "S"};
    // A summary total may differ by 1 from base plus tax: for 100 and 21, 122 passes and 122.01
    // gives 293 on both base and total. The 6000.00 limit on a received summary is inclusive and
    // does not hold in the IGIC book S. A tax of 150 on a base of 100 breaks two limits, the 21 %
    // (283) and the base itself (254). A total of 0 gives 275 when typed and passes when
    // calculated, as with key A.
    const Case cases[] = {
        {"no base", "E", amounts("21", "0", "0", "0"), {{274, "COM_BASE_IMPONIBLE"}}},
        {"received summary of 6000.00", "R", amounts("21", "6000", "1260", "7260", {keyB}), {}},
        {"received summary of 6000.01", "R", amounts("21", "6000.01", "1260", "7260.01", {keyB}),
         {{270, "COM_BASE_IMPONIBLE"}}},
        {"IGIC received summary of 6000.01", "S", amounts("7", "6000.01", "420", "6420.01", {keyB}), {}},
        {"summary total within 1", "E", amounts("21", "100", "21", "122", {keyB}), {}},
        {"summary total beyond 1", "E", amounts("21", "100", "21", "122.01", {keyB}),
         {{293, "COM_BASE_IMPONIBLE"}, {293, "COM_IMPORTE_TOTAL_FACTURA"}}},
        {"summary total of the other sign", "E", amounts("21", "100", "21", "-121", {keyB}),
         {{293, "COM_BASE_IMPONIBLE"}, {293, "COM_IMPORTE_TOTAL_FACTURA"}}},
        // Without a rate the tax is typed, not calculated (code 4).
        {"tax of the other sign", "E", amounts("0", "100", "-5", "95"), {{253, "COM_CUOTA_IMPUESTO"}}},
        {"tax above the base", "E", amounts("0", "100", "150", "250"),
         {{283, "COM_CUOTA_IMPUESTO"}, {254, "COM_CUOTA_IMPUESTO"}}},
        {"summary without tax for an identified counterpart", "E", amounts("0", "0", "0", "10", {keyB}),
         {{290, "COM_CUOTA_IMPUESTO"}}},
        {"summary without tax nor counterpart", "E", amounts("0", "0", "0", "10", {keyB, {"LF_COM.COM_NIF", ""}}), {}},
        {"typed total of 0 with key S", "E", amounts("0", "0", "0", "0", {keyS}), {{275, "COM_IMPORTE_TOTAL_FACTURA"}}},
        {"calculated total of 0 with key A", "E",
         amounts("21", "100", "21", "0", {{"LF_COM.COM_CLAVE_OPERACION", "A"}}), {}},
        {"typed total below the base", "E", amounts("0", "100", "0", "90", {keyS}), {{256, "COM_IMPORTE_TOTAL_FACTURA"}}},
        {"typed total of the other sign", "E", amounts("0", "100", "0", "-121", {keyS}),
         {{255, "COM_IMPORTE_TOTAL_FACTURA"}}},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(ParteComunTest, DisbursementsCostBasesAndInvoiceIdentification)
{
    // Blanks and a small letter on purpose: the mark must still count as set.
    const Change disbursement = {"LF_COM.COM_SUPLIDOS", " x "};
    // Shared by rows about different rules: a record with this key may go without invoice
    // identification, but may not carry a cost base.
    const Change keyA = {"LF_COM.COM_CLAVE_OPERACION", "A"};
    // A disbursement must have neither rate nor base (286 on each); once the record also carries
    // cash, just the rate is reported. A cost base goes with key G; with key A it gives 217, and
    // 264 is added when it exceeds the base, as 150 does. In the intra-community book it gives
    // 247. An empty invoice identification passes with key A, gives 219 with key C, and gives 272
    // for an intra-community record of type B.
    const Case cases[] = {
        {"disbursement with a rate and a base", "E", amounts("21", "100", "0", "0", {disbursement, keyA}),
         {{286, "COM_TIPO_IMPOSITIVO"}, {286, "COM_BASE_IMPONIBLE"}}},
        {"disbursement without amounts", "E", amounts("0", "0", "0", "0", {disbursement, keyA}), {}},
        {"special disbursement", "E",
         amounts("21", "100", "0", "0", {disbursement, keyA, amount("LF_EXP.EXP_IMPTE_METALICO", "7000")}),
         {{286, "COM_TIPO_IMPOSITIVO"}}},
        {"cost base with key G", "E", {{"LF_COM.COM_CLAVE_OPERACION", "G"}, amount("LF_COM.COM_BASE_IMPONIBLE_COSTE", "50")},
         {}},
        {"cost base with key A", "E", {keyA, amount("LF_COM.COM_BASE_IMPONIBLE_COSTE", "50")},
         {{217, "COM_BASE_IMPONIBLE_COSTE"}}},
        {"cost base above the base", "E", {keyA, amount("LF_COM.COM_BASE_IMPONIBLE_COSTE", "150")},
         {{217, "COM_BASE_IMPONIBLE_COSTE"}, {264, "COM_BASE_IMPONIBLE_COSTE"}}},
        {"intra-community cost base", "U", {amount("LF_COM.COM_BASE_IMPONIBLE_COSTE", "50")},
         {{247, "COM_BASE_IMPONIBLE_COSTE"}}},
        {"intra-community of kind B without total nor identification", "U",
         amounts("21", "100", "21", "0", {{"LF_OPI.OPI_TIPO_OPERACION", "B"}, {"LF_COM.COM_ID_FACTURA", ""}}),
         {{272, "COM_IMPORTE_TOTAL_FACTURA"}, {272, "COM_ID_FACTURA"}}},
        {"issued with key A needs no identification", "E", {keyA, {"LF_COM.COM_ID_FACTURA", ""}}, {}},
        {"issued with key C needs an identification", "E",
         {{"LF_COM.COM_CLAVE_OPERACION", "C"}, {"LF_COM.COM_ID_FACTURA", ""}}, {{219, "COM_ID_FACTURA"}}},
    };
    for (const Case& c : cases) check(c);
}

}  // namespace
}  // namespace rulestest
