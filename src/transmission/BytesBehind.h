// Bytes handed on, in order and in large pieces, to a consumer working on a
// thread of its own, so that whoever writes them does not wait for it (the
// data part's mark is taken while the part is still being written).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace transmission {

class BytesBehind {
public:
    explicit BytesBehind(std::function<void(std::string_view)> p_consumer);
    // Finishes first.
    ~BytesBehind();
    BytesBehind(const BytesBehind&) = delete;
    BytesBehind& operator=(const BytesBehind&) = delete;

    void add(std::string_view bytes);
    // Returns once the consumer has had every byte; nothing may be added after.
    void finish();

private:
    void hand(std::string&& piece);
    void work();

    std::function<void(std::string_view)> m_consumer;
    std::string m_piece;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::string> m_waiting;
    bool m_finished = false;
    std::thread m_worker;
};

}  // namespace transmission
