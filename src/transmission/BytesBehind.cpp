#include "transmission/BytesBehind.h"

#include <algorithm>
#include <utility>

namespace transmission {

namespace {
constexpr std::size_t kPiece = 256u << 10;
// A writer far ahead waits: at most this many pieces are held.
constexpr std::size_t kHeldPieces = 8;
}  // namespace

BytesBehind::BytesBehind(std::function<void(std::string_view)> p_consumer)
    : m_consumer(std::move(p_consumer)), m_worker([this] { work(); })
{
    m_piece.reserve(kPiece);
}

BytesBehind::~BytesBehind() { finish(); }

void BytesBehind::add(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t take = std::min(bytes.size(), kPiece - m_piece.size());
        m_piece.append(bytes.data(), take);
        bytes.remove_prefix(take);
        if (m_piece.size() == kPiece) {
            hand(std::move(m_piece));
            m_piece = std::string();
            m_piece.reserve(kPiece);
        }
    }
}

void BytesBehind::hand(std::string&& piece)
{
    std::unique_lock<std::mutex> hold(m_lock);
    m_changed.wait(hold, [&] { return m_waiting.size() < kHeldPieces; });
    m_waiting.push_back(std::move(piece));
    m_changed.notify_all();
}

void BytesBehind::finish()
{
    if (!m_worker.joinable()) return;
    if (!m_piece.empty()) hand(std::move(m_piece));
    m_piece.clear();
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_finished = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

void BytesBehind::work()
{
    for (;;) {
        std::string piece;
        {
            std::unique_lock<std::mutex> hold(m_lock);
            m_changed.wait(hold, [&] { return !m_waiting.empty() || m_finished; });
            if (m_waiting.empty()) return;
            piece = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
        m_changed.notify_all();
        m_consumer(piece);
    }
}

}  // namespace transmission
