// Starting another program and waiting for it (posix_spawn). A wait sleeps in
// the kernel until the child ends; the GUI may hand a pump that is called at
// intervals while waiting, or watch waitDescriptor() itself. A child that is
// still running when its Process goes keeps running and is reaped later.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

class Process {
public:
    Process() = default;
    ~Process();
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Splits a command line as the system does: words separated by blanks,
    // double quotes group blanks into a word (the program's path comes in
    // quotes when it holds blanks); an unclosed quote runs to the end.
    static std::vector<std::string> splitCommandLine(const std::string& commandLine);

    // Starts the program (searched in PATH when the name has no "/"). A
    // program that is not there, or may not be run, is told by its name.
    bool start(const std::string& program, const std::vector<std::string>& arguments, std::string* error = nullptr);
    // The next start hands the child this descriptor under its own number
    // (every other descriptor of ours is closed on the start as usual): a
    // lock held on it is then held by the child too, for as long as either
    // lives. -1 hands none.
    void handDown(int descriptor) { handedDown_ = descriptor; }
    // Starts from a command line: its first word is the program.
    bool startCommandLine(const std::string& commandLine, std::string* error = nullptr);

    // Waits until the child has ended. With a pump, calls it every interval
    // while waiting. False when no child was started.
    bool wait(const std::function<void()>& pump = {}, int pumpIntervalMs = 50);
    // True once the child has ended (never blocks).
    bool finished();
    // Asks a running child to end (SIGTERM); wait() then sees its end.
    void terminate();

    bool started() const { return pid_ > 0; }
    pid_t id() const { return pid_; }
    // The exit status; 128 + the signal number when a signal ended the child;
    // -1 while it runs or when none was started.
    int exitCode() const { return exitCode_; }
    // A descriptor that becomes readable when the child ends (a pidfd), or -1
    // when the system offers none.
    int waitDescriptor() const { return pidfd_; }
    // Why the last start failed (an errno value such as ENOENT), 0 otherwise.
    int startError() const { return startError_; }

private:
    void reset();
    void recordStatus(int status);

    pid_t pid_ = -1;
    int pidfd_ = -1;
    bool reaped_ = false;
    int exitCode_ = -1;
    int startError_ = 0;
    int handedDown_ = -1;
};

// Starts a command line and waits for its end; the shape of the system's
// start-and-wait. An empty command line starts nothing and succeeds.
bool runCommandLine(const std::string& commandLine, bool waitForEnd, int& exitCode,
                    const std::function<void()>& pump = {}, std::string* error = nullptr);

}  // namespace platform
