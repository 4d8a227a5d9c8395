#include "importer/LineReadAhead.h"

#include "formats/FormatosComun.h"
#include "formats/FormatsSnapshot.h"
#include "importer/RegistrosImportados.h"
#include "platform/Prefetch.h"

namespace importer {

namespace {
// The collections a thread keeps for its splits: a few blocks' worth, so
// that they go round rather than being made and let go.
constexpr std::size_t kSpare = 4 * LineReadAhead::kLinesPerBlock;
// Those the calling thread keeps from one block to the next.
constexpr std::size_t kKeptSpare = 16;

// A short pause while another core finishes a line.
inline void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}
}  // namespace

LineReadAhead::LineReadAhead(platform::TextLineReader& reader, bool ascii,
                             std::shared_ptr<const formats::FormatsSnapshot> formatos, std::size_t workers)
    : m_reader(reader), m_ascii(ascii), m_formatos(std::move(formatos)), m_blocks(kBlocks)
{
    try {
        m_workers.reserve(workers);
        for (std::size_t i = 0; i < workers; ++i) m_workers.emplace_back([this] { work(); });
        m_thread = platform::ReusedThread([this] { readAhead(); });
    } catch (...) {
        close();
        throw;
    }
}

LineReadAhead::~LineReadAhead() { close(); }

void LineReadAhead::close()
{
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_room.notify_all();
    m_work.notify_all();
    m_ready.notify_all();
    if (m_thread.joinable()) m_thread.join();
    for (platform::ReusedThread& worker : m_workers)
        if (worker.joinable()) worker.join();
}

void LineReadAhead::readAhead()
{
    const bool decodeHere = m_workers.empty();
    std::string bytes;
    bool more = true;
    while (more) {
        Block* block = nullptr;
        {
            std::unique_lock lock(m_mutex);
            const auto free = [&] { return inUse() < m_blocks.size(); };
            if (!m_closed && !free()) {
                // Woken once a quarter of the ring is free: waking costs more than a block.
                m_readerWaits = true;
                m_room.wait(lock, [&] { return m_closed || free(); });
                m_readerWaits = false;
            }
            if (m_closed) break;
            block = &m_blocks[m_filled % m_blocks.size()];
        }
        // No other thread looks at a block before it is first read.
        if (block->lines.empty()) block->lines = std::vector<Line>(kLinesPerBlock);
        block->count.store(0, std::memory_order_relaxed);
        std::size_t leidas = 0;
        block->last = false;
        block->failure = nullptr;
        try {
            while (leidas < kLinesPerBlock) {
                Line& line = block->lines[leidas];
                // A worker held up may still be on the line since its last round.
                while (line.estado.load(std::memory_order_acquire) == Line::Tomada) std::this_thread::yield();
                std::string& leidos = decodeHere ? bytes : line.crudo;
                if (!m_reader.next(leidos)) {
                    more = false;
                    break;
                }
                line.bytes = leidos.size();
                line.inicio = m_reader.lineStart();
                line.overlong = m_reader.overlong();
                line.failure = nullptr;
                if (decodeHere) {
                    decodeRecordInto(leidos, m_ascii, line.texto);
                    line.copia.assign(line.texto);
                    line.formato = -1;
                    line.estado.store(Line::Lista, std::memory_order_relaxed);
                } else {
                    line.estado.store(Line::Leida, std::memory_order_release);
                }
                block->count.store(++leidas, std::memory_order_release);
            }
        } catch (...) {
            block->failure = std::current_exception();
            more = false;
        }
        block->last = !more;
        bool wakeCaller = false;
        bool wakeWorker = false;
        {
            std::lock_guard lock(m_mutex);
            wakeCaller = m_callerWaits;
            ++m_filled;
            wakeWorker = m_idleWorkers > 0 && claimable();
            if (!more) m_finished = true;
        }
        if (wakeCaller) m_ready.notify_one();
        if (wakeWorker) m_work.notify_one();
    }
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_work.notify_all();
    m_ready.notify_all();
}

void LineReadAhead::work()
{
    std::vector<runtime::CollectionPtr> spare;  // this worker's
    while (true) {
        Block* block = nullptr;
        std::size_t seq = 0;
        {
            std::unique_lock lock(m_mutex);
            while (true) {
                if (m_closed) return;
                // A block the caller has gone past already is left alone.
                if (m_claimed < m_used) m_claimed = m_used;
                if (claimable()) break;
                if (m_finished && m_claimed >= m_filled) return;
                ++m_idleWorkers;
                m_work.wait(lock);
                --m_idleWorkers;
            }
            seq = m_claimed++;
            block = &m_blocks[seq % m_blocks.size()];
            while (spare.size() < kLinesPerBlock && !m_pool.empty()) {
                spare.push_back(std::move(m_pool.back()));
                m_pool.pop_back();
            }
        }
        const std::size_t count = block->count.load(std::memory_order_acquire);
        // From the block's end: a caller that has caught up takes its lines
        // from the front, and the two meet once instead of at every line.
        for (std::size_t i = count; i-- > 0;) {
            // Once the caller is past the block, what is left is its own.
            if (i % 8 == 0 && m_passed.load(std::memory_order_relaxed) > seq) break;
            Line& line = block->lines[i];
            std::uint8_t leida = Line::Leida;
            // The caller may have taken the line first.
            if (!line.estado.compare_exchange_strong(leida, Line::Tomada, std::memory_order_acquire)) continue;
            prepare(line.crudo, line, spare);
            line.estado.store(Line::Lista, std::memory_order_release);
        }
    }
}

