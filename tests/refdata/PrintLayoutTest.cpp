// The print definition of document "340" against the print module's
// dictionary, its boxes master, its PDF library and its blank forms: every
// box printed is a box of the master and a property of the dictionary, every
// page image is a library page and a form file, and every box of a form is a
// field of its page (and back), wide enough for its characters.
#include "RefdataReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

using refdata::query;

// Compares sets of counters and file names read from the database, and then the geometry of the
// forms, parsed from their SVG text, with the positions in WV_DEFIMP_CAMPOS. The counter ties it
// all together: it is CONTADOR in the master and the dictionary, CONTADORPARTIDA in a field, and
// the number after K_ in the id of a box. Positions come in twips and are converted to the
// millimetres of the forms before they are compared. The tests only read, so they can run in any
// order.
const char* const kDatabase = "TQ340R14.MDB";
// About 56.6, slightly under the nominal 56.69 twips per millimetre; at 10755 twips the nominal
// figure would be about 0.3 mm off.
constexpr double kTwipsPerMm = 10755.0 / 190.0;  // the PDF output's horizontal scale
// A Courier character is 0.6 of the font size wide: 4.8 points at size 8, with 20 twips to the
// point.
constexpr double kCharacterTwips = 96;           // one Courier 8 character

std::string formsFolder() { return std::string(OSTRELO_SOURCE_DIR) + "/refdata/forms"; }

struct Rect {
    double x, y, width, height;
};

// Scans the whole file with one pattern instead of an XML parser. A file that can't be opened
// gives an empty map, which the caller sees as missing boxes; a repeated id keeps its last box.
std::map<long, Rect> rectsOf(const std::string& form)
{
    std::ifstream in(formsFolder() + "/" + form);
    std::ostringstream text;
    text << in.rdbuf();
    // The matches point into this string, so it has to outlive the iteration.
    const std::string svg = text.str();
    std::map<long, Rect> rects;
    // Attributes must stand in exactly this order, with plain unsigned decimals, or the box is not
    // seen. The delimiter "re" is needed because the pattern itself contains a parenthesis
    // followed by a quote.
    const std::regex rect(R"re(<rect id="K_(\d+)" x="([\d.]+)" y="([\d.]+)" width="([\d.]+)" height="([\d.]+)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator(); ++it)
        rects[std::stol((*it)[1])] = {std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]),
                                      std::stod((*it)[5])};
    return rects;
}

TEST(PrintLayout, EveryFieldIsABoxOfTheMasterAndAPropertyOfTheDictionary)
{
    std::set<long> master;
    for (const auto& row : query(kDatabase, "SELECT CONTADOR FROM \"PARTIDAS MAESTRO\""))
        master.insert(refdata::toLong(row.at("CONTADOR")));
    std::set<long> dictionary;
    for (const auto& row : query(kDatabase, "SELECT CONTADOR FROM WV_OBJETOS"))
        dictionary.insert(refdata::toLong(row.at("CONTADOR")));
    const auto fields = query(kDatabase, "SELECT ID_PAGINA, CONTADORPARTIDA FROM WV_DEFIMP_CAMPOS");
    ASSERT_FALSE(fields.empty());
    for (const auto& field : fields) {
        const long counter = refdata::toLong(field.at("CONTADORPARTIDA"));
        EXPECT_TRUE(master.count(counter)) << field.at("ID_PAGINA") << " " << counter;
        EXPECT_TRUE(dictionary.count(counter)) << field.at("ID_PAGINA") << " " << counter;
    }
}

TEST(PrintLayout, EveryPageImageIsALibraryPageAndAFormFile)
{
    std::set<std::string> library;
    for (const auto& row : query(kDatabase, "SELECT FICHERO_WMF FROM WV_BIBLIOTECAS_PDF_METAFILES"))
        library.insert(refdata::upper(refdata::trim(row.at("FICHERO_WMF"))));
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(formsFolder()))
        files.insert(refdata::upper(entry.path().filename().string()));
    const auto pages = query(kDatabase, "SELECT ID_PAGINA, FIC_CAS, FIC_EUS FROM WV_DEFIMP_PAGINAS");
    // Five pages in two languages name ten images, the number the library must hold at the end of
    // this test. If the ten are distinct, the library has no page left over.
    ASSERT_EQ(pages.size(), 5u);
    for (const auto& page : pages)
        for (const char* column : {"FIC_CAS", "FIC_EUS"}) {
            const std::string image = refdata::upper(refdata::trim(page.at(column)));
            ASSERT_FALSE(image.empty()) << page.at("ID_PAGINA");
            EXPECT_TRUE(library.count(image)) << image;
            EXPECT_TRUE(files.count(image)) << image;
        }
    EXPECT_EQ(library.size(), 10u);
}

TEST(PrintLayout, TheBoxesOfEachFormAreTheFieldsOfItsPageAndHoldThem)
{
    for (const auto& page : query(kDatabase, "SELECT ID_PAGINA, FIC_CAS, FIC_EUS FROM WV_DEFIMP_PAGINAS")) {
        std::map<long, std::pair<long, long>> fields;  // counter: PX, NUM
        for (const auto& field : query(kDatabase, "SELECT CONTADORPARTIDA, PX, NUM FROM WV_DEFIMP_CAMPOS WHERE "
                                                  "ID_PAGINA = '" + page.at("ID_PAGINA") + "'"))
            fields[refdata::toLong(field.at("CONTADORPARTIDA"))] = {refdata::toLong(field.at("PX")),
                                                                   refdata::toLong(field.at("NUM"))};
        for (const char* column : {"FIC_CAS", "FIC_EUS"}) {
            // Used as stored, without trim or upper: it opens a file, so on a case-sensitive file
            // system the spelling must match exactly.
            const std::string form = page.at(column);
            SCOPED_TRACE(form);
            const std::map<long, Rect> rects = rectsOf(form);
            for (const auto& [counter, field] : fields) {
                const auto rect = rects.find(counter);
                ASSERT_NE(rect, rects.end()) << "no box for field " << counter;
                // For PX 1132 and NUM 9, left is about 20.0 mm and right 9 * 96 / 56.6, or 15.3
                // mm, further on, at 35.3. A box from 19.5 to 35.5 holds the field; one ending at
                // 34.5 fails.
                const double left = field.first / kTwipsPerMm;
                const double right = left + field.second * kCharacterTwips / kTwipsPerMm;
                EXPECT_LE(rect->second.x, left) << counter;
                EXPECT_GE(rect->second.x + rect->second.width, right) << counter;
            }
            // The reverse of the lookup above; together they make boxes and fields the same set of
            // counters.
            for (const auto& [counter, rect] : rects) EXPECT_TRUE(fields.count(counter)) << "box K_" << counter;
        }
    }
}

}  // namespace
