// Small procedures the print module shares: one key of an INI file, a text
// from the OEM code page, and the version text put on forms and into the
// internet filing file.
#pragma once

#include <cstdint>
#include <string>

namespace printservices {
class clsGestorParametros;
}

namespace prelmo::FuncionesBasicas {

// The key's value (at most 254 characters); the default when the file, the
// section or the key is missing. Names compare without regard to case.
std::string strLeerIni(const std::string& p_strFichero, const std::string& p_strSeccion,
                       const std::string& p_strClave, const std::string& p_strDefecto);
// A text of OEM bytes as the program's text (one character per byte).
std::string strOemAnsi(const std::string& p_strTexto);
// "V" + major.minor[.revision] + " " + (XUQ run: "1", else "2") + "-" suffix.
std::string strTextoVersion(const printservices::clsGestorParametros& p_Parametros, const std::string& p_strSufijo);
// The same from given version numbers.
std::string strTextoVersion(bool p_booXuq, const std::string& p_strSufijo, std::int32_t p_lngMayor,
                            std::int32_t p_lngMenor, std::int32_t p_lngRevision);

}  // namespace prelmo::FuncionesBasicas
