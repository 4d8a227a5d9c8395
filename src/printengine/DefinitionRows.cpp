// Columns of definition rows, and the names of the definition tables.
#include "printengine/DefinitionRows.h"

#include "base/QLG_BAS.h"
#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/Statement.h"
#include "runtime/Collection.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace printengine {

// Reads cells of definition rows as text, codes and whole numbers, and runs the statements that
// fetch such rows. The readers build on one another: rowText fetches the cell, while rowCode and
// rowNumber reshape its text. For a query, tableName supplies the quoted name and colConsulta
// binds the values.
std::string rowText(const runtime::Collection& p_Fila, const std::string& p_strColumna)
{
    runtime::Variant value;
    runtime::Error error;
    // A failed lookup raises here, so a missing column never passes for an empty text.
    platform::check(p_Fila.item(p_strColumna, value, &error), error);
    return QLG_BAS::valueText(std::move(value));
}

std::string rowCode(const runtime::Collection& p_Fila, const std::string& p_strColumna)
{
    return runtime::trimUpper(rowText(p_Fila, p_strColumna));
}

std::int32_t numberOf(const std::string& p_strTexto)
{
    std::int32_t value = 0;
    runtime::Error error;
    // A leading 2.5 gives 2 and 3.5 gives 4.
    if (!regional::roundToLong(regional::Val(p_strTexto), value, &error)) platform::raiseFailure(error);
    return value;
}

std::int32_t rowNumber(const runtime::Collection& p_Fila, const std::string& p_strColumna)
{
    return numberOf(rowText(p_Fila, p_strColumna));
}

std::string tableName(db::Database& p_Dtb, const std::string& p_strTabla)
{
    // A table name cannot be bound like a value, so it must match an existing table before it
    // enters the SQL.
    if (!p_Dtb.hasTable(p_strTabla))
        throw platform::Failure(runtime::systemText("printengine.tableMissing", {p_strTabla}), 3078);
    return db::quoteSqlName(p_strTabla);
}

runtime::CollectionPtr colConsulta(db::Database& p_Dtb, const std::string& p_strSQL,
                                   const std::vector<runtime::Variant>& p_parametros)
{
    db::Statement statement;
    return QLG_BAS::colConsultaDAO(&p_Dtb, statement, p_strSQL, p_parametros);
}

}  // namespace printengine
