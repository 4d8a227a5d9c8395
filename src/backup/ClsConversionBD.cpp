// The conversion of the user database: the table list, the layout version of
// a file and the carry-over of the data into a database of a newer layout.

#include "backup/ClsConversionBD.h"

#include "backup/ClsLLamarInforme.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "platform/FailureCause.h"

#include "backup/clsFicTemporal.h"
#include "base/QLG_FIC.h"
#include "platform/ComponentRegistry.h"
#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <cerrno>
#include <filesystem>

namespace {

constexpr const char* kTituloAgregar = "booAgregarTabla";
constexpr const char* kTituloVersion = "Nueva Versión";
constexpr const char* kTituloTraspasar = "Transpasar Datos";
constexpr const char* kTituloComprobar = "booComprobarTablas";
constexpr const char* kTituloCopia = "Copia Registro de Tablas";

void informar(const std::string& texto, const std::string& titulo = {})
{
    platform::MsgBox(texto, platform::vb::Information, titulo);
}

}  // namespace

ClsConversionBD::ClsConversionBD() = default;

// Normalises the name it is given, so " clientes " matches a stored "CLIENTES"; the stored side
// needs no treatment because booAgregarTabla keeps names already trimmed and in capitals.
bool ClsConversionBD::booTablaConsignada(const std::string& p_strTabla) const
{
    const std::string name = runtime::trimUpper(p_strTabla);
    for (const Tabla& tabla : m_tablas)
        if (tabla.strTabla == name) return true;
    return false;
}

// Duplicates are refused because booComprobarTablas compares the number of registered tables with
// the number in the file: "Clientes" and "CLIENTES" would count as two for one table, and the copy
// would also empty and fill that table twice.
bool ClsConversionBD::booAgregarTabla(const std::string& p_strTabla, bool p_booTraspasarDatos)
{
    const std::string name = runtime::trimUpper(p_strTabla);
    // This runs before the duplicate test, so even a refused registration turns the table check
    // back on. A caller who wants the check skipped must set the flag after the last registration.
    booTransferirTodas = false;
    if (booTablaConsignada(name)) {
        // Two boxes follow each other: the failure itself, then the message that carries the
        // repeated table's name.
        platform::showFailure(platform::Failure(runtime::systemText("runtime.keyAlreadyAssociated")), kTituloAgregar);
        platform::MsgBox(runtime::systemText("backup.tableRepeated", {name}), platform::vb::OKOnly);
        return false;
    }
    m_tablas.push_back({name, p_booTraspasarDatos});
    return true;
}

// The result is assigned as the last step inside the guard, so any failure on the way leaves the
// initial 0.
std::int32_t ClsConversionBD::lngVersionBD(const std::string& p_strBD)
{
    if (!QLG_FIC::booExisteFichero(p_strBD)) {
        informar(runtime::systemText("backup.versionFileMissing", {p_strBD}), kTituloVersion);
        return 0;
    }
    std::int32_t version = 0;
    platform::guarded(kTituloVersion, [&] {
        db::Database database;
        db::Error error;
        platform::check(database.open(p_strBD, {false, true}, error), error);
        db::Recordset rs;
        platform::check(database.openRecordset("SELECT MAX(NUMERO) FROM T_VERSION", rs, error,
                                               db::RecordsetType::ForwardOnly),
                        error);
        std::int64_t value = 0;
        // MAX over an empty table still gives one row, holding NULL, so an empty T_VERSION is
        // caught by the null test and not by the end-of-rows test.
        if (rs.isEOF() || rs.isNull(0) || !rs.int64(0, value)) platform::raiseFailure(runtime::err::InvalidUseOfNull);
        // The value is read in 64 bits and tested before it is narrowed; 2147483648 raises an
        // overflow here where the cast would otherwise change the number.
        if (value < INT32_MIN || value > INT32_MAX) platform::raiseFailure(runtime::err::Overflow);
        version = static_cast<std::int32_t>(value);
    });
    return version;
}

