/*
 * Runs clsPDF on real files: first the control record that goes in front of the data, then the
 * whole path from source file to PDF417 images and back. The record tests compare bytes, partly
 * through the copies booGenerar leaves in the settings folder, and damage a marked file to see the
 * error codes. The pipeline tests set a source, generate, and look at blocks, error numbers,
 * leftover files and the log. Settings, queued message answers, the clock and the random source
 * live outside the object, so they are set before the call that needs them.
 */
#include "barcodes/clsPDF.h"

#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "platform/Clock.h"
#include "platform/ComponentRegistry.h"
#include "platform/RandomSource.h"
#include "platform/zip/clsCompresorPkware.h"
#include "support/BarcodeReader.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF and high bytes as they are on disk. A file that cannot be opened reads
// as an empty string.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

fs::path write(const std::string& name, const std::string& bytes) {
    const fs::path path = testsupport::tempFolder() / name;
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the path is returned. Writing the same name again replaces the file.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The standard fixes the output of mt19937 for a given seed, so the bytes are the same in every
// run. Random bytes hardly compress, which lets the size given here decide how many blocks are
// needed.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 engine(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(engine() & 0xFF);
    return bytes;
}

void setting(const std::string& key, const std::string& value) {
    // The tests write a setting before they build the clsPDF that it is meant for.
    QLG_FINI::EscribirClaveIni(QLG_FIC::strRutaXuqIni(), "PDF", key, value);
}

fs::path settingsFile(const std::string& name) { return testsupport::settingsFolder() / name; }

// Gives count fields of nine zeros each: nines(4) is 36 characters.
std::string nines(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "000000000";
    return out;
}

std::string expectedA1(std::size_t length, int vowels, int digits, int blanks) {
    auto field = [](std::size_t n) {
        std::string text = std::to_string(n);
        // Pads on the left to nine places, so 10 becomes "000000010". The number must not have
        // more than nine digits, or the unsigned subtraction wraps round.
        return std::string(9 - text.size(), '0') + text;
    };
    return "XUQKORVELA1" + field(length) + field(vowels) + field(digits) + field(blanks) + std::string(50, ' ') +
           "XUQ";
}

std::vector<fs::path> tempFilesWith(const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(testsupport::tempFolder())) {
        // rfind from position 0 can match only at the start of the name, so this is a prefix test.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

// --- the control record -------------------------------------------------------

TEST(ControlRecord, EmptyFileGetsFourZeroFields) {
    clsPDF pdf;
    const fs::path empty = write("empty.txt", "");
    const std::string record = pdf.strRegistroControl("A1", empty.string());
    EXPECT_EQ(record, "XUQKORVELA1" + nines(4) + std::string(50, ' ') + "XUQ");
    // Both types fill 100 characters: 11 + 36 + 50 + 3 for A1 and 11 + 9 + 77 + 3 for A0.
    EXPECT_EQ(pdf.strRegistroControl("A0", empty.string()), "XUQKORVELA0" + nines(1) + std::string(77, ' ') + "XUQ");
}

TEST(ControlRecord, CountsVowelsDigitsAndBlanksButNotAccentedLetters) {
    clsPDF pdf;
    // "Año 2014" in the ANSI code page, over two lines: line ends never count.
    const fs::path file = write("ano.txt", "A\xF1o 2014\r\n");
    // The length field does include the line end: eight characters plus CR LF make 10. The vowels
    // are A and o, and the ñ is in neither count.
    EXPECT_EQ(pdf.strRegistroControl("A1", file.string()), expectedA1(10, 2, 4, 1));
}

TEST(ControlRecord, UnknownTypeOrLowerCaseShowsBothMessages) {
    for (const std::string type : {"A2", "a1"}) {
        // The message list is compared whole, so the boxes of the previous type have to go first.
        testsupport::ui().clear();
        clsPDF pdf;
        const fs::path file = write("x.txt", "abc");
        testsupport::ui().answerMessage(platform::vb::OK);
        testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_EQ(pdf.strRegistroControl(type, file.string()), "") << type;
        const std::vector<std::string> expected{
            "Error de longitud en el área de datos al generar el registro de control.",
            "No se pudo generar el registro de control del PDF"};
        EXPECT_EQ(testsupport::ui().messageTexts(), expected) << type;
    }
}

TEST(ControlRecord, MissingFileShowsOnlyItsMessage) {
    clsPDF pdf;
    const std::string missing = (testsupport::tempFolder() / "none.txt").string();
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_EQ(pdf.strRegistroControl("A1", missing), "");
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "No se encuentra el archivo '" + missing + "'.");
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
}

