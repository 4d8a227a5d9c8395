#include "platform/barcode/Pdf417Encoder.h"

#include "platform/TempFile.h"
#include "platform/UsableCpus.h"
#include "platform/barcode/Pdf417Symbol.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>

namespace platform {

namespace {

// The pictures keep the size they have always had: two pixels a module, a row
// three modules high, a quiet zone of four modules all round.
constexpr std::uint32_t kPixelsPerModule = 2;
constexpr std::uint32_t kModulesPerRow = 3;
constexpr std::uint32_t kQuietModules = 4;

// The most codewords a symbol of these rows holds: at most 30 columns and
// at most 928 words in all.
int largestSymbol(int rows) {
    return rows * std::min(pdf417::kMaximumColumns, pdf417::kMaximumCodewords / rows);
}

void put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// A two-colour bitmap, one bit a pixel (white 0, black 1), as small as the
// symbol allows: a block set is written for every payment document.
std::string bitmapFile(const pdf417::Symbol& symbol) {
    const std::uint32_t width = (static_cast<std::uint32_t>(symbol.width) + 2 * kQuietModules) * kPixelsPerModule;
    const std::uint32_t height =
        (static_cast<std::uint32_t>(symbol.rows) * kModulesPerRow + 2 * kQuietModules) * kPixelsPerModule;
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
    // Rows bottom up, eight pixels a byte, the quiet zone left white. Each
    // symbol row is packed once and copied to its other pixel rows.
    const std::size_t first = out.size();
    out.resize(first + pixels, '\0');
    auto* picture = reinterpret_cast<unsigned char*>(out.data()) + first;
    const std::uint32_t quiet = kQuietModules * kPixelsPerModule;
    const std::uint32_t rowPixels = kModulesPerRow * kPixelsPerModule;
    for (int row = 0; row < symbol.rows; ++row) {
        const std::uint32_t top = quiet + static_cast<std::uint32_t>(row) * rowPixels;
        unsigned char* packed = picture + static_cast<std::size_t>(height - 1 - top) * stride;
        for (int module = 0; module < symbol.width; ++module) {
            if (!symbol.bar(row, module)) continue;
            const std::uint32_t x = quiet + static_cast<std::uint32_t>(module) * kPixelsPerModule;
            for (std::uint32_t p = x; p < x + kPixelsPerModule; ++p)
                packed[p / 8] = static_cast<unsigned char>(packed[p / 8] | (0x80u >> (p % 8)));
        }
        for (std::uint32_t k = 1; k < rowPixels; ++k) std::memcpy(packed - k * stride, packed, stride);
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
    // The share is taken of 928 words or of 30 columns of these rows, as it
    // always has been, so that a row setting keeps its level.
    const int base = std::min(pdf417::kMaximumCodewords, rows_ * pdf417::kMaximumColumns);
    const int needed = (base * checkPercent_ + 99) / 100;
    for (int level = 0; level < 8; ++level) {
        if ((2 << level) >= needed) return level;
    }
    return 8;
}

std::size_t Pdf417Encoder::blockCapacity() const {
    // Room left for data after the length descriptor, the largest control
    // block and the check words; byte compaction takes the rest.
    const int room = largestSymbol(rows_) - 1 - pdf417::kLargestMacroBlock - (2 << eccLevel());
    if (room < 2) return 0;
    // 1 latch + 5 words per 6 bytes + 1 word per byte left over (at most 5).
    const std::size_t words = static_cast<std::size_t>(room - 1);
    return words / 5 * 6 + words % 5;
}

std::vector<Pdf417Encoder::Block> Pdf417Encoder::split(std::string_view bytes) const {
    std::vector<Block> blocks;
    const std::size_t capacity = blockCapacity();
    if (capacity == 0) return blocks;
    blocks.reserve(bytes.size() / capacity + 1);
    for (std::size_t start = 0; start < bytes.size(); start += capacity)
        blocks.push_back({start, std::min(capacity, bytes.size() - start)});
    return blocks;
}

bool Pdf417Encoder::writeBlock(std::string_view bytes, int index, int count, const std::string& fileId,
                               const std::string& bmpPath, std::string& error) const {
    pdf417::Symbol symbol;
    if (!pdf417::encodeMacroSymbol(bytes, rows_, eccLevel(), {index, count, fileId}, symbol, error)) return false;
    return replaceFileWith(bmpPath, bitmapFile(symbol), error, FileFlush::None);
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
