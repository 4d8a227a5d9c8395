/*
 * Feeds generated bytes piece by piece to DownloadDigests and compares the MD5 and SHA-512 it
 * reports with those OpenSSL computes over the whole buffer in one call. Each digest object takes
 * its pieces through Tomar, is closed by booTerminar and only then is read. The signature test
 * hands the SHA-512 to PublisherSignature, which ties the received bytes to a signature made over
 * a file on disk.
 */
#include "platform/net/DownloadDigests.h"

#include "platform/net/PublisherSignature.h"
#include "support/SigningKey.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <fstream>

namespace {

std::string digestOf(const EVP_MD* md, const std::string& bytes)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), out, &length, md, nullptr);
    return std::string(reinterpret_cast<const char*>(out), length);
}

std::string capitalHex(const std::string& raw)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // The bytes are unsigned because a negative char would shift to a negative index; 0xAF gives
    // 10 and 15, hence "AF".
    for (const unsigned char byte : raw) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

std::string bytesOfSize(std::size_t size)
{
    std::string bytes(size, '\0');
    // The product alone repeats every 256 bytes, so swapped blocks would give the same digest. The
    // shifted term changes every 4096 bytes: at i = 4096 the product's low byte is 0, as at i = 0,
    // but the XOR makes it 1.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131) ^ (i >> 12));
    return bytes;
}

// Sizes around the 512 KB blocks, and enough of them that the transfer waits
// for the digests; pieces of the sizes a connection hands over.
TEST(DownloadDigestsTest, DigestsOfThePiecesAreThoseOfTheWhole)
{
    const struct {
        std::size_t size;
        std::size_t piece;
    } cases[] = {
        {0, 1},
        {1, 1},
        {(1 << 19) - 1, 4096},
        {1 << 19, 16384},
        {(1 << 19) + 1, 7},
        {(1 << 20) + 1, 7},
        {(23 << 20) + 3, 65536},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string bytes = bytesOfSize(c.size);
        platform::DownloadDigests digests;
        // Size 0 makes no call at all, so booTerminar must succeed without input. For (1 << 19) +
        // 1 bytes in sevens, the last piece starts at 524286 and puts two bytes before the block
        // boundary and one after it.
        for (std::size_t at = 0; at < bytes.size(); at += c.piece)
            digests.Tomar(bytes.data() + at, std::min(c.piece, bytes.size() - at));
        ASSERT_TRUE(digests.booTerminar());
        EXPECT_EQ(digests.lngBytes(), static_cast<std::int64_t>(c.size));
        EXPECT_EQ(digests.strMD5(), capitalHex(digestOf(EVP_md5(), bytes)));
        EXPECT_EQ(digests.strSHA512(), digestOf(EVP_sha512(), bytes));
    }
    platform::DownloadDigests onlySigned(false);
    onlySigned.Tomar("abc", 3);
    ASSERT_TRUE(onlySigned.booTerminar());
    EXPECT_EQ(onlySigned.strMD5(), "");
    EXPECT_EQ(onlySigned.strSHA512(), digestOf(EVP_sha512(), "abc"));
}

TEST(DownloadDigestsTest, AbandonedDigestsEndTheirThreads)
{
    const std::string bytes = bytesOfSize(3 << 20);
    platform::DownloadDigests digests;
    // Six full blocks are handed over and booTerminar is left out on purpose: the test passes if
    // the destructor returns, and would hang if it waited for an end that was not announced.
    digests.Tomar(bytes.data(), bytes.size());
}

// The signature over a digest taken in transit proves only the bytes signed.
TEST(DownloadDigestsTest, TheSignatureOverTheStreamedDigestRefusesAnyChange)
{
    const std::string file = (testsupport::tempRoot() / "Setup.bin").string();
    const std::string original = bytesOfSize(300001);
    std::ofstream(file, std::ios::binary) << original;
    testsupport::SigningKey publisher;
    publisher.sign(file);
    std::string changedByte = original;
    changedByte[150000] ^= 0x20;
    const struct {
        const char* name;
        std::string received;
        bool signatureOfAStranger;
        bool accepted;
    } cases[] = {
        {"as signed", original, false, true},
        {"one byte changed", changedByte, false, false},
        {"one byte short", original.substr(0, original.size() - 1), false, false},
        {"one byte more", original + "x", false, false},
        {"signed by another key", original, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file on disk keeps the original bytes in every case; only the received copy differs.
        // A check that read the file again instead of using the digest would accept the changed
        // copies.
        if (c.signatureOfAStranger) testsupport::SigningKey().sign(file);
        else publisher.sign(file);
        platform::DownloadDigests digests(false);
        digests.Tomar(c.received.data(), c.received.size());
        ASSERT_TRUE(digests.booTerminar());
        platform::PublisherSignature check(publisher.publicHex());
        EXPECT_EQ(check.booVerificarResumen(digests.strSHA512(), file, file + ".sig"), c.accepted) << check.strMotivo();
        EXPECT_EQ(check.strMotivo().empty(), c.accepted);
    }
    platform::PublisherSignature check(publisher.publicHex());
    // The last case left a stranger's signature, so signing again leaves the empty digest as the
    // one cause of refusal.
    publisher.sign(file);
    EXPECT_FALSE(check.booVerificarResumen("", file, file + ".sig"));
    EXPECT_FALSE(check.strMotivo().empty());
}

}  // namespace
