#include "prelmo/clsFicSalida.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "prelmo/Principal.h"

namespace prelmo {

namespace {

// As fopen "wb", but a file that is already empty is not truncated: the file
// system takes a truncated file for one being rewritten and, at its close,
// writes it all out to disk before it returns.
std::FILE* openForWriting(const std::string& p_strFic)
{
    struct stat datos {};
    if (::stat(p_strFic.c_str(), &datos) != 0 || !S_ISREG(datos.st_mode) || datos.st_size != 0)
        return std::fopen(p_strFic.c_str(), "wb");
    if (std::FILE* abierto = std::fopen(p_strFic.c_str(), "r+b")) return abierto;
    return std::fopen(p_strFic.c_str(), "wb");
}

}  // namespace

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
        m_Fichero.reset(openForWriting(p_strFic));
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
