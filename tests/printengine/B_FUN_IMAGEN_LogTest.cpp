#include "printengine/B_FUN_IMAGEN_Log.h"

#include "base/clsB64.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace printengine::B_FUN_IMAGEN;

std::string logLeer(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Logging on for one test; the switch is the module's, so put it back.
class ProcessingLog : public ::testing::Test {
protected:
    void SetUp() override { AsignarLogActivo(true); }
    void TearDown() override { AsignarLogActivo(false); }
};

TEST_F(ProcessingLog, EntriesCarryKindContextAndText)
{
    ListaLog lista;
    AgregarLog("Cargado", " inf ", " Ctx de Carga ", lista);
    AgregarLogError("Error al decodificar B64", "C", lista, false);
    AgregarLogError("Error al decodificar B64", "C", lista, true);
    AgregarLogInformacion("Fin", "booCargar", lista);
    ASSERT_TRUE(lista.has_value());
    const std::vector<std::string> esperado = {
        "[INF]:[ Ctx de Carga ]:Cargado",
        "[ERR]:[C]:Error al decodificar B64",
        "[ERR]:[C]:[EJEC]:Error al decodificar B64",
        "[INF]:[booCargar]:Fin",
    };
    EXPECT_EQ(*lista, esperado);
}

TEST_F(ProcessingLog, ErrorListGivesOneErrorEntryEach)
{
    ListaLog lista;
    AgregarLogErrores("X", {}, lista);
    EXPECT_FALSE(lista.has_value());
    AgregarLogErrores("X", {"uno", "dos"}, lista);
    ASSERT_TRUE(lista.has_value());
    EXPECT_EQ(*lista, (std::vector<std::string>{"[ERR]:[X]:uno", "[ERR]:[X]:dos"}));
}

TEST_F(ProcessingLog, SwitchedOffAddsNothingAndCreatesNoList)
{
    AsignarLogActivo(false);
    ListaLog nula;
    AgregarLogInformacion("texto", "C", nula);
    AgregarLogError("texto", "C", nula, true);
    EXPECT_FALSE(nula.has_value());
    ListaLog existente = std::vector<std::string>{"[INF]:[C]:antes"};
    AgregarLogInformacion("texto", "C", existente);
    EXPECT_EQ(existente->size(), 1u);
}

TEST_F(ProcessingLog, SavedLogIsTheOwnBase64OfItsLinesInWindows1252)
{
    ListaLog lista;
    AgregarLogInformacion("Año", "C", lista);
    AgregarLogError("mal", "D", lista, false);
    GuardarLog(lista, "XUQ-LOAD");
    const fs::path fichero = testsupport::installFolder() / "VEXDIR" / "XUQ-LOAD.LOG";
    ASSERT_TRUE(fs::exists(fichero));
    clsB64 b64;
    std::string bytes;
    ASSERT_TRUE(b64.booDecodificarBytes(logLeer(fichero), bytes));
    EXPECT_EQ(bytes, "[INF]:[C]:A\xF1o\r\n[ERR]:[D]:mal\r\n");
    // Own alphabet, not the standard one: "[INF]" would begin "W0lO".
    EXPECT_NE(logLeer(fichero).rfind("W0lO", 0), 0u);
    // Saving keeps the list.
    EXPECT_EQ(lista->size(), 2u);
    // Nothing of the plain text is left in the temporary folder.
    for (const auto& entrada : fs::directory_iterator(testsupport::tempFolder()))
        EXPECT_NE(entrada.path().filename().string().rfind("XUQ", 0), 0u) << entrada.path();
}

TEST_F(ProcessingLog, SavingANullListWritesAnEmptyLog)
{
    const fs::path fichero = testsupport::installFolder() / "VEXDIR" / "XUQ-SAVE.LOG";
    fs::create_directories(fichero.parent_path());
    std::ofstream(fichero) << "viejo";
    GuardarLog(ListaLog(), "XUQ-SAVE");
    ASSERT_TRUE(fs::exists(fichero));
    EXPECT_EQ(fs::file_size(fichero), 0u);
}

}  // namespace
