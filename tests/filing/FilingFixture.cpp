/*
 * Builds the data the filing tests run on: a user database filled with known returns and a manager
 * loaded over it. loadedManager calls makeUserDatabase, which copies the template, opens the copy
 * and inserts one row per return through a single prepared statement. The copy has a fixed name
 * under the test's root, so a second call there replaces the first database. Problems are reported
 * with EXPECT, so the helpers carry on and still return a value.
 */
#include "FilingFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "support/TestEnvironment.h"

#include <filesystem>

namespace filingtest {

const std::vector<Return>& sampleReturns()
{
    // D1 and D3 share the NIF and differ in year and period; D2 is the only one with motivo "S".
    static const std::vector<Return> returns = {
        {"D1", "12345678Z", "ZUBIA SL", 2014, "1T", "N", "N"},
        {"D2", "87654321X", "ARANA SA", 2014, "02", "N", "S"},
        {"D3", "12345678Z", "ZUBIA SL", 2013, "4T", "N", "N"},
    };
    return returns;
}

std::string referenceDatabase() { return (testsupport::programFolder() / "TQ340R14.MDB").string(); }

std::string makeUserDatabase(const std::vector<Return>& returns)
{
    const auto path = testsupport::tempRoot() / "TQ340W14.MDB";
    // Without overwrite_existing the copy would fail when the file is already there.
    std::filesystem::copy_file(testsupport::programFolder() / "TQ340W14VB.MDB", path,
                               std::filesystem::copy_options::overwrite_existing);
    db::Database database;
    db::Error error;
    EXPECT_TRUE(database.open(path.string(), db::OpenOptions{}, error)) << error.description;
    db::Statement insert;
    EXPECT_TRUE(database.prepare("INSERT INTO GESTOR_PRESENTACIONES (IDENTIFICATIVO, NIF, NOMBRE, EJERCICIO, PERIODO, "
                                 "TIPO, MOTIVO) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                 insert, error))
        << error.description;
    for (const Return& r : returns) {
        // Parameters are numbered from 1, in the order of the columns in the INSERT.
        insert.bindText(1, r.identificativo, error);
        insert.bindText(2, r.nif, error);
        insert.bindText(3, r.nombre, error);
        insert.bindInt64(4, r.ejercicio, error);
        insert.bindText(5, r.periodo, error);
        insert.bindText(6, r.tipo, error);
        insert.bindText(7, r.motivo, error);
        EXPECT_TRUE(insert.execute(error)) << error.description;
    }
    return path.string();
}

std::unique_ptr<clsGesPresentacion> loadedManager(const std::string& p_strIdioma)
{
    auto manager = std::make_unique<clsGesPresentacion>();
    manager->strIdioma = p_strIdioma;
    manager->strBD = makeUserDatabase();
    manager->strConsulta = "GESTOR_PRESENTACIONES";
    manager->strFicConfiguracion = (testsupport::installFolder() / "Ostrelo.INI").string();
    EXPECT_TRUE(manager->booCargarConfiguracion(referenceDatabase()));
    return manager;
}

}  // namespace filingtest
