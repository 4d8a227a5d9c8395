#include "platform/barcode/Pdf417Encoder.h"

#include "platform/TempFile.h"
#include "platform/UsableCpus.h"

#include <zint.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

namespace {

// A symbol holds at most 928 codewords and 30 data columns.
constexpr int kMaximumCodewords = 928;
constexpr int kMaximumColumns = 30;
// Room for the length word, the byte latch and the Macro control block
// (segment index, file id of up to 30 digits, segment count, terminator).
constexpr int kOverheadCodewords = 24;

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

int largestSymbol(int rows) { return std::min(kMaximumCodewords, rows * kMaximumColumns); }

void put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// A two-colour bitmap, one bit a pixel (white 0, black 1), as small as the
// symbol allows: a block set is written for every payment document.
std::string bitmapFile(const zint_symbol& symbol) {
    const std::uint32_t width = static_cast<std::uint32_t>(symbol.bitmap_width);
    const std::uint32_t height = static_cast<std::uint32_t>(symbol.bitmap_height);
    const std::uint32_t stride = (width + 31) / 32 * 4;
    const std::uint32_t pixels = stride * height;
    constexpr std::uint32_t kHeader = 54 + 2 * 4;
    std::string out;
    out.reserve(kHeader + pixels);
    out += "BM";
    put32(out, kHeader + pixels);
    put32(out, 0);
    put32(out, kHeader);
    put32(out, 40);
    put32(out, width);
    put32(out, height);
    put16(out, 1);
    put16(out, 1);
    put32(out, 0);
    put32(out, pixels);
    put32(out, 3780);  // 96 dpi
    put32(out, 3780);
    put32(out, 2);
    put32(out, 0);
    put32(out, 0x00FFFFFF);  // white
    put32(out, 0x00000000);  // black
    // Rows bottom up, eight pixels a byte, written in place. Each row of
    // the symbol is several pixel rows alike: a row equal to the one before
    // is copied, not packed again.
    const std::size_t first = out.size();
    out.resize(first + pixels, '\0');
    auto* row = reinterpret_cast<unsigned char*>(out.data()) + first;
    const std::size_t rgbStride = static_cast<std::size_t>(width) * 3;
    const unsigned char* previous = nullptr;
    for (std::uint32_t y = height; y-- > 0; row += stride) {
        const unsigned char* rgb = symbol.bitmap + static_cast<std::size_t>(y) * rgbStride;
        if (previous && std::memcmp(previous, rgb, rgbStride) == 0) {
            std::memcpy(row, row - stride, stride);
            continue;
        }
        previous = rgb;
        for (std::uint32_t x = 0; x < width; x += 8) {
            const std::uint32_t end = std::min(width, x + 8);
            unsigned byte = 0;
            // zint paints in black and white: one channel tells them apart.
            for (std::uint32_t k = x; k < end; ++k) byte = (byte << 1) | (rgb[k * 3] < 128 ? 1u : 0u);
            row[x / 8] = static_cast<unsigned char>(byte << (8 - (end - x)));
        }
    }
    return out;
}

}  // namespace

bool Pdf417Encoder::setRows(int rows) {
    if (rows < kMinimumRows || rows > kMaximumRows) return false;
    rows_ = rows;
    return true;
}

bool Pdf417Encoder::setCheckPercent(int percent) {
    if (percent < 1 || percent > 90) return false;
    checkPercent_ = percent;
    return true;
}

int Pdf417Encoder::eccLevel() const {
    const int needed = (largestSymbol(rows_) * checkPercent_ + 99) / 100;
    for (int level = 0; level < 8; ++level) {
        if ((2 << level) >= needed) return level;
    }
    return 8;
}

std::size_t Pdf417Encoder::blockCapacity() const {
    const int data = largestSymbol(rows_) - (2 << eccLevel()) - kOverheadCodewords;
    if (data < 5) return 0;
    // Byte compaction: 6 bytes in 5 codewords at worst.
    return static_cast<std::size_t>(data / 5) * 6;
}

