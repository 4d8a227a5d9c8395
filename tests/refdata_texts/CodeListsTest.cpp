// The code lists: each table is there with the columns it is loaded through,
// with both descriptions, and with codes that stay unique once normalised as
// the loader normalises them; the lists that callers read in a fixed way
// (months by position, rates by "T" code, surcharge pairs) hold what they need.
#include "RequiredKeys.h"
#include "TextsDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

using namespace refdatatexts;

namespace {

class CodeLists : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.ok()) << db.error(); }
    std::set<std::string> codes(const std::string& table, const std::string& column = "CODIGO") {
        std::set<std::string> out;
        for (const Row& r : db.query("SELECT " + column + " FROM " + table)) out.insert(upper(trimmed(text(r[0]))));
        return out;
    }
    TextsDatabase db;
};

// The loader's code normalisation: trimmed and upper-cased, and for numeric
// lists the leading number written without leading zeros (0 when none).
std::string normalised(const std::string& raw, bool numeric) {
    std::string s = upper(trimmed(raw));
    if (!numeric) return s;
    size_t i = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    std::string digits = s.substr(0, i);
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    return digits.empty() ? "0" : digits;
}

TEST_F(CodeLists, EveryListHasItsColumnsTextsAndUniqueCodes) {
    for (const CodeList& l : requiredCodeLists()) {
        SCOPED_TRACE(l.table);
        ASSERT_TRUE(db.hasTable(l.table));
        const auto cols = db.columns(l.table);
        for (const char* c : {l.codeColumn, l.casColumn, l.eusColumn, l.orderColumn}) {
            if (*c) {
                EXPECT_NE(std::find(cols.begin(), cols.end(), std::string(c)), cols.end()) << "column " << c;
            }
        }
        const std::string orderBy = *l.orderColumn ? std::string(" ORDER BY ") + l.orderColumn : std::string();
        const auto rows = db.query(std::string("SELECT ") + l.codeColumn + ", " + l.casColumn + ", " + l.eusColumn +
                                   " FROM " + l.table + orderBy);
        if (!l.mayBeEmpty) {
            EXPECT_FALSE(rows.empty());
        }
        std::set<std::string> seen;
        for (const Row& r : rows) {
            const std::string code = text(r[0]);
            EXPECT_TRUE(seen.insert(normalised(code, l.numericCode)).second) << "repeated code " << code;
            EXPECT_FALSE(trimmed(text(r[1])).empty()) << code;
            EXPECT_FALSE(trimmed(text(r[2])).empty()) << code;
            EXPECT_EQ(placeholderProblem(text(r[1])), "") << code;
            EXPECT_EQ(placeholderProblem(text(r[2])), "") << code;
        }
    }
}

TEST_F(CodeLists, MonthsComeInMonthOrderAsTheLoaderReadsThem) {
    // The filing step takes month n as the n-th element; the loader asks for
    // the distinct rows without an order.
    const auto rows = db.query("SELECT DISTINCT CODIGO, TXT_CAS, TXT_EUS, CODIGO FROM LISTA_MESES");
    ASSERT_EQ(rows.size(), 12u);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(std::stoi(text(rows[i][0])), static_cast<int>(i + 1));
}

TEST_F(CodeLists, PeriodsAndKeysTheRulesTestAreListed) {
    const struct {
        const char* table;
        const char* column;
        std::vector<std::string> values;
    } expected[] = {
        {"LISTA_PERIODOS", "VALOR", {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12",
                                     "1T", "2T", "3T", "4T", "0A"}},
        {"LISTA_LIBROS", "CODIGO", {"E", "R", "I", "U", "F", "S", "J"}},
        {"LISTA_ID_PAIS_RESID", "CODIGO", {"1", "2", "3", "4", "5", "6"}},
        {"LISTA_TIPO_DEC", "TIPO", {"N", "S"}},
        {"LISTA_SITUACION_INMUEBLE", "CODIGO", {"1", "2", "3", "4"}},
        {"LISTA_MEDIO_COBRO", "CODIGO", {"C", "T", "O"}},
        {"LISTA_MEDIO_PAGO", "CODIGO", {"C", "T", "O"}},
        {"LISTA_OPERACION_EXPEDIDAS", "CODIGO", {"A", "B", "C", "D", "E", "I", "J", "K", "R", "S", "T", "X", "Z",
                                                 "1", "2", "3", "4", "5", "6", "7", "8"}},
        {"LISTA_OPERACION_RECIBIDAS", "CODIGO", {"A", "B", "C", "D", "F", "G", "I", "J", "K", "S", "X", "Z",
                                                 "1", "2", "3", "4", "5", "6", "7", "8"}},
    };
    for (const auto& e : expected) {
        const auto have = codes(e.table, e.column);
        for (const std::string& v : e.values) EXPECT_TRUE(have.count(v)) << e.table << " lacks " << v;
    }
    // Only the issued-invoice book takes key E (accrued, not yet invoiced).
    EXPECT_FALSE(codes("LISTA_OPERACION_RECIBIDAS").count("E"));
    EXPECT_FALSE(codes("LISTA_OPERACION_BIENES_INVERSION").count("E"));
}

