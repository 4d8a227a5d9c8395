// The installation configuration: the first run's choices, the network
// files, the work folder, and the upgrade of the user database, which keeps
// a backup and replaces the old file only after a conversion that succeeded.

#include "app/ClsConfInstalacion.h"

#include "InstallationFixture.h"
#include "app/clsGestorRed.h"
#include "backup/ClsConversionBD.h"
#include "base/QLG_FIC.h"
#include "platform/IniFile.h"
#include "platform/db/Database.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Recordset.h"
#include "support/TestEnvironment.h"

#include <fstream>

namespace fs = std::filesystem;
using platform::IniFile;

namespace installtest {
namespace {

class ConfTest : public InstallationTest {
protected:
    // The base class goes first, since program, install and ini come from there. The conversion
    // gets its list of tables here and is shared with conf; the test with a second workstation
    // hands it the same object.
    void SetUp() override
    {
        InstallationTest::SetUp();
        conversion = std::make_shared<ClsConversionBD>();
        AgregarTablasBDUsuario(*conversion);
        conf.strBDVacia = "TQ340W14VB.MDB";
        conf.clsConverBD = conversion;
        // TQ340W14.MDB is the file whose version the tests see checked and raised; TQ340N14.MDB is
        // registered without a key. A network folder must hold both or neither.
        conf.AgregarArchivosRed((program / "TQ340W14.MDB").string(), "BD_ESCRITURA");
        conf.AgregarArchivosRed((program / "TQ340N14.MDB").string(), "");
        conf.StrFicheroINI = ini;
    }
    // A local installation whose user database (a person in it) is of
    // version 1 while the template is of version 2; returns a copy of it.
    fs::path olderUserDatabase()
    {
        // PrimeraVez=N keeps the first run's dialogs away, and LOCAL makes the installation folder
        // the work folder.
        writeIni("[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n");
        fs::copy_file(program / "TQ340W14.MDB", install / "TQ340W14.MDB");
        // A user database of the first layout beside the template of the second.
        setVersion(install / "TQ340W14.MDB", 1);
        run(install / "TQ340W14.MDB", "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('A1234567Z', 'Ane')");
        const fs::path old = testsupport::tempRoot() / "old.MDB";
        // The copy is taken after the version and the person are written, because tests compare it
        // with the user database or its backup as whole files.
        fs::copy_file(install / "TQ340W14.MDB", old);
        // The template decides what is current: 1 against 2 makes an upgrade due.
        setVersion(program / "TQ340W14VB.MDB", 2);
        return old;
    }
    void writeIni(const std::string& text) { std::ofstream(ini, std::ios::binary) << text; }
    bool sameFile(const fs::path& a, const fs::path& b)
    {
        std::string verdict, reason;
        return QLG_FIC::booCompararFicheros(a.string(), b.string(), verdict, reason);
    }

