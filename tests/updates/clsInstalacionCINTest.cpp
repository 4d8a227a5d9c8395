/*
 * Builds small .CIN packages, which are zip archives with an index named A00000.DAT and numbered
 * members, and installs them into folders under a temporary root. Each index line gives a member's
 * alias, its real name and a sub path, and the installation uses it to rebuild the tree. A stamp
 * made from the package's date and size is kept in an INI beside the destination, and a package
 * whose stamp is already there is not installed again. The failing cases check that the former
 * tree survives whole. Boxes are answered from a queue, so the answers must be queued before the
 * call that shows them.
 */
#include "updates/clsInstalacionCIN.h"

#include "UpdatesFixture.h"
#include "base/QLG_FINI.h"
#include "platform/zip/clsCompresorZip.h"

#include <utime.h>

namespace {

namespace fs = std::filesystem;
using updatestest::readFile;
using updatestest::writeFile;

// With an empty destination argument the package app/FORMAS.CIN installs into app/FORMAS and
// leaves its stamp in app/FORMAS.ini, so the tests look at these three names.
class clsInstalacionCINTest : public updatestest::UpdatesFixture {
protected:
    void SetUp() override
    {
        UpdatesFixture::SetUp();
        app = testsupport::tempRoot() / "app";
        fs::create_directories(app);
        package = (app / "FORMAS.CIN").string();
    }
    // A package made by hand: the index and its members.
    void makePackage(const std::string& index, const std::vector<std::pair<std::string, std::string>>& members)
    {
        const fs::path parts = testsupport::tempRoot() / "parts";
        // Emptied on each call so that members written for an earlier package do not linger among
        // the parts.
        fs::remove_all(parts);
        writeFile(parts / "A00000.DAT", index);
        platform::clsCompresorZip zip;
        // The index goes in as a member like the others; AddFile only gathers the paths and
        // booComprimir writes the archive.
        zip.AddFile((parts / "A00000.DAT").string());
        for (const auto& [name, bytes] : members) {
            writeFile(parts / name, bytes);
            zip.AddFile((parts / name).string());
        }
        fs::remove(package);
        ASSERT_TRUE(zip.booComprimir(package));
    }
    // The index the package carries, as its bytes stand.
    std::string packedIndex() const
    {
        platform::clsCompresorZip zip;
        const fs::path look = testsupport::tempRoot() / "look";
        // Unpacking into a fresh folder makes sure the index read below comes from the current
        // package and not from an earlier look.
        fs::remove_all(look);
        fs::create_directories(look);
        EXPECT_TRUE(zip.booDescomprimir(package, look.string())) << zip.strUltimoError();
        return readFile(look / "A00000.DAT");
    }
    // Flattens a folder into "relative path=content" strings, so that one comparison checks names,
    // places and bytes together, and also that there is no extra file. Empty folders do not show
    // up in it.
    std::vector<std::string> tree(const fs::path& folder) const
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string() + "=" + readFile(entry.path()));
        // Directory iteration has no guaranteed order, so the list is sorted before it is compared
        // with a literal one.
        std::sort(files.begin(), files.end());
        return files;
    }
    fs::path app;
    std::string package;
    clsInstalacionCIN cin;
};

