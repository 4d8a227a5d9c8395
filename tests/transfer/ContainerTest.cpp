/*
 * Exercises clsFicheroMultiple, which keeps many files in one container: each item is a 16-byte
 * prefix, a header of {KEY=value} fields and the data, one item straight after another. Some tests
 * build the bytes by hand and read them through the class, others let the class write and look at
 * the bytes, so a mistake shared by its reader and writer still shows. The rest cover deletion,
 * malformed containers and a failed append. Where a call is expected to show a message box, its
 * answer is queued just before, because the test environment fails on unanswered boxes and on
 * unused answers.
 */
#include "transfer/clsFicheroMultiple.h"

#include "support/FileSizeLimit.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/time.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;
using transfer::clsFicheroMultiple;

namespace {

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// "TAMAÑO" as the container writes it: Windows-1252, Ñ = 0xD1.
const std::string kTam = "TAMA\xD1O";

// One item as another installation would have written it.
std::string handItem(const std::string& header, const std::string& data, const std::string& marks = "N----")
{
    // Nine digits and the terminator fill the buffer. The count covers the header and its \r\n:
    // 163 bytes give "000000165". With a blank, five marks and another blank the prefix is 16
    // bytes.
    char count[10];
    std::snprintf(count, sizeof count, "%09zu", header.size() + 2);
    return std::string(count) + " " + marks + " " + header + "\r\n" + data;
}

// The inner size equals the outer one, as for data stored without compression.
std::string plainHeader(const std::string& name, size_t size)
{
    return "{" + kTam + "=" + std::to_string(size) + "},{" + kTam + "_INTERNO=" + std::to_string(size) +
           "},{NOMBRE=" + name + "},{FECHA=2014/05/03},{HORA=10:20:30},{DESCRIPCION=d},{COMENTARIO=},{TAG=t},{ATRIBUTOS=}";
}

// The member initializer only names the root; creating "out" in SetUp creates the root along with
// it.
class Container : public ::testing::Test {
protected:
    fs::path root = testsupport::tempRoot() / "dby";
    void SetUp() override { fs::create_directories(root / "out"); }
    std::string path(const char* name) const { return (root / name).string(); }
};

}  // namespace

// The layout of the example item, written here by hand: a 163-byte header,
// the count 165, the data at position 182 and the next item at 81416.
TEST_F(Container, ReadsTheItemLayoutWrittenByHand)
{
    // The two sizes differ on purpose: the next item is found by the inner one, 81234, while the
    // outer one is merely reported.
    const std::string header = "{" + kTam + "=1048576},{" + kTam +
                               "_INTERNO=81234},{NOMBRE=LIBRO.MDB},{FECHA=2014/05/03},{HORA=10:20:30},"
                               "{DESCRIPCION=Declaraci\xF3n 340-2014},{COMENTARIO=},{TAG=T},{ATRIBUTOS=}";
    // The positions below rest on this length. Prefix, header and line end take 16 + 163 + 2 = 181
    // bytes, so the data starts at 182, counted from 1; after 81234 bytes of data the next item
    // starts at 81416.
    ASSERT_EQ(header.size(), 163u);
    const std::string first = handItem(header, std::string(81234, '\x7F'));
    ASSERT_EQ(first.substr(0, 16), "000000165 N---- ");
    writeFile(root / "a.dby", first + handItem(plainHeader("B.MDB", 3), "abc"));

    clsFicheroMultiple c;
    // The hand-made data is not zip data, so extraction has to copy it as it stands.
    c.booUtilizarCompresion = false;
    ASSERT_TRUE(c.booAbrir(path("a.dby")));
    ASSERT_EQ(c.lngItemNumero(), 2);
    EXPECT_EQ(c.lngItemPosicion(1), 182);
    EXPECT_EQ(c.lngItemTamaño(1), 1048576);
    EXPECT_EQ(c.lngItemTamañoInterno(1), 81234);
    EXPECT_EQ(c.strItemNombre(1), "LIBRO.MDB");
    // The container holds the single byte F3 for the accented letter; the getter hands back the
    // text in the encoding of this source.
    EXPECT_EQ(c.strItemDescripcion(1), "Declaración 340-2014");
    EXPECT_EQ(c.strItemTag(1), "T");
    // The marks follow nine digits and a blank, hence the 10: 81426.
    EXPECT_EQ(c.item(2)->valor("POSICION_MARCAS"), std::to_string(81416 + 10));
    EXPECT_EQ(c.strItemNombre(2), "B.MDB");
    EXPECT_EQ(c.lngItemNumero(), 2);
    // Items count from 1. Numbers outside the range, here 3 and 0, give an empty or zero value
    // instead of an error.
    EXPECT_EQ(c.strItemNombre(3), "");
    EXPECT_EQ(c.lngItemTamaño(0), 0);
    ASSERT_TRUE(c.booExtraerFichero(2, (root / "out").string(), ""));
    EXPECT_EQ(readFile(root / "out" / "B.MDB"), "abc");
}

