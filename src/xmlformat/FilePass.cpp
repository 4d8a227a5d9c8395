/*
 * Rewrites a file of lines through a temporary one: open, then next and write in turn, then
 * commit. Nothing touches the destination until commit's rename, so a failure at an earlier step
 * leaves it unchanged. The two text helpers at the end recognise tags in the lines read.
 */
#include "xmlformat/FilePass.h"

#include <cerrno>
#include <cstdio>

#include "base/QLG_FIC.h"
#include "platform/FailureCause.h"
#include "runtime/Text.h"

namespace xmlformat {

bool FilePass::openOutput(const std::string& p_strSalida, const std::string& p_strPrefijo, std::string& p_strError)
{
    m_strFichero = p_strSalida;
    std::string folder = QLG_FIC::strExtraerRuta(p_strSalida, false);
    // A bare file name has no folder part; the current folder keeps the temporary file beside the
    // output.
    if (folder.empty()) folder = ".";
    if (!m_temporal.create(p_strPrefijo, ".TMP", folder, &p_strError)) return false;
    return m_salida.open(m_temporal.path(), false, p_strError);
}

bool FilePass::open(const std::string& p_strEntrada, const std::string& p_strSalida, const std::string& p_strPrefijo,
                    std::string& p_strError)
{
    m_entrada = std::make_unique<printengine::PageRecordReader>();
    if (!m_entrada->open(p_strEntrada, p_strError)) return false;
    return openOutput(p_strSalida.empty() ? p_strEntrada : p_strSalida, p_strPrefijo, p_strError);
}

bool FilePass::next(std::string& p_strLinea)
{
    std::uint64_t position = 0;
    return m_entrada && m_entrada->nextRaw(p_strLinea, position);
}

bool FilePass::write(std::string_view p_strLinea) { return m_salida.writeRawLine(p_strLinea); }

bool FilePass::commit(std::string& p_strError)
{
    // The reader is dropped before the rename because the output may be the very file it holds
    // open.
    m_entrada.reset();
    // Closing comes before the rename so that a failed last write is noticed while the old file
    // still exists.
    if (!m_salida.close()) {
        p_strError = platform::causeOfSystemError(errno);
        return false;
    }
    if (std::rename(m_temporal.path().c_str(), m_strFichero.c_str()) != 0) {
        p_strError = platform::causeOfSystemError(errno);
        return false;
    }
    // After the rename the temporary path is no longer this object's to remove.
    m_temporal.release();
    return true;
}

std::string strEscaparXML(std::string_view p_strTexto) { return runtime::escapeXml(p_strTexto); }

std::string_view strRecortar(std::string_view p_strTexto)
{
    while (!p_strTexto.empty() && p_strTexto.front() == ' ') p_strTexto.remove_prefix(1);
    while (!p_strTexto.empty() && p_strTexto.back() == ' ') p_strTexto.remove_suffix(1);
    return p_strTexto;
}

bool booEmpiezaPor(std::string_view p_strLinea, std::string_view p_strEtiqueta)
{
    const std::string_view line = strRecortar(p_strLinea);
    if (line.size() < p_strEtiqueta.size()) return false;
    for (std::size_t i = 0; i < p_strEtiqueta.size(); ++i) {
        char c = line[i];
        // Only the line is put in capitals, so the tag must be passed in capitals: a line starting
        // with "reg" matches "REG", but the tag "reg" matches nothing.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != p_strEtiqueta[i]) return false;
    }
    return true;
}

}  // namespace xmlformat
