// The import marks of a database and the marks file of the print module.

#include "importer/clsGestorMarImpTQ.h"

#include "base/FileFailure.h"
#include "base/QLG_BAS.h"
#include "platform/CodePage.h"
#include "platform/ComponentRegistry.h"
#include "platform/Failure.h"
#include "platform/IniDocument.h"
#include "platform/IniFile.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <cerrno>
#include <cstdio>

namespace {

// Both names must stay in capitals: booComprobarBD compares them with names put through trimUpper,
// so a small letter here would never match and an existing table would count as absent. The SQL
// below spells the same names out, so a rename touches both.
constexpr const char* kTabla = "MARCAS_IMPORTACION";
constexpr const char* kCampo = "IDENTIFICADOR";

// Raises ObjectNotSet for a null pointer or a closed database. The operations call it inside their
// guarded block, so the failure ends the block and the operation answers with its starting false.
db::Database& abierta(db::Database* p_Dtb)
{
    if (!p_Dtb || !p_Dtb->isOpen()) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *p_Dtb;
}

// A failing statement is no failure to show: the operation answers false.
bool ejecutar(db::Database& database, const std::string& sql, const std::vector<runtime::Variant>& valores)
{
    return QLG_BAS::booEjecutarEnlazado(database, sql, valores);
}

// MARCAS_IMPORTACION_ANTERIOR, or with "_2", "_3"... when a table holds it.
std::string nombreLibreApartada(db::Database& database)
{
    // The suffix is put on the fixed name afresh each round, so suffixes never pile up. With
    // MARCAS_IMPORTACION_ANTERIOR and its "_2" both taken, the loop tries "_2", then "_3", and
    // returns "_3".
    std::string name = importer::kTablaMarcasAnterior;
    for (int n = 2; database.hasTable(name); ++n)
        name = std::string(importer::kTablaMarcasAnterior) + "_" + std::to_string(n);
    return name;
}

}  // namespace

bool clsGestorMarImpTQ::booMarcar(const std::string& p_strIdentificador, db::Database* p_Dtb)
{
    const std::string id = runtime::trimUpper(p_strIdentificador);
    // An empty identifier counts as done here and in booDesMarcar, while booMarcado answers false
    // for it: it can never be a mark.
    if (id.empty()) return true;
    bool ok = false;
    platform::guarded("booMarcar", [&] {
        // The column holds 50 characters: a longer identifier cannot be
        // stored. Each mark is a line of the marks file, so one that would
        // break the line would write a second mark. Either is refused with
        // its reason, storing nothing.
        if (platform::IniDocument::breaksLines(id))
            throw platform::Failure(runtime::systemText("importer.markBreaksLine", {id}));
        // The limit is in characters, not bytes, so accented letters that take two bytes in UTF-8
        // count once. It must agree with the field size set in booComprobarBD.
        if (runtime::charCount(id) > 50) throw platform::Failure(runtime::systemText("importer.markTooLong", {id}));
        db::Database& database = abierta(p_Dtb);
        // Deleting first keeps one row per identifier however often it is marked, since the table
        // made in booComprobarBD declares no unique index. The insert runs only if the delete
        // succeeded.
        ok = ejecutar(database, "DELETE FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?", {id}) &&
             ejecutar(database, "INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES (?)", {id});
    });
    return ok;
}

// The identifier goes through the same trimming and capitals as in booMarcar, or it would miss the
// stored row. By prefix, " ab " becomes "AB" and the first 2 characters of a row are compared with
// it: "AB" and "AB12" go, "A" and "CAB" stay. The prefix form also raises the column to capitals,
// so it reaches rows written in small letters by other means.
bool clsGestorMarImpTQ::booDesMarcar(const std::string& p_strIdentificador, db::Database* p_Dtb,
                                     bool p_booTodosLosQueComiencenPor)
{
    const std::string id = runtime::trimUpper(p_strIdentificador);
    if (id.empty()) return true;
    bool ok = false;
    platform::guarded("booDesMarcar", [&] {
        db::Database& database = abierta(p_Dtb);
        // The prefix is compared as text, so "%", "*" or "_" in it match
        // only themselves.
        ok = p_booTodosLosQueComiencenPor
                 ? ejecutar(database, "DELETE FROM MARCAS_IMPORTACION WHERE UCase(Left(IDENTIFICADOR, ?)) = ?",
                            {runtime::Variant(static_cast<std::int32_t>(runtime::charCount(id))), id})
                 : ejecutar(database, "DELETE FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?", {id});
    });
    return ok;
}

bool clsGestorMarImpTQ::booMarcado(const std::string& p_strIdentificador, db::Database* p_Dtb)
{
    const std::string id = runtime::trimUpper(p_strIdentificador);
    if (id.empty()) return false;
    bool found = false;
    platform::guarded("booMarcado", [&] {
        db::Database& database = abierta(p_Dtb);
        db::Statement statement;
        db::Recordset rs;
        db::Error error;
        // A statement that cannot be prepared, bound or opened leaves found at false, so a caller
        // cannot tell a database without the table from an identifier without a mark.
        if (!database.prepare("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?", statement,
                              error) ||
            !statement.bindText(1, id, error) ||
            !database.openRecordset(statement, rs, error, db::RecordsetType::ForwardOnly))
            return;
        // A recordset that is at its end right after opening has no rows, so no record needs to be
        // read.
        found = !rs.isEOF();
    });
    return found;
}

