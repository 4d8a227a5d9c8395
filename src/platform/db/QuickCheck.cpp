// The background quick check: one thread per check, its connection known to
// the process while it runs, so that a connection that must wait for a file
// can stop every check at once.
#include "platform/db/QuickCheck.h"

#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <set>

#include "platform/db/Database.h"
#include "platform/db/SqliteStatement.h"

namespace db {

struct BackgroundQuickCheck::State {
    std::atomic<bool> stopped{false};
    sqlite3* connection = nullptr;  // while the check runs; guarded by the registry's mutex
};

namespace {

struct Registry {
    std::mutex mutex;
    std::set<BackgroundQuickCheck::State*> running;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

CheckVerdict verdictOf(int rc)
{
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
    int rc = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(connection, 1);
        int ignored = 0;
        sqlite3_db_config(connection, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &ignored);
        {
            const std::lock_guard<std::mutex> lock(registry().mutex);
            state->connection = connection;
            registry().running.insert(state.get());
        }
        if (!state->stopped) {
            detail::SqliteStatement check;
            rc = check.prepare(connection, "PRAGMA quick_check");
            if (rc == SQLITE_OK) rc = check.step();
            if (rc == SQLITE_ROW) {
                fault = check.text(0);
                verdict = fault == "ok" ? CheckVerdict::Whole : CheckVerdict::Damaged;
                if (verdict == CheckVerdict::Whole) fault.clear();
            } else {
                verdict = verdictOf(rc);
                if (verdict == CheckVerdict::Damaged) fault = sqlite3_errmsg(connection);
            }
        }
        const std::lock_guard<std::mutex> lock(registry().mutex);
        registry().running.erase(state.get());
        state->connection = nullptr;
    } else {
        verdict = verdictOf(rc);
        if (verdict == CheckVerdict::Damaged) fault = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(rc);
    }
    sqlite3_close_v2(connection);
    if (!state->stopped && done) done(verdict, fault);
}

}  // namespace

BackgroundQuickCheck::BackgroundQuickCheck() = default;

BackgroundQuickCheck::~BackgroundQuickCheck() { stop(); }

void BackgroundQuickCheck::start(const std::string& path, Done done)
{
    stop();
    m_state = std::make_shared<State>();
    m_thread = std::thread(run, path, m_state, std::move(done));
}

void BackgroundQuickCheck::stop()
{
    if (m_state) {
        m_state->stopped = true;
        const std::lock_guard<std::mutex> lock(registry().mutex);
        if (m_state->connection) sqlite3_interrupt(m_state->connection);
    }
    if (m_thread.joinable()) m_thread.join();
    m_state.reset();
}

namespace detail {

void interruptBackgroundChecks()
{
    const std::lock_guard<std::mutex> lock(registry().mutex);
    for (BackgroundQuickCheck::State* state : registry().running) sqlite3_interrupt(state->connection);
}

}  // namespace detail

}  // namespace db
