/*
 * Walks every block of a raw deflate stream to find where the last one starts and where the stream
 * stops. The constructor builds the two fixed tables once. For each block, walk reads the header,
 * rebuilds the dynamic tables if the block carries its own codes, and has skipCodes add the
 * block's output size to one running count. That count serves both as the limit for distances and
 * as the total compared with the caller's. Anything malformed leaves by exception, and the tables
 * are rebuilt in place, so one object serves one walk at a time.
 */
#include "platform/zip/DeflateWalk.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace platform {

namespace {

[[noreturn]] void broken() { throw std::runtime_error("deflate stream"); }

// A table entry: bits 0-4 the code's length, 5-8 the extra bits after it,
// 9-12 what the symbol is (one bit for each kind, so that a kind is one
// test), 16-31 a copy's base (length or distance), a code-length symbol or,
// for a first-level entry, where its second level starts.
enum Kind : std::uint32_t { kInvalid = 0, kLiteral = 1u << 9, kCopy = 1u << 10, kEnd = 1u << 11 };
// Lies outside the bits kindOf keeps, so a link to a second level never passes for a symbol.
// baseOf then gives an index into the same vector.
constexpr std::uint32_t kSecondLevel = 1u << 12;
constexpr unsigned kFirstBits = 10;
constexpr unsigned kMaxCodeBits = 15;

// The code's length stays 0 here, and build ORs it in per block. Length symbol 265, for example,
// has 1 extra bit and base 11, giving 1 << 5 | kCopy | 11 << 16.
constexpr std::uint32_t meaning(std::uint32_t kind, unsigned extraBits = 0, std::uint32_t base = 0)
{
    return extraBits << 5 | kind | base << 16;
}
inline unsigned codeBits(std::uint32_t entry) { return entry & 31; }
inline unsigned extraBits(std::uint32_t entry) { return (entry >> 5) & 15; }
inline std::uint32_t kindOf(std::uint32_t entry) { return entry & (kLiteral | kCopy | kEnd); }
inline std::uint32_t baseOf(std::uint32_t entry) { return entry >> 16; }

// RFC 1951's alphabets: lengths 257-285 and distances 0-29; 286, 287, 30
// and 31 have codes in the fixed tables but no meaning.
struct Alphabets {
    std::uint32_t lengths[288];
    std::uint32_t distances[32];
    std::uint32_t codeLengths[19];
    Alphabets()
    {
        static constexpr std::uint16_t lengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                         31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr std::uint8_t lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr std::uint16_t distanceBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                           33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static constexpr std::uint8_t distanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                           6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (unsigned s = 0; s < 256; ++s) lengths[s] = meaning(kLiteral);
        lengths[256] = meaning(kEnd);
        for (unsigned s = 257; s < 286; ++s) lengths[s] = meaning(kCopy, lengthExtra[s - 257], lengthBase[s - 257]);
        lengths[286] = lengths[287] = meaning(kInvalid);
        for (unsigned s = 0; s < 30; ++s) distances[s] = meaning(kCopy, distanceExtra[s], distanceBase[s]);
        distances[30] = distances[31] = meaning(kInvalid);
        // Code-length symbols borrow the literal kind, with the symbol itself as base, so walk can
        // tell them from unfilled entries by one test.
        for (unsigned s = 0; s < 19; ++s) codeLengths[s] = meaning(kLiteral, 0, s);
    }
};
const Alphabets kAlphabets;

// The canonical code of `lengths` as a table. Refused as zlib refuses it: an
// over-full code, or one with room left, unless it has a single code of one
// bit (or none at all) and is not the code-length code.
void build(DeflateWalk::Table& table, const std::uint8_t* lengths, unsigned count, const std::uint32_t* meanings,
           bool codeLengthCode)
{
    unsigned counts[kMaxCodeBits + 1] = {};
    // Every length must be at most 15, which holds because walk stores only symbols below 16 or
    // repeats of them.
    for (unsigned s = 0; s < count; ++s) ++counts[lengths[s]];
    // Symbols without a code must not count, or they would shift the first code of length 1 below.
    counts[0] = 0;
    unsigned longest = 0;
    for (unsigned bits = kMaxCodeBits; bits > 0 && longest == 0; --bits)
        if (counts[bits] != 0) longest = bits;
    // Drops the second levels of the previous block and marks every pattern invalid, so bits that
    // no code claims are refused when looked up.
    table.entries.assign(1u << kFirstBits, meaning(kInvalid));
    table.subBits = longest > kFirstBits ? longest - kFirstBits : 0;
    // An empty code is accepted here: a block of literals alone needs no distances, and a copy in
    // it then fails on the invalid entry.
    if (longest == 0) return;
    int left = 1;
    for (unsigned bits = 1; bits <= kMaxCodeBits; ++bits) {
        // Counts the codes still free at this length. Lengths 1, 2, 2 give 2 - 1 = 1, then 2 - 2 =
        // 0, a full code; a third code of length 2 would give -1.
        left = (left << 1) - static_cast<int>(counts[bits]);
        if (left < 0) broken();
    }
    if (left > 0 && (codeLengthCode || longest != 1)) broken();
    unsigned next[kMaxCodeBits + 1] = {};
    for (unsigned bits = 1, code = 0; bits <= kMaxCodeBits; ++bits) {
        // The first code of each length follows the last of the shorter ones: for lengths 1, 2, 2
        // the codes are 0, 10 and 11.
        code = (code + counts[bits - 1]) << 1;
        next[bits] = code;
    }
    for (unsigned s = 0; s < count; ++s) {
        const unsigned bits = lengths[s];
        if (bits == 0) continue;
        const unsigned code = next[bits]++;
        // Codes are sent from their first bit, read here from the low end.
        unsigned reversed = 0;
        // Example: the 3-bit code 110 becomes 011, the index its bits form when the first one read
        // is the lowest.
        for (unsigned b = 0; b < bits; ++b) reversed |= ((code >> b) & 1u) << (bits - 1 - b);
        const std::uint32_t entry = meanings[s] | bits;
        if (bits <= kFirstBits) {
            // The bits above a short code belong to whatever follows it, so every value of them
            // gets the entry: a 3-bit code fills 128 of the 1024 slots, 8 apart.
            for (unsigned i = reversed; i < (1u << kFirstBits); i += 1u << bits) table.entries[i] = entry;
            continue;
        }
        // Codes sharing their first 10 bits share one second level, made by whichever comes first.
        // No shorter code can own that slot, since build has already refused over-full codes.
        const unsigned first = reversed & ((1u << kFirstBits) - 1);
        std::uint32_t start = 0;
        if (table.entries[first] & kSecondLevel) {
            start = baseOf(table.entries[first]);
        } else {
            start = static_cast<std::uint32_t>(table.entries.size());
            // The vector may move here, so levels are linked by index and not by pointer. At most
            // 288 levels of 32 entries follow the first 1024, so an index fits the entry's upper
            // 16 bits.
            table.entries.resize(start + (1u << table.subBits), meaning(kInvalid));
            table.entries[first] = kSecondLevel | start << 16;
        }
        for (unsigned i = reversed >> kFirstBits; i < (1u << table.subBits); i += 1u << (bits - kFirstBits))
            table.entries[start + i] = entry;
    }
}

// The bits may run past the code, but up to 15 real ones must be held, so callers refill first.
inline std::uint32_t lookUp(const std::uint32_t* entries, unsigned subBits, std::uint64_t bits)
{
    std::uint32_t entry = entries[bits & ((1u << kFirstBits) - 1)];
    if (entry & kSecondLevel) entry = entries[baseOf(entry) + ((bits >> kFirstBits) & ((1u << subBits) - 1))];
    return entry;
}

// The stream's bits from the low end of each byte, at least 56 of them held
// after a refill. Past the end it gives zeros, a few bytes of them: a stream
// read further than that is broken.
class Reader {
public:
    Reader(const unsigned char* stream, std::size_t length) : m_start(stream), m_at(stream), m_end(stream + length) {}