// The file with record as booGenerar builds it, through the inspection copies.
std::string withRecord(const std::string& content, const std::string& type = "") {
    // With this setting booGenerar leaves two copies in the settings folder, one without the
    // record and one with it.
    setting("CopiaRC", "S");
    if (!type.empty()) setting("TipoRC", type);
    clsPDF pdf;
    // Leaves room for larger contents; the default maximum is one block.
    pdf.intNum_Maximo_Bloques(100);
    pdf.strNF_Origen(write("source.bin", content).string());
    pdf.booGenerar();
    EXPECT_EQ(slurp(settingsFile("XUQPDF_SIN_RC.TXT")), content);
    return slurp(settingsFile("XUQPDF_CON_RC.TXT"));
}

TEST(ControlRecord, RecordGoesInFrontOfEveryByte) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{5000}, std::size_t{5001}}) {
        const std::string content(size, 'x');
        const std::string copy = withRecord(content);
        ASSERT_EQ(copy.size(), size + 100) << size;
        EXPECT_EQ(copy.substr(0, 100), expectedA1(size, 0, 0, 0)) << size;
        // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of bytes.
        EXPECT_TRUE(copy.substr(100) == content) << size;
    }
}

TEST(ControlRecord, TypeSettingIsTrimmedAndUpperCased) {
    // An unknown type such as "B7" falls back to A1. The type stands at positions 9 and 10, after
    // the nine letters that open the record.
    const std::map<std::string, std::string> cases{{" a0 ", "A0"}, {"B7", "A1"}, {"A1", "A1"}};
    for (const auto& [value, type] : cases) {
        EXPECT_EQ(withRecord("abc", value).substr(9, 2), type) << value;
    }
}

TEST(ControlRecord, ExtractOfShortOrUnmarkedFileCopiesItWhole) {
    clsPDF pdf;
    // Shorter than a record, long enough but without the marks, and empty: in each case extraction
    // succeeds and the code is cleared from "?" to blank.
    for (const std::string& content : {std::string("short"), std::string(300, 'y'), std::string()}) {
        const fs::path file = write("plain.txt", content);
        std::string without;
        std::string code = "?";
        EXPECT_TRUE(pdf.booExtraerRC(file.string(), without, code));
        EXPECT_EQ(code, "");
        EXPECT_TRUE(slurp(without) == content);
    }
}

TEST(ControlRecord, ExtractRoundTripAndDamage) {
    const std::string content = "Factura 2014 numero 12345\r\nImporte 100\r\n" + randomBytes(700, 1);
    const std::string marked = withRecord(content);
    clsPDF pdf;
    auto extract = [&](const std::string& bytes, std::string& without) {
        std::string code = "?";
        const bool ok = pdf.booExtraerRC(write("marked.bin", bytes).string(), without, code);
        return std::make_pair(ok, code);
    };
    std::string without;
    EXPECT_EQ(extract(marked, without), std::make_pair(true, std::string()));
    EXPECT_TRUE(slurp(without) == content);

    std::string digitToConsonant = marked;
    // "Factura " takes eight bytes, so the 2 is at 8 after the 100 of the record. A consonant
    // there lowers the digit count by one and leaves the length and the vowels alone, which gives
    // "V".
    digitToConsonant[100 + 8] = 'V';  // the "2" of 2014
    EXPECT_EQ(extract(digitToConsonant, without), std::make_pair(false, std::string("V")));
    EXPECT_EQ(without, "");

    std::string digitToDigit = marked;
    // One digit for another leaves the length and all three counts equal, so the code stays blank
    // and a result file is written.
    digitToDigit[100 + 8] = '7';
    EXPECT_EQ(extract(digitToDigit, without).second, "");

    // One byte less than the length field says gives "L".
    EXPECT_EQ(extract(marked.substr(0, marked.size() - 1), without), std::make_pair(false, std::string("L")));

    std::string typeB1 = marked;
    typeB1[9] = 'B';
    EXPECT_EQ(extract(typeB1, without), std::make_pair(false, std::string("F")));

    std::string badLength = marked;
    // Position 12 lies in the length field, which runs from 11 to 19; a letter there is a format
    // error, not a wrong length.
    badLength[12] = 'x';
    EXPECT_EQ(extract(badLength, without).second, "F");

    std::string lowerType = marked;
    lowerType[9] = 'a';
    // Type "a1" ends in "V" and not "F", and needs two answers, as many boxes as
    // strRegistroControl shows for a lower-case type.
    testsupport::ui().answerMessage(platform::vb::OK);
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_EQ(extract(lowerType, without), std::make_pair(false, std::string("V")));
    // The two are the intact file and the one with a digit changed for a digit; the failed
    // extractions leave no file.
    EXPECT_EQ(tempFilesWith("LPD").size(), 2u);  // only the two good results are left
}

