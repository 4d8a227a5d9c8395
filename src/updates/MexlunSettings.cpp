/*
 * Reads the settings of "Actualizaciones.ini" into a plain structure, with no cache: each call
 * loads the file again, so a change to it is seen at the next call.
 */
#include "updates/MexlunSettings.h"

#include "base/QLG_FIC.h"
#include "platform/Folders.h"
#include "platform/IniDocument.h"

namespace updates {

std::string strArchivoAjustesMexlun()
{
    return QLG_FIC::strComponerRuta(platform::programFolder(), "Actualizaciones.ini");
}

MexlunSettings ajustesMexlun()
{
    platform::IniDocument ini;
    // The result of the load is not looked at. A key without a value comes back as empty text, so
    // callers have to check for it.
    ini.load(strArchivoAjustesMexlun());
    const auto read = [&](const char* section, const char* key) {
        return ini.value(section, key).value_or(std::string());
    };
    MexlunSettings settings;
    settings.strCheck = read("Actualizacion", "Check");
    settings.strServidorPublico = read("Actualizacion", "ServidorPublico");
    settings.strServidorPruebas = read("Actualizacion", "ServidorPruebas");
    settings.strClaveEditor = read("Actualizacion", "ClaveEditor");
    settings.strCarpetaDesarrollo = read("Paquetes", "CarpetaDesarrollo");
    settings.strMarcaDesarrollo = read("Paquetes", "MarcaDesarrollo");
    settings.strCarpetaGeneracion = read("Paquetes", "CarpetaGeneracion");
    return settings;
}

}  // namespace updates
