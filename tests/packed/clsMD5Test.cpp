// The system's digest: RFC 1321 where its finishing agrees, its own rules
// where it does not, the key block, the trailing mark, progress and cancel.
#include "packed/clsMD5.h"

#include "PackedFiles.h"
#include "platform/Dispatchable.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using packedtest::writeFile;
using testsupport::ui;

// One object digests each case in turn, so a digest must start from fresh state and carry nothing
// over from the text before it.
TEST(clsMD5, TextDigestsFollowTheSystemsFinishing)
{
    struct Case {
        std::string text;
        const char* digest;
    };
    // The sizes sit around the point where the 8-byte count still fits in the last block, at
    // offset 56. RFC 1321 adds a 0x80 byte first, so 56 bytes would already need a second block.
    // 121 bytes are one full block plus 57, yet they finish differently from 57 bytes alone.
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {std::string(56, 'a'), "959729528C4D3149AAED8B0ACA8859BB"},   // count in place of the 0x80
        {std::string(57, 'a'), "652B906D60AF96844EBD21B674F35E93"},   // as RFC 1321: two blocks
        {std::string(121, 'a'), "5F2AA09B083787F31CFC627C7902789C"},  // the count overwrites bytes 57 on
        {std::string(64, 'a'), "014842D480B571495A4A0363793F7367"},
        {std::string(10, 'a'), "E09C80C42FDA55F9D992E59CA6B3307D"},
    };
    clsMD5 md5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(md5.DigestStrToHexStr(c.text), c.digest);
    }
}

// The same 56 and 121 byte texts as above give other digests here, which pins the two finishing
// rules apart. Texts on which both rules agree could not show that.
TEST(clsMD5, TheStandardEntryIsRfc1321)
{
    clsMD5 md5;
    EXPECT_EQ(md5.DigestBytesToHexStrRfc1321(std::string(56, 'a')), "3B0C8AC703F828B04C6C197006D17218");
    EXPECT_EQ(md5.DigestBytesToHexStrRfc1321(std::string(121, 'a')), "F6ACFCA2D47C87F2B14CA038234D3614");
    EXPECT_EQ(md5.DigestBytesToHexStrRfc1321("message digest"), "F96B697D7CB7938D525A2F31AAF161D0");
    // A 64-byte file gives the digest of the 64-byte text here, whereas DigestFileToHexStr gives
    // E03F... for the same content.
    EXPECT_EQ(md5.DigestFileToHexStrRfc1321(writeFile("a64", std::string(64, 'a'))),
              "014842D480B571495A4A0363793F7367");
    EXPECT_EQ(md5.DigestFileToHexStrRfc1321(writeFile("a56", std::string(56, 'a'))),
              "3B0C8AC703F828B04C6C197006D17218");
}

TEST(clsMD5, AFullLastBlockOfAFileIsNotCompressed)
{
    clsMD5 md5;
    // Equal digests for 64 times 'a' and 64 times 'z' show that the content of the only block has
    // no effect on the result.
    EXPECT_EQ(md5.DigestFileToHexStr(writeFile("a64", std::string(64, 'a'))), "E03F5782CD04D3C197C9945FCD973CE3");
    EXPECT_EQ(md5.DigestFileToHexStr(writeFile("z64", std::string(64, 'z'))), "E03F5782CD04D3C197C9945FCD973CE3");
    // A partial last block does count: 10 bytes from a file give the same digest as the 10-byte
    // text.
    EXPECT_EQ(md5.DigestFileToHexStr(writeFile("a10", std::string(10, 'a'))), "E09C80C42FDA55F9D992E59CA6B3307D");
    EXPECT_TRUE(md5.booProcesoOK());
    const std::string head(64, 'h');
    // The two files differ only in bytes 64 to 127, their full last block, so the digests agree.
    EXPECT_EQ(md5.DigestFileToHexStr(writeFile("x128", head + std::string(64, 'x'))),
              md5.DigestFileToHexStr(writeFile("y128", head + std::string(64, 'y'))));
    // With the differing block in front, it is compressed and the digests part. This rules out a
    // digest that ignores full blocks altogether.
    EXPECT_NE(md5.DigestFileToHexStr(writeFile("x128", std::string(64, 'x') + head)),
              md5.DigestFileToHexStr(writeFile("y128", std::string(64, 'y') + head)));
}

