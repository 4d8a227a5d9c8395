// libcrypto through its EVP interface, opened by name on the first use.
#include "platform/net/PublisherSignature.h"

#include "runtime/SystemTexts.h"

#include <dlfcn.h>
#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {
namespace {

struct CryptoTable {
    EVP_MD_CTX* (*md_ctx_new)() = nullptr;
    void (*md_ctx_free)(EVP_MD_CTX*) = nullptr;
    const EVP_MD* (*sha512)() = nullptr;
    int (*digest_init_ex)(EVP_MD_CTX*, const EVP_MD*, ENGINE*) = nullptr;
    int (*digest_update)(EVP_MD_CTX*, const void*, size_t) = nullptr;
    int (*digest_final_ex)(EVP_MD_CTX*, unsigned char*, unsigned int*) = nullptr;
    EVP_PKEY* (*new_raw_public_key)(int, ENGINE*, const unsigned char*, size_t) = nullptr;
    void (*pkey_free)(EVP_PKEY*) = nullptr;
    int (*digest_verify_init)(EVP_MD_CTX*, EVP_PKEY_CTX**, const EVP_MD*, ENGINE*, EVP_PKEY*) = nullptr;
    int (*digest_verify)(EVP_MD_CTX*, const unsigned char*, size_t, const unsigned char*, size_t) = nullptr;
};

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

bool bytesFromHex(const std::string& hex, std::vector<unsigned char>& bytes)
{
    if (hex.size() % 2 != 0) return false;
    const auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    bytes.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = nibble(hex[i]), low = nibble(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string PublisherSignature::strResumenFichero(const std::string& p_strFichero, std::string* error)
{
    std::string failure;
    const CryptoTable* crypto = cryptoTable(failure);
    if (!crypto) {
        if (error) *error = runtime::systemText("net.cryptoMissing", {failure});
        return {};
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(p_strFichero.c_str(), "rb"));
    if (!file) {
        if (error) *error = runtime::systemText("net.cannotRead", {p_strFichero});
        return {};
    }
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(crypto->md_ctx_new(), crypto->md_ctx_free);
    if (!context || crypto->digest_init_ex(context.get(), crypto->sha512(), nullptr) != 1) {
        if (error) *error = runtime::systemText("net.cryptoMissing", {"EVP_sha512"});
        return {};
    }
    std::vector<char> block(1 << 16);
    std::size_t read = 0;
    while ((read = std::fread(block.data(), 1, block.size(), file.get())) > 0)
        crypto->digest_update(context.get(), block.data(), read);
    if (std::ferror(file.get())) {
        if (error) *error = runtime::systemText("net.cannotRead", {p_strFichero});
        return {};
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    crypto->digest_final_ex(context.get(), digest, &length);
    return std::string(reinterpret_cast<const char*>(digest), length);
}

bool PublisherSignature::booVerificarFichero(const std::string& p_strFichero, const std::string& p_strFirma)
{
    m_motivo.clear();
    std::vector<unsigned char> key;
    if (!bytesFromHex(m_clave, key) || key.size() != 32) {
        m_motivo = runtime::systemText("net.keyMissing");
        return false;
    }
    std::string signature;
    {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(p_strFirma.c_str(), "rb"));
        if (!file) {
            m_motivo = runtime::systemText("net.signatureMissing", {p_strFirma});
            return false;
        }
        char bytes[65];
        const std::size_t read = std::fread(bytes, 1, sizeof bytes, file.get());
        if (read != 64) {
            m_motivo = runtime::systemText("net.signatureBad", {p_strFichero});
            return false;
        }
        signature.assign(bytes, 64);
    }
    const std::string digest = strResumenFichero(p_strFichero, &m_motivo);
    if (digest.empty()) return false;
    std::string failure;
    const CryptoTable* crypto = cryptoTable(failure);
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> pkey(
        crypto->new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()), crypto->pkey_free);
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(crypto->md_ctx_new(), crypto->md_ctx_free);
    const bool verified =
        pkey && context && crypto->digest_verify_init(context.get(), nullptr, nullptr, nullptr, pkey.get()) == 1 &&
        crypto->digest_verify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                              signature.size(), reinterpret_cast<const unsigned char*>(digest.data()),
                              digest.size()) == 1;
    if (!verified) m_motivo = runtime::systemText("net.signatureBad", {p_strFichero});
    return verified;
}

}  // namespace platform
