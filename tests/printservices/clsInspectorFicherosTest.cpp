/*
 * Writes record files under a temporary folder and runs the inspector over them, checking after
 * each run both its yes or no answer and the number of records it counted. The general H mark
 * calculation is tried first, with its built-in record types and limits, then the plain file run
 * with filters set by the test. Filters stay in the inspector from one run to the next until
 * Clear, while the count starts again with each file. The last test checks the statistics mark,
 * which needs no file.
 */
#include "printservices/clsInspectorFicheros.h"

#include "PrintServicesFixture.h"
#include "printservices/clsMarcasEspeciales.h"

#include <gtest/gtest.h>

using namespace printservicestest;
using printservices::clsInspectorFicheros;

namespace {

std::string dataFile(const std::string& name, const std::string& content)
{
    const auto path = testsupport::tempRoot() / name;
    writeFile(path, content);
    return path.string();
}

// A declarant record and `books` book records, CR LF each.
std::string declaration(int books)
{
    // Each record is 4 + 496 = 500 characters plus CR LF, so 502 bytes in the file.
    std::string content = "1340" + std::string(496, ' ') + "\r\n";
    const std::string book = "2340" + std::string(496, 'b') + "\r\n";
    // The count must not be negative: the cast would turn it into a huge size for reserve. Zero
    // gives the declarant record alone.
    content.reserve(content.size() + book.size() * static_cast<std::size_t>(books));
    for (int n = 0; n < books; ++n) content += book;
    return content;
}

TEST(InspectorFicheros, TheHMarkIsSetAboveFiftyThousandRecords)
{
    clsInspectorFicheros inspector;
    // The declarant counts too: 1 + 49999 = 50000 records, which is at the limit and not above it.
    // Limits of 0 and -3 both stand for the 50,000 default.
    EXPECT_FALSE(inspector.booCalculoGeneral_MarcaH(dataFile("a.txt", declaration(49999)), 0));
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 50000);
    EXPECT_TRUE(inspector.booCalculoGeneral_MarcaH(dataFile("b.txt", declaration(50000)), -3));
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 50001);
    // A positive limit is used as given: 10 books and the declarant make 11 records, above 10,
    // while 9 books make exactly 10.
    EXPECT_TRUE(inspector.booCalculoGeneral_MarcaH(dataFile("c.txt", declaration(10)), 10));
    EXPECT_FALSE(inspector.booCalculoGeneral_MarcaH(dataFile("d.txt", declaration(9)), 10));
}

TEST(InspectorFicheros, TheCountIsReadUnderItsFilters)
{
    struct Case {
        const char* label;
        std::string content;
        bool result;
        std::int32_t counted;
    };
    const std::string presenter = "0340 presentador\r\n";
    // With a limit of 10, reading stops at the eleventh counted record, so declaration(11), which
    // holds 12, gives 11 and its presenter is not reached. A record that ends the run by a wrong
    // first type is counted, hence 1 for the book; a presenter is not, hence 4 for the declarant
    // and three books.
    const Case cases[] = {
        {"a book record first", "2340 libro\r\n" + declaration(20), false, 1},
        {"a presenter before the limit", declaration(3) + presenter + declaration(20), false, 4},
        {"a presenter after the limit", declaration(11) + presenter, true, 11},
        {"sixes, eights and blanks skipped", "\r\n6340 segundo\r\n   \r\n8 otro\r\n" + declaration(10) + "\r\n6x\r\n", true, 11},
        {"blanks in front of the type", "   1340 declarante\r\n" + std::string("  2 libro\r\n") + declaration(9), true, 11},
        {"lower-case lines", "1x\n2\n2\n2\n2\n2\n2\n2\n2\n2\n2", true, 11},
        {"no line break at the end", declaration(9) + "2340 último", true, 11},
        {"empty", "", true, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        clsInspectorFicheros inspector;
        // The mark needs both a run that was not refused and a count above 10, so the empty file,
        // with nothing to refuse, still expects false.
        EXPECT_EQ(inspector.booCalculoGeneral_MarcaH(dataFile("f" + std::to_string(n++), c.content), 10), c.result && c.counted > 10)
            << c.label;
        EXPECT_EQ(inspector.lngRegistrosProcesados(), c.counted) << c.label;
    }
}

TEST(InspectorFicheros, FiltersOfTheirOwn)
{
    clsInspectorFicheros inspector;
    const std::string file = dataFile("g.txt", "\r\nab 1\r\nxy 2\r\nab 3\r\nzz\r\n");
    // Blank lines count unless skipped, and then fail a first-line check.
    EXPECT_TRUE(inspector.booProcesarFichero(file, 0));
    // Two blank lines at most could hide here: the leading one is counted with ab 1, xy 2, ab 3
    // and zz, making 5.
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 5);
    inspector.strPrimerRegistroEsperado = "ab";
    EXPECT_FALSE(inspector.booProcesarFichero(file, 0));
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 1);
    inspector.booIgnorarRegistrosEnBlanco = true;
    EXPECT_TRUE(inspector.booProcesarFichero(file, 0));
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 4);
    inspector.AgregarTipoRegistroIgnorable(" XY ");
    inspector.AgregarTipoRegistroIgnorable("xy");
    // Types are trimmed and compared without regard to case, so the second addition is a duplicate
    // and the first one's form stays.
    EXPECT_EQ(inspector.colTiposIgnorables(), std::vector<std::string>{"XY"});
    // Here the run stops on reaching the limit: ab 1 and ab 3 are counted, xy 2 is skipped and zz
    // is not read into the count.
    EXPECT_TRUE(inspector.booProcesarFichero(file, 2));
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 2);
    // An ending type wins over a skipped one.
    inspector.AgregarTipoRegistroExcluyente("Xy");
    // Only ab 1 is counted before xy 2 ends the run with false.
    EXPECT_FALSE(inspector.booProcesarFichero(file, 0));
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 1);

    inspector.Clear();
    EXPECT_TRUE(inspector.colTiposIgnorables().empty());
    EXPECT_EQ(inspector.strPrimerRegistroEsperado, "");
    EXPECT_FALSE(inspector.booIgnorarRegistrosEnBlanco);
}

TEST(InspectorFicheros, AMissingFileIsFalseWithoutABox)
{
    clsInspectorFicheros inspector;
    const std::string missing = (testsupport::tempRoot() / "missing.txt").string();
    EXPECT_FALSE(inspector.booProcesarFichero(missing, 0));
    EXPECT_FALSE(inspector.booCalculoGeneral_MarcaH(missing, 0));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST(MarcasEspeciales, TheStatisticsMarkByBuildOriginAndImport)
{
    struct Case {
        bool xuq;
        const char* origin;
        bool imported;
        const char* mark;
    };
    // Without the first flag the mark is M whatever the rest. With it, origin C, trimmed and in
    // either case, gives U or V by import, and the other origins, the empty one included, give W
    // or X.
    const Case cases[] = {{false, "C", true, "M"}, {false, "I", false, "M"}, {true, "C", true, "U"},
                          {true, " c ", false, "V"}, {true, "I", true, "W"}, {true, "", false, "X"}};
    for (const Case& c : cases)
        EXPECT_EQ(printservices::clsMarcasEspeciales::strMarcaEstadistica(c.xuq, c.origin, c.imported), c.mark)
            << c.xuq << " '" << c.origin << "' " << c.imported;
}

}  // namespace
