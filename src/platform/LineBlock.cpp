/*
 * Splits text into lines and holds lines as small entries that point either into a mapped file or
 * at a string in m_own. mapFile has to come before any line is held; holdMapped and push_back may
 * then be mixed, and operator[] gives the lines back in the order they were added. Copies of a
 * block share one mapping, which is unmapped when the last of them lets go.
 */
#include "platform/LineBlock.h"

#include "platform/FailureCause.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace platform {

void forEachLineIn(std::string_view text, const std::function<bool(std::string_view)>& take)
{
    const char* begin = text.data();
    const char* const end = text.data() + text.size();
    while (begin < end) {
        const char* feed = static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
        const char* stop = feed ? feed : end;
        // Only one carriage return is dropped, so "ab\r\n" gives "ab"; the test against `begin`
        // keeps an empty line from looking at the byte before it.
        const char* last = stop > begin && stop[-1] == '\r' ? stop - 1 : stop;
        // Without a feed this was the last line. Text that ends in a feed gives no empty line
        // after it: "a\n\nb\n" gives "a", "" and "b".
        if (!take(std::string_view(begin, static_cast<std::size_t>(last - begin))) || !feed) return;
        begin = feed + 1;
    }
}

struct LineBlock::Mapping {
    const char* bytes = nullptr;
    std::size_t size = 0;
    Mapping() = default;
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    ~Mapping()
    {
        if (size != 0) ::munmap(const_cast<char*>(bytes), size);
    }
};

LineBlock::LineBlock(std::initializer_list<std::string_view> lines)
{
    m_entries.reserve(lines.size());
    for (std::string_view line : lines) push_back(std::string(line));
}

bool LineBlock::mapFile(const std::string& path, std::string& error)
{
    if (m_mapping || !m_entries.empty()) throw std::logic_error("LineBlock::mapFile: lines are held already");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = causeOfSystemError(errno);
        return false;
    }
    auto mapping = std::make_shared<Mapping>();
    struct stat file {};
    int failure = ::fstat(fd, &file) != 0 ? errno : S_ISREG(file.st_mode) ? 0 : EISDIR;
    // mmap refuses a length of zero, so an empty file keeps a null pointer and size 0 and still
    // counts as mapped.
    if (failure == 0 && file.st_size > 0) {
        // The pages are asked for in one call: one fault each cost more.
        void* at = ::mmap(nullptr, static_cast<std::size_t>(file.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (at == MAP_FAILED) {
            failure = errno;
        } else {
            // The mapping stays valid after the descriptor is closed below.
            mapping->bytes = static_cast<const char*>(at);
            mapping->size = static_cast<std::size_t>(file.st_size);
        }
    }
    ::close(fd);
    if (failure != 0) {
        error = causeOfSystemError(failure);
        return false;
    }
    m_mapping = std::move(mapping);
    return true;
}

std::string_view LineBlock::mapped() const
{
    return m_mapping ? std::string_view(m_mapping->bytes, m_mapping->size) : std::string_view();
}

void LineBlock::holdMapped(std::string_view line)
{
    const std::string_view text = mapped();
    if (line.data() < text.data() || line.data() + line.size() > text.data() + text.size())
        throw std::out_of_range("LineBlock::holdMapped: the line is not in the mapped file");
    // An offset is kept rather than a pointer: a line that begins 500 bytes into the text is held
    // as 500 with its length.
    m_entries.push_back({static_cast<std::uint64_t>(line.data() - text.data()), static_cast<std::uint32_t>(line.size()),
                         false});
}

void LineBlock::push_back(std::string line)
{
    const auto size = static_cast<std::uint32_t>(line.size());
    // A deque leaves its strings where they are when it grows at the end, so views from operator[]
    // survive later calls; a vector would move short strings together with their characters.
    m_own.push_back(std::move(line));
    m_entries.push_back({m_own.size() - 1, size, true});
}

std::string_view LineBlock::operator[](std::size_t index) const
{
    const Entry& entry = m_entries[index];
    if (entry.own) return m_own[static_cast<std::size_t>(entry.at)];
    return std::string_view(m_mapping->bytes + entry.at, entry.size);
}

}  // namespace platform
