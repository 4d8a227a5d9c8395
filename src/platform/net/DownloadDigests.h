// The digests of a download taken while its bytes arrive, so that proving the
// file (its MD5, its publisher's signature over SHA-512) need not read it
// again. Each digest runs on a worker thread of its own, so the transfer is
// not slowed; the bytes wait in blocks of 512 KB, at most a few at a time, so
// memory stays small whatever the file's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class DownloadDigests {
public:
    // p_booMD5 false takes only the SHA-512 digest.
    explicit DownloadDigests(bool p_booMD5 = true);
    ~DownloadDigests();
    DownloadDigests(const DownloadDigests&) = delete;
    DownloadDigests& operator=(const DownloadDigests&) = delete;

    // The next bytes of the file, in order.
    void Tomar(const char* p_data, std::size_t p_size);

    // Waits for the digests of everything taken; false when libcrypto could
    // not digest (then both digests are "").
    bool booTerminar();

    // After booTerminar: the RFC 1321 MD5 in capital hexadecimal digits (as
    // the update descriptor's CONTROL gives it), the SHA-512 as raw bytes, and
    // the number of bytes taken.
    const std::string& strMD5() const { return m_md5; }
    const std::string& strSHA512() const { return m_sha512; }
    std::int64_t lngBytes() const { return m_bytes; }

private:
    struct Pipeline;
    std::unique_ptr<Pipeline> m_pipeline;
    std::string m_md5;
    std::string m_sha512;
    std::int64_t m_bytes = 0;
};

}  // namespace platform
