// The keyed file mark: the mark line, the check, the key rules and the
// temporary copy.
#include "packed/clsXuqMD5.h"

#include "PackedFiles.h"
#include "packed/MarkingKey.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using packedtest::readFile;
using packedtest::writeFile;
using testsupport::ui;

// 20 characters, so its key block ends in 44 blanks.
const std::string kClave = "CLAVE DE LAS PRUEBAS";

// Each test gets a new object with the key already set. What marked() changes on it stays for the
// rest of that test.
class XuqMark : public ::testing::Test {
protected:
    void SetUp() override { xuq.strClave(kClave); }
    // Marks a file of the bytes in place; its path.
    std::string marked(const std::string& bytes, const std::string& name = "fichero")
    {
        const std::string path = writeFile(name, bytes);
        // Off means the mark is appended to the file itself; later markings with the same object
        // in a test are then in place too.
        xuq.booUtilizarTemporal = false;
        EXPECT_TRUE(xuq.booCodificarFichero(path));
        return path;
    }
    clsXuqMD5 xuq;
};

TEST_F(XuqMark, MarkingAppendsZThirtyTwoDigitsAndCrLf)
{
    // Covers no data at all, a partial block, exactly one block and several blocks, since the
    // digest treats a full last block in its own way.
    for (const std::size_t size : {0u, 1u, 64u, 100u, 1000u}) {
        SCOPED_TRACE(size);
        const std::string bytes(size, 'q');
        const std::string path = marked(bytes);
        const std::string content = readFile(path);
        // 35 is the Z, 32 digits and CR LF, the same length the check later takes off the end.
        ASSERT_EQ(content.size(), size + 35);
        EXPECT_EQ(content.substr(0, size), bytes);
        EXPECT_EQ(content[size], 'Z');
        EXPECT_EQ(content.substr(size + 1, 32), xuq.strMD5());
        EXPECT_EQ(xuq.strMD5().find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(content.substr(size + 33), "\r\n");
        EXPECT_EQ(xuq.strFicheroCodificado(), path);
        // The file is checked by the object that marked it, so the key is the same; the digits
        // read back must be those just written.
        EXPECT_TRUE(xuq.booDecodificarFichero(path));
        EXPECT_EQ(xuq.strMarcaFichero(), xuq.strMD5());
    }
}

TEST_F(XuqMark, TheDigestIsTheKeyedDigestOfTheFile)
{
    const std::string path = marked("contenido");
    clsMD5 md5;
    // Passing the key already padded to 64 characters must give the same digest as the
    // 20-character key set in SetUp.
    EXPECT_EQ(xuq.strMD5(), md5.DigestFileToHexStr(writeFile("copia", "contenido"), 0,
                                                   kClave + std::string(64 - kClave.size(), ' ')));
}

TEST_F(XuqMark, AMarkTakenAsTheBytesAreWrittenIsTheFilesMark)
{
    const std::string bytes = std::string(200, 'p') + "fin";
    // Run for its digest, which stays in xuq as the reference; the path is not needed.
    marked(bytes);
    clsXuqMD5 stream;
    stream.strClave(kClave);
    stream.BeginMark();
    // 150 bytes end 22 into the third block, so the next piece has to continue a block already
    // begun.
    stream.AddBytes(std::string_view(bytes).substr(0, 150));
    stream.AddBytes(std::string_view(bytes).substr(150));
    // The digest is read only after EndMark; no file is involved on this side.
    ASSERT_TRUE(stream.EndMark());
    EXPECT_EQ(stream.strMD5(), xuq.strMD5());
    EXPECT_EQ(stream.intError(), 0);
}

TEST_F(XuqMark, AChangedDigitFailsAndAChangedZPasses)
{
    const std::string bytes = "linea uno\r\nlinea dos\r\n";
    std::string content = readFile(marked(bytes));
    std::string digit = content;
    // The Z is at the data size, so 5 further on is the fifth digit. Swapping between '0' and '1'
    // guarantees a change and keeps it a valid digit.
    digit[bytes.size() + 5] = digit[bytes.size() + 5] == '0' ? '1' : '0';
    const std::string changed = writeFile("digito", digit);
    EXPECT_FALSE(xuq.booDecodificarFichero(changed));
    // -2 is kept for a mark that does not match, apart from the positive numbers of file errors.
    EXPECT_EQ(xuq.intError(), -2);
    EXPECT_TRUE(xuq.booClaveIncorrecta());
    EXPECT_EQ(xuq.strError(), "La clave del fichero no coincide con su contenido.");
    ui().answerMessage(platform::vb::OK);
    xuq.MsgBoxError();
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].title, "MD5");

    std::string z = content;
    // The letter and the last byte of the line end are both altered and the check still passes:
    // only the 32 digits are compared.
    z[bytes.size()] = 'Y';
    z[z.size() - 1] = '!';
    EXPECT_TRUE(xuq.booDecodificarFichero(writeFile("zeta", z)));

    std::string data = content;
    // Here the digits are intact and the data differs by one letter, so it is the recomputed
    // digest that changes.
    data[0] = 'L';
    EXPECT_FALSE(xuq.booDecodificarFichero(writeFile("dato", data)));
    EXPECT_EQ(xuq.intError(), -2);
}

