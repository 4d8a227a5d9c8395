#include "filing/FicheroParametrosImpresion.h"

#include "base/B_Utilidades_Comun.h"
#include "base/QLG_FINI.h"
#include "platform/IniFile.h"

namespace filing {

void FicheroParametrosImpresion::Escribir(const std::string& p_strClave, const std::string& p_strValor) const
{
    B_Utilidades_Comun::EscribirIniFichero(m_strRuta, kSeccion, p_strClave, p_strValor);
}

void FicheroParametrosImpresion::EscribirMarcaOrigen() const { QLG_FINI::GrabarMarcaOrigenPrograma(m_strRuta); }

std::string FicheroParametrosImpresion::strLeer(const std::string& p_strClave) const
{
    return platform::IniFile::readString(m_strRuta, kSeccion, p_strClave, "", 1024);
}

}  // namespace filing
