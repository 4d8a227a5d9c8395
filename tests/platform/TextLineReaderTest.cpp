// Lines as Line Input reads them: CR LF or a lone CR ends a line, a lone LF
// stays in it, the last line needs no end, and a line over the limit comes
// back cut with the rest skipped.
#include "platform/TextLineReader.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

struct Linea {
    std::string texto;
    std::int64_t inicio;
    bool larga;
};

std::vector<Linea> leer(const std::string& bytes, std::size_t limite = 64)
{
    const std::string ruta = (testsupport::tempRoot() / "lineas.txt").string();
    std::ofstream(ruta, std::ios::binary) << bytes;
    platform::TextLineReader lector(limite);
    std::string error;
    EXPECT_TRUE(lector.open(ruta, error)) << error;
    std::vector<Linea> out;
    std::string linea;
    while (lector.next(linea)) out.push_back({linea, lector.lineStart(), lector.overlong()});
    return out;
}

TEST(TextLineReader, EndsLinesAtCrLfOrALoneCr)
{
    const auto l = leer("uno\r\ndos\rtres\ncuatro\r\n\r\ncinco");
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].texto, "uno");
    EXPECT_EQ(l[1].texto, "dos");
    EXPECT_EQ(l[1].inicio, 5);
    EXPECT_EQ(l[2].texto, "tres\ncuatro");
    EXPECT_EQ(l[3].texto, "");
    EXPECT_EQ(l[4].texto, "cinco");
    EXPECT_TRUE(leer("").empty());
    EXPECT_EQ(leer("x\r\n").size(), 1u);
}

TEST(TextLineReader, ALineOverTheLimitIsCutAndTheNextOneFollows)
{
    const auto l = leer(std::string(200000, 'a') + "\r\nsigue", 10);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].texto, std::string(10, 'a'));
    EXPECT_TRUE(l[0].larga);
    EXPECT_EQ(l[1].texto, "sigue");
    EXPECT_FALSE(l[1].larga);
    EXPECT_EQ(l[1].inicio, 200002);
}

}  // namespace
