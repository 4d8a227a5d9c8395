// Starting a program and waiting for it.
#include "platform/Process.h"

#include "runtime/SystemTexts.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using platform::Process;

// Starts real child processes through Process and checks each stage: a command line split into
// words, a start that succeeds or fails, a wait, and the exit code read afterwards. Most cases let
// sh play the child, so its script decides the outcome. Failed starts are checked by their
// message, and two also by the errno value kept in startError().
TEST(Process, SplitsCommandLines) {
    struct Case {
        const char* line;
        // Quotes group blanks and are dropped: an empty pair still gives an empty word, and an
        // unclosed one runs to the end of the line.
        std::vector<std::string> words;
    } cases[] = {
        {"  /prog/Prelmo  /tmp/p.ini ", {"/prog/Prelmo", "/tmp/p.ini"}},
        {"\"/mis datos/Prelmo\" \"/tmp/a b.ini\"", {"/mis datos/Prelmo", "/tmp/a b.ini"}},
        {"a \"\" b", {"a", "", "b"}},
        {"a \"b c", {"a", "b c"}},
        {"   ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Process::splitCommandLine(c.line), c.words) << c.line;
}

TEST(Process, WaitsAndGivesTheExitCode) {
    struct Case {
        const char* script;
        // A child ended by a signal gives 128 plus the signal's number, as in a shell: SIGTERM is
        // 15, so 143.
        int exitCode;
    } cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"kill -TERM $$", 128 + 15}};
    for (const Case& c : cases) {
        Process child;
        ASSERT_TRUE(child.start("/bin/sh", {"-c", c.script}));
        EXPECT_TRUE(child.started());
        // The code stays -1 until wait() has collected the child, even if the script has already
        // ended.
        EXPECT_EQ(child.exitCode(), -1);
        EXPECT_TRUE(child.wait());
        EXPECT_TRUE(child.finished());
        EXPECT_EQ(child.exitCode(), c.exitCode) << c.script;
    }
}

TEST(Process, PumpRunsWhileWaiting) {
    const std::string marker = (testsupport::tempFolder() / "done").string();
    Process child;
    ASSERT_TRUE(child.startCommandLine("sh -c \"sleep 0.3; echo fin > '" + marker + "'; exit 5\""));
    int pumped = 0;
    EXPECT_TRUE(child.wait([&] { ++pumped; }, 20));
    EXPECT_EQ(child.exitCode(), 5);
    EXPECT_TRUE(std::filesystem::exists(marker));
    // Roughly one call per interval: the wait sleeps, it does not spin.
    EXPECT_GE(pumped, 3);
    // A sleep of 300 ms at 20 ms a turn gives about 15 calls; the wide bounds allow for a loaded
    // machine.
    EXPECT_LE(pumped, 100);
}

TEST(Process, MissingProgramIsAClearFailure) {
    Process child;
    std::string error;
    EXPECT_FALSE(child.start("/no/such/program", {}, &error));
    // Told by the program's name in the program's words, not by our folders.
    EXPECT_EQ(error, runtime::systemText("platform.programNotFound", {"program"}));
    EXPECT_EQ(child.startError(), ENOENT);
    EXPECT_FALSE(child.started());
    EXPECT_FALSE(child.wait());
    // A line without words is a failed start here, while runCommandLine takes it as success with
    // code 0.
    EXPECT_FALSE(child.startCommandLine("   ", &error));
}

TEST(Process, AProgramThatMayNotBeRunIsToldByName) {
    const std::filesystem::path file = testsupport::tempRoot() / "not-executable";
    std::ofstream(file) << "#!/bin/sh\n";
    // With no execute bit set for anyone, even root is refused.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    Process child;
    std::string error;
    EXPECT_FALSE(child.start(file.string(), {}, &error));
    EXPECT_EQ(error, runtime::systemText("platform.programNotExecutable", {"not-executable"}));
    EXPECT_EQ(child.startError(), EACCES);
}

TEST(Process, TerminateEndsARunningChild) {
    Process child;
    ASSERT_TRUE(child.start("sleep", {"30"}));
    child.terminate();
    EXPECT_TRUE(child.wait());
    // Had sleep run its 30 seconds, the code would be 0.
    EXPECT_EQ(child.exitCode(), 128 + 15);
}

TEST(Process, RunCommandLine) {
    int exitCode = -2;
    EXPECT_TRUE(platform::runCommandLine("  ", true, exitCode));  // nothing to start
    EXPECT_EQ(exitCode, 0);
    // The result tells whether the program could be run, not how it ended: exit 7 still gives
    // true.
    EXPECT_TRUE(platform::runCommandLine("/bin/sh -c \"exit 7\"", true, exitCode));
    EXPECT_EQ(exitCode, 7);
    EXPECT_TRUE(platform::runCommandLine("/bin/sh -c \"exit 0\"", false, exitCode));
    std::string error;
    EXPECT_FALSE(platform::runCommandLine("\"/no such/prog\" x", true, exitCode, {}, &error));
    EXPECT_FALSE(error.empty());
}

TEST(Process, ArgumentsReachTheChildUnchanged) {
    const std::string out = (testsupport::tempFolder() / "args").string();
    Process child;
    // Blanks, quotes and shell characters are data, never parsed by a shell.
    ASSERT_TRUE(child.start("/bin/sh", {"-c", "printf '%s|' \"$@\" > \"$0\"", out, "a b", "$(x)", "'q'"}));
    child.wait();
    std::ifstream in(out);
    // After -c and its script, sh takes the next word as $0, here the output file, and the rest as
    // $@; printf repeats its format for each.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a b|$(x)|'q'|");
}

}  // namespace
