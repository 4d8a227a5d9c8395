/*
 * Checks the processing log from the building of entries to the saved file. Entries are gathered
 * in an optional list that starts null and is created by the first entry, while a switch held by
 * the module decides whether anything is added. Saving writes the list to a .LOG file under VEXDIR
 * in the install folder, encoded with the Base64 of clsB64. The fixture turns the switch on before
 * each test and off after it, so the tests do not depend on their order.
 */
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
namespace plog = printengine::B_FUN_IMAGEN;

// Reads in binary so that line ends and encoded bytes arrive unchanged.
std::string logLeer(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Logging on for one test; the switch is the module's, so put it back.
class ProcessingLog : public ::testing::Test {
protected:
    void SetUp() override { plog::AsignarLogActivo(true); }
    void TearDown() override { plog::AsignarLogActivo(false); }
};

TEST_F(ProcessingLog, EntriesCarryKindContextAndText)
{
    plog::ListaLog lista;
    // The kind is trimmed and capitalised, " inf " becoming INF, but the context keeps its blanks.
    plog::AgregarLog("Cargado", " inf ", " Ctx de Carga ", lista);
    plog::AgregarLogError("Error al decodificar B64", "C", lista, false);
    // The last argument being true puts the [EJEC] mark between context and text; the entry before
    // has the same text without it.
    plog::AgregarLogError("Error al decodificar B64", "C", lista, true);
    plog::AgregarLogInformacion("Fin", "booCargar", lista);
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
    plog::ListaLog lista;
    // No errors means no entry, and the list stays null instead of becoming an empty one.
    plog::AgregarLogErrores("X", {}, lista);
    EXPECT_FALSE(lista.has_value());
    plog::AgregarLogErrores("X", {"uno", "dos"}, lista);
    ASSERT_TRUE(lista.has_value());
    EXPECT_EQ(*lista, (std::vector<std::string>{"[ERR]:[X]:uno", "[ERR]:[X]:dos"}));
}

TEST_F(ProcessingLog, SwitchedOffAddsNothingAndCreatesNoList)
{
    // Undoes what SetUp did, so both a null list and one with an entry can be tried with the
    // switch off.
    plog::AsignarLogActivo(false);
    plog::ListaLog nula;
    plog::AgregarLogInformacion("texto", "C", nula);
    plog::AgregarLogError("texto", "C", nula, true);
    EXPECT_FALSE(nula.has_value());
    plog::ListaLog existente = std::vector<std::string>{"[INF]:[C]:antes"};
    plog::AgregarLogInformacion("texto", "C", existente);
    EXPECT_EQ(existente->size(), 1u);
}

TEST_F(ProcessingLog, SavedLogIsTheOwnBase64OfItsLinesInWindows1252)
{
    plog::ListaLog lista;
    plog::AgregarLogInformacion("Año", "C", lista);
    plog::AgregarLogError("mal", "D", lista, false);
    plog::GuardarLog(lista, "XUQ-LOAD");
    const fs::path fichero = testsupport::installFolder() / "VEXDIR" / "XUQ-LOAD.LOG";
    ASSERT_TRUE(fs::exists(fichero));
    clsB64 b64;
    std::string bytes;
    ASSERT_TRUE(b64.booDecodificarBytes(logLeer(fichero), bytes));
    // In Windows-1252 the ñ is the single byte F1, where UTF-8 would have two. Each entry, the
    // last included, ends in CR LF.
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
    // Old content is put there first, so a size of zero proves that the file was rewritten. The
    // unnamed stream closes at the end of the statement, before GuardarLog opens the same file.
    std::ofstream(fichero) << "viejo";
    plog::GuardarLog(plog::ListaLog(), "XUQ-SAVE");
    ASSERT_TRUE(fs::exists(fichero));
    EXPECT_EQ(fs::file_size(fichero), 0u);
}

}  // namespace
