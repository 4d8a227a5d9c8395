// Counterpart queries of a book database. Filters are bound as parameters
// with their pattern characters escaped; table names and the temporary path
// of a rebuild go through the database layer's quoting; rows are copied into
// the template by column name. The book database is replaced only once every
// statement of a rebuild ran, by a rename beside it.
#include "bookswindow/clsGDI.h"

#include <filesystem>
#include <system_error>

#include "base/FileFailure.h"
#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "platform/db/JetSql.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace bookswindow {

namespace {

// Searches the counterparts of a book database and rebuilds that database from a template when a
// stored query is absent. The constructor fills a catalogue tying each book name to its query and
// data table. Both searches look the name up there: one reads the query with LIKE filters, the
// other the table with exact values. The check walks the same catalogue, adds the query named
// here, and hands over to the rebuild if one is lacking. The rebuild fills a temporary copy of the
// template, so a failure before the final rename leaves the book database as it was.
constexpr const char* ConsultaActualizacion = "ACTUALIZACION DI_LF_OPI_IGIC";

}  // namespace

clsGDI::clsGDI()
{
    // Each of these calls adds two entries, the book and its _IGIC twin, so four calls give eight.
    AgregarObjeto("LF_BIN", "DI_LF_BIN", "XUQTDAT_LF_BIN", false);
    AgregarObjeto("LF_EXP", "DI_LF_EXP", "XUQTDAT_LF_EXP", false);
    AgregarObjeto("LF_OPI", "DI_LF_OPI", "XUQTDAT_LF_OPI", false);
    AgregarObjeto("LF_REC", "DI_LF_REC", "XUQTDAT_LF_REC", false);
    // Pasted as it stands into the SELECT of booObtenerDatos, so it must stay a valid
    // comma-separated column list.
    m_strCampos = "COM_NUM_ID, COM_NIF, COM_NIF_REPRESENTANTE, COM_NOMBRE, COM_PAIS, COM_CLAVE_ID";
}

void clsGDI::AgregarObjeto(const std::string& p_strObjeto, const std::string& p_strConsulta,
                           const std::string& p_strTabla, bool p_booIGIC)
{
    m_libros.push_back({p_strObjeto, p_strConsulta, p_strTabla});
    // The nested call passes true, which ends the recursion after one twin: LF_BIN also adds
    // LF_BIN_IGIC with DI_LF_BIN_IGIC and XUQTDAT_LF_BIN_IGIC.
    if (!p_booIGIC) AgregarObjeto(p_strObjeto + "_IGIC", p_strConsulta + "_IGIC", p_strTabla + "_IGIC", true);
}

// The reference points into m_libros, which only the constructor fills, so it holds as long as the
// object does. An unknown name raises, so callers look it up inside their guarded block.
const clsGDI::Libro& clsGDI::libro(const std::string& p_strObjeto) const
{
    for (const Libro& entry : m_libros)
        if (runtime::equalsNoCase(entry.OBJETO, runtime::trim(p_strObjeto))) return entry;
    platform::raiseFailure(5);  // not in the catalogue, as a keyed lookup fails
}

std::string clsGDI::strPatronContiene(const std::string& p_strTexto)
{
    std::string pattern = "*";
    for (char c : p_strTexto) {
        // A bracketed character matches only itself, so A*1 becomes *A[*]1*. A closing bracket
        // needs no such care, as it has a special meaning only after an opening one.
        if (c == '*' || c == '?' || c == '#' || c == '[')
            pattern += std::string("[") + c + "]";
        else
            pattern += c;
    }
    return pattern + "*";
}

void clsGDI::RecuperarDatos(db::Database* p_Dtb, const std::string& p_strObjeto,
                            const std::string& p_strIdentificacion, const std::string& p_strNombre,
                            runtime::Collection& p_colDatos, bool& p_booDemasiadosRegistros)
{
    p_booDemasiadosRegistros = false;
    platform::guarded("RecuperarDatos", [&] {
        const Libro& entry = libro(p_strObjeto);
        std::string sql = "SELECT * FROM " + db::quoteSqlName(entry.CONSULTA) +
                          " WHERE IDENTIFICACION IS NOT NULL AND COM_NOMBRE IS NOT NULL";
        // Each filter adds its question mark and its value together, which keeps the values in the
        // order of the marks.
        std::vector<runtime::Variant> parameters;
        if (!p_strIdentificacion.empty()) {
            sql += " AND IDENTIFICACION LIKE ?";
            parameters.emplace_back(strPatronContiene(p_strIdentificacion));
        }
        if (!p_strNombre.empty()) {
            sql += " AND COM_NOMBRE LIKE ?";
            parameters.emplace_back(strPatronContiene(p_strNombre));
        }
        sql += " ORDER BY COM_NOMBRE";
        db::Statement statement;
        QLG_BAS::booConsultaBaseDatos(p_Dtb, p_colDatos, statement, sql, parameters, MaximoRegistros);
        // Assigned last, so a failure on the way leaves the flag false. Exactly 3000 matches also
        // set it, since the limit hides whether more exist.
        p_booDemasiadosRegistros = p_colDatos.count() == MaximoRegistros;
    });
}