TEST_F(XuqMark, AnotherKeyOrNoMarkFailsTheCheck)
{
    const std::string path = marked(std::string(200, 'k'));
    clsXuqMD5 other;
    other.strClave("OTRA CLAVE");
    EXPECT_FALSE(other.booDecodificarFichero(path));
    EXPECT_EQ(other.intError(), -2);
    // Without a mark, the last 35 bytes are taken for one. They are all 'k' and cannot equal a
    // digest, so this is a mismatch and not an error of its own.
    EXPECT_FALSE(xuq.booDecodificarFichero(writeFile("sin", std::string(200, 'k'))));
    EXPECT_EQ(xuq.intError(), -2);
}

TEST_F(XuqMark, AShortFileFailsWithANumberNotMinusTwo)
{
    // 20 bytes cannot hold a 35-byte mark, so the failure comes before any comparison.
    EXPECT_FALSE(xuq.booDecodificarFichero(writeFile("corto", std::string(20, 'c'))));
    EXPECT_GT(xuq.intError(), 0);
    EXPECT_FALSE(xuq.strError().empty());
    EXPECT_FALSE(xuq.booDecodificarFichero((testsupport::tempRoot() / "no-existe").string()));
    EXPECT_GT(xuq.intError(), 0);
    EXPECT_FALSE(xuq.booCodificarFichero((testsupport::tempRoot() / "no-existe").string()));
    EXPECT_GT(xuq.intError(), 0);
    // A failed marking gives no path, so a caller cannot pick up a result that was not made.
    EXPECT_EQ(xuq.strFicheroCodificado(), "");
}

TEST_F(XuqMark, AKeyLongerThanSixtyFourIsRefusedAndTheOldOneStays)
{
    const std::string path = marked("datos");
    // The setter itself shows the box, so the answer has to be ready before it is called.
    ui().answerMessage(platform::vb::OK);
    xuq.strClave(std::string(65, 'L'));
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].text, "La longitud de la clave no puede ser superior a 64 caracteres.");
    EXPECT_EQ(ui().boxes()[0].title, "XUQ");
    // The file was marked under the first key, so a passing check proves that the refused one did
    // not replace it.
    EXPECT_TRUE(xuq.booDecodificarFichero(path));

    clsXuqMD5 exact;
    // 64 is the longest key accepted and fills its block without blanks.
    exact.strClave(std::string(64, 'L'));
    exact.booUtilizarTemporal = false;
    const std::string keyed = writeFile("exacta", "datos");
    ASSERT_TRUE(exact.booCodificarFichero(keyed));
    clsMD5 md5;
    EXPECT_EQ(exact.strMD5(), md5.DigestFileToHexStr(writeFile("x", "datos"), 0, std::string(64, 'L')));
    // An empty key here means no key block: the mark is the plain digest of "datos". That differs
    // from clsMD5, where an empty key given as such is a block of blanks.
    exact.strClave("");
    ASSERT_TRUE(exact.booCodificarFichero(writeFile("sinclave", "datos")));
    EXPECT_EQ(exact.strMD5(), md5.DigestStrToHexStr("datos"));
}

TEST_F(XuqMark, ATemporaryCopyLeavesTheFileAndGoesWhenDestroyed)
{
    const std::string path = writeFile("original", "original");
    // marked() is not used, so booUtilizarTemporal keeps its default and the mark goes to a copy.
    ASSERT_TRUE(xuq.booCodificarFichero(path));
    EXPECT_EQ(readFile(path), "original");
    // The path is taken before the copy is destroyed, so that its absence can be checked
    // afterwards.
    const std::string copy = xuq.strFicheroCodificado();
    EXPECT_NE(copy, path);
    EXPECT_EQ(readFile(copy), "originalZ" + xuq.strMD5() + "\r\n");
    xuq.DestruirFicheroTemporal();
    EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(XuqMark, AFileMarkedTwiceChecksAgainstItsSecondLine)
{
    const std::string path = marked("dos veces");
    // The second mark covers the first as data: 9 + 35 = 44 bytes are digested, and the file grows
    // to 79.
    ASSERT_TRUE(xuq.booCodificarFichero(path));
    EXPECT_EQ(readFile(path).size(), 9u + 70u);
    EXPECT_TRUE(xuq.booDecodificarFichero(path));
}

TEST_F(XuqMark, MsgBoxErrorAfterSuccessShowsNothing)
{
    // No answer is prepared, as no box is expected.
    marked("bien");
    xuq.MsgBoxError();
    EXPECT_TRUE(ui().boxes().empty());
}

// The program folder comes from an environment variable, which belongs to the whole process, so it
// is set back at the end for the tests that follow.
TEST(MarkingKey, TheDefaultKeyIsTheProgramFoldersSetting)
{
    const std::filesystem::path folder = testsupport::tempRoot() / "programa";
    std::filesystem::create_directories(folder);
    writeFile("programa/Marcas.ini", "[Marca]\r\nClave=\"CLAVE PROPIA DE PRUEBA\"\r\n");
    ::setenv("OSTRELO_PROGRAM_DIR", folder.c_str(), 1);
    // The value comes back without the quotes it has in the file.
    EXPECT_EQ(packed::strClaveMarcado(), "CLAVE PROPIA DE PRUEBA");
    // No key is set on this object. That its mark passes under the explicit key below shows it
    // took the one from the setting.
    clsXuqMD5 byDefault;
    byDefault.booUtilizarTemporal = false;
    const std::string path = writeFile("defecto", "datos");
    ASSERT_TRUE(byDefault.booCodificarFichero(path));
    clsXuqMD5 explicitKey;
    explicitKey.strClave("CLAVE PROPIA DE PRUEBA");
    EXPECT_TRUE(explicitKey.booDecodificarFichero(path));
    ::setenv("OSTRELO_PROGRAM_DIR", testsupport::programFolder().c_str(), 1);
}

}  // namespace
