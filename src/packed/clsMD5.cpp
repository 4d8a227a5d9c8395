// The digest's compression is RFC 1321's; what is the system's own is the
// finishing (finish) and the file loop's treatment of a full last block.
#include "packed/clsMD5.h"

#include "platform/CodePage.h"
#include "platform/Dispatchable.h"
#include "platform/UserInterface.h"
#include "runtime/Collection.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Written out low byte first, as GetValues does, these words read
// 0123456789ABCDEFFEDCBA9876543210. A file digest that fails before its first block returns
// exactly that.
constexpr std::uint32_t kInit[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};

// Entry i belongs to step i of transform, sixteen in a row for each of F, G, H and I. The order
// matters as much as the values.
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// n must lie between 1 and 31, since shifting a 32-bit word by 32 is undefined. transform passes
// constants from 4 to 23, and LongLeftRotate skips a count of 0.
inline std::uint32_t rotl(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// The system's file-access numbers: 53 missing file, 75 refused access,
// 57 a read that failed, 62 a read past the end.
std::int16_t openFailure(int systemError)
{
    return systemError == ENOENT || systemError == ENOTDIR ? 53 : 75;
}

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose, while
// the early returns of digestFile still close the file.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// "##0.00" with the system's decimal comma, then "%".
std::string percentText(std::int64_t block, std::int64_t blocks)
{
    const double value = 100.0 / static_cast<double>(blocks) * static_cast<double>(block);
    // Rounds to hundredths and goes on in integers. Block 1 of 3 gives 3333 and "33,33%"; block 1
    // of 50 gives 200, where the extra zero makes "2,00%" out of "2,0%".
    const auto cents = static_cast<std::int64_t>(value * 100.0 + 0.5);
    const std::int64_t whole = cents / 100;
    const std::int64_t part = cents % 100;
    return std::to_string(whole) + "," + (part < 10 ? "0" : "") + std::to_string(part) + "%";
}

}  // namespace

std::string clsMD5::strError() const
{
    return m_intError == 0 ? std::string() : runtime::standardDescription(m_intError);
}

// The cast reads the word as two's complement: right after MD5Init register A gives 1732584193,
// but B, whose top bit is set, gives -271733879.
std::string clsMD5::RegisterA() const { return std::to_string(static_cast<std::int32_t>(m_state[0])); }
std::string clsMD5::RegisterB() const { return std::to_string(static_cast<std::int32_t>(m_state[1])); }
std::string clsMD5::RegisterC() const { return std::to_string(static_cast<std::int32_t>(m_state[2])); }
std::string clsMD5::RegisterD() const { return std::to_string(static_cast<std::int32_t>(m_state[3])); }

std::int32_t clsMD5::LongLeftRotate(std::int32_t& value, std::int32_t& bits)
{
    // A negative count leaves before the reduction, so both arguments keep their values.
    if (bits < 0) return value;
    bits %= 32;
    // A count of 33 has become 1 here, so value 1 turns into 2 and bits stays 1. A count of 32 has
    // become 0 and must not reach rotl, which would shift right by 32.
    if (bits != 0) value = static_cast<std::int32_t>(rotl(static_cast<std::uint32_t>(value), bits));
    return value;
}

void clsMD5::MD5Init()
{
    // m_buffer needs no clearing: a count of 0 marks it as empty, and finish overwrites whatever
    // lies behind the waiting bytes before it compresses.
    std::memcpy(m_state.data(), kInit, sizeof kInit);
    m_count = 0;
}

// The 64 steps written out, so every shift and word index is a constant.
#define OSTRELO_MD5_STEP(f, a, b, c, d, k, s, t) \
    a += f(b, c, d) + x[k] + t;                  \
    a = rotl(a, s) + b;

namespace {
// A bitwise choice: where b has a 1 the result takes c, elsewhere d. It equals (b & c) | (~b & d)
// with one operation fewer.
inline std::uint32_t F(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return d ^ (b & (c ^ d)); }
// The same choice steered by d: b where d has a 1, elsewhere c.
inline std::uint32_t G(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return c ^ (d & (b ^ c)); }
inline std::uint32_t H(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return b ^ c ^ d; }
inline std::uint32_t I(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return c ^ (b | ~d); }
}  // namespace

