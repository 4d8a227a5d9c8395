#include "platform/BackgroundCopy.h"

#include "platform/KernelCopy.h"

#include <filesystem>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

BackgroundCopy::BackgroundCopy(const std::string& source, const std::string& folder)
    : BackgroundCopy(source, folder, std::string())
{
}

BackgroundCopy::BackgroundCopy(const std::string& source, const std::string& folder, const std::string& target)
{
    if (!temporary_.create(".XUQ", ".tmp", folder)) return;
    try {
        copying_ = std::async(std::launch::async, [source, copy = temporary_.path(), target] {
            // The copy has the source's permissions, as a copy made at once has.
            if (copyIntoEmptyFile(source, copy) != 0) return Outcome::Failed;
            if (target.empty()) return Outcome::Copied;
            // The file in the way is deleted first, not replaced: ext4 sends a
            // file renamed over another to the disk at once, and the next
            // fsync of any file then waits for all of it.
            std::error_code error;
            fs::remove(target, error);
            fs::rename(copy, target, error);
            return error ? Outcome::Failed : Outcome::Placed;
        });
    } catch (const std::system_error&) {
        // No thread: the caller copies when it is ready, as it always did.
    }
}

BackgroundCopy::~BackgroundCopy() { outcome(); }

BackgroundCopy::Outcome BackgroundCopy::outcome()
{
    if (!copying_.valid()) return Outcome::Failed;
    const Outcome made = copying_.get();
    // The temporary name is the target's now: nothing of it is left to delete.
    if (made == Outcome::Placed) temporary_.release();
    return made;
}

bool BackgroundCopy::place(const std::string& target)
{
    if (outcome() != Outcome::Copied) return false;
    std::error_code error;
    fs::rename(temporary_.path(), target, error);
    if (error) return false;
    temporary_.release();
    return true;
}

bool BackgroundCopy::placed() { return outcome() == Outcome::Placed; }

}  // namespace platform
