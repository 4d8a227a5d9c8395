// INI access by folder and file name, and the desktop helpers whose window
// side the UI layer supplies.
#include "base/B_Utilidades_Comun.h"
#include "runtime/Text.h"

#include "base/QLG_FIC.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/IniFile.h"
#include "runtime/TextCase.h"
#include "runtime/SystemTexts.h"

#include <filesystem>
#include <utility>

namespace B_Utilidades_Comun {

namespace {

// Reads and writes INI keys by folder and file name, passes an Enter on as a Tab, and adds a
// version to a caption. strLeerIni and EscribirIni build their path in strRutaFicheroIni, while
// EscribirIniFichero takes a finished one. Both writers end here, where a false from the INI file
// becomes a thrown Failure with its error text, for the platform::guarded around the call. The Tab
// sender is one shared slot, empty until installTabSender fills it.
void writeOrThrow(const std::string& path, const std::string& section, const std::string& key,
                  const std::string& value) {
    std::string error;
    if (!platform::IniFile::writeString(path, section, key, value, &error)) throw platform::Failure(error);
}

// The static is made on the first call, so a sender can be installed at any moment, even while
// other statics are still being set up.
TabSender& tabSender() {
    static TabSender sender;
    return sender;
}

}  // namespace

std::string strRutaFicheroIni(const std::string& carpeta, const std::string& fichero) {
    std::string folder = carpeta;
    platform::quietly([&] {
        // The macro must be the whole folder text, in either case and with blanks around it;
        // "($WINDIR)/sub" is taken as an ordinary folder.
        if (runtime::equalsNoCase(runtime::trim(folder), "($WINDIR)")) folder = strCarpetaWindows();
        if (folder.empty()) {
            std::error_code ec;
            // With the error code nothing is thrown when the current folder cannot be read: the
            // folder stays empty and the result is the bare file name.
            folder = std::filesystem::current_path(ec).string();
        }
        // The empty check matters: a slash added to an empty folder would turn "a.ini" into
        // "/a.ini", a file in the root.
        if (!folder.empty() && folder.back() != '/') folder += '/';
    });
    return runtime::trim(runtime::trim(folder) + runtime::trim(fichero));
}

std::string strCarpetaWindows() {
    const std::string folder = QLG_FIC::strDirectorioWindows();
    return strCadenaDevuelta(folder, static_cast<long>(runtime::charCount(folder)));
}

std::string strCadenaDevuelta(const std::string& buffer, long longitud) {
    // Must come before the cast, since a negative length would become a huge unsigned count and
    // give the whole buffer.
    if (longitud <= 0) return {};
    return std::string(runtime::leftChars(buffer, static_cast<std::size_t>(longitud)));
}

std::string strLeerIni(const std::string& carpeta, const std::string& fichero, const std::string& seccion,
                       const std::string& clave, const std::string& valorDefecto) {
    std::string value;
    const bool read = platform::guarded("Leer INI", [&] {
        const std::string path = strRutaFicheroIni(carpeta, fichero);
        const std::string buffer = platform::IniFile::readString(path, seccion, clave, valorDefecto, 1024);
        value = strCadenaDevuelta(buffer, static_cast<long>(runtime::charCount(buffer)));
    });
    // A failed read gives "" and not valorDefecto, which is only handed to readString.
    return read ? value : std::string();
}

void EscribirIni(const std::string& carpeta, const std::string& fichero, const std::string& seccion,
                 const std::string& clave, const std::string& valor) {
    platform::guarded("EscribirIni", [&] { writeOrThrow(strRutaFicheroIni(carpeta, fichero), seccion, clave, valor); });
}

void EscribirIniFichero(const std::string& rutaIni, const std::string& seccion, const std::string& clave,
                        const std::string& valor) {
    platform::guarded("EscribirIniFichero", [&] { writeOrThrow(rutaIni, seccion, clave, valor); });
}

// Gives back the sender that was in place, so that the caller can install it again afterwards.
TabSender installTabSender(TabSender sender) { return std::exchange(tabSender(), std::move(sender)); }

void EnviarTecla_Tab(int& codigoTecla) {
    platform::Failure failure;
    const bool sent = platform::catchFailure(
        [&] {
            // With no sender installed nothing is sent and it counts as success; only a sender
            // that gives false or throws leads to the message.
            if (tabSender() && !tabSender()()) throw platform::Failure(runtime::systemText("base.tabNotSent"));
        },
        failure);
    if (!sent) {
        platform::MsgBox(runtime::systemText("base.tabFailedIn", {failure.description()}),
                         platform::vb::Information, runtime::systemText("base.titleError"));
    }
    // Outside the caught step, so that the key is dropped after a failure too.
    codigoTecla = 0;
}

void PonerVersionEnTitulo(std::string& titulo, const ProgramVersion& version) {
    if (version.revision == 0) {
        titulo += " (v" + std::to_string(version.major) + "." + std::to_string(version.minor) + ")";
    } else {
        titulo += " (Test v" + std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
                  std::to_string(version.revision) + ")";
    }
}

}  // namespace B_Utilidades_Comun