    std::shared_ptr<ClsConversionBD> conversion;
    ClsConfInstalacion conf;
};

TEST_F(ConfTest, AFirstLocalRunRecordsItsChoiceAndWorksInTheInstallationFolder)
{
    // The one answer to the question of the type: false is local, so no folder answer is needed.
    dialogs->network = {false};
    EXPECT_TRUE(conf.booPrimeraVez());
    EXPECT_TRUE(conf.booCompletarInstalacion());
    // The default "?" would show a key that is missing. CarpetaRed comes back empty, so it was
    // written without a value.
    EXPECT_EQ(IniFile::readString(ini, "Instalacion", "TipoInstalacion", "?"), "LOCAL");
    EXPECT_EQ(IniFile::readString(ini, "Instalacion", "CarpetaRed", "?"), "");
    EXPECT_EQ(conf.strCarpetaTrabajo(), install.string());
    EXPECT_TRUE(conf.booPrimerPuesto());
    // The installation folder starts empty: it gets the network files.
    EXPECT_TRUE(fs::exists(install / "TQ340W14.MDB"));
    EXPECT_TRUE(fs::exists(install / "TQ340N14.MDB"));
    EXPECT_FALSE(conf.booActualizacionPendiente());
}

TEST_F(ConfTest, TheTypeIsReadTrimmedAndAnyTypeButLocalIsANetworkInstallation)
{
    const struct {
        const char* value;
        bool network;
    } cases[] = {{"local", false}, {" LOCAL ", false}, {"", true}, {"RED", true}, {"otro", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // CarpetaRed is given in every case, so the local ones show that it is ignored there. Its
        // outer spaces go and the inner one stays.
        writeIni(std::string("[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=") + c.value +
                 "\r\nCarpetaRed= /srv/Datos Compartidos \r\n");
        EXPECT_FALSE(conf.booPrimeraVez());
        // A folder keeps its case.
        EXPECT_EQ(conf.strCarpetaTrabajo(), c.network ? "/srv/Datos Compartidos" : install.string());
    }
}

TEST_F(ConfTest, ANetworkFolderMustHoldAllOrNoneOfTheNetworkFiles)
{
    const fs::path half = testsupport::tempRoot() / "Mitad";
    fs::create_directories(half);
    fs::copy_file(program / "TQ340N14.MDB", half / "TQ340N14.MDB");
    const fs::path fresh = testsupport::tempRoot() / "Compartida";
    // Network, then cancel the folder (back to the type), network again, a
    // folder with half the files (refused), then a fresh one.
    dialogs->network = {true, true};
    // The empty answer stands for a cancelled folder and uses up the first network answer, so the
    // type is asked again. The refused folder leads straight to the next folder question, which is
    // why three folders go with two types.
    dialogs->folders = {std::nullopt, half.string(), fresh.string()};
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_TRUE(conf.booCompletarInstalacion());
    EXPECT_EQ(testsupport::ui().messageTexts(),
              std::vector<std::string>{"La ruta indicada: " + half.string() + " no es válida."});
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "XUQ");
    EXPECT_EQ(IniFile::readString(ini, "Instalacion", "TipoInstalacion", "?"), "RED");
    EXPECT_EQ(IniFile::readString(ini, "Instalacion", "CarpetaRed", "?"), fresh.string());
    EXPECT_TRUE(fs::exists(fresh / "TQ340W14.MDB") && fs::exists(fresh / "TQ340N14.MDB"));
    EXPECT_TRUE(conf.booPrimerPuesto());
    EXPECT_EQ(conf.strCarpetaTrabajo(), fresh.string());

    // A second workstation on the same folder copies nothing and is not the
    // first one.
    ClsConfInstalacion second;
    second.strBDVacia = "TQ340W14VB.MDB";
    second.clsConverBD = conversion;
    second.AgregarArchivosRed((program / "TQ340W14.MDB").string(), "BD_ESCRITURA");
    second.AgregarArchivosRed((program / "TQ340N14.MDB").string(), "");
    // An INI of its own that does not exist yet makes this a first run too, though the shared
    // folder is already filled.
    second.StrFicheroINI = (testsupport::tempRoot() / "Puesto2.INI").string();
    dialogs->network = {true};
    dialogs->folders = {fresh.string()};
    EXPECT_TRUE(second.booCompletarInstalacion());
    EXPECT_FALSE(second.booPrimerPuesto());
}

TEST_F(ConfTest, AUserDatabaseNewerThanTheProgramStopsTheStart)
{
    writeIni("[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n");
    fs::copy_file(program / "TQ340W14.MDB", install / "TQ340W14.MDB");
    // Taken from the template and not fixed, so it stays one ahead when the layout's version
    // rises.
    const int newer = version(program / "TQ340W14VB.MDB") + 1;
    setVersion(install / "TQ340W14.MDB", newer);
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(conf.booCompletarInstalacion());
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text,
              "Está trabajando con una versión de programa inferior, debe instalarse la versión superior");
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "XUQ");
    EXPECT_EQ(testsupport::ui().boxes()[0].style, platform::vb::OKOnly);
    EXPECT_EQ(version(install / "TQ340W14.MDB"), newer);
}

