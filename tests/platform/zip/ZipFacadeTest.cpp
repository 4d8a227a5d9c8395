/*
 * Drives clsCompresorZip on real files in a temporary folder and checks the results by reading
 * them back, in places with libzip itself. Archives come from two sources: booComprimir makes them
 * from files on disk, and writeRawArchive makes them with names and modes that the facade must
 * judge when it unpacks. The fixture supplies a root folder and an output folder inside it, and a
 * refusal is judged by the returned flag, the text in strUltimoError and what is left in those
 * folders. The later tests set threadedFrom to choose between the libzip writer and the threaded
 * one, then compare the headers of the two archives with the variable fields blanked.
 */
#include "platform/zip/clsCompresorZip.h"

#include "platform/zip/BlockDeflate.h"
#include "platform/FailureCause.h"
#include "runtime/SystemTexts.h"

#include "support/FileSizeLimit.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::clsCompresorZip;

namespace {

fs::path writeFile(const fs::path& path, const std::string& bytes)
{
    // The stream is a temporary that is closed at the end of the statement, so the bytes are in
    // the file before the path is returned. An existing file is truncated first, which lets the
    // tests overwrite archives in place.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // The second, empty iterator marks the end of the stream. A file that cannot be opened gives
    // an empty string, the same as an empty file.
    return {std::istreambuf_iterator<char>(in), {}};
}

// An archive made member by member with libzip itself, names and attributes
// as an outside program might write them.
struct RawMember {
    std::string name;
    std::string data;
    long unixMode = -1;  // -1: no unix attributes
};

fs::path writeRawArchive(const fs::path& path, const std::vector<RawMember>& members)
{
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_NE(archive, nullptr);
    for (const RawMember& member : members) {
        // libzip does not copy the buffer; it reads it when zip_close writes the archive. The
        // members must therefore stay alive and unchanged until then, which the reference
        // parameter ensures here.
        zip_source_t* source = zip_source_buffer(archive, member.data.data(), member.data.size(), 0);
        const zip_int64_t index = zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_RAW);
        EXPECT_GE(index, 0) << member.name;
        // The unix mode belongs in the upper 16 bits of the external attributes: a link with
        // S_IFLNK | 0777 is 0xA1FF and is stored as 0xA1FF0000. A mode of 0 still sets the
        // attributes, while -1 leaves them as libzip makes them.
        if (member.unixMode >= 0)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(member.unixMode) << 16);
    }
    EXPECT_EQ(zip_close(archive), 0);
    return path;
}

// Letters that deflate to about three fifths of their size.
std::string randomLetters(std::size_t count, std::uint32_t seed)
{
    std::string letters(count, ' ');
    for (char& c : letters) {
        // The product wraps at 32 bits, which is defined for unsigned numbers, and gives the same
        // letters for a seed on every run. The letter is taken from bit 16 upwards because the low
        // bits of such a generator repeat after short cycles.
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>('a' + (seed >> 16) % 26);
    }
    return letters;
}

std::vector<std::string> folderNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // The order of a directory iterator is unspecified, so the names are sorted by byte value.
    // Capitals come before small letters, which is why the tests expect Libro.MDB ahead of b.txt.
    std::sort(names.begin(), names.end());
    return names;
}

// The member out is built from root, so root must stay declared first. Several tests compare the
// whole listing of root with their own files, so tempRoot has to lead to a place without leftovers
// from another test.
class ZipFacade : public ::testing::Test {
protected:
    fs::path root = testsupport::tempRoot() / "zip";
    fs::path out = root / "out";
    void SetUp() override { fs::create_directories(out); }
};

}  // namespace

