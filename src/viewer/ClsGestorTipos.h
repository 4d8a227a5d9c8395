// The record types the file viewer knows, from its definitions table
// "<name>_REGISTROS_TRATABLES": under which type a record hangs in the tree
// (in a collective or an individual file), which field names it, its
// description, and whether it occurs only in collective files.
#pragma once

#include "runtime/Collection.h"
#include "runtime/Object.h"

#include <string>

namespace db {
class Database;
}

namespace viewer {

class ClsTipo : public runtime::Object {
public:
    std::string typeName() const override { return "ClsTipo"; }

    std::string strTipo;
    std::string strTipoPadreIndividual;  // empty when it named the type itself
    std::string strTipoPadreColectivo;   // the same
    std::string strCampoContenido;
    bool booExclusivoColectivas = false;
    std::string strDescripcion;          // in the language of the load
    std::string strUltimoValorIns;
};

class ClsGestorTipos {
public:
    bool booFicheroColectivo = true;
    std::string strNombre = "VISOR";
    std::string strIdioma = "C";
    runtime::Collection colTipos;  // ClsTipo by strTipo, in the table's order

    // Adds the table's types to those held; a type already held is shown and
    // passed over, and the result is then False.
    bool booCargar(db::Database* p_Dtb);
    std::string strObtenerTipoPadre(const std::string& p_strTipo) const;
    std::string strObtenerCampoContenido(const std::string& p_strTipo) const;
    std::string strObtenerDescripcion(const std::string& p_strTipo) const;
    bool booExclusivoColectivas(const std::string& p_strTipo) const;
    void strValorUltimaInsercion(const std::string& p_strTipo, const std::string& p_strValor);
    std::string strValorUltimaInsercion(const std::string& p_strTipo) const;

    // The type held under the name, or a failure (5) when there is none.
    ClsTipo& tipo(const std::string& p_strTipo) const;
};

}  // namespace viewer
