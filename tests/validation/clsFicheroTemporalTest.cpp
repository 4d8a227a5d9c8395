// Temporary files: names, creation, emptying and deletion.
#include "validation/clsFicheroTemporal.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using validation::clsFicheroTemporal;

TEST(clsFicheroTemporal, EachCallMakesANewEmptyFile)
{
    clsFicheroTemporal temp;
    EXPECT_FALSE(temp.booCreado());
    const std::string first = temp.strCrear("", "XUQ");
    // The second call moves the object on to a new file. From here on strNF_Temporal, booCreado
    // and Borrar concern the second file.
    const std::string second = temp.strCrear("", "XUQ");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_EQ(fs::file_size(second), 0u);
    EXPECT_EQ(fs::path(first).parent_path(), testsupport::tempFolder());
    EXPECT_EQ(fs::path(first).filename().string().substr(0, 3), "XUQ");
    EXPECT_EQ(fs::path(first).extension(), ".TMP");
    EXPECT_EQ(temp.strNF_Temporal(), second);

    // Borrar deletes the latest file and also forgets its name, so booCreado turns false and
    // strNF_Temporal gives an empty text.
    temp.Borrar();
    EXPECT_TRUE(fs::exists(first)) << "the first file was handed out and stays";
    EXPECT_FALSE(fs::exists(second));
    EXPECT_FALSE(temp.booCreado());
    EXPECT_EQ(temp.strNF_Temporal(), "");
}

TEST(clsFicheroTemporal, PrefixFolderAndNumber)
{
    clsFicheroTemporal temp;
    const std::string name = temp.strCrear();
    // Without a prefix argument the name starts with this default.
    EXPECT_EQ(fs::path(name).filename().string().substr(0, 3), "_$$");

    // Once chosen, the folder stays; writing strPath moves it.
    const fs::path other = testsupport::tempRoot() / "other";
    // The folder has to exist beforehand: strCrear does not make it, as the missing folder at the
    // end of this test shows.
    fs::create_directories(other);
    EXPECT_EQ(fs::path(temp.strCrear(other.string(), "ABCDEF")).parent_path(), testsupport::tempFolder());
    temp.strPath(other.string());
    const std::string moved = temp.strCrear("", "ABCDEF");
    EXPECT_EQ(fs::path(moved).parent_path(), other);
    // Only the first three characters of the prefix are used, so "ABCDEF" becomes "ABC".
    EXPECT_EQ(fs::path(moved).filename().string().substr(0, 3), "ABC");

    // A number of its own is used as it is, and nothing is created.
    const std::string numbered = temp.strCrear("", "XUD", 0x1A);
    // The number is written as four hexadecimal digits: 0x1A gives 001A.
    EXPECT_EQ(fs::path(numbered).filename(), "XUD001A.TMP");
    EXPECT_FALSE(fs::exists(numbered));

    temp.strPath((testsupport::tempRoot() / "missing").string());
    // Failure is reported by an empty name, and the object no longer counts as having created a
    // file.
    EXPECT_EQ(temp.strCrear(), "");
    EXPECT_FALSE(temp.booCreado());
}

TEST(clsFicheroTemporal, ReCrearEmptiesOrRecreatesTheFile)
{
    clsFicheroTemporal temp;
    // With no earlier strCrear there is no name to work on, so the call fails.
    EXPECT_FALSE(temp.booReCrear());
    const std::string name = temp.strCrear();
    // The unnamed stream is destroyed at the end of this statement, which writes the text to disk
    // before booReCrear empties the file.
    std::ofstream(name) << "contents";
    EXPECT_TRUE(temp.booReCrear());
    EXPECT_EQ(fs::file_size(name), 0u);
    // The file vanishes without the object knowing. The remembered name is enough to make it
    // again.
    fs::remove(name);
    EXPECT_TRUE(temp.booReCrear());
    EXPECT_TRUE(fs::exists(name));
}
