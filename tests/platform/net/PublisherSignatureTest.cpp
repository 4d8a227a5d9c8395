/*
 * Signs a file on disk with a key made for the test and checks that PublisherSignature accepts it
 * only when key, file and signature belong together. The fixture rewrites the file before each
 * test, because some tests append to it.
 */
#include "platform/net/PublisherSignature.h"

#include "support/SigningKey.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class PublisherSignatureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = (testsupport::tempRoot() / "Setup.bin").string();
        std::ofstream(file, std::ios::binary) << std::string(300000, 'p') << "end";
    }
    std::string file;
    testsupport::SigningKey publisher;
};

TEST_F(PublisherSignatureTest, VerifiesTheSignatureOfThePinnedKey)
{
    publisher.sign(file);
    platform::PublisherSignature check(publisher.publicHex());
    EXPECT_TRUE(check.booVerificarFichero(file, file + ".sig")) << check.strMotivo();
}

TEST_F(PublisherSignatureTest, RefusesAnotherKeyAChangedFileOrABadSignature)
{
    testsupport::SigningKey stranger;
    stranger.sign(file);
    platform::PublisherSignature check(publisher.publicHex());
    EXPECT_FALSE(check.booVerificarFichero(file, file + ".sig"));
    EXPECT_FALSE(check.strMotivo().empty());

    // Signing again before each change leaves one thing wrong at a time. The second signing covers
    // the file with its extra "x", so the next refusal comes from the lengthened signature alone.
    publisher.sign(file);
    std::ofstream(file, std::ios::binary | std::ios::app) << "x";
    EXPECT_FALSE(check.booVerificarFichero(file, file + ".sig"));

    publisher.sign(file);
    std::ofstream(file + ".sig", std::ios::binary | std::ios::app) << "x";
    EXPECT_FALSE(check.booVerificarFichero(file, file + ".sig"));
    EXPECT_FALSE(check.booVerificarFichero(file, file + ".missing"));
}

TEST_F(PublisherSignatureTest, NoKeyOrAMalformedKeyRefusesEverything)
{
    // The signature is good throughout, so each refusal comes from the key: empty, not
    // hexadecimal, two digits short, or 64 characters of which none is a hexadecimal digit.
    publisher.sign(file);
    for (const std::string& key : {std::string(), std::string("zz"), publisher.publicHex().substr(2),
                                    std::string(64, 'g')}) {
        platform::PublisherSignature check(key);
        EXPECT_FALSE(check.booVerificarFichero(file, file + ".sig")) << key;
    }
}

}  // namespace
