// The format's fixed codes are canonical Huffman codes whose bits are stored
// inverted, first bit of the code first, in a stream read from the lowest bit
// of each byte. Both directions work a buffer at a time; the compressor finds
// copies through hash chains over the last dictionary's bytes.
#include "platform/zip/PkwareCodec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace pkware {

namespace {

// Code lengths, run-length packed: high nibble + 1 symbols of the low
// nibble's length.
constexpr std::uint8_t kLiteralLengths[] = {
    11, 124, 8,  7,   28,  7,   188, 13, 76, 4,  10, 8,  12, 10, 12, 10, 8,   23, 8,  9,  7,  6,  7,  8,  7,
    6,  55,  8,  23,  24,  12,  11,  7,  9,  11, 12, 6,  7,  22, 5,  7,  24,  6,  11, 9,  6,  7,  22, 7,  11,
    38, 7,   9,  8,   25,  11,  8,   11, 9,  12, 8,  12, 5,  38, 5,  38, 5,   11, 7,  5,  6,  21, 6,  10, 53,
    8,  7,   24, 10,  27,  44,  253, 253, 253, 252, 252, 252, 13, 12, 45, 12, 45, 12, 61, 12, 45, 44, 173};
constexpr std::uint8_t kLengthLengths[] = {2, 35, 36, 53, 38, 23};
constexpr std::uint8_t kDistanceLengths[] = {2, 20, 53, 230, 247, 151, 248};

// A symbol covers its base and as many lengths above it as its extra bits count: symbol 8 means 10
// or 11, symbol 14 means 136 to 263. Encoder and explode both use these two tables, so they must
// change together.
constexpr std::uint16_t kLengthBase[16] = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
constexpr std::uint8_t kLengthExtra[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
// Symbol 15 with all its extra bits set, 264 + 255, marks the end of the data. The longest real
// copy is therefore one shorter.
constexpr unsigned kEndLength = 519;
constexpr unsigned kMaxCopy = 518;
constexpr std::size_t kBufferSize = std::size_t(1) << 16;

// One fixed code: per symbol its length and its bits in stream order
// (lowest first), and a table by the next `width` stream bits.
struct Code {
    unsigned width = 0;
    std::vector<std::uint8_t> length;
    std::vector<std::uint16_t> streamBits;
    // The low four bits suffice because the packed lengths are nibbles, and the largest literal,
    // 255 << 4 | 15, still fits 16 bits.
    std::vector<std::uint16_t> table;  // symbol << 4 | length

    template <std::size_t N>
    explicit Code(const std::uint8_t (&packed)[N])
    {
        // A run of 0x35, for example, appends 3 + 1 = 4 symbols of length 5.
        for (const std::uint8_t run : packed) length.insert(length.end(), (run >> 4) + 1u, run & 15u);
        width = *std::max_element(length.begin(), length.end());
        streamBits.assign(length.size(), 0);
        table.assign(std::size_t(1) << width, 0);
        unsigned code = 0;
        // Codes are handed out by rising length and, within a length, by rising symbol; the shift
        // after each length makes room for one more bit. Any other order would give different
        // codes.
        for (unsigned bits = 1; bits <= width; ++bits) {
            for (std::size_t symbol = 0; symbol < length.size(); ++symbol) {
                if (length[symbol] != bits) continue;
                // The canonical code, inverted and reversed into stream order.
                unsigned stream = 0;
                // Example: the code 001 goes out as 1, 1, 0, first bit lowest, so its stream value
                // is 3.
                for (unsigned i = 0; i < bits; ++i) stream |= (((code >> (bits - 1 - i)) & 1u) ^ 1u) << i;
                streamBits[symbol] = static_cast<std::uint16_t>(stream);
                // Slots that differ only in the bits after the code all get its entry, so decode
                // can index with bits of the next symbol still attached.
                for (unsigned high = 0; high < (1u << (width - bits)); ++high)
                    table[stream | (high << bits)] = static_cast<std::uint16_t>(symbol << 4 | bits);
                ++code;
            }
            code <<= 1;
        }
    }
};

const Code& literalCode()
{
    // Built on the first call and only read afterwards; the language makes that first
    // initialisation safe between threads.
    static const Code code(kLiteralLengths);
    return code;
}
const Code& lengthCode()
{
    static const Code code(kLengthLengths);
    return code;
}
const Code& distanceCode()
{
    static const Code code(kDistanceLengths);
    return code;
}

unsigned dictionaryBits(unsigned dictionary)
{
    // Any size other than 1024 and 2048 counts as 4096. The result is also the number of low
    // distance bits sent as they are.
    return dictionary == 1024 ? 4 : dictionary == 2048 ? 5 : 6;
}

// ---- writing --------------------------------------------------------------

class BitWriter {
public:
    // Keeps a reference to the output function, which must outlive the writer. The 16 spare bytes
    // cover what one put can add past the flush threshold, so the buffer does not grow.
    explicit BitWriter(const Writer& output) : m_output(output) { m_buffer.reserve(kBufferSize + 16); }

    // Bits above `count` must be zero, as they would be ORed into the next value. Fewer than 8
    // bits are left over between calls, so up to 57 new ones fit. False means that the output
    // function refused a full buffer.
    bool put(std::uint64_t bits, unsigned count)
    {
        m_bits |= bits << m_count;
        m_count += count;
        while (m_count >= 8) {
            m_buffer.push_back(static_cast<std::uint8_t>(m_bits));
            m_bits >>= 8;
            m_count -= 8;
        }
        return m_buffer.size() < kBufferSize || flush();
    }
    bool byte(std::uint8_t value) { return put(value, 8); }
    bool finish()
    {
        // Only whole bytes reach the buffer, so the last one is filled up with zero bits.
        if (m_count > 0) put(0, 8 - m_count);
        return flush();
    }

private:
    bool flush()
    {
        const bool ok = m_buffer.empty() || m_output(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
        return ok;
    }

    const Writer& m_output;
    std::vector<std::uint8_t> m_buffer;
    std::uint64_t m_bits = 0;
    unsigned m_count = 0;
};

class Encoder {
public:
    Encoder(BitWriter& writer, LiteralMode mode, unsigned dictionaryBits)
        : m_writer(writer), m_ascii(mode == LiteralMode::Ascii), m_dictionaryBits(dictionaryBits)
    {
        for (unsigned length = 2; length <= kEndLength; ++length) {
            // Takes the largest base not above the length: 100 gives symbol 13 with base 72,
            // leaving 28 for its 6 extra bits.
            unsigned symbol = 15;
            while (kLengthBase[symbol] > length) --symbol;
            // Symbol 1 is length 2 and symbol 0 length 3: the bases are not in order.
            if (length == 2) symbol = 1;
            if (length == 3) symbol = 0;
            m_lengthSymbol[length] = static_cast<std::uint8_t>(symbol);
        }
    }

    bool literal(std::uint8_t value)
    {
        // The lowest bit is the flag, 0 for a literal, and the raw byte follows: 0x41 is sent as
        // 0x82 in 9 bits.
        if (!m_ascii) return m_writer.put(std::uint64_t(value) << 1, 9);
        const Code& code = literalCode();
        return m_writer.put(std::uint64_t(code.streamBits[value]) << 1, code.length[value] + 1u);
    }

    bool copy(unsigned length, unsigned distance)
    {
        const Code& lengths = lengthCode();
        const unsigned symbol = m_lengthSymbol[length];
        // The flag bit 1 announces a copy. The whole token is gathered in one value, so it takes a
        // single put.
        std::uint64_t bits = 1;
        unsigned count = 1;
        bits |= std::uint64_t(lengths.streamBits[symbol]) << count;
        count += lengths.length[symbol];
        bits |= std::uint64_t(length - kLengthBase[symbol]) << count;
        count += kLengthExtra[symbol];
        // The end mark carries no distance, so it must leave before distance - 1 is computed; end
        // passes 0.
        if (length == kEndLength) return m_writer.put(bits, count);
        const unsigned low = length == 2 ? 2 : m_dictionaryBits;
        // Distance 300 with 6 low bits: 299 >> 6 = 4 is sent as a code and 299 & 63 = 43 as it is.
        // Copies of length 2 keep only 2 low bits, which shortens their reach.
        const unsigned far = (distance - 1) >> low;
        const Code& distances = distanceCode();
        bits |= std::uint64_t(distances.streamBits[far]) << count;
        count += distances.length[far];
        bits |= std::uint64_t((distance - 1) & ((1u << low) - 1)) << count;
        count += low;
        return m_writer.put(bits, count);
    }

    bool end() { return copy(kEndLength, 0); }

private:
    BitWriter& m_writer;
    bool m_ascii;
    unsigned m_dictionaryBits;
    std::array<std::uint8_t, kEndLength + 1> m_lengthSymbol{};
};

// ---- reading --------------------------------------------------------------

class BitReader {
public:
    explicit BitReader(const Reader& input) : m_input(input), m_buffer(kBufferSize) {}

    // Makes at least `count` bits (up to 32) available; false at the end of
    // the input (m_failed tells a failed read).
    bool need(unsigned count)
    {
        // Bytes are added only as needed, so at most 39 bits are held. On failure the bits already
        // read stay, and decode relies on that for the last symbols.
        while (m_count < count) {
            if (m_at == m_size) {
                const std::ptrdiff_t read = m_input(m_buffer.data(), m_buffer.size());
                // The input function returns 0 at its end and a negative number for a failure; a
                // short read is simply used up before the next.
                if (read <= 0) {
                    m_failed = read < 0;
                    return false;
                }
                m_size = static_cast<std::size_t>(read);
                m_at = 0;
            }
            m_bits |= std::uint64_t(m_buffer[m_at++]) << m_count;
            m_count += 8;
        }
        return true;
    }
    std::uint32_t peek(unsigned count) const { return static_cast<std::uint32_t>(m_bits & ((1u << count) - 1)); }
    void drop(unsigned count)
    {
        m_bits >>= count;
        m_count -= count;
    }
    // A count of 0 succeeds with value 0 and reads nothing, which explode uses for length symbols
    // without extra bits.
    bool take(unsigned count, std::uint32_t& value)
    {
        if (!need(count)) return false;
        value = peek(count);
        drop(count);
        return true;
    }
    // Decodes one symbol; near the end of the input fewer bits than the
    // table's width may be left, which is enough when the code is short.
    bool decode(const Code& code, unsigned& symbol)
    {
        if (!need(code.width)) {
            if (m_failed || m_count == 0) return false;
        }
        const unsigned available = std::min(m_count, code.width);
        // Bits that are missing count as zeros in the index. An entry longer than what is left was
        // matched with those zeros, so it is refused below.
        const std::uint16_t entry = code.table[peek(available)];
        const unsigned length = entry & 15u;
        if (length > available) return false;
        symbol = entry >> 4;
        drop(length);
        return true;
    }
    bool failed() const { return m_failed; }

private:
    const Reader& m_input;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_size = 0;
    std::size_t m_at = 0;
    std::uint64_t m_bits = 0;
    unsigned m_count = 0;
    bool m_failed = false;
};

// The output with the last dictionary's bytes kept for copies.
class Window {
public:
    // The room beyond the history holds new output, so the writer is called once per full buffer
    // and not for each byte.
    Window(const Writer& output, std::uint64_t limit) : m_output(output), m_limit(limit), m_bytes(kHistory + kBufferSize) {}

    Status push(std::uint8_t value)
    {
        if (m_total == m_limit) return Status::TooLarge;
        if (m_at == m_bytes.size() && !flush()) return Status::WriteFailed;
        m_bytes[m_at++] = value;
        ++m_total;
        return Status::Ok;
    }
    Status copy(unsigned distance, unsigned length)
    {
        // Compared with the total output and not with the buffer, which no longer starts at the
        // first byte after a flush.
        if (distance > m_total) return Status::BeforeStart;
        // Written as a subtraction because m_total never exceeds m_limit, whereas a sum could wrap
        // when the limit is huge.
        if (m_limit - m_total < length) return Status::TooLarge;
        // After a flush at most 4096 bytes are held, so the longest length fits. The pointers are
        // taken afterwards because the flush moves the data.
        if (m_bytes.size() - m_at < length && !flush()) return Status::WriteFailed;
        std::uint8_t* to = m_bytes.data() + m_at;
        const std::uint8_t* from = to - distance;
        if (distance >= length) {
            std::memcpy(to, from, length);
        } else {
            // The copy reads bytes it has just written: distance 1 and length 5 repeat the last
            // byte five times. It must go upwards one byte at a time, and memcpy does not allow
            // the overlap.
            for (unsigned i = 0; i < length; ++i) to[i] = from[i];
        }
        m_at += length;
        m_total += length;
        return Status::Ok;
    }
    // Leaves m_start where it is, so a second call would hand over the same bytes again; flush
    // moves it on after a successful write.
    bool finish() { return m_at <= m_start || m_output(m_bytes.data() + m_start, m_at - m_start); }

private:
    static constexpr std::size_t kHistory = 4096;

    // Hands over what is new and keeps the last dictionary's bytes.
    bool flush()
    {
        if (!finish()) return false;
        // No distance reaches back more than 4096 bytes, so that much history is enough for each
        // dictionary size.
        const std::size_t keep = std::min(m_at, kHistory);
        std::memmove(m_bytes.data(), m_bytes.data() + m_at - keep, keep);
        m_at = keep;
        m_start = keep;
        return true;
    }

    const Writer& m_output;
    std::uint64_t m_limit;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_at = 0;
    std::size_t m_start = 0;  // first byte not yet handed over
    std::uint64_t m_total = 0;
};

// ---- the compressor's input and matches ----------------------------------

class Matcher {
public:
    // -1 means no position. It lies below any `oldest`, so an empty chain ends the search at once.
    explicit Matcher(unsigned dictionary) : m_dictionary(dictionary) { m_head.fill(-1); m_prev.fill(-1); }

    static constexpr unsigned kHashBits = 15;
    static constexpr unsigned kChain = 24;

    static unsigned hash(const std::uint8_t* p)
    {
        // Reads three bytes, so callers must have that many left; this is also why no copy shorter
        // than 3 is looked for.
        const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    // The longest copy for the bytes at absolute position `at` (buffer `data`
    // holds absolute position `base` at index 0); inserts the position.
    unsigned find(const std::uint8_t* data, std::int64_t base, std::int64_t at, std::size_t available,
                  unsigned& distance)
    {
        const std::uint8_t* here = data + (at - base);
        const unsigned h = hash(here);
        std::int64_t candidate = m_head[h];
        const std::size_t most = std::min<std::size_t>(available, kMaxCopy);
        unsigned best = 0;
        // A candidate must still be in the buffer and within the dictionary. A distance equal to
        // the dictionary's size is allowed.
        const std::int64_t oldest = std::max<std::int64_t>(base, at - m_dictionary);
        for (unsigned tries = 0; candidate >= oldest && candidate < at && tries < kChain; ++tries) {
            const std::uint8_t* there = data + (candidate - base);
            // A longer match must agree at index `best`, so one comparison skips most useless
            // candidates. The index stays in range because the search stops once best reaches
            // `most`.
            if (there[best] == here[best]) {
                unsigned length = 0;
                while (length < most && there[length] == here[length]) ++length;
                // Candidates come from newest to oldest, so requiring a longer match keeps the
                // smallest distance among equals.
                if (length > best) {
                    best = length;
                    distance = static_cast<unsigned>(at - candidate);
                    if (length == most) break;
                }
            }
            const std::int64_t next = m_prev[candidate & (kWindow - 1)];
            // Links must lead strictly backwards, or the walk could visit the same positions
            // again.
            if (next >= candidate) break;
            candidate = next;
        }
        // Inserted after the search, so that the position does not find itself.
        insert(h, at);
        return best;
    }
    void insert(const std::uint8_t* data, std::int64_t base, std::int64_t at) { insert(hash(data + (at - base)), at); }

private:
    static constexpr std::size_t kWindow = 4096;
    void insert(unsigned h, std::int64_t at)
    {
        // The old head must be saved before it is replaced, or the rest of the chain is lost.
        // Slots are reused every 4096 positions, the largest dictionary.
        m_prev[at & (kWindow - 1)] = m_head[h];
        m_head[h] = at;
    }

    unsigned m_dictionary;
    std::array<std::int64_t, std::size_t(1) << kHashBits> m_head;
    std::array<std::int64_t, kWindow> m_prev;
};

}  // namespace

Status implode(const Reader& input, const Writer& output, LiteralMode mode, unsigned dictionary)
{
    const unsigned bits = dictionaryBits(dictionary);
    // Turns the code back into a size, so a request for 3000 works with 4096 and matches the
    // header written below.
    dictionary = 1u << (bits + 6);
    BitWriter writer(output);
    if (!writer.byte(static_cast<std::uint8_t>(mode)) || !writer.byte(static_cast<std::uint8_t>(bits)))
        return Status::WriteFailed;
    Encoder encoder(writer, mode, bits);
    auto matcher = std::make_unique<Matcher>(dictionary);

    constexpr std::size_t kHistory = 4096;
    // Holds the longest copy and the two bytes after it, so that even the copy's last position has
    // the three bytes its hash needs.
    constexpr std::size_t kLookahead = kMaxCopy + 2;
    std::vector<std::uint8_t> data(kHistory + kBufferSize + kLookahead);
    std::int64_t base = 0;     // absolute position of data[0]
    std::size_t end = 0;       // bytes held
    std::size_t at = 0;        // next byte to code
    bool atEnd = false;
    for (;;) {
        if (!atEnd && end - at < kLookahead) {
            // Slides the buffer down but keeps up to 4096 coded bytes for later copies. base grows
            // by the same amount, so the absolute positions in the matcher stay valid.
            const std::size_t keep = std::min(at, kHistory);
            std::memmove(data.data(), data.data() + at - keep, end - (at - keep));
            base += static_cast<std::int64_t>(at - keep);
            end -= at - keep;
            at = keep;
            // Reads until the buffer is full or the input ends, so an input that returns few bytes
            // at a time does not shorten the matches.
            while (!atEnd && end < data.size()) {
                const std::ptrdiff_t read = input(data.data() + end, data.size() - end);
                if (read < 0) return Status::ReadFailed;
                if (read == 0) atEnd = true;
                end += static_cast<std::size_t>(read);
            }
        }
        // Reached with nothing left only after the refill above has found the end of the input.
        // Empty input thus gives just the header and the end mark.
        if (at == end) break;
        const std::size_t available = end - at;
        unsigned distance = 0;
        unsigned length = 0;
        const std::int64_t position = base + static_cast<std::int64_t>(at);
        if (available >= 3) length = matcher->find(data.data(), base, position, available, distance);
        if (length >= 3) {
            if (!encoder.copy(length, distance)) return Status::WriteFailed;
            // Positions inside the copy are entered too, so later matches can start there. The
            // first was entered by find, hence the start at 1.
            for (unsigned i = 1; i < length && available - i >= 3; ++i) matcher->insert(data.data(), base, position + i);
            at += length;
        } else {
            if (!encoder.literal(data[at])) return Status::WriteFailed;
            ++at;
        }
    }
    if (!encoder.end() || !writer.finish()) return Status::WriteFailed;
    return Status::Ok;
}

// On an error the bytes still in the window are not handed over, though earlier full buffers may
// already have been written. `limit` caps the number of bytes produced.
Status explode(const Reader& input, const Writer& output, std::uint64_t limit)
{
    BitReader reader(input);
    std::uint32_t mode = 0, bits = 0;
    if (!reader.take(8, mode) || !reader.take(8, bits))
        return reader.failed() ? Status::ReadFailed : Status::BadHeader;
    if (mode > 1 || bits < 4 || bits > 6) return Status::BadHeader;
    const bool ascii = mode == 1;
    Window window(output, limit);
    const Code& literals = literalCode();
    const Code& lengths = lengthCode();
    const Code& distances = distanceCode();
    // Tells a failed read from input that ends too early or inside a code.
    const auto cut = [&] { return reader.failed() ? Status::ReadFailed : Status::Truncated; };
    for (;;) {
        std::uint32_t flag = 0;
        if (!reader.take(1, flag)) return cut();
        if (flag == 0) {
            unsigned value = 0;
            if (ascii) {
                if (!reader.decode(literals, value)) return cut();
            } else {
                std::uint32_t raw = 0;
                if (!reader.take(8, raw)) return cut();
                value = raw;
            }
            if (const Status status = window.push(static_cast<std::uint8_t>(value)); status != Status::Ok)
                return status;
            continue;
        }
        unsigned symbol = 0;
        if (!reader.decode(lengths, symbol)) return cut();
        std::uint32_t extra = 0;
        if (!reader.take(kLengthExtra[symbol], extra)) return cut();
        const unsigned length = kLengthBase[symbol] + extra;
        // Tested before the distance is read, since none follows the end mark.
        if (length == kEndLength) break;
        unsigned far = 0;
        if (!reader.decode(distances, far)) return cut();
        const unsigned low = length == 2 ? 2 : bits;
        std::uint32_t near = 0;
        if (!reader.take(low, near)) return cut();
        // The reverse of Encoder::copy. For length 2, far 10 and near 3 give (10 << 2) + 3 + 1 =
        // 44; the 1 is added because distances are stored from 0.
        const unsigned distance = (far << low) + near + 1;
        if (const Status status = window.copy(distance, length); status != Status::Ok) return status;
    }
    return window.finish() ? Status::Ok : Status::WriteFailed;
}

}  // namespace pkware
