// The equivalence-surcharge relations: for each kind of tax-rate table, the
// surcharge rates allowed with every tax rate, read once from the reference
// database, and the check of a pair of tax rate and surcharge rate. Rates are
// named by their rate code, "T" and the rate in thousandths (T021000 is 21 %).
#pragma once

#include <string>

#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace db {
class Database;
}

namespace books {

class clsControlTiposRecargo {
public:
    // Loads the three relation tables from the reference database.
    bool booCargarRelaciones(db::Database& p_Dtb);
    bool booComprobarTipoRecargo(const std::string& p_strObjeto, bool p_booIGIC, runtime::Currency p_curTipo,
                                 runtime::Currency p_curRecargo);
    // "T" + the rate x 1000 rounded down, at least six digits.
    static std::string strCodigoTipo(runtime::Currency p_curTipo);

private:
    bool booCargarRelacion(db::Database& p_Dtb, const std::string& p_strTabla, const std::string& p_strClave);
    static std::string strClaveRelacion(const std::string& p_strObjeto, bool p_booIGIC);
    const runtime::Collection* colRelacion(const std::string& p_strObjeto, bool p_booIGIC) const;
    static bool booComprobarRelacion(const runtime::Collection& p_colRelacion, runtime::Currency p_curTipo,
                                     runtime::Currency p_curRecargo);

    runtime::CollectionPtr m_colRelaciones;
};

}  // namespace books