TEST_F(ConfTest, AnOlderUserDatabaseIsUpgradedKeepingItsDataAndABackup)
{
    const fs::path old = olderUserDatabase();

    EXPECT_TRUE(conf.booCompletarInstalacion());
    // Nothing is converted before the workstation holds its slot.
    EXPECT_TRUE(conf.booActualizacionPendiente());
    EXPECT_EQ(version(install / "TQ340W14.MDB"), 1);

    // booCompletarInstalacion only notes that an upgrade is due; this call carries it out, so a
    // caller needs both, in this order.
    EXPECT_TRUE(conf.booActualizarVersion());
    EXPECT_EQ(version(install / "TQ340W14.MDB"), 2);
    db::Database database;
    db::Error error;
    ASSERT_TRUE(database.open((install / "TQ340W14.MDB").string(), {false, true}, error));
    db::Recordset rs;
    ASSERT_TRUE(database.openRecordset("SELECT NOMBRE FROM PERSONAS WHERE NIF = 'A1234567Z'", rs, error));
    std::string name;
    EXPECT_TRUE(rs.text(0, name));
    EXPECT_EQ(name, "Ane");
    // The backup is compared with the copy taken before, so it must be the old file and not the
    // converted one.
    EXPECT_TRUE(sameFile(conf.strCopiaSeguridad(), old));
    // Done once: the next start has nothing to do.
    EXPECT_TRUE(conf.booCompletarInstalacion());
    EXPECT_FALSE(conf.booActualizacionPendiente());
}

// The letters' tables of the second layout: the taxpayer's name only in the
// persons, the list views joining them.
void toSecondLayout(const fs::path& path)
{
    db::Database database;
    db::Error error;
    ASSERT_TRUE(database.open(path.string(), {}, error)) << error.description;
    for (const std::string table : {"DA_REQUERIMIENTO", "DA_RECTIFICACION", "DA_RECURSO"}) {
        const std::string view = "V_DA_LISTA_" + table.substr(3);
        // A column that a view, trigger or index still uses cannot be dropped, so those go first
        // and CON_NOMBRE after them.
        std::string sql = "DROP VIEW " + view + ";";
        for (const char* trigger : {"_ALTA", "_CAMBIO", "_PERSONA_ALTA", "_PERSONA_CAMBIO", "_PERSONA_BAJA"})
            sql += "DROP TRIGGER " + table + trigger + ";";
        sql += "DROP INDEX " + table + "_NOMBRE; DROP INDEX " + table + "_NIF;";
        sql += "ALTER TABLE " + table + " DROP COLUMN CON_NOMBRE;";
        // The name now comes from DA_PERSONAS. The LEFT JOIN keeps a letter whose tax id has no
        // person, with a null name, and the CAST turns a PERIODO such as '6' into the number 6
        // that ORDEN is matched with.
        sql += "CREATE VIEW " + view +
               " AS SELECT L.CON_NIF AS NIF, P.NOMBRE AS NOMBRE, L.CONC_IMP AS CONC_IMP, L.EJERCICIO AS EJERCICIO,"
               " R.TXTCAS AS PER_CAS, R.TXTEUS AS PER_EUS, L.SECUENCIA AS SECUENCIA, L.MODELO AS MODELO FROM " +
               table + " AS L LEFT JOIN DA_PERSONAS AS P ON P.NIF = L.CON_NIF"
               " LEFT JOIN DA_LISTA_PERIODOS AS R ON R.ORDEN = CAST(L.PERIODO AS INTEGER);";
        ASSERT_TRUE(database.executeNative(sql, error)) << error.description;
    }
    // With the rows above 2 gone the database counts as version 2, which the test checks before it
    // goes on.
    ASSERT_TRUE(database.executeNative("DELETE FROM T_VERSION WHERE NUMERO > 2", error)) << error.description;
}

