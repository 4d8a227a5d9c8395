/*
 * Exercises Base64 encoding and decoding of texts, raw bytes and files, under the class's own
 * alphabet, the standard one and one given by the caller. Each clsB64 object holds the alphabet in
 * force and the error list colErrores, so the mode has to be chosen before encoding, and text must
 * be decoded under the alphabet that produced it. The file tests write their sources under the
 * temporary root with raw byte helpers, run the file methods and compare the result with known
 * text or with the in-memory encoding.
 */
#include "base/clsB64.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR and LF as they are on every platform. A file that can't be opened reads as
// empty, so an empty result alone doesn't prove that the file exists.
std::string b64Leer(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void b64Escribir(const fs::path& path, const std::string& bytes)
{
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the next call opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Bytes 0..255 over and over, so every value and every position mod 3 turns up.
std::string b64Muestra(std::size_t n)
{
    std::string bytes(n, '\0');
    // Since 7 is odd, each run of 256 bytes takes every value once. Adding i / 256 shifts the next
    // run by one: byte 0 is 0 and byte 256 is 1.
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

TEST(clsB64, OwnAlphabetHoldsTheStandardCharactersInAnotherOrder)
{
    std::string propio(clsB64::kAlfabetoPropio);
    std::string estandar(clsB64::kAlfabetoEstandar);
    ASSERT_EQ(propio.size(), 64u);
    EXPECT_NE(propio, estandar);
    // Sorted, both alphabets must be equal, which proves that neither lacks nor repeats a
    // character the other has.
    std::sort(propio.begin(), propio.end());
    std::sort(estandar.begin(), estandar.end());
    EXPECT_EQ(propio, estandar);
}

TEST(clsB64, StandardModeGivesTheVectorsOfRfc4648)
{
    struct Caso {
        const char* texto;
        const char* b64;
    };
    // The lengths go through each remainder of 3 twice: one byte left over gives two pads, two
    // give one, none gives none.
    const Caso casos[] = {{"f", "Zg=="},     {"fo", "Zm8="},         {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    clsB64 b64;
    ASSERT_TRUE(b64.booInicializarModoStandard());
    for (const Caso& caso : casos) {
        std::string codificado, decodificado;
        EXPECT_TRUE(b64.booCodificarCadena(caso.texto, codificado, false));
        EXPECT_EQ(codificado, caso.b64) << caso.texto;
        EXPECT_TRUE(b64.booDecodificarCadena(codificado, decodificado));
        EXPECT_EQ(decodificado, caso.texto);
    }
    EXPECT_TRUE(b64.colErrores.empty());
}

TEST(clsB64, OwnModeIsInForceFromCreationAndReadsItsOwnText)
{
    // No mode is chosen on purpose: a new object must already use its own alphabet. The standard
    // one would give "Zm9vYmFy" for the same text.
    clsB64 b64;
    std::string codificado, decodificado;
    ASSERT_TRUE(b64.booCodificarCadena("foobar", codificado, false));
    // "foobar" is the values 25 38 61 47 24 38 5 50, in the own order.
    EXPECT_EQ(codificado, "Pw0gJwLj");
    ASSERT_TRUE(b64.booDecodificarCadena(codificado, decodificado));
    EXPECT_EQ(decodificado, "foobar");
}

TEST(clsB64, LineBreaksFollowEverySeventySixCharactersButTheLast)
{
    clsB64 b64;
    ASSERT_TRUE(b64.booInicializarModoStandard());
    std::string corto, largo;
    // 57 bytes are 19 groups of three and so exactly 76 characters, a full line with no break
    // after it. One byte more adds the break and a padded group of four.
    ASSERT_TRUE(b64.booCodificarBytes(b64Muestra(57), corto, true));
    EXPECT_EQ(corto.size(), 76u);
    EXPECT_EQ(corto.find('\r'), std::string::npos);

    ASSERT_TRUE(b64.booCodificarBytes(b64Muestra(58), largo, true));
    ASSERT_EQ(largo.size(), 76u + 2 + 4);
    EXPECT_EQ(largo.substr(0, 76), corto);
    EXPECT_EQ(largo.substr(76, 2), "\r\n");
    EXPECT_EQ(largo.substr(80), "==");
}

TEST(clsB64, DecodingIgnoresLineBreaksPadAndALoneLastCharacter)
{
    clsB64 b64;
    ASSERT_TRUE(b64.booInicializarModoStandard());
    std::string bytes;
    ASSERT_TRUE(b64.booDecodificarBytes("Zm9v\r\nYmFy", bytes));
    EXPECT_EQ(bytes, "foobar");
    // A pad is skipped wherever it stands and doesn't end the data, so the characters left are
    // "Zm9vYmFy".
    ASSERT_TRUE(b64.booDecodificarBytes("Zm=9vY\r\nm=Fy==", bytes));
    EXPECT_EQ(bytes, "foobar");
    // Five characters give the four's three bytes.
    ASSERT_TRUE(b64.booDecodificarBytes("Zm9vY", bytes));
    EXPECT_EQ(bytes, "foo");
    // Strangers count as the value 0.
    ASSERT_TRUE(b64.booDecodificarBytes("Zm 8", bytes));
    // The values are 25, 38, 0 for the blank, and 60. Their 24 bits make the bytes 66, 60 and 3C
    // in hexadecimal.
    EXPECT_EQ(bytes, std::string("f\x60\x3C", 3));
}

TEST(clsB64, CallersAlphabetOfWrongLengthIsRefusedAndTheOldOneStays)
{
    clsB64 b64;
    ASSERT_TRUE(b64.booInicializarModoStandard());
    // 63 characters with four blanks around them: the length has to be judged after trimming.
    const std::string corta = "  " + std::string(clsB64::kAlfabetoEstandar.substr(1)) + "  ";
    EXPECT_FALSE(b64.booInicializarModoPersonalizado(corta));
    ASSERT_EQ(b64.colErrores.size(), 1u);
    EXPECT_EQ(b64.colErrores[0], "booInicializarModoPersonalizado: La tabla debe tener 64 posiciones.");
    std::string codificado;
    ASSERT_TRUE(b64.booCodificarCadena("foobar", codificado, false));
    EXPECT_EQ(codificado, "Zm9vYmFy");

    // Trimmed to 64 it is taken, and the error list starts again.
    const std::string invertida(clsB64::kAlfabetoEstandar.rbegin(), clsB64::kAlfabetoEstandar.rend());
    ASSERT_TRUE(b64.booInicializarModoPersonalizado(" " + invertida + " "));
    EXPECT_TRUE(b64.colErrores.empty());
    ASSERT_TRUE(b64.booCodificarCadena("f", codificado, false));
    // The byte "f" splits into the values 25 and 32. In the reversed alphabet these are the
    // standard characters 38 and 31, "m" and "f".
    EXPECT_EQ(codificado, "mf==");
}

TEST(clsB64, TextsTravelInTheAnsiCodePage)
{
    clsB64 b64;
    ASSERT_TRUE(b64.booInicializarModoStandard());
    std::string codificado, decodificado;
    // "ñ" is the one byte F1 in Windows-1252.
    ASSERT_TRUE(b64.booCodificarCadena("ñ", codificado, false));
    EXPECT_EQ(codificado, "8Q==");
    ASSERT_TRUE(b64.booDecodificarCadena(codificado, decodificado));
    EXPECT_EQ(decodificado, "ñ");
    // This character has no place in Windows-1252, so the call fails as a whole and empties the
    // output, not even keeping the "a".
    EXPECT_FALSE(b64.booCodificarCadena("a\u4e2d", codificado, false));
    EXPECT_EQ(codificado, "");
    ASSERT_EQ(b64.colErrores.size(), 1u);
    EXPECT_EQ(b64.colErrores[0].rfind("booCodificarCadena: ", 0), 0u);
}

TEST(clsB64, FileEncodingEqualsTheStringEncodingAndDecodesBack)
{
    const fs::path root = testsupport::tempRoot();
    // The sizes cover empty input, every remainder of 3 and both sides of 3000 bytes, which make
    // 4000 characters. A pad or a misplaced line break where two blocks meet would differ from the
    // in-memory encoding.
    for (const std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(2999), std::size_t(3000),
                                std::size_t(10000), std::size_t(12001)}) {
        const std::string bytes = b64Muestra(n);
        b64Escribir(root / "fuente.bin", bytes);
        for (const bool saltos : {true, false}) {
            clsB64 b64;
            ASSERT_TRUE(b64.booCodificarFichero((root / "fuente.bin").string(), (root / "cod.b64").string(), saltos));
            std::string esperado;
            ASSERT_TRUE(b64.booCodificarBytes(bytes, esperado, saltos));
            EXPECT_EQ(b64Leer(root / "cod.b64"), esperado) << n << " " << saltos;
            ASSERT_TRUE(b64.booDecodificarFichero((root / "cod.b64").string(), (root / "vuelta.bin").string()));
            EXPECT_EQ(b64Leer(root / "vuelta.bin"), bytes) << n << " " << saltos;
            EXPECT_TRUE(b64.colErrores.empty());
        }
    }
}

TEST(clsB64, FileDecodingJoinsALineEndSplitAcrossTwoBlocks)
{
    // Lines of 3999 characters: the first CR stands last in the first block.
    const fs::path root = testsupport::tempRoot();
    clsB64 b64;
    ASSERT_TRUE(b64.booInicializarModoStandard());
    const std::string bytes = b64Muestra(6000);
    std::string plano;
    ASSERT_TRUE(b64.booCodificarBytes(bytes, plano, false));
    // 3999 is three more than a multiple of four, so the cut also splits a group: its three
    // characters must be carried into the next block, past the LF.
    const std::string partido = plano.substr(0, 3999) + "\r\n" + plano.substr(3999);
    b64Escribir(root / "partido.b64", partido);
    ASSERT_TRUE(b64.booDecodificarFichero((root / "partido.b64").string(), (root / "vuelta.bin").string()));
    EXPECT_EQ(b64Leer(root / "vuelta.bin"), bytes);
}

TEST(clsB64, ReadOnlyTargetIsReplaced)
{
    const fs::path root = testsupport::tempRoot();
    b64Escribir(root / "fuente.txt", "foobar");
    b64Escribir(root / "destino.b64", "viejo");
    fs::permissions(root / "destino.b64", fs::perms::owner_read);
    clsB64 b64;
    ASSERT_TRUE(b64.booInicializarModoStandard());
    ASSERT_TRUE(b64.booCodificarFichero((root / "fuente.txt").string(), (root / "destino.b64").string(), true));
    EXPECT_EQ(b64Leer(root / "destino.b64"), "Zm9vYmFy");
}

TEST(clsB64, MissingSourceAndUndeletableTargetRecordBothEntries)
{
    // A folder in the target's place is never deleted as a file.
    const fs::path root = testsupport::tempRoot();
    fs::create_directory(root / "destino.b64");
    b64Escribir(root / "destino.b64" / "dentro", "viejo");
    const std::string fuente = (root / "no_existe.txt").string();
    const std::string destino = (root / "destino.b64").string();

    clsB64 b64;
    // The target is dealt with first and the source after it, and failing on the first doesn't
    // skip the second, hence two entries in this order.
    EXPECT_FALSE(b64.booCodificarFichero(fuente, destino, true));
    ASSERT_EQ(b64.colErrores.size(), 2u);
    EXPECT_EQ(b64.colErrores[0], "booCodificarFichero: No se pudo eliminar: " + destino);
    EXPECT_EQ(b64.colErrores[1], "booCodificarFichero: No se encuentra: " + fuente);
    EXPECT_FALSE(b64.booDecodificarFichero(fuente, destino));
    // File calls add to the error list without emptying it; choosing a mode is what starts it
    // again.
    ASSERT_EQ(b64.colErrores.size(), 4u);
    EXPECT_EQ(b64.colErrores[2], "booDecodificarFichero: No se pudo eliminar: " + destino);
    EXPECT_EQ(b64.colErrores[3], "booDecodificarFichero: No se encuentra: " + fuente);
    EXPECT_EQ(b64Leer(root / "destino.b64" / "dentro"), "viejo");
}

TEST(clsB64, MissingSourceStillDeletesTheTarget)
{
    const fs::path root = testsupport::tempRoot();
    b64Escribir(root / "destino.b64", "viejo");
    clsB64 b64;
    // The old target goes before the source is looked for, so a caller can't count on it after a
    // failed call.
    EXPECT_FALSE(b64.booCodificarFichero((root / "nada").string(), (root / "destino.b64").string(), false));
    ASSERT_EQ(b64.colErrores.size(), 1u);
    EXPECT_FALSE(fs::exists(root / "destino.b64"));
}

}  // namespace