void LineReadAhead::prepare(const std::string& crudo, Line& line, std::vector<runtime::CollectionPtr>& spare)
{
    try {
        decodeRecordInto(crudo, m_ascii, line.texto);
        line.copia.assign(line.texto);
        line.formato = -1;
        // Values the caller did not take are split into again.
        if (line.valores) {
            if (spare.size() < kSpare) spare.push_back(std::move(line.valores));
            line.valores.reset();
        }
        if (!m_formatos || line.overlong) return;
        const formats::RecordView vista(line.texto);
        const int formato = m_formatos->cleanFormat(vista);
        if (formato < 0) return;
        line.formato = formato;
        runtime::CollectionPtr valores;
        if (!spare.empty()) {
            valores = std::move(spare.back());
            spare.pop_back();
        } else {
            valores = runtime::Collection::create();
        }
        if (m_formatos->split(formato, vista, *valores)) {
            line.cambios = valores->changes();
            line.valores = std::move(valores);
        }
    } catch (...) {
        // Said when the line's turn comes, as a failure of the reading is.
        line.failure = std::current_exception();
    }
}

LineReadAhead::Line* LineReadAhead::next()
{
    if (m_ended) return nullptr;
    while (true) {
        if (!m_block) {
            std::unique_lock lock(m_mutex);
            const auto read = [&] { return m_used < m_filled; };
            const auto over = [&] { return m_finished && m_used == m_filled; };
            if (!read() && !over()) {
                m_callerWaits = true;
                m_ready.wait(lock, [&] { return read() || over(); });
                m_callerWaits = false;
            }
            if (!read()) return nullptr;
            m_block = &m_blocks[m_used % m_blocks.size()];
            m_count = m_block->count.load(std::memory_order_acquire);
            m_next = 0;
        }
        if (m_next < m_count) {
            Line* line = &m_block->lines[m_next];
            std::uint8_t estado = line->estado.load(std::memory_order_acquire);
            if (estado == Line::Leida &&
                line->estado.compare_exchange_strong(estado, Line::Tomada, std::memory_order_acquire)) {
                // No worker has got to it: prepared here rather than waited for.
                prepare(line->crudo, *line, m_recycled);
                line->estado.store(Line::Lista, std::memory_order_release);
                estado = Line::Lista;
            }
            // A worker is on it: a line takes a few microseconds.
            for (int k = 0; k < 200 && estado != Line::Lista; ++k) {
                pause();
                estado = line->estado.load(std::memory_order_acquire);
            }
            if (estado != Line::Lista) {
                // The worker is held up: this thread prepares its own copy
                // from the line's bytes, which nobody changes.
                m_scratch.bytes = line->bytes;
                m_scratch.inicio = line->inicio;
                m_scratch.overlong = line->overlong;
                prepare(line->crudo, m_scratch, m_recycled);
                line = &m_scratch;
            }
            ++m_next;
            if (line->failure) {
                // Raised once: the reading ends with it.
                const std::exception_ptr failure = line->failure;
                line->failure = nullptr;
                m_ended = true;
                std::rethrow_exception(failure);
            }
            // Another thread wrote the next line, its text and its values:
            // asked for now, they are at hand when its turn comes.
            if (m_next + 1 < m_count) platform::prefetchBytes(&m_block->lines[m_next + 1], sizeof(Line));
            if (m_next < m_count &&
                m_block->lines[m_next].estado.load(std::memory_order_acquire) == Line::Lista) {
                const Line& siguiente = m_block->lines[m_next];
                platform::prefetchBytes(siguiente.texto.data(), siguiente.texto.size());
                platform::prefetchBytes(siguiente.copia.data(), siguiente.copia.size());
                if (siguiente.valores) platform::prefetchForWrite(siguiente.valores.get());
            }
            return line;
        }
        if (m_block->failure) {
            // Raised once: the reading ends with it.
            const std::exception_ptr failure = m_block->failure;
            m_block->failure = nullptr;
            m_ended = true;
            std::rethrow_exception(failure);
        }
        if (m_block->last) {
            m_ended = true;
            return nullptr;
        }
        bool wakeReader = false;
        bool wakeWorkers = false;
        {
            std::lock_guard lock(m_mutex);
            // The collections given back go to the workers, but for a few
            // kept for the lines at the next block's start, which this
            // thread prepares itself when it catches the workers up.
            while (m_recycled.size() > kKeptSpare && m_pool.size() < m_blocks.size() * kLinesPerBlock) {
                m_pool.push_back(std::move(m_recycled.back()));
                m_recycled.pop_back();
            }
            if (m_recycled.size() > kKeptSpare) m_recycled.resize(kKeptSpare);
            ++m_used;
            m_passed.store(m_used, std::memory_order_relaxed);
            wakeReader = m_readerWaits && m_blocks.size() - inUse() >= m_blocks.size() / 8;
            // Workers held back by their lead are let go a few blocks at a time.
            wakeWorkers = m_idleWorkers > 0 && claimable() &&
                          m_used + kAhead - std::max(m_claimed, m_used) >= kAhead / 4;
        }
        if (wakeReader) m_room.notify_one();
        if (wakeWorkers) m_work.notify_all();
        m_block = nullptr;
    }
}

void LineReadAhead::recycle(runtime::CollectionPtr valores)
{
    if (!m_formatos || m_workers.empty() || !valores || valores.use_count() != 1 ||
        m_recycled.size() >= kSpare)
        return;
    m_recycled.push_back(std::move(valores));
}

}  // namespace importer
