// The derived amounts and codes of an invoice record.
#include "BooksFixture.h"

#include <algorithm>

#include "books/clsFactura.h"

namespace {

using bookstest::cur;
using books::clsFactura;
using runtime::Variant;

class Calculo : public bookstest::BooksTest {
protected:
    // A record of the letter with key, base, rate and quota, calculated.
    runtime::CollectionPtr calculated(const char* letter, const char* key, const char* base, const char* rate,
                                      const char* quota, bool imported = false,
                                      const std::function<void(runtime::Collection&)>& more = {})
    {
        const auto data = record(letter, 1);
        set(*data, "LF_COM", "COM_CLAVE_OPERACION", Variant(key));
        set(*data, "LF_COM", "COM_BASE_IMPONIBLE", Variant(cur(base)));
        set(*data, "LF_COM", "COM_TIPO_IMPOSITIVO", Variant(cur(rate)));
        set(*data, "LF_COM", "COM_CUOTA_IMPUESTO", Variant(cur(quota)));
        if (more) more(*data);
        EXPECT_TRUE(clsFactura().booCALCULAR(*data, imported)) << letter << " " << key;
        return data;
    }
};

// Every value of the record's parts, "PART.KEY=value" in order.
std::string everyValue(const runtime::Collection& data)
{
    std::string out;
    std::int32_t part = 0;
    for (const Variant& item : data) {
        ++part;
        const runtime::Collection* values = item.collectionPtr();
        if (!values) continue;
        std::int32_t at = 0;
        for (const Variant& value : *values) {
            ++at;
            std::string text;
            if (!value.toString(text)) text = "?";
            out += *data.keyAt(part) + "." + *values->keyAt(at) + "=" + text + "\n";
        }
    }
    return out;
}

// Records alike follow one another, and the fields a record's values make
// calculated are those of its own values whatever record came before: each
// record of the table calculates to the same values after every other one.
TEST_F(Calculo, EachRecordsCalculatedFieldsAreItsOwnWhateverCameBefore)
{
    struct Case {
        const char* letter;
        const char* key;
        std::int32_t kind;  // of identification
        const char* nif;
        const char* base;
        const char* rate;
        const char* quota;
        const char* manual;  // deductible quota of the taxpayer's own, of a received record
    } cases[] = {
        {"E", "", 1, "B48123459", "100", "21", "21", ""},
        {"E", "", 2, "B48123459", "100", "21", "21", ""},   // another kind of identification
        {"E", "", 1, "", "100", "21", "21", ""},            // no identifier
        {"E", "B", 1, "", "100", "21", "21", ""},           // a summary without identifier: no name
        {"E", "S", 1, "B48123459", "100", "21", "21", ""},  // no tax
        {"E", "", 1, "B48123459", "0", "21", "21", ""},     // no base
        {"E", "", 1, "B48123459", "100", "0", "21", ""},    // a quota without a rate
        {"E", "", 1, "B48123459", "100", "21", "0", ""},    // no quota
        {"E", "J", 1, "B48123459", "200", "7", "42", ""},   // the rate from quota and base
        {"E", "D", 1, "B48123459", "0", "21", "0", ""},     // corrective without base
        {"R", "", 1, "B48123459", "100", "21", "21", ""},   // another book
        {"R", "", 1, "B48123459", "100", "21", "21", "S"},  // its own deductible quota
        {"I", "", 1, "B48123459", "100", "21", "21", ""},
    };
    const auto calculate = [&](const Case& c) {
        const auto data = record(c.letter, 1);
        set(*data, "LF_COM", "COM_CLAVE_OPERACION", Variant(c.key));
        set(*data, "LF_COM", "COM_CLAVE_ID", Variant::makeLong(c.kind));
        set(*data, "LF_COM", "COM_NIF", Variant(c.nif));
        set(*data, "LF_COM", "COM_NUM_ID", Variant("X1"));
        set(*data, "LF_COM", "COM_PAIS", Variant("FR"));
        set(*data, "LF_COM", "COM_BASE_IMPONIBLE", Variant(cur(c.base)));
        set(*data, "LF_COM", "COM_TIPO_IMPOSITIVO", Variant(cur(c.rate)));
        set(*data, "LF_COM", "COM_CUOTA_IMPUESTO", Variant(cur(c.quota)));
        set(*data, "LF_COM", "COM_IMPORTE_TOTAL_FACTURA", Variant(cur("5")));
        if (std::string(c.letter) == "R") {
            set(*data, "LF_REC", "REC_CUOTA_DEDUCIBLE_MANUAL", Variant(c.manual));
            set(*data, "LF_REC", "REC_CUOTA_DEDUCIBLE", Variant(cur("3")));
        }
        EXPECT_TRUE(clsFactura().booCALCULAR(*data, false)) << c.letter << " " << c.key;
        return everyValue(*data);
    };
    std::vector<std::string> alone;
    for (const Case& c : cases) {
        calculate(c);
        alone.push_back(calculate(c));
    }
    for (std::size_t before = 0; before < std::size(cases); ++before)
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            calculate(cases[before]);
            EXPECT_EQ(calculate(cases[i]), alone[i]) << "case " << i << " after case " << before;
        }
    // The cases are not alike: each calculates to values of its own.
    for (std::size_t i = 1; i < std::size(cases); ++i) EXPECT_NE(alone[i], alone[i - 1]) << "case " << i;
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(Calculo, QuotaIsBaseTimesRateRoundedHalfAwayFromZero)
{
    struct Case {
        const char* base;
        const char* rate;
        const char* quota;
    } cases[] = {{"10.05", "21", "2.11"}, {"0.10", "5", "0.01"}, {"-0.10", "5", "-0.01"}, {"-10.05", "21", "-2.11"},
                 {"0.02", "25", "0.01"},  {"0.01", "25", "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(get(*calculated("E", "", c.base, c.rate, "999"), "LF_COM", "COM_CUOTA_IMPUESTO"), Variant(cur(c.quota)))
            << c.base << " at " << c.rate;
}

TEST_F(Calculo, RateFromQuotaAndBase)
{
    struct Case {
        const char* base;
        const char* quota;
        const char* rate;
    } cases[] = {{"200", "42", "21"}, {"-200", "-42", "21"}, {"200", "300", "100"}, {"0", "42", "0"}, {"300", "1", "0.33"}};
    for (const Case& c : cases)
        EXPECT_EQ(get(*calculated("I", "J", c.base, "7", c.quota), "LF_COM", "COM_TIPO_IMPOSITIVO"), Variant(cur(c.rate)))
            << c.base << " " << c.quota;
}

TEST_F(Calculo, IssuedTotalCarriesTheSurcharge)
{
    const auto data = calculated("E", "", "100", "21", "0", false, [&](runtime::Collection& d) {
        set(d, "LF_EXP", "EXP_RECARGO_EQ_TIPO", Variant(cur("5.2")));
    });
    EXPECT_EQ(get(*data, "LF_COM", "COM_CUOTA_IMPUESTO"), Variant(cur("21")));
    EXPECT_EQ(get(*data, "LF_EXP", "EXP_RECARGO_EQ_CUOTA"), Variant(cur("5.20")));
    EXPECT_EQ(get(*data, "LF_COM", "COM_IMPORTE_TOTAL_FACTURA"), Variant(cur("126.20")));

    // Key D with no base keeps the surcharge quota the user typed.
    const auto typed = calculated("E", "D", "0", "21", "0", false, [&](runtime::Collection& d) {
        set(d, "LF_EXP", "EXP_RECARGO_EQ_TIPO", Variant(cur("5.2")));
        set(d, "LF_EXP", "EXP_RECARGO_EQ_CUOTA", Variant(cur("3.33")));
    });
    EXPECT_EQ(get(*typed, "LF_EXP", "EXP_RECARGO_EQ_CUOTA"), Variant(cur("3.33")));

    // Key X, not changed on the entry form, keeps a stored total equal to its base.
    const auto kept = calculated("E", "X", "100", "21", "0", false, [&](runtime::Collection& d) {
        set(d, "LF_COM", "COM_IMPORTE_TOTAL_FACTURA", Variant(cur("100")));
    });
    EXPECT_EQ(get(*kept, "LF_COM", "COM_IMPORTE_TOTAL_FACTURA"), Variant(cur("100")));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(Calculo, ImportedDeductibleQuotaMargins)
{
    struct Case {
        const char* key;
        const char* deductible;
        const char* manual;
    } cases[] = {{"", "99.10", ""}, {"", "100.90", ""}, {"", "99.09", "S"}, {"", "-100.00", "S"}, {"B", "0", "S"}};
    for (const Case& c : cases) {
        const auto data = calculated("R", c.key, "1000", "10", "0", true, [&](runtime::Collection& d) {
            set(d, "LF_REC", "REC_CUOTA_DEDUCIBLE", Variant(cur(c.deductible)));
        });
        EXPECT_EQ(get(*data, "LF_COM", "COM_CUOTA_IMPUESTO"), Variant(cur("100")));
        EXPECT_EQ(get(*data, "LF_REC", "REC_CUOTA_DEDUCIBLE"), Variant(cur(c.deductible))) << c.deductible;
        EXPECT_EQ(get(*data, "LF_REC", "REC_CUOTA_DEDUCIBLE_MANUAL"), Variant(c.manual)) << c.deductible;
    }
    // Typed by hand, key B gives no deductible quota.
    EXPECT_EQ(get(*calculated("R", "B", "1000", "10", "0"), "LF_REC", "REC_CUOTA_DEDUCIBLE"), Variant(cur("0")));
}

TEST_F(Calculo, CounterpartIdentificationForTheOfficialFile)
{
    struct Case {
        const char* country;
        const char* number;
        const char* official;
        const char* officialCountry;
    } cases[] = {{"FR", "123", "FR123", "FR"}, {"F", "123", "F 123", "F "}, {"FRA", "9", "FR9", "FR"}};
    for (const Case& c : cases) {
        const auto data = calculated("R", "", "0", "0", "0", false, [&](runtime::Collection& d) {
            set(d, "LF_COM", "COM_CLAVE_ID", Variant::makeLong(2));
            set(d, "LF_COM", "COM_PAIS", Variant(c.country));
            set(d, "LF_COM", "COM_NUM_ID", Variant(c.number));
        });
        EXPECT_EQ(get(*data, "LF_COM", "COM_NUM_ID_OFICIAL"), Variant(c.official));
        EXPECT_EQ(get(*data, "LF_COM", "COM_PAIS_OFICIAL"), Variant(c.officialCountry));
        EXPECT_EQ(get(*data, "LF_COM", "COM_IDENTIFICATIVO_LISTADOS"), Variant(c.official));
    }
}

// A caller that reads neither the official number nor the official country
// (a listing) is not given them, unless the listings' identifier it reads is
// made of the official number: of every kind of identification but 1, whose
// identifier is the NIF. What it reads is what the whole calculation gives;
// what it does not read stays as stored.
TEST_F(Calculo, TheOfficialIdentificationIsMadeOnlyWhenTheCallerReadsIt)
{
    struct Case {
        std::int32_t kind;
        std::vector<const char*> shown;  // of LF_COM
        bool official;                   // the official number and country are made
        bool identifier;                 // the listings' identifier is made
    } cases[] = {
        {1, {"COM_IDENTIFICATIVO_LISTADOS"}, false, true},
        {2, {"COM_IDENTIFICATIVO_LISTADOS"}, true, true},
        {3, {"COM_IDENTIFICATIVO_LISTADOS"}, true, true},
        {1, {"COM_NUM_ID_OFICIAL"}, true, false},
        {2, {"COM_PAIS_OFICIAL"}, true, false},
        {2, {"COM_NOMBRE"}, false, false},
        {3, {}, false, false},
    };
    for (const Case& c : cases) {
        runtime::CollectionPtr data[2];
        for (auto& d : data) {
            d = record("E", 1);
            set(*d, "LF_COM", "COM_CLAVE_OPERACION", Variant(""));
            set(*d, "LF_COM", "COM_CLAVE_ID", Variant::makeLong(c.kind));
            set(*d, "LF_COM", "COM_NIF", Variant("B48123459"));
            set(*d, "LF_COM", "COM_PAIS", Variant("FR"));
            set(*d, "LF_COM", "COM_NUM_ID", Variant("123"));
            for (const char* stale : {"COM_NUM_ID_OFICIAL", "COM_PAIS_OFICIAL", "COM_IDENTIFICATIVO_LISTADOS"})
                set(*d, "LF_COM", stale, Variant("old"));
        }
        books::UsedProperties used;
        for (const char* property : c.shown) used.add("LF_COM", property);
        EXPECT_TRUE(clsFactura().booCALCULAR(*data[0], false));
        EXPECT_TRUE(clsFactura().booCALCULAR(*data[1], false, used));
        const struct {
            const char* property;
            bool made;
        } expected[] = {{"COM_NUM_ID_OFICIAL", c.official},
                        {"COM_PAIS_OFICIAL", c.official},
                        {"COM_IDENTIFICATIVO_LISTADOS", c.identifier}};
        for (const auto& e : expected) {
            const Variant whole = get(*data[0], "LF_COM", e.property);
            EXPECT_NE(whole, Variant("old")) << e.property;
            EXPECT_EQ(get(*data[1], "LF_COM", e.property), e.made ? whole : Variant("old"))
                << "kind " << c.kind << ", " << e.property;
        }
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(Calculo, BookTextsAndFixedValues)
{
    const auto opi = calculated("U", "A", "0", "0", "0", false, [&](runtime::Collection& d) {
        set(d, "LF_OPI", "OPI_DIR_POBLACION", Variant("Tolosa"));
        set(d, "LF_OPI", "OPI_DIR_CP", Variant("20400"));
        set(d, "LF_OPI", "OPI_TIPO_OPERACION", Variant(" b"));
        set(d, "LF_OPI", "OPI_CODIGO_ESTADO", Variant("FR"));
    });
    EXPECT_EQ(get(*opi, "LF_OPI", "OPI_DIRECCION_LISTADOS"), Variant("Tolosa, 20400"));
    EXPECT_EQ(get(*opi, "LF_OPI", "OPI_TIPO_OPERACION_LISTADOS"), Variant("Transferencias y adquisiciones"));
    EXPECT_EQ(get(*opi, "LF_OPI", "OPI_CODIGO_ESTADO_LISTADOS"), Variant("FR FRANCIA"));
    EXPECT_EQ(get(*opi, "LF_COM", "COM_CLAVE_OPERACION"), Variant(""));

    const auto bin = calculated("J", "", "0", "0", "0", false, [&](runtime::Collection& d) {
        set(d, "LF_BIN", "BIN_REGUL_DEDUCCION", Variant(cur("150")));
    });
    EXPECT_EQ(get(*bin, "LF_BIN", "BIN_REGULARIZACION_LISTADOS"), Variant(cur("150")));

    const auto rec = calculated("R", "A", "0", "0", "0", false, [&](runtime::Collection& d) {
        set(d, "LF_REC", "REC_NUM_FACTURAS", Variant::makeLong(25));
    });
    EXPECT_EQ(get(*rec, "LF_REC", "REC_NUM_FACTURAS_FICHERO"), Variant("000000000000000025"));

    const auto stw = calculated("E", "S", "100", "21", "21", false, [&](runtime::Collection& d) {
        set(d, "LF_EXP", "EXP_RECARGO_EQ_TIPO", Variant(cur("5.2")));
    });
    for (const char* property : {"COM_BASE_IMPONIBLE", "COM_TIPO_IMPOSITIVO", "COM_CUOTA_IMPUESTO"})
        EXPECT_EQ(get(*stw, "LF_COM", property), Variant(cur("0"))) << property;
    EXPECT_EQ(get(*stw, "LF_EXP", "EXP_RECARGO_EQ_CUOTA"), Variant(cur("0")));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(Calculo, ACallerReadingSomePropertiesGetsTheirValuesAndTheOtherFixedValuesStay)
{
    books::UsedProperties used;
    const std::pair<const char*, const char*> shown[] = {
        {"LF_COM", "COM_TIPO_IMPOSITIVO"}, {"LF_COM", "COM_CUOTA_IMPUESTO"}, {"LF_COM", "COM_IMPORTE_TOTAL_FACTURA"},
        {"LF_EXP", "EXP_RECARGO_EQ_CUOTA"}, {"LF_COM", "COM_IDENTIFICATIVO_LISTADOS"}, {"LF_COM", "COM_NOMBRE"},
        {"LF_EXP", "EXP_SITUACION"}, {"LF_REC", "REC_CUOTA_DEDUCIBLE"}};
    for (const auto& [object, property] : shown)
        if (std::string_view(property) != "EXP_SITUACION") used.add(object, property);
    used.add("lf_exp ", " exp_situacion");
    // Fixed values of the calculation that no later step reads, as stored.
    const struct {
        const char* object;
        const char* property;
        Variant stored;
    } kept[] = {{"LF_EXP", "EXP_NUM_FACTURAS", Variant::makeLong(7)},   {"LF_EXP", "EXP_REFERENCIA", Variant("REF")},
                {"LF_EXP", "EXP_IMPTES_COBRADOS", Variant(cur("12"))}, {"LF_COM", "COM_BASE_IMPONIBLE_COSTE", Variant(cur("9"))},
                {"LF_COM", "COM_NIF_REPRESENTANTE", Variant("X1")},     {"LF_REC", "REC_NUM_REGISTROS", Variant::makeLong(5)},
                {"LF_REC", "REC_FECHA_PAGO", Variant("01-02-2014")},    {"LF_REC", "REC_NUM_FACTURAS_FICHERO", Variant("old")}};
    const std::string book[] = {"LF_EXP", "LF_REC"};
    for (int b = 0; b < 2; ++b) {
        const char* letter = b == 0 ? "E" : "R";
        for (const char* key : {"", "D", "S", "B", "A"}) {
            runtime::CollectionPtr data[2];
            for (auto& d : data) {
                d = record(letter, 1);
                set(*d, "LF_COM", "COM_CLAVE_OPERACION", Variant(key));
                set(*d, "LF_COM", "COM_CLAVE_ID", Variant::makeLong(3));
                set(*d, "LF_COM", "COM_BASE_IMPONIBLE", Variant(cur("100")));
                set(*d, "LF_COM", "COM_TIPO_IMPOSITIVO", Variant(cur("21")));
                set(*d, "LF_EXP", "EXP_RECARGO_EQ_TIPO", Variant(cur("5.2")));
                set(*d, "LF_EXP", "EXP_SITUACION", Variant::makeLong(3));
                for (const auto& k : kept) set(*d, k.object, k.property, k.stored);
            }
            EXPECT_TRUE(clsFactura().booCALCULAR(*data[0], false));
            EXPECT_TRUE(clsFactura().booCALCULAR(*data[1], false, used));
            for (const auto& [object, property] : shown)
                EXPECT_EQ(get(*data[1], object, property), get(*data[0], object, property)) << letter << key << property;
            for (const auto& k : kept)
                EXPECT_EQ(get(*data[1], k.object, k.property),
                          std::string_view(k.object) == "LF_COM" || k.object == book[b] ? k.stored : Variant())
                    << letter << key << k.property;
        }
    }
    // The whole calculation does set them.
    const auto full = calculated("E", "", "100", "21", "0");
    EXPECT_EQ(get(*full, "LF_EXP", "EXP_NUM_FACTURAS"), Variant::makeLong(1));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// What a caller reads is asked of its set once and kept: each record must
// still follow the set it is calculated with, whatever set came before, one
// changed since, one made at the place of another or one moved away.
TEST_F(Calculo, EachRecordFollowsTheUsedPropertiesItIsCalculatedWith)
{
    // The number of invoices is left as stored (7) unless the caller reads it (1).
    const auto invoices = [&](const books::UsedProperties& used) {
        const auto data = record("E", 1);
        set(*data, "LF_COM", "COM_CLAVE_OPERACION", Variant(""));
        set(*data, "LF_EXP", "EXP_NUM_FACTURAS", Variant::makeLong(7));
        EXPECT_TRUE(clsFactura().booCALCULAR(*data, false, used));
        return get(*data, "LF_EXP", "EXP_NUM_FACTURAS");
    };
    const Variant read = Variant::makeLong(1), left = Variant::makeLong(7);
    books::UsedProperties with, without;
    with.add("LF_EXP", "EXP_NUM_FACTURAS");
    without.add("LF_COM", "COM_TIPO_IMPOSITIVO");
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(invoices(with), read) << round;
        EXPECT_EQ(invoices(without), left) << round;
    }
    without.add("LF_EXP", "EXP_INTERVALO_FIN");
    EXPECT_EQ(invoices(without), read) << "changed after its first use";

    for (int round = 0; round < 4; ++round) {
        books::UsedProperties fresh;  // the same place each round
        if (round % 2 == 0) fresh.add("lf_exp", "exp_num_facturas");
        EXPECT_EQ(invoices(fresh), round % 2 == 0 ? read : left) << round;
    }

    books::UsedProperties copy = with;
    EXPECT_EQ(invoices(copy), read);
    books::UsedProperties moved = std::move(copy);
    EXPECT_EQ(invoices(copy), left) << "moved away";  // NOLINT(bugprone-use-after-move): empty once moved
    EXPECT_EQ(invoices(moved), read);
    copy = without;
    EXPECT_EQ(invoices(copy), read);
    copy = books::UsedProperties();
    EXPECT_EQ(invoices(copy), left);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// With key X a stored total equal to the base stays, unless the record was
// last changed on the entry form (mark X in any case, blanks around); the
// key itself is compared trimmed, as stored.
TEST_F(Calculo, KeyXKeepsAStoredTotalEqualToTheBaseUnlessChangedOnTheForm)
{
    const struct {
        const char* key;
        const char* mark;
        const char* stored;
        const char* total;
    } cases[] = {
        {"X", "", "100", "100"},   {" X ", "", "100", "100"}, {"X", "Y", "100", "100"}, {"X", " x", "100", "121"},
        {"X", "X ", "100", "121"}, {"x", "", "100", "121"},   {"X", "", "90", "121"},   {"XX", "", "100", "121"},
        {"A", "", "100", "121"},   {"X", "XX", "100", "100"}, {"X", "\xc3\x91", "100", "100"},
    };
    for (const auto& c : cases) {
        const auto data = calculated("R", c.key, "100", "21", "21", false, [&](runtime::Collection& d) {
            set(d, "LF_COM", "COM_MODIFICADO_PAN", Variant(c.mark));
            set(d, "LF_COM", "COM_IMPORTE_TOTAL_FACTURA", Variant(cur(c.stored)));
        });
        EXPECT_EQ(get(*data, "LF_COM", "COM_IMPORTE_TOTAL_FACTURA"), Variant(cur(c.total)))
            << "[" << c.key << "] [" << c.mark << "] " << c.stored;
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// The listing texts of an intra-community record's kind and declared key
// take the letter trimmed and in capitals; anything else has no text.
TEST_F(Calculo, IntraCommunityListingTextsTakeTheLetterTrimmedInCapitals)
{
    const auto texts = [&](const char* kind, const char* declared) {
        const auto data = calculated("U", "A", "0", "0", "0", false, [&](runtime::Collection& d) {
            set(d, "LF_OPI", "OPI_TIPO_OPERACION", Variant(kind));
            set(d, "LF_OPI", "OPI_CLAVE_DECLARADO", Variant(declared));
        });
        return std::pair{get(*data, "LF_OPI", "OPI_TIPO_OPERACION_LISTADOS"),
                         get(*data, "LF_OPI", "OPI_CLAVE_DECLARADO_LISTADOS")};
    };
    const auto [a, d] = texts("A", "D");
    const auto [b, r] = texts("B", "R");
    for (const Variant* text : {&a, &b, &d, &r}) EXPECT_NE(*text, Variant(""));
    EXPECT_NE(a, b);
    EXPECT_NE(d, r);
    const struct {
        const char* kind;
        const char* declared;
        Variant kindText, declaredText;
    } cases[] = {{" a", "d ", a, d}, {"b", " r ", b, r}, {"AB", "DR", Variant(""), Variant("")},
                 {"", "", Variant(""), Variant("")}, {"C", "X", Variant(""), Variant("")}};
    for (const auto& c : cases) {
        const auto [kindText, declaredText] = texts(c.kind, c.declared);
        EXPECT_EQ(kindText, c.kindText) << "[" << c.kind << "]";
        EXPECT_EQ(declaredText, c.declaredText) << "[" << c.declared << "]";
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(Calculo, RecordWithoutABookIsToldOnceAndStillCalculatesTheCommonPart)
{
    const auto data = record("E", 1);
    set(*data, "LF_COM", "COM_TIPO_LIBRO", Variant(""));
    set(*data, "LF_COM", "COM_CLAVE_ID", Variant::makeLong(3));
    set(*data, "LF_COM", "COM_NUM_ID", Variant("X9"));
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(clsFactura().booCALCULAR(*data, false));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
    EXPECT_EQ(get(*data, "LF_COM", "COM_NUM_ID_OFICIAL"), Variant("X9"));
}

// The calculation reads each value of the record as often as it needs it,
// and takes what it read or wrote itself where it needs it again: amounts
// and kinds held as text are read as the read converts them, and a value
// missing from the record is told at every read (and write) of it.
TEST_F(Calculo, ValuesHeldAsTextOrMissingAreReadAsOftenAsTheyAreNeeded)
{
    using Held = std::pair<const char*, Variant>;  // a value put in the common part as it is, unchecked
    const char* const read = "Recuperar Valor";
    const char* const written = "Asignar Valor";
    struct Case {
        const char* name;
        const char* letter;
        std::vector<Held> held;
        std::vector<const char*> missing;
        std::vector<std::pair<const char*, Variant>> expected;  // the common part's, afterwards
        std::vector<std::string> boxes;                         // their titles, in order
    } cases[] = {
        {"amounts and kind as text", "E",
         {{"COM_BASE_IMPONIBLE", Variant("100")}, {"COM_TIPO_IMPOSITIVO", Variant("21")},
          {"COM_CUOTA_IMPUESTO", Variant("5")}, {"COM_CLAVE_ID", Variant("2")}},
         {},
         {{"COM_TIPO_IMPOSITIVO", Variant(cur("21"))}, {"COM_CUOTA_IMPUESTO", Variant(cur("21"))},
          {"COM_IMPORTE_TOTAL_FACTURA", Variant(cur("121"))}, {"COM_NUM_ID_OFICIAL", Variant("FRX1")}},
         {}},
        {"rate from a quota and base as text", "I",
         {{"COM_CLAVE_OPERACION", Variant("J")}, {"COM_BASE_IMPONIBLE", Variant("200")},
          {"COM_CUOTA_IMPUESTO", Variant("42")}},
         {},
         {{"COM_TIPO_IMPOSITIVO", Variant(cur("21"))}, {"COM_CUOTA_IMPUESTO", Variant("42")},
          {"COM_IMPORTE_TOTAL_FACTURA", Variant(cur("242"))}},
         {}},
        // Read by the controlled fields, the rate step, the quota step (twice), the surcharge and the total.
        {"no base nor rate", "E",
         {},
         {"COM_BASE_IMPONIBLE", "COM_TIPO_IMPOSITIVO"},
         {{"COM_CUOTA_IMPUESTO", Variant(cur("0"))}, {"COM_IMPORTE_TOTAL_FACTURA", Variant(cur("0"))}},
         {read, read, read, written, read, read, read, read}},
        {"no key", "E", {}, {"COM_CLAVE_OPERACION"}, {{"COM_CUOTA_IMPUESTO", Variant(cur("7"))}}, {read, read}},
    };
    for (const Case& c : cases) {
        testsupport::ui().clear();
        const auto data = record(c.letter, 1);
        set(*data, "LF_COM", "COM_NUM_ID", Variant("X1"));
        set(*data, "LF_COM", "COM_PAIS", Variant("FR"));
        set(*data, "LF_COM", "COM_BASE_IMPONIBLE", Variant(cur("100")));
        set(*data, "LF_COM", "COM_TIPO_IMPOSITIVO", Variant(cur("7")));
        set(*data, "LF_COM", "COM_CUOTA_IMPUESTO", Variant(cur("3")));
        runtime::Collection& common = *data->find("LF_COM")->collectionPtr();
        for (const auto& [property, value] : c.held) ASSERT_TRUE(common.replace(property, value)) << property;
        for (const char* property : c.missing) ASSERT_TRUE(common.remove(property)) << property;
        for (std::size_t i = 0; i < c.boxes.size(); ++i) testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_TRUE(clsFactura().booCALCULAR(*data, false)) << c.name;
        for (const auto& [property, value] : c.expected) {
            const Variant* got = common.find(property);
            ASSERT_NE(got, nullptr) << c.name << " " << property;
            EXPECT_TRUE(got->kind() == value.kind() && *got == value) << c.name << " " << property;
        }
        std::vector<std::string> titles;
        for (const auto& box : testsupport::ui().boxes()) titles.push_back(box.title);
        EXPECT_EQ(titles, c.boxes) << c.name;
    }
    testsupport::ui().clear();
}

// Every value of the record's parts, sorted: the same values whatever the
// order the parts and their properties come in.
std::vector<std::string> sortedValues(const runtime::Collection& data)
{
    std::vector<std::string> lines;
    std::string all = everyValue(data);
    for (std::size_t start = 0, end; start < all.size(); start = end + 1) {
        end = all.find('\n', start);
        lines.push_back(all.substr(start, end - start));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The record's values come from the record being calculated, however its
// data lay them out and whatever record of this thread came before: its
// book's part before the common part, the common part's properties in
// another order, or a common part put in place of the one calculated last.
TEST_F(Calculo, EachRecordIsReadWhereItsOwnDataHoldIt)
{
    const auto usual = [&](const char* base) {
        const auto data = record("E", 1);
        set(*data, "LF_COM", "COM_CLAVE_ID", Variant::makeLong(2));
        set(*data, "LF_COM", "COM_NUM_ID", Variant("X1"));
        set(*data, "LF_COM", "COM_PAIS", Variant("FR"));
        set(*data, "LF_COM", "COM_BASE_IMPONIBLE", Variant(cur(base)));
        set(*data, "LF_COM", "COM_TIPO_IMPOSITIVO", Variant(cur("21")));
        set(*data, "LF_EXP", "EXP_RECARGO_EQ_TIPO", Variant(cur("5.2")));
        return data;
    };
    const auto reversed = [](const runtime::Collection& values) {
        auto out = runtime::Collection::create();
        for (std::int32_t at = values.count(); at >= 1; --at) out->add(*values.find(at), *values.keyAt(at));
        return out;
    };
    const auto calculate = [&](const runtime::CollectionPtr& data) {
        EXPECT_TRUE(clsFactura().booCALCULAR(*data, false));
        return sortedValues(*data);
    };
    const auto expected = calculate(usual("100"));

    // The book's part first.
    const auto bookFirst = runtime::Collection::create();
    const auto parts = usual("100");
    bookFirst->add(*parts->find("LF_EXP"), "LF_EXP");
    bookFirst->add(*parts->find("LF_COM"), "LF_COM");
    calculate(usual("300"));
    EXPECT_EQ(calculate(bookFirst), expected) << "the book's part first";

    // The common part's properties in another order.
    const auto otherOrder = usual("100");
    ASSERT_TRUE(otherOrder->replace("LF_COM", Variant(reversed(*otherOrder->find("LF_COM")->collectionPtr()))));
    calculate(usual("300"));
    EXPECT_EQ(calculate(otherOrder), expected) << "the common part in another order";

    // Another common part in place of the one just calculated.
    const auto replaced = usual("300");
    calculate(replaced);
    ASSERT_TRUE(replaced->replace("LF_COM", *usual("100")->find("LF_COM")));
    EXPECT_EQ(calculate(replaced), expected) << "another common part in place";
    EXPECT_EQ(get(*replaced, "LF_COM", "COM_CUOTA_IMPUESTO"), Variant(cur("21")));
    EXPECT_EQ(get(*replaced, "LF_EXP", "EXP_RECARGO_EQ_CUOTA"), Variant(cur("5.2")));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

}  // namespace
