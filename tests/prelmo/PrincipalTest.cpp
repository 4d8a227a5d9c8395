#include "prelmo/Principal.h"

#include "platform/db/Database.h"
#include "printservices/PrintServiceWindows.h"
#include "printservices/clsGestorMensajes.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string path(const char* name) { return (testsupport::tempRoot() / name).string(); }

TEST(Principal, AjustarCadenaIzqPadsOrCutsByCharacters)
{
    struct Case {
        const char* texto;
        int longitud;
        const char* esperado;
    };
    const Case cases[] = {
        {"abc", 5, "abc  "}, {"abcdef", 4, "abcd"}, {"abcd", 4, "abcd"}, {"", 2, "  "},
        {"ñañá", 3, "ñañ"},  {"ñ", 3, "ñ  "},      {"abc", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prelmo::strAjustarCadenaIzq(c.texto, c.longitud), c.esperado) << c.texto << " " << c.longitud;
}

TEST(Principal, AgregarFicheroDropsOnlyTheFinalLineBreak)
{
    struct Case {
        const char* origen;
        const char* esperado;
    };
    const Case cases[] = {
        {"A\r\nB\r\n", "X\r\nA\r\nB\r\n"},
        {"A\r\nB", "X\r\nA\r\nB\r\n"},  // no final break: nothing of the text is lost
        {"AB", "X\r\nAB\r\n"},
        {"A\r\n\r\n", "X\r\nA\r\n\r\n"},
    };
    for (const Case& c : cases) {
        writeFile(path("origen.txt"), c.origen);
        writeFile(path("destino.txt"), "X\r\n");
        EXPECT_TRUE(prelmo::booAgregarFichero(path("origen.txt"), path("destino.txt"))) << c.origen;
        EXPECT_EQ(readFile(path("destino.txt")), c.esperado) << c.origen;
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST(Principal, AgregarFicheroStreamsAFileLargerThanItsBuffer)
{
    std::string origen;
    for (int i = 0; i < 30000; ++i) origen += "registro " + std::to_string(i) + "\r\n";
    writeFile(path("origen.txt"), origen);
    EXPECT_TRUE(prelmo::booAgregarFichero(path("origen.txt"), path("nuevo.txt")));
    EXPECT_EQ(readFile(path("nuevo.txt")), origen);
}

TEST(Principal, AgregarFicheroFailsOnATooShortOrMissingSource)
{
    writeFile(path("corto.txt"), "A");
    writeFile(path("destino.txt"), "X\r\n");
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(prelmo::booAgregarFichero(path("corto.txt"), path("destino.txt")));
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(prelmo::booAgregarFichero(path("falta.txt"), path("destino.txt")));
    ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Agregar Fichero");
    EXPECT_EQ(readFile(path("destino.txt")), "X\r\n");
}

TEST(Principal, AgregarRegistroAppendsOneLine)
{
    EXPECT_TRUE(prelmo::booAgregarRegistro(path("log.txt"), "uno"));
    EXPECT_TRUE(prelmo::booAgregarRegistro(path("log.txt"), "dos"));
    EXPECT_EQ(readFile(path("log.txt")), "uno\r\ndos\r\n");
}

TEST(Principal, RealizarCopiaCopiesOnlyBetweenDifferentPaths)
{
    writeFile(path("a.txt"), "contenido");
    EXPECT_TRUE(prelmo::booRealizarCopia(path("a.txt"), path("a.txt")));
    EXPECT_EQ(readFile(path("a.txt")), "contenido");
    EXPECT_TRUE(prelmo::booRealizarCopia(path("a.txt"), path("b.txt")));
    EXPECT_EQ(readFile(path("b.txt")), "contenido");
}

TEST(Principal, ReferenceDatabaseAndWorkFolder)
{
    // The test tree sets the program folder.
    EXPECT_EQ(prelmo::strBaseDatosReferencia(), (testsupport::programFolder() / "TQ340R14.MDB").string());
    const std::string carpeta = prelmo::strCarpetaTrabajo();
    EXPECT_EQ(carpeta, (testsupport::installFolder() / "VEXDIR").string());
    EXPECT_EQ(fs::status(carpeta).permissions() & fs::perms::all, fs::perms::owner_all);
}

}  // namespace

namespace {

class SinProgreso : public printservices::ProgressSink {
public:
    void strProcesoEnCurso(const std::string&) override {}
    void strProcesoGeneral(const std::string&) override {}
    void curProgreso(runtime::Currency) override {}
};

TEST(Principal, ARunThatStopsAtStartUpExitsWithFailure)
{
    printservices::installParameterDialog([](const runtime::Collection&, bool, bool& aceptar) {
        aceptar = false;
        return true;
    });
    SinProgreso progreso;
    EXPECT_EQ(prelmo::Main("", prelmo::factoriasSinInstalar(), progreso), prelmo::kSalidaFallo);
    printservices::installParameterDialog({});
}

TEST(Principal, MessageOfAMissingDataFileIsInBothLanguages)
{
    db::Database referencia;
    db::Error error;
    ASSERT_TRUE(referencia.open(prelmo::strBaseDatosReferencia(), {.readOnly = true}, error)) << error.description;
    printservices::clsGestorMensajes mensajes;
    ASSERT_TRUE(mensajes.booCargarMensajes(&referencia, "WV_MENSAJES"));
    EXPECT_FALSE(mensajes.strMensaje("504", "MEN", "C").empty());
    EXPECT_FALSE(mensajes.strMensaje("504", "MEN", "E").empty());
    EXPECT_NE(mensajes.strMensaje("504", "MEN", "C"), mensajes.strMensaje("504", "MEN", "E"));
}

}  // namespace
