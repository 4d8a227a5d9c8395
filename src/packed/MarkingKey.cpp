#include "packed/MarkingKey.h"

#include "base/QLG_FIC.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"

namespace packed {

std::string strClaveMarcado()
{
    const std::string path = QLG_FIC::strComponerRuta(platform::programFolder(), "Marcas.ini");
    if (!QLG_FIC::booExisteFichero(path)) return {};
    return platform::IniFile::readString(path, "Marca", "Clave", "", 65);
}

}  // namespace packed
