// The lines of a data file as the reading takes them: each byte's text found
// by table must be what the character-set conversion and the official-file
// clean-up give the line, and the lines read ahead on their own thread must
// be those a plain line-by-line read gives, in order, with their positions,
// their cut and their failure.
#include "ImportFixture.h"

#include "formats/FormatosComun.h"
#include "formats/FormatsSnapshot.h"
#include "importer/LineReadAhead.h"
#include "importer/RegistrosImportados.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/TextLineReader.h"
#include "screens/FCC_PAN.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace {

// The reading of a line done the long way: the whole line converted, then
// cleaned up.
std::string decodedTheLongWay(const std::string& bytes, bool ascii)
{
    std::string texto = ascii ? platform::toUtf8(platform::CodePage::Ansi, platform::oemToAnsi(bytes))
                              : platform::toUtf8(platform::CodePage::Ansi, bytes);
    FCC::booConvertir_Cadena_HOST(texto, true, true, true, true);
    return texto;
}

TEST(LineText, EveryByteAndMixedLinesReadAsTheLongWayReadsThem)
{
    std::vector<std::string> lineas = {"", "PLAIN RECORD 0001", std::string(500, ' ')};
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        lineas.push_back(std::string(1, c));
        // At the start, inside and at the end of a plain record.
        lineas.push_back(std::string(1, c) + "ABC 123");
        lineas.push_back("ABC" + std::string(1, c) + "123");
        lineas.push_back("ABC 123" + std::string(1, c) + std::string(1, c));
        // In a record of the official length, about the stretches the
        // reading takes at once.
        for (const std::size_t at : {0, 15, 16, 17, 31, 32, 250, 483, 484, 499}) {
            std::string larga(500, 'x');
            larga[at] = c;
            lineas.push_back(larga);
        }
    }
    std::mt19937 azar(340);
    for (int n = 0; n < 400; ++n) {
        std::string linea(azar() % 600, ' ');
        // Mostly plain text, as records are, with any byte now and then.
        for (char& c : linea) c = static_cast<char>(azar() % 8 == 0 ? azar() % 256 : 32 + azar() % 95);
        lineas.push_back(linea);
        // Only plain text, small letters too.
        for (char& c : linea) c = static_cast<char>(32 + azar() % 95);
        lineas.push_back(linea);
    }
    std::string reused = "left over from a longer line before this one";
    for (const bool ascii : {false, true}) {
        for (const std::string& linea : lineas) {
            const std::string esperado = decodedTheLongWay(linea, ascii);
            EXPECT_EQ(importer::decodeRecord(linea, ascii), esperado) << ascii << " [" << linea << "]";
            importer::decodeRecordInto(linea, ascii, reused);
            EXPECT_EQ(reused, esperado) << ascii << " [" << linea << "]";
        }
    }
}