TEST_F(ZipFacade, RoundTripStoresEachFileUnderItsOwnNameAndUsesUpTheList)
{
    fs::create_directories(root / "a" / "deep");
    writeFile(root / "a" / "deep" / "Libro.MDB", std::string(100000, 'x') + "end");
    writeFile(root / "b.txt", "second");

    clsCompresorZip zip;
    // The blanks around the path must be dropped and the empty path below must be passed over: the
    // archive ends up with two members, not three.
    zip.AddFile("  " + (root / "a" / "deep" / "Libro.MDB").string() + "  ");
    zip.AddFile("");
    zip.AddFile((root / "b.txt").string());
    const fs::path archive = writeFile(root / "x.zip", "an older file that must be replaced, not appended to");
    ASSERT_TRUE(zip.booComprimir(archive.string())) << zip.strUltimoError();
    EXPECT_TRUE(zip.colFiles.empty());

    clsCompresorZip unzip;
    ASSERT_TRUE(unzip.booDescomprimir(archive.string(), out.string())) << unzip.strUltimoError();
    EXPECT_EQ(unzip.colFiles, (std::vector<std::string>{"Libro.MDB", "b.txt"}));
    // Positions count from 1. With two members, 0 and 3 lie outside the list and give an empty
    // string.
    EXPECT_EQ(unzip.strArchivo(1), out.string() + "/Libro.MDB");
    EXPECT_EQ(unzip.strArchivo(0), "");
    EXPECT_EQ(unzip.strArchivo(3), "");
    EXPECT_EQ(readFile(out / "Libro.MDB"), std::string(100000, 'x') + "end");
    EXPECT_EQ(readFile(out / "b.txt"), "second");
    EXPECT_EQ(folderNames(out), (std::vector<std::string>{"Libro.MDB", "b.txt"}));

    // A second compression on the same object has nothing left to add.
    const fs::path second = root / "y.zip";
    ASSERT_TRUE(zip.booComprimir(second.string()));
    clsCompresorZip again;
    fs::create_directories(root / "out2");
    ASSERT_TRUE(again.booDescomprimir(second.string(), (root / "out2").string()));
    EXPECT_TRUE(again.colFiles.empty());
    EXPECT_TRUE(fs::is_empty(root / "out2"));
}

TEST_F(ZipFacade, PasswordProtectsTheMembers)
{
    writeFile(root / "secret.txt", "hidden");
    clsCompresorZip zip;
    zip.strPassword = "clave";
    zip.AddFile((root / "secret.txt").string());
    ASSERT_TRUE(zip.booComprimir((root / "s.zip").string())) << zip.strUltimoError();

    clsCompresorZip without;
    EXPECT_FALSE(without.booDescomprimir((root / "s.zip").string(), out.string()));
    // The refused attempt must leave the folder empty, not just return false; otherwise the
    // successful attempt below would start from a folder with a leftover secret.txt.
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_FALSE(without.strUltimoError().empty());

    clsCompresorZip with;
    with.strPassword = "clave";
    ASSERT_TRUE(with.booDescomprimir((root / "s.zip").string(), out.string())) << with.strUltimoError();
    EXPECT_EQ(readFile(out / "secret.txt"), "hidden");
}

