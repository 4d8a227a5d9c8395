/*
 * Computes SHA-512, and MD5 when asked for, over bytes handed in piece by piece. Tomar copies each
 * piece into one block per digest; full blocks pass through that digest's ring to its thread,
 * which runs the libcrypto calls. booTerminar sends the last partial block, ends the rings, joins
 * the threads and only then reads the results. Bytes must arrive in file order, and those taken
 * after closing are counted but not digested.
 */
#include "platform/net/DownloadDigests.h"

#include "platform/BlockRing.h"
#include "platform/net/LibCrypto.h"

#include <thread>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t kBloque = 1 << 19;
// Blocks of each digest's ring: the transfer waits only when the slower
// digest is this far behind.
constexpr std::size_t kBloquesEnAnillo = 8;

}  // namespace

// All workers receive the same pieces, so one filled count serves every block being filled.
struct DownloadDigests::Pipeline {
    // One digest on its own thread, fed through its own ring.
    struct Worker {
        const EVP_MD* md = nullptr;
        BlockRing<std::vector<char>> ring{kBloquesEnAnillo};
        std::vector<char>* filling = nullptr;
        std::string digest;
        bool failed = false;
        std::thread thread;
    };

    const net_detail::CryptoTable* crypto = nullptr;
    std::vector<std::unique_ptr<Worker>> workers;
    std::size_t filled = 0;  // bytes in each worker's block being filled
    bool closed = false;

    // Runs on the worker's thread until toUse gives null. The digest and the failure flag are
    // written last, for booTerminar to read after the join.
    void run(Worker& worker)
    {
        std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(crypto->md_ctx_new(), crypto->md_ctx_free);
        bool ok = context && crypto->digest_init_ex(context.get(), worker.md, nullptr) == 1;
        while (std::vector<char>* block = worker.ring.toUse()) {
            // After a failure the loop still takes and releases blocks, because a ring nobody
            // empties would leave the transfer waiting in toFill.
            if (ok) ok = crypto->digest_update(context.get(), block->data(), block->size()) == 1;
            worker.ring.used();
        }
        unsigned char bytes[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (ok) ok = crypto->digest_final_ex(context.get(), bytes, &length) == 1;
        worker.failed = !ok;
        if (ok) worker.digest.assign(reinterpret_cast<const char*>(bytes), length);
    }

    void take(const char* data, std::size_t size)
    {
        while (size > 0) {
            // A piece never crosses a block's end. With filled at 0 and 700000 bytes, the first
            // piece is 524288 and is handed on, and the remaining 175712 start the next block.
            const std::size_t piece = std::min(kBloque - filled, size);
            for (const auto& worker : workers) {
                if (!worker->filling) {
                    worker->filling = worker->ring.toFill();
                    if (!worker->filling) {
                        worker->failed = true;
                        continue;
                    }
                    worker->filling->clear();
                    // Exactly one block, so that the rings hold what they were made for.
                    worker->filling->reserve(kBloque);
                }
                worker->filling->insert(worker->filling->end(), data, data + piece);
            }
            filled += piece;
            data += piece;
            size -= piece;
            if (filled == kBloque) handOn();
        }
    }

    void handOn()
    {
        for (const auto& worker : workers)
            if (worker->filling) {
                worker->ring.filled();
                worker->filling = nullptr;
            }
        filled = 0;
    }

    void close()
    {
        if (closed) return;
        closed = true;
        // The order matters: hand on the partial block, finish every ring so that the loops in run
        // can end, then join.
        handOn();
        for (const auto& worker : workers) worker->ring.finish();
        for (const auto& worker : workers)
            if (worker->thread.joinable()) worker->thread.join();
    }
};

DownloadDigests::DownloadDigests(bool p_booMD5) : m_pipeline(std::make_unique<Pipeline>())
{
    std::string failure;
    m_pipeline->crypto = net_detail::cryptoTable(failure);
    if (!m_pipeline->crypto) return;
    // SHA-512 comes first because booTerminar reads workers[0] as SHA-512 and workers[1], if
    // present, as MD5.
    for (const EVP_MD* md : {m_pipeline->crypto->sha512(), p_booMD5 ? m_pipeline->crypto->md5() : nullptr}) {
        if (!md) continue;
        auto worker = std::make_unique<Pipeline::Worker>();
        worker->md = md;
        m_pipeline->workers.push_back(std::move(worker));
    }
    for (const auto& worker : m_pipeline->workers)
        worker->thread = std::thread([this, target = worker.get()] { m_pipeline->run(*target); });
}

DownloadDigests::~DownloadDigests()
{
    // An abandoned download still joins here; destroying a joinable std::thread would end the
    // program.
    if (m_pipeline) m_pipeline->close();
}

void DownloadDigests::Tomar(const char* p_data, std::size_t p_size)
{
    m_bytes += static_cast<std::int64_t>(p_size);
    if (m_pipeline->crypto && !m_pipeline->closed) m_pipeline->take(p_data, p_size);
}

bool DownloadDigests::booTerminar()
{
    m_md5.clear();
    m_sha512.clear();
    if (!m_pipeline->crypto) return false;
    m_pipeline->close();
    // One failed digest withholds both.
    for (const auto& worker : m_pipeline->workers)
        if (worker->failed) return false;
    m_sha512 = m_pipeline->workers[0]->digest;
    if (m_pipeline->workers.size() > 1) {
        static const char digits[] = "0123456789ABCDEF";
        // Unsigned bytes keep the shift within the table: 0x3A gives digits 3 and 10, written
        // "3A".
        for (const unsigned char byte : m_pipeline->workers[1]->digest) {
            m_md5 += digits[byte >> 4];
            m_md5 += digits[byte & 15];
        }
    }
    return true;
}

}  // namespace platform
