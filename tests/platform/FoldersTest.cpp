// Folders come from the environment so that every test has its own tree.
#include "platform/Folders.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>
#include <optional>
#include <string>

namespace {

using platform::Folder;

// Sets or clears environment variables for one test and puts them back.
class ScopedEnvironment {
public:
    // Undone from last to first, because a name may have been set twice. DefaultsFollowXdg sets
    // TMPDIR to a folder and then clears it: going backwards restores the folder first and the
    // value from before the test last.
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
    }
    // A null value removes the variable.
    void set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        // The old value is copied before the change, since the pointer from getenv may not outlive
        // it. No value means that the variable was not set, which is kept apart from an empty one.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) ::setenv(name.c_str(), value, 1);
        else ::unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Relies on the test environment having set the override variables beforehand; the test sets none
// itself.
TEST(Folders, OverridesComeFromTheEnvironment) {
    EXPECT_EQ(platform::installationFolder(), testsupport::installFolder().string());
    EXPECT_EQ(platform::settingsFolder(), testsupport::settingsFolder().string());
    EXPECT_EQ(platform::tempFolder(), testsupport::tempFolder().string());
    EXPECT_EQ(platform::programFolder(), testsupport::programFolder().string());
}

TEST(Folders, DefaultsFollowXdg) {
    const std::string root = testsupport::tempRoot().string();
    ScopedEnvironment env;
    // The overrides win over the XDG folders, so all four have to go before the defaults can show.
    env.set("OSTRELO_INSTALL_DIR", nullptr);
    env.set("OSTRELO_SETTINGS_DIR", nullptr);
    env.set("OSTRELO_TEMP_DIR", nullptr);
    env.set("OSTRELO_PROGRAM_DIR", nullptr);
    env.set("HOME", (root + "/home").c_str());
    env.set("XDG_DATA_HOME", nullptr);
    // The slash at the end must not survive: the expected path has a single one before the
    // program's name. TMPDIR below is given one for the same reason.
    env.set("XDG_CONFIG_HOME", (root + "/config/").c_str());
    env.set("TMPDIR", (root + "/t/").c_str());
    struct Case {
        Folder folder;
        std::string expected;
    } cases[] = {
        {Folder::Installation, root + "/home/.local/share/Ostrelo"},
        {Folder::Settings, root + "/config/Ostrelo"},
        {Folder::Temp, root + "/t"},
        {Folder::Program, platform::executableFolder()},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::folderPath(c.folder), c.expected);
    EXPECT_EQ(platform::executableFolder(), std::filesystem::path(OSTRELO_TEST_BINARY).parent_path().string());

    // XDG asks for absolute paths, so a relative one counts as not set and the folder under HOME
    // is used again.
    env.set("XDG_DATA_HOME", "relative/ignored");
    env.set("TMPDIR", nullptr);
    EXPECT_EQ(platform::folderPath(Folder::Installation), root + "/home/.local/share/Ostrelo");
    EXPECT_EQ(platform::folderPath(Folder::Temp), "/tmp");
}

TEST(Folders, WritableFoldersAreCreatedOnDemand) {
    const std::string root = testsupport::tempRoot().string();
    ScopedEnvironment env;
    // Neither a nor b exists yet, so preparing the folder has to create the parents as well.
    env.set("OSTRELO_INSTALL_DIR", (root + "/a/b/inst").c_str());
    env.set("OSTRELO_PROGRAM_DIR", (root + "/no-program").c_str());
    EXPECT_FALSE(std::filesystem::exists(root + "/a/b/inst"));
    std::string path;
    EXPECT_TRUE(platform::prepareFolder(Folder::Installation, path));
    EXPECT_EQ(path, root + "/a/b/inst");
    EXPECT_TRUE(std::filesystem::is_directory(path));

    // The program folder is never created.
    std::string error;
    // The override names a folder that does not exist. It is reported through the error text and
    // left missing.
    EXPECT_FALSE(platform::prepareFolder(Folder::Program, path, &error));
    EXPECT_FALSE(std::filesystem::exists(root + "/no-program"));
    EXPECT_FALSE(error.empty());

    // A file in the way.
    std::filesystem::create_directories(root + "/f");
    { std::ofstream(root + "/f/file") << "x"; }
    // The parent in this path is a regular file, so no folder can be created below it and the call
    // has to return false.
    env.set("OSTRELO_SETTINGS_DIR", (root + "/f/file/settings").c_str());
    EXPECT_FALSE(platform::prepareFolder(Folder::Settings, path, &error));
}

}  // namespace