// True means the table is there with its column, either found so or just created. False covers a
// refused question, a failed rename, a failed creation and a raised failure.
bool clsGestorMarImpTQ::booComprobarBD(db::Database* p_Dtb)
{
    bool result = false;
    platform::guarded("booComprobarBD", [&] {
        db::Database& database = abierta(p_Dtb);
        db::Error error;
        std::vector<std::string> names;
        platform::check(database.tableNames(names, error), error);
        // Keeps the table's name as the database spells it, since the match ignores case but the
        // definition lookup and the rename need the real name.
        std::string existing;
        for (const std::string& name : names)
            if (runtime::trimUpper(name) == kTabla) existing = name;
        if (!existing.empty()) {
            db::TableDef table;
            platform::check(database.tableDef(existing, table, error), error);
            // Only the column's name is looked at: a column of another type or size is accepted as
            // it is.
            for (const db::FieldDef& field : table.fields)
                if (runtime::trimUpper(field.name) == kCampo) {
                    result = true;
                    return;
                }
            // The old table keeps its rows under a free name of its own: the
            // user's data is never dropped, and a later check finds a name too.
            const std::string aside = nombreLibreApartada(database);
            const int answer = platform::MsgBox(runtime::systemText("importer.tableExists", {kTabla, kCampo, aside}),
                                                platform::vb::YesNo + platform::vb::Question);
            if (answer != platform::vb::Yes) return;
            // The rename has to come before createTable, because it frees the name that the new
            // table takes.
            if (!database.execute(std::string("ALTER TABLE ") + db::quoteSqlName(existing) + " RENAME TO " +
                                      db::quoteSqlName(aside),
                                  error)) {
                platform::MsgBox(runtime::systemText("importer.cannotSetTableAside", {kTabla, aside}),
                                 platform::vb::Information);
                return;
            }
        }
        // Reached when no marks table existed or when the old one has just been renamed.
        db::TableDef table;
        table.name = kTabla;
        db::FieldDef field;
        field.name = kCampo;
        field.type = db::FieldType::Text;
        field.size = 50;
        table.fields.push_back(field);
        if (!database.createTable(table, error)) {
            platform::MsgBox(runtime::systemText("importer.cannotCreateTable"), platform::vb::Information);
            return;
        }
        result = true;
    });
    return result;
}

bool clsGestorMarImpTQ::booGenerarFicheroMarcas(db::Database* p_Dtb, const std::string& p_strFicheroMarcas,
                                                const std::string& p_strFicheroParametros)
{
    bool ok = false;
    platform::guarded("booGenerarFicheroMarcas", [&] {
        db::Database& database = abierta(p_Dtb);
        db::Recordset rs;
        db::Error error;
        // The query is opened before the file: "wb" empties an existing marks file, so a query
        // that fails leaves the earlier file as it was.
        platform::check(database.openRecordset("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION ORDER BY IDENTIFICADOR",
                                               rs, error, db::RecordsetType::ForwardOnly),
                        error);
        // Binary mode keeps the "\r\n" written below as it is; text mode on Windows would turn it
        // into CR CR LF.
        std::FILE* file = std::fopen(p_strFicheroMarcas.c_str(), "wb");
        if (!file) throw base::fileFailure(errno, p_strFicheroMarcas);
        bool written = true;
        while (!rs.isEOF()) {
            std::string value;
            if (!rs.isNull(0) && rs.text(0, value)) {
                value = runtime::trimUpper(value);
                // A row of an older table may hold a line break: it is no mark.
                if (!value.empty() && !platform::IniDocument::breaksLines(value)) {
                    const std::string line = platform::fromUtf8Lossy(platform::CodePage::Ansi, value) + "\r\n";
                    // The write stands before "&& written", so later rows are still written after
                    // a failure, yet one short write keeps the flag false to the end.
                    written = std::fwrite(line.data(), 1, line.size(), file) == line.size() && written;
                }
            }
            // The file is a bare handle that nothing else closes, so it is closed before the
            // failure leaves the block.
            if (!rs.moveNext(error)) {
                std::fclose(file);
                platform::raiseFailure(error);
            }
        }
        // Closing flushes the last buffer, so a full disk may show only here. The call stands
        // first so that the file is closed even when an earlier write failed.
        written = std::fclose(file) == 0 && written;
        if (!written) throw base::fileFailure(EIO, p_strFicheroMarcas);
        // The path is recorded only once the file is complete. A failure to record it does not
        // change the result, which speaks for the marks file alone.
        platform::quietly([&] {
            platform::IniFile::writeString(p_strFicheroParametros, "XUQ", "FicheroMarcasImportacion",
                                           p_strFicheroMarcas);
        });
        ok = true;
    });
    return ok;
}

namespace importer {

void registerComponents()
{
    platform::ComponentRegistry::registerClassUnder<clsGestorMarImpTQ>({"Rutvel"}, "clsGestorMarImpTQ");
}

}  // namespace importer
