// The filing object's life cycle, its checks of the whole filing and the
// support file: its name, its content and its copy to the target.
#include "PresentacionFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/UserInterface.h"
#include "prelmo/clsDeclaracion.h"
#include "prelmo/clsPresentador.h"
#include "support/TestEnvironment.h"

namespace printoutputstest {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each CR LF as two bytes, which the size and offset checks below count on. A
// file that cannot be opened reads as an empty string.
std::string leer(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

using Nombres = PresentacionTest;

// The letter of the period goes first in the name and its number follows in two digits, so "2T"
// gives T02 and "0A" gives A00. A number out of range for its letter becomes 00 after a message. A
// period that does not have this shape, such as "123T" or "A1", gives an empty name and no
// message.
TEST_F(Nombres, FollowTheYearThePeriodAndTheDeclarant)
{
    struct Caso {
        const char* periodo;
        const char* nombre;
        const char* caja;  // the period message, or none
    };
    const Caso casos[] = {
        {"2T", "FAC2014_T02i12345678", nullptr},
        {"5T", "FAC2014_T00i12345678", "Número de periodo erróneo '5' para una periodicidad 'T'.(Se asume 0)."},
        {"13", "FAC2014_M00i12345678", "Número de periodo erróneo '13' se asume 0"},
        {"0A", "FAC2014_A00i12345678", nullptr},
        {"1X", "FAC2014_X01i12345678", nullptr},
        {"123T", "", nullptr},
        {"A1", "", nullptr},
    };
    Presentador({{"EJERCICIO", "2014"}});
    // The year differs from the presenter's on purpose: 2014 in the expected names shows that the
    // presenter's year wins. The NIF loses its spaces and its ninth character, leaving 12345678.
    Declaracion({{"EJERCICIO", "2013"}, {"PERIODO", "2T"}, {"NIF_DECLARANTE", " 12345678z "}});
    // The period is changed inside the one stored declaration. Adding a declaration per case would
    // turn the filing into a collective one, whose name ends in "c" instead of "i" and the NIF.
    runtime::Collection& declarante =
        *p->objDeclaracion(1)->objDeclarante->colValores.find("DECLARANTE")->collectionPtr();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.periodo);
        m_Objetos.AsignarValor("DECLARANTE", "PERIODO", runtime::Variant(std::string(c.periodo)), declarante);
        // Boxes of the previous case must go before the count below, and the answer has to be set
        // before the call that shows the box.
        testsupport::ui().clear();
        if (c.caja) testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_EQ(p->strNombreFicheroSoporte(""), c.nombre);
        if (c.caja) {
            ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
            EXPECT_EQ(testsupport::ui().boxes()[0].text, c.caja);
        } else {
            EXPECT_TRUE(testsupport::ui().boxes().empty());
        }
    }
}

// With no presenter record the year comes from the declarant. The name takes eight characters of
// the NIF, so B48123459 gives B4812345.
TEST_F(Nombres, TakeTheDeclarantsYearWithoutAPresenterRecord)
{
    Declaracion({{"EJERCICIO", "2014"}, {"PERIODO", "1T"}, {"NIF_DECLARANTE", "B48123459"}});
    EXPECT_EQ(p->strNombreFicheroSoporte(""), "FAC2014_T01iB4812345");
}