TEST_F(Container, WritesThePrefixAndHeaderByteForByte)
{
    writeFile(root / "libro.mdb", std::string(1048576, 'L'));
    clsFicheroMultiple c;
    c.booUtilizarCompresion = false;
    ASSERT_TRUE(c.booCrear(path("w.dby")));
    // A new container has no heading of its own: without items it is an empty file.
    EXPECT_EQ(fs::file_size(root / "w.dby"), 0u);
    // The description goes in with blanks around it and is expected trimmed in the header below.
    ASSERT_TRUE(c.booAgregarFichero(path("libro.mdb"), "  Declaración 340-2014 ", "", "T", "", "LIBRO.MDB",
                                    "2014/05/03", "10:20:30"));
    const std::string header = "{" + kTam + "=1048576},{" + kTam +
                               "_INTERNO=1048576},{NOMBRE=LIBRO.MDB},{FECHA=2014/05/03},{HORA=10:20:30},"
                               "{DESCRIPCION=Declaraci\xF3n 340-2014},{COMENTARIO=},{TAG=T},{ATRIBUTOS=}";
    const std::string bytes = readFile(root / "w.dby");
    ASSERT_EQ(bytes.size(), 16 + header.size() + 2 + 1048576);
    // The inner size has seven digits here against five in the reading test, so the header has 165
    // bytes and the count is 167.
    EXPECT_EQ(bytes.substr(0, 16), "000000167 N---- ");
    EXPECT_EQ(bytes.substr(16, header.size() + 2), header + "\r\n");
    EXPECT_EQ(c.lngItemPosicion(1), static_cast<std::int64_t>(17 + header.size() + 2));
}

TEST_F(Container, CompressedItemsComeBackInOrderWithTheirFilesNamesDatesAndTimes)
{
    writeFile(root / "one.mdb", std::string(300000, '1'));
    writeFile(root / "two.mdb", "second file");
    writeFile(root / "three.mdb", "");
    const std::time_t when = 1399105230;  // in May 2014
    // A fixed modification time on the second file makes the date and time stored for it
    // predictable.
    const struct timeval times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimes((root / "two.mdb").c_str(), times), 0);
    {
        // The writer is destroyed at the end of this block, so what follows comes from the file
        // and not from its memory.
        clsFicheroMultiple c;
        ASSERT_TRUE(c.booCrear(path("c.dby")));
        for (const char* name : {"one.mdb", "two.mdb", "three.mdb"})
            ASSERT_TRUE(c.booAgregarFichero(path(name), "desc", "", "tag", "", "", "", "")) << name;
    }
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booAbrir(path("c.dby")));
    ASSERT_EQ(c.lngItemNumero(), 3);
    EXPECT_EQ(c.strItemNombre(1), "one.mdb");
    EXPECT_EQ(c.strItemNombre(2), "two.mdb");
    EXPECT_EQ(c.strItemNombre(3), "three.mdb");
    EXPECT_EQ(c.lngItemTamaño(1), 300000);
    EXPECT_LT(c.lngItemTamañoInterno(1), 10000);  // stored compressed
    // The first nine characters are the count, header plus line end; 16 bytes of prefix and
    // counting from 1 make the 17.
    EXPECT_EQ(c.lngItemPosicion(1), 17 + std::stoll(readFile(root / "c.dby").substr(0, 9)));
    // The expected texts are worked out in local time, so the test holds in any time zone.
    std::tm local{};
    localtime_r(&when, &local);
    char date[16], time[16];
    std::strftime(date, sizeof date, "%Y/%m/%d", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    EXPECT_EQ(c.strItemFecha(2), date);
    EXPECT_EQ(c.strItemHora(2), time);
    // The sum of the original sizes: 300000, 11 for "second file" and 0 for the empty one.
    EXPECT_EQ(c.lngTamañoFicherosDescomprimidos(), 300000 + 11);

    // Item 0 stands for all items, and an empty last argument keeps the stored names; the call for
    // item 2 below gives a name of its own.
    ASSERT_TRUE(c.booExtraerFichero(0, (root / "out").string(), ""));
    EXPECT_EQ(readFile(root / "out" / "one.mdb"), std::string(300000, '1'));
    EXPECT_EQ(readFile(root / "out" / "two.mdb"), "second file");
    EXPECT_EQ(readFile(root / "out" / "three.mdb"), "");
    ASSERT_TRUE(c.booExtraerFichero(2, (root / "out").string(), "renamed.mdb"));
    EXPECT_EQ(readFile(root / "out" / "renamed.mdb"), "second file");
}

