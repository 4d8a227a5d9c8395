// The previous year's take-over, driven itself: last year's persons and
// declarants join this year's; this year's database is held exclusively while
// it is written, and a write that fails at any point leaves it as it was.
#include "transfer/TraspasoEjercicioAnterior.h"

#include "platform/db/Database.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Recordset.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs booRecuperarAñoAnterior on two database files built anew for each test and compares the
// rows of this year's file before and after. SetUp fills both files, execute and rows open and
// close a connection of their own at each call, and the tests cover the plain case, a database
// held elsewhere and a write failing at each position in turn. No helper may leave the target
// open, because the take-over needs it to itself.
class TakeOver : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed ahead of the first opening of a database, as the last test relies on it to
        // make writes fail.
        db::testing::installFaultInjection();
        previous = (testsupport::tempRoot() / "TQ340W13.MDB").string();
        target = (testsupport::tempRoot() / "TQ340W14.MDB").string();
        fs::copy_file(testsupport::programFolder() / "TQ340W14VB.MDB", previous);
        fs::copy_file(testsupport::programFolder() / "TQ340W14VB.MDB", target);
        // The two files share no NIF: two persons and two declarants here, one of each in the
        // target. A complete take-over therefore leaves 3 + 3 = 6 rows.
        execute(previous, {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ARANA')",
                           "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B48123459', 'GARAI HIJOS SL')",
                           "INSERT INTO DECLARANTES (NIF, TEL_CONTACTO) VALUES ('11111111H', '944111111')",
                           "INSERT INTO DECLARANTES (NIF, TEL_CONTACTO) VALUES ('B48123459', '944222222')"});
        execute(target, {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'ZUBIRI')",
                         "INSERT INTO DECLARANTES (NIF, TEL_CONTACTO) VALUES ('22222222J', '944333333')"});
    }
    static void execute(const std::string& path, const std::vector<std::string>& statements)
    {
        db::Database database;
        db::Error error;
        // A fatal assertion in a helper leaves only the helper; the test that called it goes on.
        ASSERT_TRUE(database.open(path, {}, error)) << error.description;
        for (const std::string& sql : statements) ASSERT_TRUE(database.execute(sql, error)) << sql << error.description;
    }
    // "table:NIF/value" of both tables, in key order, as the program reads
    // them: an opening for writing rolls back what a failed write left.
    static std::vector<std::string> rows(const std::string& path)
    {
        db::Database database;
        db::Error error;
        // An error is returned as the single row, so the comparison in the test fails and shows
        // the cause.
        if (!database.open(path, {}, error)) return {"unreadable: " + error.description};
        std::vector<std::string> out;
        for (const char* sql : {"SELECT 'PERSONAS:' || NIF || '/' || NOMBRE FROM PERSONAS ORDER BY NIF",
                                "SELECT 'DECLARANTES:' || NIF || '/' || TEL_CONTACTO FROM DECLARANTES ORDER BY NIF"}) {
            db::Recordset rs;
            if (!database.openRecordset(sql, rs, error, db::RecordsetType::ForwardOnly)) return {error.description};
            for (; !rs.isEOF(); rs.moveNext(error)) {
                std::string row;
                rs.text(0, row);
                out.push_back(row);
            }
        }
        return out;
    }
    std::string previous, target;
};

TEST_F(TakeOver, LastYearsPersonsAndDeclarantsJoinThisYears)
{
    transfer::ResultadoTraspaso result;
    ASSERT_TRUE(transfer::booRecuperarAñoAnterior(previous, target, &result));
    EXPECT_EQ(rows(target), (std::vector<std::string>{
                                "PERSONAS:11111111H/ARANA", "PERSONAS:22222222J/ZUBIRI", "PERSONAS:B48123459/GARAI HIJOS SL",
                                "DECLARANTES:11111111H/944111111", "DECLARANTES:22222222J/944333333",
                                "DECLARANTES:B48123459/944222222"}));
    // Counts what was brought over, not what the table holds: 2 persons, although there are now 3.
    EXPECT_EQ(result.lngPersonas, 2);
    EXPECT_EQ(result.lngDeclarantes, 2);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// While another program holds this year's database, nothing is written.
TEST_F(TakeOver, ThisYearsDatabaseHeldElsewhereTakesNothingOver)
{
    const std::vector<std::string> before = rows(target);
    db::Database other;
    db::Error error;
    // An ordinary opening is enough to deny the exclusive hold, so it must stay open during the
    // call.
    ASSERT_TRUE(other.open(target, {}, error)) << error.description;
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(transfer::booRecuperarAñoAnterior(previous, target));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Recuperar Año Anterior");
    other.close();
    EXPECT_EQ(rows(target), before);
}

TEST_F(TakeOver, AWriteThatFailsAnywhereLeavesThisYearsDatabaseAsItWas)
{
    const std::vector<std::string> before = rows(target);
    const std::string pristine = target + ".orig";
    fs::copy_file(target, pristine);
    // The faulty runs may show boxes nobody has answered. The empty callback keeps these from
    // failing the test until the reporting one is put back after the loop.
    testsupport::ui().setFailureCallback([](const std::string&) {});
    int failures = 0;
    bool done = false;
    // Each round moves the fault one write further. If the take-over made 12 writes, round 13
    // would fire nothing and set done; the limit of 200 only stops an endless search, and reaching
    // it fails the test.
    for (int nth = 1; nth <= 200 && !done; ++nth) {
        for (const auto kind : {db::testing::FaultKind::IoError, db::testing::FaultKind::DiskFull}) {
            // Every attempt starts from the untouched copy, since a run that succeeds changes the
            // target.
            fs::copy_file(pristine, target, fs::copy_options::overwrite_existing);
            bool ok = false;
            {
                // The fault ends with this block, so that rows can open the target, and roll back
                // what was left there, without meeting it.
                db::testing::ScopedFault fault(db::testing::FaultPoint::Write, nth, kind);
                ok = transfer::booRecuperarAñoAnterior(previous, target);
                if (!fault.fired()) done = true;
            }
            // Success is allowed even when the fault fired, but then all six rows must be there; a
            // partial result is never accepted.
            if (ok) {
                EXPECT_EQ(rows(target).size(), 6u) << "write " << nth;
                continue;
            }
            ++failures;
            ASSERT_EQ(rows(target), before) << "write " << nth;
        }
    }
    testsupport::ui().setFailureCallback([](const std::string& what) { ADD_FAILURE() << what; });
    testsupport::ui().clear();
    EXPECT_TRUE(done);
    // Guards against a loop that proves nothing because hardly any fault made the take-over fail.
    EXPECT_GT(failures, 1);
}

}  // namespace
