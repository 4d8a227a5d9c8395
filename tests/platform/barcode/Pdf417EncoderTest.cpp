/*
 * Checks that arbitrary bytes survive being split into blocks, drawn as PDF417 bitmaps and read
 * back. The tests take the block limits from the encoder itself, write pictures into the test's
 * temporary folder, and judge them with a separate barcode reader or pixel by pixel against
 * libzint. Split comes first and its blocks go to writeBlock or writeBlocks, with places in the
 * set counted from 1. The remaining tests fix the limits: rows, check words, the exact capacity of
 * a block, and what is left on disk after a failure.
 */
#include "platform/barcode/Pdf417Encoder.h"

#include "support/LibzintReference.h"
#include "support/BarcodeReader.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

// The sequence of mt19937 is fixed by the standard, so a seed gives the same bytes on every
// platform and a failure can be repeated.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 engine(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(engine() & 0xFF);
    return bytes;
}

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Rows run from 3 to 90. A refused value leaves the earlier setting in force, here the initial 58.
TEST(Pdf417Encoder, RowsOutsideTheSymbolAreRefused) {
    platform::Pdf417Encoder encoder;
    EXPECT_FALSE(encoder.setRows(2));
    EXPECT_FALSE(encoder.setRows(91));
    EXPECT_EQ(encoder.rows(), 58);
    EXPECT_TRUE(encoder.setRows(90));
    EXPECT_FALSE(encoder.setCheckPercent(0));
}

// Level n gives 2^(n+1) check words, and the lowest level that reaches the share is chosen: level
// 5 has 64, short of 93, and level 2 has 8, short of 9.
TEST(Pdf417Encoder, CheckWordsAreAtLeastTheAskedShare) {
    platform::Pdf417Encoder encoder;
    // 58 rows hold up to 928 codewords: 10 % is 93, level 6 gives 128.
    EXPECT_EQ(encoder.eccLevel(), 6);
    ASSERT_TRUE(encoder.setRows(3));
    // 3 rows of 30 columns: 9 words needed, level 3 gives 16.
    EXPECT_EQ(encoder.eccLevel(), 3);
}

TEST(Pdf417Encoder, SplitCoversEveryByteOnce) {
    platform::Pdf417Encoder encoder;
    const std::size_t capacity = encoder.blockCapacity();
    EXPECT_TRUE(encoder.split("").empty());
    // One byte more than two full blocks forces a third block of length 1 that starts at twice the
    // capacity.
    const std::string plain(2 * capacity + 1, '\xFF');
    const auto blocks = encoder.split(plain);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].start, 0u);
    EXPECT_EQ(blocks[1].start, capacity);
    EXPECT_EQ(blocks[2].length, 1u);
    // Exactly one capacity of data must not produce an empty second block.
    EXPECT_EQ(encoder.split(plain.substr(0, capacity)).size(), 1u);
}

TEST(Pdf417Encoder, BlocksOfTheWorstBytesDecodeToTheirBytes) {
    platform::Pdf417Encoder encoder;
    // Binary broken by short runs of digits: byte compaction throughout.
    std::string data = randomBytes(2 * encoder.blockCapacity() + 77, 7);
    // Every fourth byte becomes a digit, which keeps interrupting the binary data without offering
    // long digit runs.
    for (std::size_t i = 0; i < data.size(); i += 4) data[i] = static_cast<char>('0' + i % 10);
    const auto blocks = encoder.split(data);
    ASSERT_GE(blocks.size(), 3u);
    std::string joined;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const std::string bmp = (testsupport::tempFolder() / ("block" + std::to_string(i) + ".TMP")).string();
        std::string error;
        ASSERT_TRUE(encoder.writeBlock(std::string_view(data).substr(blocks[i].start, blocks[i].length),
                                       static_cast<int>(i + 1), static_cast<int>(blocks.size()), "001002003", bmp, error))
            << error;
        EXPECT_EQ(slurp(bmp).substr(0, 2), "BM");
        // The blocks so far and nothing beside them.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(testsupport::tempFolder()),
                                std::filesystem::directory_iterator()),
                  static_cast<std::ptrdiff_t>(i + 1));
        const std::string info = testsupport::zxingRead("-format PDF417 -ispure", bmp);
        EXPECT_NE(info.find("symbol " + std::to_string(i + 1) + " of " + std::to_string(blocks.size())), std::string::npos) << info;
        joined += testsupport::zxingRead("-format PDF417 -ispure -bytes", bmp);
    }
    // Comparing inside EXPECT_TRUE keeps the raw bytes out of the failure message.
    EXPECT_TRUE(joined == data);
}

