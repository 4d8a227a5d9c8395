// The viewer's tree of a file: nodes at their lines' positions under the
// last node of their parent type, online-filing lines, progress and the
// failures that stop a load.
#include "viewer/ArbolVisor.h"

#include "VisorFixture.h"
#include "support/TestEnvironment.h"
#include "viewer/VisorLineas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using viewer::ArbolVisor;
using viewer::clsVisor;

// GoogleTest builds a new fixture object for each test, so each starts with its own viewer and an
// empty tree. Within one test both stay the same, and tests that load a second file call Vaciar on
// the tree in between.
class ViewerTree : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test's body from running, so no test goes on with a
    // viewer that was not prepared.
    void SetUp() override { ASSERT_TRUE(viewertest::prepararVisor(visor)); }
    // Loads into the shared tree with an empty progress function, for the tests that neither watch
    // nor cancel the load. The internet flag is off unless the test asks for online-filing lines.
    viewer::ResultadoCarga cargar(const std::string& fichero, bool internet = false)
    {
        return viewer::CargarArbolVisor(visor, fichero, internet, arbol, {});
    }
    clsVisor visor;
    ArbolVisor arbol;
};

TEST_F(ViewerTree, HangsEachRecordUnderTheLastNodeOfItsParentType)
{
    const std::string a = viewertest::registro1("12345678Z");
    const std::string b = viewertest::registro2("FAC001");
    // Seven lines give five nodes: "sin formato" and the empty line add none, yet their bytes
    // still count in the positions of the lines after them.
    const std::string fichero = viewertest::escribirFichero(
        "DATOS.340", {a, b, "sin formato", "", viewertest::registro1("87654321X"), b, viewertest::registro2("FAC002")});
    const viewer::ResultadoCarga resultado = cargar(fichero);
    ASSERT_TRUE(resultado.booCorrecto);
    EXPECT_EQ(resultado.strPrefijo, "12345678Z");
    ASSERT_EQ(arbol.nodos.size(), 5u);
    // Both type 1 records are roots. The numbers are indexes into nodos, in the order of the
    // records in the file.
    ASSERT_EQ(arbol.raices, (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(arbol.strTexto(0), "Declarante: 12345678Z");
    EXPECT_EQ(arbol.strTexto(1), "Factura: FAC001");
    // The same record b appears twice and lands under different parents: node 1 was read while
    // node 0 was the last of type 1, and node 3 after node 2 had taken that place.
    EXPECT_EQ(arbol.hijos(0), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(arbol.hijos(2), (std::vector<std::int32_t>{3, 4}));
    // Positions, not copies: each node knows where its line starts.
    const std::int64_t linea1 = static_cast<std::int64_t>(a.size() + 2);
    EXPECT_EQ(arbol.nodos[1].lngPosicion, linea1);
    // Past the second line and its two end bytes come "sin formato" with 11 + 2 bytes and the
    // empty line with just its 2, which is where the next declarant starts.
    EXPECT_EQ(arbol.nodos[2].lngPosicion, linea1 + static_cast<std::int64_t>(b.size() + 2 + 11 + 2 + 2));
    // Keys count from one and indexes from zero, so K_3 is node 2. Five nodes end at K_5, and a
    // key that names no node gives -1.
    EXPECT_EQ(arbol.intNodo("K_3"), 2);
    EXPECT_EQ(arbol.intNodo("K_6"), -1);
    EXPECT_FALSE(visor.objGesTipos->booFicheroColectivo);
}

TEST_F(ViewerTree, AnyOfTheLineEndsSeparatesTheRecords)
{
    const std::string a = viewertest::registro1("12345678Z");
    const std::string b = viewertest::registro2("FAC001");
    for (const char* fin : {"\r", "\r\n", "\n"}) {
        // The same name is used in each pass, so the file is truncated when written. The inner
        // block closes the stream, which puts all its bytes on disk before the load opens it.
        const std::string fichero = (testsupport::tempFolder() / "FINES.340").string();
        {
            // Binary mode matters: in text mode Windows would write "\n" as "\r\n", and the lone
            // LF case would not be tested.
            std::ofstream file(fichero, std::ios::binary | std::ios::trunc);
            // The last record has no line end and must still become a node.
            file << a << fin << b << fin << b;
        }
        arbol.Vaciar();
        ASSERT_TRUE(cargar(fichero).booCorrecto) << fin;
        ASSERT_EQ(arbol.nodos.size(), 3u) << fin;
        EXPECT_EQ(arbol.hijos(0), (std::vector<std::int32_t>{1, 2})) << fin;
        // The third record starts after two records and two line ends, so "\r\n" adds 4 bytes and
        // the single characters add 2.
        EXPECT_EQ(arbol.nodos[2].lngPosicion, static_cast<std::int64_t>(a.size() + b.size() + 2 * std::strlen(fin)));
    }
}

TEST_F(ViewerTree, TheFirstRecordDecidesACollectiveFile)
{
    // The collective mark belongs to the record type in the viewer, not to the file, so it stays
    // set for both loads that follow.
    visor.objGesTipos->tipo("1").booExclusivoColectivas = true;
    cargar(viewertest::escribirFichero("A.340", {viewertest::registro1("12345678Z")}));
    EXPECT_TRUE(visor.objGesTipos->booFicheroColectivo);
    arbol.Vaciar();
    // The line "nada" comes first but is no record, so the type 1 record after it is the one that
    // counts.
    cargar(viewertest::escribirFichero("B.340", {"nada", viewertest::registro1("12345678Z")}));
    EXPECT_TRUE(visor.objGesTipos->booFicheroColectivo);
    // With the mark taken off the type, the next load has to bring the flag back to false: the
    // value left by the files before must not carry over.
    visor.objGesTipos->tipo("1").booExclusivoColectivas = false;
    arbol.Vaciar();
    cargar(viewertest::escribirFichero("C.340", {viewertest::registro1("12345678Z")}));
    EXPECT_FALSE(visor.objGesTipos->booFicheroColectivo);
}

TEST_F(ViewerTree, ARecordWithoutItsParentStopsTheLoad)
{
    // Also after an earlier load: its keys name nodes that are gone.
    cargar(viewertest::escribirFichero("A.340", {viewertest::registro1("12345678Z")}));
    // Once the tree is empty, the type 1 node of the first file may no longer serve as parent for
    // the type 2 record that opens the next one.
    arbol.Vaciar();
    // The answer has to be queued before the load, because the failing load shows a message box
    // while it runs.
    testsupport::ui().answerMessage(1);
    const viewer::ResultadoCarga resultado = cargar(viewertest::escribirFichero(
        "B.340", {viewertest::registro2("FAC001"), viewertest::registro1("12345678Z")}));
    EXPECT_FALSE(resultado.booCorrecto);
    // The type 1 record on the second line could have been a root. An empty tree shows that the
    // load ended at the first line instead of skipping it.
    EXPECT_TRUE(arbol.booVacio());
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Cargar Arbol");
}

TEST_F(ViewerTree, AnOnlineFilingFileShowsOnlyItsSubrecords)
{
    // Of the five lines, two give nodes. The bare record is ignored because it is outside a
    // SUBREG, and the empty SUBREG has no record to show. "<SUBREGX>" does count, since its first
    // seven characters are "<SUBREG", and its record ends at the next "<".
    const std::string fichero = viewertest::escribirFichero(
        "XUQNET.TXT", {"<ENVIO>", viewertest::registro1("11111111H"), "<SubReg n='1'>" + viewertest::registro1("12345678Z") + "</SUBREG>",
                       "<SUBREG></SUBREG>", "<SUBREGX>" + viewertest::registro2("FAC001") + "<"});
    ASSERT_TRUE(cargar(fichero, true).booCorrecto);
    ASSERT_EQ(arbol.nodos.size(), 2u);
    EXPECT_EQ(arbol.strTexto(0), "Declarante: 12345678Z");
    EXPECT_EQ(arbol.strTexto(1), "Factura: FAC001");
}

TEST_F(ViewerTree, ProgressNeverPassesTheFileLengthAndCancelStops)
{
    const std::string fichero = (testsupport::tempFolder() / "SIN_FIN.340").string();
    {
        std::ofstream file(fichero, std::ios::binary);
        file << viewertest::registro1("12345678Z") << "\n" << viewertest::registro2("FAC001");  // no line ends
    }
    std::vector<std::int64_t> avances;
    std::int64_t total = 0;
    // The function gets the bytes read so far and the file's length. Returning false lets the load
    // go on, returning true cancels it.
    viewer::CargarArbolVisor(visor, fichero, false, arbol, [&](std::int64_t leidos, std::int64_t longitud) {
        avances.push_back(leidos);
        total = longitud;
        return false;
    });
    ASSERT_FALSE(avances.empty());
    // The first record, one byte for "\n" and the seven bytes of the second record.
    EXPECT_EQ(total, static_cast<std::int64_t>(viewertest::registro1("12345678Z").size() + 1 + 7));
    EXPECT_EQ(avances.back(), total);
    // The last line has no end, so a count that added one for it would go past the length.
    for (std::int64_t a : avances) EXPECT_LE(a, total);
    EXPECT_EQ(arbol.nodos.size(), 2u);

    arbol.Vaciar();
    // The second call asks to cancel, so one of the two records is already in the tree when the
    // load stops.
    int llamadas = 0;
    const viewer::ResultadoCarga resultado =
        viewer::CargarArbolVisor(visor, fichero, false, arbol, [&](std::int64_t, std::int64_t) { return ++llamadas == 2; });
    EXPECT_TRUE(resultado.booCancelado);
    EXPECT_EQ(arbol.nodos.size(), 1u);  // the nodes added so far stay
}

TEST(ViewerLines, AnOverlongLineIsCutAndTheNextOneRead)
{
    const std::string fichero = (testsupport::tempFolder() / "LARGA.340").string();
    {
        std::ofstream file(fichero, std::ios::binary);
        file << std::string(200000, 'x') << "\r\nsegunda\r\n";
    }
    viewer::LectorLineas lector;
    ASSERT_TRUE(lector.booAbrir(fichero));
    std::string linea;
    std::int64_t posicion = 0;
    std::int64_t leidos = 0;
    ASSERT_TRUE(lector.booLeerLinea(linea, posicion, leidos));
    // The text handed back stops at the limit, while leidos still tells the full length of the
    // line in the file.
    EXPECT_EQ(linea.size(), viewer::kLongitudMaximaLinea);
    EXPECT_EQ(leidos, 200000);  // the line's end is not counted, cut or not
    ASSERT_TRUE(lector.booLeerLinea(linea, posicion, leidos));
    EXPECT_EQ(linea, "segunda");
    // The 200000 bytes of the first line plus its CR LF: the part that was cut off is skipped, not
    // returned as further lines.
    EXPECT_EQ(posicion, 200002);
    // The line end that closes the file does not start another, empty line.
    EXPECT_FALSE(lector.booLeerLinea(linea, posicion, leidos));
    // Reaching the end does not finish the reader: it can be placed again on an earlier position
    // and read from there.
    ASSERT_TRUE(lector.booSituar(200002));
    ASSERT_TRUE(lector.booLeerLinea(linea, posicion, leidos));
    EXPECT_EQ(linea, "segunda");
}

// Every line of files short and long (around the reader's block sizes), and of
// one that grows after it was opened, comes with its position, as a plain
// split of the bytes gives them; one reader goes through all the files.
TEST(ViewerLines, EveryLineOfFilesOfAnySizeComesWithItsPosition)
{
    struct Linea {
        std::int64_t posicion;
        std::string texto;
        // Compares position and text together, so a right text at a wrong place also fails.
        bool operator==(const Linea&) const = default;
    };
    // The plain split that serves as reference. "a\r\nb" gives "a" at 0 and "b" at 3, two line
    // ends in a row give an empty line, and nothing follows a line end that closes the bytes.
    const auto partir = [](const std::string& bytes) {
        std::vector<Linea> lineas;
        for (std::size_t at = 0; at < bytes.size();) {
            std::size_t end = bytes.find_first_of("\r\n", at);
            if (end == std::string::npos) end = bytes.size();
            std::size_t next = end == bytes.size() ? end : end + 1;
            // CR LF is stepped over as one end. Without this the LF would count as an empty line
            // of its own.
            if (end < bytes.size() && bytes[end] == '\r' && next < bytes.size() && bytes[next] == '\n') ++next;
            lineas.push_back({static_cast<std::int64_t>(at), bytes.substr(at, end - at)});
            at = next;
        }
        return lineas;
    };
    // Lines of 1 to 97 bytes ended by LF, CR LF or a lone CR, to the size
    // asked; a CR LF may fall across the reader's blocks.
    const auto contenido = [](std::size_t size) {
        std::string bytes;
        const char* ends[] = {"\n", "\r\n", "\r", "\r\n", "\n"};
        for (std::size_t i = 0; bytes.size() < size; ++i) {
            // The lengths run 1, 8, 15 and so on, wrapping at 97, so line ends fall at ever
            // different distances from the block limits.
            bytes += std::string(1 + i * 7 % 97, static_cast<char>('a' + i % 26));
            bytes += ends[i % 5];
        }
        // Cutting to the exact size may leave the last line without its end, or a CR without its
        // LF.
        bytes.resize(size);
        return bytes;
    };
    struct Case {
        std::size_t size;
        std::size_t grown;  // bytes added after opening
    } cases[] = {
        {0, 0}, {1, 0}, {4095, 0}, {4096, 0}, {4097, 0}, {100000, 0}, {262143, 0}, {262144, 0},
        {262145, 0}, {700001, 0}, {10, 9000}, {5000, 300000}, {10, 0},
    };
    const std::string fichero = (testsupport::tempFolder() / "LINEAS.340").string();
    // Kept outside the loop on purpose: whatever the reader holds from one file must not show up
    // in the next, which may be shorter.
    viewer::LectorLineas lector;
    for (const Case& c : cases) {
        const std::string bytes = contenido(c.size + c.grown);
        {
            std::ofstream file(fichero, std::ios::binary | std::ios::trunc);
            // Only the first part is written before opening. With 10 + 9000 bytes the file is
            // "a\n" and "bbbbbbbb" when opened, and the CR LF of that second line arrives later.
            file << bytes.substr(0, c.size);
        }
        ASSERT_TRUE(lector.booAbrir(fichero));
        // The length is the one found on opening; the bytes appended below come after this check.
        EXPECT_EQ(lector.lngLongitud(), static_cast<std::int64_t>(c.size));
        if (c.grown) {
            std::ofstream file(fichero, std::ios::binary | std::ios::app);
            file << bytes.substr(c.size);
        }
        std::vector<Linea> leidas;
        std::string linea;
        std::int64_t posicion = 0;
        std::int64_t leidos = 0;
        while (lector.booLeerLinea(linea, posicion, leidos)) leidas.push_back({posicion, linea});
        // The split covers the appended bytes too, so the reader has to go on past the length it
        // found on opening.
        const std::vector<Linea> esperadas = partir(bytes);
        ASSERT_EQ(leidas.size(), esperadas.size()) << c.size << "+" << c.grown;
        for (std::size_t i = 0; i < leidas.size(); ++i)
            ASSERT_EQ(leidas[i], esperadas[i]) << c.size << "+" << c.grown << " line " << i;
        // Placed on a line in the middle, the reading starts again there.
        if (c.grown == 0 && esperadas.size() > 2) {
            const Linea& media = esperadas[esperadas.size() / 2];
            // The reader stands at the end of the file here, so this is a jump backwards, often
            // into another block.
            ASSERT_TRUE(lector.booSituar(media.posicion));
            ASSERT_TRUE(lector.booLeerLinea(linea, posicion, leidos));
            EXPECT_EQ((Linea{posicion, linea}), media) << c.size << "+" << c.grown;
        }
    }
}

TEST(ViewerLines, TheRecordOfAnOnlineFilingLine)
{
    struct Case {
        const char* linea;
        bool subreg;
        const char* registro;
    } cases[] = {
        {"<SUBREG>abc</SUBREG>", true, "abc"},
        {"<subreg a='1'>abc</subreg>  ", true, "abc"},
        {" <SUBREG>abc</SUBREG>", false, "abc"},  // seven characters, blank included
        {"   <SUBREG>", false, ""},  // the seven characters hold blanks
        {"<SUBRE>abc", false, ""},
        {"<SUBREG>abc", true, ""},  // no closing "<"
        {"<SUBREG><", true, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        // The two functions are checked apart because they look at different things: one at the
        // first seven characters in either case of letters, the other at the text between ">" and
        // the next "<". That is why the line with a leading blank is no SUBREG line and still
        // yields "abc".
        EXPECT_EQ(viewer::booLineaSubreg(c.linea), c.subreg) << c.linea;
        EXPECT_EQ(viewer::strRegistroXML(c.linea), c.registro) << c.linea;
    }
}

}  // namespace