TEST_F(Container, HeadersAreReadWhateverTheirOrderBlanksOrCase)
{
    struct Case {
        std::string header;
        std::string key;
        std::string value;
    };
    // Each header carries an inner size, since an item without one is refused. The cases show that
    // blanks around key and value are dropped, case does not matter in keys, a key without "=" has
    // an empty value, a second "=" ends the value (A=B reads A), text outside braces is skipped,
    // and so is a field without a key.
    const std::vector<Case> cases = {
        {"{TAG=x},{" + kTam + "_INTERNO=0}", "TAG", "x"},
        {"{  tag  =  x  },{" + kTam + "_interno=0}", "TAG", "x"},
        {"{TAG},{" + kTam + "_INTERNO=0}", "TAG", ""},
        {"{TAG=A=B},{" + kTam + "_INTERNO=0}", "TAG", "A"},
        {"junk{TAG=x}junk,junk{" + kTam + "_INTERNO=0}", "TAG", "x"},
        {"{=x},{TAG=y},{" + kTam + "_INTERNO=0}", "TAG", "y"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.header);
        writeFile(root / "h.dby", handItem(k.header, ""));
        clsFicheroMultiple c;
        ASSERT_TRUE(c.booAbrir(path("h.dby")));
        ASSERT_EQ(c.lngItemNumero(), 1);
        // Checked apart from the value, because for {TAG} an empty value alone would not tell that
        // the key was found.
        EXPECT_TRUE(c.item(1)->contiene(k.key));
        EXPECT_EQ(c.item(1)->valor(k.key), k.value);
    }
}

