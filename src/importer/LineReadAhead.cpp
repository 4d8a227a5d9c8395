#include "importer/LineReadAhead.h"

#include "formats/FormatosComun.h"
#include "formats/FormatsSnapshot.h"
#include "importer/RegistrosImportados.h"
#include "platform/Prefetch.h"

namespace importer {

LineReadAhead::LineReadAhead(platform::TextLineReader& reader, bool ascii,
                             std::shared_ptr<const formats::FormatsSnapshot> formatos, std::size_t workers)
    : m_reader(reader), m_ascii(ascii), m_formatos(std::move(formatos)), m_blocks(kBlocks)
{
    try {
        m_workers.reserve(workers);
        for (std::size_t i = 0; i < workers; ++i) m_workers.emplace_back([this] { work(); });
        m_thread = std::thread([this] { readAhead(); });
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
    for (std::thread& worker : m_workers)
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
            if (!m_closed && inUse() == m_blocks.size()) {
                // Woken once half the ring is free: waking costs more than a block.
                m_readerWaits = true;
                m_room.wait(lock, [&] { return m_closed || m_blocks.size() - inUse() >= m_blocks.size() / 4; });
                m_readerWaits = false;
            }
            if (m_closed) break;
            block = &m_blocks[m_filled % m_blocks.size()];
        }
        block->count = 0;
        block->last = false;
        block->failure = nullptr;
        try {
            while (block->count < kLinesPerBlock) {
                if (block->lines.size() <= block->count) block->lines.emplace_back();
                Line& line = block->lines[block->count];
                std::string& leidos = decodeHere ? bytes : line.crudo;
                if (!m_reader.next(leidos)) {
                    more = false;
                    break;
                }
                if (decodeHere) decodeRecordInto(leidos, m_ascii, line.texto);
                line.bytes = leidos.size();
                line.inicio = m_reader.lineStart();
                line.overlong = m_reader.overlong();
                ++block->count;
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
            if (decodeHere) block->ready = true;
            wakeCaller = decodeHere && m_callerWaits && m_used == m_filled;
            wakeWorker = m_idleWorkers > 0;
            ++m_filled;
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
    while (true) {
        Block* block = nullptr;
        {
            std::unique_lock lock(m_mutex);
            while (!m_closed && m_claimed == m_filled && !m_finished) {
                ++m_idleWorkers;
                m_work.wait(lock);
                --m_idleWorkers;
            }
            if (m_closed || m_claimed == m_filled) return;
            block = &m_blocks[m_claimed++ % m_blocks.size()];
        }
        prepare(*block);
        bool wakeCaller = false;
        {
            std::lock_guard lock(m_mutex);
            block->ready = true;
            wakeCaller = m_callerWaits && block == &m_blocks[m_used % m_blocks.size()];
        }
        if (wakeCaller) m_ready.notify_one();
    }
}

void LineReadAhead::prepare(Block& block)
{
    std::size_t i = 0;
    try {
        for (; i < block.count; ++i) {
            Line& line = block.lines[i];
            decodeRecordInto(line.crudo, m_ascii, line.texto);
            line.formato = -1;
            // Values the caller did not take are split into again.
            if (line.valores) {
                if (block.spare.size() < kLinesPerBlock) block.spare.push_back(std::move(line.valores));
                line.valores.reset();
            }
            if (!m_formatos || line.overlong) continue;
            const formats::RecordView vista(line.texto);
            const int formato = m_formatos->cleanFormat(vista);
            if (formato < 0) continue;
            line.formato = formato;
            runtime::CollectionPtr valores;
            if (!block.spare.empty()) {
                valores = std::move(block.spare.back());
                block.spare.pop_back();
            } else {
                valores = runtime::Collection::create();
            }
            if (m_formatos->split(formato, vista, *valores)) {
                line.cambios = valores->changes();
                line.valores = std::move(valores);
            }
        }
    } catch (...) {
        // Said where the reading got to, as a failure of the reading thread is.
        block.count = i;
        block.failure = std::current_exception();
        block.last = true;
    }
}

LineReadAhead::Line* LineReadAhead::next()
{
    while (true) {
        if (!m_block) {
            std::unique_lock lock(m_mutex);
            const auto ready = [&] { return m_used < m_filled && m_blocks[m_used % m_blocks.size()].ready; };
            const auto over = [&] { return m_finished && m_used == m_filled; };
            if (!ready() && !over()) {

                m_callerWaits = true;
                m_ready.wait(lock, [&] { return ready() || over(); });
                m_callerWaits = false;

            }
            if (!ready()) return nullptr;
            m_block = &m_blocks[m_used % m_blocks.size()];
            m_next = 0;
        }
        if (m_next < m_block->count) {
            // Another thread wrote the next line, its text and its values:
            // asked for now, they are at hand when its turn comes.
            if (m_next + 1 < m_block->count) {
                const Line& siguiente = m_block->lines[m_next + 1];
                platform::prefetchBytes(siguiente.texto.data(), siguiente.texto.size());
                if (siguiente.valores) platform::prefetchForWrite(siguiente.valores.get());
            }
            return &m_block->lines[m_next++];
        }
        if (m_block->failure) {
            // Raised once: the reading ends with it.
            const std::exception_ptr failure = m_block->failure;
            m_block->failure = nullptr;
            m_block->last = true;
            std::rethrow_exception(failure);
        }
        if (m_block->last) return nullptr;
        bool wakeReader = false;
        {
            std::lock_guard lock(m_mutex);
            m_block->ready = false;
            ++m_used;
            wakeReader = m_readerWaits && m_blocks.size() - inUse() >= m_blocks.size() / 4;
        }
        if (wakeReader) m_room.notify_one();
        m_block = nullptr;
    }
}

void LineReadAhead::recycle(runtime::CollectionPtr valores)
{
    if (!m_formatos || m_workers.empty() || !m_block || !valores || valores.use_count() != 1 ||
        m_block->spare.size() >= kLinesPerBlock)
        return;
    m_block->spare.push_back(std::move(valores));
}

}  // namespace importer
