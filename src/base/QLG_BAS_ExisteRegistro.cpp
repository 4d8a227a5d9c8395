// Whether a record exists, for the print module's list data: the table and
// field names are quoted names and every value is bound, so neither the
// value nor the condition's model code can change the statement.
#include "base/QLG_BAS.h"

#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "platform/db/JetSql.h"
#include "platform/db/Statement.h"

namespace QLG_BAS {

// Builds one SELECT with bound values and answers true when it yields at least one row. The second
// function opens the database at a path, hands it to the first and closes it afterwards; the first
// neither opens nor closes the connection it is given. Both answer false when a step fails as well
// as when nothing matches, so the result alone does not tell the two apart.
bool booDAO_ExisteRegistro(db::Database& p_Dtb, const std::string& p_strTabla, const std::string& p_strCampo,
                           const std::string& p_strValor, const std::vector<CondicionCampo>& p_colCondicion)
{
    std::string sql;
    std::vector<runtime::Variant> values;
    const bool built = platform::guarded("booDAO_ExisteRegistro", [&] {
        const std::string field = db::quoteSqlName(p_strCampo);
        sql = "SELECT " + field + " FROM " + db::quoteSqlName(p_strTabla) + " WHERE " + field + " = ?";
        values.emplace_back(p_strValor);
        if (!p_colCondicion.empty()) {
            sql += " AND (";
            // Values are pushed in the order of their markers, the searched value first. Two
            // conditions A and B end the text in "= ? AND (A = ? OR B = ?)", quoting aside, with
            // three values bound.
            for (std::size_t i = 0; i < p_colCondicion.size(); ++i) {
                if (i != 0) sql += " OR ";
                sql += db::quoteSqlName(p_colCondicion[i].strCampo) + " = ?";
                values.emplace_back(p_colCondicion[i].strValor);
            }
            sql += ")";
        }
    });
    if (!built) return false;
    runtime::Collection rows;
    db::Statement statement;
    if (!booConsultaBaseDatos(&p_Dtb, rows, statement, sql, values, 1)) return false;
    return rows.count() > 0;
}

bool booExisteRegistro(const std::string& p_strBD, const std::string& p_strTabla, const std::string& p_strCampo,
                       const std::string& p_strValor, const std::vector<CondicionCampo>& p_colCondicion)
{
    db::Database database;
    const bool opened = platform::guarded("booExisteRegistro", [&] {
        db::Error error;
        platform::check(database.open(p_strBD, {false, true}, error), error);
    });
    if (!opened) return false;
    const bool found = booDAO_ExisteRegistro(database, p_strTabla, p_strCampo, p_strValor, p_colCondicion);
    // The close is guarded on its own and its outcome dropped, so a failing close cannot change an
    // answer already found.
    platform::guarded("booExisteRegistro", [&] { database.close(); });
    return found;
}

}  // namespace QLG_BAS
