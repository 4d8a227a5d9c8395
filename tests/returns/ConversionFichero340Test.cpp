// The check of an official file chosen on disk: which files go as they are,
// how records run together or ended by a line feed alone are split into
// CR LF lines in the official character set, and the base name that names
// the outputs.
#include "returns/ConversionFichero340.h"

#include "returns/ReturnsFixture.h"

#include <filesystem>

#include "platform/CodePage.h"
#include "platform/UserInterface.h"

namespace {

namespace fs = std::filesystem;
using returns::ConversionFichero340;

// Runs ConversionFichero340 on files written to the temporary folder and compares the returned
// path, the bytes of the copy and the progress texts. Success has two forms: an empty path means
// the chosen file can be used as it is, and any other path names a converted copy. Records are 500
// characters, which this helper fills with one letter.
std::string record(char fill) { return std::string(500, fill); }

class Conversion : public returnstest::ReturnsTest {
protected:
    std::string path(const std::string& name) const { return (testsupport::tempRoot() / name).string(); }
};

TEST_F(Conversion, BaseNamesWithoutFolderExtensionOrUnderscores)
{
    // Only the last extension goes, so "a.b_c.340" keeps its first dot and becomes "a.bc". The
    // underscore in the folder "/da_ta" plays no part.
    const struct {
        const char* path;
        const char* base;
    } cases[] = {{"/data/DATOS_2014_A.txt", "DATOS2014A"},
                 {"/data/plain", "plain"},
                 {"/da_ta/a.b_c.340", "a.bc"},
                 {"/data/_1234567890123456_.txt", "1234567890123456"}};
    for (const auto& c : cases) EXPECT_EQ(ConversionFichero340::strNombreBase(c.path), c.base) << c.path;
    // Seventeen characters are one too many for an internet filing.
    EXPECT_GT(ConversionFichero340::strNombreBase("/x/ABCDEFGHIJKLMNOPQ.txt").size(),
              ConversionFichero340::kLongitudMaximaInternet);
}

TEST_F(Conversion, WhichFilesGoAsTheyAreAndHowTheOthersAreSplit)
{
    // The different last letter shows whether a record is cut at exactly its 500th character.
    const std::string upper = std::string(499, 'B') + "C";
    const struct {
        const char* label;
        std::string content;
        std::string converted;  // "" when the file goes as it is
    } cases[] = {
        {"two records run together", record('A') + upper, record('A') + "\r\n" + upper + "\r\n"},
        {"one byte more is dropped", record('A') + upper + "Z", record('A') + "\r\n" + upper + "\r\n"},
        {"line feeds alone", record('A') + "\n" + upper + "\n", record('A') + "\r\n" + upper + "\r\n"},
        {"line feed alone and a short tail", record('A') + "\n" + upper + "\nXY", record('A') + "\r\n" + upper + "\r\n"},
        {"CR LF after the first record", record('A') + "\r\n" + "anything after", ""},
        {"at most 501 bytes", record('A') + "Q", ""},
        {"small letters and accents", std::string("1340") + "ñandú café" + std::string(486, 'x') + record('y'),
         std::string("1340") + "ÑANDU CAFE" + std::string(486, 'X') + "\r\n" + std::string(500, 'Y') + "\r\n"},
    };
    // The counter gives each case its own file, so a copy made for one case cannot pass for the
    // result of another.
    int n = 0;
    for (const auto& c : cases) {
        const std::string chosen = path("chosen" + std::to_string(n++) + ".txt");
        std::string bytes;
        // The split counts bytes, so the sample must be in the ANSI code page: 4 + 10 + 486
        // characters make 500 bytes there, but 503 in UTF-8, where the three accented letters take
        // two bytes each.
        ASSERT_TRUE(platform::fromUtf8(platform::CodePage::Ansi, c.content, bytes)) << c.label;
        writeFile(chosen, bytes);
        std::vector<std::string> progress;
        ConversionFichero340 check;
        check.progreso = [&](const std::string& text) { progress.push_back(text); };
        // Starts with a value so that a file that goes as it is must be seen to clear it.
        std::string converted = "old";
        ASSERT_TRUE(check.booComprobarFormatFichero(chosen, converted)) << c.label;
        EXPECT_EQ(fileText(chosen), bytes) << c.label << ": the chosen file is never changed";
        ASSERT_FALSE(progress.empty());
        // The last progress text is empty for converted and unconverted files alike.
        EXPECT_EQ(progress.back(), "") << c.label;
        if (c.converted.empty()) {
            EXPECT_EQ(converted, "") << c.label;
            continue;
        }
        // The copy lies in the chosen file's folder, under the same name with a prefix.
        EXPECT_EQ(converted, path("~XUQ_" + fs::path(chosen).filename().string())) << c.label;
        std::string expected;
        ASSERT_TRUE(platform::fromUtf8(platform::CodePage::Ansi, c.converted, expected));
        EXPECT_EQ(fileText(converted), expected) << c.label;
        EXPECT_EQ(progress.front(), "Convirtiendo formato de fichero... 1/2") << c.label;
        // Guards the index from the end below: two counts and the closing empty text make at least
        // three.
        ASSERT_GE(progress.size(), 3u) << c.label;
        EXPECT_EQ(progress.end()[-2], "Convirtiendo formato de fichero... 2/2") << c.label << ": the whole count last";
    }
}

TEST_F(Conversion, ALeftoverCopyIsReplacedAndAMissingFileIsRefusedSilently)
{
    const std::string chosen = path("datos.txt");
    writeFile(chosen, record('A') + record('B'));
    writeFile(path("~XUQ_datos.txt"), "left over from an earlier run");
    ConversionFichero340 check;
    std::string converted;
    ASSERT_TRUE(check.booComprobarFormatFichero(chosen, converted));
    // Two records of 500 bytes, each with CR LF, make 1004; leftover bytes kept in the copy would
    // change the size.
    EXPECT_EQ(fs::file_size(converted), 1004u);

    // The variable still holds the path of the first conversion, so the empty value checked next
    // proves that a refusal resets it.
    EXPECT_FALSE(check.booComprobarFormatFichero(path("missing.txt"), converted));
    EXPECT_EQ(converted, "");
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

}  // namespace
