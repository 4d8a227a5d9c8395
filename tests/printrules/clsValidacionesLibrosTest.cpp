// The invoice numbering and the rules of each book: issued, received,
// investment goods and intra-community operations.
#include "ValidacionesFixture.h"

namespace printrulestest {
namespace {

using Strings = std::vector<std::string>;

// One row for the rules of a book. The format is absent because the wrappers of LibrosTest fix it:
// they hand the row to Libro, which builds the record, runs the rule and compares result and
// codes. Codes are listed in the order reported, one for each finding, so a repeated code counts.
// The result stands apart because findings such as 654 leave the record passing and others such as
// 671 fail it.
struct CasoLibro {
    Campos campos;
    Strings codigos;
    bool pasa;
};

// Runs a table row through the rule of one book. The four rules share a signature, so one member
// pointer type serves them all, and a wrapper binds format, rule and object name together so that
// a test cannot mix them up.
class LibrosTest : public ValidacionesTest {
protected:
    using Regla = bool (printrules::clsValidaciones::*)(const std::string&, runtime::Collection&, const std::string&,
                                                         runtime::Collection&);
    // The book's own rules on a record of format p_strFormato.
    void Libro(const char* p_strFormato, Regla p_Regla, const char* p_strObjeto, const CasoLibro& c)
    {
        errores.clear();
        runtime::Collection libro = colInstancias(strLibro(p_strFormato, c.campos), p_strFormato);
        // The parentheses around the member pointer are needed, since a call binds tighter than
        // ->*. The fixed reference REF-LIBRO lets a test check later that findings carry it.
        EXPECT_EQ((v->*p_Regla)(p_strObjeto, libro, "REF-LIBRO", errores), c.pasa) << ::testing::PrintToString(c.campos);
        EXPECT_EQ(codigos(), c.codigos) << p_strFormato << " " << ::testing::PrintToString(c.campos);
    }
    void Expedidas(const CasoLibro& c) { Libro("2", &printrules::clsValidaciones::booValidarExpedidas, "LIBRO_EXP", c); }
    void Recibidas(const CasoLibro& c) { Libro("3", &printrules::clsValidaciones::booValidarRecibidas, "LIBRO_REC", c); }
    void Inversion(const CasoLibro& c) { Libro("4", &printrules::clsValidaciones::booValidarInversion, "LIBRO_INV", c); }
    void Intracomunitarias(const CasoLibro& c)
    {
        Libro("5", &printrules::clsValidaciones::booValidarIntracomunitarias, "LIBRO_INT", c);
    }
};

TEST_F(LibrosTest, InvoiceCountsAndIntervals)
{
    // Key A marks a summary, which needs at least 2 invoices, so a count of 1 gives 654. The small
    // "a" does not count as that key: its count of 2 gives 655 and its interval end 681. Key B
    // with 2 invoices and no interval gives 658. Key D without a corrected invoice gives 671, the
    // one finding here that fails the record, while naming such an invoice without a fitting key
    // gives 672 and passes.
    const CasoLibro cases[] = {
        {{{"CLAVE_OPER", "A"}, {"EXP_NUM_FACTURAS", "1"}, {"EXP_INTERVALO_ID_PRIM", "F1"}}, {"654"}, true},
        {{{"CLAVE_OPER", "a"}, {"EXP_NUM_FACTURAS", "2"}, {"EXP_INTERVALO_ID_ULT", "F9"}}, {"655", "681"}, true},
        {{{"CLAVE_OPER", "E"}, {"EXP_NUM_FACTURAS", "0"}}, {"655"}, true},
        {{{"EXP_NUM_FACTURAS", "3"}}, {"655"}, true},
        {{{"CLAVE_OPER", "C"}, {"EXP_DESGLOSE", "1"}}, {"656"}, true},
        {{{"CLAVE_OPER", "A"}, {"EXP_NUM_FACTURAS", "2"}, {"EXP_DESGLOSE", "2"}, {"EXP_INTERVALO_ID_PRIM", "F1"}},
         {"657"}, true},
        {{{"CLAVE_OPER", "B"}, {"EXP_NUM_FACTURAS", "2"}, {"TIPO_IMPOS", "0"}, {"CUOTA_IMPUESTO", "0"}}, {"658"}, true},
        {{{"CLAVE_OPER", "E"}, {"EXP_INTERVALO_ID_PRIM", "F1"}, {"EXP_INTERVALO_ID_ULT", "F9"}}, {"681"}, true},
        {{{"CLAVE_OPER", "D"}}, {"671"}, false},
        {{{"CLAVE_OPER", "3"}, {"EXP_ID_FACTURA_RECT", "F-0"}}, {}, true},
        {{{"EXP_ID_FACTURA_RECT", "F-0"}}, {"672"}, true},
    };
    for (const CasoLibro& c : cases) Expedidas(c);
    Expedidas(cases[0]);
    EXPECT_EQ(texto(1), "En un asiento resumen el número de facturas debe ser al menos 2 : 1");
    // Row 7 has both ends of the interval, so the text shows them joined as F1-F9. Rows are picked
    // by position, so new ones belong at the end of the table.
    Expedidas(cases[7]);
    EXPECT_EQ(texto(1),
              "Con esta clave de operación no se consigna intervalo de identificación de la acumulación : F1-F9");
    EXPECT_EQ(campo(1, "REFERENCIA"), "REF-LIBRO");
}

TEST_F(LibrosTest, ReceivedInvoiceCountIsEighteenDigits)
{
    // With key A, eighteen digits worth 1 are a valid number that is too low for a summary, hence
    // 654 and a pass. A letter in the last place makes the count no number, hence 662 and a
    // failure.
    const CasoLibro cases[] = {
        {{{"CLAVE_OPER", "A"}, {"REC_NUM_FACTURAS", "000000000000000001"}, {"REC_INTERVALO_ID_PRIM", "F1"}},
         {"654"}, true},
        {{{"REC_NUM_FACTURAS", "00000000000000000A"}}, {"662"}, false},
    };
    for (const CasoLibro& c : cases) Recibidas(c);
    Recibidas(cases[0]);
    EXPECT_EQ(texto(1), "En un asiento resumen el número de facturas debe ser al menos 2 : 000000000000000001");
    // Shorter counts reach the rule only from a data file's own copy into memory.
    for (const char* cuenta : {"1", "00000000000000001"}) {
        errores.clear();
        runtime::Collection libro = colInstancias(strLibro("3"), "3");
        // The value is set in the finished record so that it reaches the rule at its short length.
        // Even seventeen digits, one too few, give 662.
        Asignar(libro, "LIBRO_REC", "REC_NUM_FACTURAS", runtime::Variant(std::string(cuenta)));
        EXPECT_FALSE(v->booValidarNumFactRegInt("LIBRO_REC", "REC_NUM_FACTURAS", "A|B", libro, errores)) << cuenta;
        EXPECT_EQ(codigos(), Strings{"662"}) << cuenta;
    }
    EXPECT_EQ(texto(1), "El campo debe ser numérico Número de facturas");
}

TEST_F(LibrosTest, AccumulationIdentifierKeepsItsBlanks)
{
    errores.clear();
    runtime::Collection libro = colInstancias(strLibro("2"), "2");
    // Set directly so that the blanks on both sides reach the rule. The text must show the value
    // unchanged, which is why two blanks follow its colon.
    Asignar(libro, "LIBRO_EXP", "EXP_ID_FACTURA_RECT", runtime::Variant(std::string(" F-0 ")));
    EXPECT_TRUE(v->booValidarIdAcumulacion("LIBRO_EXP", "EXP_ID_FACTURA_RECT", libro, errores));
    // A finding of type AVI leaves the result true, as the line above expects.
    EXPECT_EQ(tipo(1), "AVI");
    EXPECT_EQ(texto(1), "Con esta clave de operación no se consigna la factura rectificada :  F-0 ");
}

TEST_F(LibrosTest, LeasedProperty)
{
    // Key R needs a situation, so 0 gives 737. Situation 7 passes with R but gives 738 with A.
    // Situation 2 without a reference in the row gives 739; situation 1 passes with one of twenty
    // characters, and situation 3 passes without.
    const CasoLibro cases[] = {
        {{{"CLAVE_OPER", "R"}, {"EXP_SITUACION", "0"}}, {"737"}, false},
        {{{"CLAVE_OPER", "r"}, {"EXP_SITUACION", "0"}}, {}, true},  // keys are compared as read
        {{{"CLAVE_OPER", "R"}, {"EXP_SITUACION", "7"}}, {}, true},
        {{{"CLAVE_OPER", "A"}, {"EXP_SITUACION", "7"}, {"EXP_NUM_FACTURAS", "2"}, {"EXP_INTERVALO_ID_PRIM", "F1"}},
         {"738"}, false},
        {{{"CLAVE_OPER", "8"}, {"EXP_SITUACION", "2"}}, {"739"}, false},
        {{{"CLAVE_OPER", "R"}, {"EXP_SITUACION", "1"}, {"EXP_REFERENCIA", "1234567AB1234C0001XY"}}, {}, true},
        {{{"CLAVE_OPER", "R"}, {"EXP_SITUACION", "3"}}, {}, true},
    };
    for (const CasoLibro& c : cases) Expedidas(c);
    Expedidas(cases[3]);
    EXPECT_EQ(texto(1), "Situación del inmueble incorrecta : 7");
}

TEST_F(LibrosTest, CashAmountAndItsYear)
{
    // The cash amount must exceed 6000.00: 600000 hundredths gives 740 and 600001 passes. Its year
    // is then judged: 0 gives 741, 2015 gives 742 and 1899 gives 744, with 1900 the first year
    // accepted. A year without an amount gives 751.
    const CasoLibro cases[] = {
        {{{"EXP_IMPTE_METALICO", "600000"}, {"EXP_EJ_METALICO", "2014"}}, {"740"}, false},
        {{{"EXP_IMPTE_METALICO", "600001"}, {"EXP_EJ_METALICO", "2014"}}, {}, true},
        {{{"EXP_IMPTE_METALICO", "600001"}, {"EXP_EJ_METALICO", "0"}}, {"741"}, false},
        {{{"EXP_IMPTE_METALICO", "600001"}, {"EXP_EJ_METALICO", "2015"}}, {"742"}, false},
        {{{"EXP_IMPTE_METALICO", "600001"}, {"EXP_EJ_METALICO", "1899"}}, {"744"}, false},
        {{{"EXP_IMPTE_METALICO", "600001"}, {"EXP_EJ_METALICO", "1900"}}, {}, true},
        {{{"EXP_IMPTE_METALICO", "0"}, {"EXP_EJ_METALICO", "2014"}}, {"751"}, false},
    };
    // A cash record may not fill the invoice fields, and each one filled would add a 749. They are
    // emptied here so that the rows show the cash rules alone.
    const Campos vacio = {{"CLAVE_OPER", ""}, {"FECHA_OPER", "0"}, {"TIPO_IMPOS", "0"}, {"BASE_IMPONIBLE", "0"},
                          {"CUOTA_IMPUESTO", "0"}, {"IMP_FACTURA", "0"}, {"ID_FACTURA", ""},
                          {"EXP_NUM_FACTURAS", "1"}, {"EXP_DESGLOSE", "1"}};
    for (const CasoLibro& c : cases) {
        Campos campos = vacio;
        // The row's pairs go after the empty ones, so a field named in both takes the row's value.
        campos.insert(campos.end(), c.campos.begin(), c.campos.end());
        Expedidas({campos, c.codigos, c.pasa});
    }
}

TEST_F(LibrosTest, SpecialRecordLeavesTheInvoiceFieldsEmpty)
{
    // The clean record's invoice fields, a situation and a surcharge: each blocked field is named.
    Expedidas({{{"EXP_IMPTE_METALICO", "700000"}, {"EXP_EJ_METALICO", "2014"}, {"CLAVE_OPER", "R"},
                {"EXP_SITUACION", "0"}, {"EXP_TIPO_RECARGO", "520"}},
               {"749", "749", "749", "749", "749", "749", "749", "749"},
               false});
    // The first and the eighth text pin the order in which blocked fields are reported. Key R with
    // situation 0 brings no 737 here, unlike in LeasedProperty.
    EXPECT_EQ(texto(1), "En un registro de importe percibido en metálico no se consigna : Clave de operación");
    EXPECT_EQ(texto(8), "En un registro de importe percibido en metálico no se consigna : Tipo del recargo de equivalencia");
    const Campos vacio = {{"CLAVE_OPER", ""}, {"FECHA_OPER", "0"}, {"TIPO_IMPOS", "0"}, {"BASE_IMPONIBLE", "0"},
                          {"CUOTA_IMPUESTO", "0"}, {"IMP_FACTURA", "0"}, {"ID_FACTURA", ""}};
    // With both a cash amount and a property transfer, each kind of record objects to the other's
    // fields: one 749 for the transfer amount, then 750 twice, for the cash amount and for its
    // year.
    Campos ambos = vacio;
    ambos.insert(ambos.end(), {{"EXP_IMPTE_METALICO", "700000"}, {"EXP_EJ_METALICO", "2014"},
                               {"EXP_IMPTE_TRANSMISIONES", "100000"}});
    Expedidas({ambos, {"749", "750", "750"}, false});
    EXPECT_EQ(texto(1), "En un registro de importe percibido en metálico no se consigna : Importe percibido por "
                        "transmisiones de inmuebles sujetas a IVA");
    EXPECT_EQ(texto(2), "En un registro de transmisiones de inmuebles no se consigna : Importe percibido en metálico");
    EXPECT_EQ(texto(3), "En un registro de transmisiones de inmuebles no se consigna : Ejercicio del importe "
                        "percibido en metálico");
}

TEST_F(LibrosTest, DeductibleQuota)
{
    // The quota of the tax is 21.00. A deductible quota may pass it by 0.90 at most: 21.90 is
    // accepted and 21.91 gives 677. The opposite sign gives 677 as well, even at the same size.
    const CasoLibro cases[] = {
        {{{"REC_CUOTA_DEDUCIBLE", "2190"}}, {}, true},
        {{{"REC_CUOTA_DEDUCIBLE", "2191"}}, {"677"}, false},
        {{{"REC_CUOTA_DEDUCIBLE", "2100"}, {"SIGNO_REC_CUOTA_DEDUCIBLE", "N"}}, {"677"}, false},
        {{{"REC_CUOTA_DEDUCIBLE", "0"}, {"CLAVE_OPER", "F"}}, {}, true},
    };
    for (const CasoLibro& c : cases) Recibidas(c);
    Recibidas(cases[1]);
    EXPECT_EQ(texto(1), "La cuota deducible no puede superar la cuota del impuesto ni tener otro signo : 21,91");
    errores.clear();
    runtime::Collection libro = colInstancias(strLibro("3", {{"REC_CUOTA_DEDUCIBLE", "1000"}}), "3");
    // This rule finds its key despite blanks and small letters: " f " with 10.00 deductible gives
    // 636, which does not fail the record. LeasedProperty shows the opposite, where a small "r" is
    // not taken for R.
    Asignar(libro, "LIBRO_COM", "CLAVE_OPER", runtime::Variant(std::string(" f ")));
    EXPECT_TRUE(v->booValidarCuotaDeducible("LIBRO_REC", "REC_CUOTA_DEDUCIBLE", libro, errores));
    EXPECT_EQ(codigos(), Strings{"636"});
}

TEST_F(LibrosTest, InvestmentGoods)
{
    // Against a quota of 21.00, a regularisation of -30.00 gives 678 and a deduction
    // regularisation of 21.01 gives 717, while -21.00 passes in the latter. February 30 is no
    // date, so it fails with 653 and also gives 679 for differing from the operation date. A real
    // but different date gives 679 alone and passes, and 0 is not compared.
    const CasoLibro cases[] = {
        {{{"INV_PRORRATA", "0"}}, {"624"}, true},
        {{{"INV_PRORRATA", "101"}}, {"659"}, true},
        {{{"INV_REGULARIZACION", "3000"}, {"SIGNO_INV_REGULARIZACION", "N"}}, {"678"}, false},
        {{{"INV_REGULARIZACION", "2100"}}, {}, true},
        {{{"INV_REGUL_DED", "2101"}}, {"717"}, false},
        {{{"INV_REGUL_DED", "2100"}, {"SIGNO_INV_REGUL_DED", "N"}}, {}, true},
        {{{"INV_FECHA_INI", "20140230"}, {"FECHA_OPER", "20140215"}}, {"653", "679"}, false},
        {{{"INV_FECHA_INI", "20140301"}, {"FECHA_OPER", "20140215"}}, {"679"}, true},
        {{{"INV_FECHA_INI", "0"}}, {}, true},
        {{{"INV_ID_ENTREGA", ""}, {"INV_ID_BIEN", ""}}, {"680", "680"}, true},
    };
    for (const CasoLibro& c : cases) Inversion(c);
    Inversion(cases[6]);
    // A start date that cannot be read is shown as its raw digits, 20140230. The real date of row
    // 7 is shown as day, month and year, 01/03/2014.
    EXPECT_EQ(texto(1), "Fecha incorrecta - Fecha de inicio de la utilización : 20140230");
    EXPECT_EQ(texto(2), "La fecha de inicio de la utilización no coincide con la de operación: 20140230");
    Inversion(cases[7]);
    EXPECT_EQ(texto(1), "La fecha de inicio de la utilización no coincide con la de operación: 01/03/2014");
    Inversion(cases[9]);
    EXPECT_EQ(texto(2), "Falta el dato: Identificación del bien");
    // With MOSTRAR_AVISOS at "N" the same empty identifiers leave no finding and the record still
    // passes. The change comes last because the rows above expect such findings.
    Parametro("MOSTRAR_AVISOS", "N");
    Inversion({cases[9].campos, {}, true});
}

TEST_F(LibrosTest, NegativeProRataIsNoNumber)
{
    errores.clear();
    runtime::Collection libro = colInstancias(strLibro("4"), "4");
    // The number is placed in the finished record as an integer, so the minus sign reaches the
    // rule. It fails with 662, whereas 0 and 101 above are numbers outside the expected range and
    // only bring findings that pass.
    Asignar(libro, "LIBRO_INV", "INV_PRORRATA", runtime::Variant(std::int32_t{-5}));
    EXPECT_FALSE(v->booValidarInversion("LIBRO_INV", libro, "REF", errores));
    EXPECT_EQ(codigos(), Strings{"662"});
    EXPECT_EQ(texto(1), "El campo debe ser numérico Prorrata anual definitiva");
}

TEST_F(LibrosTest, IntraCommunityOperations)
{
    // An unknown operation type or declared key gives 698 and passes, but a state code that is not
    // accepted, US or empty, gives 661 and fails. Missing descriptive data does not stop the rule
    // at the first gap: four empty fields give four findings of 680.
    const CasoLibro cases[] = {
        {{}, {}, true},
        {{{"INT_TIPO_OPER", "Z"}}, {"698"}, true},
        {{{"INT_CLAVE_DECLARADO", "X"}}, {"698"}, true},
        {{{"INT_COD_ESTADO", "US"}}, {"661"}, false},
        {{{"INT_COD_ESTADO", ""}}, {"661"}, false},
        {{{"INT_PLAZO_OPER", "0"}}, {"680"}, true},
        {{{"INT_DESC_BIENES", ""}, {"INT_DOMIC_OPER", ""}, {"INT_POBLACION_OPER", ""}, {"INT_CP_OPER", ""}},
         {"680", "680", "680", "680"}, true},
    };
    for (const CasoLibro& c : cases) Intracomunitarias(c);
    // The member is set to another reference on purpose: the finding must carry the REF-LIBRO
    // passed to the rule, not the value held here.
    v->strReferencia = "OTRA";
    Intracomunitarias(cases[3]);
    EXPECT_EQ(texto(1), "Valor incorrecto en el campo: Código del Estado miembro - US");
    EXPECT_EQ(campo(1, "REFERENCIA"), "REF-LIBRO");
    Intracomunitarias(cases[1]);
    EXPECT_EQ(texto(1), "Clave no admitida: Tipo de operación intracomunitaria - Z");
}

TEST_F(LibrosTest, NegativeTermIsNoNumber)
{
    errores.clear();
    runtime::Collection libro = colInstancias(strLibro("5"), "5");
    // A term of -1 is no number and fails with 662, while the 0 in the table above counts as
    // missing and passes with 680.
    Asignar(libro, "LIBRO_INT", "INT_PLAZO_OPER", runtime::Variant(std::int32_t{-1}));
    EXPECT_FALSE(v->booValidarIntracomunitarias("LIBRO_INT", libro, "REF", errores));
    EXPECT_EQ(codigos(), Strings{"662"});
}

}  // namespace
}  // namespace printrulestest
