// Lines cut at line feeds (a CR before one left out, a lone CR kept, the
// last line needing no end), and held either as copies or in place in a
// mapped file, for as long as any copy of the block lives.
#include "platform/LineBlock.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

Lines linesOf(std::string_view text, std::size_t stopAfter = SIZE_MAX)
{
    Lines lines;
    platform::forEachLineIn(text, [&](std::string_view line) {
        lines.emplace_back(line);
        return lines.size() < stopAfter;
    });
    return lines;
}

Lines held(const platform::LineBlock& block)
{
    Lines lines;
    for (std::size_t k = 0; k < block.size(); ++k) lines.emplace_back(block[k]);
    return lines;
}

TEST(LineBlock, LinesEndAtLineFeedsWithTheirCarriageReturnLeftOut)
{
    struct Case {
        const char* what;
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"no text", "", {}},
        {"records with CR LF", "1340 A\r\n2340 B\r\n", {"1340 A", "2340 B"}},
        {"last line without an end", "1340 A\r\n2340 B", {"1340 A", "2340 B"}},
        {"bare line feeds", "1340 A\n2340 B\n", {"1340 A", "2340 B"}},
        {"empty and blank lines", "\r\n   \r\n\n1340\r\n", {"", "   ", "", "1340"}},
        {"a lone CR stays in its line", "13\r40\r\n\r", {"13\r40", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(linesOf(c.text), c.lines);
    }
    EXPECT_EQ(linesOf("a\nb\nc\n", 2), (Lines{"a", "b"}));
}

// Lines held in place in the file and lines of their own come back in the
// order they were put, also from a copy that outlives the block and the
// file's name.
TEST(LineBlock, HoldsMappedAndOwnLinesWhileACopyLives)
{
    const std::filesystem::path path = testsupport::tempFolder() / "XUD.TMP";
    std::ofstream(path, std::ios::binary) << "1340 DECLARANTE\r\n2340 FACTURA 1\r\n\r\n2340 FACTURA 2";
    platform::LineBlock copy;
    {
        platform::LineBlock block;
        std::string error;
        ASSERT_TRUE(block.mapFile(path.string(), error)) << error;
        platform::forEachLineIn(block.mapped(), [&](std::string_view line) {
            if (line.empty()) return true;
            if (line[0] == '1') block.push_back(std::string(line) + " T");
            else block.holdMapped(line);
            return true;
        });
        EXPECT_THROW(block.holdMapped("2340 ELSEWHERE"), std::out_of_range);
        EXPECT_THROW(block.mapFile(path.string(), error), std::logic_error);
        copy = block;
    }
    std::filesystem::remove(path);
    EXPECT_EQ(held(copy), (Lines{"1340 DECLARANTE T", "2340 FACTURA 1", "2340 FACTURA 2"}));
    copy.clear();
    EXPECT_TRUE(copy.empty());
    EXPECT_TRUE(copy.mapped().empty());

    const platform::LineBlock own = {"0340 PRESENTADOR", "1340 D1"};
    EXPECT_EQ(held(own), (Lines{"0340 PRESENTADOR", "1340 D1"}));
}

TEST(LineBlock, AFileThatCannotBeMappedIsTold)
{
    const std::filesystem::path folder = testsupport::tempFolder();
    for (const std::filesystem::path& path : {folder / "NINGUNO.TMP", folder}) {
        SCOPED_TRACE(path.string());
        platform::LineBlock block;
        std::string error;
        EXPECT_FALSE(block.mapFile(path.string(), error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(block.mapped().empty());
    }
    std::ofstream{folder / "VACIO.TMP"};
    platform::LineBlock block;
    std::string error;
    EXPECT_TRUE(block.mapFile((folder / "VACIO.TMP").string(), error)) << error;
    EXPECT_TRUE(block.mapped().empty());
}

}  // namespace
