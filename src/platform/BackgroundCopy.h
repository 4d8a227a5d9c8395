// A copy of a file made on a thread of its own, into a temporary file of the
// folder that will keep it, while the caller goes on: a large file's copy is
// then not waited for. Put in its place when the caller is ready, or dropped
// with the object (which waits for the thread).
#pragma once

#include <future>
#include <string>

#include "platform/TempFile.h"

namespace platform {

class BackgroundCopy {
public:
    BackgroundCopy(const std::string& source, const std::string& folder);
    BackgroundCopy(const BackgroundCopy&) = delete;
    BackgroundCopy& operator=(const BackgroundCopy&) = delete;
    ~BackgroundCopy();

    // The copy renamed to `target`, with the source's permissions: false
    // when it could not be made (nothing is shown: the caller copies again,
    // as it would have at once, and that copy tells why).
    bool place(const std::string& target);

private:
    TempFile temporary_;
    std::future<bool> copying_;
};

}  // namespace platform
