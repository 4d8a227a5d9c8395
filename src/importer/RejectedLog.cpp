// The rejected-records log of the import wizard.

#include "importer/RejectedLog.h"

#include "base/QLG_STR.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/FailureCause.h"

#include <filesystem>

namespace importer {

// Rejected records gather in a temporary file that the first write() creates beside the target,
// and finish() closes it and renames it to the final path. Each line is checked as it is written,
// so a failed stream raises at once. If finish() is not reached or fails, the destructor removes
// the temporary file.
RejectedLog::~RejectedLog() { m_temp.remove(); }

void RejectedLog::write(std::int32_t numero, const std::string& registro, const std::vector<std::string>& mensajes)
{
    if (numero > kMaximo) return;
    if (!m_out.is_open()) {
        std::string error;
        if (!m_temp.createBeside(m_path, {}, ".TMP", &error))
            throw platform::Failure(error, 75);
        m_out.open(m_temp.path(), std::ios::binary | std::ios::trunc);
        if (!m_out) throw platform::Failure(m_temp.path(), 75);
    }
    line(QLG_STR::strJustificar(std::to_string(numero), 31, 10, 7) + "  " + registro);
    line(" ");
    for (const std::string& mensaje : mensajes) line("          * " + mensaje);
    line(" ");
}

void RejectedLog::finish()
{
    if (!m_out.is_open()) return;
    // Closing flushes what is still buffered, so the stream is tested afterwards: a full disk may
    // only show here, and must stop the rename.
    m_out.close();
    if (!m_out) throw platform::Failure(m_temp.path(), 61);
    std::error_code error;
    std::filesystem::rename(m_temp.path(), m_path, error);
    if (error) throw platform::fileFailure(error, m_path);
    m_temp.release();
}

void RejectedLog::line(const std::string& texto)
{
    m_out << platform::fromUtf8Lossy(platform::CodePage::Ansi, texto) << "\r\n";
    if (!m_out) throw platform::Failure(m_temp.path(), 61);
}

}  // namespace importer
