// Names and places of a print library's archive, and its unpacking after a
// fetch: into an empty staging folder beside the library first, then, file
// by file, renamed into the version folder, so the library never holds half
// an archive.
#pragma once

#include "printengine/B_FUN_IMAGEN_Log.h"

#include <string>

namespace packed {

class clsGesDocXUQ;

namespace B_DOCXUQ {

bool booGestionarComprimidoBiblioteca(bool p_booFTP_Realizado, const std::string& p_strBiblioteca,
                                      const std::string& p_strCodigo, const std::string& p_strVersion,
                                      printengine::B_FUN_IMAGEN::ListaLog& p_colErrores, clsGesDocXUQ& p_objGesDoc);
std::string strNombreComprimidoBiblioteca(const std::string& p_strCodigo, const std::string& p_strVersion);
std::string strCarpetaCodigo(const std::string& p_strBiblioteca, const std::string& p_strCodigo);
std::string strSubCarpetaFTPBiblioteca(const std::string& p_strCodigo);
std::string strCarpetaVersion(const std::string& p_strBiblioteca, const std::string& p_strCodigo,
                              const std::string& p_strVersion);
std::string strRutaComprimidoBiblioteca(const std::string& p_strBiblioteca, const std::string& p_strCodigo,
                                        const std::string& p_strVersion);

}  // namespace B_DOCXUQ
}  // namespace packed
