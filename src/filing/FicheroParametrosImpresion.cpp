/*
 * Passes reads and writes of one INI section on to the shared INI helpers, with the path given at
 * construction as the only state. Nothing is cached, so every read goes back to the file.
 */
#include "filing/FicheroParametrosImpresion.h"

#include "base/B_Utilidades_Comun.h"
#include "base/QLG_FINI.h"
#include "platform/IniFile.h"
#include "platform/UserInterface.h"

namespace filing {

void FicheroParametrosImpresion::Escribir(const std::string& p_strClave, const std::string& p_strValor) const
{
    B_Utilidades_Comun::EscribirIniFichero(m_strRuta, kSeccion, p_strClave, p_strValor);
}

void FicheroParametrosImpresion::Escribir(const std::vector<std::pair<std::string, std::string>>& p_Claves) const
{
    std::vector<platform::IniFile::Write> writes;
    writes.reserve(p_Claves.size());
    for (const auto& [clave, valor] : p_Claves) writes.push_back({kSeccion, clave, valor});
    // The one-key write's box: titled as EscribirIniFichero titles it.
    QLG_FINI::EscribirClavesIni(m_strRuta, writes, "EscribirIniFichero", platform::vb::Information);
}

void FicheroParametrosImpresion::EscribirMarcaOrigen() const { QLG_FINI::GrabarMarcaOrigenPrograma(m_strRuta); }

std::string FicheroParametrosImpresion::strLeer(const std::string& p_strClave) const
{
    // The default is empty, so a missing key and a key with an empty value read alike.
    return platform::IniFile::readString(m_strRuta, kSeccion, p_strClave, "", 1024);
}

}  // namespace filing
