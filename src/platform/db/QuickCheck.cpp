// The background quick check: one thread per check, whose connection its
// owner interrupts when it stops the check.
#include "platform/db/QuickCheck.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/db/Database.h"
#include "platform/db/JetError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteStatement.h"

namespace db {

// Runs SQLite's quick_check either on the caller's thread or on a worker that start() launches and
// stop() joins. The worker and its owner share one State: run() publishes its connection there
// under the mutex, and withdraws it before closing. stop() sets the flag first and then interrupts
// whatever connection is published. The result goes to Done as a verdict with the first fault,
// unless the check was stopped.
struct BackgroundQuickCheck::State {
    std::atomic<bool> stopped{false};
    std::mutex mutex;
    sqlite3* connection = nullptr;  // while the check runs; under the mutex
};

namespace {

// The file read without SQLite's locks, so that the check neither waits for
// the program's own connection nor holds it up. A page the program writes
// meanwhile may then read as damage: a finding is only a hint, which the
// caller confirms on its own connection.
std::string unlockedUri(const std::string& path)
{
    std::string uri = "file:";
    for (const char c : path) {
        // These three would end the path or start an escape in a URI: "a#1.db" becomes
        // "file:a%231.db?mode=ro&nolock=1".
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?mode=ro&nolock=1";
}

CheckVerdict verdictOf(int rc)
{
    // The low byte of an extended code is its primary code: 779 (a corrupt index) gives 11,
    // SQLITE_CORRUPT. Other failures, an interrupt among them, say nothing about the file.
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? CheckVerdict::Damaged : CheckVerdict::NotKnown;
}

void run(const std::string& path, const std::shared_ptr<BackgroundQuickCheck::State>& state,
         const BackgroundQuickCheck::Done& done)
{
    configureLibrary();
    sqlite3* connection = nullptr;
    CheckVerdict verdict = CheckVerdict::NotKnown;
    std::string fault;
    int rc = sqlite3_open_v2(unlockedUri(path).c_str(), &connection,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(connection, 1);
        int ignored = 0;
        sqlite3_db_config(connection, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &ignored);
        {
            const std::lock_guard<std::mutex> lock(state->mutex);
            state->connection = connection;
        }
        // A stop() that came before the connection was published found nothing to interrupt, so
        // the flag must be tested after publishing.
        if (!state->stopped) {
            detail::SqliteStatement check;
            rc = check.prepare(connection, "PRAGMA quick_check");
            if (rc == SQLITE_OK) rc = check.step();
            if (rc == SQLITE_ROW) {
                // One row is enough: it is either "ok" or the first fault.
                fault = check.text(0);
                verdict = fault == "ok" ? CheckVerdict::Whole : CheckVerdict::Damaged;
                if (verdict == CheckVerdict::Whole) fault.clear();
            } else {
                verdict = verdictOf(rc);
                if (verdict == CheckVerdict::Damaged) fault = sqlite3_errmsg(connection);
            }
        }
        // Withdrawn under the mutex before the close below, so stop() cannot interrupt a closed
        // connection.
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->connection = nullptr;
    } else {
        verdict = verdictOf(rc);
        // SQLite may hand back no connection at all when it runs out of memory.
        if (verdict == CheckVerdict::Damaged) fault = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(rc);
    }
    sqlite3_close_v2(connection);
    // Done runs on this thread, so it must not call stop() or start(), which would join the thread
    // they run on.
    if (!state->stopped && done) done(verdict, fault);
}

}  // namespace

bool quickCheckFindsDamage(Database& database, std::string& fault)
{
    fault.clear();
    Recordset check;
    Error error;
    if (!database.openRecordset("PRAGMA quick_check", check, error, RecordsetType::ForwardOnly)) {
        // A check that could not run for another reason is reported as no damage found.
        if (error.number != jet::CorruptDatabase) return false;
        fault = error.detail.empty() ? error.description : error.detail;
        return true;
    }
    std::string first;
    if (check.isEOF() || !check.text(0, first) || first == "ok") return false;
    fault = first;
    return true;
}

BackgroundQuickCheck::BackgroundQuickCheck() = default;

BackgroundQuickCheck::~BackgroundQuickCheck() { stop(); }

void BackgroundQuickCheck::start(const std::string& path, Done done)
{
    // The old thread must be joined first: assigning to a joinable std::thread ends the program.
    stop();
    m_state = std::make_shared<State>();
    m_thread = std::thread(run, path, m_state, std::move(done));
}

void BackgroundQuickCheck::stop()
{
    if (m_state) {
        m_state->stopped = true;
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        if (m_state->connection) sqlite3_interrupt(m_state->connection);
    }
    if (m_thread.joinable()) m_thread.join();
    m_state.reset();
}

}  // namespace db
