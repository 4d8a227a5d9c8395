/*
 * Runs jobs on worker threads and hands them back in the order given. Each job is a Turn shared by
 * two queues: m_given, which the caller uses without a lock, and m_waiting, which workers empty
 * under m_mutex. A worker stores what the job threw and then sets `ended`, which takeNext awaits
 * on the oldest Turn. Because m_given is unguarded, give, takeNext and drop must not run at the
 * same time.
 */
#include "platform/OrderedWorkers.h"

#include <atomic>
#include <exception>
#include <utility>

namespace platform {

struct OrderedWorkers::Turn {
    Job job;
    std::exception_ptr failure;
    bool started = false;  // under the mutex
    // Atomic so that takeNext can poll it without the mutex; the release and acquire pair makes
    // the job's results and `failure` visible once it reads true.
    std::atomic<bool> ended{false};
};

namespace {

// The caller looks again this many times before it sleeps: a block soon
// done is taken without paying for a wake-up.
constexpr int kLooksBeforeSleep = 2000;

void runTurn(OrderedWorkers::Job& job, std::exception_ptr& failure, int worker)
{
    try {
        job(worker);
    } catch (...) {
        failure = std::current_exception();
    }
    // What the job held goes before its end is told.
    job = nullptr;
}

}  // namespace

OrderedWorkers::OrderedWorkers(int workers)
{
    m_threads.reserve(workers > 0 ? static_cast<std::size_t>(workers) : 0);
    for (int i = 0; i < workers; ++i) m_threads.emplace_back([this, i] { work(i); });
}

OrderedWorkers::~OrderedWorkers()
{
    // Workers leave only when m_waiting is empty, so without this they would first work off every
    // job still queued.
    drop();
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_work.notify_all();
    for (std::thread& t : m_threads) t.join();
}

void OrderedWorkers::give(Job job)
{
    auto turn = std::make_shared<Turn>();
    turn->job = std::move(job);
    m_given.push_back(turn);
    if (m_threads.empty()) return;
    {
        std::lock_guard lock(m_mutex);
        m_waiting.push_back(std::move(turn));
    }
    m_work.notify_one();
}

void OrderedWorkers::takeNext()
{
    if (m_given.empty()) return;
    std::shared_ptr<Turn> turn = std::move(m_given.front());
    m_given.pop_front();
    if (m_threads.empty()) {
        runTurn(turn->job, turn->failure, 0);
    } else {
        for (int look = 0; look < kLooksBeforeSleep && !turn->ended.load(std::memory_order_acquire); ++look)
            std::this_thread::yield();
        if (!turn->ended.load(std::memory_order_acquire)) {
            std::unique_lock lock(m_mutex);
            m_ended.wait(lock, [&] { return turn->ended.load(std::memory_order_acquire); });
        }
    }
    // The turn has already left m_given, so after a throw the next call goes on to the following
    // job.
    if (turn->failure) std::rethrow_exception(turn->failure);
}

void OrderedWorkers::drop()
{
    {
        // What has not started by now never will.
        std::unique_lock lock(m_mutex);
        m_waiting.clear();
        // `started` changes only under this mutex, so a turn not started here was just cleared
        // from the queue and needs no wait.
        for (const std::shared_ptr<Turn>& turn : m_given)
            m_ended.wait(lock, [&] { return !turn->started || turn->ended.load(std::memory_order_acquire); });
    }
    m_given.clear();
}

void OrderedWorkers::work(int worker)
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_work.wait(lock, [&] { return m_stop || !m_waiting.empty(); });
        if (m_waiting.empty()) return;
        std::shared_ptr<Turn> turn = std::move(m_waiting.front());
        m_waiting.pop_front();
        turn->started = true;
        lock.unlock();
        runTurn(turn->job, turn->failure, worker);
        lock.lock();
        // Set under the mutex: otherwise the store and the notify could fall between a waiter's
        // test and its sleep, and it would never wake.
        turn->ended.store(true, std::memory_order_release);
        m_ended.notify_all();
    }
}

}  // namespace platform
