// Proof that a file comes from its publisher: a detached Ed25519 signature,
// made over the file's SHA-512 digest (so that a large file is read once, in
// blocks, never held whole), checked against the publisher's public key that
// the program folder pins. libcrypto is opened on the first check. The
// signature file holds the 64 signature bytes and nothing else.
#pragma once

#include <string>

namespace platform {

class PublisherSignature {
public:
    // The publisher's public key: 64 hexadecimal digits (32 bytes), and the
    // settings file the administrator writes it in, named when it is missing.
    explicit PublisherSignature(std::string publicKeyHex, std::string keySettingsFile = {})
        : m_clave(std::move(publicKeyHex)), m_ficheroClave(std::move(keySettingsFile)) {}

    // The name the reasons give the file checked (the package, not the
    // temporary it was fetched into); its path when empty.
    std::string strNombreMostrado;

    // True only when the key is well formed, the signature file holds one
    // signature and it verifies over the file. Otherwise false, with the
    // reason in strMotivo().
    bool booVerificarFichero(const std::string& p_strFichero, const std::string& p_strFirma);

    // The same check over the file's SHA-512 digest taken while it was
    // downloaded (DownloadDigests), so that the file is not read again; the
    // file's name is only for the reason.
    bool booVerificarResumen(const std::string& p_strResumen, const std::string& p_strFichero,
                             const std::string& p_strFirma);

    const std::string& strMotivo() const { return m_motivo; }
    // Whether the last check failed for want of a well-formed key: then the
    // reason is the whole message, no file was at fault.
    bool booFaltaClave() const { return m_booFaltaClave; }

    // The SHA-512 digest of a file that is signed, as raw bytes; "" when the
    // file cannot be read. Shared with whoever signs (tests, the publisher's
    // tools) so that both sides digest alike.
    static std::string strResumenFichero(const std::string& p_strFichero, std::string* error = nullptr);

private:
    bool booVerificar(const std::string& p_strFichero, const std::string& p_strFirma, const std::string* p_strResumen);

    std::string m_clave;
    std::string m_ficheroClave;
    std::string m_motivo;
    bool m_booFaltaClave = false;
};

}  // namespace platform
