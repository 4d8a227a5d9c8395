// The internet route: the parts handed to the generator, the file's header
// and findings, and the printed sheet.
#include "PresentacionFixture.h"

#include <filesystem>

#include "base/PrinterSeam.h"
#include "platform/UserInterface.h"
#include "prelmo/clsPresentador.h"
#include "support/TestEnvironment.h"

namespace printoutputstest {
namespace {

namespace fs = std::filesystem;

class Internet : public PresentacionTest {
protected:
    void SetUp() override
    {
        PresentacionTest::SetUp();
        fichero = (testsupport::tempRoot() / "MOD340.XUQ").string();
        Parametro("F_INTERNET", fichero);
    }
    std::string fichero;
};

constexpr const char* kIdentificador = "K_3401";
constexpr const char* kNif = "K_3402";
constexpr const char* kLitPeriodo = "K_3405";
constexpr const char* kSustitutiva = "K_3414";
constexpr const char* kVersionInternet = "K_3420";
constexpr const char* kCuenta = "K_3424";
constexpr const char* kNomFichero = "K_3425";
constexpr const char* kTamaño = "K_3427";

TEST_F(Internet, AnIndividualFilingIsOneDeclarationPartWithThePageFile)
{
    const std::string r1 = registro("1", {{"EJERCICIO", "2014"}});
    const std::string r2 = registro("2", {{"EJERCICIO", "2014"}});
    Declaracion({{"EJERCICIO", "2014"}, {"PERIODO", "0a"}, {"NIF_DECLARANTE", "11111111H"}, {"DECL_SUSTITUTIVA", "s"}},
                {r1, "   ", r2});
    ASSERT_TRUE(p->booObtenerInternet(errores, false));
    ASSERT_EQ(g.partes.size(), 1u);
    const Parte& parte = g.partes[0];
    EXPECT_FALSE(parte.booPresentador);
    EXPECT_FALSE(parte.strFicheroPaginas.empty());
    EXPECT_EQ(parte.datos.at(kIdentificador), "AITORTZAILEA / DECLARANTE");
    EXPECT_EQ(parte.datos.at(kLitPeriodo), "Urtekoa / Anual");
    EXPECT_EQ(parte.datos.at(kSustitutiva), "X");
    EXPECT_EQ(parte.datos.at(kCuenta), "($0001$CUENTA$)");
    // The blank line is left out; the declarant's record goes as telematic.
    ASSERT_EQ(parte.lineas.size(), 2u);
    EXPECT_EQ(m_Procesador.strFTO_ExtraerCampo(parte.lineas[0], "SOPORTE", "", 0), "T");
    EXPECT_EQ(parte.lineas[1], r2);
    EXPECT_EQ(g.lngPartes, 1);
    // The whole year's file code is "A", written "4".
    EXPECT_EQ(g.cabecera.at("K_442"), "4");
    EXPECT_EQ(g.cabecera.at("K_2"), "2014");
    EXPECT_EQ(g.cabecera.at(kVersionInternet), "V1.2 2-2011");
    // One step of 100 for the one declaration.
    EXPECT_EQ(m_Progreso.valores.at(1), 100);
    // The cover sheet and the internet sheet, each in its own document.
    EXPECT_EQ(g.documentos, (std::vector<std::string>{"I", "I"}));
    ASSERT_EQ(g.paginas.size(), 2u);
    EXPECT_EQ(g.paginas[0].codigo, "34021");
    EXPECT_EQ(g.paginas[1].codigo, "34005");
    EXPECT_EQ(g.paginas[1].titulo, "Modelo 340 - Hoja Internet");
    EXPECT_EQ(g.paginas[1].datos.at(kVersionInternet), "OV1.2 2-2011");
    // The file's name as its box holds it: the whole path when it is
    // shorter, else "/..." and as much of the path's end as fills the box.
    const auto ancho = static_cast<std::size_t>(m_Objetos.lngNumero("INTERNET", "XML_NOM_FIC_AJUSTADO"));
    ASSERT_GT(ancho, std::string("/.../MOD340.XUQ").size());
    EXPECT_EQ(g.paginas[1].datos.at(kNomFichero),
              fichero.size() < ancho ? fichero : "/..." + fichero.substr(fichero.size() - (ancho - 4)));
    EXPECT_EQ(titulos(), std::vector<std::string>{"MOD340"});
    // The page file holds the cover sheet's page record.
    EXPECT_NE(fs::file_size(parte.strFicheroPaginas), 0u);
}

// A collective filing of n declarations: the presenter's part, then one
// part per declaration, each carrying the presenter's identification.
void colectiva(const Grabacion& g, const Progreso& progreso, int n, std::int64_t paso)
{
    ASSERT_EQ(g.partes.size(), static_cast<std::size_t>(n + 1));
    EXPECT_TRUE(g.partes[0].booPresentador);
    EXPECT_FALSE(g.partes[0].strFicheroPaginas.empty());
    EXPECT_EQ(g.partes[0].datos.at(kIdentificador), "AURKEZLEA / PRESENTADOR");
    // The presenter's boxes under their alternative counters.
    EXPECT_EQ(g.partes[0].datos.at("K_1"), "B48123459");
    ASSERT_EQ(g.partes[0].lineas.size(), 1u);
    for (int i = 1; i <= n; ++i) {
        EXPECT_FALSE(g.partes[i].booPresentador);
        EXPECT_TRUE(g.partes[i].strFicheroPaginas.empty());
        EXPECT_EQ(g.partes[i].datos.at(kNif), "B48123459");
        EXPECT_EQ(g.partes[i].datos.at(kCuenta), "($000" + std::to_string(i + 1) + "$CUENTA$)");
    }
    EXPECT_EQ(g.lngPartes, n + 1);
    EXPECT_EQ(progreso.valores.at(1), paso);
}

TEST_F(Internet, ACollectiveFilingOfThreeStartsWithThePresentersPart)
{
    Presentador({{"NIF_PRESENTADOR", "B48123459"}, {"NOMBRE_PRESENTADOR", "ASESORIA"}, {"PERIODO", "1T"}});
    Declaraciones(3);
    ASSERT_TRUE(p->booObtenerInternet(errores, true));
    colectiva(g, m_Progreso, 3, 25);
    EXPECT_EQ(m_Procesador.strFTO_ExtraerCampo(g.partes[0].lineas[0], "ORIG_FICH_PRES", "", 0), "N");
    EXPECT_EQ(m_Procesador.strFTO_ExtraerCampo(g.partes[0].lineas[0], "SOPORTE", "", 0), "T");
    // One cover page per part, the presenter's first, then the sheet.
    EXPECT_EQ(paginas("I"), (std::vector<std::string>{"34021", "34021", "34021", "34021", "34005"}));
}

TEST_F(Internet, SevenDeclarationsShareTheProgressInStepsOfTwelve)
{
    Presentador({{"NIF_PRESENTADOR", "B48123459"}});
    Declaraciones(7);
    ASSERT_TRUE(p->booObtenerInternet(errores, true));
    colectiva(g, m_Progreso, 7, 12);
}

TEST_F(Internet, RefusedFilesBecomeFindingsOfTheRun)
{
    struct Caso {
        const char* error;
        const char* hallazgo;
    };
    for (const Caso c : {Caso{"E1", "105"}, Caso{"E2", "106"}, Caso{"E3", "107"}, Caso{"", "107"}}) {
        SCOPED_TRACE(c.hallazgo);
        errores.clear();
        g.strCodigo = c.error;
        if (*c.error == '\0') g.strCodigo = " ";
        EXPECT_FALSE(p->booGenerarFicheroInternet(errores));
        ASSERT_EQ(codigos(), std::vector<std::string>{c.hallazgo});
        std::string referencia;
        hallazgo(c.hallazgo)->find("REFERENCIA")->toString(referencia);
        EXPECT_EQ(referencia, "----------");
    }
}

TEST_F(Internet, TooManyDeclarationsGive105WithTheirNumber)
{
    Presentador({});
    Declaraciones(101);
    g.strCodigo = "E1";
    EXPECT_FALSE(p->booObtenerInternet(errores, true));
    EXPECT_EQ(g.lngPartes, 102);
    ASSERT_EQ(codigos(), std::vector<std::string>{"105"});
    std::string numero;
    hallazgo("105")->find("CORRELATIVO")->toString(numero);
    EXPECT_EQ(numero, "101");
    // No sheet without a file.
    EXPECT_EQ(g.documentos.size(), 1u);
}

TEST_F(Internet, TheSheetShowsTheFilesSizeInTheFixedForm)
{
    Declaraciones(1);
    g.lngTamaño = 1234567;
    ASSERT_TRUE(p->booObtenerInternet(errores, false));
    EXPECT_EQ(g.paginas.back().datos.at(kTamaño), "1.234.567");
}

TEST_F(Internet, WithAPdfFileTheSheetGoesIntoIt)
{
    Declaraciones(1);
    Parametro("F_PDF", "/tmp/hoja.pdf");
    ASSERT_TRUE(p->booObtenerInternet(errores, false));
    EXPECT_TRUE(g.trabajos.empty());
    EXPECT_EQ(g.pdf, std::vector<std::string>{"I"});
    EXPECT_EQ(g.strPdfGuardado, "/tmp/hoja.pdf");
    EXPECT_FALSE(g.booPdfAbierto);
}

// The default printer is asked for only when the sheet goes to a printer.
TEST_F(Internet, OnlyASheetForAPrinterAsksForTheDefaultPrinter)
{
    for (const bool enPdf : {true, false}) {
        SCOPED_TRACE(enPdf);
        int preguntas = 0;
        base::installPrinterSource([&] {
            ++preguntas;
            return base::PrinterSet{{"Oficina", "Planta 2"}, "Planta 2"};
        });
        ValoresDeLaPrueba(false);
        Parametro("F_INTERNET", fichero);
        Parametro("F_PDF", enPdf ? "/tmp/hoja.pdf" : "");
        NuevaPresentacion(entorno());
        g = Grabacion();
        Declaraciones(1);
        ASSERT_TRUE(p->booObtenerInternet(errores, false));
        if (enPdf) {
            EXPECT_TRUE(g.trabajos.empty());
            EXPECT_EQ(preguntas, 0);
        } else {
            ASSERT_EQ(g.trabajos.size(), 1u);
            EXPECT_EQ(g.trabajos[0].impresora, "Planta 2");
            EXPECT_EQ(preguntas, 1);
        }
    }
}

TEST_F(Internet, TerminarDeletesThePageFileTheGeneratorNeverTook)
{
    Declaraciones(1);
    g.strCodigo = "E2";
    EXPECT_FALSE(p->booObtenerInternet(errores, false));
    ASSERT_EQ(g.partes.size(), 1u);
    const std::string paginas = g.partes[0].strFicheroPaginas;
    ASSERT_TRUE(fs::exists(paginas));
    p->Terminar();
    EXPECT_FALSE(fs::exists(paginas));
}

}  // namespace
}  // namespace printoutputstest
