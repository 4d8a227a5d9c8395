/*
 * Fills one process-wide table of libcrypto function pointers on the first call and hands the same
 * table to every later caller. The outcome of that single attempt is kept, so a failed load is not
 * tried again.
 */
#include "platform/net/LibCrypto.h"

#include "platform/SharedLibrary.h"

#include <mutex>

namespace platform::net_detail {

const CryptoTable* cryptoTable(std::string& failure)
{
    static std::once_flag once;
    static CryptoTable table;
    static bool loaded = false;
    static std::string why;
    std::call_once(once, [] {
        SharedLibrary library(OSTRELO_LIBCRYPTO_SONAME);
        const auto load = [&](auto& function, const char* name) { library.load(function, name); };
        load(table.md_ctx_new, "EVP_MD_CTX_new");
        load(table.md_ctx_free, "EVP_MD_CTX_free");
        load(table.sha512, "EVP_sha512");
        load(table.md5, "EVP_md5");
        load(table.digest_init_ex, "EVP_DigestInit_ex");
        load(table.digest_update, "EVP_DigestUpdate");
        load(table.digest_final_ex, "EVP_DigestFinal_ex");
        load(table.new_raw_public_key, "EVP_PKEY_new_raw_public_key");
        load(table.pkey_free, "EVP_PKEY_free");
        load(table.digest_verify_init, "EVP_DigestVerifyInit");
        load(table.digest_verify, "EVP_DigestVerify");
        why = library.failure();
        loaded = library.complete();
    });
    failure = why;
    // The table is all or nothing: a caller that gets a pointer can use its functions without
    // testing each for null.
    return loaded ? &table : nullptr;
}

}  // namespace platform::net_detail
