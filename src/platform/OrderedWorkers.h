// A few threads that work jobs out in the order they are given, for work
// split into blocks whose results must be taken in file order (a book's
// records checked ahead of the loop that writes them). Each worker has a
// number, from 0, by which its job reaches a context of its own (a
// dictionary, a validator); the caller takes the jobs back one by one, in
// the order it gave them, and reads what each wrote once it is taken.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class OrderedWorkers {
public:
    using Job = std::function<void(int worker)>;

    // Starts the threads at once. With none, each job runs on the caller's
    // thread inside takeNext(), as worker 0.
    explicit OrderedWorkers(int workers);
    // Drops what has not started and waits for what has.
    ~OrderedWorkers();
    OrderedWorkers(const OrderedWorkers&) = delete;
    OrderedWorkers& operator=(const OrderedWorkers&) = delete;

    int workers() const { return static_cast<int>(m_threads.size()); }

    // The job starts on the first free worker, after every job given before.
    void give(Job job);
    // Given and not yet taken back.
    std::size_t given() const { return m_given.size(); }
    // Waits for the oldest job not yet taken back; a job that threw rethrows
    // its failure here, at its turn. Nothing is given: nothing to wait for.
    void takeNext();
    // Jobs not yet started are dropped; returns once those running have
    // ended. Their failures are dropped too.
    void drop();

private:
    struct Turn;
    void work(int worker);

    std::vector<std::thread> m_threads;
    std::deque<std::shared_ptr<Turn>> m_given;  // the caller's side, oldest first

    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_ended;
    std::deque<std::shared_ptr<Turn>> m_waiting;  // given, not started
    bool m_stop = false;
};

}  // namespace platform
