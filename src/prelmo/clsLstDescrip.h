// One code list of the reference database, read whole at start-up and looked
// up in memory by key (trimmed, in capitals, compared without regard to case).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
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
    // The texts booObtenerDescripcion and booObtenerDescripcionTipo give,
    // looked at where the list holds them (a rule asks for a few every record
    // only to see whether there is one): `p_Texto` views the text there, or
    // the text of a value held as no text made in `p_Espacio`; empty where
    // they give "". The same result. Valid while the list stands as it is.
    bool booVerDescripcion(std::string_view p_strClave, std::string_view& p_Texto, std::string& p_Espacio,
                           std::string_view p_strIdioma) const;
    bool booVerDescripcionTipo(std::string_view p_strClave, std::string_view& p_Texto, std::string& p_Espacio) const;

    const runtime::Collection& colPlantilla() const { return *m_colPlantilla; }

private:
    bool booColumna(const std::string& p_strClave, std::string_view p_strColumna, std::size_t p_lngHashColumna,
                    std::string& p_strValor) const;
    bool booVerColumna(std::string_view p_strClave, std::string_view p_strColumna, std::size_t p_lngHashColumna,
                       std::string_view& p_Texto, std::string& p_Espacio) const;

    runtime::CollectionPtr m_colPlantilla;
    // Where the rows held the column asked last (booVerColumna).
    alignas(std::atomic_ref<std::int32_t>::required_alignment) mutable std::int32_t m_lugarColumna = 0;
};

}  // namespace prelmo
