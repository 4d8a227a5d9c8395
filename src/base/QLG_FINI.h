// One key of an INI file given by its full path, the data folder of another
// installed program of the family (through the shared XUQ.INI of the settings
// folder), and the installation-origin mark copied into a parameter file.
#pragma once

#include <string>
#include <vector>

#include "platform/IniFile.h"

namespace QLG_FINI {

// The value, trimmed, at most 255 characters; the default when missing.
std::string strLeerClaveIni(const std::string& rutaIni, const std::string& seccion, const std::string& clave,
                            const std::string& valorDefecto);
// Writes the key (creating file and section when missing). A write that the
// file refuses is shown, as any failure of this routine.
void EscribirClaveIni(const std::string& rutaIni, const std::string& seccion, const std::string& clave,
                      const std::string& valor);
// Several keys written in one go, the file read and saved once: each key the
// file refuses, and a save that fails, are shown as EscribirClaveIni shows
// its failure (or under `titulo` in `estilo`, for a caller whose one-key
// writes show another box); the keys not refused are written.
void EscribirClavesIni(const std::string& rutaIni, const std::vector<platform::IniFile::Write>& claves,
                       const std::string& titulo = "", int estilo = 0);
// The data folder of the program listed under `codigo` in "PROGRAMAS DE AYUDA"
// of XUQ.INI: its network folder when its INI says "RED", else its own folder
// with a final "/"; "" when it is not listed.
std::string strCarpetaTrabajoPrograma(const std::string& codigo, const std::string& nombreIni);
// Copies "TIPO_ORIGEN" of [Opciones] in Instal.ini ("I" when absent) into
// [Parametros] of the target INI.
void GrabarMarcaOrigenPrograma(const std::string& rutaIniDestino);
// The mark it copies.
std::string strMarcaOrigenPrograma();

// Where Instal.ini is read from: the installation folder when it holds one,
// else the program folder.
std::string installIniPath();

}  // namespace QLG_FINI