TEST_F(Container, DeletionAndCompaction)
{
    writeFile(root / "a.mdb", "first");
    writeFile(root / "b.mdb", "second");
    writeFile(root / "c.mdb", "third");
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booCrear(path("d.dby")));
    for (const char* name : {"a.mdb", "b.mdb", "c.mdb"})
        ASSERT_TRUE(c.booAgregarFichero(path(name), "", "", std::string("tag-") + name, "", "", "", ""));

    ASSERT_TRUE(c.booEliminar(2, false));  // far below the tolerated space: no compaction
    // Deletion only changes the marks: the item keeps its number, its header and its bytes until a
    // compaction.
    EXPECT_EQ(c.lngItemNumero(), 3);
    EXPECT_TRUE(c.booMarcaEliminado(2));
    EXPECT_EQ(c.lngNumeroEliminados(), 1);
    EXPECT_EQ(c.lngNumeroArchivosActivos(), 2);
    EXPECT_EQ(c.lngEspacioEliminado(), c.lngItemTamañoInterno(2));
    // POSICION_MARCAS counts from 1 and substr from 0. The first of the five marks turns from N to
    // S.
    const auto marks = static_cast<size_t>(std::stoll(c.item(2)->valor("POSICION_MARCAS")));
    EXPECT_EQ(readFile(root / "d.dby").substr(marks - 1, 5), "S----");

    // Sets the limit to exactly the space now deleted. With true, booCompactar respects the limit
    // and leaves all three items; with false, it compacts regardless.
    c.lngEspacioMaximo = c.lngEspacioEliminado();
    ASSERT_TRUE(c.booCompactar(true));  // equal does not count
    EXPECT_EQ(c.lngItemNumero(), 3);

    ASSERT_TRUE(c.booCompactar(false));
    ASSERT_EQ(c.lngItemNumero(), 2);
    EXPECT_EQ(c.lngNumeroEliminados(), 0);
    // Compaction renumbers: c.mdb was item 3 and is now item 2, so item numbers kept from before
    // no longer hold.
    EXPECT_EQ(c.strItemNombre(1), "a.mdb");
    EXPECT_EQ(c.strItemTag(2), "tag-c.mdb");
    ASSERT_TRUE(c.booExtraerFichero(0, (root / "out").string(), ""));
    EXPECT_EQ(readFile(root / "out" / "c.mdb"), "third");
    EXPECT_FALSE(fs::exists(root / "out" / "b.mdb"));

    // Item 2 is still item 2 after item 1 is marked. Once both are compacted away the file is
    // empty, as after booCrear.
    ASSERT_TRUE(c.booEliminar(1, true));
    ASSERT_TRUE(c.booEliminar(2, true));
    ASSERT_TRUE(c.booCompactar(false));
    EXPECT_EQ(c.lngItemNumero(), 0);
    EXPECT_EQ(fs::file_size(root / "d.dby"), 0u);
}

// Containers come from other installations: counts that lie are refused when
// the container is opened, with a message, and names that are not plain
// file names never become paths.
TEST_F(Container, HostileContainersAreRefused)
{
    // Put before the damage in several cases: one bad item refuses the whole container, including
    // the valid item in front of it.
    const std::string good = handItem(plainHeader("OK.MDB", 3), "abc");
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case breaks one rule of the layout. A count of 1 cannot even hold the \r\n; an inner
    // size of 4000 has only 3 bytes behind it; seven trailing bytes are too few for a prefix; and
    // in the case without a line end, the last two of the 17 bytes counted are not \r\n.
    const std::vector<Case> cases = {
        {"count beyond the file", good + "000099999 N---- {" + kTam + "_INTERNO=0}\r\n"},
        {"count not digits", good + "00000A017 N---- {" + kTam + "_INTERNO=0}\r\n"},
        {"count below the line end", "000000001 N---- " + std::string(20, 'x')},
        {"inner size beyond the file", handItem("{" + kTam + "_INTERNO=4000}", "abc")},
        {"inner size negative", handItem("{" + kTam + "_INTERNO=-1}", "abc")},
        {"inner size missing", handItem("{NOMBRE=A}", "abc")},
        {"cut inside the prefix", good + "0000001"},
        {"header without its line end", std::string("000000017 N---- {") + kTam + "_INTERNO=0}xx"},
        {"key met twice", handItem("{TAG=a},{TAG=b},{" + kTam + "_INTERNO=0}", "")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        writeFile(root / "bad.dby", k.bytes);
        // One answer per case, and none may be pending afterwards: together they prove that the
        // refusal showed exactly one box.
        testsupport::ui().answerMessage(platform::vb::OK);
        clsFicheroMultiple c;
        EXPECT_FALSE(c.booAbrir(path("bad.dby")));
        // After a refusal the object holds neither a name nor items, as if nothing had been
        // opened.
        EXPECT_EQ(c.strNombre(), "");
        EXPECT_EQ(c.lngItemNumero(), 0);
        EXPECT_EQ(testsupport::ui().pendingAnswers(), 0u);
    }
    // Files this short are refused silently. No answer is queued, so a box would fail the test.
    for (size_t size = 1; size <= 12; ++size) {
        writeFile(root / "bad.dby", std::string(size, '0'));
        clsFicheroMultiple c;
        EXPECT_FALSE(c.booAbrir(path("bad.dby")));  // without a box
        EXPECT_EQ(c.strNombre(), "");
    }

    // Opening accepts these names; it is extraction that refuses them, for one item as well as for
    // all. Both compression settings are tried, because the name must be stopped whichever way the
    // data would be unpacked.
    for (const char* name : {"../x", "/tmp/abs", "sub/x", "..", ""}) {
        SCOPED_TRACE(name);
        for (const bool compressed : {false, true}) {
            writeFile(root / "bad.dby", handItem(plainHeader(name, 4), "evil"));
            clsFicheroMultiple c;
            c.booUtilizarCompresion = compressed;
            ASSERT_TRUE(c.booAbrir(path("bad.dby")));
            testsupport::ui().answerMessage(platform::vb::OK);
            EXPECT_FALSE(c.booExtraerFichero(1, (root / "out").string(), ""));
            testsupport::ui().answerMessage(platform::vb::OK);
            EXPECT_FALSE(c.booExtraerFichero(0, "", ""));
            EXPECT_TRUE(fs::is_empty(root / "out"));
            // "../x" taken from "out" would land here, outside the target folder.
            EXPECT_FALSE(fs::exists(root / "x"));
            EXPECT_FALSE(fs::exists("/tmp/abs"));
        }
    }
    // A name the container claims but its zip data does not hold.
    writeFile(root / "real.mdb", "real");
    {
        clsFicheroMultiple c;
        ASSERT_TRUE(c.booCrear(path("swap.dby")));
        ASSERT_TRUE(c.booAgregarFichero(path("real.mdb"), "", "", "", "", "", "", ""));
    }
    std::string bytes = readFile(root / "swap.dby");
    const size_t at = bytes.find("NOMBRE=real.mdb");
    // Both names have the same length, so the count and all positions stay right and only the
    // header disagrees with the zip data. The header comes before the data, so the first match
    // found is the one in the header.
    bytes.replace(at, 15, "NOMBRE=fake.mdb");
    writeFile(root / "swap.dby", bytes);
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booAbrir(path("swap.dby")));
    // This refusal shows no box, unlike the one below, where the container has no item 2.
    EXPECT_FALSE(c.booExtraerFichero(1, (root / "out").string(), ""));
    EXPECT_TRUE(fs::is_empty(root / "out"));

    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(c.booExtraerFichero(2, (root / "out").string(), ""));
    EXPECT_TRUE(fs::is_empty(root / "out"));
}

