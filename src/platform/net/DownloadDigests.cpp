#include "platform/net/DownloadDigests.h"

#include "platform/net/LibCrypto.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t kBloque = 1 << 20;
// Blocks waiting for the slower digest before the transfer is held back.
constexpr std::size_t kEnEspera = 8;

using Bloque = std::shared_ptr<const std::vector<char>>;

}  // namespace

struct DownloadDigests::Pipeline {
    struct Worker {
        const EVP_MD* md = nullptr;
        std::deque<Bloque> pending;
        std::string digest;
        bool failed = false;
        std::thread thread;
    };

    const net_detail::CryptoTable* crypto = nullptr;
    std::mutex mutex;
    std::condition_variable arrived;
    std::condition_variable drained;
    bool closing = false;
    std::vector<Worker> workers;
    std::shared_ptr<std::vector<char>> filling;

    void run(Worker& worker)
    {
        std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(crypto->md_ctx_new(), crypto->md_ctx_free);
        bool ok = context && crypto->digest_init_ex(context.get(), worker.md, nullptr) == 1;
        for (;;) {
            Bloque block;
            {
                std::unique_lock lock(mutex);
                arrived.wait(lock, [&] { return closing || !worker.pending.empty(); });
                if (worker.pending.empty()) break;
                block = std::move(worker.pending.front());
                worker.pending.pop_front();
            }
            drained.notify_all();
            if (ok) ok = crypto->digest_update(context.get(), block->data(), block->size()) == 1;
        }
        unsigned char bytes[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (ok) ok = crypto->digest_final_ex(context.get(), bytes, &length) == 1;
        worker.failed = !ok;
        if (ok) worker.digest.assign(reinterpret_cast<const char*>(bytes), length);
    }

    void post()
    {
        if (!filling || filling->empty()) return;
        Bloque block = std::move(filling);
        filling.reset();
        std::unique_lock lock(mutex);
        drained.wait(lock, [&] {
            for (const Worker& worker : workers)
                if (worker.pending.size() >= kEnEspera) return false;
            return true;
        });
        for (Worker& worker : workers) worker.pending.push_back(block);
        arrived.notify_all();
    }

    void close()
    {
        post();
        {
            std::lock_guard lock(mutex);
            closing = true;
        }
        arrived.notify_all();
        for (Worker& worker : workers)
            if (worker.thread.joinable()) worker.thread.join();
    }
};

DownloadDigests::DownloadDigests(bool p_booMD5) : m_pipeline(std::make_unique<Pipeline>())
{
    std::string failure;
    m_pipeline->crypto = net_detail::cryptoTable(failure);
    if (!m_pipeline->crypto) return;
    m_pipeline->workers.resize(p_booMD5 ? 2 : 1);
    m_pipeline->workers[0].md = m_pipeline->crypto->sha512();
    if (p_booMD5) m_pipeline->workers[1].md = m_pipeline->crypto->md5();
    // The threads start once every worker is in place: the vector no longer moves.
    for (Pipeline::Worker& worker : m_pipeline->workers)
        worker.thread = std::thread([this, &worker] { m_pipeline->run(worker); });
}

DownloadDigests::~DownloadDigests()
{
    if (m_pipeline) m_pipeline->close();
}

void DownloadDigests::Tomar(const char* p_data, std::size_t p_size)
{
    m_bytes += static_cast<std::int64_t>(p_size);
    if (!m_pipeline->crypto) return;
    while (p_size > 0) {
        if (!m_pipeline->filling) {
            m_pipeline->filling = std::make_shared<std::vector<char>>();
            m_pipeline->filling->reserve(kBloque);
        }
        std::vector<char>& block = *m_pipeline->filling;
        const std::size_t piece = std::min(kBloque - block.size(), p_size);
        block.insert(block.end(), p_data, p_data + piece);
        p_data += piece;
        p_size -= piece;
        if (block.size() == kBloque) m_pipeline->post();
    }
}

bool DownloadDigests::booTerminar()
{
    m_md5.clear();
    m_sha512.clear();
    if (!m_pipeline->crypto) return false;
    m_pipeline->close();
    for (const Pipeline::Worker& worker : m_pipeline->workers)
        if (worker.failed) return false;
    m_sha512 = m_pipeline->workers[0].digest;
    if (m_pipeline->workers.size() > 1) {
        static const char digits[] = "0123456789ABCDEF";
        for (const unsigned char byte : m_pipeline->workers[1].digest) {
            m_md5 += digits[byte >> 4];
            m_md5 += digits[byte & 15];
        }
    }
    return true;
}

}  // namespace platform
