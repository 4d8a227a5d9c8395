// The change of a tax identifier over the registered tables, in one
// transaction with what follows it.
#include "declarants/clsModNifPublica.h"

#include "base/QLG_BAS.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/JetError.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"
#include "runtime/Text.h"

namespace declarants {
namespace {

// Moves rows from one identifier to another inside a single transaction. booModificacionNif first
// finds out whether the new NIF is registered, which decides between clearing a leftover person
// row and asking the user. It then runs the main update, copying the person row through
// booDuplicarRegistro if the database demands one, and after that the optional extra statement and
// the follower, and commits. The small helpers here quote names and bind values, so that
// identifiers go into the SQL text while data travels as parameters.
std::string name(const std::string& identifier) { return db::quoteSqlName(identifier); }

// The rows of a statement with its values bound, read forward-only.
bool query(db::Database& database, const std::string& sql, const std::vector<runtime::Variant>& values,
           db::Recordset& rs, db::Error& error)
{
    db::Statement statement;
    if (!database.prepare(sql, statement, error)) return false;
    // Parameters count from 1 while the vector counts from 0.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!statement.bind(static_cast<int>(i) + 1, values[i], error)) return false;
    return database.openRecordset(statement, rs, error, db::RecordsetType::ForwardOnly);
}

bool run(db::Database& database, const std::string& sql, const std::vector<runtime::Variant>& values,
         db::Error& error)
{
    return QLG_BAS::booEjecutarEnlazado(database, sql, values, &error);
}

// False means that the query failed, not that there is no row; the answer is in found, which is
// left as it was on failure.
bool exists(db::Database& database, const std::string& sql, const std::vector<runtime::Variant>& values,
            bool& found, db::Error& error)
{
    db::Recordset rs;
    if (!query(database, sql, values, rs, error)) return false;
    found = !rs.isEOF();
    return true;
}

}  // namespace

bool clsModNifPublica::booAgregarTabla(const std::string& p_strTabla, const std::string& p_strCampoNif)
{
    return platform::guarded("Agregar Tabla", [&] {
        colTablas.push_back({p_strTabla, p_strCampoNif});
        return true;
    });
}

// Reads the whole row with SELECT * and builds the INSERT from the columns found, so it does not
// depend on the person table's layout. It opens no transaction: called from booModificacionNif,
// the copy is rolled back with the rest.
bool clsModNifPublica::booDuplicarRegistro(db::Database& p_Dtb, const std::string& p_strNif,
                                           const std::string& p_strNifNuevo)
{
    return platform::guarded("", [&] {
        db::Recordset rs;
        db::Error error;
        if (!query(p_Dtb, "SELECT * FROM " + name(strTablaPersonas) + " WHERE " + name(strCampoNifPersonas) + " = ?",
                   {runtime::Variant(p_strNif)}, rs, error))
            throw platform::Failure(error.description, static_cast<int>(error.number));
        if (rs.isEOF()) return false;
        std::string columns, marks;
        std::vector<runtime::Variant> values;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            runtime::Variant value = rs.field(i);
            // The NIF column is recognised without regard to case or outer spaces, and is the one
            // value that changes in the copy.
            if (runtime::trimUpper(rs.fieldName(i)) == runtime::trimUpper(strCampoNifPersonas))
                value = runtime::Variant(p_strNifNuevo);
            else if (value.isNull() || (value.stringPtr() && value.stringPtr()->empty()))
                value = runtime::Variant::makeNull();
            columns += (i ? ", " : "") + name(rs.fieldName(i));
            marks += i ? ", ?" : "?";
            values.push_back(value);
        }
        // All values are already held in the vector, so the reader can be closed before writing to
        // the table it was reading.
        rs.close();
        if (!run(p_Dtb, "INSERT INTO " + name(strTablaPersonas) + " (" + columns + ") VALUES (" + marks + ")", values,
                 error))
            throw platform::Failure(error.description, static_cast<int>(error.number));
        return true;
    });
}

