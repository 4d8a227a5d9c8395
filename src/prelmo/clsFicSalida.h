// A text file written one record per line, each ended by CR LF, in the
// single-byte code page of the official file. In fast mode the file stays
// open from booAbrir to Cerrar; otherwise every record is appended on its own.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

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
    void Cerrar();

private:
    struct Cierre {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Cierre> m_Fichero;
    bool m_booModoRapido = false;
    std::string m_strFic;
};

}  // namespace prelmo