bool clsGDI::booObtenerDatos(db::Database* p_Dtb, const std::string& p_strObjeto, std::int32_t p_lngClaveID,
                             const std::string& p_strIdentificacion, const std::string& p_strNombre,
                             runtime::Collection& p_colDatos)
{
    return platform::guarded("booObtenerDatos", [&] {
        const Libro& entry = libro(p_strObjeto);
        // The kind is an integer and can go into the text directly; the two texts are bound in the
        // order of their marks, name first and identification second.
        const std::string sql = "SELECT " + m_strCampos + " FROM " + db::quoteSqlName(entry.TABLA) +
                                " WHERE COM_NOMBRE = ? AND COM_CLAVE_ID = " + std::to_string(p_lngClaveID) + " AND " +
                                (p_lngClaveID == 1 ? "COM_NIF" : "COM_NUM_ID") + " = ?";
        // Rows land in a local collection first, so p_colDatos gains a row only when one was
        // found. No match gives false without raising a failure.
        runtime::Collection rows;
        db::Statement statement;
        if (!QLG_BAS::booConsultaBaseDatos(p_Dtb, rows, statement, sql, {p_strNombre, p_strIdentificacion}, 1))
            return false;
        if (rows.count() != 1) return false;
        runtime::Variant row;
        rows.item(1, row);
        runtime::Error error;
        platform::check(p_colDatos.add(row, &error), error);
        return true;
    });
}

bool clsGDI::booComprobarTablasGDI(const std::string& p_strBD, const std::string& p_strBD_Modelo)
{
    bool rebuild = false;
    // The database object lives inside this block, so it is gone before booReconstruir opens and
    // replaces the same file.
    const bool opened = platform::guarded("booComprobarTablasGDI", [&] {
        db::Database database;
        db::Error error;
        platform::check(database.open(p_strBD, {true, true}, error), error);
        for (const Libro& entry : m_libros) {
            if (!database.hasQuery(entry.CONSULTA)) {
                rebuild = true;
                break;
            }
        }
        if (!database.hasQuery(ConsultaActualizacion)) rebuild = true;
    });
    // A database that could not be opened is reported as a failure and not rebuilt.
    if (!opened) return false;
    if (!rebuild) return true;
    return booReconstruir(p_strBD, p_strBD_Modelo);
}

bool clsGDI::booReconstruir(const std::string& p_strBD, const std::string& p_strBD_Modelo)
{
    const std::string temporal = QLG_FIC::strRutaCorta(QLG_BAS::strFicheroTemporal("XUQ"));
    bool ok = !temporal.empty() && QLG_FIC::booCopiarFichero(p_strBD_Modelo, temporal);
    if (ok) {
        ok = platform::guarded("booComprobarTablasGDI", [&] {
            db::Database database;
            db::Error error;
            platform::check(database.open(p_strBD, {true, false}, error), error);
            std::vector<std::string> tables;
            platform::check(database.tableNames(tables, error), error);
            std::vector<std::string> statements;
            // In Jet SQL an IN clause names another database file: DELETE and INSERT act on the
            // temporary copy, while the SELECT reads the open book database.
            const std::string in = " IN " + db::quoteSqlText(temporal);
            for (const std::string& table : tables) {
                const std::string name = runtime::trimUpper(table);
                // Tables outside this choice stay as the template brings them.
                if (name.rfind("XUQTDAT_", 0) != 0 && name != "PROPIEDADES") continue;
                db::TableDef definition;
                platform::check(database.tableDef(table, definition, error), error);
                std::string columns;
                // The same list serves both halves of the INSERT, so the two tables may order
                // their columns differently. A template column unknown to the book table is left
                // to its default; a book column unknown to the template makes the statement fail
                // and ends the rebuild.
                for (const db::FieldDef& field : definition.fields)
                    columns += (columns.empty() ? "" : ", ") + db::quoteSqlName(field.name);
                // Emptying the table first keeps the template's own rows from mixing with the
                // copied ones.
                statements.push_back("DELETE FROM " + db::quoteSqlName(name) + in);
                statements.push_back("INSERT INTO " + db::quoteSqlName(name) + in + " (" + columns + ") SELECT " +
                                     columns + " FROM " + db::quoteSqlName(name));
            }
            for (const std::string& statement : statements)
                if (!QLG_BAS::booBAS_Ejecutar(&database, statement)) return false;
            return true;
        });
    }
    // A second guarded block, so that the database object of the copying step has gone out of
    // scope before its file is replaced.
    if (ok) {
        ok = platform::guarded("booComprobarTablasGDI", [&] {
            // A copy beside the book database, then one rename over it.
            const std::string beside = p_strBD + ".XUQ";
            if (!QLG_FIC::booCopiarFichero(temporal, beside)) return false;
            std::error_code ec;
            // The temporary folder may lie on another volume, which a rename cannot cross; the
            // copy in the same directory avoids that.
            std::filesystem::rename(beside, p_strBD, ec);
            if (ec) {
                QLG_FIC::booBorrarFichero(beside);
                throw base::fileFailure(ec, p_strBD);
            }
            return true;
        });
    }
    // Reached after success and failure alike, because the guarded blocks turn a raised failure
    // into a false ok.
    QLG_FIC::booBorrarFichero(temporal);
    return ok;
}

}  // namespace bookswindow