// Tests equality of two sets in two steps: every table of the file must be registered, and the
// counts must agree. With A, B and C registered, a file holding A and D fails at D, while a file
// holding A and B passes the loop and fails on 2 against 3.
bool ClsConversionBD::booComprobarTablas(const std::string& p_strBD)
{
    if (!QLG_FIC::booExisteFichero(p_strBD)) {
        informar(runtime::systemText("backup.fileMissing", {p_strBD}));
        return false;
    }
    return platform::guarded(kTituloComprobar, [&] {
        db::Database database;
        db::Error error;
        platform::check(database.open(p_strBD, {false, true}, error), error);
        // The file has been opened by now, so a destination that cannot be opened as a database
        // fails even when the table check is skipped.
        if (booTransferirTodas) return true;
        std::vector<std::string> names;
        platform::check(database.tableNames(names, error), error);
        std::size_t counted = 0;
        for (const std::string& raw : names) {
            const std::string name = runtime::trimUpper(raw);
            // System tables are left out of both the lookup and the count, since callers do not
            // register them and either test would fail on them.
            if (name.rfind("MSYS", 0) == 0) continue;
            ++counted;
            if (!booTablaConsignada(name)) {
                informar(runtime::systemText("backup.tableNotRegistered", {name}));
                return false;
            }
        }
        database.close();
        if (counted != m_tablas.size()) {
            informar(runtime::systemText("backup.tableCountDiffers",
                                         {std::to_string(counted), std::to_string(m_tablas.size())}));
            return false;
        }
        return true;
    });
}

bool ClsConversionBD::booCopiarRegistrosTablas(const std::string& p_strOrigen, const std::string& p_strDestino)
{
    // The copy runs on the destination (the caller's private copy), with the
    // origin attached read-only by its path as a bound value. Columns are
    // named from the origin's layout, so a newer layout may add columns
    // (they take their defaults) but not lose any.
    return platform::guarded(kTituloCopia, [&] {
        db::Error error;
        // Holds one column list for each table whose rows travel, in the order of m_tablas. The
        // second loop depends on that order.
        std::vector<std::string> columnas;
        {
            // The inner block ends the life of this connection before the destination is opened
            // and names the same file in its statements.
            db::Database origen;
            platform::check(origen.open(p_strOrigen, {false, true}, error), error);
            for (const Tabla& tabla : m_tablas) {
                if (!tabla.booDatos) continue;
                db::TableDef def;
                platform::check(origen.tableDef(tabla.strTabla, def, error), error);
                std::string list;
                for (const db::FieldDef& field : def.fields)
                    list += (list.empty() ? "" : ", ") + db::quoteSqlName(field.name);
                // Tables without rows to carry add nothing here, so a position in columnas is not
                // a position in m_tablas. If the second of three tables is skipped, the third
                // one's list is at index 1.
                columnas.push_back(list);
            }
        }
        db::Database destino;
        platform::check(destino.open(p_strDestino, {true, false}, error), error);
        // Placed after the table name in the SELECT, this makes the same name mean the origin's
        // table there and the destination's table in the INSERT.
        const std::string enOrigen = " IN " + db::quoteSqlText(QLG_FIC::strRutaCorta(p_strOrigen));
        std::size_t next = 0;
        for (const Tabla& tabla : m_tablas) {
            if (!tabla.booDatos) continue;
            const std::string name = db::quoteSqlName(tabla.strTabla);
            // The index advances just for tables that pass the booDatos test, the same test as in
            // the first loop; changing one loop's condition without the other would pair tables
            // with wrong columns.
            const std::string& list = columnas[next++];
            // Rows the destination already holds are cleared first so that they cannot mix or
            // clash with the carried ones. A table registered without data keeps the rows of the
            // destination.
            platform::check(destino.execute("DELETE FROM " + name, error), error);
            platform::check(destino.execute("INSERT INTO " + name + " (" + list + ") SELECT " + list + " FROM " +
                                                name + enOrigen,
                                            error),
                            error);
        }
        return true;
    });
}

