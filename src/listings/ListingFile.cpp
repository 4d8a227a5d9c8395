// Streaming writer of listing files; one page of text is converted and
// written at a time, so memory does not grow with the book.
#include "listings/ListingFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "base/FileFailure.h"
#include "platform/CodePage.h"

namespace listings {

ListingFile::~ListingFile() { Descartar(); }

void ListingFile::Abrir(const std::string& p_strRuta)
{
    Descartar();
    m_target = p_strRuta;
    m_error = 0;
    std::string folder = std::filesystem::path(p_strRuta).parent_path().string();
    if (folder.empty()) folder = ".";
    std::string reason;
    if (!m_replacement.create("LST", ".TMP", folder, &reason)) throw base::fileFailure(EACCES, p_strRuta);
    m_file = std::fopen(m_replacement.path().c_str(), "wb");
    if (!m_file) {
        const int error = errno;
        m_replacement.remove();
        throw base::fileFailure(error, p_strRuta);
    }
}

void ListingFile::EscribirPagina(const std::vector<std::string>& p_Lineas)
{
    if (!m_file || m_error) return;
    m_buffer.clear();
    for (const std::string& line : p_Lineas) {
        // Plain ASCII is the same in the file's code page: most lines go as they are.
        const bool ascii =
            std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii) m_buffer += line;
        else m_buffer += platform::fromUtf8Lossy(platform::CodePage::Ansi, line);
        m_buffer += "\r\n";
    }
    if (std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size()) m_error = errno ? errno : EIO;
}

void ListingFile::Cerrar()
{
    if (!m_file) return;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (!closed && !m_error) m_error = errno ? errno : EIO;
    if (m_error) {
        const int error = m_error;
        m_replacement.remove();
        throw base::fileFailure(error, m_target);
    }
    std::error_code failed;
    std::filesystem::rename(m_replacement.path(), m_target, failed);
    if (failed) {
        m_replacement.remove();
        throw base::fileFailure(failed.value(), m_target);
    }
    m_replacement.release();
}

void ListingFile::Descartar()
{
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_replacement.remove();
}

}  // namespace listings
