// Messages by code. The table and column names come from the caller's
// configuration; they still go into the statement only as quoted names.
#include "base/clsGesMSG.h"

#include "base/QLG_BAS.h"
#include "platform/Failure.h"
#include "platform/db/JetSql.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace {

std::string columnText(const runtime::Collection& row, const std::string& column)
{
    runtime::Variant value;
    runtime::Error error;
    platform::check(row.item(runtime::toUpper(runtime::trim(column)), value, &error), error);
    std::string text;
    if (!value.isNull()) platform::check(value.toString(text, &error), error);
    return text;
}

}  // namespace

bool clsGesMSG::booCargar(db::Database& p_Dtb)
{
    colMensajes->clear();
    runtime::Collection rows;
    const std::string sql = "SELECT " + db::quoteSqlName(strCampoCas) + "," + db::quoteSqlName(strCampoEus) + "," +
                            db::quoteSqlName(strCampoCodigo) + " FROM " + db::quoteSqlName(strTabla);
    if (!QLG_BAS::booConsultaBaseDatos(&p_Dtb, rows, sql)) return false;
    return platform::guarded("", [&] {
        for (const runtime::Variant& item : rows) {
            const runtime::Collection& row = *item.collectionPtr();
            const std::string code = columnText(row, strCampoCodigo);
            auto pair = std::make_shared<runtime::Collection>();
            pair->add(columnText(row, strCampoCas), "C");
            pair->add(columnText(row, strCampoEus), "E");
            runtime::Error error;
            if (!colMensajes->add(runtime::Variant(pair), code, &error))
                throw platform::Failure(runtime::systemText("filing.duplicateMessage", {code}), 457);
        }
        return true;
    });
}

bool clsGesMSG::booExiste(const std::string& p_strCodigo) const { return colMensajes->find(std::string_view(p_strCodigo)) != nullptr; }

std::string clsGesMSG::strMensaje(const std::string& p_strCodigo) const
{
    if (const runtime::Variant* entry = colMensajes->find(std::string_view(p_strCodigo))) {
        runtime::CollectionPtr pair;
        if (entry->tryGetCollection(pair) && pair)
            if (const runtime::Variant* text = pair->find(std::string_view(strIdioma))) {
                std::string result;
                if (text->toString(result)) return result;
            }
    }
    platform::MsgBox(runtime::systemText("filing.messageNotFound", {p_strCodigo, strIdioma}), platform::vb::Information);
    return {};
}
