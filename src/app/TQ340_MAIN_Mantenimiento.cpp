// Small maintenance procedures of the shell: closing the gaps of a numbered
// column and the import marks of returns. The names of tables and columns
// come from the program's own callers; they are still written as bracketed
// names, so no name can change what a statement does.
#include "app/TQ340_MAIN.h"

#include "base/QLG_BAS.h"
#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "platform/IniFile.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "platform/db/JetSql.h"
#include "runtime/Text.h"

#include <cmath>

namespace TQ340_MAIN {

namespace {

constexpr const char* kSeccionMarcas = "Identificativos";

std::int32_t numberOf(const runtime::Collection& row)
{
    const runtime::Variant* value = row.find(1);
    const std::string* text = value ? value->stringPtr() : nullptr;
    double number = 0;
    if (!text || !regional::readNumber(*text, number)) return 0;
    return static_cast<std::int32_t>(number);
}

}  // namespace

bool booObtenerNumeroInicial(db::Database& p_Dtb, const std::string& p_strTabla, std::int32_t& p_lngNumero)
{
    p_lngNumero = 0;
    return platform::guarded("booObtenerNumeroInicial", [&] {
        runtime::Collection rows;
        if (!QLG_BAS::booConsultaBaseDatos(&p_Dtb, rows,
                                           "SELECT MIN(COM_NUM_REGISTRO) FROM " + db::quoteSqlName(p_strTabla)))
            return false;
        const runtime::Variant* first = rows.find(1);
        if (first && first->collectionPtr()) p_lngNumero = numberOf(*first->collectionPtr());
        return true;
    });
}

bool RenumeracionTabla(db::Database& p_Dtb, const std::string& p_strTabla, const std::string& p_strCampo,
                       bool p_booCalcularInicio, std::int32_t p_lngInicio)
{
    std::int32_t start = p_lngInicio;
    if (p_booCalcularInicio && !booObtenerNumeroInicial(p_Dtb, p_strTabla, start)) return false;
    // Each level closes the first gap from its start and hands the rest on.
    std::int32_t expected = start;
    std::int32_t gap = 0;
    std::int32_t gapAt = 0;
    const std::string table = db::quoteSqlName(p_strTabla);
    const std::string column = db::quoteSqlName(p_strCampo);
    bool ok = platform::guarded("RenumeracionTabla", [&] {
        runtime::Collection rows;
        // A query that cannot run is reported by the query itself and changes nothing.
        if (!QLG_BAS::booConsultaBaseDatos(&p_Dtb, rows,
                                           "SELECT " + column + " FROM " + table + " WHERE " + column +
                                               ">=" + std::to_string(start) + " ORDER BY " + column))
            return true;
        for (const runtime::Variant& row : rows) {
            const std::int32_t number = row.collectionPtr() ? numberOf(*row.collectionPtr()) : 0;
            if (number - expected > 0) {
                gap = number - expected;
                gapAt = number;
                break;
            }
            ++expected;
        }
        if (gap == 0) return true;
        db::Error error;
        if (!p_Dtb.execute("UPDATE " + table + " SET " + column + "=" + column + " - " + std::to_string(gap) +
                               " WHERE " + column + ">=" + std::to_string(gapAt),
                           error))
            platform::raiseFailure(error);
        return true;
    });
    if (ok && gap > 0) ok = RenumeracionTabla(p_Dtb, p_strTabla, p_strCampo, false, expected);
    return ok;
}

bool booIdentificativoImportado(const std::string& p_strIdentificativo)
{
    bool marked = false;
    platform::quietly([&] {
        const std::string value = platform::IniFile::readString(globales().gstrFicheroMarcasImportacion, kSeccionMarcas,
                                                                runtime::toUpper(runtime::trim(p_strIdentificativo)), "");
        marked = runtime::isOneOf(runtime::toUpper(runtime::trim(value)), {"S", "SI", "SÍ", "Y", "YES", "X"});
    });
    return marked;
}

void MarcarIdentificativoImportado(const std::string& p_strIdentificativo)
{
    platform::quietly([&] {
        platform::IniFile::writeString(globales().gstrFicheroMarcasImportacion, kSeccionMarcas,
                                       runtime::toUpper(runtime::trim(p_strIdentificativo)), "X");
    });
}

}  // namespace TQ340_MAIN
