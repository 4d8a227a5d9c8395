/*
 * Gives the installation tests a program folder of their own, an install folder and dialogs
 * answered from queues, plus helpers that run SQL on a database file. SetUp copies three
 * databases, points OSTRELO_PROGRAM_DIR at the copies and hands the scripted dialogs over to the
 * application, keeping a raw pointer through which tests queue answers and read records. Each
 * chooser call takes one answer from the front of its queue; an empty queue fails the test and
 * answers as a refusal. TearDown removes the dialogs and points the variable back at the build's
 * folder.
 */
#include "InstallationFixture.h"

#include "platform/db/Database.h"
#include "support/TestEnvironment.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace installtest {

bool ScriptedDialogs::booElegirInstalacionRed()
{
    if (network.empty()) {
        ADD_FAILURE() << "unexpected installation-type dialog";
        return false;
    }
    const bool answer = network.front();
    network.pop_front();
    return answer;
}

bool ScriptedDialogs::booElegirCarpetaRed(std::string& ruta)
{
    if (folders.empty()) {
        ADD_FAILURE() << "unexpected network-folder dialog";
        return false;
    }
    const auto answer = folders.front();
    folders.pop_front();
    // On a cancel the caller's path stays as it was.
    if (!answer) return false;
    fs::create_directories(*answer);
    ruta = *answer;
    return true;
}

bool ScriptedDialogs::booElegirBDAnterior(const std::string&, std::string& ruta)
{
    // Recorded before the queue is checked, so even an unexpected call leaves its proposal behind.
    proposed.push_back(ruta);
    if (databases.empty()) {
        ADD_FAILURE() << "unexpected chooser of the previous year's database";
        return false;
    }
    const auto answer = databases.front();
    databases.pop_front();
    if (!answer) return false;
    ruta = *answer;
    return true;
}

bool ScriptedDialogs::booTraspasarEjercicioAnterior(const std::string& idioma, const std::string& anterior,
                                                    const std::string& destino)
{
    takeOvers.push_back(idioma + "|" + anterior + "|" + destino);
    return takeOverResult;
}

void InstallationTest::SetUp()
{
    program = testsupport::tempRoot() / "program";
    fs::create_directories(program);
    for (const char* name : {"TQ340W14VB.MDB", "TQ340W14.MDB", "TQ340N14.MDB"})
        fs::copy_file(testsupport::programFolder() / name, program / name);
    setenv("OSTRELO_PROGRAM_DIR", program.c_str(), 1);
    install = testsupport::installFolder();
    fs::create_directories(install);
    ini = (install / "Ostrelo.INI").string();
    auto scripted = std::make_unique<ScriptedDialogs>();
    // Taken before the move, which leaves the unique_ptr empty. The pointer is good until TearDown
    // replaces the dialogs.
    dialogs = scripted.get();
    app::installInstallationDialogs(std::move(scripted));
}

void InstallationTest::TearDown()
{
    app::installInstallationDialogs(nullptr);
    setenv("OSTRELO_PROGRAM_DIR", testsupport::programFolder().c_str(), 1);
}

void InstallationTest::run(const fs::path& database, const std::string& sql)
{
    db::Database db;
    db::Error error;
    // A fatal assertion leaves this function but not its caller, so setVersion would still run its
    // second statement.
    ASSERT_TRUE(db.open(database.string(), {}, error)) << error.description;
    ASSERT_TRUE(db.execute(sql, error)) << error.description << " " << sql;
}

void InstallationTest::setVersion(const fs::path& database, int number)
{
    // The old rows must go first because version() reads the maximum: with 5 left in place,
    // setting 3 would still read 5.
    run(database, "DELETE FROM T_VERSION");
    run(database, "INSERT INTO T_VERSION (NUMERO) VALUES (" + std::to_string(number) + ")");
}

int InstallationTest::version(const fs::path& database)
{
    db::Database db;
    db::Error error;
    // A file that cannot be opened or queried gives -1 and no test failure, so the caller's
    // comparison has to catch it.
    if (!db.open(database.string(), {false, true}, error)) return -1;
    db::Recordset rs;
    if (!db.openRecordset("SELECT MAX(NUMERO) FROM T_VERSION", rs, error)) return -1;
    std::int64_t value = -1;
    rs.int64(0, value);
    return static_cast<int>(value);
}

}  // namespace installtest