// Mixes exactly 64 bytes into m_state and touches neither m_count nor m_buffer. A caller that
// comes here directly with data must add the 64 to m_count itself, or the length in the last block
// will be wrong.
void clsMD5::transform(const std::uint8_t* block)
{
    std::uint32_t x[16];
    // The words are little-endian: on such a machine they are the block's
    // bytes as they stand, copied whole (assembled byte by byte, the
    // compiler made some hundred instructions a block of it).
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(x, block, sizeof x);
    } else {
        for (int i = 0; i < 16; ++i)
            x[i] = std::uint32_t(block[4 * i]) | (std::uint32_t(block[4 * i + 1]) << 8) |
                   (std::uint32_t(block[4 * i + 2]) << 16) | (std::uint32_t(block[4 * i + 3]) << 24);
    }
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 16; i += 4) {
        // The registers change roles from step to step instead of being moved. After four steps
        // they are back in place, hence the stride of 4.
        OSTRELO_MD5_STEP(F, a, b, c, d, i, 7, kSine[i])
        OSTRELO_MD5_STEP(F, d, a, b, c, i + 1, 12, kSine[i + 1])
        OSTRELO_MD5_STEP(F, c, d, a, b, i + 2, 17, kSine[i + 2])
        OSTRELO_MD5_STEP(F, b, c, d, a, i + 3, 22, kSine[i + 3])
    }
    for (int i = 16; i < 32; i += 4) {
        // The mask wraps the word index into the block: i = 16 reads words 1, 6, 11 and 0, and i =
        // 20 reads 5, 10, 15 and 4.
        OSTRELO_MD5_STEP(G, a, b, c, d, (5 * i + 1) & 15, 5, kSine[i])
        OSTRELO_MD5_STEP(G, d, a, b, c, (5 * i + 6) & 15, 9, kSine[i + 1])
        OSTRELO_MD5_STEP(G, c, d, a, b, (5 * i + 11) & 15, 14, kSine[i + 2])
        OSTRELO_MD5_STEP(G, b, c, d, a, (5 * i + 16) & 15, 20, kSine[i + 3])
    }
    for (int i = 32; i < 48; i += 4) {
        // Here i = 32 reads words 5, 8, 11 and 14.
        OSTRELO_MD5_STEP(H, a, b, c, d, (3 * i + 5) & 15, 4, kSine[i])
        OSTRELO_MD5_STEP(H, d, a, b, c, (3 * i + 8) & 15, 11, kSine[i + 1])
        OSTRELO_MD5_STEP(H, c, d, a, b, (3 * i + 11) & 15, 16, kSine[i + 2])
        OSTRELO_MD5_STEP(H, b, c, d, a, (3 * i + 14) & 15, 23, kSine[i + 3])
    }
    for (int i = 48; i < 64; i += 4) {
        // Here i = 48 reads words 0, 7, 14 and 5.
        OSTRELO_MD5_STEP(I, a, b, c, d, (7 * i) & 15, 6, kSine[i])
        OSTRELO_MD5_STEP(I, d, a, b, c, (7 * i + 7) & 15, 10, kSine[i + 1])
        OSTRELO_MD5_STEP(I, c, d, a, b, (7 * i + 14) & 15, 15, kSine[i + 2])
        OSTRELO_MD5_STEP(I, b, c, d, a, (7 * i + 21) & 15, 21, kSine[i + 3])
    }
    // Adding to the old state, not replacing it, chains the blocks together. The unsigned sums
    // wrap at 2^32, as the algorithm requires.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}
#undef OSTRELO_MD5_STEP

