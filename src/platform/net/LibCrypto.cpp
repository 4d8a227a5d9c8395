#include "platform/net/LibCrypto.h"

#include <dlfcn.h>

#include <mutex>
#include <type_traits>

namespace platform::net_detail {

const CryptoTable* cryptoTable(std::string& failure)
{
    static std::once_flag once;
    static CryptoTable table;
    static bool loaded = false;
    static std::string why;
    std::call_once(once, [] {
        void* library = ::dlopen(OSTRELO_LIBCRYPTO_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* reason = ::dlerror();
            why = reason ? reason : OSTRELO_LIBCRYPTO_SONAME;
            return;
        }
        bool complete = true;
        const auto load = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
            if (!function && complete) {
                complete = false;
                why = name;
            }
        };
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
        loaded = complete;
    });
    failure = why;
    return loaded ? &table : nullptr;
}

}  // namespace platform::net_detail
