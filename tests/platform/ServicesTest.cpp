// Injectable clock, random source and identity; temporary files.
#include "platform/BackgroundCopy.h"
#include "platform/Clock.h"
#include "platform/PeriodicWriteBack.h"
#include "platform/RandomSource.h"
#include "platform/SystemIdentity.h"
#include "platform/TempFile.h"

#include "support/FileSizeLimit.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

runtime::Date at(int d, int m, int y, int hh = 0, int mm = 0, int ss = 0) {
    runtime::Date date;
    EXPECT_TRUE(runtime::Date::fromParts(d, m, y, hh, mm, ss, date));
    return date;
}

TEST(Clock, AFixedClockStandsInForTheSystem) {
    auto previous = platform::installClock(std::make_unique<platform::FixedClock>(at(31, 12, 2014, 23, 59, 30)));
    EXPECT_EQ(platform::clock().now().toDMY(), "31/12/2014");
    EXPECT_EQ(platform::clock().today().toTime(), "00:00:00");
    auto& fixed = static_cast<platform::FixedClock&>(platform::clock());
    ASSERT_TRUE(fixed.advanceSeconds(45));
    EXPECT_EQ(fixed.now().toDMY() + " " + fixed.now().toTime(), "01/01/2015 00:00:15");
    ASSERT_TRUE(fixed.advanceSeconds(-86400 - 16));
    EXPECT_EQ(fixed.now().toDMY() + " " + fixed.now().toTime(), "30/12/2014 23:59:59");
    platform::installClock(std::move(previous));

    // The system clock is a plausible present.
    EXPECT_GE(platform::SystemClock().now().year(), 2024);
}

TEST(Clock, TickCountMovesWithSleep) {
    const std::uint32_t before = platform::tickCount();
    platform::sleepMilliseconds(20);
    EXPECT_GE(static_cast<std::uint32_t>(platform::tickCount() - before), 20u);
}

TEST(RandomSource, ASequenceFixesTheDraws) {
    auto previous = platform::installRandomSource(
        std::make_unique<platform::SequenceRandomSource>(std::vector<double>{0.0, 0.5, 0.999, 1.5, -1}));
    auto& source = platform::randomSource();
    struct Case {
        int low, high, expected;
    } cases[] = {{1, 6, 1}, {1, 6, 4}, {1, 6, 6}, {1, 6, 6}, {1, 6, 1}, {5, 5, 5}, {9, 2, 9}};
    for (const Case& c : cases) EXPECT_EQ(source.between(c.low, c.high), c.expected);
    platform::installRandomSource(std::move(previous));

    platform::SystemRandomSource system;
    for (int i = 0; i < 1000; ++i) {
        const double x = system.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
    }
}

TEST(SystemIdentity, AFixedIdentityStandsInForTheHost) {
    EXPECT_FALSE(platform::HostIdentity().userName().empty());
    const std::string host = platform::HostIdentity().computerName();
    EXPECT_EQ(host.find('.'), std::string::npos);
    auto previous = platform::installSystemIdentity(std::make_unique<platform::FixedIdentity>("PUESTO1", "ana"));
    EXPECT_EQ(platform::computerName(), "PUESTO1");
    EXPECT_EQ(platform::userName(), "ana");
    platform::installSystemIdentity(std::move(previous));
}

TEST(TempFile, OwnedFilesAndFoldersGoAway) {
    std::string kept;
    std::string folderPath;
    {
        platform::TempFile a;
        platform::TempFile b;
        ASSERT_TRUE(a.create("PRM", ".INI"));
        ASSERT_TRUE(b.create("PRM", ".INI"));
        EXPECT_NE(a.path(), b.path());
        EXPECT_EQ(std::filesystem::path(a.path()).parent_path(), testsupport::tempFolder());
        EXPECT_EQ(std::filesystem::path(a.path()).extension(), ".INI");
        EXPECT_EQ(std::filesystem::path(a.path()).filename().string().rfind("PRM", 0), 0u);
        EXPECT_TRUE(std::filesystem::exists(a.path()));
        platform::TempFile moved = std::move(b);
        EXPECT_TRUE(b.empty());
        kept = moved.release();

        platform::TempFolder folder;
        ASSERT_TRUE(folder.create("UNZ"));
        folderPath = folder.path();
        std::filesystem::create_directories(folderPath + "/x/y");
        std::ofstream(folderPath + "/x/y/f.txt") << "data";
    }
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_FALSE(std::filesystem::exists(folderPath));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::tempFolder()))
        left.push_back(entry.path().string());
    EXPECT_EQ(left, std::vector<std::string>{kept});

    platform::TempFile bad;
    std::string error;
    EXPECT_FALSE(bad.create("a/b", ".TMP", {}, &error));
    EXPECT_FALSE(bad.create("X", ".TMP", (testsupport::tempFolder() / "missing").string(), &error));
    EXPECT_FALSE(error.empty());
}

