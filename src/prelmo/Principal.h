// The print module's entry and the file procedures the rest of it shares.
// Ostrelo starts the module with the path of a parameter file and learns the
// outcome from the log and the exit status: 0 only for a run that ended
// without error.
#pragma once

#include <cstdint>
#include <string>

#include "prelmo/Interfaces.h"

namespace printservices {
class ProgressSink;
}

namespace platform {
class TempFile;
}

namespace prelmo {

// The exit status of a run that did not end without error.
inline constexpr int kSalidaFallo = 1;

// The whole run over the command line's parameter file (empty: the parameter
// dialog), with the reference database found beside the program.
int Main(const std::string& p_strLineaComandos, const Factorias& p_Factorias, printservices::ProgressSink& p_Progreso);

// The reference database: in OSTRELO_PROGRAM_DIR when set, else in the folder
// above the one of the print module's program file.
std::string strBaseDatosReferencia();
// The print module's own work folder (copies of the last run's files and the
// generator's work file): VEXDIR of the per-user installation folder, made
// readable by its owner only.
std::string strCarpetaTrabajo();

// Ostrelo's cancel (SIGTERM) asks the run to stop as the Cancel button
// does; safe to call from a signal handler.
void PedirTerminacion();
bool booTerminacionPedida();

bool booAgregarFichero(const std::string& p_strOrigen, const std::string& p_strDestino);
bool booAgregarRegistro(const std::string& p_strFichero, const std::string& p_strTexto);
std::string strAjustarCadenaIzq(const std::string& p_strTexto, std::int32_t p_lngLongitud);
// Answers whether the copy was made: a copy that cannot be made is told in
// the copier's box with its cause, and leaves the file at the target as it
// was. The second form gives the system's error number too (0 when made).
bool booRealizarCopia(const std::string& p_strOrigen, const std::string& p_strDestino);
bool booRealizarCopia(const std::string& p_strOrigen, const std::string& p_strDestino, int& p_intError);
// The same copy made beside the target but not put in its place: `p_Nueva`
// holds it, for the caller to rename over the target with others at once.
bool booPrepararCopia(const std::string& p_strOrigen, const std::string& p_strDestino, platform::TempFile& p_Nueva,
                      int& p_intError);

}  // namespace prelmo
