// One code list of the reference database, read whole at start-up and looked
// up in memory by key (trimmed, in capitals, compared without regard to case).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/Collection.h"

namespace db {
class Database;
}

namespace prelmo {

class clsLstDescrip {
public:
    clsLstDescrip();

    // A query the database refuses fails the load, and the start-up with it.
    bool booCargar_Descripciones(db::Database* p_Dtb, const std::string& p_strTabla, const std::string& p_strCampoClave);
    bool booObtenerDescripcion(const std::string& p_strClave, std::string& p_strDescripcion,
                               const std::string& p_strIdioma) const;
    bool booObtenerCodigoPaisListaPaises(const std::string& p_strClave, std::string& p_strCodigo) const;
    bool booObtenerDescripcionTipo(const std::string& p_strClave, std::string& p_strDescripcion) const;
    bool booObtenerRecargo(const std::string& p_strClave, std::string& p_strTipoRecargo) const;
    bool booObtenerRecargo2(const std::string& p_strClave, std::string& p_strTipoRecargo) const;
    bool booObtenerCodigoXML(const std::string& p_strClave, std::string& p_strCodigo, const std::string& p_strIdioma) const;

    const runtime::Collection& colPlantilla() const { return *m_colPlantilla; }

private:
    bool booColumna(const std::string& p_strClave, std::string_view p_strColumna, std::size_t p_lngHashColumna,
                    std::string& p_strValor) const;

    runtime::CollectionPtr m_colPlantilla;
};

}  // namespace prelmo
