/*
 * Copies two tables from one database into another with one INSERT ... SELECT each, run on the
 * destination and reading the source through an IN clause. The source is opened first, only to
 * learn its column names, and closed before the destination is opened. Failures other than refused
 * rows are thrown as platform::Failure inside the guarded block, which turns them into false, and
 * the counts reach the caller through one result that is zeroed on failure.
 */
#include "transfer/TraspasoEjercicioAnterior.h"

#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/Definitions.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowRefusal.h"
#include "platform/db/ScopedTransaction.h"
#include "runtime/Text.h"

#include <vector>

namespace transfer {

namespace {

constexpr const char* kTitulo = "Recuperar Año Anterior";

std::int64_t contar(db::Database& base, const std::string& sql)
{
    db::Recordset rs;
    db::Error error;
    std::int64_t n = 0;
    if (base.openRecordset(sql, rs, error, db::RecordsetType::ForwardOnly) && !rs.isEOF()) rs.int64(0, n);
    return n;
}

}  // namespace

bool booRecuperarAñoAnterior(const std::string& p_strBaseDatosAnterior, const std::string& p_strBaseDestino,
                             ResultadoTraspaso* p_objResultado)
{
    ResultadoTraspaso resultado;
    // A blank path counts as success with zero counts, before either database is touched.
    if (runtime::trim(p_strBaseDatosAnterior).empty()) {
        if (p_objResultado) *p_objResultado = resultado;
        return true;
    }
    bool ok = platform::guarded(kTitulo, [&] {
        // Held exclusively while it is read, so nothing changes it meanwhile.
        db::Database anterior;
        db::Error error;
        if (!anterior.open(p_strBaseDatosAnterior, {.exclusive = true, .readOnly = true}, error))
            throw platform::Failure(error.description);
        // One column list per table, in the order the second loop takes them by index. Naming the
        // columns pairs them by name, so the two years' tables may order them differently.
        std::vector<std::string> columnas;
        for (const char* tabla : {"PERSONAS", "DECLARANTES"}) {
            db::TableDef definicion;
            if (!anterior.tableDef(tabla, definicion, error)) throw platform::Failure(error.description);
            std::string lista;
            for (const db::FieldDef& campo : definicion.fields)
                lista += (lista.empty() ? "" : ", ") + db::quoteSqlName(campo.name);
            columnas.push_back(lista);
        }
        anterior.close();

        // This year's database is held exclusively too, and both tables go
        // in one transaction: a write that fails leaves it as it was. A table
        // whose rows a key refuses keeps none of them, and the next follows.
        db::Database destino;
        if (!destino.open(p_strBaseDestino, {.exclusive = true, .readOnly = false}, error))
            throw platform::Failure(error.description);
        db::ScopedTransaction transaccion(destino, error);
        if (!transaccion.isActive()) throw platform::Failure(error.description);
        const std::string enAnterior = " IN " + db::quoteSqlText(p_strBaseDatosAnterior);
        std::size_t i = 0;
        for (const char* tabla : {"PERSONAS", "DECLARANTES"}) {
            const std::string& lista = columnas[i++];
            const std::string nombre = db::quoteSqlName(tabla);
            // Counted before the insert, over the same source: 120 rows there and 115 added give 5
            // left as they were.
            const std::int64_t total = contar(destino, "SELECT COUNT(*) FROM " + nombre + enAnterior);
            std::int64_t añadidas = 0;
            if (!destino.execute("INSERT INTO " + nombre + " (" + lista + ") SELECT " + lista + " FROM " + nombre +
                                     enAnterior + " WHERE NIF NOT IN (SELECT NIF FROM " + nombre + ")",
                                 error, &añadidas)) {
                if (!db::isRowRefusal(error)) throw platform::Failure(error.description);
                platform::MsgBox(error.description, platform::vb::Information, kTitulo);
                // The counts of the refused table stay zero, and the transaction stays open for
                // the next table and the commit.
                continue;
            }
            if (std::string(tabla) == "PERSONAS") {
                resultado.lngPersonas = añadidas;
                resultado.lngPersonasExistentes = total - añadidas;
            } else {
                resultado.lngDeclarantes = añadidas;
                resultado.lngDeclarantesExistentes = total - añadidas;
            }
        }
        if (!transaccion.commit(error)) throw platform::Failure(error.description);
        return true;
    });
    // PERSONAS may already have its counts when DECLARANTES or the commit fails; they are dropped,
    // since nothing was kept.
    if (!ok) resultado = {};
    if (p_objResultado) *p_objResultado = resultado;
    return ok;
}

}  // namespace transfer
