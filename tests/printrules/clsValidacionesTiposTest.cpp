// The tax rate and the equivalence-surcharge rate of a book record.
#include "ValidacionesFixture.h"

namespace printrulestest {
namespace {

using Strings = std::vector<std::string>;

// A row of the rate tables: campos replace the values strLibro would give, and pasa is kept apart
// from codigos because some findings, such as 697 or 718, are reported while the check still
// passes.
struct CasoTipo {
    const char* formato;
    Campos campos;
    Strings codigos;
    bool pasa;
};

class TiposTest : public ValidacionesTest {
protected:
    // Empties errores before the check and not after it, so a test can still read the text of the
    // last case it ran.
    void Impositivo(const CasoTipo& c)
    {
        errores.clear();
        runtime::Collection libro = colInstancias(strLibro(c.formato, c.campos), c.formato);
        EXPECT_EQ(v->booValidarTipoImpositivo("LIBRO_COM", libro, errores), c.pasa) << ::testing::PrintToString(c.campos);
        EXPECT_EQ(codigos(), c.codigos) << c.formato << " " << ::testing::PrintToString(c.campos);
    }
    // Works like Impositivo, but names the object and the property to judge, since the surcharge
    // rate lives in LIBRO_EXP.
    void Recargo(const CasoTipo& c)
    {
        errores.clear();
        runtime::Collection libro = colInstancias(strLibro(c.formato, c.campos), c.formato);
        EXPECT_EQ(v->booValidarTipoRecargoEquivalencia("LIBRO_EXP", "EXP_TIPO_RECARGO", libro, errores), c.pasa)
            << ::testing::PrintToString(c.campos);
        EXPECT_EQ(codigos(), c.codigos) << c.formato << " " << ::testing::PrintToString(c.campos);
    }
};

TEST_F(TiposTest, RateCode)
{
    // The rate comes in hundredths of a percent and the code holds T and six digits in
    // thousandths: 2100 is 21 %, times ten gives 21000, padded to 021000.
    EXPECT_EQ(printrules::clsValidaciones::strComponerCodigoTipo(2100), "T021000");
    EXPECT_EQ(printrules::clsValidaciones::strComponerCodigoTipo(520), "T005200");
    EXPECT_EQ(printrules::clsValidaciones::strComponerCodigoTipo(50), "T000500");
    EXPECT_EQ(printrules::clsValidaciones::strComponerCodigoTipo(0), "T000000");
}

TEST_F(TiposTest, RateRange)
{
    // Keys S and W lift the limit and the comparison with the quota; a lower-case t does not.
    // 10000 is exactly 100 % and still in range, so it gets as far as the list and gives 665,
    // whereas 10001 stops at 715.
    const CasoTipo cases[] = {
        {"2", {{"CLAVE_OPER", "S"}, {"TIPO_IMPOS", "99999"}, {"CUOTA_IMPUESTO", "0"}}, {}, true},
        {"2", {{"CLAVE_OPER", "t"}, {"TIPO_IMPOS", "99999"}}, {"715"}, false},
        {"2", {{"CLAVE_OPER", "W"}, {"TIPO_IMPOS", "0"}, {"CUOTA_IMPUESTO", "999999"}}, {}, true},
        {"2", {{"TIPO_IMPOS", "10000"}, {"CUOTA_IMPUESTO", "10000"}, {"BASE_IMPONIBLE", "10000"}}, {"665"}, false},
        {"2", {{"TIPO_IMPOS", "10001"}}, {"715"}, false},
    };
    for (const CasoTipo& c : cases) Impositivo(c);
    // Reads what the last row left: 10001 is shown as 100,01%, so that row must stay last.
    EXPECT_EQ(texto(1), "El tipo debe estar entre el 0 y el 100 %: Tipo impositivo: 100,01%");
}

TEST_F(TiposTest, NegativeRateIsOutOfRange)
{
    errores.clear();
    runtime::Collection libro = colInstancias(strLibro("2"), "2");
    // The negative rate is set as a number on the finished instance instead of being written in
    // the record's text; -1 is one hundredth of a percent below zero.
    Asignar(libro, "LIBRO_COM", "TIPO_IMPOS", runtime::Variant(std::int32_t{-1}));
    EXPECT_FALSE(v->booValidarTipoImpositivo("LIBRO_COM", libro, errores));
    EXPECT_EQ(codigos(), Strings{"715"});
    EXPECT_EQ(texto(1), "El tipo debe estar entre el 0 y el 100 %: Tipo impositivo: -0,01%");
}

TEST_F(TiposTest, QuotaWithoutARateAgainstTheHighestRate)
{
    // With a base of 10000 the quota allowed can be read off the rate: 21 % gives 2100 and 35 %
    // gives 3500.
    const Campos sinTipo = {{"TIPO_IMPOS", "0"}, {"BASE_IMPONIBLE", "10000"}};
    const auto con = [&](Campos p_Campos) {
        Campos c = sinTipo;
        c.insert(c.end(), p_Campos.begin(), p_Campos.end());
        return c;
    };
    // The last quota allowed and the first one above it are tried side by side: 2100 and 2101, and
    // for book F 3500 and 3501. In format 4 the excess gives 735 and passes, in format 2 it gives
    // 734 and fails. A negative quota over a negative base is accepted like the positive pair.
    const CasoTipo cases[] = {
        {"2", con({{"CUOTA_IMPUESTO", "2100"}, {"CLAVE_OPER", "A"}}), {}, true},
        {"2", con({{"CUOTA_IMPUESTO", "2101"}, {"CLAVE_OPER", "A"}}), {"734"}, false},
        {"2", con({{"CUOTA_IMPUESTO", "2101"}, {"CLAVE_OPER", "d"}}), {"734"}, false},
        {"2", con({{"CUOTA_IMPUESTO", "3500"}, {"CLAVE_LIBRO", "F"}}), {}, true},
        {"2", con({{"CUOTA_IMPUESTO", "3501"}, {"CLAVE_LIBRO", "F"}}), {"734"}, false},
        {"4", con({{"CUOTA_IMPUESTO", "2101"}}), {"735"}, true},
        {"2", con({{"CUOTA_IMPUESTO", "2100"}, {"SIGNO_CUOTA_IMPUESTO", "N"}, {"SIGNO_BASE_IMPONIBLE", "N"}}), {}, true},
    };
    for (const CasoTipo& c : cases) Impositivo(c);
}

TEST_F(TiposTest, RateWithoutQuota)
{
    // Format 3 fails with 696 where format 2 reports 697 and passes. In format 3 a base of 50
    // excuses the missing quota, while 0 and 100 do not. Key Q with a rate of 700 gives no
    // finding.
    const CasoTipo cases[] = {
        {"3", {{"CUOTA_IMPUESTO", "0"}, {"BASE_IMPONIBLE", "0"}}, {"696"}, false},
        {"3", {{"CUOTA_IMPUESTO", "0"}, {"BASE_IMPONIBLE", "50"}}, {}, true},
        {"3", {{"CUOTA_IMPUESTO", "0"}, {"BASE_IMPONIBLE", "100"}}, {"696"}, false},
        {"2", {{"CUOTA_IMPUESTO", "0"}, {"BASE_IMPONIBLE", "0"}}, {"697"}, true},
        {"2", {{"CUOTA_IMPUESTO", "0"}, {"BASE_IMPONIBLE", "100"}}, {"697"}, true},
        {"2", {{"CLAVE_OPER", "Q"}, {"TIPO_IMPOS", "700"}, {"CUOTA_IMPUESTO", "0"}}, {}, true},
    };
    for (const CasoTipo& c : cases) Impositivo(c);
}

TEST_F(TiposTest, RateMissingFromTheBooksList)
{
    // Takes the code of 21 % out of the list used for the format 3 book, so a record that was good
    // before now gives 665.
    ListaSin(prelmo::Lista::TipoImpositivoXUQRecib, "T021000");
    Impositivo({"3", {}, {"665"}, false});
    EXPECT_EQ(texto(1), "Tipo impositivo de IVA incorrecto : 21 %");
    // The issued book has its own list, where the rate still is.
    Impositivo({"2", {}, {}, true});
    // Book F is judged by other rules than the default letter: the same rate gives 709 here, not
    // 665.
    Impositivo({"2", {{"CLAVE_LIBRO", "F"}}, {"709"}, false});
    // A book letter of no list has no rate either.
    Impositivo({"2", {{"CLAVE_LIBRO", "X"}}, {"665"}, false});
}

TEST_F(TiposTest, SurchargeRate)
{
    const Campos recargo = {{"EXP_TIPO_RECARGO", "520"}, {"EXP_CUOTA_RECARGO", "520"}};
    // A row may name a field that recargo already has, such as EXP_TIPO_RECARGO. The expected
    // codes rest on the later entry winning, so the row's fields go to the end.
    const auto con = [&](Campos p_Campos) {
        Campos c = recargo;
        c.insert(c.end(), p_Campos.begin(), p_Campos.end());
        return c;
    };
    // A rate without quota (673), a quota without rate (674) and a surcharge that does not fit the
    // tax rate (718) are reported and pass. A rate of 530, which is not in the list, and a
    // surcharge with key B fail.
    const CasoTipo cases[] = {
        {"2", con({{"CLAVE_OPER", "B"}}), {"716"}, false},
        {"2", {{"CLAVE_OPER", "B"}}, {}, true},
        {"2", con({{"CLAVE_OPER", "S"}, {"EXP_TIPO_RECARGO", "99999"}}), {}, true},
        {"2", con({{"EXP_TIPO_RECARGO", "10001"}}), {"715"}, false},
        {"2", con({}), {}, true},
        {"2", con({{"TIPO_IMPOS", "1800"}, {"CUOTA_IMPUESTO", "1800"}}), {"718"}, true},
        {"2", con({{"EXP_TIPO_RECARGO", "0"}}), {"674"}, true},
        {"2", con({{"EXP_CUOTA_RECARGO", "0"}}), {"673"}, true},
        {"2", con({{"EXP_TIPO_RECARGO", "530"}}), {"699"}, false},
        {"2", {{"CLAVE_LIBRO", "F"}, {"TIPO_IMPOS", "700"}}, {}, true},
    };
    for (const CasoTipo& c : cases) Recargo(c);
    // The loop leaves the findings of its last row, so the rows whose text matters are run again.
    // The indexes 0 and 5 are positions in the table: a row put in before them shifts both.
    Recargo(cases[0]);
    EXPECT_EQ(texto(1), "Con esta clave de operación no se consigna:  Tipo del recargo de equivalencia");
    Recargo(cases[5]);
    EXPECT_EQ(texto(1), "El tipo del recargo de equivalencia no corresponde al tipo impositivo : 5,20 %");
}

TEST_F(TiposTest, NoSurchargeMustBeInTheSurchargeList)
{
    // A record without surcharge is looked up as rate zero, code T000000. It passes while the list
    // has that code and gives 699 once it is taken out.
    Recargo({"2", {}, {}, true});
    ListaSin(prelmo::Lista::TipoRecargo, "T000000");
    Recargo({"2", {}, {"699"}, false});
    EXPECT_EQ(texto(1), "Tipo del recargo de equivalencia incorrecto : 0 %");
}

}  // namespace
}  // namespace printrulestest
