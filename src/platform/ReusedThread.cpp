#include "platform/ReusedThread.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

// A thread and its turns: a job is given a turn, and its end is told by the
// turns done. Runners are never let go, so a handle's pointer stays good.
struct ReusedThread::Runner {
    std::condition_variable wake;  // a job was given
    std::condition_variable over;  // a job ended
    std::function<void()> job;
    std::uint64_t given = 0;
    std::uint64_t done = 0;
    bool running = false;  // its thread waits for jobs
};

namespace {

// More idle threads than this are let go: they hold their stacks.
constexpr std::size_t kIdleKept = 16;

struct Pool {
    std::mutex mutex;
    std::vector<ReusedThread::Runner*> idle;   // their threads wait for a job
    std::vector<ReusedThread::Runner*> spare;  // their threads have gone
};

// Never destroyed: idle threads wait on it while the program ends.
Pool& pool()
{
    static Pool* const p = new Pool;
    return *p;
}

void run(ReusedThread::Runner* runner)
{
    Pool& p = pool();
    std::unique_lock lock(p.mutex);
    while (true) {
        runner->wake.wait(lock, [&] { return runner->done < runner->given; });
        std::function<void()> job = std::move(runner->job);
        runner->job = nullptr;
        lock.unlock();
        try {
            job();
        } catch (...) {
            std::terminate();  // as std::thread does
        }
        // What the job held goes before its end is told.
        job = nullptr;
        lock.lock();
        ++runner->done;
        const bool keep = p.idle.size() < kIdleKept;
        // Idle before the end is told, so that the next job finds it.
        if (keep) p.idle.push_back(runner);
        runner->over.notify_all();
        if (!keep) {
            // Its handle may still wait on it: the runner stays, the thread goes.
            runner->running = false;
            p.spare.push_back(runner);
            return;
        }
    }
}

}  // namespace

ReusedThread::ReusedThread(std::function<void()> job)
{
    Pool& p = pool();
    std::unique_lock lock(p.mutex);
    Runner* runner = nullptr;
    std::vector<Runner*>& from = !p.idle.empty() ? p.idle : p.spare;
    if (!from.empty()) {
        runner = from.back();
        from.pop_back();
    } else {
        runner = new Runner;
    }
    runner->job = std::move(job);
    const std::uint64_t turn = ++runner->given;
    if (!runner->running) {
        try {
            std::thread(run, runner).detach();
        } catch (...) {
            --runner->given;
            runner->job = nullptr;
            p.spare.push_back(runner);
            throw;
        }
        runner->running = true;
    } else {
        runner->wake.notify_one();
    }
    m_runner = runner;
    m_turn = turn;
}

ReusedThread::ReusedThread(ReusedThread&& other) noexcept
    : m_runner(std::exchange(other.m_runner, nullptr)), m_turn(other.m_turn)
{
}

ReusedThread& ReusedThread::operator=(ReusedThread&& other) noexcept
{
    if (this != &other) {
        join();
        m_runner = std::exchange(other.m_runner, nullptr);
        m_turn = other.m_turn;
    }
    return *this;
}

ReusedThread::~ReusedThread() { join(); }

void ReusedThread::join()
{
    if (!m_runner) return;
    Pool& p = pool();
    std::unique_lock lock(p.mutex);
    m_runner->over.wait(lock, [&] { return m_runner->done >= m_turn; });
    m_runner = nullptr;
}

}  // namespace platform
