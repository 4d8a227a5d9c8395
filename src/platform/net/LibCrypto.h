// libcrypto's EVP functions this layer uses, opened by name on the first use
// (shared by the signature check and the digests taken during a download).
#pragma once

#include <openssl/evp.h>

#include <string>

namespace platform::net_detail {

struct CryptoTable {
    EVP_MD_CTX* (*md_ctx_new)() = nullptr;
    void (*md_ctx_free)(EVP_MD_CTX*) = nullptr;
    const EVP_MD* (*sha512)() = nullptr;
    const EVP_MD* (*md5)() = nullptr;
    int (*digest_init_ex)(EVP_MD_CTX*, const EVP_MD*, ENGINE*) = nullptr;
    int (*digest_update)(EVP_MD_CTX*, const void*, size_t) = nullptr;
    int (*digest_final_ex)(EVP_MD_CTX*, unsigned char*, unsigned int*) = nullptr;
    EVP_PKEY* (*new_raw_public_key)(int, ENGINE*, const unsigned char*, size_t) = nullptr;
    void (*pkey_free)(EVP_PKEY*) = nullptr;
    int (*digest_verify_init)(EVP_MD_CTX*, EVP_PKEY_CTX**, const EVP_MD*, ENGINE*, EVP_PKEY*) = nullptr;
    int (*digest_verify)(EVP_MD_CTX*, const unsigned char*, size_t, const unsigned char*, size_t) = nullptr;
};

// The table, or nullptr with the reason in failure when libcrypto or one of
// its functions is missing.
const CryptoTable* cryptoTable(std::string& failure);

}  // namespace platform::net_detail