TEST_F(ConfTest, LettersOfTheSecondLayoutAreUpgradedAndListedWithTheirNames)
{
    writeIni("[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n");
    const fs::path user = install / "TQ340W14.MDB";
    fs::copy_file(program / "TQ340W14VB.MDB", user);
    toSecondLayout(user);
    ASSERT_EQ(version(user), 2);
    // Two letters with a person and one, 00000000T, without, in each of the three tables.
    for (const std::string table : {"DA_REQUERIMIENTO", "DA_RECTIFICACION", "DA_RECURSO"})
        run(user, "INSERT INTO " + table +
                      " (SECUENCIA, CON_NIF, PERIODO) VALUES (1, 'B48123459', '6'), (2, 'A48000001', '6'), "
                      "(3, '00000000T', '6')");
    // The triggers on the persons are dropped at this point, so these names do not reach the
    // letters by themselves; the upgrade has to fill them in.
    run(user, "INSERT INTO DA_PERSONAS (NIF, NOMBRE) VALUES ('B48123459', 'ZUBIA SL'), ('A48000001', 'ARRIETA SA')");
    const int newest = version(program / "TQ340W14VB.MDB");
    ASSERT_GT(newest, 2);

    ASSERT_TRUE(conf.booCompletarInstalacion());
    ASSERT_TRUE(conf.booActualizacionPendiente());
    ASSERT_TRUE(conf.booActualizarVersion());
    EXPECT_EQ(version(user), newest);

    // Afterwards the persons keep the letters' names up to date.
    run(user, "UPDATE DA_PERSONAS SET NOMBRE = 'BIDEA KOOP' WHERE NIF = 'A48000001'");
    db::Database database;
    db::Error error;
    ASSERT_TRUE(database.open(user.string(), {false, true}, error));
    for (const std::string list : {"V_DA_LISTA_REQUERIMIENTO", "V_DA_LISTA_RECTIFICACION", "V_DA_LISTA_RECURSO"}) {
        db::Recordset rs;
        ASSERT_TRUE(database.openRecordset("SELECT SECUENCIA, NOMBRE, PER_CAS FROM " + list + " ORDER BY NOMBRE", rs,
                                           error))
            << list << ": " << error.description;
        std::vector<std::string> rows;
        for (; !rs.isEOF(); rs.moveNext(error)) {
            // Fresh in each round, so a row without a name cannot show that of the row before.
            std::string number, name, period;
            rs.text(0, number);
            rs.text(1, name);
            rs.text(2, period);
            rows.push_back(number + "|" + name + "|" + period);
        }
        // Letter 3 has no person: it stays in the list with an empty name and sorts first. BIDEA
        // KOOP in place of ARRIETA SA shows the changed name in use, and period 6 is shown as
        // Enero.
        EXPECT_EQ(rows, (std::vector<std::string>{"3||Enero", "2|BIDEA KOOP|Enero", "1|ZUBIA SL|Enero"})) << list;
    }
}

TEST_F(ConfTest, AnUpgradeThatFailsMidwayLeavesTheOldDatabaseUntouched)
{
    db::testing::installFaultInjection();
    const fs::path old = olderUserDatabase();
    ASSERT_TRUE(conf.booCompletarInstalacion());
    {
        // Armed after the set-up, so the third write counted is one of the upgrade itself, when
        // some work is already done. The block ends the fault before the files are compared.
        db::testing::ScopedFault fault(db::testing::FaultPoint::Write, 3, db::testing::FaultKind::DiskFull);
        testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_FALSE(conf.booActualizarVersion());
        // Without this a refusal for another reason would pass as the failure meant here.
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Copia Registro de Tablas");
    // The whole file is compared, as a half-converted database could still have its old version
    // number.
    EXPECT_TRUE(sameFile(install / "TQ340W14.MDB", old));
}

TEST_F(ConfTest, AnUpgradeWaitsUntilNoOtherWorkstationIsConnected)
{
    writeIni("[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n");
    fs::copy_file(program / "TQ340W14.MDB", install / "TQ340W14.MDB");
    fs::copy_file(program / "TQ340N14.MDB", install / "TQ340N14.MDB");
    setVersion(install / "TQ340W14.MDB", 1);
    setVersion(program / "TQ340W14VB.MDB", 2);
    ASSERT_TRUE(conf.booCompletarInstalacion());

    // Both objects use the same users path and the same network database, which makes them two
    // workstations to each other. The first stays connected to the end, so mine is not alone.
    std::string users = (install / "_Usuarios").string();
    clsGestorRed other;
    ASSERT_TRUE(other.booInicializar(users));
    other.strBD_RED = (install / "TQ340N14.MDB").string();
    ASSERT_TRUE(other.booConectarAccesoCompartido());
    clsGestorRed mine;
    ASSERT_TRUE(mine.booInicializar(users));
    mine.strBD_RED = other.strBD_RED;
    ASSERT_TRUE(mine.booConectarAccesoCompartido());

    testsupport::ui().answerMessage(platform::vb::OK);
    // The connection is passed in here, so that the upgrade can find out who else is connected.
    EXPECT_FALSE(conf.booActualizarVersion(&mine));
    EXPECT_EQ(version(install / "TQ340W14.MDB"), 1);
    // A refused upgrade leaves the workstation with its shared connection.
    EXPECT_TRUE(mine.booConectado());
}

}  // namespace
}  // namespace installtest