// Every block of a set carries its Macro fields, a set of one as well: a
// reader gives back the bytes, the place in the set and the file id.
TEST(Pdf417Encoder, SetsOfOneAndOfThreeReadBackWithTheirMacroFields) {
    platform::Pdf417Encoder encoder;
    // The three groups capture the place in the set, the size of the set and the file id, as the
    // reader prints them.
    const std::regex macro("Structured Append: symbol ([0-9]+) of ([0-9]+) \\(parity/id: '([0-9]+)'\\)");
    // 200 bytes fit one block; at the initial capacity of 936 the other size is 1877 bytes, split
    // into 936, 936 and 5.
    for (const std::size_t size : {std::size_t{200}, 2 * encoder.blockCapacity() + 5}) {
        SCOPED_TRACE(std::to_string(size) + " bytes");
        const std::string data = randomBytes(size, static_cast<unsigned>(size));
        const auto blocks = encoder.split(data);
        ASSERT_EQ(blocks.size(), size == 200 ? 1u : 3u);
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // Both sizes share one temporary folder, so the size is part of the name to keep the
            // sets apart.
            const std::string name = "set" + std::to_string(size) + "_" + std::to_string(i) + ".bmp";
            paths.push_back((testsupport::tempFolder() / name).string());
        }
        std::string error;
        // The return value counts the blocks written, so equality with blocks.size() means that
        // all succeeded.
        ASSERT_EQ(encoder.writeBlocks(data, blocks, "123045678", paths, error), blocks.size()) << error;
        std::string joined;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const std::string info = testsupport::zxingRead("-format PDF417 -ispure", paths[i]);
            std::smatch found;
            ASSERT_TRUE(std::regex_search(info, found, macro)) << info;
            EXPECT_EQ(found[1], std::to_string(i + 1));
            EXPECT_EQ(found[2], std::to_string(blocks.size()));
            EXPECT_EQ(found[3], "123045678");
            joined += testsupport::zxingFirstBytes(info);
            // A whole set in one picture: the reader also merges it.
            EXPECT_EQ(info.find("merged result from 1 symbols") != std::string::npos, blocks.size() == 1) << info;
        }
        EXPECT_TRUE(joined == data);
    }
}

