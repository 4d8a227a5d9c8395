// The file written behind: bytes reach the file in order over many blocks,
// the start can be rewritten at the end, and a write that fails on the
// writing thread reaches the caller instead of passing for a whole file.
#include "base/BackgroundFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/Failure.h"
#include "support/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;

class BackgroundFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("background_writer_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string contents(const fs::path& path) const
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    fs::path folder;
};

// Also opened ToDisk, over several starts of its writing to the disk, the
// last of them after the start was rewritten.
TEST_F(BackgroundFileWriterTest, WritesInOrderOverManyBlocksAndRewritesTheStart)
{
    for (const platform::FileFlush flush : {platform::FileFlush::None, platform::FileFlush::ToDisk}) {
        const bool toDisk = flush == platform::FileFlush::ToDisk;
        SCOPED_TRACE(toDisk ? "to disk" : "not to disk");
        const fs::path path = folder / "out.txt";
        std::string expected;
        base::BackgroundFileWriter file;
        file.open(path.string(), flush);
        file.write("..........", 10);  // rewritten below
        expected += "FIRST LINE";
        // Lines of 1 to 997 bytes, over many more bytes than the ring holds.
        using Writer = base::BackgroundFileWriter;
        const std::size_t bytes = toDisk ? 5 * Writer::kWriteBackBytes / 2 : 3 * Writer::kBlocks * Writer::kBlockBytes;
        for (int n = 0; expected.size() < bytes; ++n) {
            std::string line(static_cast<std::size_t>(1 + (n * 37) % 997), static_cast<char>('a' + n % 26));
            line += std::to_string(n) + "\r\n";
            file.write(line.data(), line.size());
            expected += line;
        }
        // A single write larger than a block.
        const std::string large(3 * base::BackgroundFileWriter::kBlockBytes + 5, 'Z');
        file.write(large.data(), large.size());
        expected += large;
        file.rewind();
        file.write("FIRST LINE", 10);
        if (toDisk) {
            // Written over after the rewind, past another start.
            const std::string more(base::BackgroundFileWriter::kWriteBackBytes + 1, 'M');
            file.write(more.data(), more.size());
            expected.replace(10, more.size(), more);
        }
        file.close();
        EXPECT_FALSE(file.isOpen());
        const std::string written = contents(path);
        ASSERT_EQ(written.size(), expected.size());
        EXPECT_TRUE(written == expected);
    }
}

TEST_F(BackgroundFileWriterTest, AFailedWriteReachesTheCaller)
{
    const fs::path path = folder / "full.txt";
    // The disk "fills" after 100,000 bytes.
    testsupport::FileSizeLimit full(100000);
    ASSERT_TRUE(full.active());
    const std::string line(502, 'x');
    // Written far past the limit, the failure comes back through a write.
    bool writeFailed = false;
    {
        base::BackgroundFileWriter file;
        file.open(path.string());
        try {
            for (int n = 0; n < 20000; ++n) file.write(line.data(), line.size());
        } catch (const platform::Failure&) {
            writeFailed = true;
        }
        EXPECT_THROW(file.close(), platform::Failure);
    }
    // Written just past it, through close.
    bool closeFailed = false;
    {
        base::BackgroundFileWriter file;
        file.open(path.string());
        for (int n = 0; n < 220; ++n) file.write(line.data(), line.size());
        try {
            file.close();
        } catch (const platform::Failure& failure) {
            closeFailed = true;
            EXPECT_NE(std::string(failure.what()).find("full.txt"), std::string::npos) << failure.what();
        }
    }
    full.lift();
    EXPECT_TRUE(writeFailed);
    EXPECT_TRUE(closeFailed);
}

// A scratch file closed without waiting for the disk holds all that was
// written, whatever the file held before it was opened.
TEST_F(BackgroundFileWriterTest, AScratchFileHoldsOnlyWhatWasWritten)
{
    const struct {
        const char* name;
        bool exists;
        std::size_t before;  // bytes of the file before
    } cases[] = {{"no file", false, 0}, {"an empty file", true, 0}, {"a longer file", true, 400000}};
    const std::string line(700, 'q');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder / "scratch.txt";
        fs::remove(path);
        if (c.exists) std::ofstream(path, std::ios::binary) << std::string(c.before, 'o');
        base::BackgroundFileWriter file;
        file.open(path.string());
        std::string expected;
        for (int n = 0; n < 300; ++n) {
            file.write(line.data(), line.size());
            expected += line;
        }
        file.write("END", 3);
        expected += "END";
        file.closeScratch();
        EXPECT_FALSE(file.isOpen());
        EXPECT_TRUE(contents(path) == expected);
        EXPECT_EQ(file.failure(), 0);
    }
}

// Bytes handed over whole take their place among those written, however the
// two alternate, and the handed string comes back empty to be filled again;
// a failed write reaches a caller who only hands.
TEST_F(BackgroundFileWriterTest, HandedBytesTakeTheirPlaceAmongTheWrittenOnes)
{
    const fs::path path = folder / "handed.txt";
    std::string expected;
    base::BackgroundFileWriter file;
    file.open(path.string(), platform::FileFlush::ToDisk);
    file.write("..........", 10);  // rewritten below
    expected += "FIRST LINE";
    std::string handed;
    using Writer = base::BackgroundFileWriter;
    for (int n = 0; expected.size() < 3 * Writer::kBlocks * Writer::kBlockBytes; ++n) {
        // A few lines handed, a few written, and now and then a hand of
        // more than a block, or of nothing.
        const std::size_t lines = n % 7 == 0 ? 300 : static_cast<std::size_t>(1 + n % 4);
        for (std::size_t k = 0; k < lines; ++k) {
            const std::string line = std::string(static_cast<std::size_t>(1 + (n * 37 + k) % 499),
                                                 static_cast<char>('a' + n % 26)) + std::to_string(n) + "\r\n";
            if (n % 3 == 0) {
                file.write(line.data(), line.size());
            } else {
                handed += line;
            }
            expected += line;
        }
        file.hand(handed);
        EXPECT_TRUE(handed.empty());
    }
    file.rewind();
    file.write("FIRST LINE", 10);
    file.close();
    const std::string written = contents(path);
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);

    testsupport::FileSizeLimit full(100000);
    ASSERT_TRUE(full.active());
    bool failed = false;
    {
        base::BackgroundFileWriter limited;
        limited.open((folder / "full.txt").string());
        try {
            for (int n = 0; n < 2000; ++n) {
                handed.assign(50 * 502, 'x');
                limited.hand(handed);
            }
        } catch (const platform::Failure& failure) {
            failed = true;
            EXPECT_NE(std::string(failure.what()).find("full.txt"), std::string::npos) << failure.what();
        }
    }
    full.lift();
    EXPECT_TRUE(failed);
}

TEST_F(BackgroundFileWriterTest, OpeningInAMissingFolderFailsAndAWriterLeftOpenStops)
{
    base::BackgroundFileWriter file;
    EXPECT_THROW(file.open((folder / "missing" / "out.txt").string()), platform::Failure);
    EXPECT_FALSE(file.isOpen());
    {
        base::BackgroundFileWriter left;
        left.open((folder / "left.txt").string());
        const std::string line(502, 'y');
        for (int n = 0; n < 5000; ++n) left.write(line.data(), line.size());
    }  // stops without close
    // The same writer opens again after a close.
    file.open((folder / "again.txt").string());
    file.write("A", 1);
    file.close();
    file.open((folder / "again.txt").string());
    file.write("BC", 2);
    file.close();
    EXPECT_EQ(contents(folder / "again.txt"), "BC");
}

}  // namespace