TEST(clsMD5, AnEmptyFileIsTheEmptyDigestWithoutProgress)
{
    // Counts the progress calls; returning true tells the caller that the call was handled.
    struct Counter : runtime::Object, platform::Dispatchable {
        int calls = 0;
        bool invoke(const std::string&, platform::Arguments&, runtime::Variant&, runtime::Error*) override
        {
            ++calls;
            return true;
        }
    };
    auto counter = std::make_shared<Counter>();
    clsMD5 md5;
    EXPECT_EQ(md5.DigestFileToHexStr(writeFile("empty", ""), 0, std::nullopt, runtime::Variant(runtime::ObjectPtr(counter))),
              "D41D8CD98F00B204E9800998ECF8427E");
    // No blocks means no calls, so a receiver cannot count on a final 100% for an empty file.
    EXPECT_EQ(counter->calls, 0);
}

TEST(clsMD5, AKeyIsALeadingBlockOfBlanksPaddedToSixtyFour)
{
    clsMD5 md5;
    const std::string data = "datos del fichero\r\n";
    const std::string key = "CLAVE";
    const std::string keyed = md5.DigestFileToHexStr(writeFile("data", data), 0, key);
    // "CLAVE" has 5 characters, so 59 blanks fill the block. Writing that block in front of the
    // data and digesting without a key must give the keyed digest.
    std::string padded = key + std::string(64 - key.size(), ' ');
    EXPECT_EQ(keyed, md5.DigestFileToHexStr(writeFile("padded", padded + data)));
    // An empty key is still a block of blanks; no key is no block.
    EXPECT_EQ(md5.DigestFileToHexStr(writeFile("data", data), 0, std::string()),
              md5.DigestFileToHexStr(writeFile("blanks", std::string(64, ' ') + data)));
    // The data is 19 bytes, clear of the sizes where file and text digests differ, so the text
    // entry can serve as the reference.
    EXPECT_EQ(md5.DigestFileToHexStr(writeFile("data", data)), md5.DigestStrToHexStr(data));
}

TEST(clsMD5, TheTrailingMarkIsLeftOutAndHandedBack)
{
    clsMD5 md5;
    // The mark is 35 bytes: one letter, 32 digits and CR LF. The second argument below is this
    // length, counted from the end of the file.
    const std::string mark = "Z0123456789ABCDEF0123456789ABCDEF\r\n";
    // The file has 38 bytes; leaving out the last 35 digests "abc", so the expected value is the
    // digest of that text.
    EXPECT_EQ(md5.DigestFileToHexStr(writeFile("marked", "abc" + mark), 35), "900150983CD24FB0D6963F7D28E17F72");
    // Only the 32 digits come back, without the letter or the line end.
    EXPECT_EQ(md5.strMarcaFichero(), "0123456789ABCDEF0123456789ABCDEF");
    // A file that is all mark is digested as empty data.
    EXPECT_EQ(md5.DigestFileToHexStr(writeFile("mark", mark), 35), "D41D8CD98F00B204E9800998ECF8427E");
    // Zero data bytes before the mark is a success, not a file that is too short.
    EXPECT_TRUE(md5.booProcesoOK());
}

TEST(clsMD5, FailuresLeaveTheirNumber)
{
    clsMD5 md5;
    // A failure is not thrown: the result is dropped here and the outcome is read from the object
    // afterwards.
    md5.DigestFileToHexStr((testsupport::tempRoot() / "missing").string());
    EXPECT_FALSE(md5.booProcesoOK());
    // 53 is the Visual Basic number for a file not found.
    EXPECT_EQ(md5.intError(), 53);
    EXPECT_FALSE(md5.strError().empty());
    const std::string small = writeFile("small", std::string(20, 'x'));
    // 35 and 65 are longer than the 20-byte file, 2 is one below the accepted 3 tried further
    // down, and -1 is negative. Each must leave a nonzero number.
    for (const std::int32_t length : {35, 2, 65, -1}) {
        SCOPED_TRACE(length);
        md5.DigestFileToHexStr(small, length);
        EXPECT_NE(md5.intError(), 0);
    }
    // 3 bytes is accepted and leaves 17 to digest. The zero also shows that a new digest clears
    // the number of the failure before it.
    md5.DigestFileToHexStr(small, 3);
    EXPECT_EQ(md5.intError(), 0);
}

