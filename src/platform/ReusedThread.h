// A thread for a job that starts often and is soon over (the reading ahead
// of a small file): threads whose job has ended wait for the next one, so
// that such a job costs no thread of its own to make, start and let go.
// Used as std::thread is: the job starts at once on a thread of its own,
// and join() waits for its end; a job that throws ends the program.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

class ReusedThread {
public:
    ReusedThread() = default;
    explicit ReusedThread(std::function<void()> job);
    ReusedThread(ReusedThread&& other) noexcept;
    ReusedThread& operator=(ReusedThread&& other) noexcept;
    ReusedThread(const ReusedThread&) = delete;
    ReusedThread& operator=(const ReusedThread&) = delete;
    // Waits for the job, as a thread must be joined before it goes.
    ~ReusedThread();

    bool joinable() const { return m_runner != nullptr; }
    // Returns once the job has ended and let go of everything it held.
    void join();

    struct Runner;

private:
    Runner* m_runner = nullptr;
    std::uint64_t m_turn = 0;  // the job's number on its runner
};

}  // namespace platform