    void refill()
    {
        if constexpr (std::endian::native == std::endian::little) {
            // The word is read whole, so eight bytes must remain; nearer the end the loop below
            // goes byte by byte.
            if (m_end - m_at >= 8) {
                std::uint64_t word;
                std::memcpy(&word, m_at, 8);
                m_bits |= word << m_count;
                // Only whole bytes that fit are counted as taken. With 13 bits held, (63 - 13) >>
                // 3 = 6 bytes are added, making 61, which is also 13 | 56. Bits loaded above the
                // count are the stream's own, so the next load ORs the same values over them.
                m_at += (63 - m_count) >> 3;
                m_count |= 56;
                return;
            }
        }
        while (m_count <= 56) {
            if (m_at < m_end) {
                m_bits |= std::uint64_t(*m_at++) << m_count;
            } else if (++m_past > 16) {
                broken();
            }
            m_count += 8;
        }
    }
    std::uint64_t bits() const { return m_bits; }
    void drop(unsigned count)
    {
        m_bits >>= count;
        m_count -= count;
    }
    unsigned take(unsigned count)
    {
        const auto value = static_cast<unsigned>(m_bits & ((std::uint64_t(1) << count) - 1));
        drop(count);
        return value;
    }
    // Bits taken from the start.
    std::uint64_t position() const
    {
        // Padding zeros count as read, so an overrun shows as a position past the end. After 7
        // bytes loaded and 53 bits still held, the position is 56 - 53 = 3.
        return (static_cast<std::uint64_t>(m_at - m_start) + m_past) * 8 - m_count;
    }
    // Loading goes by whole bytes, so the held count modulo 8 is the distance to the next byte
    // boundary.
    void toByte() { drop(m_count & 7); }
    void skipTo(std::uint64_t byte)
    {
        m_at = m_start + byte;
        // Bits left over from the old place must go, as refill ORs new ones in.
        m_bits = 0;
        m_count = 0;
        m_past = 0;
    }

private:
    const unsigned char* m_start;
    const unsigned char* m_at;
    const unsigned char* m_end;
    std::uint64_t m_bits = 0;
    unsigned m_count = 0;
    unsigned m_past = 0;
};

// A block's symbols up to its end, counting the bytes they stand for.
void skipCodes(Reader& in, const DeflateWalk::Table& lengths, const DeflateWalk::Table& distances,
               std::uint64_t& made)
{
    const std::uint32_t* lengthEntries = lengths.entries.data();
    const std::uint32_t* distanceEntries = distances.entries.data();
    const unsigned lengthSub = lengths.subBits;
    const unsigned distanceSub = distances.subBits;
    for (;;) {
        in.refill();
        std::uint32_t entry = lookUp(lengthEntries, lengthSub, in.bits());
        // Three codes of at most 15 bits fit in what one refill holds: the
        // literals, most of a text's symbols, go three to a refill.
        if (entry & kLiteral) {
            in.drop(codeBits(entry));
            entry = lookUp(lengthEntries, lengthSub, in.bits());
            if (entry & kLiteral) {
                in.drop(codeBits(entry));
                entry = lookUp(lengthEntries, lengthSub, in.bits());
                if (entry & kLiteral) {
                    in.drop(codeBits(entry));
                    made += 3;
                    continue;
                }
                made += 2;
            } else {
                made += 1;
            }
            // The entry just looked up stays valid, since a refill leaves the low bits as they
            // are.
            in.refill();
        }
        if (!(entry & kCopy)) {
            if (!(entry & kEnd)) broken();
            in.drop(codeBits(entry));
            return;
        }
        // A length (at most 20 bits) and a distance (at most 28) fit in
        // what one refill holds.
        const unsigned copy = baseOf(entry) + static_cast<unsigned>((in.bits() >> codeBits(entry)) &
                                                                    ((1u << extraBits(entry)) - 1));
        in.drop(codeBits(entry) + extraBits(entry));
        const std::uint32_t far = lookUp(distanceEntries, distanceSub, in.bits());
        // Catches distance symbols 30 and 31 and patterns without a code.
        if (kindOf(far) != kCopy) broken();
        const std::uint64_t distance =
            baseOf(far) + ((in.bits() >> codeBits(far)) & ((std::uint64_t(1) << extraBits(far)) - 1));
        in.drop(codeBits(far) + extraBits(far));
        // A block deflated alone reaches no byte before its own first.
        if (distance > made) broken();
        made += copy;
    }
}

}  // namespace

