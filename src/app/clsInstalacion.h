// Copies the installation files listed in the program INI file
// ([Configuracion] ArchivosInstalacion = n, sections ArchivosInstalacion1..n
// with NombreOrigen and NombreDestino1..99), each name possibly beginning with
// a folder macro. An existing destination is never overwritten; a copy that
// fails is skipped silently. Paths keep their case.
#pragma once

#include "runtime/Object.h"

#include <string>
#include <utility>
#include <vector>

class clsInstalacion : public runtime::Object {
public:
    clsInstalacion();
    std::string typeName() const override { return "clsInstalacion"; }

    // The name trimmed, "\\" read as "/" (in the caller's variable too), with
    // a leading macro ("($APPPATH)", "($SYSPATH)", "($WINPATH)", matched
    // without regard to case) replaced by its folder. "($APPPATH)" is the
    // program folder for a source and, as the program folder is read-only,
    // the installation folder for a destination.
    std::string strResolverFichero(std::string& p_strFichero, bool p_booDestino = false);
    bool booCompletarInstalacion(const std::string& p_strRutaFicConfiguracion,
                                 const std::string& p_strNombFicConfiguracion);

private:
    void CopiarArchivo(const std::string& p_strOrigen, const std::string& p_strDestino);

    std::vector<std::pair<std::string, std::string>> colMacros;  // macro, folder
};