// The one creator of new files: a name somebody holds is passed over, the
// first free one is taken and made, and a folder that refuses ends the tries.
TEST(TempFile, NewFilesTakeTheFirstFreeNameOfTheirRule) {
    const std::string folder = testsupport::tempFolder().string() + "/";
    std::ofstream(folder + "_$$1.TMP") << "held";
    std::ofstream(folder + "_$$2.TMP") << "held";
    const auto numbered = [&](unsigned tried) { return folder + "_$$" + std::to_string(tried + 1) + ".TMP"; };
    struct Case {
        unsigned attempts;
        bool made;
        std::string path;
        int systemError;
    };
    const Case cases[] = {
        {5, true, folder + "_$$3.TMP", 0},
        {2, false, "", EEXIST},  // every name tried is held
        {5, true, folder + "_$$4.TMP", 0},  // 3 is held now too
    };
    for (const Case& c : cases) {
        std::string path;
        int systemError = -1;
        EXPECT_EQ(platform::createNewFile(numbered, c.attempts, path, systemError), c.made);
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(systemError, c.systemError);
    }
    EXPECT_EQ(std::filesystem::file_size(folder + "_$$1.TMP"), 4u);  // a held file is left alone
    EXPECT_EQ(std::filesystem::file_size(folder + "_$$3.TMP"), 0u);

    std::string path;
    int systemError = 0;
    EXPECT_FALSE(platform::createNewFile([&](unsigned) { return folder + "missing/X.TMP"; }, 100, path, systemError));
    EXPECT_EQ(systemError, ENOENT);
}

// A name freed for a file made elsewhere: nothing is there for the rename to
// replace, and what is renamed there is still the owner's to remove.
TEST(TempFile, AFreedNameStaysOwnedWithNoFileThere) {
    const std::filesystem::path folder = testsupport::tempFolder();
    const std::string made = (folder / "copy.part").string();
    std::string name;
    {
        platform::TempFile placeholder;
        ASSERT_TRUE(placeholder.createBeside((folder / "data.txt").string(), ".", ".tmp"));
        name = placeholder.path();
        EXPECT_TRUE(placeholder.freeName());
        EXPECT_EQ(placeholder.path(), name);
        EXPECT_FALSE(std::filesystem::exists(name));
        EXPECT_TRUE(placeholder.freeName());  // nothing left there is no failure

        std::ofstream(made) << "copied";
        ASSERT_EQ(std::rename(made.c_str(), name.c_str()), 0);
        EXPECT_EQ(std::filesystem::file_size(name), 6u);
    }
    EXPECT_FALSE(std::filesystem::exists(name));

    platform::TempFile none;
    EXPECT_FALSE(none.freeName());
}

TEST(TempFile, AReplacedFileHoldsTheOldBytesOrAllTheNew) {
    const std::filesystem::path folder = testsupport::tempFolder();
    const std::string target = (folder / "picture.bmp").string();
    std::ofstream(target) << "old";
    std::string error;
    ASSERT_TRUE(platform::replaceFileWith(target, "new bytes", error)) << error;
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new bytes");
    // A full disk: the write fails, the old file stays whole, no partial one is left.
    {
        testsupport::FileSizeLimit full(4);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(platform::replaceFileWith(target, std::string(100, 'x'), error));
    }
    EXPECT_FALSE(error.empty());
    std::ifstream again(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), "new bytes");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    EXPECT_FALSE(platform::replaceFileWith((folder / "missing" / "x.bmp").string(), "x", error));
}