bool Pdf417Encoder::fits(std::string_view bytes) const {
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) return false;
    symbol->symbology = BARCODE_PDF417;
    symbol->input_mode = DATA_MODE;
    symbol->option_1 = eccLevel();
    symbol->option_3 = rows_;
    symbol->structapp.index = 99998;
    symbol->structapp.count = 99999;
    std::snprintf(symbol->structapp.id, sizeof symbol->structapp.id, "%s", "899899899");
    return ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.data()),
                           static_cast<int>(bytes.size())) < ZINT_ERROR;
}

std::vector<Pdf417Encoder::Block> Pdf417Encoder::split(std::string_view bytes) const {
    std::vector<Block> blocks;
    const std::size_t capacity = blockCapacity();
    if (capacity == 0) return blocks;
    blocks.reserve(bytes.size() / capacity + 1);
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t length = std::min(capacity, bytes.size() - start);
        // Mixed runs of digits and binary can cost more than byte compaction.
        // Each guess is encoded once: an encoding is most of a block's cost.
        while (!fits(bytes.substr(start, length))) {
            if (length == 1) return {};
            length -= std::max<std::size_t>(1, length / 20);
        }
        blocks.push_back({start, length});
        start += length;
    }
    return blocks;
}

bool Pdf417Encoder::writeBlock(std::string_view bytes, int index, int count, const std::string& fileId,
                               const std::string& bmpPath, std::string& error) const {
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        error = "zint: no memory";
        return false;
    }
    symbol->symbology = BARCODE_PDF417;
    symbol->input_mode = DATA_MODE;
    symbol->option_1 = eccLevel();
    symbol->option_3 = rows_;
    symbol->whitespace_width = 4;
    symbol->whitespace_height = 4;
    if (count > 1) {
        symbol->structapp.index = index;
        symbol->structapp.count = count;
        std::snprintf(symbol->structapp.id, sizeof symbol->structapp.id, "%s", fileId.c_str());
    }
    int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size()));
    if (status < ZINT_ERROR) status = ZBarcode_Buffer(symbol.get(), 0);
    if (status >= ZINT_ERROR) {
        error = symbol->errtxt;
        return false;
    }
    return replaceFileWith(bmpPath, bitmapFile(*symbol), error, FileFlush::None);
}

std::size_t Pdf417Encoder::writeBlocks(std::string_view bytes, const std::vector<Block>& blocks,
                                       const std::string& fileId, const std::vector<std::string>& paths,
                                       std::string& error) const {
    const std::size_t total = std::min(blocks.size(), paths.size());
    const int count = static_cast<int>(blocks.size());
    // Each symbol costs about half a millisecond: a few workers are enough,
    // and a small set is not worth a thread.
    constexpr std::size_t kBlocksPerWorker = 8;
    const std::size_t workers =
        std::min<std::size_t>({4, platform::usableCpus(), total / kBlocksPerWorker});
    std::atomic<std::size_t> next{0};
    // The lowest failed block; workers take no block beyond it.
    std::atomic<std::size_t> firstFailed{total};
    std::mutex reasonLock;
    std::string reason;
    auto work = [&] {
        for (std::size_t i = next++; i < total && i < firstFailed.load(); i = next++) {
            std::string failure;
            if (writeBlock(bytes.substr(blocks[i].start, blocks[i].length), static_cast<int>(i + 1), count, fileId,
                           paths[i], failure))
                continue;
            const std::lock_guard<std::mutex> hold(reasonLock);
            if (i < firstFailed.load()) {
                firstFailed = i;
                reason = std::move(failure);
            }
        }
    };
    if (workers <= 1) {
        work();
    } else {
        std::vector<std::thread> threads;
        threads.reserve(workers - 1);
        for (std::size_t w = 1; w < workers; ++w) threads.emplace_back(work);
        work();
        for (std::thread& thread : threads) thread.join();
    }
    if (firstFailed.load() < total) error = reason;
    return firstFailed.load();
}

}  // namespace platform
