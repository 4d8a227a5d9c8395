/*
 * Cuts a file into lines inside one reused buffer. Each pass reads in behind the unfinished line
 * kept from the pass before, hands out the complete lines and moves the new remainder to the
 * front. A view is therefore valid only during its callback.
 */
#include "platform/FileLines.h"

#include "platform/FailureCause.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

bool forEachLineOf(const std::string& path, const std::function<bool(std::string_view)>& take, std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = causeOfSystemError(errno);
        return false;
    }
    const auto line = [](const char* begin, const char* end) {
        // Drops a single carriage return; the length test keeps an empty line from reading before
        // its start.
        if (end > begin && end[-1] == '\r') --end;
        return std::string_view(begin, static_cast<std::size_t>(end - begin));
    };
    std::vector<char> buffer(1 << 20);
    std::size_t kept = 0;  // the start of a line the buffer's end cut
    bool going = true;
    int failure = 0;
    while (going) {
        // Without room left, read would be asked for zero bytes and its 0 taken for the end of the
        // file.
        if (kept == buffer.size()) buffer.resize(buffer.size() * 2);
        const ssize_t got = ::read(fd, buffer.data() + kept, buffer.size() - kept);
        if (got < 0) {
            if (errno == EINTR) continue;
            // Saved now, as close may overwrite errno.
            failure = errno;
            break;
        }
        const char* begin = buffer.data();
        const char* const end = buffer.data() + kept + static_cast<std::size_t>(got);
        if (got == 0) {
            if (end > begin) take(line(begin, end));
            break;
        }
        for (const char* feed; going && (feed = static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin))));
             begin = feed + 1)
            going = take(line(begin, feed));
        kept = static_cast<std::size_t>(end - begin);
        std::memmove(buffer.data(), begin, kept);
    }
    ::close(fd);
    if (failure != 0) {
        error = causeOfSystemError(failure);
        return false;
    }
    return true;
}

}  // namespace platform
