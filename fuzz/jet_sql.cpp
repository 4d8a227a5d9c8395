// The Jet SQL translation: the input is one statement as the program, a
// stored query or a format table may hold it. It is translated (a stored
// query "Q" may stand as a table) and, when it translates, run on a small
// in-memory database that has the Jet functions, so that the functions meet
// every kind of argument. The connection refuses to attach files or change
// settings, and a statement is stopped after a bounded amount of work.
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/JetSql.h"

namespace {

sqlite3* g_db = nullptr;
int g_steps = 0;
bool g_ownTransaction = false;

int stopLongWork(void*) { return ++g_steps > 200 ? 1 : 0; }  // counted every 1000 instructions

int refuseOutsideWork(void*, int action, const char*, const char*, const char*, const char*)
{
    switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_PRAGMA:
        return SQLITE_DENY;
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return g_ownTransaction ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_OK;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    if (sqlite3_open_v2(":memory:", &g_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        !db::registerJetFunctions(g_db))
        std::abort();
    sqlite3_exec(g_db,
                 "CREATE TABLE T (A TEXT COLLATE NOCASE, B INTEGER, C REAL, D TEXT);"
                 "INSERT INTO T VALUES ('Ñandú', 1, 2.5, '2014-03-31'), (NULL, -7, 0, ''),"
                 " ('O''Hara', 2147483647, 1e300, '31/12/2014'), ('x', NULL, -0.5, NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_set_authorizer(g_db, refuseOutsideWork, nullptr);
    sqlite3_progress_handler(g_db, 1000, stopLongWork, nullptr);
    sqlite3_limit(g_db, SQLITE_LIMIT_LENGTH, 1 << 20);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view jet = fuzzsupport::text(data, size);
    db::TranslateContext context;
    context.resolver = [](std::string_view name, std::string& text) {
        if (name.size() != 1 || (name[0] != 'Q' && name[0] != 'q')) return false;
        text = "SELECT A, B FROM T WHERE B > 0";
        return true;
    };
    db::TranslatedSql out;
    db::Error error;
    if (!db::translateJetSql(jet, out, error, context)) return 0;

    // Each input works inside a transaction that is rolled back, so the table
    // is the same for the next one.
    g_ownTransaction = true;
    sqlite3_exec(g_db, "BEGIN", nullptr, nullptr, nullptr);
    g_ownTransaction = false;
    sqlite3_stmt* statement = nullptr;
    g_steps = 0;
    if (sqlite3_prepare_v2(g_db, out.sql.c_str(), static_cast<int>(out.sql.size()), &statement, nullptr) ==
            SQLITE_OK &&
        statement) {
        for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i)
            sqlite3_bind_text(statement, i, "12,5", -1, SQLITE_STATIC);
        for (int row = 0; row < 100 && sqlite3_step(statement) == SQLITE_ROW; ++row) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c) sqlite3_column_text(statement, c);
        }
    }
    sqlite3_finalize(statement);
    g_ownTransaction = true;
    sqlite3_exec(g_db, "ROLLBACK", nullptr, nullptr, nullptr);
    g_ownTransaction = false;
    return 0;
}
