// The library record and the page key.
#include "printengine/clsBibliotecaPDF.h"

#include "base/QLG_FIC.h"
#include "runtime/Text.h"

namespace printengine {

bool clsBibliotecaPDF::booAgregarPagina(const Pagina& p_Pagina, const std::string& p_strClave)
{
    if (!m_indice.emplace(p_strClave, colPaginas.size()).second) return false;
    colPaginas.push_back(p_Pagina);
    return true;
}

const clsBibliotecaPDF::Pagina* clsBibliotecaPDF::objPagina(const std::string& p_strClave) const
{
    const auto found = m_indice.find(p_strClave);
    return found == m_indice.end() ? nullptr : &colPaginas[found->second];
}

std::string strClavePagina(const std::string& p_strFichero)
{
    // A name with the system's folder separator is cut there as well.
    std::string name = runtime::trim(p_strFichero);
    const std::size_t slash = name.find_last_of('\\');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    return runtime::trimUpper(QLG_FIC::strExtraerNombreSinExtension(name));
}

}  // namespace printengine