bool clsMD5::MD5Update(std::int32_t InputLen, const std::uint8_t* InputBuffer, runtime::Error* error)
{
    // An empty input succeeds before the pointer is used, so InputBuffer may be null in that case.
    if (InputLen <= 0) return true;
    // Tested before anything changes, so after a refusal the digest still stands where it was.
    if (m_count + InputLen >= kMaxBytes) return runtime::fail(error, runtime::err::Overflow);
    std::size_t have = static_cast<std::size_t>(m_count % 64);
    std::size_t left = static_cast<std::size_t>(InputLen);
    m_count += InputLen;
    // Tops up a partly filled buffer first. With 10 bytes waiting and 70 arriving, 54 complete the
    // block and 16 are left for the start of the buffer, which agrees with the new count: 80 % 64
    // = 16.
    if (have != 0) {
        const std::size_t take = std::min(left, 64 - have);
        std::memcpy(m_buffer.data() + have, InputBuffer, take);
        InputBuffer += take;
        left -= take;
        have += take;
        if (have < 64) return true;
        transform(m_buffer.data());
    }
    for (; left >= 64; left -= 64, InputBuffer += 64) transform(InputBuffer);
    // At most 63 bytes remain here. Between calls the buffer never holds a full block, and m_count
    // % 64 tells how many of its bytes are valid.
    if (left != 0) std::memcpy(m_buffer.data(), InputBuffer, left);
    return true;
}

bool clsMD5::MD5Final(runtime::Error* error) { return finish(Finishing::System, error); }

// Pads and compresses the last block or two. It changes m_state but not m_count, so a second call
// without MD5Init would compress padding again and give other digits.
bool clsMD5::finish(Finishing finishing, runtime::Error* error)
{
    const std::int64_t total = m_count;
    if (total >= kMaxBytes) return runtime::fail(error, runtime::err::Overflow);
    const std::size_t waiting = static_cast<std::size_t>(total % 64);
    std::uint8_t bits[8] = {};
    // The length goes in as bits, low byte first: 3 bytes make 24, so bits[0] is 24 and the rest
    // 0.
    const std::uint64_t bitCount = static_cast<std::uint64_t>(total) * 8;
    for (int i = 0; i < 8; ++i) bits[i] = static_cast<std::uint8_t>(bitCount >> (8 * i));
    std::uint8_t* buffer = m_buffer.data();
    const bool own = finishing == Finishing::System;
    // Up to 55 waiting bytes leave room in one block for the 0x80 and the count: 55 + 1 + 8 = 64,
    // and memset then clears nothing. With 3 waiting it clears 52 bytes.
    if (waiting <= 55) {
        buffer[waiting] = 0x80;
        std::memset(buffer + waiting + 1, 0, 55 - waiting);
    } else if (own && (waiting == 56 || total >= 64)) {
        // The system's rules 2 and 4: the count overwrites the bytes from the
        // 57th on and no 0x80 is added, so those bytes never enter the digest.
    } else {
        // The count no longer fits, so a second block carries it. With 60 waiting bytes, 0x80 goes
        // to position 60 and three zeros fill the block; the next one is 56 zeros and the count.
        buffer[waiting] = 0x80;
        std::memset(buffer + waiting + 1, 0, 63 - waiting);
        transform(buffer);
        std::memset(buffer, 0, 56);
    }
    std::memcpy(buffer + 56, bits, 8);
    transform(buffer);
    return true;
}

std::string clsMD5::GetValues() const
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(32);
    for (const std::uint32_t word : m_state)
        for (int i = 0; i < 4; ++i) {
            // The low byte of each word comes first, so 0x67452301 is written as 01234567.
            const auto byte = static_cast<std::uint8_t>(word >> (8 * i));
            hex += digits[byte >> 4];
            hex += digits[byte & 15];
        }
    return hex;
}

std::string clsMD5::digestBytes(std::string_view bytes, Finishing finishing, runtime::Error* error)
{
    MD5Init();
    // Compared in 64 bits before the size is narrowed to 32 below, where a huge size could wrap to
    // a small or negative one.
    if (static_cast<std::int64_t>(bytes.size()) >= kMaxBytes) {
        runtime::fail(error, runtime::err::Overflow);
        return {};
    }
    if (!MD5Update(static_cast<std::int32_t>(bytes.size()), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                   error) ||
        !finish(finishing, error))
        return {};
    return GetValues();
}

std::string clsMD5::DigestStrToHexStr(std::string_view SourceString, runtime::Error* error)
{
    // The text arrives as UTF-8, where "ñ" takes two bytes; after the conversion it enters the
    // digest as one.
    return digestBytes(platform::fromUtf8Lossy(platform::CodePage::Ansi, SourceString), Finishing::System, error);
}

std::string clsMD5::DigestBytesToHexStr(std::string_view bytes, runtime::Error* error)
{
    return digestBytes(bytes, Finishing::System, error);
}

