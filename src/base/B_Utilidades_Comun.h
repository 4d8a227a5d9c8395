// INI keys given a folder (or the "($WINDIR)" macro, the settings folder) and
// a file name, Enter-as-Tab for forms, and the program version in a caption.
// The window side of the last two belongs to the UI layer: it installs the
// Tab sender and hands the caption text.
#pragma once

#include <functional>
#include <string>

namespace B_Utilidades_Comun {

// Folder + file name; "($WINDIR)" is the settings folder, "" the current one.
std::string strRutaFicheroIni(const std::string& carpeta, const std::string& fichero);
// The settings folder (the system's Windows folder), not upper-cased.
std::string strCarpetaWindows();
// The first `longitud` characters of the buffer text; "" for 0 or less.
std::string strCadenaDevuelta(const std::string& buffer, long longitud);
// The value as the file gives it (not trimmed again), at most 1023 characters.
std::string strLeerIni(const std::string& carpeta, const std::string& fichero, const std::string& seccion,
                       const std::string& clave, const std::string& valorDefecto);
void EscribirIni(const std::string& carpeta, const std::string& fichero, const std::string& seccion,
                 const std::string& clave, const std::string& valor);
void EscribirIniFichero(const std::string& rutaIni, const std::string& seccion, const std::string& clave,
                        const std::string& valor);

// Moves the focus on as a Tab key would, through the sender that the UI layer
// installed (false or a throw is a failure, shown titled "Error"); the key
// code is always set to 0 so that the Enter being handled is dropped.
using TabSender = std::function<bool()>;
TabSender installTabSender(TabSender sender);
void EnviarTecla_Tab(int& codigoTecla);

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;  // not 0: a test build
};
// Appends " (v1.2)" or, for a test build, " (Test v1.2.7)" to the caption.
void PonerVersionEnTitulo(std::string& titulo, const ProgramVersion& version);

}  // namespace B_Utilidades_Comun
