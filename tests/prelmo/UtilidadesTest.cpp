// The print module's small procedures: the version text, the run's
// reference, the sequential output file, and the base library's record-value
// conversions and printed paths.
#include "base/QLG_FOR.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "prelmo/FuncionesBasicas.h"
#include "prelmo/clsFicSalida.h"
#include "prelmo/clsReferencia.h"
#include "runtime/Date.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

std::string contenido(const std::string& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Utilidades, VersionText)
{
    using prelmo::FuncionesBasicas::strTextoVersion;
    EXPECT_EQ(strTextoVersion(false, "2011", 1, 0, 0), "V1.0 2-2011");
    EXPECT_EQ(strTextoVersion(true, "2011", 1, 0, 3), "V1.0.3 1-2011");
    EXPECT_EQ(strTextoVersion(true, "   ", 1, 0, 0), "V1.0 1");
}

TEST(Utilidades, IniKeysAreReadWithoutRegardToCase)
{
    const std::string ini = (testsupport::tempRoot() / "A.INI").string();
    {
        std::ofstream out(ini, std::ios::binary);
        out << "[Parametros]\r\nXUQ=S\r\nLARGO=" << std::string(300, 'x') << "\r\n";
    }
    using prelmo::FuncionesBasicas::strLeerIni;
    EXPECT_EQ(strLeerIni(ini, "PARAMETROS", "xuq", "N"), "S");
    EXPECT_EQ(strLeerIni(ini, "PARAMETROS", "OTRA", "N"), "N");
    EXPECT_EQ(strLeerIni((testsupport::tempRoot() / "NO.INI").string(), "P", "K", "def"), "def");
    EXPECT_EQ(strLeerIni(ini, "Parametros", "LARGO", "").size(), 254u);
}

TEST(Utilidades, OemTextBecomesTheProgramsText)
{
    // 0xA4 is ñ in the OEM code page.
    EXPECT_EQ(prelmo::FuncionesBasicas::strOemAnsi("A\xA4" "B"), "AñB");
}

TEST(Utilidades, AReferenceIsThirteenCharactersFromTheMoment)
{
    runtime::Date momento;
    ASSERT_TRUE(runtime::Date::fromParts(31, 12, 2014, 23, 59, 58, momento));
    const platform::FixedClock reloj(momento);
    // Below one half the letter form, from one half the digit form.
    std::vector<double> letras(20, 0.1), digitos(20, 0.9);
    prelmo::clsReferencia conLetras(&reloj, std::make_unique<platform::SequenceRandomSource>(letras));
    prelmo::clsReferencia conDigitos(&reloj, std::make_unique<platform::SequenceRandomSource>(digitos));
    const std::string a = conLetras.strValor();
    const std::string b = conDigitos.strValor();
    ASSERT_EQ(a.size(), 13u);
    ASSERT_EQ(b.size(), 13u);
    EXPECT_EQ(a.substr(0, 4), "XUQ ");
    // Second, hour, day, month, minute, year as digits.
    EXPECT_EQ(b.substr(4, 6), "831294");
    for (const std::string& r : {a, b})
        for (char c : r.substr(4)) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << r;
    EXPECT_NE(a.substr(4, 6), b.substr(4, 6));

    prelmo::clsReferencia otra(&reloj, std::make_unique<platform::SequenceRandomSource>(letras));
    otra.strPrefijo("AB");
    otra.intLongitud(10);
    EXPECT_EQ(otra.strValor().substr(0, 4), "AB  ");
    otra.strPrefijo("ABCDEF");
    otra.strPrefijo("");
    otra.intLongitud(20);
    const std::string larga = otra.strValor();
    EXPECT_EQ(larga.size(), 20u);
    EXPECT_EQ(larga.substr(0, 4), "ABCD");
}

TEST(Utilidades, TheOutputFileWritesOneLinePerRecord)
{
    const std::string fichero = (testsupport::tempRoot() / "SALIDA.TXT").string();
    {
        std::ofstream out(fichero, std::ios::binary);
        out << "antiguo\r\n";
    }
    {
        prelmo::clsFicSalida rapido;
        ASSERT_TRUE(rapido.booAbrir(fichero, true));
        EXPECT_EQ(contenido(fichero), "");
        EXPECT_TRUE(rapido.booGuardarRegistro("UNO"));
        EXPECT_TRUE(rapido.booGuardarRegistro(""));
        EXPECT_TRUE(rapido.booGuardarRegistro("AÑO"));
        rapido.Cerrar();
        rapido.Cerrar();
    }
    EXPECT_EQ(contenido(fichero), "UNO\r\n\r\nA\xD1O\r\n");
    prelmo::clsFicSalida lento;
    ASSERT_TRUE(lento.booAbrir(fichero, false));
    EXPECT_TRUE(lento.booGuardarRegistro("DOS"));
    EXPECT_EQ(contenido(fichero), "UNO\r\n\r\nA\xD1O\r\nDOS\r\n");

    prelmo::clsFicSalida fallido;
    testsupport::ui().answerMessage(1);
    testsupport::ui().answerMessage(1);
    EXPECT_FALSE(fallido.booAbrir((testsupport::tempRoot() / "NO" / "X.TXT").string(), true));
    EXPECT_FALSE(fallido.booGuardarRegistro("X"));
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
    EXPECT_EQ(testsupport::ui().boxes()[1].title, "");
}

