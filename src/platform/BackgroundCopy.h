// A copy of a file made on a thread of its own, into a temporary file of the
// folder that will keep it, while the caller goes on: a large file's copy is
// then not waited for. Put in its place when the caller is ready, or, given
// its place at the start, as soon as it is made; dropped with the object
// (which waits for the thread) when it was never placed.
#pragma once

#include <future>
#include <string>

#include "platform/TempFile.h"

namespace platform {

class BackgroundCopy {
public:
    BackgroundCopy(const std::string& source, const std::string& folder);
    // Put at `target` on the copy's thread once made, the file there before
    // deleted first: it is let go there too, not where the caller waits (a
    // large one takes milliseconds to be released). Meanwhile the target
    // may be missing.
    BackgroundCopy(const std::string& source, const std::string& folder, const std::string& target);
    BackgroundCopy(const BackgroundCopy&) = delete;
    BackgroundCopy& operator=(const BackgroundCopy&) = delete;
    ~BackgroundCopy();

    // The copy renamed to `target`, with the source's permissions: false
    // when it could not be made (nothing is shown: the caller copies again,
    // as it would have at once, and that copy tells why).
    bool place(const std::string& target);
    // For a copy given its target: waits for it, true when it is there.
    bool placed();

private:
    enum class Outcome { Failed, Copied, Placed };
    Outcome outcome();

    TempFile temporary_;
    std::future<Outcome> copying_;
};

}  // namespace platform