TEST_F(clsInstalacionCINTest, InstallsTheTreeAndTheSecondCallTouchesNothing)
{
    // The line of blanks between the entries has to be skipped, and the backslashes of SUB\DOS
    // have to become nested folders.
    makePackage("A00001.DAT | A.TXT | \r\nA00002.DAT | B.TXT | SUB\\DOS\r\n   \r\nA00003.DAT | Z.WMF | IMG\r\n",
                {{"A00001.DAT", "a"}, {"A00002.DAT", "b"}, {"A00003.DAT", "z"}});
    // This file is not in the package. Its absence from the tree afterwards shows that the
    // installation replaces the destination and does not merge into it.
    writeFile(app / "FORMAS" / "VIEJO.TXT", "old");
    ASSERT_TRUE(cin.booInstalarPaquete_CIN(package, ""));
    EXPECT_EQ(tree(app / "FORMAS"), (std::vector<std::string>{"A.TXT=a", "IMG/Z.WMF=z", "SUB/DOS/B.TXT=b"}));
    EXPECT_EQ(QLG_FINI::strLeerClaveIni((app / "FORMAS.ini").string(), "CIN", "HASH", ""),
              clsInstalacionCIN::strSello(package));
    // Serves as a witness: a second installation would replace the tree and delete it, so its
    // survival shows that the matching stamp ended the call early.
    writeFile(app / "FORMAS" / "MIO.TXT", "mine");
    ASSERT_TRUE(cin.booInstalarPaquete_CIN(package, ""));
    EXPECT_TRUE(fs::exists(app / "FORMAS" / "MIO.TXT"));
    // A new date of change installs again.
    struct utimbuf times {1000000000, 1000000000};
    ::utime(package.c_str(), &times);
    ASSERT_TRUE(cin.booInstalarPaquete_CIN(package, (app / "OTRA").string()));
    EXPECT_EQ(tree(app / "OTRA").size(), 3u);
}

TEST_F(clsInstalacionCINTest, StampAndMemberNames)
{
    // A file that does not exist still gets a stamp: a fixed date, midnight and a size of zero.
    EXPECT_EQ(clsInstalacionCIN::strSello((app / "NADA.CIN").string()), "20000101-000000-000000000000");
    writeFile(app / "X.CIN", "12345");
    struct utimbuf times {0, 0};
    std::tm local {};
    // tm_year counts from 1900 and tm_mon from 0, so 114 and 0 mean January 2014. With the five
    // bytes of "12345" the stamp becomes 20140115-090507-000000000005, the size padded to twelve
    // digits.
    local.tm_year = 114;
    local.tm_mon = 0;
    local.tm_mday = 15;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 7;
    // Lets mktime work out whether summer time applies. The stamp is expected in local time, so
    // the test gives the same result in any time zone.
    local.tm_isdst = -1;
    times.actime = times.modtime = std::mktime(&local);
    ::utime((app / "X.CIN").c_str(), &times);
    EXPECT_EQ(clsInstalacionCIN::strSello((app / "X.CIN").string()), "20140115-090507-000000000005");
    EXPECT_EQ(clsInstalacionCIN::strAlias(3), "A00003.DAT");
    // Five digits are the minimum width and not a limit: a longer number is written whole and not
    // cut.
    EXPECT_EQ(clsInstalacionCIN::strAlias(123456), "A123456.DAT");
}

TEST_F(clsInstalacionCINTest, SubPathsThatLeaveTheDestinationAreRefused)
{
    // The empty sub path is accepted because it means the destination itself. Apart from "..",
    // roots and drive letters, an empty step (A\\B) and a "." step are refused as well.
    const struct {
        const char* subPath;
        bool safe;
    } cases[] = {{"", true},        {"IMG", true},     {"A\\B", true},   {"..\\x", false}, {"..", false},
                 {"\\raiz", false}, {"/etc", false},   {"C:\\W", false}, {"A\\\\B", false}, {"A\\.\\B", false}};
    for (const auto& c : cases) EXPECT_EQ(clsInstalacionCIN::booSubRutaSegura(c.subPath), c.safe) << c.subPath;

    // The first entry is acceptable and only the second one leaves the destination. Even so A.TXT
    // must not appear, since one bad line refuses the whole package.
    makePackage("A00001.DAT | A.TXT | \r\nA00002.DAT | B.TXT | ..\\x\r\n", {{"A00001.DAT", "a"}, {"A00002.DAT", "b"}});
    writeFile(app / "FORMAS" / "VIEJO.TXT", "old");
    testsupport::ui().answerMessage(platform::vb::OK);
    // Two answers are needed: one box gives the reason and a second one, general, names the
    // package.
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(cin.booInstalarPaquete_CIN(package, ""));
    EXPECT_EQ(tree(app / "FORMAS"), std::vector<std::string>{"VIEJO.TXT=old"});
    EXPECT_FALSE(fs::exists(app / "x"));
    EXPECT_NE(testsupport::ui().messageTexts()[0].find("..\\x"), std::string::npos);
    EXPECT_EQ(testsupport::ui().messageTexts()[1], "No se pudo instalar correctamente el paquete '" + package + "'.");
}