DeflateWalk::DeflateWalk()
{
    std::uint8_t lengths[288];
    std::memset(lengths, 8, 144);
    std::memset(lengths + 144, 9, 112);
    std::memset(lengths + 256, 7, 24);
    std::memset(lengths + 280, 8, 8);
    build(m_fixedLengths, lengths, 288, kAlphabets.lengths, false);
    // All 32 distances get a code, though two mean nothing: 30 codes of 5 bits would leave room
    // and build would refuse them.
    std::memset(lengths, 5, 32);
    build(m_fixedDistances, lengths, 32, kAlphabets.distances, false);
}

DeflateEnds DeflateWalk::walk(const unsigned char* stream, std::size_t length, std::uint64_t inflated)
{
    static constexpr std::uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    Reader in(stream, length);
    std::uint64_t made = 0;
    DeflateEnds ends;
    for (;;) {
        const std::uint64_t header = in.position();
        in.refill();
        const bool last = in.take(1) != 0;
        const unsigned type = in.take(2);
        if (type == 0) {
            in.toByte();
            const unsigned size = in.take(16);
            // The size is followed by its complement: 5 comes with 0xFFFA. Header, alignment and
            // both fields take at most 42 bits, within one refill.
            if (size != (~in.take(16) & 0xFFFFu)) broken();
            const std::uint64_t from = in.position() / 8;
            // Checked before the jump, so the reader never points past the stream. A size of 0 is
            // valid and adds nothing.
            if (from + size > length) broken();
            in.skipTo(from + size);
            made += size;
        } else if (type == 1) {
            skipCodes(in, m_fixedLengths, m_fixedDistances, made);
        } else if (type == 2) {
            const unsigned lengthCodes = in.take(5) + 257;
            const unsigned distanceCodes = in.take(5) + 1;
            const unsigned codeLengthCodes = in.take(4) + 4;
            // Besides refusing symbols without meaning, this keeps the lists within the 286 + 30
            // array below.
            if (lengthCodes > 286 || distanceCodes > 30) broken();
            std::uint8_t codeLengths[19] = {};
            for (unsigned i = 0; i < codeLengthCodes; ++i) {
                in.refill();
                codeLengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(in.take(3));
            }
            build(m_codeLengths, codeLengths, 19, kAlphabets.codeLengths, true);
            std::uint8_t lengths[286 + 30];
            const unsigned total = lengthCodes + distanceCodes;
            unsigned n = 0;
            // Both sets of lengths form one list, so a repeat may run from the first into the
            // second. Each turn needs at most 7 code bits and 7 extra ones.
            while (n < total) {
                in.refill();
                const std::uint32_t entry = lookUp(m_codeLengths.entries.data(), m_codeLengths.subBits, in.bits());
                if (kindOf(entry) != kLiteral) broken();
                in.drop(codeBits(entry));
                const unsigned symbol = baseOf(entry);
                if (symbol < 16) {
                    lengths[n++] = static_cast<std::uint8_t>(symbol);
                    continue;
                }
                std::uint8_t value = 0;
                unsigned repeat = 0;
                if (symbol == 16) {
                    if (n == 0) broken();
                    value = lengths[n - 1];
                    repeat = 3 + in.take(2);
                } else if (symbol == 17) {
                    repeat = 3 + in.take(3);
                } else {
                    repeat = 11 + in.take(7);
                }
                if (n + repeat > total) broken();
                std::memset(lengths + n, value, repeat);
                n += repeat;
            }
            // Without a code for symbol 256 the block could never end.
            if (lengths[256] == 0) broken();
            build(m_lengths, lengths, lengthCodes, kAlphabets.lengths, false);
            build(m_distances, lengths + lengthCodes, distanceCodes, kAlphabets.distances, false);
            skipCodes(in, m_lengths, m_distances, made);
        } else {
            broken();
        }
        // Tested after each block, so a stream that overruns its input or its expected output
        // stops there and not at some later block.
        if (in.position() > std::uint64_t(length) * 8 || made > inflated) broken();
        if (last) {
            ends.lastHeaderByte = static_cast<std::size_t>(header / 8);
            ends.lastHeaderBit = static_cast<int>(header % 8);
            break;
        }
    }
    // The stream ends in its last byte, and nothing follows it.
    const std::uint64_t end = in.position();
    if ((end + 7) / 8 != length || made != inflated) broken();
    // An end at bit 21 leaves (8 - 5) % 8 = 3 bits of the third byte; the outer modulo makes an
    // end on a byte boundary 0 and not 8.
    ends.unusedBits = static_cast<int>((8 - end % 8) % 8);
    return ends;
}

}  // namespace platform