TEST(ControlRecord, ExtractOfMissingFile) {
    clsPDF pdf;
    std::string without = "x";
    std::string code;
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(pdf.booExtraerRC((testsupport::tempFolder() / "none").string(), without, code));
    // A missing file has its own code, "-", and the old output path is cleared.
    EXPECT_EQ(code, "-");
    EXPECT_EQ(without, "");
}

// --- the pipeline ---------------------------------------------------------------

TEST(clsPDF, DefaultsAndRegistration) {
    clsPDF pdf;
    EXPECT_TRUE(pdf.booBorrarBMPsCreados());
    EXPECT_EQ(pdf.intFormato(), 58);
    EXPECT_EQ(pdf.intNum_Maximo_Bloques(), 1);
    // Blocks are numbered from 1; 0 and numbers past the last give a blank name.
    EXPECT_EQ(pdf.strNF_Bloque(0), "");
    EXPECT_EQ(pdf.strNF_Bloque(1), "");
    // The name passed to create is looked up in the registry, so registration comes first.
    barcodes::registerComponents();
    runtime::ObjectPtr made;
    EXPECT_TRUE(platform::ComponentRegistry::create("Mexlun.clsPDF", made));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->typeName(), "clsPDF");
}

TEST(clsPDF, GenerateBeforeTheSourceDoesNothing) {
    setting("Debug", "S");
    clsPDF pdf;
    bool rc = false;
    EXPECT_FALSE(pdf.booGenerar(rc));
    // The argument comes back true although false went in. No error number is set, and no log is
    // written even with Debug on.
    EXPECT_TRUE(rc);
    EXPECT_EQ(pdf.intError(), 0);
    EXPECT_FALSE(fs::exists(settingsFile("Xuq.log")));
}

TEST(clsPDF, BlankSourceChangesNothing) {
    clsPDF pdf;
    pdf.strNF_Origen("   ");
    EXPECT_EQ(pdf.strNF_Origen(), "");
    EXPECT_FALSE(pdf.booIniciado());
}

TEST(clsPDF, TooManyBlocksFailsWithCode30AndNoFile) {
    clsPDF pdf;
    pdf.strNF_Origen(write("big.bin", randomBytes(3000, 2)).string());
    // Counted after the source is set, because that already creates files with this prefix; the
    // failed run then leaves one fewer.
    const std::size_t before = tempFilesWith("XUQ").size();
    EXPECT_FALSE(pdf.booGenerar());
    EXPECT_EQ(pdf.intError(), 30);
    EXPECT_EQ(pdf.intNum_Bloques(), 0);
    // Only the compressed file's name, allocated with the source, remains.
    EXPECT_EQ(tempFilesWith("XUQ").size(), before - 1);
    // A later success does not carry the old failure.
    pdf.intNum_Maximo_Bloques(10);
    EXPECT_TRUE(pdf.booGenerar());
    EXPECT_EQ(pdf.intError(), 0);
}

TEST(clsPDF, RowsOutsideTheSymbolFailWithCode20) {
    clsPDF pdf;
    // A PDF417 symbol has 3 to 90 rows. The value 2 causes no failure here; booGenerar is what
    // refuses it.
    pdf.intFormato(2);
    pdf.strNF_Origen(write("a.txt", "abc").string());
    EXPECT_FALSE(pdf.booGenerar());
    EXPECT_EQ(pdf.intError(), 20);
}

TEST(clsPDF, BorrarKeepsTheImagesWhenAsked) {
    clsPDF pdf;
    pdf.intNum_Maximo_Bloques(10);
    pdf.strNF_Origen(write("a.bin", randomBytes(2500, 4)).string());
    ASSERT_TRUE(pdf.booGenerar());
    ASSERT_GE(pdf.intNum_Bloques(), 2);
    std::vector<std::string> images;
    for (std::int16_t i = 1; i <= pdf.intNum_Bloques(); ++i) images.push_back(pdf.strNF_Bloque(i));
    EXPECT_EQ(pdf.strNF_Bloque(static_cast<std::int16_t>(pdf.intNum_Bloques() + 1)), "");
    // With false, Borrar forgets the blocks but leaves their files on disk; with true, as by
    // default, it deletes them too.
    pdf.booBorrarBMPsCreados(false);
    pdf.Borrar();
    EXPECT_EQ(pdf.intNum_Bloques(), 0);
    EXPECT_EQ(pdf.strNF_Bloque(1), "");
    for (const std::string& image : images) EXPECT_TRUE(fs::exists(image)) << image;
    pdf.booBorrarBMPsCreados(true);
    // The source outlives Borrar, so a second run needs no new strNF_Origen.
    ASSERT_TRUE(pdf.booGenerar());
    images = {pdf.strNF_Bloque(1)};
    pdf.Borrar();
    EXPECT_FALSE(fs::exists(images[0]));
}

