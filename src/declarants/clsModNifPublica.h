// The change of a tax identifier over registered tables: moves the rows of
// the old NIF to the new one, copying the person row when the new NIF has
// none, and asks before taking a NIF that is already registered. It knows
// nothing of declarants: the tables, the person table and what else changes
// with the NIF (a follower) are given. Everything runs in one transaction on
// the connection given: either the rows, the follower's rows and its files
// all change, or none does.
#pragma once

#include <string>
#include <vector>

#include "runtime/Variant.h"

namespace db {
class Database;
}

namespace declarants {

// What changes with the NIF inside the same transaction (rows named after it,
// files); booAplicar runs before the commit, Deshacer puts back what it did
// outside the database when the change is not committed.
class SeguidorCambioNif {
public:
    virtual ~SeguidorCambioNif() = default;
    virtual bool booAplicar(db::Database& p_Dtb, const std::string& p_strNifAnterior, const std::string& p_strNifNuevo,
                            std::string& p_strMensaje) = 0;
    virtual void Deshacer() = 0;
};

class clsModNifPublica {
public:
    bool booAgregarTabla(const std::string& p_strTabla, const std::string& p_strCampoNif);
    // True when the change was made; p_strMensaje says why not (empty when
    // the user declined or there is nothing to say).
    bool booModificacionNif(const std::string& p_strTabla, const std::string& p_strCampoNif,
                            const std::string& p_strMensajeDup, const std::string& p_strNifAnterior,
                            const std::string& p_strNifNuevo, db::Database& p_Dtb, std::string& p_strMensaje,
                            const std::string& p_strCampo, const runtime::Variant& p_varValor,
                            const std::string& p_strCampoMarcaError, const runtime::Variant& p_varValorErrorNif,
                            bool& p_booExistente);
    // Copies the person row of p_strNif under p_strNifNuevo; empty texts and
    // nulls become NULL. False, silently, when there is no such row.
    bool booDuplicarRegistro(db::Database& p_Dtb, const std::string& p_strNif, const std::string& p_strNifNuevo);

    std::string strTablaPersonas;
    std::string strCampoNifPersonas;
    std::string strCampoNombrePersonas;
    std::string strMSG_NifCoincidente;
    std::string strMSG_DeseaContinuar;
    std::string strTablaUpdate;
    std::string strUpdateExtra;
    // Not owned; may be null.
    SeguidorCambioNif* objSeguidor = nullptr;

private:
    struct Tabla {
        std::string tabla;
        std::string campo;
    };
    std::vector<Tabla> colTablas;
};

}  // namespace declarants