TEST(clsMD5, CountsOfTwoToTheTwentyEightFailWithOverflowAndNeverWrap)
{
    clsMD5 md5;
    md5.MD5Init();
    std::vector<std::uint8_t> chunk(64, 'a');
    runtime::Error error;
    // These 64 bytes put the count at 64, so that adding kMaxBytes - 64 lands exactly on the
    // limit.
    ASSERT_TRUE(md5.MD5Update(64, chunk.data(), &error));
    // Refused before a byte is read: the count would reach the limit.
    EXPECT_FALSE(md5.MD5Update(static_cast<std::int32_t>(clsMD5::kMaxBytes - 64), chunk.data(), &error));
    EXPECT_EQ(error.number, runtime::err::Overflow);
    // A refused update does not spoil the digest: it can still be finished with the bytes accepted
    // so far.
    EXPECT_TRUE(md5.MD5Final());
    EXPECT_EQ(md5.GetValues(), md5.DigestFileToHexStr(writeFile("a64", std::string(64, 'a'))));

    // A file of 2^28 - 64 data bytes behind a key block reaches the limit.
    const std::filesystem::path big = testsupport::tempRoot() / "big";
    { std::ofstream(big, std::ios::binary); }
    // Resizing extends the file with zeros without writing 256 MB from memory, and needs the file
    // to exist, hence the stream opened and closed above. 268435392 bytes plus the 64 of the key
    // block make 268435456, which is 2^28.
    std::filesystem::resize_file(big, (std::uintmax_t(1) << 28) - 64);
    md5.DigestFileToHexStr(big.string(), 0, std::string("K"));
    EXPECT_EQ(md5.intError(), 6);
}

TEST(clsMD5, BytesStreamedInPiecesDigestAsTheirFileDoes)
{
    // Sizes about the block and the finishing rules, in pieces that split
    // blocks anywhere, with and without a key.
    std::string bytes(70000, '\0');
    // A fixed seed gives the same bytes on every run. The unsigned product wraps by definition,
    // and the top byte of each state is taken.
    std::uint32_t seed = 12345;
    for (char& c : bytes) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    // Both objects serve all the combinations, so each Begin must clear what the previous stream
    // left.
    clsMD5 file, stream;
    for (const std::optional<std::string>& key : {std::optional<std::string>(), std::optional<std::string>("K")})
        for (const std::size_t size : {0u, 1u, 55u, 56u, 57u, 63u, 64u, 65u, 120u, 127u, 128u, 129u, 1000u, 70000u}) {
            const std::string data = bytes.substr(0, size);
            const std::string expected = file.DigestFileToHexStr(writeFile("datos", data), 0, key);
            // Pieces of 7 and 100 straddle block edges and 64 falls on them. With 70000 bytes,
            // 65536 gives one large piece and a rest of 4464.
            for (const std::size_t piece : {1u, 7u, 64u, 100u, 65536u}) {
                SCOPED_TRACE(std::to_string(size) + " bytes in pieces of " + std::to_string(piece) +
                             (key ? " with a key" : ""));
                stream.BeginStreamDigest(key);
                // substr shortens the last piece to what remains. For size 0 nothing is added, and
                // the result must still match the empty file.
                for (std::size_t at = 0; at < size; at += piece)
                    stream.AddStreamBytes(std::string_view(data).substr(at, piece));
                EXPECT_EQ(stream.EndStreamDigest(), expected);
                EXPECT_EQ(stream.intError(), 0);
            }
        }
}

TEST(clsMD5, AStreamReachingTwoToTheTwentyEightFailsWithOverflow)
{
    clsMD5 md5;
    md5.BeginStreamDigest(std::string("K"));
    md5.AddStreamBytes("abc");
    // The key block of 64 and the 3 bytes of "abc" are already counted, so this piece brings the
    // total to exactly kMaxBytes: reaching the limit fails, not just passing it.
    const std::string big(static_cast<std::size_t>(clsMD5::kMaxBytes - 64 - 3), 'a');
    md5.AddStreamBytes(big);
    md5.EndStreamDigest();
    // The number is read after the stream is ended, and 6 is the Visual Basic overflow.
    EXPECT_EQ(md5.intError(), 6);
    // The next stream starts afresh.
    md5.BeginStreamDigest();
    md5.AddStreamBytes("abc");
    EXPECT_EQ(md5.EndStreamDigest(), clsMD5().DigestFileToHexStr(writeFile("abc", "abc")));
    EXPECT_EQ(md5.intError(), 0);
}