// Takes one of three routes. Equal versions replace the whole file; otherwise a custom converter
// may do the job or supply another origin; what is left goes through the table-by-table transfer
// on a temporary copy. The flag hecho means no transfer is needed any more, fallo that nothing
// further may run.
bool ClsConversionBD::booTranspasarDatos(const std::string& p_strBD_Origen, const std::string& p_strBD_Destino)
{
    // Local copies, because the custom converter receives them by reference and may change them.
    std::string origen = p_strBD_Origen;
    std::string destino = p_strBD_Destino;
    std::string intermedia;
    bool fallo = false;
    bool hecho = false;

    // Both paths are tested before giving up, so a call with two empty paths shows both messages.
    if (runtime::trim(origen).empty()) {
        informar(runtime::systemText("backup.originMissing"));
        fallo = true;
    }
    if (runtime::trim(destino).empty()) {
        informar(runtime::systemText("backup.destinationMissing"));
        fallo = true;
    }
    if (!fallo) {
        platform::guarded(kTituloTraspasar, [&] {
            const std::int32_t versionOrigen = lngVersionBD(origen);
            const std::int32_t versionDestino = lngVersionBD(destino);
            // With version 7 on both sides the layouts count as the same and the file is taken
            // whole; the registered tables are not consulted on this route.
            if (versionOrigen == versionDestino) {
                hecho = true;
                std::string descripcion;
                if (!QLG_FIC::booReemplazarFichero(origen, destino, descripcion)) {
                    informar(runtime::systemText("base.copyFailed", {origen, destino, descripcion}), kTituloTraspasar);
                    fallo = true;
                }
                return;
            }
            if (objConversorPersonalizado) {
                bool falloConversor = false;
                const bool resultado =
                    objConversorPersonalizado->booTraspasarDatos(*this, origen, destino, intermedia, falloConversor);
                // A reported failure outranks the return value. When the converter returns false
                // without one, neither flag is set and the standard transfer runs with the paths
                // as the converter left them.
                if (falloConversor) fallo = true;
                else if (resultado && !intermedia.empty()) origen = intermedia;
                else if (resultado) hecho = true;
            }
        });
    }
    if (!fallo && !hecho) {
        if (!booComprobarTablas(destino)) fallo = true;
        std::string copia;
        if (!fallo) {
            copia = clsFicTemporal().strCrear();
            if (copia.empty()) {
                informar(runtime::systemText("base.cannotCreateTempFile", {platform::causeOfSystemError(errno)}), kTituloTraspasar);
                fallo = true;
            }
        }
        // The temporary file starts as the whole destination, which brings in the new layout, its
        // tables and the rows that are not carried over.
        if (!fallo && !QLG_FIC::booCopiarFichero(destino, copia)) fallo = true;
        if (!fallo && !booCopiarRegistrosTablas(origen, copia)) fallo = true;
        std::string descripcion;
        // On this route it is the first step that touches the destination, and it runs after every
        // table has been filled.
        if (!fallo && !QLG_FIC::booReemplazarFichero(copia, destino, descripcion)) {
            informar(descripcion, kTituloTraspasar);
            fallo = true;
        }
        // The copy goes with the journal a failed write may have left.
        if (!copia.empty())
            platform::quietly([&] {
                // After a successful replacement the copy may no longer be under this name;
                // removing a missing file is not an error, and other errors are ignored as the
                // result is already settled.
                std::error_code ignored;
                std::filesystem::remove(copia, ignored);
                std::filesystem::remove(copia + "-journal", ignored);
            });
    }
    // Runs on every route, after a failure too, since the intermediate database belongs to this
    // call once the converter has named it.
    if (!intermedia.empty()) QLG_FIC::booBorrarFichero(intermedia);
    return !fallo;
}

namespace backup {

void registerComponents()
{
    platform::ComponentRegistry::registerClassUnder<ClsConversionBD>({"Zendra"}, "ClsConversionBD");
    platform::ComponentRegistry::registerClassUnder<clsFicTemporal>({"Zendra"}, "clsFicTemporal");
    platform::ComponentRegistry::registerClassUnder<clsGestorCopiaSeguridad>({"Zendra"}, "clsGestorCopiaSeguridad");
    platform::ComponentRegistry::registerClassUnder<ClsLLamarInforme>({"Zendra"}, "ClsLLamarInforme");
}

}  // namespace backup