struct Leida {
    std::string texto;
    std::size_t bytes;
    std::int64_t inicio;
    bool overlong;
    bool operator==(const Leida&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Leida& l)
{
    return out << l.inicio << (l.overlong ? " cut " : " ") << l.bytes << " [" << l.texto << "]";
}

constexpr std::size_t kLimite = 300;

std::vector<Leida> lineByLine(const std::string& ruta, bool ascii)
{
    platform::TextLineReader lector(kLimite);
    std::string error;
    EXPECT_TRUE(lector.open(ruta, error)) << error;
    std::vector<Leida> out;
    std::string bytes;
    while (lector.next(bytes))
        out.push_back({importer::decodeRecord(bytes, ascii), bytes.size(), lector.lineStart(), lector.overlong()});
    return out;
}

std::vector<Leida> readAhead(const std::string& ruta, bool ascii, std::size_t workers)
{
    platform::TextLineReader lector(kLimite);
    std::string error;
    EXPECT_TRUE(lector.open(ruta, error)) << error;
    importer::LineReadAhead adelante(lector, ascii, nullptr, workers);
    std::vector<Leida> out;
    while (importer::LineReadAhead::Line* l = adelante.next()) {
        out.push_back({l->texto, l->bytes, l->inicio, l->overlong});
        // The reading takes the text away; the block must not care.
        l->texto.clear();
    }
    return out;
}

TEST(LineReadAhead, GivesTheLinesALineByLineReadGives)
{
    // Many rings of blocks; lines ended by CR LF, a lone CR or nothing, a
    // lone LF kept inside, empty lines, lines over the limit (rejected by the
    // reading) and bytes of either character set.
    std::mt19937 azar(56);
    std::string contenido;
    for (int n = 0; n < 9000; ++n) {
        const unsigned tipo = azar() % 10;
        std::string linea;
        if (tipo == 0) linea = std::string(kLimite + azar() % 700, 'L');
        else if (tipo == 1) linea = std::string(kLimite, 'X');
        else if (tipo != 2) {
            linea.resize(azar() % 120);
            for (char& c : linea) c = static_cast<char>(azar() % 6 == 0 ? 128 + azar() % 128 : 32 + azar() % 95);
            if (tipo == 3) linea += "\nLF INSIDE";
        }
        contenido += linea;
        const unsigned fin = azar() % 4;
        contenido += fin == 0 ? "\r" : "\r\n";
    }
    contenido += "LAST LINE WITHOUT ITS END";
    for (const std::string& bytes : {contenido, std::string(), std::string("\r\n\r\r\n"), std::string("solo")}) {
        const std::string ruta = (testsupport::tempRoot() / "adelante.txt").string();
        std::ofstream(ruta, std::ios::binary | std::ios::trunc) << bytes;
        for (const bool ascii : {false, true}) {
            const std::vector<Leida> esperadas = lineByLine(ruta, ascii);
            // The text made on the reading thread, or on workers.
            for (const std::size_t workers : {0, 3}) {
                const std::vector<Leida> leidas = readAhead(ruta, ascii, workers);
                ASSERT_EQ(leidas.size(), esperadas.size()) << bytes.size();
                for (std::size_t i = 0; i < leidas.size(); ++i)
                    ASSERT_EQ(leidas[i], esperadas[i]) << "line " << i + 1 << " workers " << workers;
            }
        }
    }
}

// Blocks are made as the reading first reaches them: files that end just
// before, at and after a block and the whole ring, and that go round it.
TEST(LineReadAhead, EveryBlockCountReadsAsLineByLine)
{
    constexpr std::size_t kBloque = importer::LineReadAhead::kLinesPerBlock;
    constexpr std::size_t kAnillo = kBloque * importer::LineReadAhead::kBlocks;
    for (const std::size_t lineas : {std::size_t{1}, kBloque - 1, kBloque, kBloque + 1, 3 * kBloque + 7,
                                     kAnillo - 1, kAnillo, kAnillo + 1, 2 * kAnillo + kBloque / 2}) {
        std::string contenido;
        for (std::size_t n = 0; n < lineas; ++n) contenido += "L" + std::to_string(n) + (n % 7 ? "\r\n" : "\xF1\r\n");
        const std::string ruta = (testsupport::tempRoot() / "bloques.txt").string();
        std::ofstream(ruta, std::ios::binary | std::ios::trunc) << contenido;
        const std::vector<Leida> esperadas = lineByLine(ruta, false);
        ASSERT_EQ(esperadas.size(), lineas);
        for (const std::size_t workers : {0, 3}) {
            const std::vector<Leida> leidas = readAhead(ruta, false, workers);
            ASSERT_EQ(leidas.size(), esperadas.size()) << lineas << " lines, workers " << workers;
            for (std::size_t i = 0; i < leidas.size(); ++i)
                ASSERT_EQ(leidas[i], esperadas[i]) << "line " << i + 1 << " of " << lineas << ", workers " << workers;
        }
    }
}

TEST(LineReadAhead, AReadFailureComesAsTheLineByLineReadRaisesIt)
{
    // A folder opens but gives no bytes.
    const std::string carpeta = (testsupport::tempRoot() / "una_carpeta").string();
    std::filesystem::create_directories(carpeta);
    std::string esperado;
    {
        platform::TextLineReader lector;
        std::string error;
        ASSERT_TRUE(lector.open(carpeta, error)) << error;
        std::string bytes;
        try {
            lector.next(bytes);
            FAIL() << "no failure";
        } catch (const platform::Failure& f) {
            esperado = std::to_string(f.number()) + " " + f.what();
        }
    }
    for (const std::size_t workers : {0, 3}) {
        platform::TextLineReader lector;
        std::string error;
        ASSERT_TRUE(lector.open(carpeta, error)) << error;
        importer::LineReadAhead adelante(lector, false, nullptr, workers);
        try {
            adelante.next();
            FAIL() << "no failure";
        } catch (const platform::Failure& f) {
            EXPECT_EQ(std::to_string(f.number()) + " " + f.what(), esperado);
        }
        // Once said, the reading is over.
        EXPECT_EQ(adelante.next(), nullptr);
    }
}

TEST(LineReadAhead, StoppingEarlyLetsTheThreadGo)
{
    const std::string ruta = (testsupport::tempRoot() / "largo.txt").string();
    {
        std::ofstream out(ruta, std::ios::binary);
        for (int n = 0; n < 50000; ++n) out << "LINE " << n << "\r\n";
    }
    for (const std::size_t workers : {0, 3}) {
        platform::TextLineReader lector;
        std::string error;
        ASSERT_TRUE(lector.open(ruta, error)) << error;
        {
            importer::LineReadAhead adelante(lector, false, nullptr, workers);
            for (int n = 0; n < 10; ++n) {
                const importer::LineReadAhead::Line* l = adelante.next();
                ASSERT_NE(l, nullptr);
                EXPECT_EQ(l->texto, "LINE " + std::to_string(n));
            }
        }
        // The reader is the caller's again, short of the end.
        EXPECT_LT(lector.position(), static_cast<std::int64_t>(std::filesystem::file_size(ruta)));
    }
}

// With a copy of the formats, each line comes with the clean format and the
// values found for it, whoever prepared it: a worker, the calling thread
// when it got there first, or the calling thread again while a worker was
// on it (a caller that takes no time keeps overtaking the workers; one that
// dawdles finds everything prepared).
TEST(LineReadAhead, GivesTheFindingsOfEachLineWhoeverPreparedIt)
{
    auto gestor = importtest::crearGestor(importtest::crearDefiniciones(testsupport::tempRoot().string()),
                                          std::make_shared<importtest::Caller>());
    const auto copia = std::make_shared<const formats::FormatsSnapshot>(*gestor->formato(0)->objGesFicheros);
    std::mt19937 azar(43);
    std::string contenido;
    for (int n = 0; n < 20000; ++n) {
        const unsigned tipo = azar() % 6;
        std::string linea = tipo == 0   ? importtest::persona("P" + std::to_string(n % 50), "NOMBRE")
                            : tipo == 1 ? importtest::cuenta("C" + std::to_string(n % 70), std::to_string(n))
                            : tipo == 2 ? importtest::cuenta("C1", "1X")
                            : tipo == 3 ? std::string(kLimite + 3, '1')
                            : tipo == 4 ? "1 \xF1" + std::to_string(n)
                                        : std::to_string(n);
        contenido += linea + "\r\n";
    }
    const std::string ruta = (testsupport::tempRoot() / "hallazgos.txt").string();
    std::ofstream(ruta, std::ios::binary | std::ios::trunc) << contenido;
    const std::vector<Leida> esperadas = lineByLine(ruta, false);
    // The fast caller meets a worker on its line only now and then: read thrice.
    for (const bool lento : {false, false, false, true}) {
        platform::TextLineReader lector(kLimite);
        std::string error;
        ASSERT_TRUE(lector.open(ruta, error)) << error;
        importer::LineReadAhead adelante(lector, false, copia, 3);
        std::size_t i = 0;
        int limpias = 0;
        while (importer::LineReadAhead::Line* l = adelante.next()) {
            ASSERT_LT(i, esperadas.size());
            ASSERT_EQ((Leida{l->texto, l->bytes, l->inicio, l->overlong}), esperadas[i]) << "line " << i + 1;
            const formats::RecordView vista(l->texto);
            const int formato = l->overlong ? -1 : copia->cleanFormat(vista);
            ASSERT_EQ(l->formato, formato) << "line " << i + 1;
            if (formato >= 0) {
                ++limpias;
                runtime::Collection esperado;
                ASSERT_TRUE(copia->split(formato, vista, esperado));
                ASSERT_NE(l->valores, nullptr) << "line " << i + 1;
                EXPECT_EQ(l->cambios, l->valores->changes());
                ASSERT_EQ(l->valores->count(), esperado.count()) << "line " << i + 1;
                for (std::int32_t v = 1; v <= esperado.count(); ++v) {
                    ASSERT_EQ(*l->valores->keyAt(v), *esperado.keyAt(v));
                    ASSERT_EQ(importer::asText(*l->valores->find(v)), importer::asText(*esperado.find(v)));
                }
                // Taken, as the reading takes them, or left to be split into again.
                if (i % 3 == 0) adelante.recycle(std::move(l->valores));
            }
            if (lento && i % 500 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ++i;
        }
        EXPECT_EQ(i, esperadas.size());
        EXPECT_GT(limpias, 5000);
    }
}

}  // namespace