// The new bytes are written in the target's own folder, whatever the
// temporary folder is, under a name short enough beside any target's.
TEST(TempFile, AReplacedFileIsWrittenInItsOwnFolder) {
    namespace fs = std::filesystem;
    const auto replaced = [](const std::string& target) {
        std::ofstream(target) << "old";
        std::string error;
        EXPECT_TRUE(platform::replaceFileWith(target, "new", error)) << target << ": " << error;
        std::ifstream in(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");
        EXPECT_EQ(std::distance(fs::directory_iterator(fs::absolute(target).parent_path()), fs::directory_iterator()), 1);
    };
    replaced((testsupport::tempFolder() / std::string(250, 'n')).string());
    // A bare name in a folder of another file system than the temporary one.
    const fs::path shm = "/dev/shm";
    if (!fs::is_directory(shm)) GTEST_SKIP() << "no /dev/shm to stand for another file system";
    platform::TempFolder other;
    ASSERT_TRUE(other.create("ostrelo-beside-", shm.string()));
    const fs::path before = fs::current_path();
    fs::current_path(other.path());
    replaced("bare.txt");
    fs::current_path(before);
}

TEST(TempFile, AClaimedEmptyNameIsFilledInPlaceOrLeftEmpty) {
    const std::filesystem::path folder = testsupport::tempFolder();
    const std::string claimed = (folder / "XUQBMP_1.bmp").string();
    std::ofstream{claimed};
    const auto inode = [](const std::string& path) {
        struct stat s {};
        ::stat(path.c_str(), &s);
        return s.st_ino;
    };
    const auto before = inode(claimed);
    std::string error;
    ASSERT_TRUE(platform::replaceFileWith(claimed, "picture", error)) << error;
    EXPECT_EQ(inode(claimed), before);  // the caller's own file, not one renamed over it
    std::ifstream in(claimed);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "picture");

    const std::string second = (folder / "XUQBMP_2.bmp").string();
    std::ofstream{second};
    {
        testsupport::FileSizeLimit full(4);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(platform::replaceFileWith(second, std::string(100, 'x'), error));
    }
    EXPECT_EQ(std::filesystem::file_size(second), 0u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
}

// A file the process holds open is found by any of its names, through a
// descriptor of the same file; one it does not hold, or no file, has none.
TEST(TempFile, AFileHeldOpenIsFoundByItsDescriptor) {
    const std::filesystem::path folder = testsupport::tempFolder();
    const std::string held = (folder / "LIBRO.MDB").string();
    const std::string other = (folder / "OTRO.MDB").string();
    std::ofstream{held} << "pages";
    std::ofstream{other} << "pages";
    std::filesystem::create_symlink(held, folder / "ENLACE.MDB");
    const int fd = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct stat opened {};
    ASSERT_EQ(::fstat(fd, &opened), 0);
    for (const std::string& name : {held, (folder / "ENLACE.MDB").string(), (folder / "." / "LIBRO.MDB").string()}) {
        SCOPED_TRACE(name);
        const int found = platform::heldDescriptorOf(name);
        struct stat same {};
        ASSERT_GE(found, 0);
        ASSERT_EQ(::fstat(found, &same), 0);
        EXPECT_EQ(same.st_ino, opened.st_ino);
        EXPECT_EQ(same.st_dev, opened.st_dev);
    }
    EXPECT_EQ(platform::heldDescriptorOf(other), -1);
    EXPECT_EQ(platform::heldDescriptorOf((folder / "NINGUNO.MDB").string()), -1);
    EXPECT_EQ(platform::heldDescriptorOf(folder.string()), -1);  // a folder is no file
    ::close(fd);
    EXPECT_EQ(platform::heldDescriptorOf(held), -1);
}

// A copy made behind the caller's back is the whole file, with the source's
// permissions, once placed; a copy that cannot be made (no source, a full
// disk, a source on another file system than the copy) is told or made
// through a buffer, and leaves no temporary file behind.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::ptrdiff_t filesIn(const std::filesystem::path& path) {
    return std::distance(std::filesystem::directory_iterator(path), std::filesystem::directory_iterator());
}