TEST_F(CodeLists, RateCodesAndSurchargePairs) {
    const std::string rateTables[] = {"LISTA_TIPOS_IMPOSITIVOS_XUQ", "LISTA_TIPOS_IMPOSITIVOS_XUQ_RECIBIDAS",
                                      "LISTA_TIPOS_IMPOSITIVOS_IGIC", "LISTA_TIPOS_IMPOSITIVOS_XUQ_BJ",
                                      "LISTA_TIPOS_IMPOSITIVOS_XUQ_RECIBIDAS_BJ", "LISTA_TIPOS_IMPOSITIVOS_IGIC_BJ",
                                      "LISTA_TIPOS_RECARGO_EQUIVALENCIA", "LISTA_TIPOS_RECARGO_EQUIVALENCIA_IGIC"};
    const auto wellFormed = [](const std::string& c) {
        return c.size() == 7 && c[0] == 'T' &&
               std::all_of(c.begin() + 1, c.end(), [](unsigned char d) { return std::isdigit(d); });
    };
    for (const std::string& t : rateTables)
        for (const std::string& c : codes(t)) EXPECT_TRUE(wellFormed(c)) << t << " " << c;

    // The 2014 rates, the older ones that rectifications still carry, and the
    // zero rate that every record without tax looks up.
    const auto vat = codes("LISTA_TIPOS_IMPOSITIVOS_XUQ");
    for (const char* c : {"T000000", "T004000", "T008000", "T010000", "T018000", "T021000"})
        EXPECT_TRUE(vat.count(c)) << c;
    const auto surcharge = codes("LISTA_TIPOS_RECARGO_EQUIVALENCIA");
    for (const char* c : {"T000000", "T000500", "T001400", "T005200", "T001750"}) EXPECT_TRUE(surcharge.count(c)) << c;
    EXPECT_TRUE(codes("LISTA_TIPOS_IMPOSITIVOS_IGIC").count("T007000"));

    // Each relation's surcharge codes are surcharge rates of its own kind.
    const struct {
        const char* table;
        const char* surcharges;
    } relations[] = {{"LISTA_TIPOS_IMPOSITIVOS_XUQ", "LISTA_TIPOS_RECARGO_EQUIVALENCIA"},
                     {"LISTA_TIPOS_IMPOSITIVOS_XUQ_RECIBIDAS", "LISTA_TIPOS_RECARGO_EQUIVALENCIA"},
                     {"LISTA_TIPOS_IMPOSITIVOS_IGIC", "LISTA_TIPOS_RECARGO_EQUIVALENCIA_IGIC"}};
    std::map<std::string, std::pair<std::string, std::string>> vatPairs;
    for (const auto& rel : relations) {
        const auto allowed = codes(rel.surcharges);
        for (const Row& r : db.query(std::string("SELECT CODIGO, RECARGO, RECARGO2 FROM ") + rel.table)) {
            EXPECT_TRUE(allowed.count(upper(trimmed(text(r[1]))))) << rel.table << " " << text(r[0]);
            EXPECT_TRUE(allowed.count(upper(trimmed(text(r[2]))))) << rel.table << " " << text(r[0]);
            if (std::string(rel.table) == "LISTA_TIPOS_IMPOSITIVOS_XUQ") vatPairs[text(r[0])] = {text(r[1]), text(r[2])};
        }
    }
    // 21 % goes with 5.2 % (and 1.75 % on tobacco), 10 % with 1.4 %, 4 % with 0.5 %.
    EXPECT_EQ(vatPairs["T021000"], std::make_pair(std::string("T005200"), std::string("T001750")));
    EXPECT_EQ(vatPairs["T010000"].first, "T001400");
    EXPECT_EQ(vatPairs["T004000"].first, "T000500");
}

TEST_F(CodeLists, MemberStatesMapToCountriesAndHaveTheirNumberMakeUp) {
    const auto countries = codes("LISTA_PAISES", "VALOR");
    const auto makeUp = codes("LISTA_COMPOSICION_NIT");
    std::map<std::string, std::string> official;
    for (const Row& r : db.query("SELECT CODIGO, CODIGO_LISTA_PAISES FROM LISTA_PAISES_INTRAC")) {
        const std::string prefix = upper(trimmed(text(r[0])));
        official[prefix] = upper(trimmed(text(r[1])));
        EXPECT_TRUE(countries.count(official[prefix])) << prefix;
        EXPECT_TRUE(makeUp.count(prefix)) << prefix;
    }
    // The 27 other member states of 2014; Greece's VAT prefix differs from its country code.
    EXPECT_EQ(official.size(), 27u);
    EXPECT_EQ(official["EL"], "GR");
    EXPECT_TRUE(official.count("HR"));
    EXPECT_FALSE(official.count("ES"));
    EXPECT_TRUE(countries.count("ES"));
}

// A listing's column title is cut to the column's width: every title fits
// whole, in both languages, counted in characters rather than bytes.
TEST_F(CodeLists, ListingColumnTitlesFitTheirColumns) {
    const auto characters = [](const std::string& s) {
        return std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    const auto rows = db.query("SELECT LISTADO, CAMPO, LONGITUD, DES_CAS, DES_EUS FROM LISTADOS_CAMPOS");
    ASSERT_FALSE(rows.empty());
    for (const Row& r : rows) {
        const long width = std::stol(text(r[2]));
        for (int language : {3, 4})
            EXPECT_LE(characters(trimmed(text(r[language]))), width) << text(r[0]) << " " << text(r[1]) << ": "
                                                                     << text(r[language]);
    }
}

}  // namespace
