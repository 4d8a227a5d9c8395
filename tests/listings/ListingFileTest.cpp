// The text-file destination with more pages than it holds while they are
// written: every page in order, a write that fails keeping the target as it
// was, a run discarded part way leaving nothing behind.
#include "listings/ListingFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Failure.h"
#include "support/TestEnvironment.h"

namespace listingstest {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Page p of `lines` lines, each naming its page and line.
std::vector<std::string> page(int p, int lines)
{
    std::vector<std::string> out;
    for (int l = 0; l < lines; ++l) out.push_back("page " + std::to_string(p) + " line " + std::to_string(l));
    return out;
}

// What the folder holds besides the target: the new file must not stay.
std::vector<std::string> strays(const fs::path& folder, const fs::path& target)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path() != target) found.push_back(entry.path().filename().string());
    return found;
}

class ListingFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = testsupport::tempRoot() / "listing_file";
        fs::create_directories(folder);
        target = folder / "LISTADO.TXT";
        std::ofstream(target, std::ios::binary) << "old";
    }
    fs::path folder, target;
};

TEST_F(ListingFileTest, ManyPagesArriveWholeAndInOrder)
{
    // Pages of several sizes, more of them than the writer holds at once,
    // an empty one and a one-line one among them.
    const int sizes[] = {75, 1, 0, 300, 75, 2, 75, 75, 75, 75, 75, 75, 75, 75, 75, 75, 75, 75, 75, 75, 3};
    listings::ListingFile file;
    file.Abrir(target.string());
    std::string expected;
    int p = 0;
    for (const int lines : sizes) {
        for (const std::string& line : page(p, lines)) expected += line + "\r\n";
        file.EscribirPagina(page(p, lines));
        ++p;
    }
    EXPECT_EQ(contents(target), "old");
    file.Cerrar();
    EXPECT_EQ(contents(target), expected);
    EXPECT_TRUE(strays(folder, target).empty());
}

TEST_F(ListingFileTest, AFailedWriteKeepsTheTargetAndIsToldAtTheEnd)
{
    // Files may not grow past 64 KB here: writing fails with EFBIG instead of
    // stopping the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool raised = false;
    {
        listings::ListingFile file;
        file.Abrir(target.string());
        // About 200 KB, in 100 pages of 2 KB.
        for (int p = 0; p < 100; ++p) file.EscribirPagina(page(p, 100));
        try {
            file.Cerrar();
        } catch (...) {
            raised = true;
        }
    }
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(raised);
    EXPECT_EQ(contents(target), "old");
    EXPECT_TRUE(strays(folder, target).empty());
}

TEST_F(ListingFileTest, ADiscardedRunLeavesTheTargetAndNoNewFile)
{
    {
        listings::ListingFile file;
        file.Abrir(target.string());
        for (int p = 0; p < 40; ++p) file.EscribirPagina(page(p, 75));
        file.Descartar();
        file.EscribirPagina(page(99, 3));  // after the discard: nowhere
    }
    {
        // Gone out of scope without Cerrar: discarded as well.
        listings::ListingFile file;
        file.Abrir(target.string());
        for (int p = 0; p < 40; ++p) file.EscribirPagina(page(p, 75));
    }
    EXPECT_EQ(contents(target), "old");
    EXPECT_TRUE(strays(folder, target).empty());
}

// A file in a folder that is missing names that cause, not a refusal.
TEST_F(ListingFileTest, AMissingFolderIsToldAsMissing)
{
    const std::string path = (folder / "no" / "LISTADO.TXT").string();
    listings::ListingFile file;
    std::string told;
    try {
        file.Abrir(path);
    } catch (const platform::Failure& failure) {
        told = failure.description();
    }
    EXPECT_EQ(told, "No se encontró el archivo '" + path + "'");
}

}  // namespace
}  // namespace listingstest