// The pictures keep the size and look that libzint gave them: two pixels a
// module, rows of three modules, a quiet zone of four, in two colours.
TEST(Pdf417Encoder, PicturesArePixelForPixelThoseOfLibzint) {
    platform::Pdf417Encoder encoder;
    const std::string data(100, '\xA5');
    const std::string bmp = (testsupport::tempFolder() / "ours.bmp").string();
    std::string error;
    ASSERT_TRUE(encoder.writeBlock(data, 2, 3, "007", bmp, error)) << error;
    const std::string ours = slurp(bmp);

    int status = 0;
    // Rows and check level are taken from our encoder, so both symbols are built from the same
    // parameters and any difference lies in the encoding or the drawing.
    const auto theirs = testsupport::libzintMacroSymbol(data, encoder.rows(), encoder.eccLevel(), 2, 3, "007", status);
    ASSERT_EQ(status, 0) << theirs->errtxt;
    // Reads a little-endian 32-bit value by starting at its highest byte: the bytes 3E 00 00 00
    // give 62.
    auto field = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t k = 4; k-- > 0;) value = value << 8 | static_cast<unsigned char>(ours[at + k]);
        return value;
    };
    // 62 bytes are the headers of a two-colour bitmap: 14 for the file, 40 for the picture and two
    // palette entries of 4. The check also keeps the field reads below inside the data.
    ASSERT_GT(ours.size(), 62u);
    const std::uint32_t width = field(18);
    const std::uint32_t height = field(22);
    ASSERT_EQ(width, static_cast<std::uint32_t>(theirs->bitmap_width));
    ASSERT_EQ(height, static_cast<std::uint32_t>(theirs->bitmap_height));
    EXPECT_EQ(field(28) & 0xFFFF, 1u) << "one bit a pixel";
    // Bitmap rows are padded to whole groups of 4 bytes: a width of 33 pixels takes 8 bytes.
    const std::uint32_t stride = (width + 31) / 32 * 4;
    // The exact size is asserted before the loop because the row pointers below rely on it to stay
    // within the file's bytes.
    ASSERT_EQ(ours.size(), field(10) + stride * height);
    int differing = 0;
    for (std::uint32_t y = 0; y < height; ++y) {
        // Our rows are stored bottom first, so the picture's row y = 0 is the last in the file,
        // while libzint's bitmap runs from the top.
        const auto* row = reinterpret_cast<const unsigned char*>(ours.data()) + field(10) + (height - 1 - y) * stride;
        for (std::uint32_t x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit of its byte, and a set bit stands for black.
            const bool black = (row[x / 8] >> (7 - x % 8)) & 1;
            // The reference bitmap has three bytes a pixel; the first is enough to tell black from
            // white.
            const bool theirBlack = theirs->bitmap[(static_cast<std::size_t>(y) * width + x) * 3] < 128;
            if (black != theirBlack) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

// A full block fits at any place in any set, with the longest file id.
TEST(Pdf417Encoder, AFullBlockFitsWithTheLargestControlBlock) {
    platform::Pdf417Encoder encoder;
    // 928 words at 58 rows, less 128 check words, the length word and 18 of
    // control: a latch and 156 groups of five words of six bytes.
    EXPECT_EQ(encoder.blockCapacity(), 936u);
    // Capacity changes with the rows and their check level, so it is asked again after each
    // setRows; 3 and 90 are the ends of the range.
    for (const int rows : {3, 10, 30, 58, 90}) {
        SCOPED_TRACE(std::to_string(rows) + " rows");
        ASSERT_TRUE(encoder.setRows(rows));
        const std::string data = randomBytes(encoder.blockCapacity(), 5);
        const std::string bmp = (testsupport::tempFolder() / "full.bmp").string();
        std::string error;
        // The id has the full 30 digits and stays valid in groups of three: 888, 888, 888, 800,
        // then zeros, none above 899.
        EXPECT_TRUE(encoder.writeBlock(data, 99999, 99999, std::string(10, '8') + std::string(20, '0'), bmp, error))
            << error;
        // One byte more must fail, which shows that the capacity is exact and not merely a
        // cautious estimate.
        EXPECT_FALSE(encoder.writeBlock(data + "x", 99999, 99999, std::string(30, '0'), bmp, error));
    }
}

// Pictures drawn together on several threads are those drawn one by one,
// each at its own place with its own index; a failure stops the count at the
// first block that failed, wherever it stands.
TEST(Pdf417Encoder, BlocksWrittenTogetherAreThoseWrittenOneByOne) {
    platform::Pdf417Encoder encoder;
    // Few rows make small blocks, so a moderate amount of data, thirty capacities, gives enough of
    // them to share among threads.
    ASSERT_TRUE(encoder.setRows(6));
    std::string data = randomBytes(60 * encoder.blockCapacity() / 2, 11);
    for (std::size_t i = 0; i < data.size(); i += 9) data[i] = static_cast<char>('0' + i % 10);
    const auto blocks = encoder.split(data);
    // At least 24 blocks also keep the middle case, index 13, distinct from the last one.
    ASSERT_GE(blocks.size(), 24u);
    const auto folder = testsupport::tempFolder();
    std::vector<std::string> alone;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        alone.push_back((folder / ("alone" + std::to_string(i) + ".bmp")).string());
        std::string error;
        ASSERT_TRUE(encoder.writeBlock(std::string_view(data).substr(blocks[i].start, blocks[i].length),
                                       static_cast<int>(i + 1), static_cast<int>(blocks.size()), "004005006", alone[i],
                                       error))
            << error;
    }
    const std::size_t last = blocks.size() - 1;
    struct Case {
        const char* what;
        // Doubles as the expected result of writeBlocks: with block 13 failing the count is 13,
        // whatever became of the later ones.
        std::size_t failing;  // blocks.size() when none fails
    };
    for (const Case& c : {Case{"none fails", blocks.size()}, Case{"the first", 0}, Case{"the second", 1},
                          Case{"one in the middle", 13}, Case{"the last", last}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> paths;
        // The failing block is sent to a folder that does not exist; the others get an empty
        // component, which leaves them in the test's folder.
        for (std::size_t i = 0; i < blocks.size(); ++i)
            paths.push_back((folder / (i == c.failing ? "missing" : "") / ("together" + std::to_string(i) + ".bmp"))
                                .string());
        std::string error;
        EXPECT_EQ(encoder.writeBlocks(data, blocks, "004005006", paths, error), c.failing);
        EXPECT_EQ(error.empty(), c.failing == blocks.size());
        // Only the blocks before the failure are compared; nothing is required of those after it.
        for (std::size_t i = 0; i < c.failing; ++i) EXPECT_TRUE(slurp(paths[i]) == slurp(alone[i])) << "block " << i;
        // Clearing the pictures stops the next case from passing on leftovers. Removing a path
        // that does not exist is no error here.
        for (const std::string& path : paths) std::filesystem::remove(path);
    }
    // Fewer places than blocks: only those are written.
    std::vector<std::string> two{(folder / "a.bmp").string(), (folder / "b.bmp").string()};
    std::string error;
    EXPECT_EQ(encoder.writeBlocks(data, blocks, "004005006", two, error), 2u);
    EXPECT_TRUE(slurp(two[1]) == slurp(alone[1]));
}

TEST(Pdf417Encoder, AFailedWriteLeavesNoFile) {
    platform::Pdf417Encoder encoder;
    std::string error;
    const std::string bmp = (testsupport::tempFolder() / "missing" / "x.bmp").string();
    EXPECT_FALSE(encoder.writeBlock("abc", 1, 1, "", bmp, error));
    EXPECT_FALSE(error.empty());
    // An empty folder shows both that no partial file stayed behind and that the absent subfolder
    // was not created.
    EXPECT_TRUE(std::filesystem::is_empty(testsupport::tempFolder()));
    // More than one symbol holds.
    const std::string big = randomBytes(encoder.blockCapacity() * 2, 3);
    const std::string target = (testsupport::tempFolder() / "big.bmp").string();
    EXPECT_FALSE(encoder.writeBlock(big, 1, 1, "", target, error));
    EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
