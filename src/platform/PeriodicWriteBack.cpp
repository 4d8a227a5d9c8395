/*
 * Repeats a step on a thread of its own, waiting between steps on a condition variable so that
 * stop() need not sit out the interval.
 */
#include "platform/PeriodicWriteBack.h"

#include "platform/TempFile.h"

#include <system_error>

namespace platform {

PeriodicWriteBack::~PeriodicWriteBack() { stop(); }

bool PeriodicWriteBack::start(int fd, std::chrono::milliseconds interval) {
    return start(interval, [fd] { startWriteBack(fd); });
}

bool PeriodicWriteBack::start(std::chrono::milliseconds interval, std::function<void()> each) {
    // Assigning to a std::thread that is still joinable ends the program, so an earlier thread is
    // joined first.
    stop();
    m_stopping = false;
    try {
        m_thread = std::thread([this, interval, each = std::move(each)] {
            std::unique_lock lock(m_mutex);
            while (!m_wake.wait_for(lock, interval, [this] { return m_stopping; })) {
                // The step runs unlocked, so stop() can set m_stopping meanwhile; the next wait
                // sees it at once.
                lock.unlock();
                each();
                lock.lock();
            }
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void PeriodicWriteBack::stop() {
    if (!m_thread.joinable()) return;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

}  // namespace platform
