#include "prelmo/clsFicSalida.h"

#include <cerrno>

#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/FailureCause.h"
#include "prelmo/Principal.h"

namespace prelmo {

clsFicSalida::~clsFicSalida()
{
    Cerrar();
}

platform::Failure clsFicSalida::fallo(int p_intError) const
{
    return platform::Failure(platform::causeOfSystemError(p_intError ? p_intError : EIO) + ": " + m_strFic);
}

bool clsFicSalida::booAbrir(const std::string& p_strFic, bool p_booModoRapido)
{
    m_strFic = p_strFic;
    m_booModoRapido = p_booModoRapido;
    if (!m_booModoRapido) return true;
    return platform::guarded("booAbrir", [&] {
        // Nothing reads it before it is closed: it is written on a thread
        // of its own while the records go on.
        try {
            m_Fichero.open(p_strFic);
        } catch (const platform::Failure&) {
            throw fallo(m_Fichero.failure());
        }
    });
}

std::string clsFicSalida::strEnFichero(const std::string& p_strReg)
{
    return platform::fromUtf8Lossy(platform::CodePage::Ansi, p_strReg);
}

bool clsFicSalida::booGuardarRegistro(const std::string& p_strReg)
{
    return booGuardarRegistroEnFichero(strEnFichero(p_strReg));
}

bool clsFicSalida::booGuardarRegistroEnFichero(const std::string& p_strEnFichero)
{
    if (!m_booModoRapido) return booAgregarRegistro(m_strFic, p_strEnFichero);
    return platform::guarded("booGuardarRegistro", [&] {
        if (!m_Fichero.isOpen()) throw platform::Failure("Bad file name or number");
        try {
            m_Fichero.write(p_strEnFichero.data(), p_strEnFichero.size());
            m_Fichero.write("\r\n", 2);
        } catch (const platform::Failure&) {
            throw fallo(m_Fichero.failure());
        }
    });
}

void clsFicSalida::Cerrar()
{
    // A write that failed at the end is not told, as the buffered file's
    // close never told it.
    platform::quietly([&] { m_Fichero.closeScratch(); });
}

}  // namespace prelmo
