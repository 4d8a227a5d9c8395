// The cash-criterion fields of issued and received invoices, and the
// dispatch of a book record through its common checks.
#include "ValidacionesFixture.h"

namespace printrulestest {
namespace {

using Strings = std::vector<std::string>;

// One row of a table: the record format, the fields changed in a valid record, the codes expected
// in the order they are recorded, and the value the check must return.
struct CasoCaja {
    const char* formato;
    Campos campos;
    Strings codigos;
    bool pasa;
};

class CriterioCajaTest : public ValidacionesTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because it loads the managers and the validator that
        // Declarante and the cases rely on.
        ValidacionesTest::SetUp();
        // A year-long declaration holds every date of the cases.
        Declarante({{"PERIODO", "0A"}});
    }
    void Caja(const CasoCaja& c)
    {
        // Findings pile up in the shared collection, so it is emptied before each run. After a
        // loop, texto(n) therefore reads the last case only, and a test that wants another row's
        // text runs that row again.
        errores.clear();
        runtime::Collection libro = colInstancias(strLibro(c.formato, c.campos), c.formato);
        // The format is wrapped in a string because comparing two char pointers would compare
        // addresses. Format "3" keeps its cash fields in LIBRO_REC; any other format given here is
        // read from LIBRO_EXP.
        const char* objeto = std::string(c.formato) == "3" ? "LIBRO_REC" : "LIBRO_EXP";
        EXPECT_EQ(v->booValidarCamposCriterioCaja(objeto, libro, errores), c.pasa) << ::testing::PrintToString(c.campos);
        EXPECT_EQ(codigos(), c.codigos) << c.formato << " " << ::testing::PrintToString(c.campos);
    }
    // A record's findings of the dispatch, by code.
    Strings Libro(runtime::Collection& p_colLibro, bool p_booPasa)
    {
        errores.clear();
        EXPECT_EQ(v->booValidarLibro(p_colLibro, errores, ""), p_booPasa);
        return codigos();
    }
};

TEST_F(CriterioCajaTest, OtherKeysCarryNoCashFields)
{
    // The third row sets no key, so the one of the base record applies. In the last row a
    // lower-case "z" does not count as a cash key here: its amount is faulted with 764 just as
    // under key "A".
    const CasoCaja cases[] = {
        {"2", {{"CLAVE_OPER", "A"}}, {}, true},
        {"2", {{"CLAVE_OPER", "A"}, {"EXP_COD_MEDIO", "C"}}, {"764"}, false},
        {"3", {{"REC_FECHA_PAGO", "20140301"}}, {"764"}, false},
        {"2", {{"CLAVE_OPER", "z"}, {"EXP_IMPTES_COBRADOS", "100"}}, {"764"}, false},
    };
    for (const CasoCaja& c : cases) Caja(c);
    Caja(cases[1]);
    EXPECT_EQ(texto(1), "Los datos de cobro o de pago solo se consignan con una clave del régimen especial del "
                        "criterio de caja  - Clave de operación: A");
}

TEST_F(CriterioCajaTest, LoneXMarksADisbursementOfAnXuqFiling)
{
    struct Case {
        const char* xuq;
        const char* medio;
        Strings codigos;
    };
    // The mark is accepted in either case when XUQ is "S", but not with a trailing blank: "X "
    // still gives 764, so the value is compared without trimming.
    const Case cases[] = {{"N", "X", {"764"}}, {"S", "X", {}}, {"S", "x", {}}, {"S", "X ", {"764"}}};
    for (const Case& c : cases) {
        FicheroParametros(c.xuq, "");
        errores.clear();
        runtime::Collection libro = colInstancias(strLibro("2", {{"CLAVE_OPER", "B"}}), "2");
        // The value goes straight into the instance. Written through the record it would be padded
        // to the field's width, and "X" and "X " would become the same text.
        Asignar(libro, "LIBRO_EXP", "EXP_MEDIO", runtime::Variant(std::string(c.medio)));
        v->booValidarCamposCriterioCaja("LIBRO_EXP", libro, errores);
        EXPECT_EQ(codigos(), c.codigos) << c.xuq << " '" << c.medio << "'";
    }
}