TEST(clsMD5, RotationReducesItsCount)
{
    // 33 reduces to 1, so 1 becomes 2. The count is passed by reference and the reduced value is
    // written back.
    std::int32_t value = 1, bits = 33;
    EXPECT_EQ(clsMD5::LongLeftRotate(value, bits), 2);
    EXPECT_EQ(bits, 1);
    // The top bit must come round to bit 0; a plain shift would lose it and give 0.
    value = static_cast<std::int32_t>(0x80000000u);
    bits = 1;
    EXPECT_EQ(clsMD5::LongLeftRotate(value, bits), 1);
    value = 5;
    // A negative count leaves the value as it is. Taken modulo 32 it would be 29, and 5 would
    // become 0xA0000000.
    bits = -3;
    EXPECT_EQ(clsMD5::LongLeftRotate(value, bits), 5);
}

// A receiver that records the progress texts and asks to cancel at a block.
struct Receiver : runtime::Object, platform::Dispatchable {
    // Not owned; it must point at the object running the digest before a cancel is asked for.
    clsMD5* md5 = nullptr;
    // Counted from 1, since the text is stored before the comparison; 0 therefore never cancels.
    std::size_t cancelAt = 0;
    std::vector<std::string> texts;
    bool invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant&,
                runtime::Error*) override
    {
        EXPECT_EQ(operation, "ControlProceso");
        runtime::CollectionPtr progress;
        EXPECT_TRUE(arguments.at(0).tryGetCollection(progress));
        std::string text;
        progress->find(1)->toString(text);
        texts.push_back(text);
        // The request is only a flag, set from inside the progress call; the digest acts on it
        // after the call returns.
        if (texts.size() == cancelAt) md5->booSolicitudCancelacion = true;
        return true;
    }
};

TEST(clsMD5, ProgressIsAPercentagePerBlock)
{
    clsMD5 md5;
    auto receiver = std::make_shared<Receiver>();
    receiver->md5 = &md5;
    EXPECT_EQ(md5.DigestFileToHexStr(writeFile("three", std::string(150, 'a')), 0, std::nullopt,
                                     runtime::Variant(runtime::ObjectPtr(receiver))),
              md5.DigestStrToHexStr(std::string(150, 'a')));
    // 150 bytes are blocks of 64, 64 and 22, so the steps are 1/3, 2/3 and 3/3, with two decimals
    // and a decimal comma.
    EXPECT_EQ(receiver->texts, (std::vector<std::string>{"33,33%", "66,67%", "100,00%"}));
}

TEST(clsMD5, CancelAtTheFirstBlockGivesNothingAndNoError)
{
    clsMD5 md5;
    md5.strMensajeSolicitudCancelacion = "¿Cancelar?";
    auto receiver = std::make_shared<Receiver>();
    receiver->md5 = &md5;
    receiver->cancelAt = 1;
    const std::string file = writeFile("three", std::string(150, 'a'));
    // The answer is set before the digest starts, because the question comes up in the middle of
    // it.
    ui().answerMessage(platform::vb::Yes);
    EXPECT_EQ(md5.DigestFileToHexStr(file, 0, std::nullopt, runtime::Variant(runtime::ObjectPtr(receiver))), "");
    // The flag stays set after a Yes. With an empty result and error 0, it is what tells a cancel
    // from a failure.
    EXPECT_TRUE(md5.booSolicitudCancelacion);
    EXPECT_EQ(md5.intError(), 0);
    EXPECT_EQ(receiver->texts.size(), 1u);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].text, "¿Cancelar?");
    EXPECT_EQ(ui().boxes()[0].title, "");

    // No goes on to the end.
    receiver->texts.clear();
    // cancelAt is still 1 and the texts are cleared, so the question comes up again at the first
    // block.
    ui().answerMessage(platform::vb::No);
    EXPECT_EQ(md5.DigestFileToHexStr(file, 0, std::nullopt, runtime::Variant(runtime::ObjectPtr(receiver))),
              md5.DigestStrToHexStr(std::string(150, 'a')));
    // A No takes the request back, so the remaining two blocks run without another question.
    EXPECT_FALSE(md5.booSolicitudCancelacion);
    EXPECT_EQ(receiver->texts.size(), 3u);
}

}  // namespace