TEST_F(clsInstalacionCINTest, FailureMidInstallKeepsTheOldTree)
{
    // The index names a member the archive does not carry: the second file
    // cannot be placed after the first one was.
    makePackage("A00001.DAT | A.TXT | \r\nA00002.DAT | B.TXT | \r\n", {{"A00001.DAT", "a"}});
    writeFile(app / "FORMAS" / "VIEJO.TXT", "old");
    testsupport::ui().answerMessage(platform::vb::OK);
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(cin.booInstalarPaquete_CIN(package, ""));
    EXPECT_EQ(tree(app / "FORMAS"), std::vector<std::string>{"VIEJO.TXT=old"});
    EXPECT_FALSE(fs::exists(app / "FORMAS.ini"));
    // Whatever the installation prepared on the way must be gone too, so the folder may hold
    // nothing but the old tree and the package.
    for (const auto& entry : fs::directory_iterator(app))
        EXPECT_TRUE(entry.path().filename() == "FORMAS" || entry.path().filename() == "FORMAS.CIN") << entry.path();
}

TEST_F(clsInstalacionCINTest, MissingPackageOrIndexFails)
{
    testsupport::ui().answerMessage(platform::vb::OK);
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(cin.booInstalarPaquete_CIN((app / "NADA.CIN").string(), ""));
    EXPECT_EQ(testsupport::ui().messageTexts()[0], "No se encontró el paquete de instalación: '" +
                                                       (app / "NADA.CIN").string() + "'.");
    testsupport::ui().clear();
    // The archive is built directly here because makePackage would add the index, whose absence is
    // the case wanted.
    platform::clsCompresorZip zip;
    writeFile(testsupport::tempRoot() / "A00001.DAT", "a");
    zip.AddFile((testsupport::tempRoot() / "A00001.DAT").string());
    ASSERT_TRUE(zip.booComprimir(package));
    writeFile(app / "FORMAS" / "VIEJO.TXT", "old");
    testsupport::ui().answerMessage(platform::vb::OK);
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(cin.booInstalarPaquete_CIN(package, ""));
    // rfind with position 0 matches only at the start of the text, so this checks the beginning of
    // the message and leaves the path after it open.
    EXPECT_EQ(testsupport::ui().messageTexts()[0].rfind("No se encuentra el archivo de índices '", 0), 0u);
    EXPECT_TRUE(fs::exists(app / "FORMAS" / "VIEJO.TXT"));
}

TEST_F(clsInstalacionCINTest, BuildsOnlyOnTheDevelopmentWorkstationAndInstallsWhatItBuilt)
{
    writeFile(app / "FORMAS" / "A.TXT", "a");
    writeFile(app / "FORMAS" / "IMG" / "Z.WMF", "z");
    // Without the marker file the build returns false and writes no package. No answer is queued,
    // as no box is expected.
    EXPECT_FALSE(cin.booGenerarPaquete_CIN(package, ""));
    EXPECT_FALSE(fs::exists(package));
    // The empty marker file is enough to allow the build; its presence counts, not its content.
    // The build then asks a question, which is answered with Yes.
    writeFile(testsupport::tempRoot() / "desa" / "OSTRELO.DESA", "");
    testsupport::ui().answerMessage(platform::vb::Yes);
    ASSERT_TRUE(cin.booGenerarPaquete_CIN(package, ""));
    const std::string index = packedIndex();
    // The file in the subfolder gets number 1 and the one at the root number 2, so subfolders are
    // numbered before the files beside them.
    EXPECT_NE(index.find("A00001.DAT | Z.WMF | IMG\r\n"), std::string::npos) << index;
    EXPECT_NE(index.find("A00002.DAT | A.TXT | \r\n"), std::string::npos) << index;
    // With the source tree deleted, whatever is found after the installation can only have come
    // out of the package.
    fs::remove_all(app / "FORMAS");
    ASSERT_TRUE(cin.booInstalarPaquete_CIN(package, ""));
    EXPECT_EQ(tree(app / "FORMAS"), (std::vector<std::string>{"A.TXT=a", "IMG/Z.WMF=z"}));
}

