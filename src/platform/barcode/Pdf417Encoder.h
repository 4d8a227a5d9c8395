// Macro PDF417 sets: a run of bytes is cut into blocks that each fit one
// symbol of the chosen row count, and each block is written as one Macro
// symbol of the sequence (index, count, file id), a set of one included,
// into a two-colour bitmap file.
// The error correction is the smallest level whose check words are at least
// the asked share of the largest symbol of those rows, so every block of the
// sequence carries at least that share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Pdf417Encoder {
public:
    static constexpr int kMinimumRows = 3;
    static constexpr int kMaximumRows = 90;

    // False (nothing changed) for a row count outside 3..90.
    bool setRows(int rows);
    // False (nothing changed) for a share outside 1..90 percent.
    bool setCheckPercent(int percent);
    int rows() const { return rows_; }
    int checkPercent() const { return checkPercent_; }
    // Error-correction level (0..8), and bytes per block.
    int eccLevel() const;
    std::size_t blockCapacity() const;

    // Start and length of each block of the bytes; none when empty. Every
    // block but the last holds blockCapacity() bytes: with the largest Macro
    // control block it fits one symbol at any index, count and file id.
    struct Block {
        std::size_t start;
        std::size_t length;
    };
    std::vector<Block> split(std::string_view bytes) const;

    // Writes symbol `index` (1-based) of `count` (at most 99999), with a file
    // id of up to 30 digits whose groups of three are at most 899, as a
    // bitmap file in the place of `bmpPath` (platform::replaceFileWith): it
    // holds the whole picture or what it held before. False with the reason.
    bool writeBlock(std::string_view bytes, int index, int count, const std::string& fileId,
                    const std::string& bmpPath, std::string& error) const;

    // Writes every block of the sequence, block i to paths[i], on a few
    // worker threads: the pictures are independent once the count is known.
    // Returns how many blocks from the first were written before the first
    // that failed (all of them when none failed), with that one's reason.
    // Blocks after a failure may have been written too: the caller drops
    // them.
    std::size_t writeBlocks(std::string_view bytes, const std::vector<Block>& blocks, const std::string& fileId,
                            const std::vector<std::string>& paths, std::string& error) const;

private:
    int rows_ = 58;
    int checkPercent_ = 10;
};

}  // namespace platform
