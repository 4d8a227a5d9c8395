// INI access by full path over the platform's private-profile functions.
#include "base/QLG_FINI.h"
#include "runtime/Text.h"

#include "base/QLG_FIC.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "runtime/TextCase.h"

namespace QLG_FINI {

namespace {

void writeOrThrow(const std::string& path, const std::string& section, const std::string& key,
                  const std::string& value) {
    std::string error;
    if (!platform::IniFile::writeString(path, section, key, value, &error)) throw platform::Failure(error);
}

}  // namespace

std::string strLeerClaveIni(const std::string& rutaIni, const std::string& seccion, const std::string& clave,
                            const std::string& valorDefecto) {
    std::string value;
    const bool read = platform::guarded(
        "", [&] { value = runtime::trim(platform::IniFile::readString(rutaIni, seccion, clave, valorDefecto, 256)); },
        platform::vb::OKOnly);
    return read ? value : std::string();
}

void EscribirClaveIni(const std::string& rutaIni, const std::string& seccion, const std::string& clave,
                      const std::string& valor) {
    platform::guarded("", [&] { writeOrThrow(rutaIni, seccion, clave, valor); }, platform::vb::OKOnly);
}

void EscribirClavesIni(const std::string& rutaIni, const std::vector<platform::IniFile::Write>& claves,
                       const std::string& titulo, int estilo) {
    std::vector<std::string> refusals;
    std::string error;
    const bool saved = platform::IniFile::writeStrings(rutaIni, claves, refusals, &error);
    const auto show = [&](const std::string& reason) {
        platform::guarded(titulo, [&] { throw platform::Failure(reason); }, estilo);
    };
    for (const std::string& reason : refusals)
        if (!reason.empty()) show(reason);
    if (!saved) show(error);
}

std::string strCarpetaTrabajoPrograma(const std::string& codigo, const std::string& nombreIni) {
    const std::string title = "Carpeta Red";
    std::string listed;
    platform::guarded(title, [&] {
        const std::string xuq = QLG_FIC::strComponerRuta(QLG_FIC::strDirectorioWindows(), "XUQ.INI");
        listed = platform::IniFile::readString(xuq, "PROGRAMAS DE AYUDA", codigo, "", 256);
    });
    if (runtime::trim(listed).empty()) return {};

    std::string folder;
    std::string programIni;
    platform::guarded(title, [&] {
        folder = QLG_FIC::strExtraerRuta(listed, false);
        programIni = QLG_FIC::strComponerRuta(folder, nombreIni);
    });
    std::string result = folder;
    platform::guarded(title, [&] {
        const std::string kind = platform::IniFile::readString(programIni, "Instalacion", "TipoInstalacion", "", 256);
        if (runtime::equalsNoCase(runtime::trim(kind), "RED")) {
            result = runtime::trim(platform::IniFile::readString(programIni, "Instalacion", "CarpetaRed", "", 256));
        }
    });
    return result;
}

std::string installIniPath() {
    const std::string installed = QLG_FIC::strComponerRuta(platform::installationFolder(), "Instal.ini");
    if (QLG_FIC::booExisteFichero(installed)) return installed;
    return QLG_FIC::strComponerRuta(platform::programFolder(), "Instal.ini");
}

std::string strMarcaOrigenPrograma() {
    std::string mark = "I";
    platform::guarded("GrabarMarcaOrigenPrograma", [&] {
        mark = platform::IniFile::readString(installIniPath(), "Opciones", "TIPO_ORIGEN", "I", 256);
    });
    return mark;
}

void GrabarMarcaOrigenPrograma(const std::string& rutaIniDestino) {
    const std::string mark = strMarcaOrigenPrograma();
    platform::guarded("GrabarMarcaOrigenPrograma",
                      [&] { writeOrThrow(rutaIniDestino, "Parametros", "TIPO_ORIGEN", mark); });
}

}  // namespace QLG_FINI