// The index is text of the system's code page (Windows-1252) both ways:
// its names are installed under the same characters, and a package built
// here writes them in that page.
TEST_F(clsInstalacionCINTest, TheIndexSpeaksTheSystemsCodePage)
{
    const struct {
        const char* indexed;    // as the index holds it
        const char* installed;  // the name the file gets
    } cases[] = {{"A\xD1O.TXT", "AÑO.TXT"}, {"\x80URO.TXT", "€URO.TXT"}, {"PLAIN.TXT", "PLAIN.TXT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.installed);
        fs::remove_all(app / "FORMAS");
        // The stamp is deleted together with the tree, so that no case can be skipped as a package
        // already installed.
        fs::remove(app / "FORMAS.ini");
        // The literal is split after \xD1 because a hexadecimal escape takes as many hex digits as
        // follow, and the next letter, A, is one of them.
        makePackage(std::string("A00001.DAT | ") + c.indexed + " | CA\xD1" "A\r\n", {{"A00001.DAT", "n"}});
        ASSERT_TRUE(cin.booInstalarPaquete_CIN(package, ""));
        EXPECT_EQ(tree(app / "FORMAS"), std::vector<std::string>{std::string("CAÑA/") + c.installed + "=n"});
    }

    fs::remove_all(app / "FORMAS");
    writeFile(app / "FORMAS" / "CAÑA" / "AÑO.TXT", "a");
    writeFile(testsupport::tempRoot() / "desa" / "OSTRELO.DESA", "");
    fs::remove(package);
    testsupport::ui().answerMessage(platform::vb::Yes);
    ASSERT_TRUE(cin.booGenerarPaquete_CIN(package, ""));
    // Whole bytes are compared: Ñ must be the single byte D1 in both the name and the folder, not
    // the two bytes it takes in UTF-8.
    EXPECT_EQ(packedIndex(), "A00001.DAT | A\xD1O.TXT | CA\xD1" "A\r\n");
}

// A name the code page cannot hold is refused before anything is written:
// it would come back as another name.
TEST_F(clsInstalacionCINTest, BuildingRefusesANameOutsideTheCodePage)
{
    writeFile(app / "FORMAS" / "A.TXT", "a");
    // A.TXT alone could be packed, but this one name is enough to stop the build, and no package
    // is left behind.
    writeFile(app / "FORMAS" / "\xC5\x9D.TXT", "s");  // U+015D
    writeFile(testsupport::tempRoot() / "desa" / "OSTRELO.DESA", "");
    testsupport::ui().answerMessage(platform::vb::Yes);
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(cin.booGenerarPaquete_CIN(package, ""));
    EXPECT_FALSE(fs::exists(package));
    // The first text is the question asked before building, so the refusal is the second one.
    ASSERT_EQ(testsupport::ui().messageTexts().size(), 2u);
    EXPECT_EQ(testsupport::ui().messageTexts()[1].rfind("El nombre del archivo '" + (app / "FORMAS" / "\xC5\x9D.TXT").string() + "'", 0), 0u)
        << testsupport::ui().messageTexts()[1];
}

// A package that cannot be unpacked: the installation says so with the zip
// layer's reason (the zip layer shows no box of its own) and keeps the tree.
TEST_F(clsInstalacionCINTest, ADamagedPackageIsToldWithItsReason)
{
    // The bytes begin with the signature of a zip entry but no archive follows, so the failure
    // comes from unpacking and not from a missing file.
    writeFile(package, "PK\x03\x04 no es un paquete");
    writeFile(app / "FORMAS" / "VIEJO.TXT", "old");
    testsupport::ui().answerMessage(platform::vb::OK);
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(cin.booInstalarPaquete_CIN(package, ""));
    ASSERT_EQ(testsupport::ui().messageTexts().size(), 2u);
    const std::string first = testsupport::ui().messageTexts()[0];
    EXPECT_EQ(first.rfind("No se pudo descomprimir el paquete de instalación '" + package + "'.\r\n\r\n", 0), 0u) << first;
    EXPECT_NE(first.find("dañado"), std::string::npos) << first;
    EXPECT_EQ(testsupport::ui().messageTexts()[1], "No se pudo instalar correctamente el paquete '" + package + "'.");
    EXPECT_EQ(tree(app / "FORMAS"), std::vector<std::string>{"VIEJO.TXT=old"});
}

// A package of no files: the destination goes and nothing takes its place.
TEST_F(clsInstalacionCINTest, AnEmptyIndexDeletesTheDestination)
{
    // The archive is valid and holds just the index, with no bytes in it. This differs from a
    // missing index, which is an error.
    makePackage("", {});
    writeFile(app / "FORMAS" / "VIEJO.TXT", "old");
    writeFile(app / "FORMAS" / "SUB" / "OTRO.TXT", "old");
    ASSERT_TRUE(cin.booInstalarPaquete_CIN(package, ""));
    EXPECT_FALSE(fs::exists(app / "FORMAS"));
    // The stamp is written even when nothing was installed, so the package counts as installed
    // from then on.
    EXPECT_EQ(QLG_FINI::strLeerClaveIni((app / "FORMAS.ini").string(), "CIN", "HASH", ""),
              clsInstalacionCIN::strSello(package));
    for (const auto& entry : fs::directory_iterator(app))
        EXPECT_TRUE(entry.path().filename() == "FORMAS.CIN" || entry.path().filename() == "FORMAS.ini") << entry.path();
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

}  // namespace

namespace {

TEST(clsInstalacionCINIndex, ReadsTheThreeFieldsAndRefusesLinesThatLeave)
{
    std::vector<clsInstalacionCIN::EntradaIndice> entries;
    std::string refused;
    // The second entry has no blanks around the bar and no third field: the parts are still
    // separated and the sub path is left empty.
    ASSERT_TRUE(clsInstalacionCIN::booLeerIndice("A00003.DAT | Z.WMF | IMG\r\n  \r\nA00004.DAT|B.TXT\r\n", entries, refused));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].strAlias, "A00003.DAT");
    EXPECT_EQ(entries[0].strNombre, "Z.WMF");
    EXPECT_EQ(entries[0].strSubRuta, "IMG");
    EXPECT_EQ(entries[1].strSubRuta, "");
    // Each of the three fields is checked, not just the sub path: the list has a real name and an
    // alias that climb out, a drive letter and an empty name.
    const char* refusedLines[] = {"A00001.DAT | A.TXT | ..\\x", "A00001.DAT | ..\\A.TXT | ", "..\\A00001.DAT | A | ",
                                  "A00001.DAT | A.TXT | \\raiz", "A00001.DAT | C:A | ", "A00001.DAT |  | "};
    for (const char* line : refusedLines) {
        // An acceptable line goes first, so the refused text must be the offending line itself and
        // not simply the first one of the index.
        EXPECT_FALSE(clsInstalacionCIN::booLeerIndice(std::string("A00009.DAT | OK.TXT | \r\n") + line + "\r\n",
                                                      entries, refused))
            << line;
        EXPECT_EQ(refused, line);
    }
}

}  // namespace
