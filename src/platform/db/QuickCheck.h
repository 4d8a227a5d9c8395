// SQLite's quick check of a database file, run on a thread of its own over a
// read-only connection of its own: it reads every page, which on a large book
// takes longer than a window may wait. It gives way to the program: a
// connection of the program that has to wait for the file stops it (the busy
// handler of Database.cpp), and its verdict is then not known.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace db {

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

namespace detail {
// Stops every check running in the process (their verdict: not known).
void interruptBackgroundChecks();
}  // namespace detail

}  // namespace db
