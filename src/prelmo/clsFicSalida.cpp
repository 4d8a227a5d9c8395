#include "prelmo/clsFicSalida.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "prelmo/Principal.h"

namespace prelmo {

clsFicSalida::~clsFicSalida()
{
    Cerrar();
}

bool clsFicSalida::booAbrir(const std::string& p_strFic, bool p_booModoRapido)
{
    m_strFic = p_strFic;
    m_booModoRapido = p_booModoRapido;
    if (!m_booModoRapido) return true;
    return platform::guarded("booAbrir", [&] {
        m_Fichero.reset(std::fopen(p_strFic.c_str(), "wb"));
        if (!m_Fichero) throw platform::Failure(std::string(std::strerror(errno)) + ": " + p_strFic);
        // Nothing reads it before it is closed: a record a write costs a
        // call of the system every few records.
        std::setvbuf(m_Fichero.get(), nullptr, _IOFBF, 1 << 20);
    });
}

bool clsFicSalida::booGuardarRegistro(const std::string& p_strReg)
{
    const std::string linea = platform::fromUtf8Lossy(platform::CodePage::Ansi, p_strReg);
    if (!m_booModoRapido) return booAgregarRegistro(m_strFic, linea);
    return platform::guarded("booGuardarRegistro", [&] {
        if (!m_Fichero) throw platform::Failure("Bad file name or number");
        if (std::fwrite(linea.data(), 1, linea.size(), m_Fichero.get()) != linea.size() ||
            std::fwrite("\r\n", 1, 2, m_Fichero.get()) != 2)
            throw platform::Failure(std::string(std::strerror(errno)) + ": " + m_strFic);
    });
}

void clsFicSalida::Cerrar()
{
    m_Fichero.reset();
}

}  // namespace prelmo
