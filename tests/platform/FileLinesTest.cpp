// Lines as the program's own files end them: at LF, a CR before it left
// out, a lone CR kept, the last line needing no end; whatever the size of
// the lines against the buffer they are read through.
#include "platform/FileLines.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> linesOf(const std::string& bytes, std::size_t stopAfter = SIZE_MAX)
{
    const std::string path = (testsupport::tempFolder() / "XUD.TMP").string();
    std::ofstream(path, std::ios::binary) << bytes;
    std::vector<std::string> lines;
    std::string error;
    EXPECT_TRUE(platform::forEachLineOf(
        path,
        [&](std::string_view line) {
            lines.emplace_back(line);
            return lines.size() < stopAfter;
        },
        error))
        << error;
    return lines;
}

TEST(FileLines, EndAtLineFeedsWithTheirCarriageReturnLeftOut)
{
    using Lines = std::vector<std::string>;
    struct Case {
        const char* what;
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"empty file", "", {}},
        {"records with CR LF", "1340 A\r\n2340 B\r\n", {"1340 A", "2340 B"}},
        {"last line without an end", "1340 A\r\n2340 B", {"1340 A", "2340 B"}},
        {"bare line feeds", "1340 A\n2340 B\n", {"1340 A", "2340 B"}},
        {"empty and blank lines kept", "\r\n   \r\n\n1340\r\n", {"", "   ", "", "1340"}},
        {"a lone CR stays in its line", "13\r40\r\n\r", {"13\r40", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(linesOf(c.bytes), c.lines);
    }

    // Lines cut by the buffer's end, and one longer than the buffer.
    std::string bytes;
    Lines expected;
    for (int i = 0; i < 5000; ++i) {
        std::string line = std::to_string(i) + std::string(static_cast<std::size_t>(i % 700), 'x');
        if (i == 2500) line.append(3u << 20, 'L');
        bytes += line + "\r\n";
        expected.push_back(std::move(line));
    }
    EXPECT_EQ(linesOf(bytes), expected);
    EXPECT_EQ(linesOf(bytes, 3), Lines(expected.begin(), expected.begin() + 3));
}

TEST(FileLines, AFileThatCannotBeReadIsTold)
{
    std::string error;
    bool called = false;
    const auto take = [&](std::string_view) { return called = true; };
    EXPECT_FALSE(platform::forEachLineOf((testsupport::tempFolder() / "NINGUNO.TMP").string(), take, error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(platform::forEachLineOf(testsupport::tempFolder().string(), take, error));  // a folder
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(called);
}

}  // namespace
