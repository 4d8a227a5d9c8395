#include "packed/LibrarySettings.h"

#include "base/QLG_FIC.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "runtime/Text.h"

namespace packed {

namespace {

std::string leer(const std::string& clave)
{
    const std::string path = strFicheroBibliotecas();
    if (!QLG_FIC::booExisteFichero(path)) return {};
    return runtime::trim(platform::IniFile::readString(path, "Bibliotecas", clave, "", 1024));
}

}  // namespace

std::string strFicheroBibliotecas() { return QLG_FIC::strComponerRuta(platform::programFolder(), "Bibliotecas.ini"); }

std::string strClaveEditorBibliotecas() { return leer("ClaveEditor"); }

std::vector<std::string> colServidoresPermitidos()
{
    std::vector<std::string> servidores;
    const std::string lista = leer("Servidores");
    std::size_t inicio = 0;
    while (inicio <= lista.size()) {
        const std::size_t coma = lista.find(',', inicio);
        const std::string uno = runtime::trimUpper(lista.substr(inicio, coma == std::string::npos ? std::string::npos : coma - inicio));
        if (!uno.empty()) servidores.push_back(uno);
        if (coma == std::string::npos) break;
        inicio = coma + 1;
    }
    return servidores;
}

bool booServidorPermitido(const std::string& p_strURL)
{
    const std::string buscado = runtime::trimUpper(p_strURL);
    if (buscado.empty()) return false;
    for (const std::string& servidor : colServidoresPermitidos())
        if (servidor == buscado) return true;
    return false;
}

}  // namespace packed
