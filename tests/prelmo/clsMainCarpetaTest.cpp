// A print module run started on its own, without a filing that holds the
// work folder for it: it waits while another run holds the folder, saying
// why, and stops with a grave finding and a box in the run's language when
// the user gives up; once it holds the folder it puts back what a killed
// run left in its support folder and says so in its log.
#include "RunFixture.h"

#include "platform/FolderLock.h"
#include "platform/Process.h"
#include "printservices/clsGestorMensajes.h"
#include "support/TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using prelmotest::RunFixture;

class CarpetaDeTrabajo : public RunFixture {
protected:
    std::string mensaje(const char* p_strCodigo, const char* p_strTipo, const char* p_strIdioma)
    {
        printservices::clsGestorMensajes mensajes;
        EXPECT_TRUE(mensajes.booCargarMensajes(m_Dtb.get(), "WV_MENSAJES"));
        return mensajes.strMensaje(p_strCodigo, p_strTipo, p_strIdioma);
    }
    static std::string leer(const fs::path& p_Ruta)
    {
        std::ifstream in(p_Ruta, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
};

TEST_F(CarpetaDeTrabajo, ARunWaitsWhileAnotherHoldsTheFolderAndStopsSayingWhyWhenGivenUp)
{
    struct Caso {
        const char* nombre;
        const char* idioma;
        bool seLibera;  // the other run ends while this one waits
    };
    const Caso casos[] = {{"given up", "C", false}, {"given up, in Basque", "E", false}, {"waited for", "C", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const fs::path vexdir = testsupport::installFolder() / "VEXDIR";
        fs::create_directories(vexdir);
        std::ofstream(vexdir / "XUQPAR.TXT", std::ios::binary) << "de la otra";
        auto otra = std::make_unique<platform::FolderLock>();
        int error = 0;
        ASSERT_EQ(otra->tryTake(testsupport::installFolder().string(), error), platform::FolderLock::Outcome::Taken);
        int rondas = 0;
        m_Guion.fnCancelar = [&] {
            if (++rondas < 3) return false;
            if (c.seLibera) otra.reset();
            return !c.seLibera;
        };
        const std::size_t cajas = testsupport::ui().boxes().size();
        // The box that stops the run, or the stand-in outputs' "Soporte generado".
        testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_EQ(ejecutar({declarante(1), libro('E')}, {{"IDIOMA", c.idioma}}), c.seLibera);
        m_Guion.fnCancelar = nullptr;
        ASSERT_FALSE(m_Progreso.empty());
        EXPECT_EQ(m_Progreso.front(), mensaje("313", "MEN", c.idioma));
        if (c.seLibera) {
            EXPECT_EQ(buscar("311"), nullptr);
            EXPECT_NE(leer(vexdir / "XUQPAR.TXT"), "de la otra");
        } else {
            const std::string parada = mensaje("311", "GRV", c.idioma);
            ASSERT_FALSE(parada.empty());
            ASSERT_EQ(testsupport::ui().boxes().size(), cajas + 1);
            EXPECT_EQ(testsupport::ui().boxes().back().text.rfind(parada, 0), 0u);
            bool grave = false;
            for (const prelmotest::Hallazgo& h : m_Hallazgos)
                grave = grave || ((h.tipo == "GRV" || h.tipo == "GRAVE") && h.descripcion.find(parada.substr(0, 20)) != std::string::npos);
            EXPECT_TRUE(grave) << m_strLog;
            EXPECT_EQ(m_Guion.intSalidas, 0);
            EXPECT_EQ(leer(vexdir / "XUQPAR.TXT"), "de la otra");
        }
    }
    EXPECT_NE(mensaje("313", "MEN", "C"), mensaje("313", "MEN", "E"));
    EXPECT_NE(mensaje("311", "GRV", "C"), mensaje("311", "GRV", "E"));
}

TEST_F(CarpetaDeTrabajo, WhatAKilledRunLeftInTheSupportFolderIsPutBackAndLogged)
{
    const fs::path soportes = testsupport::installFolder() / "Soportes";
    fs::create_directories(soportes);
    const fs::path soporte = soportes / "FAC2014_T01iB4812345";
    std::ofstream(soporte, std::ios::binary) << "anterior";
    platform::Process terminado;
    ASSERT_TRUE(terminado.start("/bin/true", {}));
    const std::string pid = std::to_string(terminado.id());
    terminado.wait();
    fs::create_hard_link(soporte, soportes / (".FAC2014_T01iB4812345." + pid + ".0.kept"));
    fs::remove(soporte);
    std::ofstream(soporte, std::ios::binary) << "parcial";
    std::ofstream(soportes / ("~FAC2014_T01iB4812345." + pid + ".0.tmp"), std::ios::binary) << "parc";
    testsupport::ui().answerMessage(platform::vb::OK);  // the stand-in outputs' "Soporte generado"
    EXPECT_TRUE(ejecutar({declarante(1), libro('E')}, {{"UNIDAD", soportes.string()}}));
    EXPECT_EQ(leer(soporte), "anterior");
    std::vector<std::string> nombres;
    for (const auto& e : fs::directory_iterator(soportes)) nombres.push_back(e.path().filename().string());
    EXPECT_EQ(nombres, std::vector<std::string>{"FAC2014_T01iB4812345"});
    const prelmotest::Hallazgo* aviso = buscar("312");
    ASSERT_NE(aviso, nullptr) << m_strLog;
    EXPECT_EQ(aviso->tipo, "AVI");
}

}  // namespace