// A disk that fills while an item is appended: the bytes written so far are
// cut off again, and the container reads as it did before.
TEST_F(Container, AFailedAppendLeavesNoPartialItem)
{
    writeFile(root / "small.mdb", "small");
    writeFile(root / "large.mdb", std::string(200000, 'z'));
    clsFicheroMultiple c;
    // 200000 equal bytes would compress to very little and could fit under the limit set below, so
    // the append would not fail.
    c.booUtilizarCompresion = false;
    ASSERT_TRUE(c.booCrear(path("f.dby")));
    ASSERT_TRUE(c.booAgregarFichero(path("small.mdb"), "", "", "", "", "", "", ""));
    const std::string before = readFile(root / "f.dby");

    // The spare 1000 bytes let the append begin, but the 200000 bytes of data cannot fit, so it
    // fails partway.
    testsupport::FileSizeLimit full(before.size() + 1000);
    ASSERT_TRUE(full.active());
    testsupport::ui().answerMessage(platform::vb::OK);
    // The result is kept and checked only after the limit is lifted, so that the limit does not
    // affect the checks.
    const bool appended = c.booAgregarFichero(path("large.mdb"), "", "", "", "", "", "", "");
    full.lift();

    EXPECT_FALSE(appended);
    EXPECT_EQ(readFile(root / "f.dby"), before);
    clsFicheroMultiple again;
    ASSERT_TRUE(again.booAbrir(path("f.dby")));
    EXPECT_EQ(again.lngItemNumero(), 1);
    // The same object must still work after the failure: the new item becomes number 2, with no
    // trace of the large one.
    ASSERT_TRUE(c.booAgregarFichero(path("small.mdb"), "", "", "", "", "other.mdb", "", ""));
    EXPECT_EQ(c.lngItemNumero(), 2);
}
