// A full disk for as long as it lives: no file of the process grows past the
// given size, and a write that would make it grow fails with EFBIG (the
// signal the system sends for it is ignored meanwhile). Both are put back as
// they were when it goes.
#pragma once

#include <csignal>

#include <sys/resource.h>

namespace testsupport {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t p_bytes)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limited = m_previous;
        limited.rlim_cur = p_bytes;
        m_active = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit could be set.
    bool active() const { return m_active; }
    // Ends the limit before the object goes.
    void lift()
    {
        if (m_active) ::setrlimit(RLIMIT_FSIZE, &m_previous);
        if (m_handler != SIG_ERR) std::signal(SIGXFSZ, m_handler);
        m_active = false;
        m_handler = SIG_ERR;
    }

private:
    rlimit m_previous{};
    void (*m_handler)(int) = SIG_ERR;
    bool m_active = false;
};

}  // namespace testsupport
