#include "platform/KernelCopy.h"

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

}  // namespace platform
