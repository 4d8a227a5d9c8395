// The outputs through the print engine itself: a small paper filing's copies
// written into one PDF on the library of blank forms, read back with
// poppler's tools and checked with qpdf.
#include "PresentacionFixture.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "printengine/PrintEngineComponents.h"
#include "printoutputs/ProcesadorMotor.h"
#include "support/TestEnvironment.h"

namespace printoutputstest {
namespace {

namespace fs = std::filesystem;

// The standard output of a command.
std::string salida(const std::string& p_strOrden)
{
    std::string texto;
    std::unique_ptr<FILE, int (*)(FILE*)> tubo(::popen(p_strOrden.c_str(), "r"), ::pclose);
    if (!tubo) return texto;
    char bloque[4096];
    std::size_t leidos;
    while ((leidos = std::fread(bloque, 1, sizeof bloque, tubo.get())) > 0) texto.append(bloque, leidos);
    return texto;
}

class Motor : public PresentacionTest {
protected:
    void SetUp() override
    {
        PresentacionTest::SetUp();
        ASSERT_TRUE(printengine::registerPrintEngineComponents());
        printoutputs::EntornoSalidas entorno;
        entorno.crearProcesador = &printoutputs::ProcesadorMotor::crear;
        entorno.strCarpetaWMF = (testsupport::programFolder() / "VEXDIR" / "_WMF").string();
        entorno.lngMajor = 1;
        entorno.lngMinor = 2;
        NuevaPresentacion(entorno);
    }
};

TEST_F(Motor, APaperFilingsCopiesGoIntoOnePdf)
{
    Declaracion({{"EJERCICIO", "2014"},
                 {"PERIODO", "1T"},
                 {"NIF_DECLARANTE", "B48123459"},
                 {"NOM_DECLARANTE", "EMPRESA DE PRUEBAS SL"},
                 {"NUM_REGISTROS", "2"},
                 {"IMP_BASE_IMPONIBLE", "1500.00"}});
    const std::string pdf = (testsupport::tempRoot() / "Inprimaketak" / "impresos.pdf").string();
    Parametro("F_PDF", pdf);
    ASSERT_TRUE(p->booObtenerSalidas("/d/FAC2014_T01iB4812345"));
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_NE(salida("qpdf --check '" + pdf + "' 2>&1").find("No syntax or stream encoding errors"), std::string::npos);
    // The interested party's declarant sheet, the administration's and its labels.
    const std::string info = salida("pdfinfo '" + pdf + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+3\n)"))) << info;
    const std::string texto = salida("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(texto.find("EMPRESA DE PRUEBAS SL"), std::string::npos) << texto;
    EXPECT_NE(texto.find("1.500,00"), std::string::npos) << texto;
    p->Terminar();
}

}  // namespace
}  // namespace printoutputstest