// Archives from outside: each is refused as a whole with a reason naming
// the member, and nothing at all is written, not even the harmless members
// before the bad one.
TEST_F(ZipFacade, HostileArchivesAreRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* what;
        std::vector<RawMember> members;
        std::string message = {};  // when the refusal has its own words
    };
    // Each case puts the harmless ok.txt first, so a facade that checked members one at a time
    // while unpacking would leave that file behind and fail the check for an empty folder.
    const std::vector<Case> cases = {
        {"parent folder", {{"ok.txt", "1"}, {"../x", "evil"}}},
        {"folder part", {{"ok.txt", "1"}, {"sub/x", "evil"}}},
        {"backslash folder", {{"ok.txt", "1"}, {"..\\x", "evil"}}},
        {"absolute path", {{"ok.txt", "1"}, {"/tmp/x", "evil"}}},
        {"drive path", {{"ok.txt", "1"}, {"C:x", "evil"}}},
        {"dot dot alone", {{"ok.txt", "1"}, {"..", "evil"}}},
        {"symbolic link", {{"ok.txt", "1"}, {"link", "/etc/passwd", S_IFLNK | 0777}},
         "El archivo comprimido contiene 'link', que es un enlace: no se descomprime nada."},
        {"folder entry", {{"ok.txt", "1"}, {"dir", "", S_IFDIR | 0755}},
         "El archivo comprimido contiene 'dir', que es una carpeta: no se descomprime nada."},
        {"device", {{"ok.txt", "1"}, {"tty", "", S_IFCHR | 0600}},
         "El archivo comprimido contiene 'tty', que es un dispositivo o un archivo especial: no se descomprime nada."},
        {"pipe", {{"ok.txt", "1"}, {"fifo", "", S_IFIFO | 0600}},
         "El archivo comprimido contiene 'fifo', que es un dispositivo o un archivo especial: no se descomprime nada."},
        {"repeated name", {{"ok.txt", "1"}, {"ok.txX", "2"}}},  // renamed below, as libzip will not write it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path archive = writeRawArchive(root / "hostile.zip", c.members);
        if (std::string(c.what) == "repeated name") {
            std::string bytes = readFile(archive);
            // The name stands in both the local header and the central directory, so the loop goes
            // on until no copy is left. Changing one letter at index 5 keeps the length, so the
            // offsets in the archive stay valid, and both members are then called ok.txt.
            for (size_t at = bytes.find("ok.txX"); at != std::string::npos; at = bytes.find("ok.txX")) bytes[at + 5] = 't';
            std::ofstream(archive, std::ios::binary) << bytes;
        }
        clsCompresorZip unzip;
        EXPECT_FALSE(unzip.booDescomprimir(archive.string(), out.string()));
        EXPECT_TRUE(unzip.colFiles.empty());
        EXPECT_EQ(unzip.strArchivo(1), "");
        EXPECT_TRUE(fs::is_empty(out));
        // This is where the member ../x would land if it were joined to the output folder, outside
        // the folder checked above.
        EXPECT_FALSE(fs::exists(root / "x"));
        // No box of the facade's own: the reason is kept for its caller.
        EXPECT_TRUE(testsupport::ui().boxes().empty());
        EXPECT_FALSE(unzip.strUltimoError().empty());
        if (!c.message.empty()) {
            EXPECT_EQ(unzip.strUltimoError(), c.message);
        }
    }
}