TEST_F(CriterioCajaTest, CashKeyAsksForCoherentFields)
{
    // Amounts are whole cents: 12100 is 121,00, the highest amount collected that the base invoice
    // admits. One cent more, 12101, is what the rows for 765 and 766 use.
    const Campos cobro = {{"CLAVE_OPER", "1"}, {"EXP_IMPTES_COBRADOS", "12100"}};
    // Extra fields are appended after the base ones, and a field given twice takes its last value.
    // The 765 row depends on this: its 12101 replaces the 12100 of cobro.
    const auto con = [&](Campos p_Campos) {
        Campos c = cobro;
        c.insert(c.end(), p_Campos.begin(), p_Campos.end());
        return c;
    };
    // An amount needs a date and a date needs an amount, each lack giving one 095. With both
    // present, the means and the account are asked for as well, hence two 095, except when the
    // date is 20141231, which passes without them. The impossible date 20140230 gets both 095 and
    // then 653.
    const CasoCaja cases[] = {
        {"2", {{"CLAVE_OPER", "Z"}}, {}, true},
        {"2", {{"CLAVE_OPER", "Z"}, {"EXP_IMPTES_COBRADOS", "100"}}, {"095"}, false},
        {"2", con({{"EXP_FECHA_COBRO", "20141231"}}), {}, true},
        {"2", {{"CLAVE_OPER", "Z"}, {"EXP_FECHA_COBRO", "20141231"}}, {"095"}, false},
        {"2", con({{"EXP_FECHA_COBRO", "20141230"}}), {"095", "095"}, false},
        {"2", con({{"EXP_FECHA_COBRO", "20140230"}}), {"095", "095", "653"}, false},
        {"2", con({{"EXP_FECHA_COBRO", "20140301"}, {"EXP_COD_MEDIO", "C"}, {"EXP_MEDIO", "ES0000000000000000000000"}}),
         {}, true},
        {"2", con({{"EXP_FECHA_COBRO", "20140301"}, {"EXP_COD_MEDIO", "C"}, {"EXP_MEDIO", "ES00"},
                   {"EXP_IMPTES_COBRADOS", "12101"}}),
         {"765"}, false},
        {"3", con({{"REC_FECHA_PAGO", "20140301"}, {"REC_COD_MEDIO", "C"}, {"REC_MEDIO", "ES00"},
                   {"REC_IMPTES_PAGADOS", "12101"}}),
         {"766"}, false},
        {"2", con({{"EXP_FECHA_COBRO", "20140301"}, {"EXP_COD_MEDIO", "Y"}, {"EXP_MEDIO", "ES00"}}), {"649"}, false},
        {"2", con({{"EXP_FECHA_COBRO", "20150301"}, {"EXP_COD_MEDIO", "C"}, {"EXP_MEDIO", "ES00"}}), {"767"}, false},
    };
    for (const CasoCaja& c : cases) Caja(c);
    // Faulty fields must end up as findings, never as message boxes; this covers every row run so
    // far.
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    Caja(cases[1]);
    EXPECT_EQ(texto(1), "Falta un dato obligatorio: Fecha de cobro");
    Caja(cases[3]);
    EXPECT_EQ(texto(1), "Falta un dato obligatorio: Importes cobrados");
    Caja(cases[4]);
    EXPECT_EQ(texto(1), "Falta un dato obligatorio: Medio de cobro utilizado");
    EXPECT_EQ(texto(2), "Falta un dato obligatorio: Cuenta bancaria o medio de cobro utilizado");
    Caja(cases[7]);
    EXPECT_EQ(texto(1), "Los importes cobrados superan el importe total de la factura : 121,01");
    // The language stays changed for the rest of the test, so the Spanish texts have to be
    // compared before this line.
    Idioma("E");
    Caja(cases[10]);
    EXPECT_EQ(texto(1), "Kobrantza-data ez dagokio aitorpenaren aldiari: Kobrantza-data : 01/03/2015");
}

TEST_F(CriterioCajaTest, SpecialRecordSkipsTheInvoiceChecks)
{
    // Whatever an invoice would be faulted for, a transfer record is not.
    runtime::Collection libro =
        colInstancias(strLibro("2", {{"EXP_IMPTE_TRANSMISIONES", "100000"}, {"CLAVE_OPER", "Y"}, {"TIPO_IMPOS", "10001"},
                                     {"IMP_FACTURA", "1"}, {"FECHA_OPER", "20140230"}}),
                      "2");
    // A transfer amount of 100000 is enough to silence key "Y", the rate, the total of 1 and the
    // impossible operation date, which give five findings in the received record below.
    EXPECT_EQ(Libro(libro, true), Strings{});
    // The same record as an invoice of the received book runs all thirteen steps.
    runtime::Collection recibida =
        colInstancias(strLibro("3", {{"CLAVE_OPER", "Y"}, {"TIPO_IMPOS", "10001"}, {"IMP_FACTURA", "1"},
                                     {"FECHA_OPER", "20140230"}}),
                      "3");
    EXPECT_EQ(Libro(recibida, false), (Strings{"649", "653", "715", "667", "707"}));
}

TEST_F(CriterioCajaTest, FindingsInTheOrderOfTheSteps)
{
    // Two changed fields lead to four codes. They are compared in sequence, so moving a step of
    // the dispatch breaks this test even if the same findings come out.
    runtime::Collection libro = colInstancias(strLibro("3", {{"NOMBRE", ""}, {"BASE_IMPONIBLE", "0"}}), "3");
    EXPECT_EQ(Libro(libro, false), (Strings{"703", "666", "667", "707"}));
}

TEST_F(CriterioCajaTest, MissingCommonPartStillRunsTheOtherSteps)
{
    runtime::Collection libro = colInstancias(strLibro("3"), "3");
    runtime::Collection sinComun;
    sinComun.add(*libro.find("LIBRO_REC"), "LIBRO_REC");
    // One answer is queued for each box expected, so that no step is left waiting for a reply.
    for (int i = 0; i < 14; ++i) testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(v->booValidarLibro(sinComun, errores, ""));
    // Each step says so in its own box and the next one still runs.
    ASSERT_EQ(testsupport::ui().boxes().size(), 14u);
    // Positions here start at 0, unlike those of texto. The size assertion above stops the test
    // before an index could run past the end.
    const auto& cajas = testsupport::ui().boxes();
    EXPECT_EQ(cajas[10].title, "");
    EXPECT_EQ(cajas[11].title, "");
    EXPECT_EQ(cajas[13].title, "");
}

}  // namespace
}  // namespace printrulestest
