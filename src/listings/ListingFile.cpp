// Streaming writer of listing files; one page of text is converted and
// written at a time, so memory does not grow with the book.
#include "listings/ListingFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <filesystem>
#include <thread>

#include "base/FileFailure.h"
#include "platform/BlockRing.h"
#include "platform/CodePage.h"
#include "runtime/Text.h"

namespace listings {

// Pages made on the caller's thread, written on this one.
class ListingFile::Writer {
public:
    explicit Writer(std::FILE* p_file) : m_file(p_file), m_thread([this] { write(); }) {}
    ~Writer() { stop(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // The buffer of the next page, once the writer has room.
    std::string* page() { return m_ring.toFill(); }
    void pageDone() { m_ring.filled(); }
    int stop()
    {
        m_ring.finish();
        if (m_thread.joinable()) m_thread.join();
        return m_error;
    }

private:
    void write()
    {
        while (std::string* page = m_ring.toUse()) {
            if (!m_error && std::fwrite(page->data(), 1, page->size(), m_file) != page->size())
                m_error = errno ? errno : EIO;
            m_ring.used();
        }
    }

    std::FILE* m_file;
    int m_error = 0;  // the writer's own until it has stopped
    platform::BlockRing<std::string> m_ring{8};
    std::thread m_thread;
};

ListingFile::ListingFile() = default;
ListingFile::~ListingFile() { Descartar(); }

int ListingFile::stopWriting()
{
    if (!m_writer) return 0;
    const int error = m_writer->stop();
    m_writer.reset();
    return error;
}

void ListingFile::Abrir(const std::string& p_strRuta)
{
    Descartar();
    m_target = p_strRuta;
    m_error = 0;
    std::string folder = std::filesystem::path(p_strRuta).parent_path().string();
    if (folder.empty()) folder = ".";
    std::string reason;
    int cause = 0;
    if (!m_replacement.create("LST", ".TMP", folder, &reason, &cause))
        throw base::fileFailure(cause ? cause : EIO, p_strRuta);
    // The new file is empty: opened again without O_TRUNC, since a file
    // emptied by it makes ext4 write all its pages out at the close, a wait
    // at the end of every listing with nothing else left to run beside it.
    const int fd = ::open(m_replacement.path().c_str(), O_WRONLY | O_CLOEXEC);
    m_file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!m_file) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        m_replacement.remove();
        throw base::fileFailure(error, p_strRuta);
    }
    m_writer = std::make_unique<Writer>(m_file);
}

void ListingFile::EscribirPagina(const std::vector<std::string>& p_Lineas)
{
    if (!m_file || !m_writer) return;
    std::string* buffer = m_writer->page();
    if (!buffer) return;
    // The page's bytes are laid in place, in a buffer that held a page as
    // long before: a line in the file's code page never takes more bytes
    // than it has.
    std::size_t bytes = 0;
    for (const std::string& line : p_Lineas) bytes += line.size() + 2;
    buffer->resize(bytes);
    char* at = buffer->data();
    for (const std::string& line : p_Lineas) {
        // Plain ASCII is the same in the file's code page: most lines go as they are.
        if (runtime::isAscii(line)) at += line.copy(at, line.size());
        else {
            const std::string converted = platform::fromUtf8Lossy(platform::CodePage::Ansi, line);
            assert(converted.size() <= line.size());
            at += converted.copy(at, line.size());
        }
        *at++ = '\r';
        *at++ = '\n';
    }
    buffer->resize(static_cast<std::size_t>(at - buffer->data()));
    m_writer->pageDone();
}

void ListingFile::Cerrar()
{
    if (!m_file) return;
    if (const int error = stopWriting(); error && !m_error) m_error = error;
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
    stopWriting();
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_replacement.remove();
}

}  // namespace listings