// Fast mode leaves the file with its own records only, whatever was there:
// nothing, an empty file (the declaration's disk file) or a longer one.
TEST(Utilidades, TheOutputFileInFastModeHoldsOnlyItsRecords)
{
    const struct {
        const char* nombre;
        bool existe;
        const char* previo;
    } casos[] = {{"no file", false, ""}, {"an empty file", true, ""}, {"a longer file", true, "ANTIGUO Y MAS LARGO\r\n"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const std::string fichero = (testsupport::tempRoot() / "RAPIDO.TXT").string();
        std::remove(fichero.c_str());
        if (caso.existe) std::ofstream(fichero, std::ios::binary) << caso.previo;
        {
            prelmo::clsFicSalida rapido;
            ASSERT_TRUE(rapido.booAbrir(fichero, true));
            EXPECT_TRUE(rapido.booGuardarRegistro("UNO"));
        }
        EXPECT_EQ(contenido(fichero), "UNO\r\n");
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// A write that fails in fast mode is shown as the system tells it, with the
// file, by a later record of the run, and that record fails.
TEST(Utilidades, AFailedWriteOfTheOutputFileIsShown)
{
    const std::string fichero = (testsupport::tempRoot() / "LLENO.TXT").string();
    testsupport::ui().clear();
    testsupport::ui().answerMessage(1);
    bool fallido = false;
    {
        testsupport::FileSizeLimit lleno(100000);
        ASSERT_TRUE(lleno.active());
        prelmo::clsFicSalida rapido;
        ASSERT_TRUE(rapido.booAbrir(fichero, true));
        for (int n = 0; n < 20000 && !fallido; ++n) fallido = !rapido.booGuardarRegistro(std::string(500, 'x'));
        rapido.Cerrar();
    }
    EXPECT_TRUE(fallido);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "El archivo es demasiado grande: " + fichero);
}

TEST(Utilidades, RecordValuesIntoMemory)
{
    EXPECT_TRUE(QLG_FOR::booMAO_VAL(" x "));
    EXPECT_TRUE(QLG_FOR::booMAO_VAL("S"));
    for (const char* no : {"N", "1", ""}) EXPECT_FALSE(QLG_FOR::booMAO_VAL(no)) << no;
    EXPECT_EQ(QLG_FOR::lngMAO_VAL("000123"), 123);
    EXPECT_EQ(QLG_FOR::strMAO_VAL("  abc  "), "abc");
    EXPECT_EQ(QLG_FOR::curMAO_MEM("1234.567", 2).raw(), 12345700);
    EXPECT_EQ(QLG_FOR::curMAO_MEM("", 2).raw(), 0);
}

TEST(Utilidades, DatesNormalised)
{
    struct Case {
        const char* texto;
        const char* esperado;
    };
    const Case cases[] = {{" 1/2/14 ", "01/02/2014"}, {"12/5", "12/05/2000"}, {"31/02/2014", "31/02/2014"},
                          {"32/01/2014", ""},         {"00/01/2014", ""},   {"01/13/2014", ""},
                          {"01/01/10000", ""},        {"", ""},             {"99999999999/1/2014", ""}};
    for (const Case& c : cases) EXPECT_EQ(QLG_FOR::strFecha_DDMMAAAA(c.texto), c.esperado) << c.texto;
}

TEST(Utilidades, PathsFitTheirPrintedWidth)
{
    const std::string ruta = "C:/Archivos/Programa/Datos/fichero.xml";
    ASSERT_EQ(ruta.size(), 38u);
    struct Case {
        int ancho;
        std::string esperado;
    };
    const Case cases[] = {{39, ruta},
                          {38, "C:/...hivos/Programa/Datos/fichero.xml"},
                          {30, "C:/...ograma/Datos/fichero.xml"},
                          {17, "C:/...fichero.xml"},
                          {16, "fichero.xml"},
                          {11, "fichero.xml"},
                          {10, std::string(10, '#')}};
    for (const Case& c : cases) EXPECT_EQ(QLG_FOR::strAjustarRuta(ruta, c.ancho), c.esperado) << c.ancho;
}

}  // namespace
