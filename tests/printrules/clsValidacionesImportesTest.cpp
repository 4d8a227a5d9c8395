// The declarant's totals and the signed amounts of a record being loaded.
#include "ValidacionesFixture.h"

#include "printrules/ValidacionesComun.h"
#include "runtime/Currency.h"
#include "support/TestEnvironment.h"

namespace printrulestest {
namespace {

using Strings = std::vector<std::string>;

runtime::Variant valorMAO(const runtime::Collection& p_MAO, const char* p_strObjeto, const char* p_strPropiedad)
{
    return *p_MAO.find(p_strObjeto)->collectionPtr()->find(p_strPropiedad);
}

std::string textoMAO(const runtime::Collection& p_MAO, const char* p_strObjeto, const char* p_strPropiedad)
{
    std::string texto;
    valorMAO(p_MAO, p_strObjeto, p_strPropiedad).toString(texto);
    return texto;
}

runtime::Currency importeMAO(const runtime::Collection& p_MAO, const char* p_strObjeto, const char* p_strPropiedad)
{
    const runtime::Variant valor = valorMAO(p_MAO, p_strObjeto, p_strPropiedad);
    EXPECT_EQ(valor.kind(), runtime::VariantKind::Currency) << p_strPropiedad;
    runtime::Currency importe;
    valor.toCurrency(importe);
    return importe;
}

TEST_F(ValidacionesTest, SignedAmountsTakeTheirSign)
{
    struct Case {
        const char* signo;
        std::int64_t centesimas;  // of 250 read from the file
    };
    for (const Case& c : {Case{"", 250}, Case{"N", -250}, Case{"n", -250}}) {
        errores.clear();
        runtime::Collection mao =
            colMAO(strLibro("2", {{"SIGNO_BASE_IMPONIBLE", c.signo}, {"BASE_IMPONIBLE", "250"}}), "2");
        EXPECT_TRUE(v->booFormatearImportes("LIBRO_COM", mao, "2", errores)) << c.signo;
        EXPECT_EQ(importeMAO(mao, "LIBRO_COM", "BASE_IMPONIBLE").raw(), c.centesimas * 100) << c.signo;
        EXPECT_TRUE(errores.isEmpty());
    }
    runtime::Collection mao = colMAO(strLibro("2", {{"SIGNO_BASE_IMPONIBLE", "N"}, {"BASE_IMPONIBLE", "0"}}), "2");
    EXPECT_TRUE(v->booFormatearImportes("LIBRO_COM", mao, "2", errores));
    EXPECT_TRUE(importeMAO(mao, "LIBRO_COM", "BASE_IMPONIBLE").isZero());
}

TEST_F(ValidacionesTest, ASignThatIsNoSignIsReportedAndTheOtherAmountsStillFormat)
{
    struct Case {
        const char* signo;
        const char* normalizado;
    };
    for (const Case& c : {Case{"-", "-"}, Case{"+", "+"}, Case{"S", "S"}, Case{"s", "S"}}) {
        const char* signo = c.signo;
        errores.clear();
        runtime::Collection mao = colMAO(
            strLibro("2", {{"SIGNO_BASE_IMPONIBLE", signo}, {"BASE_IMPONIBLE", "250"}, {"CUOTA_IMPUESTO", "5250"}}),
            "2");
        EXPECT_FALSE(v->booFormatearImportes("LIBRO_COM", mao, "2", errores)) << signo;
        ASSERT_EQ(codigos(), Strings{"661"}) << signo;
        EXPECT_EQ(texto(1), std::string("Valor incorrecto en el campo: Base imponible: signo - ") +
                                c.normalizado);
        // Logged with the record being loaded, one after the last handed in.
        EXPECT_EQ(numero(1), 3);
        EXPECT_EQ(importeMAO(mao, "LIBRO_COM", "CUOTA_IMPUESTO").raw(), 525000);
    }
}

// A signed amount is the hundredths of the number its split holds, whatever
// the text: the file's digits with any number of leading zeros, up to the
// largest the currency holds, and a text that is not only digits; one beyond
// the currency is left as it was, with the box that says so, and fails the
// record.
TEST_F(ValidacionesTest, ASignedAmountIsTheHundredthsOfItsNumberWhateverItsText)
{
    struct Case {
        const char* texto;
        bool convertido;
        std::int64_t diezmilesimas;  // of the amount turned
    };
    const Case casos[] = {{"250", true, 25000},
                          {"000000012345", true, 1234500},
                          {"0", true, 0},
                          {"-250", true, -25000},
                          {"922337203685477", true, 92233720368547700},
                          {"000922337203685477", true, 92233720368547700},
                          {"922337203685478", false, 0},
                          {"1234567890123456", false, 0}};
    // Twice over: the second time every amount's place is known.
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (const Case& c : casos) {
            errores.clear();
            runtime::Collection mao = colMAO(strLibro("2", {{"BASE_IMPONIBLE", "1"}}), "2");
            auto& comun = const_cast<runtime::Collection&>(*mao.find("LIBRO_COM")->collectionPtr());
            ASSERT_TRUE(comun.replace("BASE_IMPONIBLE", runtime::Variant(c.texto)));
            // The read as currency says why an amount beyond it is not turned.
            const std::size_t cajas = testsupport::ui().boxes().size();
            if (!c.convertido) testsupport::ui().answerMessage(platform::vb::OK);
            EXPECT_EQ(v->booFormatearImportes("LIBRO_COM", mao, "2", errores), c.convertido) << c.texto;
            EXPECT_EQ(testsupport::ui().boxes().size(), cajas + (c.convertido ? 0 : 1)) << c.texto;
            if (c.convertido) EXPECT_EQ(importeMAO(mao, "LIBRO_COM", "BASE_IMPONIBLE").raw(), c.diezmilesimas) << c.texto;
            else EXPECT_EQ(textoMAO(mao, "LIBRO_COM", "BASE_IMPONIBLE"), c.texto);
        }
}

TEST_F(ValidacionesTest, UnsignedAmountsBecomeDecimalText)
{
    runtime::Collection mao =
        colMAO(strLibro("2", {{"EXP_IMPTE_METALICO", "250"}, {"EXP_IMPTE_TRANSMISIONES", "0"}}), "2");
    EXPECT_TRUE(v->booFormatearImportes("LIBRO_EXP", mao, "2", errores));
    EXPECT_EQ(textoMAO(mao, "LIBRO_EXP", "EXP_IMPTE_METALICO"), "2.50");
    EXPECT_EQ(textoMAO(mao, "LIBRO_EXP", "EXP_IMPTE_TRANSMISIONES"), "");
}

TEST_F(ValidacionesTest, DeclarantTextTotalsTakeTheirSign)
{
    runtime::Collection mao = colMAO(strDeclarante({{"SIGNO_IMP_BASE_IMPONIBLE", "N"}, {"IMP_BASE_IMPONIBLE", "500"},
                                                    {"IMP_CUOTA", "105"}}),
                                     "1");
    EXPECT_TRUE(v->booValidarImportesDeclarante("DECLARANTE", mao, errores));
    EXPECT_TRUE(v->booFormatearImportes("DECLARANTE", mao, "1", errores));
    EXPECT_EQ(textoMAO(mao, "DECLARANTE", "IMP_BASE_IMPONIBLE"), "-5.00");
    EXPECT_EQ(textoMAO(mao, "DECLARANTE", "IMP_CUOTA"), "1.05");
    EXPECT_EQ(textoMAO(mao, "DECLARANTE", "IMP_FACTURAS"), "");
    EXPECT_TRUE(errores.isEmpty());
}

TEST_F(ValidacionesTest, DeclarantTotals)
{
    struct Case {
        const char* signoCuota;
        const char* cuota;
        Strings codigos;
        const char* texto;
    };
    const Case cases[] = {
        {"", "00000000000000105", {}, ""},
        {"", "0000000000000010A", {"662"},
         "El campo debe ser numérico Importe total de la cuota del impuesto : 0000000000000010A"},
        {"X", "0000000000000010A", {"661"},
         "Valor incorrecto en el campo: Importe total de la cuota del impuesto: signo - X"},
    };
    for (const Case& c : cases) {
        errores.clear();
        runtime::Collection mao = colMAO(
            strDeclarante({{"SIGNO_IMP_CUOTA", c.signoCuota}, {"IMP_CUOTA", c.cuota}, {"SIGNO_IMP_FACTURAS", "Z"}}),
            "1");
        EXPECT_FALSE(v->booValidarImportesDeclarante("DECLARANTE", mao, errores));
        Strings esperados = c.codigos;
        // The third total is checked whatever the second gave.
        esperados.push_back("661");
        EXPECT_EQ(codigos(), esperados) << c.cuota;
        if (!c.codigos.empty()) {
            EXPECT_EQ(texto(1), c.texto);
        }
    }
}

// The sign of an amount after the record's first, judged again in record
// after record (by then its description is known to answer from its row):
// each spelling gives the same amount and the same finding every time.
TEST_F(ValidacionesTest, ALaterAmountsSignIsJudgedAlikeRecordAfterRecord)
{
    struct Case {
        const char* signo;
        std::int64_t diezmilesimas;  // of the 5250 hundredths read from the file
        const char* hallazgo;        // the sign as finding 661 shows it; null for none
    };
    const Case casos[] = {{"", 525000, nullptr},   {" ", 525000, nullptr}, {"N", -525000, nullptr},
                          {"n", -525000, nullptr}, {" N ", -525000, nullptr}, {"-", 525000, "-"},
                          {"S", 525000, "S"},      {"NN", 525000, "NN"},     {"n-", 525000, "N-"}};
    for (int vuelta = 0; vuelta < 3; ++vuelta)
        for (const Case& c : casos) {
            errores.clear();
            runtime::Collection mao =
                colMAO(strLibro("2", {{"SIGNO_BASE_IMPONIBLE", ""}, {"BASE_IMPONIBLE", "250"},
                                      {"CUOTA_IMPUESTO", "5250"}}),
                       "2");
            auto& comun = const_cast<runtime::Collection&>(*mao.find("LIBRO_COM")->collectionPtr());
            ASSERT_TRUE(comun.replace("SIGNO_CUOTA_IMPUESTO", runtime::Variant(c.signo)));
            EXPECT_EQ(v->booFormatearImportes("LIBRO_COM", mao, "2", errores), c.hallazgo == nullptr)
                << vuelta << " [" << c.signo << "]";
            EXPECT_EQ(importeMAO(mao, "LIBRO_COM", "BASE_IMPONIBLE").raw(), 25000);
            EXPECT_EQ(importeMAO(mao, "LIBRO_COM", "CUOTA_IMPUESTO").raw(), c.diezmilesimas)
                << vuelta << " [" << c.signo << "]";
            if (!c.hallazgo) {
                EXPECT_TRUE(errores.isEmpty()) << vuelta << " [" << c.signo << "]";
                continue;
            }
            ASSERT_EQ(codigos(), Strings{"661"}) << vuelta << " [" << c.signo << "]";
            EXPECT_EQ(texto(1), std::string("Valor incorrecto en el campo: Cuota del impuesto: signo - ") + c.hallazgo);
            EXPECT_EQ(numero(1), 3);
        }
}

// The ceiling of an amount of so many digits (two of them hundredths) is
// that many nines: whatever the text's length, zeros and sign.
TEST(ValidacionesComun, AnAmountPassesItsCeilingByItsDigits)
{
    struct Case {
        const char* texto;
        std::int32_t digitos;
        bool juzgado;  // false for a text that is no number or a field too short
        bool excede;
    };
    const Case casos[] = {
        // Texts the currency reads, from eight to sixteen digits and shorter.
        {"999", 3, true, false}, {"1000", 3, true, true}, {"00000999", 3, true, false}, {"00001000", 3, true, true},
        {"0000000000000999", 3, true, false}, {"0000000000001000", 3, true, true}, {"", 3, true, false},
        {" -1000 ", 3, true, true}, {"+999", 3, true, false}, {"0", 3, true, false},
        {"99999999999999", 14, true, false}, {"100000000000000", 14, true, true},
        {"922337203685477", 14, true, true}, {"922337203685477", 15, true, false},
        {"0000000000000999", 40, true, false},
        // Longer than any currency text, or beyond the currency.
        {"00000000000000000999", 3, true, false}, {"00000000000000001000", 3, true, true},
        {"922337203685478", 14, true, true}, {"9223372036854780000", 18, true, true},
        {"9223372036854780000", 19, true, false},
        // No number, or a field too short for a ceiling.
        {"12A4", 5, false, false}, {"0000000000001A00", 3, false, false}, {"1 000", 5, false, false},
        {"--1000", 5, false, false}, {"1000", 2, false, false},
    };
    for (const Case& c : casos) {
        bool excede = !c.excede;
        EXPECT_EQ(printrules::booExcedeTope(c.texto, c.digitos, excede), c.juzgado) << c.texto << " " << c.digitos;
        if (c.juzgado) {
            EXPECT_EQ(excede, c.excede) << c.texto << " " << c.digitos;
        }
    }
}

TEST_F(ValidacionesTest, AnAmountThatDoesNotConvertStaysAsItWas)
{
    runtime::Collection mao = colMAO(strLibro("2", {{"BASE_IMPONIBLE", "00000000002A0"}}), "2");
    // The dictionary's read of the text tells why it fails.
    testsupport::ui().answerMessage(1);
    EXPECT_FALSE(v->booFormatearImportes("LIBRO_COM", mao, "2", errores));
    EXPECT_EQ(textoMAO(mao, "LIBRO_COM", "BASE_IMPONIBLE"), "00000000002A0");
    EXPECT_EQ(importeMAO(mao, "LIBRO_COM", "CUOTA_IMPUESTO").raw(), 210000);
}

}  // namespace
}  // namespace printrulestest
