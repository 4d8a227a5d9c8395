// Code tables read from the reference database. The object's rows are one
// collection for its whole life, refilled in place by each good load; a load
// whose query fails leaves both the rows and the caller's list as they were.
#include "base/clsGestorMsgLargos.h"

#include "base/QLG_BAS.h"
#include "platform/Failure.h"
#include "platform/Failure.h"
#include "platform/db/JetSql.h"

namespace {

db::Database* g_referenceDatabase = nullptr;

}  // namespace

void setReferenceDatabase(db::Database* database) { g_referenceDatabase = database; }
db::Database* referenceDatabase() { return g_referenceDatabase; }

clsGestorMsgLargos::clsGestorMsgLargos() : m_rows(runtime::Collection::create()) {}

void clsGestorMsgLargos::Cargar(const std::string& p_strTabla, runtime::CollectionPtr& p_colLista,
                                bool p_booConvertir)
{
    load("Cargar", p_strTabla, "CODIGO", p_colLista, p_booConvertir);
}

void clsGestorMsgLargos::CargarOrdenado(const std::string& p_strTabla, runtime::CollectionPtr& p_colLista,
                                        bool p_booConvertir)
{
    load("CargarOrdenado", p_strTabla, "ORDEN", p_colLista, p_booConvertir);
}

void clsGestorMsgLargos::load(const char* title, const std::string& table, const char* orderColumn,
                              runtime::CollectionPtr& list, bool convert)
{
    platform::guarded(title, [&] {
        if (!g_referenceDatabase) throw platform::Failure("La base de datos de referencia no está abierta.", 91);
        // The table's name comes from the caller: it is quoted, so it can
        // only ever name a table.
        const std::string sql =
            "SELECT * FROM " + db::quoteSqlName(table) + " ORDER BY " + orderColumn;
        runtime::Collection fresh;
        if (!QLG_BAS::booConsultaBaseDatos(g_referenceDatabase, fresh, sql, 0, "CODIGO")) return;
        m_rows->clear();
        for (std::int32_t i = 1; i <= fresh.count(); ++i) {
            runtime::Variant row;
            fresh.item(i, row);
            const std::string* key = fresh.keyAt(i);
            if (key)
                m_rows->add(row, *key);
            else
                m_rows->add(row);
        }
        list = convert ? colConvertir() : m_rows;
    });
}

runtime::CollectionPtr clsGestorMsgLargos::colConvertir()
{
    auto converted = runtime::Collection::create();
    bool complete = true;
    for (const runtime::Variant& item : *m_rows) {
        complete &= platform::guarded("colConvertir", [&] {
            const runtime::Collection& row = *item.collectionPtr();
            runtime::Error error;
            runtime::Variant code, cas, eus;
            platform::check(row.item("CODIGO", code, &error), error);
            platform::check(row.item("TXT_CAS", cas, &error), error);
            platform::check(row.item("TXT_EUS", eus, &error), error);
            std::string codeText;
            code.toString(codeText);
            auto entry = runtime::Collection::create();
            entry->add(code, "CODIGO");
            entry->add(cas, "DES_CAS");
            entry->add(eus, "DES_EUS");
            platform::check(converted->add(entry, "K_" + codeText, &error), error);
        });
    }
    // A list with entries missing is not handed out.
    return complete ? converted : nullptr;
}
