// SQLite's quick check of a database file, run on a thread of its own over a
// read-only connection of its own that takes none of SQLite's locks: it reads
// every page, which on a large book takes longer than a window may wait, and
// it must neither wait for the program's own connection to the file nor
// hold it up. What it reads while the program writes may look damaged, so
// Damaged is a finding to confirm on the program's own connection.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace db {

class Database;

// The same check on an open database, on the caller's thread: true when it
// finds damage, with the first fault it names.
bool quickCheckFindsDamage(Database& database, std::string& fault);

enum class CheckVerdict { Whole, Damaged, NotKnown };

class BackgroundQuickCheck {
public:
    // Called on the check's thread when it ends by itself, never after
    // stop(); `fault` is the first fault the check names.
    using Done = std::function<void(CheckVerdict verdict, const std::string& fault)>;

    BackgroundQuickCheck();
    ~BackgroundQuickCheck();  // stops the check and waits for its thread
    BackgroundQuickCheck(const BackgroundQuickCheck&) = delete;
    BackgroundQuickCheck& operator=(const BackgroundQuickCheck&) = delete;

    // Starts the check of `path` (a check still running is stopped first).
    void start(const std::string& path, Done done);
    void stop();

    struct State;

private:
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

}  // namespace db
