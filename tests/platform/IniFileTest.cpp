// INI files read and written with the system's private-profile rules.
#include "platform/IniFile.h"

#include "platform/CodePage.h"
#include "platform/IniDocument.h"
#include "runtime/Text.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using platform::IniFile;

std::string writeBytes(const std::string& name, const std::string& bytes) {
    const std::string path = (testsupport::tempFolder() / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const char* const kSample =
    "; settings of the program\r\n"
    "[Opciones]\r\n"
    "Idioma = C \r\n"
    "Ruta=\t C:/DATOS/A=B;C \t\r\n"
    "Vacia=\r\n"
    "Citada=\"  con blancos  \"\r\n"
    "Sin igual\r\n"
    "Otra==x\r\n"
    "[ Instalacion ]\n"
    "TipoInstalacion=RED\n"
    "[Instalacion]\r"
    "TipoInstalacion=LOCAL\r"
    "[Opciones]\r\n"
    "Idioma=E\r\n"
    "[Rota\r\n"
    "Clave=valor\r\n";

TEST(IniFile, ReadsWithProfileRules) {
    const std::string path = writeBytes("sample.ini", kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* defaultValue;
        const char* expected;
    } cases[] = {
        {"Opciones", "Idioma", "X", "C"},                  // trimmed; the first section of a name counts
        {"OPCIONES", "idioma", "X", "C"},                  // without regard to case
        {" Opciones ", " Idioma ", "X", "C"},              // names trimmed
        {"Opciones", "Ruta", "", "C:/DATOS/A=B;C"},        // "=" and ";" inside a value stay
        {"Opciones", "Vacia", "X", ""},                    // present and empty: not the default
        {"Opciones", "Citada", "", "  con blancos  "},     // enclosing quotes removed
        {"Opciones", "Sin igual", "def", "def"},           // a line without "=" is no key
        {"Opciones", "Otra", "", "=x"},
        {"Instalacion", "TipoInstalacion", "", "RED"},     // LF line ends
        {"Opciones", "Falta", "  S  ", "  S"},             // default loses its trailing blanks only
        {"Falta", "Idioma", "N", "N"},                     // missing section
        {"Rota", "Clave", "d", "d"},                       // malformed header: ignored
        {"Opciones", "Clave", "d", "d"},
    };
    platform::IniDocument loaded;
    ASSERT_TRUE(loaded.load(path));
    for (const Case& c : cases) {
        EXPECT_EQ(IniFile::readString(path, c.section, c.key, c.defaultValue), c.expected)
            << c.section << "/" << c.key;
        // A file loaded once answers as reading it each time.
        EXPECT_EQ(IniFile::readString(loaded, c.section, c.key, c.defaultValue), c.expected)
            << "loaded " << c.section << "/" << c.key;
    }
    EXPECT_EQ(IniFile::readSections(path),
              (std::vector<std::string>{"Opciones", "Instalacion", "Instalacion", "Opciones"}));
    EXPECT_EQ(IniFile::readKeys(path, "opciones"),
              (std::vector<std::string>{"Idioma", "Ruta", "Vacia", "Citada", "Otra"}));
    EXPECT_TRUE(IniFile::readKeys(path, "Falta").empty());
}

TEST(IniFile, MissingOrUnreadableFileGivesTheDefault) {
    const std::string missing = (testsupport::tempFolder() / "none.ini").string();
    EXPECT_EQ(IniFile::readString(missing, "A", "B", "def"), "def");
    std::string value;
    EXPECT_FALSE(IniFile::readString(missing, "A", "B", "def", 256, value));
    EXPECT_EQ(value, "def");
    EXPECT_TRUE(IniFile::readSections(missing).empty());

    // A folder where a file is expected cannot be read.
    EXPECT_EQ(IniFile::readString(testsupport::tempFolder().string(), "A", "B", "def"), "def");
}

TEST(IniFile, CutsValuesToTheBuffer) {
    const std::string longValue(300, 'x');
    const std::string path = writeBytes("long.ini", "[S]\r\nK=" + longValue + "\r\nN=" + std::string(300, 'n') +
                                                        "\xF1\xF1\r\n");
    struct Case {
        std::size_t size;
        std::size_t expected;
    } cases[] = {{256, 255}, {1024, 302}, {255, 254}, {1, 0}, {0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(runtime::charCount(IniFile::readString(path, "S", "N", "", c.size)), c.expected) << c.size;
    }
    EXPECT_EQ(IniFile::readString(path, "S", "K", ""), std::string(255, 'x'));
    platform::IniDocument loaded;
    ASSERT_TRUE(loaded.load(path));
    EXPECT_EQ(IniFile::readString(loaded, "S", "K", ""), std::string(255, 'x'));
    EXPECT_EQ(IniFile::readString(loaded, "S", "none", std::string(2000, 'd'), 1024), std::string(1023, 'd'));
    // The limit counts characters: "ñ" is one character though two UTF-8 bytes.
    const std::string path2 = writeBytes("chars.ini", "[S]\r\nK=\xF1\xF1\xF1\r\n");
    EXPECT_EQ(IniFile::readString(path2, "S", "K", "", 3), "ññ");
    // The default is cut too.
    EXPECT_EQ(IniFile::readString(path2, "S", "none", std::string(2000, 'd'), 1024), std::string(1023, 'd'));
}

TEST(IniFile, WriteThenRead) {
    const std::string path = (testsupport::tempFolder() / "new.ini").string();
    ASSERT_TRUE(IniFile::writeString(path, "Opciones", "Idioma", "C"));          // creates file and section
    ASSERT_TRUE(IniFile::writeString(path, "Opciones", "Ruta", " /datos/a=b;c ")); // new key in the section
    ASSERT_TRUE(IniFile::writeString(path, "OPCIONES", "IDIOMA", "E"));           // replaces, keeps the name's spelling
    ASSERT_TRUE(IniFile::writeString(path, "Otra", "Año", "Señal €"));
    EXPECT_EQ(readBytes(path),
              "[Opciones]\r\nIDIOMA=E\r\nRuta= /datos/a=b;c \r\n[Otra]\r\nA\xF1o=Se\xF1" "al \x80\r\n");
    EXPECT_EQ(IniFile::readString(path, "opciones", "idioma", ""), "E");
    EXPECT_EQ(IniFile::readString(path, "Opciones", "Ruta", ""), "/datos/a=b;c");
    EXPECT_EQ(IniFile::readString(path, "OTRA", "AÑO", ""), "Señal €");  // Ñ folds like N
}

TEST(IniFile, WriteKeepsCommentsAndOtherLines) {
    const std::string path = writeBytes("keep.ini",
                                        "; top\r\n[A]\r\nx=1\r\n; about A\r\n\r\n[B]\r\ny=2\r\nbroken line\r\n");
    ASSERT_TRUE(IniFile::writeString(path, "A", "z", "3"));
    ASSERT_TRUE(IniFile::writeString(path, "B", "y", "4"));
    EXPECT_EQ(readBytes(path), "; top\r\n[A]\r\nx=1\r\nz=3\r\n; about A\r\n\r\n[B]\r\ny=4\r\nbroken line\r\n");
}

TEST(IniFile, DeletesKeysAndSections) {
    const std::string path = writeBytes("del.ini", "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    ASSERT_TRUE(IniFile::deleteKey(path, "a", "X"));
    EXPECT_EQ(IniFile::readString(path, "A", "x", "gone"), "gone");
    ASSERT_TRUE(IniFile::deleteSection(path, "b"));
    EXPECT_EQ(readBytes(path), "[A]\r\ny=2\r\n");
    // Deleting what is not there succeeds and creates nothing.
    const std::string missing = (testsupport::tempFolder() / "none.ini").string();
    EXPECT_TRUE(IniFile::deleteKey(missing, "A", "x"));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(IniFile, RefusedWritesLeaveTheFileAsItWas) {
    const std::string original = "[A]\r\nx=1\r\n";
    const std::string path = writeBytes("refuse.ini", original);
    using namespace std::string_literals;
    struct Case {
        std::string section;
        std::string key;
        std::string value;
    } cases[] = {
        {"A", "x", "two\r\nlines"},  // would add a line
        {"A", "x", "lone\rCR"},
        {"A", "x", "nul\0x"s},
        {"A", "k=v", "1"},           // "=" in a key
        {"A]", "x", "1"},            // "]" in a section
        {"A", ";x", "1"},            // would be a comment
        {"A", "x", "ŀ"},             // no Windows-1252 byte
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(IniFile::writeString(path, c.section, c.key, c.value, &error)) << c.key << "=" << c.value;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(readBytes(path), original);
    }
    // A document given a line break keeps its lines and refuses to be saved,
    // whatever else it was given.
    platform::IniDocument document;
    ASSERT_TRUE(document.load(path));
    EXPECT_FALSE(document.setValue("GesAct", "Carpeta", "/srv\r\n[GesAct]\r\nArchivo=ftp://other/"));
    EXPECT_TRUE(document.setValue("A", "y", "2"));
    EXPECT_EQ(document.sections(), std::vector<std::string>{"A"});
    std::string error;
    EXPECT_FALSE(document.save(path, &error));
    EXPECT_EQ(error, "El valor de Carpeta tiene saltos de línea o caracteres nulos");
    EXPECT_EQ(readBytes(path), original);
    // A missing folder.
    EXPECT_FALSE(IniFile::writeString((testsupport::tempFolder() / "no/such.ini").string(), "A", "x", "1"));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::tempFolder()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"refuse.ini"}) << "no temporary file left behind";
}

TEST(IniFile, ManyWritesInOneGoTakeWhatOneAtATimeTakes) {
    const std::string path = writeBytes("many.ini", "; top\r\n[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
    const std::vector<IniFile::Write> writes = {
        {"A", "x", "one"},          // replaced
        {"A", "k=v", "1"},          // refused: "=" in a key
        {"C", "n", "new"},          // new section at the end
        {"B", "y", "two\r\nlines"},  // refused: would add a line
        {"b", "Z", "Se\xC3\xB1" "al"},  // new key, the section's spelling kept
        {"A", "w", "\xC5\x80"},      // refused: no Windows-1252 byte
        {"A]", "x", "1"},           // refused: "]" in a section
        {"A", "x", "last"},         // a second write of a key wins
    };
    std::vector<std::string> refusals;
    ASSERT_TRUE(IniFile::writeStrings(path, writes, refusals));
    EXPECT_EQ(readBytes(path), "; top\r\n[A]\r\nx=last\r\n[B]\r\ny=2\r\nZ=Se\xF1" "al\r\n[C]\r\nn=new\r\n");
    ASSERT_EQ(refusals.size(), writes.size());
    for (std::size_t n = 0; n < writes.size(); ++n)
        EXPECT_EQ(refusals[n].empty(), n != 1 && n != 3 && n != 5 && n != 6) << writes[n].key;

    // A file that cannot be written is left as it was, with no temporary beside it.
    std::string error;
    EXPECT_FALSE(IniFile::writeStrings((testsupport::tempFolder() / "no/such.ini").string(), writes, refusals, &error));
    EXPECT_FALSE(error.empty());
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::tempFolder()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"many.ini"});
}

TEST(IniFile, ReadOnlyFileIsLeftAsItWas) {
    const std::string original = "[A]\r\nx=1\r\n";
    const std::string path = writeBytes("readonly.ini", original);
    ::chmod(path.c_str(), 0444);
    if (::access(path.c_str(), W_OK) == 0)
        GTEST_SKIP() << "a read-only file stays writable for this user (root), so the refusal cannot show";
    EXPECT_FALSE(IniFile::writeString(path, "A", "x", "2"));
    EXPECT_EQ(readBytes(path), original);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::tempFolder()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"readonly.ini"}) << "no temporary file left behind";
}

}  // namespace

namespace {

TEST(IniFile, WritesThroughALink) {
    const std::string target = writeBytes("real.ini", "[A]\r\nx=1\r\n");
    const std::string link = (testsupport::tempFolder() / "link.ini").string();
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(IniFile::writeString(link, "A", "x", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes(target), "[A]\r\nx=2\r\n");
}

}  // namespace
