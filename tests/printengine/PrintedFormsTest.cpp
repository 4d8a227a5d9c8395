// The printed model-340 forms as the program delivers them: each page's test
// sheet written to PDF on the library of blank forms, read back with
// pdftotext, puts every box's test value inside the box of its blank form,
// with no two values overlapping.
#include "platform/db/Database.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace printengine;

// Holds edges rather than origin and size, so that inside() and overlap() can compare coordinates
// directly. Y grows downwards: y0 is the top edge and y1 the bottom.
struct Box {
    double x0, y0, x1, y1;  // mm on the A4 sheet
};
struct Word {
    double x0, y0, x1, y1;
    std::string text;
};

// A file that cannot be opened gives an empty string, not an error. A missing form therefore
// yields no boxes and no words, and shows up in the test as a count that does not match.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The boxes of a blank form, placed where the library puts the form.
std::map<int, Box> formBoxes(const std::string& form)
{
    std::map<int, Box> boxes;
    const std::string svg = readAll(std::string(OSTRELO_SOURCE_DIR) + "/refdata/forms/" + form);
    // Only a rect whose attributes stand in exactly this order, one blank apart, is matched. The
    // numbers are read without sign or exponent.
    const std::regex rect(R"re(<rect id="K_(\d+)" x="([\d.]+)" y="([\d.]+)" width="([\d.]+)" height="([\d.]+)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator(); ++it) {
        // The 6 and 9 mm are the sheet's left and top margins, the same ones clsGestorImpresionPDF
        // adds to its values: a rect at x="10" y="20" is stored from 16, 29.
        const double x = std::stod((*it)[2]) + 6;
        const double y = std::stod((*it)[3]) + 9;
        // The map is keyed by the box's counter, so a counter found twice keeps its last rectangle
        // and counts once.
        boxes[std::stoi((*it)[1])] = {x, y, x + std::stod((*it)[4]), y + std::stod((*it)[5])};
    }
    return boxes;
}

// The words the blank form prints by itself ("340", its sheet number...).
std::vector<std::string> formWords(const std::string& form)
{
    std::vector<std::string> found;
    const std::string svg = readAll(std::string(OSTRELO_SOURCE_DIR) + "/refdata/forms/" + form);
    const std::regex text(R"re(<text[^>]*>([^<]*)</text>)re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
        std::istringstream words((*it)[1]);
        // One text element may hold several words, while pdftotext reports them one by one.
        // Splitting at blanks makes the two lists comparable.
        for (std::string w; words >> w;) found.push_back(w);
    }
    return found;
}

// Leaves its HTML beside the PDF. If pdftotext fails the result is empty, which the test meets as
// a wrong number of values. Its coordinates run from the top left corner, as those of the form do,
// so only the unit has to be changed.
std::vector<Word> pdfWords(const std::string& pdf)
{
    const std::string html = pdf + ".html";
    // The shell sees both paths between single quotes, so they may hold blanks but no single
    // quote.
    const std::string command = "pdftotext -bbox '" + pdf + "' '" + html + "'";
    if (std::system(command.c_str()) != 0) return {};
    std::vector<Word> words;
    const std::string text = readAll(html);
    const std::regex word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    // PDF units are points of 1/72 inch: the 595 points of an A4 width become about 209.9 mm.
    const double mm = 25.4 / 72;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({std::stod((*it)[1]) * mm, std::stod((*it)[2]) * mm, std::stod((*it)[3]) * mm,
                         std::stod((*it)[4]) * mm, (*it)[5]});
    return words;
}

// There is no tolerance, but an edge lying exactly on the box's edge still counts as inside.
bool inside(const Word& w, const Box& b)
{
    return w.x0 >= b.x0 && w.x1 <= b.x1 && w.y0 >= b.y0 && w.y1 <= b.y1;
}