// Common tools write a unix mode of 0, or the permissions without type bits:
// those members are plain files.
TEST_F(ZipFacade, MembersWithoutTypeBitsArePlainFiles)
{
    // The first two modes have no type bits, and the third names a regular file outright, so the
    // three forms must be treated alike.
    const fs::path archive = writeRawArchive(
        root / "plain.zip", {{"cero.txt", "zero", 0}, {"permisos.txt", "perms", 0644}, {"normal.txt", "reg", S_IFREG | 0600}});
    clsCompresorZip unzip;
    ASSERT_TRUE(unzip.booDescomprimir(archive.string(), out.string()));
    EXPECT_EQ(folderNames(out), (std::vector<std::string>{"cero.txt", "normal.txt", "permisos.txt"}));
    EXPECT_EQ(readFile(out / "cero.txt"), "zero");
    EXPECT_EQ(readFile(out / "permisos.txt"), "perms");
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(ZipFacade, MembersAboveTheSizeLimitAreRefused)
{
    const fs::path archive = writeRawArchive(root / "big.zip", {{"a.txt", std::string(5000, 'a')}, {"b.txt", std::string(5000, 'b')}});
    {
        clsCompresorZip unzip;
        // Both limits are inclusive. Here a member of 5000 bytes is one over its own limit; in the
        // next block both members fit but their sum of 10000 is one over the total. At exactly
        // 5000 and 10000 the archive unpacks.
        unzip.maximoPorMiembro = 4999;
        EXPECT_FALSE(unzip.booDescomprimir(archive.string(), out.string()));
        EXPECT_TRUE(fs::is_empty(out));
    }
    {
        clsCompresorZip unzip;
        unzip.maximoTotal = 9999;
        EXPECT_FALSE(unzip.booDescomprimir(archive.string(), out.string()));
        EXPECT_TRUE(fs::is_empty(out));
    }
    clsCompresorZip unzip;
    unzip.maximoPorMiembro = 5000;
    unzip.maximoTotal = 10000;
    EXPECT_TRUE(unzip.booDescomprimir(archive.string(), out.string()));
}

TEST_F(ZipFacade, MissingDamagedAndEmptyArchives)
{
    clsCompresorZip unzip;
    // What the caller is given to tell: the cause in the user's language,
    // never libzip's; the facade itself shows no box.
    const auto lastBox = [&] {
        // One unzip object serves the whole test, so the text read here must belong to the latest
        // call, and colFiles must be empty again after each failure.
        EXPECT_TRUE(testsupport::ui().boxes().empty());
        return unzip.strUltimoError();
    };
    EXPECT_FALSE(unzip.booDescomprimir((root / "missing.zip").string(), out.string()));
    EXPECT_EQ(lastBox(), "No se puede abrir el archivo comprimido '" + (root / "missing.zip").string() +
                             "': No se encontró el archivo");

    writeFile(root / "a.txt", std::string(20000, 'q'));
    clsCompresorZip zip;
    zip.AddFile((root / "a.txt").string());
    ASSERT_TRUE(zip.booComprimir((root / "cut.zip").string()));
    const std::string whole = readFile(root / "cut.zip");
    // The cuts leave an empty file, a piece of the first header, half of the archive, and the
    // archive without its last byte. The last one matters because the end record, which a reader
    // needs first, is then incomplete.
    for (const size_t keep : {size_t{0}, size_t{10}, whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(keep);
        writeFile(root / "cut.zip", whole.substr(0, keep));
        EXPECT_FALSE(unzip.booDescomprimir((root / "cut.zip").string(), out.string()));
        EXPECT_NE(lastBox().find(": el archivo no es un archivo comprimido o está dañado"), std::string::npos)
            << lastBox();
        EXPECT_TRUE(unzip.colFiles.empty());
        EXPECT_TRUE(fs::is_empty(out));
    }
    // Data bytes changed in place: the check of the member's sum finds it.
    std::string flipped = whole;
    // A local header has 30 fixed bytes and the name a.txt adds 5, so without extra fields the
    // data starts at 35 and offset 40 falls inside it. The headers stay intact, so the archive
    // opens and the fault shows up when the member is read.
    flipped[40] = static_cast<char>(flipped[40] ^ 0x55);
    writeFile(root / "cut.zip", flipped);
    EXPECT_FALSE(unzip.booDescomprimir((root / "cut.zip").string(), out.string()));
    EXPECT_EQ(lastBox(), "El archivo 'a.txt' del archivo comprimido está dañado: el contenido comprimido está dañado");
    EXPECT_TRUE(fs::is_empty(out));

    clsCompresorZip none;
    // With no files added, compression still succeeds and makes an archive that opens and holds no
    // members.
    ASSERT_TRUE(none.booComprimir((root / "empty.zip").string())) << none.strUltimoError();
    EXPECT_TRUE(unzip.booDescomprimir((root / "empty.zip").string(), out.string())) << unzip.strUltimoError();
    EXPECT_TRUE(unzip.colFiles.empty());
    EXPECT_TRUE(fs::is_empty(out));
}

TEST_F(ZipFacade, AFileThatCannotBeAddedLeavesTheOldArchiveInPlace)
{
    const fs::path archive = writeFile(root / "keep.zip", "old");
    clsCompresorZip zip;
    zip.AddFile((root / "nowhere.txt").string());
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(zip.booComprimir(archive.string()));
    EXPECT_EQ(readFile(archive), "old");
    // The list is used up by a failed compression as well as by a successful one, so a caller must
    // add its files again before another try.
    EXPECT_TRUE(zip.colFiles.empty());
    EXPECT_EQ(folderNames(root), (std::vector<std::string>{"keep.zip", "out"}));
}

TEST_F(ZipFacade, ChosenDeflateLevelChangesTheArchiveNotTheMember)
{
    std::string text;
    std::uint32_t x = 340;
    while (text.size() < 200000) {
        x = x * 1103515245u + 12345u;
        // Bit 0x100 of the drawn number picks the ending, so the text mixes repeated words with
        // varying digits. That gives the two levels room to differ in size.
        text += "REGISTRO " + std::to_string(x % 100000) + (x & 0x100 ? " EXPEDIDA\r\n" : " RECIBIDA ");
    }
    writeFile(root / "libro.txt", text);
    std::uintmax_t sizes[2] = {};
    for (int i = 0; i < 2; ++i) {
        clsCompresorZip zip;
        zip.nivelCompresion = i == 0 ? 1 : 9;
        zip.AddFile((root / "libro.txt").string());
        const fs::path archive = root / ("nivel" + std::to_string(i) + ".zip");
        ASSERT_TRUE(zip.booComprimir(archive.string())) << zip.strUltimoError();
        sizes[i] = fs::file_size(archive);
        clsCompresorZip unzip;
        // The folder is emptied between rounds so that the file compared below cannot be the one
        // unpacked in the round before.
        fs::remove_all(out);
        fs::create_directories(out);
        ASSERT_TRUE(unzip.booDescomprimir(archive.string(), out.string()));
        EXPECT_EQ(readFile(out / "libro.txt"), text);
    }
    EXPECT_GT(sizes[0], sizes[1]);
}

namespace {

// An archive's headers with the compressed sizes and the directory's offset
// blanked: what a reader sees of its one member besides the data.
std::string headersOf(const std::string& archive)
{
    // Zip fields are little-endian: the bytes 0x34 0x12 read as 0x1234. The casts to unsigned char
    // are needed because a plain char of 0x80 or more could be negative and would spill ones into
    // the upper bits.
    const auto at16 = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(archive[i]) | static_cast<unsigned char>(archive[i + 1]) << 8); };
    const auto at32 = [&](size_t i) { return at16(i) | at16(i + 2) << 16; };
    // The fixed parts are 22 bytes for the end record, 46 for a directory entry and 30 for a local
    // header. Anything shorter than these 98 bytes cannot hold one member, and the subtraction
    // below would wrap for fewer than 22.
    if (archive.size() < 22 + 46 + 30) return "too short";
    // The end record is taken to be the last 22 bytes, which holds for archives without a comment.
    // Its field at offset 16 says where the central directory starts.
    const size_t end = archive.size() - 22;
    const size_t directory = at32(end + 16);
    if (directory > end) return "no directory";
    // Offset 26 holds the length of the name, so this takes the fixed header and the name, and
    // stops before extra fields and data.
    std::string local = archive.substr(0, 30 + at16(26));
    std::string central = archive.substr(directory, end - directory);
    std::string tail = archive.substr(end);
    // Each blanking replaces four bytes with four, so later offsets do not move. The checksum, the
    // full size, the time and the attributes remain and are compared.
    local.replace(18, 4, 4, '?');
    central.replace(20, 4, 4, '?');
    tail.replace(16, 4, 4, '?');
    return local + "|" + central + "|" + tail;
}

// The archive's one member reads back through libzip (CRC checked),
// encrypted only with a password, and unpacks into the folder as the text.
void expectOneMember(const fs::path& archive, const std::string& password, const std::string& name,
                     const std::string& text, const fs::path& folder)
{
    int code = 0;
    // ZIP_CHECKCONS makes libzip compare the local headers with the central directory, so a
    // disagreement between the two fails at opening. A failed ASSERT in this helper ends the
    // helper but not the loop of the test that called it.
    zip_t* opened = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    ASSERT_NE(opened, nullptr) << code;
    zip_stat_t stat;
    ASSERT_EQ(zip_stat_index(opened, 0, 0, &stat), 0);
    EXPECT_EQ(stat.encryption_method, password.empty() ? ZIP_EM_NONE : ZIP_EM_AES_256);
    zip_discard(opened);

    // The folder is made anew so that a file unpacked for an earlier case cannot pass for this
    // one.
    fs::remove_all(folder);
    fs::create_directories(folder);
    clsCompresorZip unzip;
    unzip.strPassword = password;
    ASSERT_TRUE(unzip.booDescomprimir(archive.string(), folder.string())) << unzip.strUltimoError();
    EXPECT_EQ(unzip.colFiles, std::vector<std::string>{name});
    EXPECT_EQ(readFile(folder / name), text);
}

// Lines made from a fixed sequence of numbers, until the text holds `bytes`:
// large, varied and the same on every run.
template <class Line>
std::string drawnLines(std::size_t bytes, std::uint32_t seed, Line line)
{
    // The text ends after the line that reaches the size, so it holds at least the requested bytes
    // and less than one line more.
    std::string text;
    std::uint32_t x = seed;
    while (text.size() < bytes) {
        x = x * 1103515245u + 12345u;
        text += line(x);
    }
    return text;
}

}  // namespace