TEST(BackgroundCopy, PlacesTheWholeFileWithItsPermissions) {
    const std::filesystem::path folder = testsupport::tempFolder();
    const std::filesystem::path into = folder / "Generados";
    std::filesystem::create_directories(into);
    std::string large(1024 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 7919) >> 3);

    std::vector<std::filesystem::path> sources = {folder / "XUQ340.TMP", folder / "VACIO.TMP"};
    std::ofstream(sources[0], std::ios::binary) << large;
    std::ofstream{sources[1]};
    platform::TempFile elsewhere;  // in memory, where the system cannot join it to the disk's copy
    if (std::filesystem::is_directory("/dev/shm") && elsewhere.create("XUQ", ".TMP", "/dev/shm")) {
        sources.push_back(elsewhere.path());
        std::ofstream(sources.back(), std::ios::binary) << large;
    }
    for (const auto& source : sources) {
        SCOPED_TRACE(source.string());
        std::filesystem::permissions(source, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                 std::filesystem::perms::group_read);
        const std::filesystem::path target = into / "2014M03.TXT";
        {
            platform::BackgroundCopy copy(source.string(), into.string());
            ASSERT_TRUE(copy.place(target.string()));
        }
        EXPECT_EQ(contents(target), contents(source));
        EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::status(source).permissions());
        EXPECT_EQ(filesIn(into), 1);
        std::filesystem::remove(target);
    }
    {
        platform::BackgroundCopy missing((folder / "NINGUNO.TMP").string(), into.string());
        EXPECT_FALSE(missing.place((into / "NINGUNO.TXT").string()));
    }
    {
        testsupport::FileSizeLimit full(256 * 1024);
        ASSERT_TRUE(full.active());
        platform::BackgroundCopy tooLarge(sources[0].string(), into.string());
        EXPECT_FALSE(tooLarge.place((into / "LLENO.TXT").string()));
    }
    EXPECT_EQ(filesIn(into), 0);
}

// Given its place at the start, the copy takes the place of the file there
// once it is whole, and only then: a copy that fails leaves the old file as
// it was.
TEST(BackgroundCopy, GivenItsPlaceTakesTheOldFilesPlaceOnlyWithAWholeCopy) {
    const std::filesystem::path folder = testsupport::tempFolder();
    const std::filesystem::path into = folder / "VEXDIR";
    std::filesystem::create_directories(into);
    const std::filesystem::path source = folder / "XUQ340.TMP";
    const std::filesystem::path target = into / "XUQDAT.TXT";
    std::string records(600 * 1024 + 3, '\0');
    for (std::size_t i = 0; i < records.size(); ++i) records[i] = static_cast<char>('0' + (i * 31) % 43);
    std::ofstream(source, std::ios::binary) << records;
    std::ofstream(target, std::ios::binary) << "the last run's records";

    {
        platform::BackgroundCopy copy(source.string(), into.string(), target.string());
        EXPECT_TRUE(copy.placed());
        EXPECT_EQ(contents(target), records);
        EXPECT_FALSE(copy.place((into / "OTRO.TXT").string()));  // placed once, where it was told
    }
    EXPECT_EQ(contents(target), records);
    EXPECT_EQ(filesIn(into), 1);

    std::ofstream(target, std::ios::binary) << "the last run's records";
    {
        platform::BackgroundCopy missing((folder / "NINGUNO.TMP").string(), into.string(), target.string());
        EXPECT_FALSE(missing.placed());
    }
    {
        testsupport::FileSizeLimit full(256 * 1024);
        ASSERT_TRUE(full.active());
        platform::BackgroundCopy tooLarge(source.string(), into.string(), target.string());
        EXPECT_FALSE(tooLarge.placed());
    }
    EXPECT_EQ(contents(target), "the last run's records");
    EXPECT_EQ(filesIn(into), 1);
    {
        // Dropped without being asked: the object still waits for its thread.
        platform::BackgroundCopy unasked(source.string(), into.string(), target.string());
    }
    EXPECT_EQ(contents(target), records);
    std::filesystem::remove(target);
    {
        platform::BackgroundCopy first(source.string(), into.string(), target.string());
        EXPECT_TRUE(first.placed());  // nothing there before
    }
    EXPECT_EQ(contents(target), records);
    std::filesystem::remove(target);
    EXPECT_EQ(filesIn(into), 0);
}

