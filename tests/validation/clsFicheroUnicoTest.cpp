// Single files: numbering, the lock held for the object's life, and two
// processes working in one folder never getting the same number.
#include "validation/clsFicheroUnico.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using validation::clsFicheroUnico;

namespace {

std::string folder() { return testsupport::tempFolder().string(); }

// The length 9 counts the prefix but not the extension: "LOCK_" takes 5 characters and leaves 4
// digits, hence LOCK_0000.TXT.
std::string makeIn(clsFicheroUnico& file) { return file.strCrear(folder(), "LOCK_", 9, "TXT"); }

// Reads one byte at a time so that nothing after the newline is consumed, since several children
// write their lines to the same pipe. End of file or an error ends the line early, and gives an
// empty text if nothing came before.
std::string readLine(int fd)
{
    std::string line;
    char c;
    while (::read(fd, &c, 1) == 1 && c != '\n') line.push_back(c);
    return line;
}

}  // namespace

TEST(clsFicheroUnico, TakesTheFirstFreeNumber)
{
    clsFicheroUnico first, second;
    const std::string name = makeIn(first);
    EXPECT_EQ(name, folder() + "/LOCK_0000.TXT");
    EXPECT_TRUE(first.booAbierto());
    EXPECT_EQ(first.strCodigo(), "0000");
    EXPECT_EQ(first.strFileName(), "LOCK_0000.TXT");
    EXPECT_EQ(first.strFileExt(), ".TXT");
    // The path comes back with a closing slash, although the folder was given without one.
    EXPECT_EQ(first.strPath(), folder() + "/");
    EXPECT_EQ(makeIn(second), folder() + "/LOCK_0001.TXT") << "held in this process too";
    // Calling strCrear on an object that already holds a file returns an empty name and leaves the
    // held file in place.
    EXPECT_EQ(makeIn(first), "") << "a held file is not given up";
    EXPECT_TRUE(fs::exists(name));
}

TEST(clsFicheroUnico, ALeftoverFileNobodyHoldsIsTakenAndEmptied)
{
    const std::string leftover = folder() + "/LOCK_0000.TXT";
    std::ofstream(leftover) << "old contents";
    clsFicheroUnico file;
    // A number is taken by the hold on its file, not by the file's mere existence. The leftover
    // 0000 is therefore reused rather than skipped for 0001.
    EXPECT_EQ(makeIn(file), leftover);
    EXPECT_EQ(fs::file_size(leftover), 0u);
}

TEST(clsFicheroUnico, ReleaseClosesAndDeletes)
{
    std::string name;
    {
        clsFicheroUnico file;
        name = makeIn(file);
        EXPECT_TRUE(fs::exists(name));
    }
    // Leaving the block destroyed the object, and its destructor removed the file.
    EXPECT_FALSE(fs::exists(name));

    clsFicheroUnico closed;
    name = makeIn(closed);
    // booCerrar gives up the hold but leaves the file on disk and the name readable, unlike
    // booBorrar and the destructor.
    EXPECT_TRUE(closed.booCerrar());
    EXPECT_FALSE(closed.booAbierto());
    EXPECT_TRUE(fs::exists(name));
    EXPECT_EQ(closed.strFileName(), "LOCK_0000.TXT");
    clsFicheroUnico taker;
    EXPECT_EQ(makeIn(taker), name) << "a closed file is free again";
    // The closed object still remembers the name that taker now holds, so booBorrar has to refuse
    // instead of deleting by name.
    EXPECT_FALSE(closed.booBorrar()) << "another holder's file is not deleted";
    EXPECT_TRUE(fs::exists(name));
    EXPECT_TRUE(taker.booBorrar());
    EXPECT_FALSE(fs::exists(name));
}

TEST(clsFicheroUnico, RefusesWhatCannotBeMade)
{
    clsFicheroUnico file;
    // The prefix alone fills the length of 5, so 5 - 5 = 0 digits remain for a number.
    EXPECT_EQ(file.strCrear(folder(), "LOCK_", 5, "TXT"), "") << "no room for digits";
    EXPECT_EQ(file.strCrear((testsupport::tempRoot() / "missing").string(), "LOCK_", 9), "");
    // An ordinary file given as the folder is refused like a missing folder.
    const std::string plain = folder() + "/plain.txt";
    std::ofstream(plain) << "x";
    EXPECT_EQ(file.strCrear(plain, "LOCK_", 9), "");
    clsFicheroUnico unset;
    // Without arguments strCrear relies on settings made earlier, and this object has none.
    EXPECT_EQ(unset.strCrear(), "");
    EXPECT_FALSE(unset.booAbierto());

    // With one digit, numbers 0 to 9; the first number is tried even beyond.
    clsFicheroUnico high;
    // Length 2 less the one-character prefix leaves a single digit. The starting number 12 does
    // not fit, and the name keeps its last digit, 2.
    EXPECT_EQ(high.strCrear(folder(), "N", 2, "", 12), folder() + "/N2");
}

