// The operation date, the register number and the operation key.
#include "ValidacionesFixture.h"

namespace printrulestest {
namespace {

using Strings = std::vector<std::string>;

struct CasoOperacion {
    const char* periodo;
    const char* formato;
    Campos campos;
    bool fueraPeriodo;
    Strings codigos;
    bool pasa;
};

class OperacionTest : public ValidacionesTest {
protected:
    void Comprobar(const CasoOperacion& c)
    {
        Declarante({{"PERIODO", c.periodo}});
        errores.clear();
        runtime::Collection libro = colInstancias(strLibro(c.formato, c.campos), c.formato);
        EXPECT_EQ(v->booValidarFechaOperacion("LIBRO_COM", "FECHA_OPER", c.fueraPeriodo, libro, errores), c.pasa)
            << ::testing::PrintToString(c.campos);
        EXPECT_EQ(codigos(), c.codigos) << c.periodo << " " << ::testing::PrintToString(c.campos);
    }
};

TEST_F(OperacionTest, MissingOperationDate)
{
    const CasoOperacion cases[] = {
        {"01", "2", {{"FECHA_OPER", "0"}, {"CLAVE_OPER", "E"}}, false, {"664"}, false},
        {"01", "2", {{"FECHA_OPER", "0"}, {"CLAVE_OPER", "e"}}, false, {}, true},
        {"01", "2", {{"FECHA_OPER", "0"}, {"CLAVE_OPER", "D"}}, false, {"706"}, true},
        {"01", "2", {{"FECHA_OPER", "0"}, {"CLAVE_OPER", "S"}}, false, {}, true},
        {"01", "2", {{"FECHA_OPER", "0"}, {"CLAVE_OPER", "S"}, {"FECHA_EXPED", "0"}}, false, {"745"}, false},
        {"01", "2", {{"FECHA_OPER", "20141315"}, {"CLAVE_OPER", "E"}}, false, {"664"}, false},
        {"01", "3", {{"FECHA_OPER", "0"}, {"CLAVE_OPER", "D"}}, true, {"664"}, false},
    };
    for (const CasoOperacion& c : cases) Comprobar(c);
    Comprobar(cases[0]);
    EXPECT_EQ(texto(1), "Falta la fecha de operación - Fecha de la operación : 0");
}

TEST_F(OperacionTest, OperationDateThatIsNoDay)
{
    Comprobar({"01", "2", {{"FECHA_OPER", "20140230"}}, false, {"653"}, false});
}

TEST_F(OperacionTest, OperationDateAgainstTheIssueDate)
{
    const CasoOperacion cases[] = {
        {"1T", "2", {{"CLAVE_OPER", "S"}, {"FECHA_EXPED", "20140310"}, {"FECHA_OPER", "20140311"}}, false, {"748"}, false},
        {"1T", "2", {{"CLAVE_OPER", "s"}, {"FECHA_EXPED", "20140310"}, {"FECHA_OPER", "20140310"}}, false, {}, true},
        {"1T", "3", {{"CLAVE_OPER", ""}, {"FECHA_EXPED", "20140201"}, {"FECHA_OPER", "20100131"}}, false, {"719"}, true},
        {"1T", "3", {{"CLAVE_OPER", ""}, {"FECHA_EXPED", "20140201"}, {"FECHA_OPER", "20100201"}}, false, {}, true},
        {"1T", "3", {{"CLAVE_OPER", "C"}, {"FECHA_EXPED", "20140201"}, {"FECHA_OPER", "20140420"}}, false, {"701"}, true},
    };
    for (const CasoOperacion& c : cases) Comprobar(c);
}

// An operation before its invoice may be up to four years older, to the same
// day and month; a start that names no day of the calendar (the 29th of
// February of a common year) or an issue date that names none admits none.
TEST_F(OperacionTest, FourYearsBeforeTheIssueDateCountAsCalendarDays)
{
    const CasoOperacion cases[] = {
        {"1T", "3", {{"CLAVE_OPER", ""}, {"FECHA_EXPED", "20120229"}, {"FECHA_OPER", "20080229"}}, false, {}, true},
        {"1T", "3", {{"CLAVE_OPER", ""}, {"FECHA_EXPED", "20120229"}, {"FECHA_OPER", "20080228"}}, false, {"719"}, true},
        {"1T", "3", {{"CLAVE_OPER", ""}, {"FECHA_EXPED", "21040229"}, {"FECHA_OPER", "21000301"}}, false, {"719"}, true},
        {"1T", "3", {{"CLAVE_OPER", ""}, {"FECHA_EXPED", "20140231"}, {"FECHA_OPER", "20140101"}}, false, {"719"}, true},
        {"1T", "3", {{"CLAVE_OPER", ""}, {"FECHA_EXPED", "20140201"}, {"FECHA_OPER", "20140201"}}, false, {}, true},
        {"1T", "3", {{"CLAVE_OPER", "S"}, {"FECHA_EXPED", "20140231"}, {"FECHA_OPER", "20140101"}}, false, {}, true},
        {"1T", "3", {{"CLAVE_OPER", "C"}, {"FECHA_EXPED", "20131231"}, {"FECHA_OPER", "20140401"}}, false, {"701"},
         true},
        {"1T", "3", {{"CLAVE_OPER", "C"}, {"FECHA_EXPED", "20131231"}, {"FECHA_OPER", "20140331"}}, false, {}, true},
    };
    for (const CasoOperacion& c : cases) Comprobar(c);
}

TEST_F(OperacionTest, EarlierOperationsWindow)
{
    const CasoOperacion cases[] = {
        {"2T", "3", {{"CLAVE_OPER", ""}, {"FECHA_EXPED", "20100610"}, {"FECHA_OPER", "20100615"}}, true, {}, true},
        {"2T", "3", {{"CLAVE_OPER", ""}, {"FECHA_EXPED", "20100310"}, {"FECHA_OPER", "20100315"}}, true, {"728"}, false},
        {"2T", "4", {{"CLAVE_OPER", ""}, {"FECHA_EXPED", "20040610"}, {"FECHA_OPER", "20040615"}}, true, {}, true},
        {"2T", "4", {{"CLAVE_OPER", ""}, {"FECHA_EXPED", "20040310"}, {"FECHA_OPER", "20040315"}}, true, {"729"}, false},
        {"2T", "2", {{"CLAVE_OPER", "E"}, {"FECHA_OPER", "20140115"}}, false, {"725"}, false},
        {"  ", "2", {{"CLAVE_OPER", "E"}, {"FECHA_OPER", "20140115"}}, false, {}, true},
    };
    for (const CasoOperacion& c : cases) Comprobar(c);
}

TEST_F(OperacionTest, CashCriterionRecordIsNotJudgedByThePeriod)
{
    Comprobar({"2T", "2", {{"CLAVE_OPER", "Z"}, {"FECHA_OPER", "20140115"}, {"EXP_FECHA_COBRO", "20140420"}}, true, {},
               true});
}

TEST_F(OperacionTest, RegisterNumber)
{
    struct Case {
        const char* numero;
        bool pasa;
    };
    for (const Case& c : {Case{"12", true}, Case{"   12   ", true}, Case{"", true}, Case{"1A2", false}}) {
        errores.clear();
        runtime::Collection libro = colInstancias(strLibro("2", {{"NUM_REGISTRO", c.numero}}), "2");
        EXPECT_EQ(v->booValidarNumRegistro("LIBRO_COM", libro, errores), c.pasa) << c.numero;
        EXPECT_EQ(codigos(), c.pasa ? Strings{} : Strings{"662"}) << c.numero;
    }
    EXPECT_EQ(texto(1), "El campo debe ser numérico : Número de registro");
}

TEST_F(OperacionTest, OperationKey)
{
    struct Case {
        const char* formato;
        Campos campos;
        Strings codigos;
        bool pasa;
    };
    const Case cases[] = {
        {"5", {{"CLAVE_OPER", "A"}}, {"708"}, false},
        {"5", {{"CLAVE_OPER", ""}}, {}, true},
        {"3", {{"CLAVE_OPER", "e"}}, {"649", "700"}, false},
        {"3", {{"CLAVE_OPER", "G"}, {"CLAVE_PAIS_RESID", "2"}}, {"702"}, false},
        {"2", {{"CLAVE_OPER", "g"}, {"CLAVE_PAIS_RESID", "3"}}, {"702"}, false},
        {"2", {{"CLAVE_OPER", "G"}}, {}, true},
        {"4", {{"CLAVE_OPER", "A"}}, {"649"}, false},
        // A book of no key list: its letter is reported elsewhere.
        {"2", {{"CLAVE_LIBRO", "X"}, {"CLAVE_OPER", "Y"}}, {}, true},
    };
    for (const Case& c : cases) {
        errores.clear();
        runtime::Collection libro = colInstancias(strLibro(c.formato, c.campos), c.formato);
        EXPECT_EQ(v->booValidarOperacion("LIBRO_COM", "CLAVE_OPER", libro, errores), c.pasa)
            << ::testing::PrintToString(c.campos);
        EXPECT_EQ(codigos(), c.codigos) << c.formato << " " << ::testing::PrintToString(c.campos);
    }
    errores.clear();
    runtime::Collection libro = colInstancias(strLibro("5", {{"CLAVE_OPER", "A"}}), "5");
    v->booValidarOperacion("LIBRO_COM", "CLAVE_OPER", libro, errores);
    EXPECT_EQ(texto(1), "En las operaciones intracomunitarias no se consigna: Clave de operación");
}

TEST_F(OperacionTest, CleanRecordOfEachBookPassesTheDispatch)
{
    for (const char* formato : {"2", "3", "4", "5"}) {
        errores.clear();
        Campos campos;
        if (std::string(formato) == "5") campos = {{"CLAVE_OPER", ""}};
        runtime::Collection libro = colInstancias(strLibro(formato, campos), formato);
        EXPECT_TRUE(v->booValidarLibro(libro, errores, "")) << formato;
        EXPECT_EQ(codigos(), Strings{}) << formato << (errores.isEmpty() ? "" : " " + texto(1));
    }
}

}  // namespace
}  // namespace printrulestest
