// The marks file of imported declarants as the print module reads it.
#include "updates/clsGestorMarImpWV.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using testsupport::ui;

std::string write(const std::string& name, const std::string& bytes)
{
    const std::filesystem::path path = testsupport::tempRoot() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

std::string parameters(const std::string& marks)
{
    // Returns the path of the INI, not of the marks file. The name is fixed, so a second call
    // within one test replaces the earlier parameters.
    return write("PARAM.INI", "[XUQ]\r\nFicheroMarcasImportacion=" + marks + "\r\n");
}

TEST(clsGestorMarImpWV, MarksAreTrimmedCapitalsHeldOnce)
{
    clsGestorMarImpWV marks;
    // Before any file is loaded, no mark is found.
    EXPECT_FALSE(marks.booMarcado("12345678Z20141T"));
    // The bytes mix several cases: a repeated mark in small letters with blanks around it, an
    // empty line, a mark with a blank inside, a lone carriage return between B99 and C77, and a
    // last line with no ending.
    const std::string file = write("MARCAS.TXT", "12345678Z20141T\r\n  12345678z20141t  \r\n\r\nA B20142T\r\nB99\rC77");
    ASSERT_TRUE(marks.booCargarFicheroMarcas(parameters(file)));
    EXPECT_TRUE(marks.booMarcado(" 12345678z20141t "));
    EXPECT_TRUE(marks.booMarcado("a b20142t"));
    // Only the outer blanks are trimmed: "A B20142T" and "AB20142T" remain different marks.
    EXPECT_FALSE(marks.booMarcado("AB20142T"));
    EXPECT_TRUE(marks.booMarcado("B99"));
    EXPECT_TRUE(marks.booMarcado("C77"));
    EXPECT_FALSE(marks.booMarcado(""));
    EXPECT_TRUE(ui().boxes().empty());
}

TEST(clsGestorMarImpWV, ALineFeedAloneIsNoLineEnd)
{
    clsGestorMarImpWV marks;
    ASSERT_TRUE(marks.booCargarFicheroMarcas(parameters(write("M.TXT", "A1\nB2\r\n"))));
    EXPECT_FALSE(marks.booMarcado("A1"));
    EXPECT_FALSE(marks.booMarcado("B2"));
    // The line feed stays inside the mark, so both halves together form one entry and neither is
    // found alone.
    EXPECT_TRUE(marks.booMarcado("A1\nB2"));
}

TEST(clsGestorMarImpWV, NoMarksFileMeansNoMarks)
{
    clsGestorMarImpWV marks;
    ASSERT_TRUE(marks.booCargarFicheroMarcas(parameters(write("M.TXT", "X1\r\n"))));
    EXPECT_TRUE(marks.booMarcado("X1"));
    // An INI without the key still loads with success, and it empties the set: X1 from the
    // previous load is gone.
    ASSERT_TRUE(marks.booCargarFicheroMarcas(write("OTRO.INI", "[OTRA]\r\nClave=1\r\n")));
    EXPECT_FALSE(marks.booMarcado("X1"));
    ASSERT_TRUE(marks.booCargarFicheroMarcas(parameters(write("VACIO.TXT", ""))));
    EXPECT_TRUE(ui().boxes().empty());
}

// A missing file, and a folder in the file's place, which opens for reading
// here and fails only at its read: both are a file that cannot be reached.
TEST(clsGestorMarImpWV, AFileThatCannotBeReachedIsShownAndFails)
{
    const std::filesystem::path folder = testsupport::tempRoot() / "CARPETA";
    std::filesystem::create_directories(folder);
    // The box is cleared at the end of each round, so the comparison with a list of one text holds
    // for the second path too.
    for (const std::string& path : {(testsupport::tempRoot() / "NO.TXT").string(), folder.string()}) {
        SCOPED_TRACE(path);
        clsGestorMarImpWV marks;
        ui().answerMessage(platform::vb::OK);
        EXPECT_FALSE(marks.booCargarFicheroMarcas(parameters(path)));
        EXPECT_EQ(ui().messageTexts(), std::vector<std::string>{"No se puede acceder al fichero '" + path + "'."});
        ui().clear();
    }
}

TEST(clsGestorMarImpWV, ALineTooLongStopsTheReadingAndKeepsWhatWasRead)
{
    clsGestorMarImpWV marks;
    // The middle line is one character over the limit. A1 was stored before it and stays although
    // the call fails, while B2 comes after it and is not reached.
    const std::string file =
        write("M.TXT", "A1\r\n" + std::string(clsGestorMarImpWV::kLineaMaxima + 1, 'x') + "\r\nB2\r\n");
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(marks.booCargarFicheroMarcas(parameters(file)));
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].title, "");
    EXPECT_TRUE(marks.booMarcado("A1"));
    EXPECT_FALSE(marks.booMarcado("B2"));
}

}  // namespace
