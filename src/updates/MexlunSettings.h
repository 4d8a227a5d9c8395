// The values the library does not build in: they are read-only settings of
// the program folder ("Actualizaciones.ini"), read at each use. The check text
// of a valid update descriptor, the public update server's prefix and the
// internal test server's, the publisher's public key that every downloaded
// installer must be signed with, and the folders of the package builder.
#pragma once

#include <string>

namespace updates {

struct MexlunSettings {
    std::string strCheck;              // [Actualizacion] Check
    std::string strServidorPublico;    // [Actualizacion] ServidorPublico, e.g. "FTP://host"
    std::string strServidorPruebas;    // [Actualizacion] ServidorPruebas
    std::string strClaveEditor;        // [Actualizacion] ClaveEditor, 64 hexadecimal digits
    std::string strCarpetaDesarrollo;  // [Paquetes] CarpetaDesarrollo
    std::string strMarcaDesarrollo;    // [Paquetes] MarcaDesarrollo (a file in that folder)
    std::string strCarpetaGeneracion;  // [Paquetes] CarpetaGeneracion
};

std::string strArchivoAjustesMexlun();
MexlunSettings ajustesMexlun();

}  // namespace updates
