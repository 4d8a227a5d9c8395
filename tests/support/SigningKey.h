// A signing key of the test's own, made with libcrypto: the public half as
// the program folder pins it, and the detached signature of a file as the
// publisher makes it (Ed25519 over the file's SHA-512 digest).
#pragma once

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/net/PublisherSignature.h"

namespace testsupport {

class SigningKey {
public:
    SigningKey()
    {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(context);
        EVP_PKEY_keygen(context, &key_);
        EVP_PKEY_CTX_free(context);
    }
    ~SigningKey() { EVP_PKEY_free(key_); }
    SigningKey(const SigningKey&) = delete;
    SigningKey& operator=(const SigningKey&) = delete;

    std::string publicHex() const
    {
        unsigned char raw[32];
        size_t length = sizeof raw;
        EVP_PKEY_get_raw_public_key(key_, raw, &length);
        static const char* digits = "0123456789abcdef";
        std::string hex;
        for (size_t i = 0; i < length; ++i) {
            hex += digits[raw[i] >> 4];
            hex += digits[raw[i] & 15];
        }
        return hex;
    }

    // Writes file + ".sig".
    void sign(const std::filesystem::path& file) const
    {
        const std::string digest = platform::PublisherSignature::strResumenFichero(file.string());
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_);
        unsigned char signature[64];
        size_t length = sizeof signature;
        EVP_DigestSign(context, signature, &length, reinterpret_cast<const unsigned char*>(digest.data()),
                       digest.size());
        EVP_MD_CTX_free(context);
        std::ofstream(file.string() + ".sig", std::ios::binary)
            .write(reinterpret_cast<const char*>(signature), static_cast<std::streamsize>(length));
    }

private:
    EVP_PKEY* key_ = nullptr;
};

}  // namespace testsupport
