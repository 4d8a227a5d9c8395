// One run at a time writes a folder: the run holds an exclusive lock on the
// folder's lock file (an fcntl lock on its open file description), which the
// kernel lets go when the run's process ends however it ends. A run that
// starts another program for the same work hands the lock down to it, so the
// lock is held while either lives. Whatever a run leaves in the folder is a
// dead run's once the lock can be taken: no process number is trusted, since
// a dead run's number may be another program's by then.
#pragma once

#include <functional>
#include <string>

namespace platform {

// An exclusive lock on the whole file behind `fd`, which any other opening
// of the file conflicts with, in this process too. False with errno set
// (EAGAIN or EACCES when another opening holds it).
bool lockWholeFile(int fd);
// The name still leads to the file behind `fd`: a holder that deletes its
// file may do so between another's opening and its lock.
bool stillNamesFile(int fd, const std::string& path);

class FolderLock {
public:
    enum class Outcome { Taken, Busy, Failed };

    FolderLock() = default;
    ~FolderLock() { release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // The file whose lock stands for the folder.
    static std::string lockFileOf(const std::string& folder);

    // Takes the folder's lock once, or takes over the one the program that
    // started this one handed down (Process::handDown). Busy while another
    // run holds it; Failed with errno in `systemError` when the folder
    // cannot hold the lock file.
    Outcome tryTake(const std::string& folder, int& systemError);
    // Waits while another run holds it: `stillWaiting` is called about every
    // `intervalMs` and gives up, with Busy, by answering false.
    Outcome take(const std::string& folder, const std::function<bool()>& stillWaiting, int intervalMs,
                 int& systemError);

    bool held() const { return m_fd >= 0; }
    // The descriptor to hand down to a program started for the same work.
    int descriptor() const { return m_fd; }
    void release();

private:
    int m_fd = -1;
};

// The run's own folder for its temporary files, inside `parent` (the
// temporary folder when empty), held by its lock for the run's life and
// removed when the run ends. The folders that runs killed before their end
// left there are removed first: `removed` tells how many.
class RunFolder {
public:
    RunFolder() = default;
    ~RunFolder() { remove(); }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    bool create(const std::string& parent, int& removed, std::string* error = nullptr);
    const std::string& path() const { return m_path; }
    void remove();

    // The folders of dead runs inside `parent`, removed: how many.
    static int removeDeadRuns(const std::string& parent);

private:
    std::string m_path;
    FolderLock m_lock;
};

}  // namespace platform