// The plain name of a collective filing ends in "c"; storing it adds "E" and a six-digit number.
// The first file stays in the target folder, so the second pass has to move on from E000001 to
// E000002.
TEST_F(Nombres, SeveralDeclarationsAreStoredUnderTheNextFreeNumber)
{
    Presentador({{"EJERCICIO", "2014"}});
    for (int i = 0; i < 3; ++i)
        Declaracion({{"PERIODO", "11"}, {"NIF_DECLARANTE", std::to_string(10000000 + i) + "Z"}},
                    {registro("1", {{"EJERCICIO", "2014"}})});
    EXPECT_EQ(p->strNombreFicheroSoporte(""), "FAC2014_M11c");
    const fs::path destino = testsupport::tempRoot() / "destino";
    for (const char* esperado : {"FAC2014_M11cE000001", "FAC2014_M11cE000002"}) {
        p->CrearFicherosTemporales();
        // Starts as true so that the check for false proves that the call wrote it.
        bool cancelado = true;
        std::string ruta;
        // UNIDAD names the target: no folder dialog.
        ASSERT_TRUE(p->booSeleccionarUnidad(cancelado, errores, ruta));
        EXPECT_FALSE(cancelado);
        EXPECT_EQ(ruta, (destino / esperado).string());
        EXPECT_TRUE(fs::exists(destino / esperado));
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

using Soporte = PresentacionTest;

// Both cases run on the same filing object and differ in whether the parameter file has the XUQ
// key, which decides the ORIG_FICH_PRES digit of the presenter line.
TEST_F(Soporte, HoldsThePresenterLineThenEveryDeclarationsRecords)
{
    struct Caso {
        const char* xuq;  // nullptr: no key
        char origen;
    };
    for (const Caso c : {Caso{"s", '1'}, Caso{nullptr, '2'}}) {
        SCOPED_TRACE(c.xuq ? c.xuq : "no key");
        // The file is removed first, as otherwise the second case would still find the key written
        // by the first.
        fs::remove(m_Parametros.strFicheroParametros);
        if (c.xuq) Ini("XUQ", c.xuq);
        // Declarations, presenter records and the disk file left by the first case would otherwise
        // be added to the five lines expected in the second.
        p->colDeclaraciones.clear();
        p->objPresentador->colRegistros.clear();
        fs::remove(p->strFicheroDisco);
        p->CrearFicherosTemporales();
        Presentador({}, true);
        const std::string r1 = registro("1", {{"EJERCICIO", "2014"}});
        const std::string r2 = registro("2", {{"EJERCICIO", "2014"}});
        Declaracion({{"NIF_DECLARANTE", "11111111H"}}, {r1, r2, r2});
        Declaracion({{"NIF_DECLARANTE", "22222222J"}}, {r1});
        ASSERT_TRUE(p->booObtenerFicheroDisquette());
        const std::string soporte = leer(p->strFicheroDisco);
        // A line is 500 characters plus CR LF. One presenter line, three records of the first
        // declaration and one of the second make 5 lines, 2510 bytes; the second declaration
        // therefore starts at 4 * 502 = 2008.
        ASSERT_EQ(soporte.size(), 5u * 502u);
        std::string presentador;
        p->objPresentador->colRegistros.find(1)->toString(presentador);
        // The presenter's stored record keeps its fields; only the line changes.
        EXPECT_EQ(m_Procesador.strFTO_ExtraerCampo(presentador, "SOPORTE", "", 0), " ");
        const std::string linea = soporte.substr(0, 500);
        EXPECT_EQ(m_Procesador.strFTO_ExtraerCampo(linea, "ORIG_FICH_PRES", "", 0), std::string(1, c.origen));
        EXPECT_EQ(m_Procesador.strFTO_ExtraerCampo(linea, "SOPORTE", "", 0), "C");
        EXPECT_EQ(soporte.substr(502, 1004), r1 + "\r\n" + r2 + "\r\n");
        EXPECT_EQ(soporte.substr(4 * 502), r1 + "\r\n");
    }
}

// Removing the declaration's disk file makes the assembly fail with a message. The caller must be
// able to tell this from a user's cancel: the result is false, but the cancel flag is false too
// and the path stays empty.
TEST_F(Soporte, AFailedAssemblyIsNotACancel)
{
    Declaracion({{"NIF_DECLARANTE", "11111111H"}}, {registro("1", {})});
    fs::remove(p->objDeclaracion(1)->strFicheroDisco());
    testsupport::ui().answerMessage(platform::vb::OK);
    bool cancelado = true;
    std::string ruta;
    EXPECT_FALSE(p->booSeleccionarUnidad(cancelado, errores, ruta));
    EXPECT_FALSE(cancelado);
    EXPECT_TRUE(ruta.empty());
}

using Comprobaciones = PresentacionTest;

// In the first case the total of 2 matches the two declarations, but their NIFs are equal once
// spaces and case are ignored, so 632 is recorded and 622 is not. In the second, two distinct
// declarants against a total of 3 give 622.
TEST_F(Comprobaciones, DeclarantsOfTheFilingAgainstThePresenter)
{
    struct Caso {
        std::vector<const char*> nifs;
        const char* declarados;
        std::vector<std::string> codigos;
    };
    const Caso casos[] = {
        {{"11111111H", " 11111111h "}, "2", {"632"}},
        {{"11111111H", "22222222J"}, "3", {"622"}},
        {{"11111111H", "22222222J", "33333333P"}, "3", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.declarados);
        errores.clear();
        p->colDeclaraciones.clear();
        Presentador({{"TOT_DECLARANTES", c.declarados}});
        for (const char* nif : c.nifs) Declaracion({{"NIF_DECLARANTE", nif}});
        EXPECT_EQ(p->booValidar(errores), c.codigos.empty());
        EXPECT_EQ(codigos(), c.codigos);
    }
}

// The limit is inclusive: 50000 records pass and 50001 do not. The code is 641 with a presenter
// record and 642 without one. With F_INTERNET empty, even 60000 pass.
TEST_F(Comprobaciones, SizeOfAnInternetFilingCountsEveryRecord)
{
    struct Caso {
        const char* internet;
        std::int32_t registros;
        bool presentador;
        std::vector<std::string> codigos;
    };
    const Caso casos[] = {
        {"D.XML", 50000, true, {}},
        {"D.XML", 50001, true, {"641"}},
        {"D.XML", 50001, false, {"642"}},
        {"", 60000, true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.registros);
        errores.clear();
        p->objPresentador->colRegistros.clear();
        if (c.presentador) Presentador({{"REFERENCIA_IMP", "REF-PRES"}});
        Parametro("F_INTERNET", c.internet);
        // The counter takes an increment, so the difference to the wanted total is passed: going
        // from 50001 to 60000 adds 9999.
        p->lngIncrNumRegDeclaracion(c.registros - p->lngNumRegDeclaracion());
        EXPECT_EQ(p->booValidar_NumRegPresentación(errores), c.codigos.empty());
        EXPECT_EQ(codigos(), c.codigos);
    }
}

// The second call gets the same findings collection. It must still fail, though it adds nothing.
TEST_F(Comprobaciones, TheDeclarantsOwn642IsNotRecordedTwice)
{
    Parametro("F_INTERNET", "D.XML");
    p->lngIncrNumRegDeclaracion(50001);
    EXPECT_FALSE(p->booValidar_NumRegPresentación(errores));
    EXPECT_FALSE(p->booValidar_NumRegPresentación(errores));
    EXPECT_EQ(codigos(), std::vector<std::string>{"642"});
}

// The first declaration sets the reference values 2014 and 1T. The second differs in both and
// gives two findings, in this order; the third passes because "1t" equals "1T" when case is
// ignored.
TEST_F(Comprobaciones, YearAndPeriodOfEveryDeclarationAgainstTheFirst)
{
    Declaracion({{"EJERCICIO", "2014"}, {"PERIODO", "1T"}, {"NIF_DECLARANTE", "11111111H"}});
    Declaracion({{"EJERCICIO", "2013"}, {"PERIODO", "2T"}, {"NIF_DECLARANTE", "22222222J"}});
    Declaracion({{"EJERCICIO", "2014"}, {"PERIODO", "1t"}, {"NIF_DECLARANTE", "33333333P"}});
    EXPECT_FALSE(p->booValidarEjercicioPeriodoXML(errores));
    EXPECT_EQ(codigos(), (std::vector<std::string>{"634", "633"}));
    std::string referencia;
    hallazgo("634")->find("REFERENCIA")->toString(referencia);
    EXPECT_EQ(referencia, "REF2");
}

using CicloVida = PresentacionTest;

// 2147483647 is the largest signed 32-bit value. One more must leave the counter as it is and show
// a message, not wrap to a negative number.
TEST_F(CicloVida, TheRecordCounterRefusesAnOverflow)
{
    p->lngIncrNumRegDeclaracion(2147483647);
    testsupport::ui().answerMessage(platform::vb::OK);
    p->lngIncrNumRegDeclaracion(1);
    EXPECT_EQ(p->lngNumRegDeclaracion(), 2147483647);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Número Reg Declaración");
}

TEST_F(CicloVida, TerminarDeletesTheTemporaryFilesAndTheEnginesFolders)
{
    Declaraciones(1);
    // The paths are copied before Terminar, while the declaration can still be asked for its own.
    // The second Terminar checks that repeating it does not destroy the engine's folders again.
    const std::string disco = p->strFicheroDisco;
    const std::string declaracion = p->objDeclaracion(1)->strFicheroDisco();
    ASSERT_TRUE(fs::exists(disco));
    Parametro("COP_INT", "0");
    Parametro("COP_ADM", "0");
    ASSERT_TRUE(p->booObtenerSalidas("/destino/FAC2014_T01i10000001"));
    p->Terminar();
    EXPECT_FALSE(fs::exists(disco));
    EXPECT_FALSE(fs::exists(declaracion));
    EXPECT_EQ(g.intDestruir, 1);
    p->Terminar();
    EXPECT_EQ(g.intDestruir, 1);
}

// The period text joins two languages with " / ". For a period that is not in the list both halves
// are empty, and trimming leaves "/". The declarant's page still shows the full text of its own
// period, 1T.
TEST_F(CicloVida, APeriodMissingFromTheListReadsAsTheSeparator)
{
    Presentador({{"PERIODO", "9Z"}, {"TOT_DECLARANTES", "1"}});
    Declaraciones(1);
    Parametro("COP_ADM", "0");
    ASSERT_TRUE(p->booObtenerSalidas("/d/FAC2014_T01c"));
    ASSERT_EQ(paginas("I"), (std::vector<std::string>{"34011", "34001"}));
    // PERIODO_TEXTO of DEC340, trimmed.
    EXPECT_EQ(g.paginas[0].datos.at("K_3512"), "/");
    EXPECT_EQ(g.paginas[1].datos.at("K_3512"), "Lehen hiruhilekoa / Primer trimestre");
}

}  // namespace
}  // namespace printoutputstest
