// Pending start-up tasks: the task file, each kind of job, and the refusal of
// every target outside the folders the program owns.
#include "base/clsProcesadorTareas.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class Tasks : public ::testing::Test {
protected:
    fs::path taskFile() const { return testsupport::installFolder() / "PROG_TASKS.TXT"; }
    fs::path inTemp(const std::string& name) const { return testsupport::tempFolder() / name; }
    fs::path inInstall(const std::string& name) const { return testsupport::installFolder() / name; }
    fs::path outside(const std::string& name) const { return testsupport::tempRoot() / "outside" / name; }

    void writeTasks(const std::string& content) { std::ofstream(taskFile(), std::ios::binary) << content; }
    std::string readTasks() const {
        std::ifstream in(taskFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void touch(const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }
    void run() {
        clsProcesadorTareas tasks;
        tasks.TQ_ProcesarTareasPendientes();
    }
};

TEST_F(Tasks, NoTaskFileDoesNothing) {
    run();
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    EXPECT_FALSE(fs::exists(taskFile()));
}

TEST_F(Tasks, AFileOfBlankLinesIsDeleted) {
    writeTasks("   \r\n\r\n  \r");
    run();
    EXPECT_FALSE(fs::exists(taskFile()));
}

TEST_F(Tasks, ThreeJobsOfWhichTheSecondFailsLeaveOnlyTheSecond) {
    touch(inTemp("A.TMP"));
    fs::permissions(inTemp("A.TMP"), fs::perms::owner_read);  // read-only is deleted too
    touch(inTemp("OLD/keep.txt"));
    fs::create_directories(inInstall("EMPTY"));
    writeTasks(" delete_file | " + inTemp("A.TMP").string() + "\r\n" +
               "  DELETE_EMPTY_FOLDER|" + inTemp("OLD").string() + "   \r\n" +
               "DELETE_EMPTY_FOLDER|" + inInstall("EMPTY").string() + "\r\n");
    run();
    EXPECT_FALSE(fs::exists(inTemp("A.TMP")));
    EXPECT_TRUE(fs::exists(inTemp("OLD/keep.txt")));
    EXPECT_FALSE(fs::exists(inInstall("EMPTY")));
    EXPECT_EQ(readTasks(), "DELETE_EMPTY_FOLDER|" + inTemp("OLD").string() + "\r\n");
    EXPECT_TRUE(testsupport::ui().boxes().empty());

    // Tried again at the next start, and gone once its folder is empty.
    fs::remove(inTemp("OLD/keep.txt"));
    run();
    EXPECT_FALSE(fs::exists(inTemp("OLD")));
    EXPECT_FALSE(fs::exists(taskFile()));
}

TEST_F(Tasks, JobsWithNothingToDoAndUnknownJobsLeaveTheFile) {
    writeTasks("DELETE_FILE|" + inTemp("NONE.TMP").string() + "\r\nDELETE_FILE\r\nCLEAN|X\r\n|\r\n" +
               "DELETE_SIMPLE_FOLDER|" + inInstall("NONE").string() + "\n");
    run();
    EXPECT_FALSE(fs::exists(taskFile()));
}

TEST_F(Tasks, SimpleFolderWithASubFolderStaysUntouched) {
    touch(inInstall("OLD/a.txt"));
    fs::create_directories(inInstall("OLD/sub"));
    const std::string line = "DELETE_SIMPLE_FOLDER|" + inInstall("OLD").string();
    writeTasks(line + "\r\n");
    run();
    EXPECT_TRUE(fs::exists(inInstall("OLD/a.txt")));
    EXPECT_EQ(readTasks(), line + "\r\n");

    fs::remove(inInstall("OLD/sub"));
    touch(inInstall("OLD/b.txt"));
    fs::permissions(inInstall("OLD/b.txt"), fs::perms::owner_read);
    run();
    EXPECT_FALSE(fs::exists(inInstall("OLD")));
    EXPECT_FALSE(fs::exists(taskFile()));
}

TEST_F(Tasks, TargetsOutsideTheOwnedFoldersAreRefusedAndDropped) {
    touch(outside("victim.txt"));
    fs::permissions(outside("victim.txt"), fs::perms::owner_read);
    fs::create_directories(outside("empty"));
    touch(outside("plain/f.txt"));
    fs::create_directories(inInstall("sub"));
    fs::create_symlink(outside(""), inInstall("link"));
    fs::create_symlink(outside("victim.txt"), inInstall("file-link"));

    const std::string escapes[] = {
        "DELETE_FILE|" + outside("victim.txt").string(),                            // plainly outside
        "DELETE_FILE|" + inInstall("../outside/victim.txt").string(),                // ".." out of the folder
        "DELETE_FILE|" + inInstall("sub/../../outside/victim.txt").string(),
        "DELETE_FILE|" + inInstall("link/victim.txt").string(),                      // through a folder link
        "DELETE_FILE|" + inInstall("file-link").string(),                            // a link to a file outside
        "DELETE_EMPTY_FOLDER|" + inInstall("link/empty").string(),
        "DELETE_EMPTY_FOLDER|" + inInstall("link").string(),
        "DELETE_SIMPLE_FOLDER|" + inInstall("link/plain").string(),
        "DELETE_SIMPLE_FOLDER|" + inInstall("link/../outside/plain").string(),
        "DELETE_EMPTY_FOLDER|" + testsupport::installFolder().string(),              // the owned folder itself
        "DELETE_EMPTY_FOLDER|" + inInstall("sub/..").string(),
        "DELETE_FILE|/etc/passwd",
        // A NUL would cut the name the system sees to "..", which the walk
        // would not have taken for a step up.
        "DELETE_FILE|" + testsupport::installFolder().string() + "/.." + std::string(3, '\0') + "/outside/victim.txt",
    };
    std::string content;
    for (const std::string& line : escapes) content += line + "\r\n";
    writeTasks(content);
    run();

    EXPECT_TRUE(fs::exists(outside("victim.txt")));
    EXPECT_EQ(fs::status(outside("victim.txt")).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_TRUE(fs::exists(outside("empty")));
    EXPECT_TRUE(fs::exists(outside("plain/f.txt")));
    EXPECT_TRUE(fs::is_symlink(inInstall("link")));
    EXPECT_TRUE(fs::is_directory(testsupport::installFolder()));
    EXPECT_TRUE(fs::exists(inInstall("sub")));
    EXPECT_FALSE(fs::exists(taskFile()));
}

TEST_F(Tasks, ASimpleFolderDeletesLinksButNeverWhatTheyPointAt) {
    touch(outside("victim.txt"));
    touch(inTemp("OLD/a.txt"));
    fs::create_symlink(outside("victim.txt"), inTemp("OLD/link.txt"));
    writeTasks("DELETE_SIMPLE_FOLDER|" + inTemp("OLD").string() + "\r\n");
    run();
    EXPECT_FALSE(fs::exists(inTemp("OLD")));
    EXPECT_TRUE(fs::exists(outside("victim.txt")));
}

TEST_F(Tasks, DotAndDotDotInsideAnOwnedFolderStillWork) {
    touch(inInstall("sub/a.txt"));
    writeTasks("DELETE_FILE|" + testsupport::installFolder().string() + "/./sub/x/../a.txt\r\n");
    fs::create_directories(inInstall("sub/x"));
    run();
    EXPECT_FALSE(fs::exists(inInstall("sub/a.txt")));
    EXPECT_FALSE(fs::exists(taskFile()));
}

TEST_F(Tasks, InstallerFoldersAreRemovedOnlyWhenTheUserAgrees) {
    fs::create_directories(inTemp("WZSE0.TMP"));
    fs::create_directories(inTemp("wzse1.tmp"));
    touch(inTemp("WZSE2.TMP/f"));
    fs::create_directories(inTemp("OTHER.TMP"));
    writeTasks("DELETE_WZSE_FOLDERS\r\n");
    testsupport::ui().answerMessage(platform::vb::No);
    run();
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    const auto& box = testsupport::ui().boxes()[0];
    EXPECT_EQ(box.text, "¿Desea eliminar las 2 carpetas temporales vacías creadas en el proceso de instalación?");
    EXPECT_EQ(box.title, "Ardenako Kontseilua");
    EXPECT_EQ(box.style, platform::vb::Question + platform::vb::YesNo);
    EXPECT_TRUE(fs::exists(inTemp("WZSE0.TMP")));
    EXPECT_FALSE(fs::exists(taskFile()));

    writeTasks("DELETE_WZSE_FOLDERS\r\n");
    testsupport::ui().answerMessage(platform::vb::Yes);
    run();
    EXPECT_FALSE(fs::exists(inTemp("WZSE0.TMP")));
    EXPECT_FALSE(fs::exists(inTemp("wzse1.tmp")));
    EXPECT_TRUE(fs::exists(inTemp("WZSE2.TMP/f")));
    EXPECT_TRUE(fs::exists(inTemp("OTHER.TMP")));
}

TEST_F(Tasks, NoEmptyInstallerFolderAsksNothing) {
    touch(inTemp("WZSE2.TMP/f"));
    writeTasks("DELETE_WZSE_FOLDERS\r\n");
    run();
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    EXPECT_FALSE(fs::exists(taskFile()));
}

TEST_F(Tasks, ListsInstallerFolders) {
    fs::create_directories(inTemp("WZSE0.TMP"));
    touch(inTemp("WZSE9.TMP"));  // a file, not a folder
    fs::create_directories(inTemp("WZSE.TM"));
    clsProcesadorTareas tasks;
    runtime::Collection list;
    list.add(runtime::Variant("old"));
    EXPECT_TRUE(tasks.booOLC_WZSE(testsupport::tempFolder().string(), list));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(*list.find(1), runtime::Variant("WZSE0.TMP"));
}

TEST_F(Tasks, RegistrationsAppendAndTheProgramFolderIsNeverDeleted) {
    clsProcesadorTareas tasks;
    tasks.ACTXUQ_RegistrarBorradoCarpetaEjecucion(testsupport::installFolder().string());
    tasks.ACTXUQ_RegistrarBorradoCarpetaEjecucion(testsupport::installFolder().string());
    const std::string line = "DELETE_EMPTY_FOLDER|" + testsupport::programFolder().string() + "\r\n";
    EXPECT_EQ(readTasks(), line + line);
    run();
    // The program folder is not one the program may delete in.
    EXPECT_TRUE(fs::is_directory(testsupport::programFolder()));
    EXPECT_FALSE(fs::exists(taskFile()));
}

TEST_F(Tasks, TwoJobsForTheSameEmptyFolderAreBothDone) {
    fs::create_directories(inInstall("OLD"));
    const std::string line = "DELETE_EMPTY_FOLDER|" + inInstall("OLD").string() + "\r\n";
    writeTasks(line + line);
    run();
    EXPECT_FALSE(fs::exists(inInstall("OLD")));
    EXPECT_FALSE(fs::exists(taskFile()));
}

TEST_F(Tasks, RewritingReplacesALinkedTaskFileNotItsTarget) {
    touch(outside("bashrc"));
    fs::create_symlink(outside("bashrc"), taskFile());
    {
        std::ofstream(outside("bashrc"), std::ios::binary) << "DELETE_EMPTY_FOLDER|" + inTemp("BUSY").string() + "\r\n";
    }
    touch(inTemp("BUSY/f"));
    run();
    std::ifstream original(outside("bashrc"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(original), {}),
              "DELETE_EMPTY_FOLDER|" + inTemp("BUSY").string() + "\r\n");
    EXPECT_FALSE(fs::is_symlink(taskFile()));
    EXPECT_EQ(readTasks(), "DELETE_EMPTY_FOLDER|" + inTemp("BUSY").string() + "\r\n");
}

TEST_F(Tasks, DeletingALinkedTaskFileLeavesItsTargetAsItWas) {
    touch(outside("notes.txt"));
    { std::ofstream(outside("notes.txt"), std::ios::binary) << "CLEAN|X\r\n"; }
    fs::permissions(outside("notes.txt"), fs::perms::owner_read);
    fs::create_symlink(outside("notes.txt"), taskFile());
    run();
    EXPECT_FALSE(fs::is_symlink(taskFile()));
    ASSERT_TRUE(fs::exists(outside("notes.txt")));
    EXPECT_EQ(fs::status(outside("notes.txt")).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(Tasks, KeepsAnsiTextOfPendingLines) {
    fs::create_directories(inTemp("AÑO/sub"));
    // "AÑO" in Windows-1252 on disk.
    const std::string ansiPath = testsupport::tempFolder().string() + "/A\xD1O";
    writeTasks("DELETE_SIMPLE_FOLDER|" + ansiPath + "\r\n");
    run();
    EXPECT_EQ(readTasks(), "DELETE_SIMPLE_FOLDER|" + ansiPath + "\r\n");
    EXPECT_TRUE(fs::exists(inTemp("AÑO/sub")));
}

}  // namespace
