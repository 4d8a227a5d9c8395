// The issue date, the period end and the dates of a cash-criterion record.
#include "ValidacionesFixture.h"

#include <cstdio>

#include "base/QLG_FOR.h"
#include "base/QLG_STR.h"
#include "base/RegionalForms.h"
#include "printrules/ValidacionesComun.h"
#include "runtime/Text.h"
#include "validation/clsValFecha.h"

namespace printrulestest {
namespace {

using Strings = std::vector<std::string>;
using V = printrules::clsValidaciones;

// One table row. periodo belongs to the declaration, not to the book record, and fueraPeriodo is
// false unless a row says otherwise.
struct CasoFecha {
    const char* periodo;
    const char* formato;
    Campos campos;
    Strings codigos;
    bool fueraPeriodo = false;
};

class FechasTest : public ValidacionesTest {
protected:
    void Comprobar(const CasoFecha& c)
    {
        // The check takes the period from the declaration in process, so that is replaced before
        // each case. The findings are emptied afterwards, which leaves only those of the check
        // itself.
        Declarante({{"PERIODO", c.periodo}});
        errores.clear();
        runtime::Collection libro = colInstancias(strLibro(c.formato, c.campos), c.formato);
        // Starts as false, so a case that expects true proves that the check raised the flag.
        bool fuera = false;
        bool grave = false;
        // 680 is the one code here that lets the date pass. A row with only "680" expects true,
        // while any other code in the list makes the expected result false.
        for (const std::string& codigo : c.codigos) grave = grave || codigo != "680";
        EXPECT_EQ(v->booValidarFechaExped("LIBRO_COM", fuera, libro, errores), !grave)
            << ::testing::PrintToString(c.codigos);
        EXPECT_EQ(codigos(), c.codigos) << c.periodo << " " << ::testing::PrintToString(c.campos);
        EXPECT_EQ(fuera, c.fueraPeriodo) << ::testing::PrintToString(c.campos);
    }
};

TEST_F(FechasTest, MissingIssueDate)
{
    // Whether a zero date is allowed depends on both book and key: "S" excuses it in format "2"
    // but not in "4". In the last row a cash amount of 500 takes away the excuse that key "E"
    // gives in the first. Format "5" goes by INT_TIPO_OPER and only warns.
    const CasoFecha cases[] = {
        {"01", "2", {{"FECHA_EXPED", "0"}, {"CLAVE_OPER", "E"}}, {}},
        {"01", "2", {{"FECHA_EXPED", "0"}, {"CLAVE_OPER", "s"}}, {}},
        {"01", "2", {{"FECHA_EXPED", "0"}, {"CLAVE_OPER", "C"}}, {"652"}},
        {"01", "3", {{"FECHA_EXPED", "0"}, {"CLAVE_OPER", "T"}}, {}},
        {"01", "3", {{"FECHA_EXPED", "0"}, {"CLAVE_OPER", "C"}}, {"652"}},
        {"01", "4", {{"FECHA_EXPED", "0"}, {"CLAVE_OPER", "S"}}, {"652"}},
        {"01", "5", {{"FECHA_EXPED", "0"}, {"INT_TIPO_OPER", "b"}}, {"680"}},
        {"01", "5", {{"FECHA_EXPED", "0"}, {"INT_TIPO_OPER", "A"}}, {}},
        {"01", "2", {{"FECHA_EXPED", "0"}, {"CLAVE_OPER", "E"}, {"EXP_IMPTE_METALICO", "500"}}, {"652"}},
    };
    for (const CasoFecha& c : cases) Comprobar(c);
    EXPECT_EQ(texto(1), "Falta la fecha de expedición: Fecha de la expedición");
}

// The recorder puts a blank between the message and its extra text, which here begins with one.
TEST_F(FechasTest, InvalidIssueDate)
{
    Comprobar({"01", "2", {{"FECHA_EXPED", "20140230"}}, {"653"}});
    EXPECT_EQ(texto(1), "Fecha incorrecta  - Fecha de expedición: 20140230");
    // A date one digit short gets the same code as an impossible day such as 30 February.
    Comprobar({"01", "2", {{"FECHA_EXPED", "2014023"}}, {"653"}});
    Idioma("E");
    Comprobar({"01", "2", {{"FECHA_EXPED", "20140230"}}, {"653"}});
    EXPECT_EQ(texto(1), "Data okerra  - Igorpen-data: 20140230");
}

TEST_F(FechasTest, IssueDateAgainstThePeriod)
{
    // 2T of 2014 runs from April to June. An issued invoice of March gives 686, while a received
    // one from 2012 passes under key "C" and not under "t". Format "4" reaches back to 1 April
    // 2004, ten years before the period begins; the day before gives 712. A blank period is not
    // compared at all, and the reversed "T2" puts even 15 May outside.
    const CasoFecha cases[] = {
        {"2T", "2", {{"CLAVE_OPER", "C"}, {"FECHA_EXPED", "20140315"}}, {"686"}},
        {"2T", "2", {{"CLAVE_OPER", "C"}, {"FECHA_EXPED", "20140615"}}, {}},
        {"2T", "3", {{"CLAVE_OPER", "C"}, {"FECHA_EXPED", "20121115"}}, {}},
        {"2T", "3", {{"CLAVE_OPER", ""}, {"FECHA_EXPED", "20100315"}}, {"687"}, true},
        {"2T", "3", {{"CLAVE_OPER", "t"}, {"FECHA_EXPED", "20121115"}}, {"686"}},
        {"2T", "4", {{"CLAVE_OPER", "C"}, {"FECHA_EXPED", "20040401"}}, {}},
        {"2T", "4", {{"CLAVE_OPER", "C"}, {"FECHA_EXPED", "20040331"}}, {"712"}},
        {"1T", "3", {{"CLAVE_LIBRO", "S"}, {"CLAVE_OPER", "C"}, {"FECHA_EXPED", "20140601"}}, {"687"}},
        {"  ", "2", {{"CLAVE_OPER", "C"}, {"FECHA_EXPED", "20100315"}}, {}},
        {"T2", "2", {{"CLAVE_OPER", "C"}, {"FECHA_EXPED", "20140515"}}, {"686"}},
        {"T2", "3", {{"CLAVE_OPER", "C"}, {"FECHA_EXPED", "20140515"}}, {"687"}},
    };
    for (const CasoFecha& c : cases) Comprobar(c);
    // Run again because the text wanted is the first row's, and each run empties the findings.
    Comprobar(cases[0]);
    EXPECT_EQ(texto(1), "La fecha de expedición no pertenece al periodo de la declaración  - Fecha de la expedición: "
                        "15/03/2014");
}

TEST_F(FechasTest, PeriodEndAndLeapYears)
{
    struct Case {
        const char* periodo;
        const char* fin;
    };
    // Unlike the period test below, this function accepts lower case and swapped characters: "T4"
    // and "a0" both end on 31/12/2014. An unknown code is not refused but gives a date with zeros,
    // so "13" becomes 00/13/2014, which callers must not take for a real day.
    const Case cases[] = {{"1t", "31/03/2014"}, {"T4", "31/12/2014"}, {"a0", "31/12/2014"},
                          {"02", "28/02/2014"}, {"13", "00/13/2014"}, {"XX", "00/00/2014"}};
    for (const Case& c : cases) EXPECT_EQ(V::strFechaFinPeriodo(c.periodo), c.fin) << c.periodo;
    // A century is a leap year only if 400 divides it, so 2000 is one and 1900 is not. Year 0
    // counts as no leap year, although the arithmetic alone would make it one.
    for (const std::int16_t anio : {2000, 2012}) EXPECT_TRUE(V::booEsBisiesto(anio)) << anio;
    for (const std::int16_t anio : {1900, 2014, 0}) EXPECT_FALSE(V::booEsBisiesto(anio)) << anio;
}

TEST_F(FechasTest, PeriodTestComparesTheCodeAsItStands)
{
    struct Case {
        const char* fecha;
        const char* periodo;
        bool dentro;
        std::int32_t primerMes;
    };
    // The first month is reported whenever the code is recognised, even if the date falls outside:
    // July against 2T gives false and 4. The codes "2t", "T2" and "0" are not recognised and give
    // 0. In the 2013 case the month agrees and only the year rejects it.
    const Case cases[] = {
        {"20140515", "2T", true, 4},  {"20140715", "2T", false, 4}, {"20140515", "2t", false, 0},
        {"20140515", "T2", false, 0}, {"20141231", "0A", true, 1},  {"20140515", "05", true, 5},
        {"20130515", "05", false, 5}, {"20140515", "0", false, 0},
    };
    for (const Case& c : cases) {
        // The marker -1 is no possible answer, so an expected 0 shows that the function really
        // wrote it.
        std::int32_t mes = -1;
        EXPECT_EQ(v->booFechaDentroPeriodo(c.fecha, c.periodo, mes), c.dentro) << c.fecha << " " << c.periodo;
        EXPECT_EQ(mes, c.primerMes) << c.periodo;
    }
}

TEST_F(FechasTest, IntervalIncludesBothBounds)
{
    // The dates are day-first texts but are compared as dates: 31/03/2010 is one day too early,
    // though its text sorts after both bounds. A bound with month 00 or an empty date gives false,
    // not an error.
    EXPECT_TRUE(V::booFecha_Intervalo("01/04/2010", "01/04/2010", "01/04/2014"));
    EXPECT_TRUE(V::booFecha_Intervalo("01/04/2014", "01/04/2010", "01/04/2014"));
    EXPECT_FALSE(V::booFecha_Intervalo("31/03/2010", "01/04/2010", "01/04/2014"));
    EXPECT_FALSE(V::booFecha_Intervalo("15/05/2012", "01/00/2010", "01/00/2014"));
    EXPECT_FALSE(V::booFecha_Intervalo("", "01/04/2010", "01/04/2014"));
}

// Cash-criterion records with their collection or payment date, period 1T
// (end 31/03/2014); the base record has issue and operation date 15/01/2014.
TEST_F(FechasTest, CashCriterionDates)
{
    // A lower-case "z" is a cash key here, as its 769 for a collection after 31/03/2014 shows. An
    // issue date after the collection gives 770, or 771 for a payment in the received book. Two
    // rows zero FECHA_OPER so that the base operation date plays no part. Operation date
    // 05/04/2014 is later than both the collection and the period's end, hence two codes.
    const CasoFecha cases[] = {
        {"1T", "2", {{"CLAVE_OPER", "Z"}, {"EXP_FECHA_COBRO", "20140120"}}, {}},
        {"1T", "2", {{"CLAVE_OPER", "z"}, {"EXP_FECHA_COBRO", "20140420"}}, {"769"}},
        {"1T", "2", {{"CLAVE_OPER", "Z"}, {"FECHA_EXPED", "20140125"}, {"EXP_FECHA_COBRO", "20140120"}}, {"770"}},
        {"1T", "3", {{"CLAVE_OPER", "Z"}, {"FECHA_EXPED", "20140125"}, {"FECHA_OPER", "0"},
                     {"REC_FECHA_PAGO", "20140120"}}, {"771"}},
        {"1T", "2", {{"CLAVE_OPER", "1"}, {"FECHA_EXPED", "20131215"}, {"EXP_FECHA_COBRO", "20140120"}}, {"772"}},
        {"1T", "2", {{"CLAVE_OPER", "Z"}, {"FECHA_EXPED", "20121215"}, {"FECHA_OPER", "0"},
                     {"EXP_FECHA_COBRO", "20140120"}}, {"772", "773"}},
        {"1T", "3", {{"CLAVE_OPER", "Z"}, {"FECHA_OPER", "20140125"}, {"REC_FECHA_PAGO", "20140120"}}, {"775"}},
        {"1T", "2", {{"CLAVE_OPER", "Z"}, {"FECHA_OPER", "20140405"}, {"EXP_FECHA_COBRO", "20140120"}},
         {"774", "776"}},
        {"1T", "2", {{"CLAVE_OPER", "Z"}, {"FECHA_OPER", "20121231"}, {"EXP_FECHA_COBRO", "20140120"}}, {"777"}},
        {"1T", "2", {{"CLAVE_OPER", "Z"}, {"FECHA_EXPED", "20081231"}, {"EXP_FECHA_COBRO", "20140120"}},
         {"772", "778"}},
    };
    for (const CasoFecha& c : cases) Comprobar(c);
    Comprobar(cases[2]);
    EXPECT_EQ(texto(1), "La fecha de expedición es posterior a la de cobro  - Fecha de la expedición: 25/01/2014");
    // This row records two findings, and the text compared is that of the first, 774.
    Comprobar(cases[7]);
    EXPECT_EQ(texto(1), "La fecha de operación es posterior a la de cobro  - 05/04/2014");
}

// The dates a record stores (eight digits) are read in place; every helper
// must give what the general reading gives: the text turned round to
// DDMMYYYY through strFecha_DDMMAAAA and clsValFecha, the month and year
// of the digits, and DescomponerFecha of the calendar text.
TEST_F(FechasTest, StoredDatesReadInPlaceAsTheGeneralReadingReadsThem)
{
    // Spoilt texts come first: blanks or a tab at the ends, seven or nine characters, hyphens,
    // signs, and in "2O140315" a letter O where a zero belongs. The loops below add the regular
    // ones.
    Strings fechas = {"",          " 20140315", "20140315 ", "2014031",  "201403150", "2014-3-15",
                      "2O140315",  "-2014031",  "+2014031",  "2014 315", "20140315\t"};
    const char* const anios[] = {"0000", "0001", "0029", "0030", "0050", "0051", "0099", "0100", "0999",
                                 "1499", "1500", "1900", "2000", "2012", "2014", "2100", "2400", "2500",
                                 "2501", "9999"};
    // Months 0 and 13 and days 0 and 32 are included so that impossible dates are compared too.
    // Twenty years by 14 months by 33 days make 9240 texts besides the 11 above.
    for (const char* anio : anios)
        for (int mes = 0; mes <= 13; ++mes)
            for (int dia = 0; dia <= 32; ++dia) {
                char texto[16];
                std::snprintf(texto, sizeof texto, "%s%02d%02d", anio, mes, dia);
                fechas.push_back(texto);
            }
    // Turns "20140315" into "15032014". Only the trimmed length is tested, so "2O140315" is turned
    // round as well and left for the general reading to judge, while any other length gives an
    // empty text.
    const auto vuelta = [](const std::string& p_strFecha) {
        const std::string t = runtime::trim(p_strFecha);
        return t.size() == 8 ? t.substr(6, 2) + t.substr(4, 2) + t.substr(0, 4) : std::string();
    };
    const auto valor = [](const std::string& p_strTexto) {
        return static_cast<std::int32_t>(regional::Val(p_strTexto));
    };
    // Calendar texts no stored date would produce: one-digit parts, short or long years, hyphens,
    // outer blanks and letters. The loop below adds those of the stored dates.
    Strings calendarios = {"",           "1/3/2014",    "15/03/14",    "15-03-2014", "15/03/2014 ",
                           " 15/03/2014", "15/03/20145", "15/3/02014",  "aa/bb/cccc", "15/03/0050"};
    for (const std::string& fecha : fechas) {
        const std::string ddmmaaaa = vuelta(fecha);
        EXPECT_EQ(V::strFechaCalendario(fecha), ddmmaaaa.empty() ? "" : QLG_FOR::strFecha_DDMMAAAA(ddmmaaaa))
            << fecha;
        // A new validator for each date, so nothing is carried over from the one before.
        validation::clsValFecha general;
        general.strValor(ddmmaaaa);
        EXPECT_EQ(V::booValidarFecha(fecha), general.booVal_Correcto()) << fecha;
        const std::string t = runtime::trim(fecha);
        // Taking a substring from position 4 of a shorter text would throw, so a text under six
        // characters counts as month 0, which lies in no quarter.
        const std::int32_t mesGeneral = t.size() >= 6 ? valor(t.substr(4, 2)) : 0;
        const std::int32_t anioGeneral = valor(t.substr(0, std::min<std::size_t>(4, t.size())));
        std::int32_t primerMes = -1;
        // The day plays no part in this expectation: 20140400 and 20140632 are no real dates, yet
        // they count as inside 2T because year and month fit. Callers have to check the date's
        // validity separately.
        EXPECT_EQ(v->booFechaDentroPeriodo(fecha, "2T", primerMes),
                  anioGeneral == 2014 && mesGeneral >= 4 && mesGeneral <= 6)
            << fecha;
        // Every eight-character text also serves as a calendar date, valid or not, so "20140230"
        // is taken apart below as 30/02/2014.
        if (ddmmaaaa.size() == 8)
            calendarios.push_back(ddmmaaaa.substr(0, 2) + "/" + ddmmaaaa.substr(2, 2) + "/" + ddmmaaaa.substr(4));
    }
    for (const std::string& calendario : calendarios) {
        // The two sets start from different values. If either function left a number unwritten, -1
        // or -2 would remain and the comparison would fail instead of agreeing by accident.
        std::int16_t d = -1, m = -1, a = -1, dg = -2, mg = -2, ag = -2;
        printrules::DescomponerFechaCalendario(calendario, d, m, a);
        QLG_STR::DescomponerFecha(calendario, dg, mg, ag);
        EXPECT_TRUE(d == dg && m == mg && a == ag) << calendario << ": " << d << " " << m << " " << a;
    }
}

}  // namespace
}  // namespace printrulestest