std::string clsMD5::DigestBytesToHexStrRfc1321(std::string_view bytes, runtime::Error* error)
{
    return digestBytes(bytes, Finishing::Rfc1321, error);
}

std::string clsMD5::DigestFileToHexStr(const std::string& FileName, std::int32_t p_lngLongitudMarca,
                                       const std::optional<std::string>& p_strClave,
                                       const runtime::Variant& p_objControlProceso)
{
    return digestFile(FileName, p_lngLongitudMarca, p_strClave, p_objControlProceso, Finishing::System);
}

std::string clsMD5::DigestFileToHexStrRfc1321(const std::string& FileName, const runtime::Variant& p_objControlProceso)
{
    return digestFile(FileName, 0, std::nullopt, p_objControlProceso, Finishing::Rfc1321);
}

// One progress call per block; the receiver's failures are ignored.
void clsMD5::report(const runtime::Variant& receiver, std::int64_t block, std::int64_t blocks)
{
    // Any receiver that is not an object, such as the default empty one, means that no progress is
    // wanted.
    if (receiver.isObject()) {
        auto progress = std::make_shared<runtime::Collection>();
        progress->add(percentText(block, blocks));
        platform::Arguments arguments{runtime::Variant(progress)};
        runtime::Variant ignored;
        platform::callByName(receiver, "ControlProceso", arguments, ignored);
    }

}

void clsMD5::takeKeyBlock(const std::string& key)
{
    std::uint8_t block[64];
    std::memset(block, ' ', sizeof block);
    // The low byte of each character's code: the key is taken in the
    // single-byte code page, one byte per character.
    const std::string bytes = platform::fromUtf8Lossy(platform::CodePage::Ansi, key);
    // A key of 5 bytes is followed by 59 blanks, and bytes after the 64th are dropped. The block
    // is always full, so m_count stays a multiple of 64 and file data can go straight to
    // transform.
    std::memcpy(block, bytes.data(), std::min<std::size_t>(bytes.size(), 64));
    MD5Update(64, block);
}

void clsMD5::BeginStreamDigest(const std::optional<std::string>& p_strClave)
{
    m_intError = 0;
    m_strMarcaFichero.clear();
    MD5Init();
    m_pendingBytes = 0;
    // Counts data only; the limit checks add the key block's 64 through m_streamKeyed.
    m_streamBytes = 0;
    m_streamKeyed = p_strClave.has_value();
    if (p_strClave) takeKeyBlock(*p_strClave);
}

void clsMD5::AddStreamBytes(std::string_view bytes)
{
    // This total only grows, so once the limit is reached every later call returns early too, and
    // EndStreamDigest still sees the excess.
    m_streamBytes += static_cast<std::int64_t>(bytes.size());
    // Past the limit the digest is refused at the end: nothing more counts.
    if (m_streamBytes + (m_streamKeyed ? 64 : 0) >= kMaxBytes) return;
    auto* at = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t left = bytes.size();
    // A held block goes in only once more bytes follow it; the count stays
    // a multiple of 64 until the end.
    while (left > 0) {
        if (m_pendingBytes == 64) {
            m_count += 64;
            transform(m_pending.data());
            m_pendingBytes = 0;
        }
        if (m_pendingBytes == 0) {
            // The test is "more than 64", so that a last full block is held: 130 bytes compress
            // two blocks and hold 2, while 128 compress one and hold 64.
            for (; left > 64; left -= 64, at += 64) {
                m_count += 64;
                transform(at);
            }
        }
        const std::size_t take = std::min(left, 64 - m_pendingBytes);
        std::memcpy(m_pending.data() + m_pendingBytes, at, take);
        m_pendingBytes += take;
        at += take;
        left -= take;
    }
}

std::string clsMD5::EndStreamDigest()
{
    if (m_streamBytes + (m_streamKeyed ? 64 : 0) >= kMaxBytes) {
        m_intError = runtime::err::Overflow;
        return GetValues();
    }
    // The file digest's last block: a full one is never compressed.
    if (m_pendingBytes == 64)
        m_count += 64;
    else
        MD5Update(static_cast<std::int32_t>(m_pendingBytes), m_pending.data());
    // No error can arise here: the total was checked above, so the count is below the limit.
    finish(Finishing::System, nullptr);
    m_pendingBytes = 0;
    return GetValues();
}

