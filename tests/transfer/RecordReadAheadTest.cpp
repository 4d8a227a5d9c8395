// Reading an official file's records ahead of the import: the chunks come as
// reading the file chunk after chunk gives them, over several blocks, with a
// short last one padded with blanks, and the size counts 500 per record.
#include "transfer/RecordReadAhead.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class ReadAhead : public ::testing::Test {
protected:
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
    void write(const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Every record the reader gives, as "asked/read/text".
    std::vector<std::string> records(std::size_t length, std::int64_t size)
    {
        std::vector<std::string> out;
        transfer::RecordReadAhead reader(path.string(), length, size);
        while (const auto* record = reader.next())
            out.push_back(std::to_string(record->asked) + "/" + std::to_string(record->read) + "/" + record->text);
        EXPECT_EQ(reader.next(), nullptr);
        return out;
    }
    static std::string line(std::size_t n) { return std::string(499, 'A' + static_cast<char>(n % 26)) + "9\r\n"; }

    fs::path path = fs::temp_directory_path() / ("read_ahead_" + std::to_string(::getpid()) + ".txt");
};

TEST_F(ReadAhead, RecordsComeInOrderOverSeveralBlocks)
{
    const std::size_t total = 2 * transfer::RecordReadAhead::kRecordsPerBlock + 3;
    std::string file;
    for (std::size_t n = 0; n < total; ++n) file += line(n);
    write(file);
    const auto got = records(502, static_cast<std::int64_t>(file.size()));
    // 500 counted per record of 502 bytes: the size runs out only after the
    // file does, and the read past its end ends the records.
    ASSERT_EQ(got.size(), total + 1);
    for (std::size_t n = 0; n < total; ++n) {
        const std::string record = line(n);
        ASSERT_EQ(got[n], "502/502/" + record.substr(0, 500)) << n;
    }
    EXPECT_EQ(got[total], "502/0/" + std::string(500, ' '));
}

// The import takes a record's text away, leaving another string in its
// place: the reader fills whatever string it finds, of any length or
// content, when it reuses the record for a later chunk.
TEST_F(ReadAhead, TextsTakenAwayAreFilledAgainWhateverIsLeft)
{
    const std::size_t total = (transfer::RecordReadAhead::kBlocks + 2) * transfer::RecordReadAhead::kRecordsPerBlock + 5;
    std::string file;
    for (std::size_t n = 0; n < total; ++n) file += line(n);
    write(file);
    const std::string left[] = {"", "X", std::string(1000, '\xD1'), std::string(500, 'Z'), std::string(499, '\0')};
    transfer::RecordReadAhead reader(path.string(), 502, static_cast<std::int64_t>(file.size()));
    std::size_t n = 0;
    for (; n < total; ++n) {
        transfer::RecordReadAhead::Record* record = reader.next();
        ASSERT_NE(record, nullptr) << n;
        std::string taken = left[n % std::size(left)];
        taken.swap(record->text);
        ASSERT_EQ(taken, line(n).substr(0, 500)) << n;
        ASSERT_EQ(record->read, 502u) << n;
    }
    ASSERT_NE(reader.next(), nullptr);  // the read past the file's end
    EXPECT_EQ(reader.next(), nullptr);
}

TEST_F(ReadAhead, AShortLastRecordIsPaddedAndConverted)
{
    // Lower case and a blanked quote become the official capitals and a blank;
    // the characters past the end are blanks, up to the record's 500.
    write(line(0) + "abc\"d");
    const auto got = records(502, 507);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], "7/5/ABC D" + std::string(495, ' '));
}

// The last chunk's line end is none of its record, and the reader tells
// whether there was one: a record without one is where the file was cut.
TEST_F(ReadAhead, TheLastRecordTellsWhetherALineEndFollowedIt)
{
    const struct {
        const char* tail;
        std::size_t read;
        bool lineEnd;
    } cases[] = {{"abc", 3, false}, {"abc\r\n", 3, true}, {"abc\n", 3, true}, {"abc\r", 3, true}, {"", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        const std::string file = line(0) + c.tail;
        write(file);
        transfer::RecordReadAhead reader(path.string(), 502, static_cast<std::int64_t>(file.size()));
        ASSERT_NE(reader.next(), nullptr);
        const auto* last = reader.next();
        if (c.read == 0 && !last) continue;  // nothing after the first record
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->read, c.read);
        EXPECT_EQ(last->lineEnd, c.lineEnd);
        EXPECT_EQ(last->text, std::string("ABC").substr(0, c.read) + std::string(500 - c.read, ' '));
    }
}

TEST_F(ReadAhead, AMissingFileGivesNoRecordAndAReaderLeftMidwayStops)
{
    EXPECT_TRUE(records(502, 1000).empty());
    std::string file;
    for (std::size_t n = 0; n < (transfer::RecordReadAhead::kBlocks + 1) * transfer::RecordReadAhead::kRecordsPerBlock; ++n)
        file += line(n);
    write(file);
    transfer::RecordReadAhead reader(path.string(), 502, static_cast<std::int64_t>(file.size()));
    ASSERT_NE(reader.next(), nullptr);
}

}  // namespace
