// One pass over a file of lines: the lines read in turn and a new file
// written beside it (same folder, so the last step is one rename), which
// takes the file's place only when the pass commits. A pass dropped before
// that leaves the file as it was and removes what it wrote.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/TempFile.h"
#include "printengine/B_FUN_IMAGEN.h"

namespace xmlformat {

class FilePass {
public:
    // Opens the input for reading and a new temporary file beside the output
    // (the input itself when empty) named by the prefix; false with the reason.
    bool open(const std::string& p_strEntrada, const std::string& p_strSalida, const std::string& p_strPrefijo,
              std::string& p_strError);
    // Only the new file, for a pass that reads its input elsewhere.
    bool openOutput(const std::string& p_strSalida, const std::string& p_strPrefijo, std::string& p_strError);
    // The next line's bytes without its line end; false at the end.
    bool next(std::string& p_strLinea);
    // One line (bytes of the file's code page) and CR LF.
    bool write(std::string_view p_strLinea);
    const std::string& strTemporal() const { return m_temporal.path(); }
    // Closes both and renames the new file over the output.
    bool commit(std::string& p_strError);

private:
    std::string m_strFichero;
    platform::TempFile m_temporal;
    std::unique_ptr<printengine::PageRecordReader> m_entrada;
    printengine::PageRecordOutput m_salida;
};

// The text with "&", "<", ">", '"' and "'" written as XML references.
std::string strEscaparXML(std::string_view p_strTexto);
// The same check every reader of the file's own tags makes: trimmed of
// blanks, compared in ASCII capitals.
bool booEmpiezaPor(std::string_view p_strLinea, std::string_view p_strEtiqueta);
std::string_view strRecortar(std::string_view p_strTexto);

}  // namespace xmlformat