TEST(clsPDF, LogOnlyWhenAsked) {
    {
        setting("Debug", "N");
        clsPDF pdf;
        pdf.strNF_Origen(write("a.txt", "abc").string());
        EXPECT_TRUE(pdf.booGenerar());
        EXPECT_FALSE(fs::exists(settingsFile("Xuq.log")));
    }
    setting("Debug", " s ");
    runtime::Date moment;
    ASSERT_TRUE(runtime::Date::fromParts(5, 3, 2014, 9, 7, 2, moment));
    // The log opens with the time of the run, so the clock is fixed for the exact text below and
    // the earlier one is put back at the end.
    auto previous = platform::installClock(std::make_unique<platform::FixedClock>(moment));
    clsPDF pdf;
    pdf.strNF_Origen(write("b.txt", std::string(1500, 'e')).string());
    EXPECT_TRUE(pdf.booGenerar());
    const std::string log = slurp(settingsFile("Xuq.log"));
    // The literal is split after \xED because the "a" that follows is a hexadecimal digit and
    // would be read as part of the escape.
    EXPECT_EQ(log.rfind("Proceso de codificaci\xF3n iniciado a las 09:07:02 del d\xED" "a 05/03/2014.\r\n\r\n", 0), 0u)
        << log;
    EXPECT_NE(log.find("  Generaci\xF3n de registro de control (RC): S\xED" ".\r\n  Tipo de RC: A1\r\n"),
              std::string::npos);
    EXPECT_NE(log.find("    Tama\xF1o del fichero original:   1.500 bytes.\r\n"), std::string::npos);
    // The 1500 bytes of the source plus the 100 of the record, with a point between the thousands.
    EXPECT_NE(log.find("    Tama\xF1o del fichero nuevo:      1.600 bytes.\r\n"), std::string::npos);
    EXPECT_NE(log.find("    Diferencia:                    100 bytes.\r\n"), std::string::npos);
    EXPECT_NE(log.find("  Funcion Codificaci\xF3n: Ok\r\n\r\n"), std::string::npos);
    platform::installClock(std::move(previous));
}

// Every block is a Macro symbol, the one block of the usual set as well: the
// blocks read back in the order of their indexes give the original file.
TEST(clsPDF, BlocksReadBackToTheOriginalFile) {
    struct Case {
        const char* what;
        std::int16_t maximum;
        std::size_t randomBytes;
    };
    for (const Case& c : {Case{"a set of one", 1, 200}, Case{"a set of many", 200, 20 * 1024}}) {
        SCOPED_TRACE(c.what);
        platform::installRandomSource(std::make_unique<platform::SequenceRandomSource>(std::vector<double>{0.5}));
        const std::string original = "Libro de facturas emitidas 2014\r\n" + randomBytes(c.randomBytes, 9);
        clsPDF pdf;
        pdf.intNum_Maximo_Bloques(c.maximum);
        pdf.strNF_Origen(write("libro.bin", original).string());
        ASSERT_TRUE(pdf.booGenerar());
        const int count = pdf.intNum_Bloques();
        // A limit of one must give one block, and the large file must really need several, or the
        // joining below would prove nothing.
        ASSERT_EQ(count > 1, c.maximum > 1);
        std::map<int, std::string> byIndex;
        std::set<std::string> fileIds;
        const std::regex macro("symbol ([0-9]+) of ([0-9]+) \\(parity/id: '([0-9]{9})'\\)");
        // Reading from the last block to the first shows that the order comes from the index
        // inside each symbol and not from the file order.
        for (std::int16_t i = static_cast<std::int16_t>(count); i >= 1; --i) {
            const std::string info = testsupport::zxingRead("-format PDF417 -ispure", pdf.strNF_Bloque(i));
            std::smatch found;
            ASSERT_TRUE(std::regex_search(info, found, macro)) << info;
            EXPECT_EQ(std::stoi(found[2]), count);
            fileIds.insert(found[3]);
            byIndex[std::stoi(found[1])] = testsupport::zxingFirstBytes(info);
        }
        // A repeated index would overwrite its entry and leave the map smaller than the count.
        ASSERT_EQ(byIndex.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(fileIds.size(), 1u);
        std::string joined;
        // The map walks its keys in ascending order, so the pieces join by index. They form the
        // compressed file, which is exploded first and only then stripped of its control record.
        for (const auto& [index, bytes] : byIndex) joined += bytes;
        const fs::path compressed = write("joined.pkw", joined);
        const fs::path exploded = testsupport::tempFolder() / "exploded.bin";
        ASSERT_TRUE(platform::clsCompresorPkware().bPKWExtract(compressed.string(), exploded.string()));
        std::string without;
        std::string code;
        ASSERT_TRUE(pdf.booExtraerRC(exploded.string(), without, code));
        EXPECT_EQ(code, "");
        EXPECT_TRUE(slurp(without) == original);
        pdf.Borrar();
    }
}

}  // namespace
