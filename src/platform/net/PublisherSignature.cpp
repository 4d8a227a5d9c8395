// libcrypto through its EVP interface, opened by name on the first use.
#include "platform/net/PublisherSignature.h"

#include "platform/net/LibCrypto.h"
#include "runtime/SystemTexts.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace platform {
namespace {

using net_detail::CryptoTable;
using net_detail::cryptoTable;

// Turns pairs of digits into bytes, in either case: "4F" gives 4 * 16 + 15 = 79. An odd length or
// a foreign character fails; empty text succeeds with no bytes, so callers must check the size
// themselves.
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

// unique_ptr skips its deleter for a null pointer, so fclose is not reached when fopen failed.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

// Feeds the file to SHA-512 in blocks of 65536 bytes. Failures return an empty string and, when
// error is given, put the reason there; a real digest is 64 raw bytes, so empty cannot be mistaken
// for one.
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
    // fread returns 0 both at the end of the file and on an error; without this test a file read
    // halfway would yield the digest of its first part.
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
    return booVerificar(p_strFichero, p_strFirma, nullptr);
}

bool PublisherSignature::booVerificarResumen(const std::string& p_strResumen, const std::string& p_strFichero,
                                             const std::string& p_strFirma)
{
    return booVerificar(p_strFichero, p_strFirma, &p_strResumen);
}

// Both public checks end here; a null p_strResumen means the digest must be computed from the
// file. The checks run from key to signature file to libcrypto to digest, and the first that fails
// sets the reason.
bool PublisherSignature::booVerificar(const std::string& p_strFichero, const std::string& p_strFirma,
                                      const std::string* p_strResumen)
{
    // Cleared on each call, so that a reused object does not report the previous check's reason.
    m_motivo.clear();
    m_booFaltaClave = false;
    const std::string& nombre = strNombreMostrado.empty() ? p_strFichero : strNombreMostrado;
    std::vector<unsigned char> key;
    // The size test also catches an empty key, which bytesFromHex accepts.
    if (!bytesFromHex(m_clave, key) || key.size() != 32) {
        m_booFaltaClave = true;
        m_motivo = runtime::systemText("net.noPublisherKey", {m_ficheroClave});
        return false;
    }
    std::string signature;
    {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(p_strFirma.c_str(), "rb"));
        if (!file) {
            m_motivo = runtime::systemText("net.signatureMissing", {nombre});
            return false;
        }
        // One byte more than a signature, so that a longer file shows itself: 64 bytes plus a
        // newline reads as 65 and is refused, as is anything shorter.
        char bytes[65];
        const std::size_t read = std::fread(bytes, 1, sizeof bytes, file.get());
        if (read != 64) {
            m_motivo = runtime::systemText("net.signatureBad", {nombre});
            return false;
        }
        signature.assign(bytes, 64);
    }
    std::string failure;
    const CryptoTable* crypto = cryptoTable(failure);
    if (!crypto) {
        m_motivo = runtime::systemText("net.cryptoMissing", {failure});
        return false;
    }
    const std::string digest = p_strResumen ? *p_strResumen : strResumenFichero(p_strFichero, &m_motivo);
    // strResumenFichero has already set the reason when it fails; an empty digest passed in by the
    // caller has none yet, so the next line supplies it.
    if (digest.empty()) {
        if (m_motivo.empty()) m_motivo = runtime::systemText("net.cannotRead", {p_strFichero});
        return false;
    }
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> pkey(
        crypto->new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()), crypto->pkey_free);
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(crypto->md_ctx_new(), crypto->md_ctx_free);
    // Ed25519 takes no separate digest type, hence the null one; the 64 digest bytes are
    // themselves the signed message. The && order keeps a null key or context away from libcrypto,
    // and only a result of exactly 1 counts as verified, since errors may be negative.
    const bool verified =
        pkey && context && crypto->digest_verify_init(context.get(), nullptr, nullptr, nullptr, pkey.get()) == 1 &&
        crypto->digest_verify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                              signature.size(), reinterpret_cast<const unsigned char*>(digest.data()),
                              digest.size()) == 1;
    if (!verified) m_motivo = runtime::systemText("net.signatureBad", {nombre});
    return verified;
}

}  // namespace platform