bool clsModNifPublica::booModificacionNif(const std::string& p_strTabla, const std::string& p_strCampoNif,
                                          const std::string& p_strMensajeDup, const std::string& p_strNifAnterior,
                                          const std::string& p_strNifNuevo, db::Database& p_Dtb,
                                          std::string& p_strMensaje, const std::string& p_strCampo,
                                          const runtime::Variant& p_varValor, const std::string& p_strCampoMarcaError,
                                          const runtime::Variant& p_varValorErrorNif, bool& p_booExistente)
{
    p_strMensaje.clear();
    p_booExistente = false;
    db::Error error;
    // Once this succeeds, each return below either goes through fail or follows the commit, so the
    // transaction is not left open. A new early exit has to use fail too.
    if (!p_Dtb.beginTrans(error)) {
        p_strMensaje = error.description;
        return false;
    }
    bool filesTouched = false;
    // Takes the rows back before the files. The rollback has an error of its own because message
    // may refer to error.description, which must survive until it is copied to the caller.
    const auto fail = [&](const std::string& message) {
        db::Error ignored;
        p_Dtb.rollback(ignored);
        if (filesTouched && objSeguidor) objSeguidor->Deshacer();
        p_strMensaje = message;
        return false;
    };

    // Is the new NIF registered in any of the tables?
    bool registered = false;
    for (const Tabla& table : colTablas) {
        if (!exists(p_Dtb, "SELECT " + name(table.campo) + " FROM " + name(table.tabla) + " WHERE " + name(table.campo) + " = ?",
                    {runtime::Variant(p_strNifNuevo)}, registered, error))
            return fail(error.description);
        // Stopping at the first hit is needed: the next table's lookup would overwrite registered
        // with its own answer.
        if (registered) break;
    }
    const std::string personNif = name(strCampoNifPersonas);
    if (!registered) {
        // No registered table uses the new NIF, so a person row under it is a leftover. Removing
        // it makes room for the copy of the old person; otherwise the moved rows would take on the
        // leftover's name.
        if (!run(p_Dtb, "DELETE FROM " + name(strTablaPersonas) + " WHERE " + personNif + " = ?",
                 {runtime::Variant(p_strNifNuevo)}, error))
            return fail(error.description);
    } else {
        db::Recordset rs;
        std::string stored;
        if (query(p_Dtb, "SELECT " + name(strCampoNombrePersonas) + " FROM " + name(strTablaPersonas) + " WHERE " +
                             personNif + " = ?",
                  {runtime::Variant(p_strNifNuevo)}, rs, error) &&
            !rs.isEOF())
            rs.text(0, stored);
        stored = runtime::trim(stored);
        // Without a stored name there is nobody to show, so the change goes on without a question
        // and p_booExistente stays false.
        if (!stored.empty()) {
            const int answer = platform::MsgBox(strMSG_NifCoincidente + "\r\n\r\n" + p_strNifNuevo + " - " + stored +
                                                    "\r\n\r\n" + strMSG_DeseaContinuar,
                                                platform::vb::YesNoCancel | platform::vb::Question,
                                                "Ardenako Kontseilua");
            // No and Cancel both end the change, with an empty message so that the caller has
            // nothing to report.
            if (answer != platform::vb::Yes) return fail("");
            // Set before the update runs, so it can be true even though the change fails later; it
            // tells that the user accepted an existing NIF.
            p_booExistente = true;
        }
    }

    // The main update, with its optional condition and error mark.
    std::string sql = "UPDATE " + name(p_strTabla) + " SET " + name(p_strCampoNif) + " = ?";
    std::vector<runtime::Variant> values{runtime::Variant(p_strNifNuevo)};
    std::string where = " WHERE " + name(p_strCampoNif) + " = ?";
    // These values are kept apart from those of the SET part because the same condition serves
    // both the mark's lookup and the update.
    std::vector<runtime::Variant> whereValues{runtime::Variant(p_strNifAnterior)};
    if (!runtime::trim(p_strCampo).empty()) {
        where += " AND " + name(p_strCampo) + " = ?";
        whereValues.push_back(p_varValor);
    }
    if (!runtime::trim(p_strCampoMarcaError).empty()) {
        bool marked = false;
        std::vector<runtime::Variant> markValues = whereValues;
        markValues.push_back(p_varValorErrorNif);
        if (!exists(p_Dtb, "SELECT " + name(p_strCampoNif) + " FROM " + name(p_strTabla) + where + " AND " +
                               name(p_strCampoMarcaError) + " = ?",
                    markValues, marked, error))
            return fail(error.description);
        // The mark is cleared only if a matching row holds exactly the given error value, so marks
        // for other errors stay. NULL is written into the text and adds no parameter.
        if (marked) sql += ", " + name(p_strCampoMarcaError) + " = NULL";
    }
    sql += where;
    // Values must follow the order of the question marks, SET before WHERE. With an extra
    // condition the list is new NIF, old NIF, p_varValor, for "SET nif = ? WHERE nif = ? AND field
    // = ?".
    values.insert(values.end(), whereValues.begin(), whereValues.end());
    if (!run(p_Dtb, sql, values, error)) {
        if (error.number == db::jet::DuplicateKey) return fail(p_strMensajeDup);
        if (error.number != db::jet::RelatedRecordRequired) return fail(error.description);
        // The update was refused because the new NIF has no person row yet, so the old person is
        // copied under it and the same statement is tried once more. Trying the update first
        // avoids a copy when the person already exists.
        if (!booDuplicarRegistro(p_Dtb, p_strNifAnterior, p_strNifNuevo)) return fail("");
        error = {};
        if (!run(p_Dtb, sql, values, error)) {
            const bool known = error.number == db::jet::DuplicateKey || error.number == db::jet::RelatedRecordRequired;
            // A second refusal for either of the two known reasons gives an empty message; other
            // errors keep their description.
            return fail(known ? "" : error.description);
        }
    }
    // strTablaUpdate only switches this step on; the statement comes whole from strUpdateExtra. A
    // duplicate key or a missing related row is tolerated here, while other errors undo the entire
    // change.
    if (!runtime::trim(strTablaUpdate).empty() && !runtime::trim(strUpdateExtra).empty()) {
        error = {};
        if (!p_Dtb.execute(strUpdateExtra, error) && error.number != db::jet::DuplicateKey &&
            error.number != db::jet::RelatedRecordRequired)
            return fail(error.description);
    }
    if (objSeguidor) {
        // Set before the call because the follower may fail after moving some of its files, and
        // those have to go back as well.
        filesTouched = true;
        std::string message;
        if (!objSeguidor->booAplicar(p_Dtb, p_strNifAnterior, p_strNifNuevo, message)) return fail(message);
    }
    error = {};
    // A failed commit also goes through fail, so files already renamed return to their old names
    // along with the rows.
    if (!p_Dtb.commitTrans(error)) return fail(error.description);
    return true;
}

}  // namespace declarants
