// The PKWARE facade over the codec module: files in and out, a refused
// stream that leaves no destination, and destinations that cannot be made.
#include "platform/zip/clsCompresorPkware.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// path is returned. Returning the path lets a call stand as the source argument of bPKWCompress.
std::string write(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

std::string read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(clsCompresorPkware, CompressAndExtractGiveBackTheFile)
{
    const fs::path root = testsupport::tempRoot();
    std::string data;
    for (int i = 0; i < 3000; ++i) data += "CARTA DE PAGO " + std::to_string(i) + "\r\n";
    platform::clsCompresorPkware pkware;
    ASSERT_TRUE(pkware.bPKWCompress(write(root / "datos.txt", data), (root / "datos.pk").string()));
    const std::string packed = read(root / "datos.pk");
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed.substr(0, 2), std::string("\x01\x06", 2));
    EXPECT_LT(packed.size(), data.size());
    // The destination already exists here, so the extraction has to replace its old text rather
    // than append to it or refuse.
    write(root / "vuelta.txt", "lo que habia");
    ASSERT_TRUE(pkware.bPKWExtract((root / "datos.pk").string(), (root / "vuelta.txt").string()));
    EXPECT_EQ(read(root / "vuelta.txt"), data);
}

TEST(clsCompresorPkware, ARefusedStreamLeavesNoDestination)
{
    const fs::path root = testsupport::tempRoot();
    platform::clsCompresorPkware pkware;
    ASSERT_TRUE(pkware.bPKWCompress(write(root / "a.txt", std::string(5000, 'a')), (root / "a.pk").string()));
    std::string packed = read(root / "a.pk");
    // Two bytes short, so the stream stops before its end and the extraction has to fail.
    write(root / "cortado.pk", packed.substr(0, packed.size() - 2));
    EXPECT_FALSE(pkware.bPKWExtract((root / "cortado.pk").string(), (root / "salida.txt").string()));
    // The limit of 4000 is under the 5000 bytes of a.txt, so the same stream that is whole in a.pk
    // is now refused for its size.
    pkware.maximoExpandido = 4000;
    EXPECT_FALSE(pkware.bPKWExtract((root / "a.pk").string(), (root / "salida.txt").string()));
    EXPECT_FALSE(fs::exists(root / "salida.txt"));
    // The three files are a.txt, a.pk and cortado.pk. One more entry would be a partial or
    // temporary file left behind; the environment's own folders count only where they exist.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 3 + (fs::exists(root / "install") ? 1 : 0) +
                                                                                         (fs::exists(root / "settings") ? 1 : 0) +
                                                                                         (fs::exists(root / "tmp") ? 1 : 0));
}

TEST(clsCompresorPkware, MissingSourceOrFolderGivesFalse)
{
    const fs::path root = testsupport::tempRoot();
    platform::clsCompresorPkware pkware;
    EXPECT_FALSE(pkware.bPKWCompress((root / "no.txt").string(), (root / "no.pk").string()));
    EXPECT_FALSE(pkware.bPKWExtract((root / "no.pk").string(), (root / "no.txt").string()));
    // The source exists this time, so the missing folder alone causes the false, and the folder
    // must not be created on the way.
    EXPECT_FALSE(pkware.bPKWCompress(write(root / "si.txt", "si"), (root / "falta" / "si.pk").string()));
    EXPECT_FALSE(fs::exists(root / "falta"));
}

}  // namespace
