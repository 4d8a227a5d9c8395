// The processing log of packed documents and common-format files: short
// tagged lines "[KIND]:[context]:text" gathered in a list the caller owns and
// saved as "<name>.LOG" in the print module's work folder, in the Base64 of
// the codec's own alphabet. Logging is off until the packed-document
// component switches it on; nothing here shows a box.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace printengine::B_FUN_IMAGEN {

// A log list; empty (no list) until its first entry.
using ListaLog = std::optional<std::vector<std::string>>;

bool booLogActivo();
// Only the packed-document component sets it, from its booLogActivo.
void AsignarLogActivo(bool p_booActivo);

void AgregarLog(const std::string& p_strTexto, const std::string& p_strTipo, const std::string& p_strContexto,
                ListaLog& p_colLog);
void AgregarLogError(const std::string& p_strTexto, const std::string& p_strContexto, ListaLog& p_colLog,
                     bool p_booErrorEjecucion);
void AgregarLogInformacion(const std::string& p_strTexto, const std::string& p_strContexto, ListaLog& p_colLog);
void AgregarLogErrores(const std::string& p_strContexto, const std::vector<std::string>& p_colErrores,
                       ListaLog& p_colLog);
// One entry per line, CR LF, Windows-1252, then encoded; a failure leaves no
// new log file.
void GuardarLog(const ListaLog& p_colLog, const std::string& p_strNombreLog);
// The folder of the log files: VEXDIR of the installation folder.
std::string strCarpetaLog();

}  // namespace printengine::B_FUN_IMAGEN