std::string clsMD5::digestFile(const std::string& FileName, std::int32_t markLength,
                               const std::optional<std::string>& key, const runtime::Variant& receiver,
                               Finishing finishing)
{
    m_intError = 0;
    m_strMarcaFichero.clear();
    booSolicitudCancelacion = false;
    MD5Init();

    File file(std::fopen(FileName.c_str(), "rb"));
    if (!file) {
        // errno must be read at once, before another library call can change it.
        m_intError = openFailure(errno);
        return GetValues();
    }
    std::int64_t length = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0) length = std::ftell(file.get());
    if (length < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        m_intError = 57;
        return GetValues();
    }
    // A mark loses one character in front and two at the end, so 3 is the shortest that can be
    // cut. Negative lengths fail here too.
    if (markLength != 0 && (markLength < 3 || markLength > 64)) {
        m_intError = runtime::err::InvalidCall;
        return GetValues();
    }
    if (markLength > length) {
        m_intError = 62;
        return GetValues();
    }
    const std::int64_t data = length - markLength;
    const std::int64_t keyBytes = key ? 64 : 0;
    // Checked once for the whole file, because the loop below adds to m_count without a test of
    // its own.
    if (data + keyBytes >= kMaxBytes) {
        m_intError = runtime::err::Overflow;
        return GetValues();
    }

    if (key) takeKeyBlock(*key);

    // Rounded up: 130 bytes are 3 blocks, the last one of 2 bytes.
    const std::int64_t blocks = data / 64 + (data % 64 != 0 ? 1 : 0);
    const bool watched = receiver.isObject();
    // Read in large pieces; the digest still takes the data a block at a time.
    // A small file gets a buffer of its own size, not a zeroed 256 KiB one.
    constexpr std::size_t kPiece = 1 << 18;
    std::vector<std::uint8_t> piece(static_cast<std::size_t>(std::min<std::int64_t>(data, kPiece)));
    std::int64_t remaining = data;
    std::int64_t block = 0;
    bool cancelled = false;
    while (remaining > 0 && !cancelled) {
        // kPiece is a multiple of 64, so no block straddles two reads and only the file's last
        // block can be short.
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(remaining, kPiece));
        if (std::fread(piece.data(), 1, want, file.get()) != want) {
            m_intError = 57;
            return GetValues();
        }
        remaining -= static_cast<std::int64_t>(want);
        std::size_t at = 0;
        while (at < want) {
            const std::size_t size = std::min<std::size_t>(64, want - at);
            ++block;
            // Reported before the block is digested. The receiver may set booSolicitudCancelacion
            // during this call, and it is looked at as soon as the block is done.
            if (watched) report(receiver, block, blocks);
            if (block < blocks) {
                m_count += 64;
                transform(piece.data() + at);
            } else if (size == 64 && finishing == Finishing::System) {
                // A full last block is not compressed: padding takes its place
                // while the count includes it.
                m_count += 64;
                finish(finishing, nullptr);
            } else {
                MD5Update(static_cast<std::int32_t>(size), piece.data() + at);
                finish(finishing, nullptr);
            }
            at += size;
            if (booSolicitudCancelacion) {
                if (platform::MsgBox(strMensajeSolicitudCancelacion, platform::vb::YesNo | platform::vb::Question, "") ==
                    platform::vb::Yes) {
                    cancelled = true;
                    break;
                }
                // After any answer but Yes the request is dropped, so the question returns only if
                // the flag is set again.
                booSolicitudCancelacion = false;
            }
        }
    }
    if (cancelled) return {};
    // Without data the loop never ran, so the padding is still due, behind the key block if there
    // is one.
    if (blocks == 0) finish(finishing, nullptr);

    if (markLength > 0) {
        std::string mark(static_cast<std::size_t>(markLength), '\0');
        // Exactly the data bytes have been read, so the file already stands at the mark and no
        // seek is needed.
        if (std::fread(mark.data(), 1, mark.size(), file.get()) != mark.size()) {
            m_intError = 62;
            return GetValues();
        }
        m_strMarcaFichero = platform::toUtf8(platform::CodePage::Ansi, mark.substr(1, mark.size() - 3));
    }
    return GetValues();
}
