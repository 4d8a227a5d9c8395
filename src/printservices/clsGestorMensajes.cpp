/*
 * Copies a message table from the database into a keyed table in memory, then answers lookups from
 * that copy without going back to the database. booCargarMensajes has to run before strMensaje. It
 * empties the copy first, so after a query that gives no rows there is nothing left to find.
 */
#include "printservices/clsGestorMensajes.h"

#include "base/QLG_BAS.h"
#include "platform/Failure.h"
#include "platform/db/JetSql.h"
#include "printservices/FilaTexto.h"
#include "runtime/Text.h"

namespace printservices {

bool clsGestorMensajes::booCargarMensajes(db::Database* p_Dtb, const std::string& p_strTabla)
{
    bool ok = true;
    if (!platform::guarded("Cargar Tabla", [&] {
        m_objTablaMensajes.Clear();
        m_objTablaMensajes.strCampoCas = "DES_CAS";
        m_objTablaMensajes.strCampoEus = "DES_EUS";
        const runtime::CollectionPtr rows =
            QLG_BAS::colConsultaDAO(p_Dtb, "SELECT * FROM " + db::quoteSqlName(p_strTabla) + " ORDER BY [CODIGO]");
        if (!rows) {
            ok = false;
            return;
        }
        // A row that cannot be added, or an item that holds no row, makes the result false but
        // does not stop the loop, so the messages after it are still loaded.
        for (const runtime::Variant& item : *rows) {
            runtime::CollectionPtr row;
            item.tryGetCollection(row);
            if (!row || !m_objTablaMensajes.booAgregarMensaje(strFilaTexto(*row, "TIPO"), strFilaTexto(*row, "CODIGO"), row))
                ok = false;
        }
        }))
        ok = false;
    return ok;
}

std::string clsGestorMensajes::strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                                          const std::string& p_strIdioma) const
{
    std::string text;
    platform::guarded("Obtener Mensaje", [&] {
        std::string idioma = runtime::trimUpper(p_strIdioma);
        if (idioma != "E") idioma = "C";
        text = runtime::trim(m_objTablaMensajes.strMensaje(runtime::trimUpper(p_strTipo), runtime::trimUpper(p_strCodigo), idioma));
    });
    return text;
}

}  // namespace printservices
