// Clean-up jobs left for the next start in the task file PROG_TASKS.TXT of
// the installation folder: delete a file, an empty folder, a folder of plain
// files, or the empty installer folders WZSE*.TMP of the temporary folder.
// A job that fails stays for the next start; done and unknown jobs leave.
// The file can be written by other programs, so a job only ever works inside
// the folders the program owns (installation, work and temporary folders),
// reached without following any link or "..": other targets are refused and
// their lines dropped.
#pragma once

#include "runtime/Collection.h"

#include <string>
#include <vector>

class clsProcesadorTareas {
public:
    // Owns the installation and temporary folders.
    clsProcesadorTareas();

    // Adds a folder the program owns (a work folder outside the installation
    // folder), inside which jobs may delete.
    void addOwnedFolder(const std::string& folder);

    void TQ_ProcesarTareasPendientes();
    // Appends a job deleting the running program's folder (once empty) to the
    // task file of the given folder. Silent.
    void ACTXUQ_RegistrarBorradoCarpetaEjecucion(const std::string& p_strCarpetaPrograma);
    // Names of the sub-folders matching "WZSE*.TMP".
    bool booOLC_WZSE(const std::string& p_strCarpeta, runtime::Collection& p_Lista);

    // The task file this program runs: PROG_TASKS.TXT of the installation folder.
    static std::string taskFilePath();

private:
    bool booProcesarTarea(const std::string& linea);
    static std::string strObtenerParte(const std::vector<std::string>& lista, int posicion);
    bool booEjecutarBorrarCarpetaVacia(const std::string& carpeta);
    bool booEjecutarBorrarFichero(const std::string& fichero);
    bool booEjecutarBorrarCarpetaSimple(const std::string& carpeta);
    void ProcesarCarpetasWZSE();

    struct OwnedFolder {
        std::string given;      // as configured, normalised
        std::string canonical;  // with its links resolved
    };
    std::vector<OwnedFolder> owned_;

    // A job's target reached from an owned folder: the open folder holding
    // it and its name there.
    struct Target;
    enum class Reach { Inside, Missing, Refused };
    Reach reach(const std::string& path, Target& target) const;
};
