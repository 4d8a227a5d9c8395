// Our own codec of the PKWARE data compression library's implode format, in
// which the system's barcode data and backups are compressed: a header of two
// bytes (literal mode: 0 binary, 1 ASCII; dictionary: 4, 5, 6 for 1024, 2048,
// 4096 bytes), then a stream of literals and copies under fixed Huffman
// codes, ended by the copy length 519. Streams come from outside, so the
// reader refuses a copy from before the start, a stream that ends early and
// one that expands past the caller's limit, and never holds more than its
// window and two buffers in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace pkware {

enum class Status {
    Ok,
    BadHeader,    // not a stream of the format
    Truncated,    // the stream ends before its end code
    BeforeStart,  // a copy refers before the first byte
    TooLarge,     // the output would pass the limit
    ReadFailed,
    WriteFailed,
};

enum class LiteralMode { Binary = 0, Ascii = 1 };

// Fills up to `size` bytes; the count read, 0 at the end, -1 on failure.
using Reader = std::function<std::ptrdiff_t(std::uint8_t* buffer, std::size_t size)>;
// Takes `size` bytes; false on failure.
using Writer = std::function<bool(const std::uint8_t* bytes, std::size_t size)>;

// The dictionary is 1024, 2048 or 4096 bytes (anything else is 4096).
Status implode(const Reader& input, const Writer& output, LiteralMode mode = LiteralMode::Ascii,
               unsigned dictionary = 4096);
Status explode(const Reader& input, const Writer& output, std::uint64_t limit);

}  // namespace pkware
