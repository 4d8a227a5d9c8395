// The write-back of a file that another layer writes, started now and then.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// Starts the write-back of an open file every `interval` on a thread of its
// own, for a file whose writes the caller does not see (a database's pages):
// the disk works while the program computes, and the fsync at the end waits
// only for the rest. The descriptor stays the caller's and must stay open
// until stop().
class PeriodicWriteBack {
public:
    PeriodicWriteBack() = default;
    ~PeriodicWriteBack();
    PeriodicWriteBack(const PeriodicWriteBack&) = delete;
    PeriodicWriteBack& operator=(const PeriodicWriteBack&) = delete;

    // False when no thread could be started: the file then goes to the disk
    // at its fsync, as it would without this.
    bool start(int fd, std::chrono::milliseconds interval);
    // The same with what is done each time given: the file's write-back
    // above, or what a test counts.
    bool start(std::chrono::milliseconds interval, std::function<void()> each);
    // Waits for the thread; does nothing when none runs.
    void stop();

private:
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
};

}  // namespace platform
