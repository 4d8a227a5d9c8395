#include "platform/BackgroundCopy.h"

#include "platform/KernelCopy.h"

#include <filesystem>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

BackgroundCopy::BackgroundCopy(const std::string& source, const std::string& folder)
{
    if (!temporary_.create(".XUQ", ".tmp", folder)) return;
    try {
        copying_ = std::async(std::launch::async, [source, target = temporary_.path()] {
            // The copy has the source's permissions, as a copy made at once has.
            return copyIntoEmptyFile(source, target) == 0;
        });
    } catch (const std::system_error&) {
        // No thread: the caller copies when it is ready, as it always did.
    }
}

BackgroundCopy::~BackgroundCopy()
{
    if (copying_.valid()) copying_.wait();
}

bool BackgroundCopy::place(const std::string& target)
{
    if (!copying_.valid() || !copying_.get()) return false;
    std::error_code error;
    fs::rename(temporary_.path(), target, error);
    if (error) return false;
    temporary_.release();
    return true;
}

}  // namespace platform