// Its thread does its work every interval until it is told to stop, and
// nothing after: once stop() returns, the thread holds no copy of its work,
// so none can run it again. It ends as soon as it is told, however long the
// interval (a stop that waited for it would hang here for an hour); it can be
// started again, and a second start ends the first thread; stopping one
// never started does nothing.
TEST(PeriodicWriteBack, StopsAtOnceAndStartsAgain) {
    using std::chrono::milliseconds;
    const auto reaches = [](const std::atomic<int>& count, int atLeast) {
        for (int i = 0; i < 20000 && count.load() < atLeast; ++i) std::this_thread::sleep_for(milliseconds(1));
        return count.load() >= atLeast;
    };
    // What is done each time holds this: the thread's copy goes with it.
    const auto held = std::make_shared<int>(0);
    const auto counting = [&held](std::atomic<int>& count) {
        return [&count, copy = held] { ++count; };
    };
    platform::PeriodicWriteBack idle;
    idle.stop();
    platform::PeriodicWriteBack writeBack;
    std::atomic<int> first{0};
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(writeBack.start(milliseconds(1), counting(first)));
        EXPECT_TRUE(reaches(first, 3 * round));
        EXPECT_GT(held.use_count(), 1);
        writeBack.stop();
        EXPECT_EQ(held.use_count(), 1);
    }
    std::atomic<int> second{0};
    ASSERT_TRUE(writeBack.start(milliseconds(1), counting(second)));
    ASSERT_TRUE(reaches(second, 1));
    std::atomic<int> third{0};
    ASSERT_TRUE(writeBack.start(milliseconds(1), [&third] { ++third; }));
    EXPECT_EQ(held.use_count(), 1);  // the second thread ended with that start
    const int left = second.load();
    EXPECT_TRUE(reaches(third, 3));
    EXPECT_EQ(second.load(), left);
    std::atomic<int> hourly{0};
    ASSERT_TRUE(writeBack.start(std::chrono::hours(1), counting(hourly)));
    writeBack.stop();
    EXPECT_EQ(hourly.load(), 0);
    EXPECT_EQ(held.use_count(), 1);
}

// The write-back of an open file while its writer goes on: the writes land
// whole, in order, and the descriptor stays the caller's, open and where the
// writer left it, once it is stopped.
TEST(PeriodicWriteBack, TheFileWrittenMeanwhileLandsWholeOnTheCallersDescriptor) {
    using std::chrono::milliseconds;
    const std::string path = (testsupport::tempFolder() / "XUQIMP.MDB").string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    std::string written;
    const auto writePage = [&](int page) {
        const std::string text = "page " + std::to_string(page) + std::string(4090, '.') + "\n";
        ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        written += text;
    };
    platform::PeriodicWriteBack writeBack;
    // The write-back itself, counted, between the writer's pages.
    std::atomic<int> backs{0};
    ASSERT_TRUE(writeBack.start(milliseconds(1), [fd, &backs] {
        platform::startWriteBack(fd);
        ++backs;
    }));
    for (int page = 0; page < 20000 && (backs.load() < 3 || page < 8); ++page) {
        writePage(page);
        std::this_thread::sleep_for(milliseconds(1));
    }
    EXPECT_GE(backs.load(), 3);
    writeBack.stop();
    // And as the importer starts it, on the descriptor alone.
    ASSERT_TRUE(writeBack.start(fd, milliseconds(1)));
    for (int page = 0; page < 8; ++page) writePage(page);
    writeBack.stop();
    EXPECT_NE(::fcntl(fd, F_GETFD), -1);
    EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), static_cast<off_t>(written.size()));
    writePage(-1);
    ASSERT_EQ(::close(fd), 0);
    EXPECT_EQ(contents(path), written);
}

}  // namespace
