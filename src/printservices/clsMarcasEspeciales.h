// The one-letter statistics mark of a filing: "M" outside the XUQ build,
// otherwise by origin (the online service "C" or another) and whether the
// return was imported.
#pragma once

#include <string>

namespace printservices {

class clsMarcasEspeciales {
public:
    static std::string strMarcaEstadistica(bool p_booXUQ, const std::string& p_strTipoOrigen, bool p_booImportado);
};

}  // namespace printservices
