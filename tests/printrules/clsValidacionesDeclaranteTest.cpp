// The presenter and declarant records: model, year, period and motive,
// substitutive mark, electronic code.
#include "ValidacionesFixture.h"

namespace printrulestest {
namespace {

using Strings = std::vector<std::string>;

TEST_F(ValidacionesTest, PresenterTotalsAreLookedAtOnlyWhenItsChecksPass)
{
    // The zero total of declarants accompanies a wrong model, yet only 005 is recorded: a failed
    // check ends the work before the totals are reached.
    runtime::Collection presentador = colPresentador({{"MODELO", "341"}, {"TOT_DECLARANTES", "0"}}, "01");
    EXPECT_FALSE(v->booValidarPresentador(presentador, errores));
    EXPECT_EQ(codigos(), Strings{"005"});

    // With the model right again the totals are examined, and three declarants with no relations
    // give 601. The list is emptied first because the validator adds to what it finds there.
    errores.clear();
    presentador = colPresentador({{"TOT_DECLARANTES", "3"}, {"TOT_RELACIONES", "0"}}, "01");
    EXPECT_FALSE(v->booValidarPresentador(presentador, errores));
    EXPECT_EQ(codigos(), Strings{"601"});
}

TEST_F(ValidacionesTest, DeclarantOfTheWrongYearForItsPresenter)
{
    // The presenter has to be in place before the call, since the declarant's year is compared
    // with the one loaded here.
    PresentadorCargado(colPresentador({{"EJERCICIO", "2013"}}, "01"));
    runtime::Collection declarante = colInstancias(strDeclarante(), "1");
    EXPECT_FALSE(v->booValidarCompararModelosEjercicios("DECLARANTE", declarante, errores));
    EXPECT_EQ(codigos(), Strings{"626"});
}

TEST_F(ValidacionesTest, MotiveFromThePeriod)
{
    struct Case {
        const char* periodo;
        bool calculado;
        const char* motivo;
    };
    // A month gives "D" and a quarter "V". The year code, a lower-case "2t" and an empty period
    // give no motive.
    const Case cases[] = {{"01", true, "D"}, {"2T", true, "V"}, {"0A", false, "-"}, {"2t", false, "-"}, {"", false, "-"}};
    for (const Case& c : cases) {
        // The dash is a marker: where no motive can be worked out, the function must return false
        // and leave the caller's text untouched.
        std::string motivo = "-";
        EXPECT_EQ(v->booMotivoCalculado(false, c.periodo, motivo), c.calculado) << c.periodo;
        EXPECT_EQ(motivo, c.motivo) << c.periodo;
    }
    // With the first argument true, the motive comes from the parameter file instead of the
    // period, so even "0A" succeeds and returns "R".
    FicheroParametros("S", "R");
    std::string motivo;
    EXPECT_TRUE(v->booMotivoCalculado(true, "0A", motivo));
    EXPECT_EQ(motivo, "R");
}

TEST_F(ValidacionesTest, PeriodFindings)
{
    struct Case {
        const char* xuq;
        const char* motivo;
        const char* periodo;
        Strings codigos;
    };
    // Without XUQ a month passes, a quarter gives 753 and anything else 006. With XUQ the motive
    // decides: "D" rejects quarter 3T with 731 but takes month 05, while "V" takes the quarter.
    const Case cases[] = {
        {"N", "", "01", {}},          {"N", "", "2T", {"753"}},      {"N", "", "0A", {"006"}},
        {"N", "", "2t", {"006"}},     {"N", "", "  ", {"006"}},      {"N", "", "99", {"006"}},
        {"S", "D", "3T", {"731"}},    {"S", "V", "3T", {}},          {"S", "D", "05", {}},
    };
    for (const Case& c : cases) {
        // The validator's answer depends on this section, so it is rewritten for each case before
        // the check is called.
        FicheroParametros(c.xuq, c.motivo);
        errores.clear();
        runtime::Collection declarante = colInstancias(strDeclarante({{"PERIODO", c.periodo}}), "1");
        EXPECT_EQ(v->booValidarPeriodo("DECLARANTE", declarante, errores), c.codigos.empty()) << c.periodo;
        EXPECT_EQ(codigos(), c.codigos) << c.xuq << c.motivo << " " << c.periodo;
    }
}

TEST_F(ValidacionesTest, DeclarantPeriodAgainstThePresenters)
{
    // The presenter's period is "01" and the declarant's is blank. Both codes are expected: an
    // unusable period (006) does not keep it from being compared with the presenter's (627).
    PresentadorCargado(colPresentador({}, "01"));
    runtime::Collection declarante = colInstancias(strDeclarante({{"PERIODO", "  "}}), "1");
    EXPECT_FALSE(v->booValidarPeriodo("DECLARANTE", declarante, errores));
    EXPECT_EQ(codigos(), (Strings{"006", "627"}));
}

TEST_F(ValidacionesTest, ElectronicCodeOfAMonthlyFiling)
{
    struct Case {
        const char* periodo;
        const char* codigo;
        Strings codigos;
    };
    // A monthly period needs exactly nine characters without blanks. Nothing at all, or nine
    // blanks, counts as missing (730); eight, ten or a blank in the middle counts as malformed
    // (685). A quarter asks for no code.
    const Case cases[] = {
        {"01", "ABCDEFGHI", {}},   {"01", "", {"730"}},          {"01", "         ", {"730"}},
        {"01", "ABCDEFGH", {"685"}}, {"01", "ABCD FGHI", {"685"}}, {"01", "ABCDEFGHIJ", {"685"}},
        {"2T", "", {}},
    };
    for (const Case& c : cases) {
        errores.clear();
        runtime::Collection declarante =
            colInstancias(strDeclarante({{"PERIODO", c.periodo}, {"COD_ELECTRONICO", c.codigo}}), "1");
        EXPECT_EQ(v->booValidarCodigoElectronico("DECLARANTE", declarante, errores), c.codigos.empty()) << c.codigo;
        EXPECT_EQ(codigos(), c.codigos) << "[" << c.codigo << "]";
    }
}

TEST_F(ValidacionesTest, SubstitutiveMark)
{
    struct Case {
        const char* marca;
        bool pasa;
    };
    // The mark may be empty or an "S" in either case. An explicit "N" is refused with 616 like any
    // other letter.
    for (const Case& c : {Case{"", true}, Case{"S", true}, Case{"s", true}, Case{"N", false}, Case{"X", false}}) {
        errores.clear();
        runtime::Collection declarante = colInstancias(strDeclarante({{"DECL_SUSTIT", c.marca}}), "1");
        EXPECT_EQ(v->booValidarCompSust(declarante, errores), c.pasa) << c.marca;
        EXPECT_EQ(codigos(), c.pasa ? Strings{} : Strings{"616"}) << c.marca;
    }
}

TEST_F(ValidacionesTest, CleanDeclarantPassesEveryCheck)
{
    // The other tests spoil this same base record one field at a time, so it has to pass
    // untouched; otherwise their expected codes would be mixed with findings of its own.
    runtime::Collection declarante = colInstancias(strDeclarante(), "1");
    EXPECT_TRUE(v->booValidarDeclarante(declarante, errores));
    // texto counts from 1 and needs a finding to read, hence the test for an empty list before
    // asking for it.
    EXPECT_TRUE(errores.isEmpty()) << (errores.isEmpty() ? "" : texto(1));
}

TEST_F(ValidacionesTest, NegativeTelephoneIsOnlyAWarning)
{
    // The sign takes the first of nine places, so the value keeps the usual length of a telephone
    // number. 557 is recorded, but the check still returns true.
    runtime::Collection declarante = colInstancias(strDeclarante({{"TELF_CONTACTO", "-00000001"}}), "1");
    EXPECT_TRUE(v->booValidarTelefono("DECLARANTE", declarante, errores));
    EXPECT_EQ(codigos(), Strings{"557"});
    EXPECT_EQ(texto(1), "El teléfono de contacto no es numérico");
}

}  // namespace
}  // namespace printrulestest
