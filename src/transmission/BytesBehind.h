// Bytes handed on, in order and in large pieces, to a consumer working on a
// thread of its own, so that whoever writes them does not wait for it (the
// data part's mark is taken while the part is still being written).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/BlockRing.h"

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
    void work();

    std::function<void(std::string_view)> m_consumer;
    // A writer far ahead waits: at most the ring's pieces are held.
    platform::BlockRing<std::string> m_ring;
    std::string* m_piece = nullptr;  // the one being filled
    std::thread m_worker;
};

}  // namespace transmission
