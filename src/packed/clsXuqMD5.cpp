/*
 * Appends a line with a keyed digest to a file and later checks that line against the file's
 * contents. Writing digests the whole file first and then adds the line, either to the file itself
 * or to a temporary copy; checking digests everything before the line and compares. Both use the
 * same stored key, so a file checks out only under the key it was marked with. Failures are kept
 * as a number in m_intError, which each operation resets at its start.
 */
#include "packed/clsXuqMD5.h"

#include "backup/clsFicTemporal.h"
#include "packed/MarkingKey.h"
#include "platform/UserInterface.h"
#include "runtime/Error.h"
#include "runtime/SystemTexts.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Finer than the digest's own numbers: a refused open is 70 here and 75 there. booAbrible runs
// first, so callers normally see these.
std::int16_t accessFailure(int systemError)
{
    switch (systemError) {
    case ENOENT:
    case ENOTDIR: return 53;
    case ENOSPC: return 61;
    case EACCES:
    case EPERM: return 70;
    default: return 75;
    }
}

}  // namespace

clsXuqMD5::clsXuqMD5() { strClave(packed::strClaveMarcado()); }

void clsXuqMD5::strClave(const std::string& p_strClave)
{
    // Characters, not bytes: the key is a text of the single-byte code page.
    std::size_t characters = 0;
    // Counts each UTF-8 character once by skipping continuation bytes: "año" is 4 bytes but 3
    // characters.
    for (const char c : p_strClave)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    if (characters > kLongitudClave) {
        platform::MsgBox(runtime::systemText("packed.claveLarga", {std::to_string(kLongitudClave)}),
                         platform::vb::Information, "XUQ");
        // A key that is too long leaves the previous one in force.
        return;
    }
    // Padded by characters, not bytes, so it fills the key length once converted. An empty key
    // stays empty and means no key block at all, which gives another digest than a key of blanks.
    m_strClave = p_strClave.empty() ? std::string() : p_strClave + std::string(kLongitudClave - characters, ' ');
}

std::string clsXuqMD5::strError() const
{
    if (m_intError == 0) return {};
    if (m_intError == kClaveIncorrecta) return runtime::systemText("packed.claveIncorrecta");
    if (m_intError > 0) return runtime::standardDescription(m_intError);
    return {};
}

void clsXuqMD5::MsgBoxError() const
{
    if (m_intError != 0) platform::MsgBox(strError(), platform::vb::Information, "MD5");
}

bool clsXuqMD5::booAbrible(const std::string& p_strFichero)
{
    File file(std::fopen(p_strFichero.c_str(), "rb"));
    if (!file) m_intError = accessFailure(errno);
    // Tells success by m_intError, so the caller must have set it to 0 first.
    return m_intError == 0;
}

bool clsXuqMD5::booCodificarFichero(const std::string& p_strFichero)
{
    m_intError = 0;
    m_strFicheroCodificado.clear();
    if (!booAbrible(p_strFichero)) return false;
    const std::optional<std::string> key =
        m_strClave.empty() ? std::nullopt : std::optional<std::string>(m_strClave);
    m_strMD5 = m_objMD5.DigestFileToHexStr(p_strFichero, 0, key);
    if (!m_objMD5.booProcesoOK()) {
        m_intError = m_objMD5.intError();
        return false;
    }

    std::string target = p_strFichero;
    if (booUtilizarTemporal) {
        target = clsFicTemporal().strCrear();
        if (target.empty()) {
            m_intError = 75;
            return false;
        }
        std::error_code error;
        std::filesystem::copy_file(p_strFichero, target, std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            m_intError = accessFailure(error.value());
            std::filesystem::remove(target, error);
            return false;
        }
    }

    // 35 bytes: "Z", 32 digits and the line end. The digest's mark reader drops the first and the
    // last two, which leaves the digits.
    const std::string line = "Z" + m_strMD5 + "\r\n";
    File file(std::fopen(target.c_str(), "ab"));
    bool written = file && std::fwrite(line.data(), 1, line.size(), file.get()) == line.size();
    // Saved before fclose, which may change errno.
    const int systemError = errno;
    // Buffered bytes may fail to reach the disk until the close, so its result counts as well.
    // fclose stands first in the condition so that it runs even after a failed write.
    if (file) written = std::fclose(file.release()) == 0 && written;
    if (!written) {
        m_intError = accessFailure(systemError);
        if (booUtilizarTemporal) {
            std::error_code ignored;
            std::filesystem::remove(target, ignored);
        }
        return false;
    }
    m_strFicheroCodificado = target;
    return true;
}

void clsXuqMD5::BeginMark()
{
    m_intError = 0;
    m_strFicheroCodificado.clear();
    m_objMD5.BeginStreamDigest(m_strClave.empty() ? std::nullopt : std::optional<std::string>(m_strClave));
}

bool clsXuqMD5::EndMark()
{
    m_strMD5 = m_objMD5.EndStreamDigest();
    // Only the digest is ready now; this method writes no line to a file.
    m_intError = m_objMD5.intError();
    return m_intError == 0;
}

bool clsXuqMD5::booDecodificarFichero(const std::string& p_strFichero)
{
    m_intError = 0;
    if (!booAbrible(p_strFichero)) return false;
    const std::optional<std::string> key =
        m_strClave.empty() ? std::nullopt : std::optional<std::string>(m_strClave);
    m_strMD5 = m_objMD5.DigestFileToHexStr(p_strFichero, kLongitudMarca, key);
    if (!m_objMD5.booProcesoOK()) {
        m_intError = m_objMD5.intError();
        return false;
    }
    m_strMarcaFichero = m_objMD5.strMarcaFichero();
    // An exact comparison, so lower-case digits do not match. Changed contents and a different key
    // both end here with the same number.
    if (m_strMarcaFichero != m_strMD5) {
        m_intError = kClaveIncorrecta;
        return false;
    }
    return true;
}

void clsXuqMD5::DestruirFicheroTemporal()
{
    if (!booUtilizarTemporal) return;
    std::error_code error;
    // remove reports a missing file as false without an error, so both that and an empty name are
    // turned into "no such file" to make the message appear.
    if (m_strFicheroCodificado.empty())
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    else if (!std::filesystem::remove(m_strFicheroCodificado, error) && !error)
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    if (error) platform::MsgBox(runtime::standardDescription(accessFailure(error.value())), platform::vb::Information);
}
