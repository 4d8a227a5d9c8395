// What every fuzz target shares: its own temporary tree (the OSTRELO_*
// folders point into it, so nothing a target does can reach a real
// installation), a user interface that answers every box with its default
// button and shows nothing, and small helpers over the input bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzsupport {

// Creates the tree (in /dev/shm when the system has it) and installs the
// silent user interface; call it from LLVMFuzzerInitialize. The tree is
// removed when the program ends.
void prepare();

// The tree's folders (prepare() made them).
const std::string& root();
std::string installFolder();
std::string tempFolder();
// The fuzz tree's program folder, where the reference databases are built.
std::string programFolder();

// Empties a folder of the tree (keeps the folder itself).
void clearFolder(const std::string& folder);
// Writes bytes to a file, replacing it; false when it cannot be written.
bool writeFile(const std::string& path, std::string_view bytes);

// A folder whose names are read after every input: it stays open and is
// read again from its start, which costs no allocation each time.
class FolderNames {
public:
    explicit FolderNames(const std::string& folder);  // aborts when it cannot be opened
    ~FolderNames();
    FolderNames(const FolderNames&) = delete;
    FolderNames& operator=(const FolderNames&) = delete;
    // True when `allowed` accepts every name the folder holds now ("." and
    // ".." left out); stops at the first it refuses.
    template <class Allowed>
    bool only(Allowed allowed)
    {
        rewind();
        for (const char* name = next(); name; name = next())
            if (!allowed(std::string_view(name))) return false;
        return true;
    }
    bool empty() { return only([](std::string_view) { return false; }); }

private:
    void rewind();
    const char* next();
    void* m_dir;
};

inline std::string_view text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at every line feed (a CR before it is kept), for targets that
// read one value or record per line.
std::vector<std::string_view> lines(std::string_view input);

}  // namespace fuzzsupport
