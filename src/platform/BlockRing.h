// A fixed ring of blocks handed in order from one producing thread to one
// consuming thread: the producer fills a block while the consumer works
// through the one before, and neither waits while the ring has room. Blocks
// are reused as they come back, so what they hold (strings, vectors) keeps its
// memory from round to round and the ring's memory stays what it was made with.
//
// A side that had to wait is woken only once there is half a ring to do
// (half the blocks free, or half filled), or the other side has ended or
// drains: waking a sleeping thread costs far more than handing on a block,
// so that is done a few times per ring rather than for every block.
//
// Either side may stop early: the producer by finish() (the consumer then
// gets what was filled, then null), the consumer by close() (the producer
// then gets null and should end).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace platform {

template <class Block>
class BlockRing {
public:
    explicit BlockRing(std::size_t p_blocks)
        : m_blocks(p_blocks < 2 ? 2 : p_blocks), m_batch(m_blocks.size() / 2)
    {
    }
    BlockRing(const BlockRing&) = delete;
    BlockRing& operator=(const BlockRing&) = delete;

    // ---- the producer ----
    // The next block to fill, once the consumer has given it back; null once
    // the consumer has closed the ring.
    Block* toFill()
    {
        std::unique_lock lock(m_mutex);
        if (!m_closed && inUse() == m_blocks.size()) {
            m_producerWaits = true;
            m_changed.wait(lock, [&] { return m_closed || m_blocks.size() - inUse() >= m_batch; });
            m_producerWaits = false;
        }
        if (m_closed) return nullptr;
        return &m_blocks[m_filled % m_blocks.size()];
    }
    // Hands the block of toFill() to the consumer.
    void filled()
    {
        bool wake = false;
        {
            std::lock_guard lock(m_mutex);
            ++m_filled;
            wake = m_consumerWaits && inUse() >= m_batch;
        }
        if (wake) m_changed.notify_all();
    }
    // Returns once the consumer has given back every block handed to it.
    void drain()
    {
        std::unique_lock lock(m_mutex);
        if (m_used == m_filled || m_closed) return;
        m_draining = true;
        if (m_consumerWaits) m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_used == m_filled || m_closed; });
        m_draining = false;
    }
    // No more blocks will be filled.
    void finish()
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_changed.notify_all();
    }

    // ---- the consumer ----
    // The next filled block, in order; null once the producer has finished
    // and every block it filled has been taken.
    Block* toUse()
    {
        std::unique_lock lock(m_mutex);
        if (!m_finished && inUse() == 0) {
            m_consumerWaits = true;
            m_changed.wait(lock, [&] { return m_finished || inUse() >= m_batch || (m_draining && inUse() > 0); });
            m_consumerWaits = false;
        }
        if (m_used == m_filled) return nullptr;
        return &m_blocks[m_used % m_blocks.size()];
    }
    // Gives the block of toUse() back to be filled again.
    void used()
    {
        bool wake = false;
        {
            std::lock_guard lock(m_mutex);
            ++m_used;
            wake = (m_producerWaits && m_blocks.size() - inUse() >= m_batch) || (m_draining && m_used == m_filled);
        }
        if (wake) m_changed.notify_all();
    }
    // Wants no more blocks: a producer waiting for room is woken with null.
    void close()
    {
        {
            std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        m_changed.notify_all();
    }

private:
    // Blocks filled and not yet given back; under the mutex.
    std::size_t inUse() const { return m_filled - m_used; }

    std::vector<Block> m_blocks;
    const std::size_t m_batch;  // what a waiting side waits for
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_filled = 0;  // blocks handed on by the producer, ever
    std::size_t m_used = 0;    // blocks given back by the consumer, ever
    bool m_finished = false;
    bool m_closed = false;
    bool m_producerWaits = false;
    bool m_consumerWaits = false;
    bool m_draining = false;
};

}  // namespace platform
