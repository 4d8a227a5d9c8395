// The amounts of a book record against each other, and the
// equivalence-surcharge quota.
#include "ValidacionesFixture.h"

namespace printrulestest {
namespace {

using runtime::Currency;
using Strings = std::vector<std::string>;

Currency cur(double p_dblValor)
{
    Currency valor;
    // fromDouble reports success through its result, so a table value the currency cannot hold
    // shows up as a test failure. It has to be EXPECT, since a GoogleTest ASSERT cannot be used in
    // a function that returns a value.
    EXPECT_TRUE(Currency::fromDouble(p_dblValor, valor));
    return valor;
}

// One row of a table: the record format, the fields that differ from the standard record, the
// expected codes in the order they are reported, and the expected result. The result is kept apart
// from the codes because a finding need not fail the record: 707 alone comes with true, 720 with
// false.
struct CasoImportes {
    const char* formato;
    Campos campos;
    Strings codigos;
    bool pasa;
};

class ImportesLibroTest : public ValidacionesTest {
protected:
    // Builds the record from the row, runs the amounts rule and compares both result and codes.
    // The findings stay in errores afterwards, which lets a test run one row again and then read
    // its text.
    void Importes(const CasoImportes& c)
    {
        errores.clear();
        runtime::Collection libro = colInstancias(strLibro(c.formato, c.campos), c.formato);
        EXPECT_EQ(v->booValidarImportesLibro("LIBRO_COM", libro, errores), c.pasa) << ::testing::PrintToString(c.campos);
        EXPECT_EQ(codigos(), c.codigos) << c.formato << " " << ::testing::PrintToString(c.campos);
    }
    // The same steps as Importes, but for the surcharge rule, which is also told the book object
    // and the field that holds the quota.
    void Recargo(const CasoImportes& c)
    {
        errores.clear();
        runtime::Collection libro = colInstancias(strLibro(c.formato, c.campos), c.formato);
        EXPECT_EQ(v->booValidarCuotaRecargoEquivalencia("LIBRO_EXP", "EXP_CUOTA_RECARGO", libro, errores), c.pasa)
            << ::testing::PrintToString(c.campos);
        EXPECT_EQ(codigos(), c.codigos) << ::testing::PrintToString(c.campos);
    }
};

TEST_F(ImportesLibroTest, NearlyEqualNeedsTheSameSign)
{
    struct Case {
        double valor, calculado, margen;
        bool igual;
    };
    // The margin is inclusive: 9 against 10 differs by exactly 1 and passes, while 8.9999 differs
    // by 1.0001 and does not. 0 against -0.5 lies within the margin yet fails, since zero does not
    // share the sign of a negative amount.
    const Case cases[] = {
        {0, -0.5, 1, false}, {9, 10, 1, true}, {11, 10, 1, true}, {8.9999, 10, 1, false}, {-9, -10, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(v->booCasiIgual(cur(c.valor), cur(c.calculado), cur(c.margen)), c.igual) << c.valor << " " << c.calculado;
}

TEST_F(ImportesLibroTest, QuotaAgainstTheRate)
{
    struct Case {
        double cuota, base, tipo;
        bool cabe;
    };
    // 21 percent of 100 is 21. A quota of 21.50 still fits and 22.50 does not, so the 0.1 passed
    // last is no plain limit on the difference in amount. A zero quota fits whatever the rate
    // gives, and -21 fails on its sign.
    const Case cases[] = {
        {21.08, 100, 21, true}, {21.50, 100, 21, true}, {22.50, 100, 21, false},
        {0, 100, 21, true},     {-21, 100, 21, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(v->booTipoImpositivo(cur(c.cuota), cur(c.base), cur(c.tipo), cur(0.1)), c.cabe) << c.cuota;
}

TEST_F(ImportesLibroTest, SummaryBaseOfReceivedInvoices)
{
    // Rate and quota are zero so that the invoice total equals the base and no quota finding mixes
    // with 720. Amounts are in hundredths: 600000 is 6000.00, the highest base accepted here, and
    // 600001 is one hundredth over. The negative row shows that the size counts, not the sign.
    const Campos resumen = {{"CLAVE_OPER", "B"}, {"TIPO_IMPOS", "0"}, {"CUOTA_IMPUESTO", "0"},
                            {"REC_NUM_FACTURAS", "000000000000000002"}};
    const auto con = [&](Campos p_Campos) {
        // Works on a copy and appends the row's pairs, so a field named twice takes the later
        // value. The row with the small "b" depends on this to replace the key B.
        Campos c = resumen;
        c.insert(c.end(), p_Campos.begin(), p_Campos.end());
        return c;
    };
    const CasoImportes cases[] = {
        {"3", con({{"BASE_IMPONIBLE", "600000"}, {"IMP_FACTURA", "600000"}}), {}, true},
        {"3", con({{"BASE_IMPONIBLE", "600001"}, {"IMP_FACTURA", "600001"}}), {"720"}, false},
        {"3", con({{"BASE_IMPONIBLE", "600001"}, {"IMP_FACTURA", "600001"}, {"SIGNO_BASE_IMPONIBLE", "N"},
                   {"SIGNO_IMP_FACTURA", "N"}}),
         {"720"}, false},
        // Keys are compared as read: a small "b" is no summary key.
        {"3", con({{"CLAVE_OPER", "b"}, {"BASE_IMPONIBLE", "600001"}, {"IMP_FACTURA", "600001"}}), {}, true},
    };
    for (const CasoImportes& c : cases) Importes(c);
}

TEST_F(ImportesLibroTest, InvoiceTotal)
{
    // The standard record has a base of 100.00 and a quota of 21.00, so 121.00 is the exact total
    // and 121.01 gives 707. Key B allows 1.00 more: 122.00 passes and 122.01 gives 759 and 707. A
    // zero total is reported as missing with 095, which fails the record.
    const CasoImportes cases[] = {
        {"2", {{"IMP_FACTURA", "12100"}}, {}, true},
        {"2", {{"IMP_FACTURA", "12101"}}, {"707"}, true},
        {"2", {{"CLAVE_OPER", "B"}, {"IMP_FACTURA", "12200"}}, {}, true},
        {"2", {{"CLAVE_OPER", "B"}, {"IMP_FACTURA", "12201"}}, {"759", "707"}, true},
        {"2", {{"IMP_FACTURA", "0"}, {"CLAVE_OPER", "B"}}, {"095", "707"}, false},
    };
    for (const CasoImportes& c : cases) Importes(c);
    // After the loop errores holds the findings of the last row, so the wanted row is run again
    // before its text is read. It is picked by position: a row inserted above it would change
    // which text is checked.
    Importes(cases[1]);
    EXPECT_EQ(texto(1),
              "El importe total de la factura no es la suma de la base imponible, la cuota y el recargo : 121,01");
}

TEST_F(ImportesLibroTest, QuotaAgainstBaseAndRate)
{
    // Each total moves with its quota, for example 100.00 + 22.50 = 122.50, which keeps 707 out
    // and leaves the quota rule alone. Against the exact 21.00, 21.50 passes and 21.51 gives 667,
    // a finding that does not fail the record.
    const CasoImportes cases[] = {
        {"2", {{"CLAVE_OPER", "A"}, {"CUOTA_IMPUESTO", "2108"}, {"IMP_FACTURA", "12108"}, {"EXP_NUM_FACTURAS", "2"}}, {}, true},
        {"2", {{"CLAVE_OPER", "A"}, {"CUOTA_IMPUESTO", "2150"}, {"IMP_FACTURA", "12150"}}, {}, true},
        {"2", {{"CLAVE_OPER", "A"}, {"CUOTA_IMPUESTO", "2250"}, {"IMP_FACTURA", "12250"}}, {"667"}, true},
        {"2", {{"CLAVE_OPER", "A"}, {"CUOTA_IMPUESTO", "0"}, {"IMP_FACTURA", "10000"}}, {}, true},
        {"2", {{"CUOTA_IMPUESTO", "2151"}, {"IMP_FACTURA", "12151"}}, {"667"}, true},
        {"2", {{"CUOTA_IMPUESTO", "2150"}, {"IMP_FACTURA", "12150"}}, {}, true},
    };
    for (const CasoImportes& c : cases) Importes(c);
    Importes(cases[2]);
    EXPECT_EQ(texto(1), "La cuota del impuesto no corresponde a la base imponible y al tipo impositivo : 22,5");
}

TEST_F(ImportesLibroTest, SpecialTotalOfTheKeysQFAnd4)
{
    // Key Q has its own total rules in format 2. A total of 99.99 is below the base of 100.00 and
    // gives 713, without a 707 although the sum is 121.00. A quota of 200.00 gives 710 and no 667.
    // In format 3 the key itself is reported with 727 and the record still passes.
    const CasoImportes cases[] = {
        {"2", {{"CLAVE_OPER", "Q"}, {"SIGNO_BASE_IMPONIBLE", "N"}, {"SIGNO_IMP_FACTURA", "N"}}, {"711", "726"}, false},
        {"2", {{"CLAVE_OPER", "Q"}, {"CUOTA_IMPUESTO", "20000"}, {"IMP_FACTURA", "30000"}}, {"710"}, false},
        {"2", {{"CLAVE_OPER", "Q"}, {"IMP_FACTURA", "9999"}}, {"713"}, false},
        {"3", {{"CLAVE_OPER", "Q"}}, {"727"}, true},
    };
    for (const CasoImportes& c : cases) Importes(c);
}

TEST_F(ImportesLibroTest, MissingBaseAndDisbursements)
{
    const Campos ceros = {{"CLAVE_OPER", ""}, {"TIPO_IMPOS", "0"}, {"BASE_IMPONIBLE", "0"}, {"CUOTA_IMPUESTO", "0"},
                          {"IMP_FACTURA", "0"}, {"EXP_MEDIO", "PAGADO POR CUENTA DEL CLIENTE    x"}};
    // The parameter has to be set before the rule runs. The same empty record gives 752 and passes
    // under "S", then gives 666 and fails under "N".
    FicheroParametros("S", "");
    Importes({"2", ceros, {"752"}, true});
    FicheroParametros("N", "");
    Importes({"2", ceros, {"666"}, false});
    // No base to give in the intra-community book.
    Importes({"5", {{"BASE_IMPONIBLE", "0"}, {"CUOTA_IMPUESTO", "0"}, {"IMP_FACTURA", "0"}}, {}, true});
}

TEST_F(ImportesLibroTest, CostBase)
{
    // With key G the cost base is held against the base of 100.00: 150.00 gives 670 and 50.00
    // passes. Key A gives 669 without failing the record, whereas format 5 fails it with 708. The
    // text of 669 shows the invoice total, 121, not the cost base.
    const CasoImportes cases[] = {
        {"2", {{"CLAVE_OPER", "G"}, {"BASE_IMP_COSTE", "15000"}}, {"670"}, false},
        {"2", {{"CLAVE_OPER", "G"}, {"BASE_IMP_COSTE", "5000"}}, {}, true},
        {"2", {{"CLAVE_OPER", "A"}, {"BASE_IMP_COSTE", "5000"}}, {"669"}, true},
        {"5", {{"BASE_IMP_COSTE", "5000"}}, {"708"}, false},
    };
    for (const CasoImportes& c : cases) Importes(c);
    Importes(cases[2]);
    EXPECT_EQ(texto(1), "Con esta clave de operación no se consigna base imponible a coste; importe total de la factura "
                        ": 121");
}

TEST_F(ImportesLibroTest, ResidenceKeyThatIsNoNumberIsNoKey)
{
    const Campos sinCuota = {{"CLAVE_OPER", "B"}, {"CUOTA_IMPUESTO", "0"}, {"IMP_FACTURA", "10000"}};
    Importes({"2", sinCuota, {"756"}, false});
    // Emptied once, outside the loop, so that the check of the codes below covers both keys
    // together.
    errores.clear();
    runtime::Collection libro = colInstancias(strLibro("2", sinCuota), "2");
    for (const char* clave : {"", "X"}) {
        // The key is replaced in the finished record, so the rule meets exactly this text. The
        // unchanged record gave 756 just above, which shows that the key is what matters.
        Asignar(libro, "LIBRO_COM", "CLAVE_PAIS_RESID", runtime::Variant(std::string(clave)));
        EXPECT_TRUE(v->booValidarImportesLibro("LIBRO_COM", libro, errores)) << clave;
    }
    EXPECT_EQ(codigos(), Strings{});
    // A text that is not a number must also not raise a message box on its way to being ignored.
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(ImportesLibroTest, SurchargeQuota)
{
    // A rate of 520 means 5.20 percent, so on the base of 100.00 the exact surcharge is 5.20.
    const Campos recargo = {{"EXP_TIPO_RECARGO", "520"}, {"CLAVE_OPER", ""}};
    const auto con = [&](Campos p_Campos) {
        Campos c = recargo;
        c.insert(c.end(), p_Campos.begin(), p_Campos.end());
        return c;
    };
    // With no operation key the surcharge may reach 5.70, and 5.71 gives 676. Key J admits no
    // surcharge quota, while key T and a zero rate leave even 999.99 unquestioned. A negative
    // quota on a positive base brings three findings, whose middle code depends on the key: 692
    // for A, 675 for none. With key D and a zero base the negative quota passes.
    const CasoImportes cases[] = {
        {"2", {{"CLAVE_OPER", "J"}, {"EXP_CUOTA_RECARGO", "52"}}, {"716"}, false},
        {"2", {{"CLAVE_OPER", "J"}}, {}, true},
        {"2", {{"CLAVE_OPER", "T"}, {"EXP_TIPO_RECARGO", "520"}, {"EXP_CUOTA_RECARGO", "99999"}}, {}, true},
        {"2", {{"EXP_TIPO_RECARGO", "0"}, {"EXP_CUOTA_RECARGO", "99999"}}, {}, true},
        {"2", con({{"EXP_CUOTA_RECARGO", "520"}}), {}, true},
        {"2", con({{"EXP_CUOTA_RECARGO", "570"}}), {}, true},
        {"2", con({{"EXP_CUOTA_RECARGO", "571"}}), {"676"}, false},
        {"2", con({{"CLAVE_OPER", "A"}, {"EXP_CUOTA_RECARGO", "530"}}), {}, true},
        {"2", con({{"CLAVE_OPER", "A"}, {"EXP_CUOTA_RECARGO", "540"}}), {}, true},
        {"2", con({{"CLAVE_OPER", "A"}, {"EXP_CUOTA_RECARGO", "620"}}), {"676"}, false},
        {"2", con({{"CLAVE_OPER", "A"}, {"EXP_TIPO_RECARGO", "50"}, {"EXP_CUOTA_RECARGO", "51"}}), {}, true},
        {"2", con({{"CLAVE_OPER", "A"}, {"EXP_TIPO_RECARGO", "50"}, {"EXP_CUOTA_RECARGO", "52"}}), {}, true},
        {"2", con({{"CLAVE_OPER", "A"}, {"EXP_CUOTA_RECARGO", "520"}, {"SIGNO_EXP_CUOTA_RECARGO", "N"}}),
         {"693", "692", "676"}, false},
        {"2", con({{"EXP_CUOTA_RECARGO", "520"}, {"SIGNO_EXP_CUOTA_RECARGO", "N"}}), {"693", "675", "676"}, false},
        {"2", con({{"CLAVE_OPER", "D"}, {"BASE_IMPONIBLE", "0"}, {"EXP_CUOTA_RECARGO", "999"},
                   {"SIGNO_EXP_CUOTA_RECARGO", "N"}}),
         {}, true},
    };
    for (const CasoImportes& c : cases) Recargo(c);
    Recargo(cases[0]);
    EXPECT_EQ(texto(1), "Con esta clave de operación no se consigna:  Cuota del recargo de equivalencia: importe");
    Recargo(cases[6]);
    EXPECT_EQ(texto(1), "La cuota del recargo de equivalencia no corresponde a la base imponible y al tipo del recargo "
                        ": 5,71");
}

}  // namespace
}  // namespace printrulestest
