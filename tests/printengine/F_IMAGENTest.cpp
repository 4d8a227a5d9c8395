// The image size probe and the bitmap reader under it: sizes from the
// header, pixels of every depth the reader takes, and files whose headers do
// not fit the bytes they came with.
#include "PrintFixture.h"
#include "platform/pdf/BmpReader.h"
#include "printengine/F_IMAGEN.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace printengine;
using testsupport::ui;

// A bitmap of the given depth whose pixel (x, y) from the top has palette
// index or grey level (x + y) % 2 * 255 (index 1 for paletted depths).
std::string bitmap(int width, int height, int bits, bool topDown = false)
{
    // Depths up to 8 bits need a colour table of 4-byte entries, one per index: 2, 16 or 256 of
    // them. At 24 and 32 bits there is none, so the pixels start at byte 54, after the two headers
    // of 14 and 40 bytes; at 8 bits they start at 54 + 1024 = 1078.
    const int palette = bits <= 8 ? (1 << bits) : 0;
    // The format pads rows to a multiple of 4 bytes. Five pixels at 24 bits are 120 bits, so (120
    // + 31) / 32 * 4 = 16 bytes for the 15 in use.
    const int row = (width * bits + 31) / 32 * 4;
    const std::uint32_t offset = 54 + static_cast<std::uint32_t>(palette) * 4;
    std::string bytes(offset + static_cast<std::size_t>(row * height), '\0');
    // Stores the low n bytes of v with the least significant first, the order BMP headers use,
    // whatever the order of the machine.
    auto put = [&](std::size_t at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<std::uint32_t>(bytes.size()), 4);
    put(10, offset, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    // A negative height tells a reader that the rows run from the top down; the cast keeps its bit
    // pattern.
    put(22, static_cast<std::uint32_t>(topDown ? -height : height), 4);
    put(26, 1, 2);
    put(28, static_cast<std::uint32_t>(bits), 2);
    if (palette) put(54 + 4, 0x00FFFFFF, 4);  // index 1 is white
    for (int y = 0; y < height; ++y) {
        const int fileRow = topDown ? y : height - 1 - y;
        for (int x = 0; x < width; ++x) {
            if ((x + y) % 2 == 0) continue;
            const std::size_t base = offset + static_cast<std::size_t>(fileRow * row);
            if (bits >= 24) {
                // At 32 bits the pixel's fourth byte stays zero.
                for (int k = 0; k < 3; ++k) bytes[base + static_cast<std::size_t>(x * bits / 8 + k)] = '\xFF';
            } else {
                const int bit = x * bits;
                // Pixels are packed from the high bits down. At 4 bits, pixel 1 has bit = 4 and a
                // shift of 8 - 4 - 4 = 0, the low half of byte 0; at 1 bit its shift is 6.
                bytes[base + static_cast<std::size_t>(bit / 8)] |= static_cast<char>(1 << (8 - bits - bit % 8));
            }
        }
    }
    return bytes;
}

TEST(ImageProbe, GivesTheSizeOfEachBitmapInPixels)
{
    const std::string wide = (testsupport::tempRoot() / "A.BMP").string();
    const std::string small = (testsupport::tempRoot() / "B.BMP").string();
    printtest::writeBytes(wide, bitmap(100, 50, 24));
    printtest::writeBytes(small, bitmap(3, 7, 8));
    F_IMAGEN probe;
    double width = 0;
    double height = 0;
    EXPECT_TRUE(probe.booObtenerDimensiones(wide, width, height));
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 50);
    EXPECT_TRUE(probe.booObtenerDimensiones(small, width, height));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 7);
    // The missing file raises a message box, so its answer is queued before the call. width and
    // height still hold 3 and 7 here, which lets the zeros below show that a failed probe resets
    // them.
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(probe.booObtenerDimensiones((testsupport::tempRoot() / "NO.BMP").string(), width, height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(ui().boxes().back().title, "");
}

TEST(BitmapReader, ReadsEveryDepthAndBothRowOrders)
{
    for (int bits : {1, 4, 8, 24, 32})
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(std::to_string(bits) + (topDown ? " top-down" : ""));
            const std::string bytes = bitmap(5, 3, bits, topDown);
            pdf::BmpImage image;
            std::string error;
            ASSERT_TRUE(pdf::decodeBmp(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), image,
                                       error))
                << error;
            ASSERT_EQ(image.width, 5);
            ASSERT_EQ(image.height, 3);
            // rgb holds three bytes a pixel, top row first whichever way the file runs: pixel (1,
            // 2) starts at (2 * 5 + 1) * 3 = 33. The pixels are pure black or white, so the first
            // byte stands for all three.
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 5; ++x)
                    EXPECT_EQ(image.rgb[static_cast<std::size_t>((y * 5 + x) * 3)], (x + y) % 2 ? 255 : 0)
                        << x << "," << y;
        }
}

TEST(BitmapReader, RefusesHeadersThatDoNotFitTheFile)
{
    const std::string good = bitmap(8, 8, 24);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string hugeInfo = good;
    // Bytes 14 to 17 are the info header's size, which becomes 0x7F00007F.
    hugeInfo[14] = '\x7F';
    hugeInfo[17] = '\x7F';
    std::string farPixels = good;
    // The top byte of the pixel offset in bytes 10 to 13, so the pixels would start far past the
    // 246 bytes there are.
    farPixels[13] = '\x7F';
    std::string wide = good;
    wide[21] = '\x7F';
    std::string empty = good;
    empty[18] = empty[19] = empty[20] = empty[21] = 0;
    std::string rle = good;
    // Byte 30 starts the compression field, where 0 means plain pixels.
    rle[30] = 1;
    // Leaves both headers whole but 6 bytes of the 1024 the colour table needs.
    std::string paletteBeyond = bitmap(8, 8, 8).substr(0, 60);
    const Case cases[] = {
        {"too short", good.substr(0, 20)},
        {"no signature", "XX" + good.substr(2)},
        {"header beyond the file", hugeInfo},
        {"pixels beyond the file", good.substr(0, good.size() - 1)},
        {"pixel offset beyond the file", farPixels},
        {"too many pixels", wide},
        {"no pixels", empty},
        {"compressed", rle},
        {"palette beyond the file", paletteBeyond},
    };
    for (const Case& c : cases) {
        pdf::BmpImage image;
        std::string error;
        EXPECT_FALSE(pdf::decodeBmp(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size(), image,
                                    error))
            << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