// The comparisons are strict, so words that only touch do not overlap: one may end at 20.0 and the
// next begin there. Both axes must cross for a clash.
bool overlap(const Word& a, const Word& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The parameter is the language letter. It goes into the form's file name, as in "34011" + "C" +
// ".svg", and into the PDF's name, so the two runs do not write over each other.
class PrintedForms : public ::testing::TestWithParam<const char*> {};

TEST_P(PrintedForms, EveryTestValueLiesInItsBoxOnEveryPage)
{
    if (std::system("pdftotext -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    const std::string language = GetParam();
    const std::string program = OSTRELO_PROGRAM_BUILD_DIR;
    db::Database database;
    db::Error error;
    ASSERT_TRUE(database.open(program + "/TQ340R14.MDB", db::OpenOptions{false, true}, error)) << error.description;
    ClsProcesadorImpresion pi;
    ASSERT_TRUE(pi.booIniciar(database, language, "340", program + "/VEXDIR/_WMF", "Prelmo", 1, 0, 0));
    const std::string folder = testsupport::tempRoot().string();
    for (const char* page : {"34011", "34001", "34021", "34003", "34005"}) {
        SCOPED_TRACE(page);
        auto doc = pi.objProcesadorImpresion_ModoFichero("I", "", false);
        ASSERT_TRUE(doc);
        // Printing takes two steps: the page's test values go to the document's own file first,
        // and that file is then turned into the PDF under the name chosen here.
        doc->ImprimirDePrueba(page);
        const std::string pdf = folder + "/" + page + language + ".pdf";
        std::shared_ptr<clsDocPDF> none;
        ASSERT_TRUE(pi.booImprimirPDF_DocFichero(doc->strFicheroDOC(), none, "Prelmo", pdf, false));
        const std::map<int, Box> boxes = formBoxes(std::string(page) + language + ".svg");
        const std::vector<Word> words = pdfWords(pdf);
        const std::vector<std::string> own = formWords(std::string(page) + language + ".svg");
        std::vector<const Word*> values;
        for (const Word& w : words) {
            // Test values are the box's counter followed by X up to its length.
            if (w.text.find_first_not_of("0123456789X") != std::string::npos) continue;
            // The form's own "340" would pass the digit filter and spoil the count below, so words
            // the blank form prints are dropped by exact text.
            if (std::find(own.begin(), own.end(), w.text) != own.end()) continue;
            // The pointers stay valid because the vector of words is not changed after this loop.
            values.push_back(&w);
        }
        // A value that is missing, split into two words or printed twice changes this count, which
        // the checks below might not notice.
        ASSERT_EQ(values.size(), boxes.size()) << "one test value per box";
        for (const Word* w : values) {
            // atoi stops at the first X: "105XXX" gives 105, and a word of X alone gives 0.
            const int counter = std::atoi(w->text.c_str());
            const auto box = boxes.find(counter);
            // A box too short for its counter is filled with X only, so its value cannot be traced
            // to one box. Lying inside some box is all that can be asked of it.
            if (w->text.find_first_not_of('X') == std::string::npos) {
                bool found = false;
                for (const auto& [n, b] : boxes) found = found || inside(*w, b);
                EXPECT_TRUE(found) << w->text;
                continue;
            }
            // This has to stop the test, since the next check dereferences the iterator.
            ASSERT_NE(box, boxes.end()) << w->text;
            EXPECT_TRUE(inside(*w, box->second))
                << w->text << " at " << w->x0 << "," << w->y0 << "-" << w->x1 << "," << w->y1 << " box "
                << box->second.x0 << "," << box->second.y0 << "-" << box->second.x1 << "," << box->second.y1;
        }
        // Starting j after i compares each pair once and never a word with itself.
        for (std::size_t i = 0; i < values.size(); ++i)
            for (std::size_t j = i + 1; j < values.size(); ++j)
                EXPECT_FALSE(overlap(*values[i], *values[j])) << values[i]->text << " / " << values[j]->text;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PrintedForms, ::testing::Values("C", "E"));

}  // namespace