// One large member without a password is deflated in blocks on threads by
// our own writer: its archive reads back through libzip (CRC checked) and
// has the headers libzip gives the same file, member data aside.
TEST_F(ZipFacade, ALargeMemberOnThreadsHasTheHeadersLibzipWrites)
{
    const std::string text = drawnLines(300000, 59, [](std::uint32_t x) {
        return "<REGISTRO>" + std::to_string(x % 7919) + "</REGISTRO>\r\n";
    });
    const fs::path source = writeFile(root / "2014M03iB4812345_340.tmp", text);
    fs::permissions(source, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // An odd second, which the headers' two-second time rounds down.
    using namespace std::chrono;
    // Zip times count in steps of two seconds, so 13 seconds become 6 steps and read back as 12.
    // Both writers must round the same way, or their headers differ.
    fs::last_write_time(source, file_clock::from_sys(sys_days{2014y / March / 5} + 10h + 11min + 13s));

    struct Case {
        const char* what;
        std::uint64_t threadedFrom;
        int level;
        std::string password;
        std::size_t block = 50000;
    };
    // The order matters: the libzip cases come first because they fill the table of headers that
    // the threaded cases look up by level. A threshold with all bits set is out of reach for the
    // file, while 1 lets it through to the threads.
    const Case cases[] = {
        {"libzip", ~std::uint64_t{0}, 6, ""},
        {"libzip, fastest", ~std::uint64_t{0}, 1, ""},
        {"libzip, best", ~std::uint64_t{0}, 9, ""},
        {"threads", 1, 6, ""},
        {"threads, fastest", 1, 1, ""},
        {"threads, best", 1, 9, ""},
        {"a password keeps libzip", 1, 6, "clave"},
        {"threads, one block", 1, 6, "", 1u << 20},
    };
    std::map<int, std::string> libzipHeaders;
    std::string libzipArchive;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clsCompresorZip zip;
        zip.nivelCompresion = static_cast<std::uint32_t>(c.level);
        zip.strPassword = c.password;
        zip.threadedFrom = c.threadedFrom;
        zip.threadedBlock = c.block;
        zip.threadedWorkers = 3;
        zip.AddFile(source.string());
        const fs::path archive = root / "large.zip";
        ASSERT_TRUE(zip.booComprimir(archive.string())) << zip.strUltimoError();
        const std::string bytes = readFile(archive);
        const std::string headers = headersOf(bytes);
        // The password case enters neither branch, since its threshold is 1 and its password is
        // not empty. It is checked by expectOneMember alone, which expects AES encryption.
        if (c.threadedFrom != 1) {
            libzipHeaders[c.level] = headers;
            if (c.level == 6) libzipArchive = bytes;
        } else if (c.password.empty()) {
            EXPECT_EQ(headers, libzipHeaders.at(c.level));
            EXPECT_NE(bytes, libzipArchive);  // so our writer made it, one block or many
        }

        expectOneMember(archive, c.password, "2014M03iB4812345_340.tmp", text, out);
    }
}