TEST(clsFicheroUnico, ExtensionSetting)
{
    clsFicheroUnico file;
    file.strFileExt("txt");
    EXPECT_EQ(file.strFileExt(), ".txt");
    file.strFileExt(".");
    EXPECT_EQ(file.strFileExt(), ".txt");
    file.strFileExt("  ");
    EXPECT_EQ(file.strFileExt(), ".txt");
    file.strFileExt(".dat");
    EXPECT_EQ(file.strFileExt(), ".dat");
}

TEST(clsFicheroUnico, AnotherProcessGetsTheNextNumber)
{
    clsFicheroUnico mine;
    ASSERT_EQ(makeIn(mine), folder() + "/LOCK_0000.TXT");

    // Two pipes keep the processes in step. The child reports its file name through out and then
    // blocks reading hold. The parent lets it go by closing the write end of hold, which the child
    // sees as end of file.
    int out[2], hold[2];
    ASSERT_EQ(::pipe(out), 0);
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child closes its own copy of the write end of hold, otherwise its read would never reach
    // end of file and it would wait for ever.
    if (child == 0) {
        ::close(out[0]);
        ::close(hold[1]);
        clsFicheroUnico theirs;
        // The newline is what ends readLine in the parent.
        const std::string line = makeIn(theirs) + "\n";
        (void)::write(out[1], line.data(), line.size());
        char c;
        (void)::read(hold[0], &c, 1);  // keep the file until the parent is done
        // The file is closed by hand because _exit runs no destructors. That also spares the
        // parent's file, since the child carries a copy of mine whose destructor would otherwise
        // run here.
        theirs.booCerrar();
        ::_exit(0);
    }
    ::close(out[1]);
    ::close(hold[0]);
    // This read blocks until the child has its file, so the next strCrear surely meets a held
    // 0001.
    EXPECT_EQ(readLine(out[0]), folder() + "/LOCK_0001.TXT");
    clsFicheroUnico third;
    EXPECT_EQ(makeIn(third), folder() + "/LOCK_0002.TXT") << "the child still holds 0001";
    ::close(hold[1]);
    // The child is released first and then waited for. Once waitpid returns, its hold on 0001 is
    // gone and fourth can take the file it left behind.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(out[0]);
    clsFicheroUnico fourth;
    EXPECT_EQ(makeIn(fourth), folder() + "/LOCK_0001.TXT") << "free once the child has gone";
}

TEST(clsFicheroUnico, ProcessesRacingNeverShareANumber)
{
    constexpr int Children = 8;
    int out[2], hold[2];
    ASSERT_EQ(::pipe(out), 0);
    ASSERT_EQ(::pipe(hold), 0);
    // The process ids are kept so that the parent can wait for the children after they have been
    // released.
    std::vector<pid_t> children;
    for (int i = 0; i < Children; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(out[0]);
            ::close(hold[1]);
            clsFicheroUnico theirs;
            // Length 3 less the prefix "R" leaves two digits, room for 100 numbers, so eight
            // children cannot run out. A short write to a pipe is not split, so the lines of
            // different children do not mix.
            const std::string line = theirs.strCrear(folder(), "R", 3, "") + "\n";
            (void)::write(out[1], line.data(), line.size());
            char c;
            (void)::read(hold[0], &c, 1);
            // Until this point the child holds its number, so no other child can rightly be given
            // the same one while names are being collected.
            theirs.booCerrar();
            ::_exit(0);
        }
        children.push_back(child);
    }
    ::close(out[1]);
    ::close(hold[0]);
    // The set drops repeated names, so two children sharing a number would leave fewer than eight
    // entries.
    std::set<std::string> names;
    for (int i = 0; i < Children; ++i) {
        const std::string name = readLine(out[0]);
        // A child whose strCrear failed sends a bare newline, which arrives here as an empty name.
        EXPECT_FALSE(name.empty());
        names.insert(name);
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(Children));
    ::close(hold[1]);
    // Waiting comes after hold is closed. The other way round, the parent and the blocked children
    // would wait for each other.
    for (pid_t child : children) ::waitpid(child, nullptr, 0);
    ::close(out[0]);
}
