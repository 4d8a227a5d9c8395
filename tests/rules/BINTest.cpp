// The rules of the investment-goods books: pro-rata, regularisations, the
// delivery and the good, and the day the good began to be used.
#include "RulesFixture.h"

namespace rulestest {
namespace {

runtime::Variant lng(std::int32_t n) { return runtime::Variant::makeLong(n); }
// The property is written as table.field, while the expected findings name the field alone.
Change amount(const char* property, const char* value) { return {property, runtime::Variant(cur(value))}; }

class BINTest : public RulesTest {};

// Each case changes a few fields of a record that passes as it stands, which the first case
// proves, so a finding can only come from the change.
TEST_F(BINTest, ProRataRegularisationsAndIdentification)
{
    // Sets the regularisation together with the tax it is measured against, so that the limit is
    // known to the case.
    auto regularised = [](const char* property, const char* value, const char* tax) {
        return std::vector<Change>{amount(property, value), amount("LF_COM.COM_CUOTA_IMPUESTO", tax)};
    };
    // A pro-rata of 0 counts as missing and gives 281 alone, while -1 and 101 are out of range and
    // give 234. The annual regularisation must keep the sign of the tax and not exceed it: against
    // a tax of 5, 5 passes but 5.01 and -5 fail. For the deduction only the size counts: -5 passes
    // and -5.01 fails.
    const BookCase cases[] = {
        {"clean record", "I", {}, {}},
        {"no pro-rata", "I", {{"LF_BIN.BIN_PRORRATA_ANUAL", lng(0)}}, {{281, "BIN_PRORRATA_ANUAL"}}},
        {"pro-rata of 1", "J", {{"LF_BIN.BIN_PRORRATA_ANUAL", lng(1)}}, {}},
        {"pro-rata of 101", "I", {{"LF_BIN.BIN_PRORRATA_ANUAL", lng(101)}}, {{234, "BIN_PRORRATA_ANUAL"}}},
        {"pro-rata of -1", "I", {{"LF_BIN.BIN_PRORRATA_ANUAL", lng(-1)}}, {{234, "BIN_PRORRATA_ANUAL"}}},
        {"annual regularisation equal to the tax", "I", regularised("LF_BIN.BIN_REGUL_ANUAL", "5", "5"), {}},
        {"annual regularisation a cent above", "I", regularised("LF_BIN.BIN_REGUL_ANUAL", "5.01", "5"),
         {{235, "BIN_REGUL_ANUAL"}}},
        {"annual regularisation of the other sign", "I", regularised("LF_BIN.BIN_REGUL_ANUAL", "-5", "5"),
         {{235, "BIN_REGUL_ANUAL"}}},
        {"annual regularisation above a tax of 0", "I", regularised("LF_BIN.BIN_REGUL_ANUAL", "5", "0"),
         {{235, "BIN_REGUL_ANUAL"}}},
        {"deduction regularisation of the other sign", "I", regularised("LF_BIN.BIN_REGUL_DEDUCCION", "-5", "5"), {}},
        {"deduction regularisation a cent above", "I", regularised("LF_BIN.BIN_REGUL_DEDUCCION", "-5.01", "5"),
         {{237, "BIN_REGUL_DEDUCCION"}}},
        {"no delivery nor good", "I", {{"LF_BIN.BIN_ID_ENTREGA", ""}, {"LF_BIN.BIN_ID_BIEN", ""}},
         {{236, "BIN_ID_ENTREGA"}, {238, "BIN_ID_BIEN"}}},
    };
    for (const BookCase& c : cases) checkBookRules(c);
}

// Covers both the comparison of the two dates and what happens when one of them is missing or is
// not a date.
TEST_F(BINTest, StartOfUseIsTheOperationsDay)
{
    auto dates = [](const char* start, const char* operation) {
        return std::vector<Change>{{"LF_BIN.BIN_FECHA_INICIO_UTIL", start}, {"LF_COM.COM_FECHA_OPERACION", operation}};
    };
    // Dates are compared as days, so 15-2-2014 matches 15/02/2014. A blank start is not compared
    // at all, but a blank operation date makes a filled start fail with 250. An impossible day
    // such as 31/02 gives 105 and no 250 on top.
    const BookCase cases[] = {
        {"the operation's day", "I", dates("15/02/2014", "15/02/2014"), {}},
        {"the same day written otherwise", "I", dates("15/02/2014", "15-2-2014"), {}},
        {"the day after", "I", dates("16/02/2014", "15/02/2014"), {{250, "BIN_FECHA_INICIO_UTIL"}}},
        // Read as text, 01/03 would come before 15/02.
        {"a later month", "I", dates("01/03/2014", "15/02/2014"), {{250, "BIN_FECHA_INICIO_UTIL"}}},
        {"no operation date", "I", dates("15/02/2014", ""), {{250, "BIN_FECHA_INICIO_UTIL"}}},
        {"no real day", "I", dates("31/02/2014", "15/02/2014"), {{105, "BIN_FECHA_INICIO_UTIL"}}},
        {"no start of use", "I", dates("", "15/02/2014"), {}},
    };
    for (const BookCase& c : cases) checkBookRules(c);
}

}  // namespace
}  // namespace rulestest
