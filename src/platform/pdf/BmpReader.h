// Windows bitmaps (BMP) read by our own code: the size from the header alone
// for the image probe, or the pixels as RGB for a PDF page. Every header size
// and offset is checked against the bytes of the file before it is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pdf {

struct BmpImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Rows from the top, three bytes (red, green, blue) per pixel.
    std::vector<std::uint8_t> rgb;
};

// Larger pictures are refused rather than decoded.
constexpr std::int64_t kBmpMaxPixels = 64LL * 1024 * 1024;

// Reads the headers (and, unless sizeOnly, the pixels) of a bitmap held in
// memory. Uncompressed 1, 4, 8, 24 and 32 bits per pixel, bottom-up or
// top-down; false with the reason for anything else or any inconsistency.
bool decodeBmp(const std::uint8_t* data, std::size_t size, BmpImage& image, std::string& error,
               bool sizeOnly = false);
bool readBmpFile(const std::string& path, BmpImage& image, std::string& error, bool sizeOnly = false);

}  // namespace pdf