// A write that fails anywhere in the threaded archive (its header, its data,
// its directory) leaves neither the archive nor a temporary file, and the
// older archive in place.
TEST_F(ZipFacade, AThreadedArchiveCutShortIsNotMade)
{
    std::string letters(200000, ' ');
    std::uint32_t x = 7;
    for (char& c : letters) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>('a' + (x >> 16) % 26);
    }
    const fs::path source = writeFile(root / "large.txt", letters);
    const auto compress = [&](const fs::path& archive) {
        clsCompresorZip zip;
        zip.nivelCompresion = 6;
        zip.threadedFrom = 1;
        zip.threadedBlock = 50000;
        zip.AddFile(source.string());
        return zip.booComprimir(archive.string());
    };
    ASSERT_TRUE(compress(root / "whole.zip"));
    // The complete archive is made once to learn its size, from which the cuts below are worked
    // out. It is then removed so that it does not appear in the folder listings.
    const auto size = static_cast<rlim_t>(fs::file_size(root / "whole.zip"));
    fs::remove(root / "whole.zip");

    const fs::path archive = writeFile(root / "large.zip", "old");
    // In the local header, in the data, in the central directory.
    for (const rlim_t limit : {rlim_t(20), size / 2, size - 30}) {
        SCOPED_TRACE(limit);
        bool made = true;
        {
            // The limit lasts for this block alone, so it is lifted before the checks below and
            // before the next round.
            testsupport::FileSizeLimit disk(limit);
            ASSERT_TRUE(disk.active());
            made = compress(archive);
        }
        EXPECT_FALSE(made);
        EXPECT_EQ(readFile(archive), "old");
        EXPECT_EQ(folderNames(root), (std::vector<std::string>{"large.txt", "large.zip", "out"}));
    }
}

