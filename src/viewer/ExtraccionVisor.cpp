#include "viewer/ExtraccionVisor.h"

#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "platform/Folders.h"
#include "platform/zip/clsCompresorZip.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <filesystem>

namespace viewer {

ExtraccionVisor::~ExtraccionVisor() { Terminar(); }

bool ExtraccionVisor::booExtraer(const std::string& p_strArchivo, const std::string& p_strClave,
                                 std::string& p_strExtraido, std::string& p_strError)
{
    BorrarFicheroExtraido();
    p_strExtraido.clear();
    if (m_carpeta.empty()) {
        std::string base;
        if (!platform::prepareFolder(platform::Folder::Installation, base, &p_strError)) return false;
        if (!m_carpeta.create("ZIP_TEMP", base, &p_strError)) return false;
    }
    platform::clsCompresorZip zip;
    zip.strPassword = p_strClave;
    // The facade keeps its reason for the window to tell.
    if (!zip.booDescomprimir(p_strArchivo, m_carpeta.path())) {
        p_strError = zip.strUltimoError();
        return false;
    }
    // Only the first member is read; the others go at once.
    for (std::size_t i = 2; i <= zip.colFiles.size(); ++i) {
        std::error_code ignored;
        std::filesystem::remove(zip.strArchivo(static_cast<long>(i)), ignored);
    }
    m_extraido = zip.strArchivo(1);
    if (m_extraido.empty()) {
        p_strError = runtime::systemText("viewer.emptyArchive", {p_strArchivo});
        return false;
    }
    p_strExtraido = m_extraido;
    return true;
}

void ExtraccionVisor::BorrarFicheroExtraido()
{
    if (m_extraido.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(m_extraido, ignored);
    m_extraido.clear();
}

void ExtraccionVisor::Terminar()
{
    BorrarFicheroExtraido();
    if (!m_carpeta.empty()) m_carpeta.remove();
}

std::string strRutaConfiguracion(const std::string& p_strFichero)
{
    const std::string fichero = runtime::trim(p_strFichero);
    if (fichero.empty()) return QLG_FIC::strComponerRuta(platform::settingsFolder(), "VISOR.INI");
    if (fichero.find('/') == std::string::npos) return QLG_FIC::strComponerRuta(platform::settingsFolder(), fichero);
    return fichero;
}

std::string strClaveArchivo(const std::string& p_strClaveVisor, const std::string& p_strFicheroConfiguracion)
{
    if (!p_strClaveVisor.empty()) return p_strClaveVisor;
    return QLG_FINI::strLeerClaveIni(strRutaConfiguracion(p_strFicheroConfiguracion), "Visor", "Clave", "");
}

}  // namespace viewer
