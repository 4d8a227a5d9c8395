// A text file written one record per line, each ended by CR LF, in the
// single-byte code page of the official file. In fast mode the file stays
// open from booAbrir to Cerrar; otherwise every record is appended on its own.
#pragma once

#include <string>

#include "base/BackgroundFileWriter.h"

namespace platform {
class Failure;
}

namespace prelmo {

class clsFicSalida {
public:
    clsFicSalida() = default;
    ~clsFicSalida();
    clsFicSalida(const clsFicSalida&) = delete;
    clsFicSalida& operator=(const clsFicSalida&) = delete;

    // Fast mode creates the file, or empties it.
    bool booAbrir(const std::string& p_strFic, bool p_booModoRapido);
    bool booGuardarRegistro(const std::string& p_strReg);
    // The record as booGuardarRegistro writes it, in the file's code page.
    static std::string strEnFichero(const std::string& p_strReg);
    // A record already made so (by another thread, for one).
    bool booGuardarRegistroEnFichero(const std::string& p_strEnFichero);
    void Cerrar();

private:
    // The failure of a write, as the system tells it, with the file.
    platform::Failure fallo(int p_intError) const;

    base::BackgroundFileWriter m_Fichero;
    bool m_booModoRapido = false;
    std::string m_strFic;
};

}  // namespace prelmo