// A threaded archive that the disk cannot take names why: the system's
// cause follows "cannot write", a full disk as a full disk, a file that may
// grow no more as too large.
TEST_F(ZipFacade, AThreadedArchiveThatCannotBeWrittenNamesItsCause)
{
    // At three fifths of their size the 200000 letters make about 120000 bytes of archive, well
    // over both the 4000 bytes allowed to the file and the 64 KiB of the small file system.
    const fs::path source = writeFile(root / "large.txt", randomLetters(200000, 11));
    const fs::path full = root / "full";
    fs::create_directories(full);
    struct Case {
        const char* name;
        fs::path archive;
        int cause;
    };
    const Case cases[] = {
        {"a file that may not grow", root / "limited.zip", EFBIG},
        {"a full file system", full / "large.zip", ENOSPC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held in an optional so that the limit applies just to the case that needs it and can be
        // ended by hand before the checks.
        std::optional<testsupport::FileSizeLimit> limit;
        bool mounted = false;
        if (c.cause == EFBIG) {
            limit.emplace(4000);
            ASSERT_TRUE(limit->active());
        } else {
            // Mounting needs rights that the test process may lack. In that case a note is printed
            // and the case is passed over, and the test does not fail.
            mounted = ::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k") == 0;
            if (!mounted) {
                std::cout << "[ SKIPPED  ] " << c.name << ": no mount here (" << std::strerror(errno) << ")\n";
                continue;
            }
        }
        clsCompresorZip zip;
        zip.nivelCompresion = 6;
        zip.threadedFrom = 1;
        zip.threadedBlock = 50000;
        zip.AddFile(source.string());
        const bool made = zip.booComprimir(c.archive.string());
        limit.reset();
        // Unmounting comes before the checks so that the mount does not outlast them. MNT_DETACH
        // takes it out of the folder tree at once, even if something still holds it open.
        if (mounted) ::umount2(full.c_str(), MNT_DETACH);
        EXPECT_FALSE(made);
        const std::string& error = zip.strUltimoError();
        // A backward search starting at position 0 can match nowhere but at the start, so this
        // asks whether the message begins with the text. The cause may then stand anywhere in it.
        EXPECT_EQ(error.rfind(runtime::systemText("zip.cannotWrite", {c.archive.string()}), 0), 0u) << error;
        EXPECT_NE(error.find(platform::causeOfSystemError(c.cause)), std::string::npos) << error;
    }
}

// A file whose middle was deflated while it was written: the archive joins
// the head and tail deflated around it, reads back through libzip (CRC
// checked) and has the headers the usual writer gives the same file. A
// middle that does not fit the file, or a file that is not one for the
// threaded writer, is compressed the usual way.
TEST_F(ZipFacade, AMiddleDeflatedBeforehandIsJoinedWithItsHeadAndTail)
{
    const std::string text = drawnLines(400000, 340, [](std::uint32_t x) {
        return "<SUBREG ORDEN='" + std::to_string(x % 9973) + "'>1340 FACTURA</SUBREG>\r\n";
    });
    using namespace std::chrono;
    struct Case {
        const char* what;
        std::size_t head, tail;
        std::uint64_t threadedFrom = 1;
        int middleLevel = 6;
        std::string password;
        std::size_t missing = 0;  // bytes of the file the middle was not given
        bool joined = true;       // else the usual archive
    };
    // The rows with false each break one condition for joining: the middle lacks a byte, its level
    // is 9 and not 6, a password is set, or the threshold of 1048576 is above the file's size. The
    // tail of 40000 bytes exceeds deflate's window of 32768.
    const Case cases[] = {
        {"head and tail", 160, 12, 1, 6, "", 0, true},
        {"no head, no tail", 0, 0, 1, 6, "", 0, true},
        {"a tail longer than the window", 5, 40000, 1, 6, "", 0, true},
        {"a middle of one byte", 200000, 199999, 1, 6, "", 0, true},
        {"no middle", 100, 399900, 1, 6, "", 0, true},
        {"a middle one byte short", 160, 12, 1, 6, "", 1, false},
        {"another level", 160, 12, 1, 9, "", 0, false},
        {"a password", 160, 12, 1, 6, "clave", 0, false},
        {"below the threaded size", 160, 12, 1u << 20, 6, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path source = writeFile(root / "M340_xuq.tmp", text);
        fs::permissions(source, fs::perms::owner_read | fs::perms::owner_write);
        // Writing the source again in each round gives it a new time, so the time is set after the
        // write. Otherwise the headers of the archives would vary with the clock.
        fs::last_write_time(source, file_clock::from_sys(sys_days{2014y / March / 5} + 10h + 11min + 13s));
        // Both archives get the same settings from here, so what differs between them comes from
        // the way the data was compressed.
        const auto settings = [&](clsCompresorZip& zip) {
            zip.nivelCompresion = 6;
            zip.strPassword = c.password;
            zip.threadedFrom = c.threadedFrom;
            zip.threadedBlock = 50000;
            zip.threadedWorkers = 3;
        };
        clsCompresorZip usual;
        settings(usual);
        usual.AddFile(source.string());
        const fs::path usualArchive = root / "usual.zip";
        ASSERT_TRUE(usual.booComprimir(usualArchive.string())) << usual.strUltimoError();

        platform::BlockDeflateOptions options;
        options.level = c.middleLevel;
        // The middle is cut into blocks of 30000 on 2 threads while the facade uses 50000 on 3, so
        // the join must not depend on equal block sizes.
        options.blockBytes = 30000;
        options.threads = 2;
        platform::BlockDeflateStream middle(options);
        // Head and tail together are at most 400000 bytes and the text is at least that long, so
        // the unsigned subtraction cannot wrap. For a text of 400020 bytes, 160 and 12 leave a
        // middle of 399848.
        const std::size_t middleSize = text.size() - c.head - c.tail - c.missing;
        middle.add(text.data() + c.head, middleSize);
        middle.endInput(false);
        clsCompresorZip zip;
        settings(zip);
        const fs::path archive = writeFile(root / "M340.xuq", "older");
        // The head and tail are views into text and not copies, so text must live through the
        // call. Together with the middle they have to cover the source file exactly for the join
        // to be used.
        ASSERT_TRUE(zip.booComprimirConMedio(archive.string(), source.string(), std::string_view(text).substr(0, c.head),
                                             middle, std::string_view(text).substr(text.size() - c.tail)))
            << zip.strUltimoError();
        EXPECT_TRUE(zip.colFiles.empty());
        const std::string bytes = readFile(archive);
        const std::string usualBytes = readFile(usualArchive);
        if (c.joined) {
            EXPECT_TRUE(bytes != usualBytes);
            // The checksum and full size are not blanked in these headers, so equality shows that
            // the values for the three joined parts are those of the whole file.
            EXPECT_EQ(headersOf(bytes), headersOf(usualBytes));
        } else if (c.password.empty()) {
            EXPECT_TRUE(bytes == usualBytes);  // byte for byte: the usual writer made it
        }

        // This also covers the password case, whose archives are not compared with each other: AES
        // encryption in zip uses a random salt, so two runs give different bytes.
        expectOneMember(archive, c.password, "M340_xuq.tmp", text, out);
        // The full listing shows that no temporary file is left beside the archive, whichever way
        // it was made.
        EXPECT_EQ(folderNames(root), (std::vector<std::string>{"M340.xuq", "M340_xuq.tmp", "out", "usual.zip"}));
    }
}
