// The files a run is about to replace, kept until the run has made all of
// them: a run that fails half way puts back what stood at each place (and
// takes away what it wrote where nothing stood), so that a failed run never
// leaves one output new and another old. What stood there is kept under a
// hidden name beside it, by a second link to it where the folder allows one:
// that holds the old bytes because every output is written under a new name
// and renamed over its place, never rewritten in place.
#pragma once

#include <string>
#include <vector>

namespace platform {

class KeptOutputs {
public:
    KeptOutputs() = default;
    // A run that went without a word is taken as failed: everything goes back.
    ~KeptOutputs();
    KeptOutputs(const KeptOutputs&) = delete;
    KeptOutputs& operator=(const KeptOutputs&) = delete;

    // Before the run writes the file at `path`: what stands there now is
    // kept. 0, or the system's error number when it cannot be kept: the run
    // must not write there then. A path that cannot be looked at holds
    // nothing to keep (the write fails there by itself, with its own cause).
    // A path met again is kept once.
    int keep(const std::string& path);
    // Once `path` is kept with what stood there held beside it, its name
    // may go before the run's new file is renamed there: a rename that
    // replaces nothing does not wait for the new file's bytes to reach the
    // disk. Where nothing is held for `path`, nothing is done. A freed place
    // the run then leaves unwritten gets its file back from release, restore
    // or putBackLeftovers as a written one would.
    void freePlace(const std::string& path);
    // The run made every output: what was kept is let go.
    void release();
    // The run failed: every path gets back what stood at it. False, with the
    // cause, when one could not be put back (its kept file is left beside it).
    bool restore(std::string& cause);

    // What runs killed before their end left in `folder`, dealt with as
    // their own end would have: each file they kept goes back over its place
    // (none of them succeeded), what they made where nothing stood and each
    // new file they had not put in place yet are removed. `lockHeld`: the caller holds the lock that every run
    // writing this folder holds (FolderLock), so whatever is there is a dead
    // run's; elsewhere only a leftover whose process is gone is touched.
    struct Leftovers {
        std::vector<std::string> putBack;  // the places that got their file back
        int removed = 0;                   // partial files removed
        bool any() const { return !putBack.empty() || removed > 0; }
    };
    static Leftovers putBackLeftovers(const std::string& folder, bool lockHeld);

private:
    struct Kept {
        std::string path;
        std::string copy;  // empty when nothing stood at the path
        unsigned mode = 0;  // its permissions, given back with it
        std::string marker;  // where nothing stood: the file that says so
        bool freed = false;  // the path's name was let go (freePlace)
    };
    std::vector<Kept> m_kept;
};

}  // namespace platform
