/*
 * Copies bytes between descriptors inside the system, with a read and write loop to fall back on.
 * copyIntoEmptyFile opens both files, gives the target the source's permissions and asks
 * copyBetweenFiles for everything; copyThroughBuffer takes over only when that moved nothing and
 * the errno says the two files cannot be joined. Failures travel as errno values, 0 meaning none.
 */
#include "platform/KernelCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

std::uint64_t copyBetweenFiles(int from, std::int64_t offset, int to, std::uint64_t limit, int& error)
{
    error = 0;
    auto at = static_cast<off_t>(offset);
    std::uint64_t copied = 0;
    while (copied < limit) {
        const std::size_t ask = static_cast<std::size_t>(std::min<std::uint64_t>(limit - copied, std::uint64_t{1} << 30));
        // The system advances `at` and leaves the position of `from` alone, so a later read() on
        // it still begins where it stood.
        const ssize_t n = ::copy_file_range(from, &at, to, nullptr, ask, 0);
        if (n > 0) {
            copied += static_cast<std::uint64_t>(n);
            continue;
        }
        if (n == 0) break;
        if (errno == EINTR) continue;
        error = errno;
        break;
    }
    return copied;
}

namespace {

// The copy through a buffer, where the system cannot join the two files.
int copyThroughBuffer(int from, int to)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0) return 0;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write may take less than it was given: of 65536 bytes read, 40000 may go first and
        // 25536 on the next round.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return put < 0 ? errno : EIO;
            done += put;
        }
    }
}

}  // namespace

int copyIntoEmptyFile(const std::string& source, const std::string& target)
{
    const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) return errno;
    const int to = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (to < 0) {
        const int failure = errno;
        ::close(from);
        return failure;
    }
    struct stat mode {};
    int failure = ::fstat(from, &mode) == 0 && ::fchmod(to, mode.st_mode & 07777) == 0 ? 0 : errno;
    if (failure == 0) {
        const std::uint64_t copied = copyBetweenFiles(from, 0, to, UINT64_MAX, failure);
        // Only with nothing copied: after a partial copy `from` would still stand at byte 0 while
        // `to` had moved on, and the first bytes would be written twice.
        if (copied == 0 &&
            (failure == EXDEV || failure == EINVAL || failure == ENOSYS || failure == EBADF || failure == EOPNOTSUPP))
            failure = copyThroughBuffer(from, to);
    }
    ::close(from);
    if (::close(to) != 0 && failure == 0) failure = errno;
    return failure;
}

}  // namespace platform
