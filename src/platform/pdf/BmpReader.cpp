// The bitmap reader. A file is trusted for nothing: the offsets and sizes of
// its headers, its palette and its rows must all lie inside the file.
#include "platform/pdf/BmpReader.h"

#include "platform/FailureCause.h"
#include "runtime/SystemTexts.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <utility>

namespace pdf {

namespace {

constexpr std::size_t kFileHeader = 14;

std::uint32_t u16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
std::uint32_t u32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool fail(std::string& error, std::string reason)
{
    error = std::move(reason);
    return false;
}

}  // namespace

bool decodeBmp(const std::uint8_t* data, std::size_t size, BmpImage& image, std::string& error, bool sizeOnly)
{
    image = BmpImage{};
    if (!data || size < kFileHeader + 12) return fail(error, runtime::systemText("bitmap.notBitmap"));
    if (data[0] != 'B' || data[1] != 'M') return fail(error, runtime::systemText("bitmap.notBitmap"));
    const std::uint32_t pixelOffset = u32(data + 10);
    const std::uint32_t infoSize = u32(data + kFileHeader);
    if (infoSize != 12 && infoSize < 40) return fail(error, runtime::systemText("bitmap.damaged"));
    // The fields read lie in the first 40 bytes; a longer header must still
    // fit in the file before the pixels are read.
    if ((infoSize < 40 ? infoSize : 40) > size - kFileHeader) return fail(error, runtime::systemText("bitmap.damaged"));
    const std::uint8_t* info = data + kFileHeader;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t colours = 0;
    std::size_t paletteEntry = 4;
    if (infoSize == 12) {
        width = u16(info + 4);
        height = static_cast<std::int16_t>(u16(info + 6));
        bits = u16(info + 10);
        paletteEntry = 3;
    } else {
        width = static_cast<std::int32_t>(u32(info + 4));
        height = static_cast<std::int32_t>(u32(info + 8));
        bits = u16(info + 14);
        compression = u32(info + 16);
        colours = u32(info + 32);
    }
    const bool topDown = height < 0;
    if (topDown) height = -height;
    if (width <= 0 || height <= 0) return fail(error, runtime::systemText("bitmap.noPixels"));
    if (width * height > kBmpMaxPixels) return fail(error, runtime::systemText("bitmap.tooLarge"));
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return fail(error, runtime::systemText("bitmap.unsupported"));
    // BI_RGB, or BI_BITFIELDS at 32 bits with the usual masks read as BGRX.
    if (compression != 0 && !(compression == 3 && bits == 32))
        return fail(error, runtime::systemText("bitmap.unsupported"));
    image.width = static_cast<std::int32_t>(width);
    image.height = static_cast<std::int32_t>(height);
    if (sizeOnly) return true;

    if (infoSize > size - kFileHeader) return fail(error, runtime::systemText("bitmap.damaged"));
    std::uint32_t paletteSize = 0;
    if (bits <= 8) {
        paletteSize = colours == 0 ? (1u << bits) : colours;
        if (paletteSize > (1u << bits)) return fail(error, runtime::systemText("bitmap.damaged"));
    }
    const std::uint64_t paletteStart = kFileHeader + infoSize + (compression == 3 && infoSize == 40 ? 12 : 0);
    const std::uint64_t paletteEnd = paletteStart + static_cast<std::uint64_t>(paletteSize) * paletteEntry;
    if (paletteEnd > size) return fail(error, runtime::systemText("bitmap.damaged"));
    const std::uint64_t rowBytes = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
    if (pixelOffset < paletteStart || pixelOffset > size) return fail(error, runtime::systemText("bitmap.damaged"));
    if (rowBytes * static_cast<std::uint64_t>(height) > size - pixelOffset)
        return fail(error, runtime::systemText("bitmap.damaged"));

    const std::uint8_t* palette = data + paletteStart;
    image.rgb.resize(static_cast<std::size_t>(width * height * 3));
    for (std::int64_t y = 0; y < height; ++y) {
        const std::int64_t fileRow = topDown ? y : height - 1 - y;
        const std::uint8_t* row = data + pixelOffset + fileRow * rowBytes;
        std::uint8_t* out = image.rgb.data() + y * width * 3;
        for (std::int64_t x = 0; x < width; ++x, out += 3) {
            if (bits >= 24) {
                const std::uint8_t* pixel = row + x * (bits / 8);
                out[0] = pixel[2];
                out[1] = pixel[1];
                out[2] = pixel[0];
                continue;
            }
            const std::uint64_t bit = static_cast<std::uint64_t>(x) * bits;
            const unsigned shift = static_cast<unsigned>(8 - bits - bit % 8);
            const std::uint32_t index = (row[bit / 8] >> shift) & ((1u << bits) - 1);
            if (index >= paletteSize) {
                out[0] = out[1] = out[2] = 0;
                continue;
            }
            const std::uint8_t* entry = palette + index * paletteEntry;
            out[0] = entry[2];
            out[1] = entry[1];
            out[2] = entry[0];
        }
    }
    return true;
}

bool readBmpFile(const std::string& path, BmpImage& image, std::string& error, bool sizeOnly)
{
    image = BmpImage{};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = runtime::systemText("bitmap.cannotRead", {path, platform::causeOfSystemError(errno)});
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (sizeOnly) {
        bytes.resize(kFileHeader + 40);  // the fields of the size
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    } else {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (in.bad()) {
        error = runtime::systemText("bitmap.cannotRead", {path, platform::causeOfSystemError(errno ? errno : EIO)});
        return false;
    }
    return decodeBmp(bytes.data(), bytes.size(), image, error, sizeOnly);
}

}  // namespace pdf
