/*
 * Passes bytes from a writer to a consumer on a second thread, through a ring of large strings.
 * add fills one piece at a time and releases it when full; work takes the pieces in order and
 * gives each back after use. finish sends the partly filled piece, ends the ring and joins the
 * thread, so a second call, such as the destructor's, does nothing.
 */
#include "transmission/BytesBehind.h"

#include <algorithm>
#include <utility>

namespace transmission {

namespace {
constexpr std::size_t kPiece = 256u << 10;
constexpr std::size_t kHeldPieces = 8;
}  // namespace

BytesBehind::BytesBehind(std::function<void(std::string_view)> p_consumer)
    : m_consumer(std::move(p_consumer)), m_ring(kHeldPieces), m_worker([this] { work(); })
{
}

BytesBehind::~BytesBehind() { finish(); }

void BytesBehind::add(std::string_view bytes)
{
    while (!bytes.empty()) {
        if (!m_piece) {
            m_piece = m_ring.toFill();
            if (!m_piece) return;  // the consumer has gone
            m_piece->clear();
            m_piece->reserve(kPiece);
        }
        // With 10 bytes of room left and 25 to add, 10 go in, the piece is released and the other
        // 15 start the next one.
        const std::size_t take = std::min(bytes.size(), kPiece - m_piece->size());
        m_piece->append(bytes.data(), take);
        bytes.remove_prefix(take);
        if (m_piece->size() == kPiece) {
            m_piece = nullptr;
            m_ring.filled();
        }
    }
}

void BytesBehind::finish()
{
    if (!m_worker.joinable()) return;
    if (m_piece) {
        m_piece = nullptr;
        m_ring.filled();
    }
    m_ring.finish();
    m_worker.join();
}

void BytesBehind::work()
{
    while (std::string* piece = m_ring.toUse()) {
        m_consumer(*piece);
        m_ring.used();
    }
}

}  // namespace transmission
