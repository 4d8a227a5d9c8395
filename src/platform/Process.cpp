// Child processes over posix_spawn, waited for with waitpid and, where the
// kernel has them, process descriptors (pidfd) that poll() can sleep on.
#include "platform/Process.h"

#include "runtime/SystemTexts.h"

#include <cerrno>
#include <ctime>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

// Launches a child with posix_spawn and follows it until waitpid gives its status. start() fills
// pid_ and, where the kernel offers one, pidfd_; finished() and wait() then collect the status
// through recordStatus(). Once reaped_ is set neither calls waitpid again, because the kernel may
// give the number to another process. reset() clears the state before a new start and in the
// destructor, and leaves a child that still runs to a detached thread. runCommandLine() joins
// these steps for a caller that needs only the exit code.
extern char** environ;

namespace platform {

namespace {

// A failed call, or a build without the call number, gives -1, on which wait() falls back to timed
// sleeps.
int openPidfd(pid_t pid) {
#ifdef SYS_pidfd_open
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    return fd < 0 ? -1 : static_cast<int>(fd);
#else
    (void)pid;
    return -1;
#endif
}

void sleepMilliseconds(int ms) {
    // tv_nsec must stay below one second, hence the split: 1500 ms becomes 1 s and 500000000 ns.
    timespec pause{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    // nanosleep writes the time left back into pause, so after a signal only the rest is slept.
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

}  // namespace

std::vector<std::string> Process::splitCommandLine(const std::string& commandLine) {
    std::vector<std::string> words;
    std::string word;
    // Kept apart from word.empty() so that two quotes with nothing between them still make a word:
    // a "" b gives three words, the second one empty.
    bool inWord = false;
    bool quoted = false;
    for (char c : commandLine) {
        if (c == '"') {
            // A quote also toggles in the middle of a word and is itself dropped: ab" c"d becomes
            // the single word ab cd.
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before it collects
            // the next word.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

Process::~Process() { reset(); }

// The source's pid_ and pidfd_ become -1, so its destructor neither closes the descriptor nor
// waits for the child.
Process::Process(Process&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      pidfd_(std::exchange(other.pidfd_, -1)),
      reaped_(std::exchange(other.reaped_, false)),
      exitCode_(std::exchange(other.exitCode_, -1)),
      startError_(std::exchange(other.startError_, 0)) {}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        reset();
        pid_ = std::exchange(other.pid_, -1);
        pidfd_ = std::exchange(other.pidfd_, -1);
        reaped_ = std::exchange(other.reaped_, false);
        exitCode_ = std::exchange(other.exitCode_, -1);
        startError_ = std::exchange(other.startError_, 0);
    }
    return *this;
}

void Process::terminate() {
    // finished() reaps a child that has already ended; its number is then not signalled, since it
    // may belong to another process by now.
    if (pid_ > 0 && !finished()) ::kill(pid_, SIGTERM);
}

void Process::reset() {
    startError_ = 0;
    if (pidfd_ >= 0) ::close(pidfd_);
    pidfd_ = -1;
    if (pid_ > 0 && !reaped_) {
        // The child goes on by itself; a detached thread collects its status
        // so that it does not stay behind as a zombie.
        const pid_t pid = pid_;
        // Making a thread can throw, and reset() runs in the destructor and in the noexcept move
        // assignment, where an escaping exception would end the program.
        try {
            // The pid is captured by value because the thread can outlive this object.
            std::thread([pid] {
                int status = 0;
                while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
            }).detach();
        } catch (...) {
        }
    }
    pid_ = -1;
    reaped_ = false;
    exitCode_ = -1;
}

void Process::recordStatus(int status) {
    reaped_ = true;
    if (WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) exitCode_ = 128 + WTERMSIG(status);
    else exitCode_ = -1;
}

bool Process::start(const std::string& program, const std::vector<std::string>& arguments, std::string* error) {
    reset();
    if (program.empty()) {
        if (error) *error = runtime::systemText("platform.programMissing");
        return false;
    }
    std::vector<std::string> words;
    words.reserve(arguments.size() + 1);
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must stay unchanged until the spawn call has
    // returned.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    const bool searchPath = program.find('/') == std::string::npos;
    // A descriptor duplicated onto itself loses its close-on-start mark in
    // the child alone.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_t* withActions = nullptr;
    if (handedDown_ >= 0 && ::posix_spawn_file_actions_init(&actions) == 0) {
        withActions = &actions;
        ::posix_spawn_file_actions_adddup2(&actions, handedDown_, handedDown_);
    }
    // Both calls return the error number instead of setting errno, so result is what gets tested
    // and kept.
    const int result = searchPath ? ::posix_spawnp(&pid, program.c_str(), withActions, nullptr, argv.data(), environ)
                                  : ::posix_spawn(&pid, program.c_str(), withActions, nullptr, argv.data(), environ);
    if (withActions) ::posix_spawn_file_actions_destroy(withActions);
    if (result != 0) {
        startError_ = result;
        // Told in the program's words and by the program's name: the user
        // has no use for our folders or for the system's English reason.
        const std::string name = program.substr(program.find_last_of('/') + 1);
        if (error) {
            if (result == ENOENT) *error = runtime::systemText("platform.programNotFound", {name});
            else if (result == EACCES) *error = runtime::systemText("platform.programNotExecutable", {name});
            else *error = runtime::systemText("platform.cannotStart", {name}) + " (" + std::to_string(result) + ")";
        }
        return false;
    }
    pid_ = pid;
    pidfd_ = openPidfd(pid);
    return true;
}

bool Process::startCommandLine(const std::string& commandLine, std::string* error) {
    std::vector<std::string> words = splitCommandLine(commandLine);
    if (words.empty()) {
        reset();
        if (error) *error = runtime::systemText("platform.programMissing");
        return false;
    }
    const std::string program = words.front();
    // start() puts the program back in front as argv[0], so it must not stay among the arguments.
    words.erase(words.begin());
    return start(program, words, error);
}

bool Process::finished() {
    if (pid_ <= 0) return false;
    if (reaped_) return true;
    int status = 0;
    pid_t done = 0;
    while ((done = ::waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    // With WNOHANG a result of 0 means that the child still runs; neither branch is then taken.
    if (done == pid_) recordStatus(status);
    else if (done < 0) reaped_ = true;  // reaped elsewhere: nothing to wait for
    return reaped_;
}

bool Process::wait(const std::function<void()>& pump, int pumpIntervalMs) {
    if (pid_ <= 0) return false;
    if (pumpIntervalMs <= 0) pumpIntervalMs = 50;
    if (!pump) {
        int status = 0;
        pid_t done = 0;
        // reaped_ is tested first, so waiting again after the end returns at once and keeps the
        // recorded exit code.
        while (!reaped_ && (done = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
        }
        if (!reaped_) {
            if (done == pid_) recordStatus(status);
            else reaped_ = true;
        }
        return true;
    }
    // The result of poll() is not needed: an end, a timeout and a signal all lead back to this
    // test. The pump runs after each sleep, so it is not called at all for a child that has
    // already ended.
    while (!finished()) {
        if (pidfd_ >= 0) {
            pollfd watch{pidfd_, POLLIN, 0};
            ::poll(&watch, 1, pumpIntervalMs);
        } else {
            sleepMilliseconds(pumpIntervalMs);
        }
        pump();
    }
    return true;
}

bool runCommandLine(const std::string& commandLine, bool waitForEnd, int& exitCode,
                    const std::function<void()>& pump, std::string* error) {
    exitCode = 0;
    if (commandLine.find_first_not_of(" \t") == std::string::npos) return true;
    Process process;
    if (!process.startCommandLine(commandLine, error)) {
        exitCode = -1;
        return false;
    }
    // The destructor of process hands the running child to the reaping thread; -1 says that no
    // exit code is known.
    if (!waitForEnd) {
        exitCode = -1;
        return true;
    }
    process.wait(pump);
    exitCode = process.exitCode();
    return true;
}

}  // namespace platform
