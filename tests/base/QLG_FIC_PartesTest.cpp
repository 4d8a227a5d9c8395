// Appending files, taking a leading block off a file, the path of XUQ.INI
// and the loader of delimited definition files.
#include "base/QLG_FIC.h"

#include "BaseTestSupport.h"
#include "platform/Failure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Writes the bytes in binary, so "\r\n" reaches the disk as given, and replaces whatever the file
// held. The stream is a temporary that closes at the end of its statement, so the content is
// complete on disk before the path goes back to the caller.
std::string write(const std::string& name, const std::string& bytes)
{
    const fs::path path = testsupport::tempRoot() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// A file that cannot be opened reads as "", just like an empty one. Tests that must tell the two
// apart ask fs::exists as well.
std::string read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An element that is not found gives "", the same as one holding an empty text, so an expected ""
// does not prove that the element is there.
std::string text(const runtime::Collection& c, const runtime::Collection::Index& where)
{
    std::string out;
    if (const runtime::Variant* v = c.find(where)) v->toString(out);
    return out;
}

// When the element is not found or is not a collection, the answer is one shared empty collection.
// Calls can therefore be nested, as in sub(sub(rows, key), 2), and fail as a wrong count or text
// and not as a crash. The reference points into c, which has to outlive it.
const runtime::Collection& sub(const runtime::Collection& c, const runtime::Collection::Index& where)
{
    static const runtime::Collection none;
    const runtime::Variant* v = c.find(where);
    return v && v->collectionPtr() ? *v->collectionPtr() : none;
}

// Byte i is i * 7 + 3 modulo 256: 3, 10, 17 and so on. The pattern repeats after 256 bytes, and
// 5000 is not a multiple of 256 (136 remain), so a piece of 5000 that is repeated, lost or
// misplaced changes the content. The bytes include zeros and line feeds, which a text-mode copy
// could alter.
std::string bytes(std::size_t n)
{
    std::string out(n, '\0');
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>(i * 7 + 3);
    return out;
}

TEST(QLG_FIC_Partes, AppendingCopiesInPiecesOfFiveThousand)
{
    // 12001 is two full pieces and a remainder: 5000 + 5000 + 2001. The destination starts with
    // two bytes of its own, which must stay in front of the copy.
    const std::string origin = write("origen.bin", bytes(12001));
    const std::string destination = write("destino.bin", "ya");
    std::vector<std::size_t> pieces;
    ASSERT_TRUE(QLG_FIC::booAgregarFichero(destination, origin, [&](std::size_t n) { pieces.push_back(n); }));
    EXPECT_EQ(pieces, (std::vector<std::size_t>{5000, 5000, 2001}));
    EXPECT_EQ(read(destination), "ya" + bytes(12001));

    // An empty origin is a success that adds nothing: the length stays at 2 + 12001 = 12003.
    ASSERT_TRUE(QLG_FIC::booAgregarFichero(destination, write("vacio.bin", "")));
    EXPECT_EQ(read(destination).size(), 12003u);
    // A destination that does not exist yet is created by the append.
    const std::string fresh = (testsupport::tempRoot() / "nuevo.bin").string();
    ASSERT_TRUE(QLG_FIC::booAgregarFichero(fresh, origin));
    EXPECT_EQ(read(fresh), bytes(12001));

    // A missing origin gives false and exactly one box, with an empty title.
    basetest::answerBoxes(1);
    EXPECT_FALSE(QLG_FIC::booAgregarFichero(fresh, (testsupport::tempRoot() / "falta.bin").string()));
    ASSERT_EQ(basetest::boxCount(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
}

// The origin's length is taken once, before the copy: an origin that is the
// destination (by its name or by another link) would otherwise be read while
// it grows, and one that grows while it is copied would grow the copy.
TEST(QLG_FIC_Partes, AppendingCopiesTheLengthTakenFirstAndNeverTheDestinationItself)
{
    const std::string destination = write("destino.bin", bytes(12001));
    const std::string link = (testsupport::tempRoot() / "enlace.bin").string();
    // The hard link is a second name for the same file. Comparing the two path texts would not
    // find the match, so the refusal has to rest on the identity of the file.
    fs::create_hard_link(destination, link);
    for (const std::string& origin : {destination, link}) {
        SCOPED_TRACE(origin);
        // Each pass starts with no recorded boxes; otherwise the count of 1 and boxes()[0] below
        // would include the box of the pass before.
        testsupport::ui().clear();
        basetest::answerBoxes(1);
        std::size_t copied = 0;
        // Stops a copy that runs away, so that it fails here and does not fill the disk.
        const auto guard = [&](std::size_t n) {
            // The piece is added first and then the total is compared with 36003, three times the
            // origin. A refused append never gets near that limit.
            if ((copied += n) > 3 * 12001) throw platform::Failure("runaway");
        };
        EXPECT_FALSE(QLG_FIC::booAgregarFichero(destination, origin, guard));
        EXPECT_EQ(read(destination), bytes(12001));
        ASSERT_EQ(basetest::boxCount(), 1u);
        EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
        EXPECT_EQ(testsupport::ui().boxes()[0].text, "No se puede agregar el fichero '" + origin + "' a sí mismo.");
    }

    testsupport::ui().clear();
    const std::string origin = write("creciente.bin", bytes(12001));
    const std::string other = write("otro.bin", "ya");
    std::vector<std::size_t> pieces;
    // Each notified piece makes the origin 5000 bytes longer, so after three pieces it holds
    // 27001. A copy that read to the end of the file would chase the new bytes; the expected
    // pieces still add up to the 12001 measured at the start.
    const auto grow = [&](std::size_t n) {
        pieces.push_back(n);
        std::ofstream(origin, std::ios::binary | std::ios::app) << std::string(5000, 'x');
    };
    ASSERT_TRUE(QLG_FIC::booAgregarFichero(other, origin, grow));
    EXPECT_EQ(pieces, (std::vector<std::size_t>{5000, 5000, 2001}));
    EXPECT_EQ(read(other), "ya" + bytes(12001));
    EXPECT_EQ(basetest::boxCount(), 0u);
}

// An origin cut short while it is copied fails the append, and the
// destination keeps what it held: an earlier file is cut back to its length,
// a file the call would have made is not left behind.
TEST(QLG_FIC_Partes, AppendingFromAShrinkingOriginLeavesTheDestinationAsItWas)
{
    const std::string origin = write("menguante.bin", bytes(12001));
    // The cut at 6000 falls inside the second piece, which spans bytes 5000 to 10000. Some data
    // can already be in the destination when the origin runs short, so the append has something to
    // undo.
    const auto shrink = [&](std::size_t) { fs::resize_file(origin, 6000); };
    struct Case {
        const char* name;
        bool existed;
    };
    for (const Case& c : {Case{"previo.bin", true}, Case{"nuevo_agregado.bin", false}}) {
        SCOPED_TRACE(c.name);
        // The previous pass left the origin cut to 6000 bytes, so it is written again at full
        // length. The path does not change, and the result can be ignored.
        write("menguante.bin", bytes(12001));
        const std::string destination = (testsupport::tempRoot() / c.name).string();
        if (c.existed) write(c.name, "lo de antes");
        testsupport::ui().clear();
        basetest::answerBoxes(1);
        EXPECT_FALSE(QLG_FIC::booAgregarFichero(destination, origin, shrink));
        EXPECT_EQ(basetest::boxCount(), 1u);
        EXPECT_EQ(fs::exists(destination), c.existed);
        if (c.existed) {
            const std::string kept = read(destination);
            // Compared as a bool so that a failure prints only the length and not thousands of
            // binary bytes.
            EXPECT_TRUE(kept == "lo de antes") << kept.size() << " bytes";
        }
    }
}

TEST(QLG_FIC_Partes, ExtractingTakesTheLeadingBlockAndWritesTheRest)
{
    const std::string target = (testsupport::tempRoot() / "resto.bin").string();
    struct Case {
        std::size_t size;
        std::int32_t length;
        std::size_t leading;
    };
    // Each case gives the file size, the length asked for and the length expected in the leading
    // text. 250 with 100 splits into 100 and 150. 100 with 100 leaves an empty target. 60 with 100
    // is too short to give a block, so nothing is taken and all 60 bytes go to the target. Length
    // 0 also takes nothing and sends the whole file.
    const Case cases[] = {{250, 100, 100}, {100, 100, 100}, {60, 100, 0}, {250, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The old target is longer than the rest expected in the 100/100 case, which is empty, so
        // a target that was not truncated would show.
        write("resto.bin", "lo que habia antes, que no se conserva");
        // Replacing three characters with three keeps the size and marks the start of the file, so
        // a block taken from the wrong place differs.
        const std::string source = write("fuente.bin", std::string(c.size, 'f').replace(0, 3, "ABC"));
        // The initial "x" shows that the output is overwritten even when no block is taken.
        std::string leading = "x";
        ASSERT_TRUE(QLG_FIC::booExtraerCadenaFichero(source, target, c.length, leading));
        const std::string all = read(source);
        EXPECT_EQ(leading, all.substr(0, c.leading));
        EXPECT_EQ(read(target), all.substr(c.leading));
        // In the 100/100 case the rest is "", and read gives that for a missing file too, so the
        // existence of the target needs its own check.
        EXPECT_TRUE(fs::exists(target));
    }
}

TEST(QLG_FIC_Partes, ExtractingAMissingSourceLeavesNothing)
{
    const std::string target = write("resto.bin", "viejo");
    const std::string source = (testsupport::tempRoot() / "falta.bin").string();
    std::string leading;
    // Counts the entries directly inside the temporary folder. A working file left behind by the
    // failed call would raise the number, whatever its name.
    const auto entries = [] {
        return std::distance(fs::directory_iterator(testsupport::tempRoot()), fs::directory_iterator());
    };
    const auto before = entries();
    basetest::answerBoxes(1);
    EXPECT_FALSE(QLG_FIC::booExtraerCadenaFichero(source, target, 100, leading));
    ASSERT_EQ(basetest::boxCount(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(entries(), before - 1);  // the old target went, nothing came
}

// The whole file taken (length 0) is a copy: a missing source shows the
// copy's box, and leaves no target.
TEST(QLG_FIC_Partes, ExtractingAMissingSourceWholeFailsAsACopy)
{
    const std::string target = write("resto.bin", "viejo");
    const std::string source = (testsupport::tempRoot() / "falta.bin").string();
    std::string leading = "x";
    basetest::answerBoxes(1);
    EXPECT_FALSE(QLG_FIC::booExtraerCadenaFichero(source, target, 0, leading));
    ASSERT_EQ(basetest::boxCount(), 1u);
    const auto& box = testsupport::ui().boxes()[0];
    EXPECT_EQ(box.title, "Funciones generales de ficheros:booCopiarFichero");
    // rfind with position 0 matches only at the start, so this compares the box text up to "Error:
    // " and leaves the wording of the error itself open.
    EXPECT_EQ(box.text.rfind("Origen: " + source + "\r\nDestino: " + target + "\r\nError: ", 0), 0u) << box.text;
    EXPECT_EQ(leading, "");
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(source));
}

TEST(QLG_FIC_Partes, XuqIniIsInTheSettingsFolder)
{
    EXPECT_EQ(QLG_FIC::strRutaXuqIni(), (testsupport::settingsFolder() / "XUQ.INI").string());
}

TEST(QLG_FIC_Partes, DeletionTrimsThePathAndTakesReadOnlyFiles)
{
    const std::string file = write("solo-lectura.txt", "x");
    // With only the owner's read permission left, the file counts as read-only, and the deletion
    // must still succeed.
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_TRUE(QLG_FIC::booBorrarFichero("  " + file + "  "));
    EXPECT_FALSE(fs::exists(file));
    // Deleting a file that is already gone returns false, but without a box.
    EXPECT_FALSE(QLG_FIC::booBorrarFichero(file));
    EXPECT_EQ(basetest::boxCount(), 0u);
}

// Loads small definition files with ";" as the separator. Every load rewrites the same DOCS.TXT,
// and a failed load is seen as a null pointer plus an entry in errors.
class Loader : public ::testing::Test {
protected:
    runtime::CollectionPtr load(const std::string& content, const std::string& group = "", bool header = true,
                                const std::string& key = "", bool zero = false, const std::string& filter = "",
                                const std::string& value = "")
    {
        // errors then holds only what the current load reported, so a test can load several times
        // and count afresh.
        errors.clear();
        return QLG_FIC::colCargarFicheroGenerico(write("DOCS.TXT", content), ";", group, header, key, zero, filter, value,
                                                 errors);
    }
    runtime::Collection errors;
};

TEST_F(Loader, ColumnsPadAndDropByTheHeader)
{
    // The blank line gives no row, values are trimmed, the short line lacks a value for C and the
    // fourth value "w" has no column to go to. Four lines after the first thus become two rows.
    const auto rows = load("A;B;C\r\n\r\n 1 ; 2 \r\nx;y;z;w\r\n");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->count(), 2);
    EXPECT_EQ(text(sub(*rows, 1), "A"), "1");
    EXPECT_EQ(text(sub(*rows, 1), "B"), "2");
    EXPECT_EQ(text(sub(*rows, 1), "C"), "");
    EXPECT_EQ(sub(*rows, 2).count(), 3);
    EXPECT_EQ(text(sub(*rows, 2), "C"), "z");
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(Loader, GroupsGatherConsecutiveLines)
{
    // With a group column the result has one more level: the key "K_" plus the value leads to a
    // collection of rows, numbered from 1 within the group.
    const auto rows = load("ID_DOCUMENTO;NOMBRE\r\n1;a\r\n1;b\r\n2;c\r\n", "ID_DOCUMENTO");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->count(), 2);
    EXPECT_EQ(sub(*rows, "K_1").count(), 2);
    EXPECT_EQ(text(sub(sub(*rows, "K_1"), 2), "NOMBRE"), "b");
    EXPECT_EQ(sub(*rows, "K_2").count(), 1);

    // The value 1 comes back after 2, so its lines are not consecutive. The whole load fails with
    // one error; the late line is not added to the first group.
    EXPECT_FALSE(load("ID_DOCUMENTO;NOMBRE\r\n1;a\r\n2;b\r\n1;c\r\n", "ID_DOCUMENTO"));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(text(errors, 1).rfind("Error de ejecución: colCargarFicheroGenerico: ", 0), 0u);
}

TEST_F(Loader, KeysFiltersAndZeroKeys)
{
    // The filter value " 340 " matches "340" once trimmed, which drops only the row with 347. The
    // count of 4 shows that the rows keyed 0, 00 and abc all stay when the zero flag is set.
    const auto rows = load("COD;MOD\r\n7;340\r\n0;340\r\n00;340\r\nabc;340\r\n8;347\r\n", "", true, "COD", true, "MOD",
                           " 340 ");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->count(), 4);
    EXPECT_EQ(text(sub(*rows, "K_7"), "MOD"), "340");
    EXPECT_EQ(rows->find(std::string_view("K_8")), nullptr);
    // Two rows with the same key make the load fail, with a single error.
    EXPECT_FALSE(load("COD\r\n7\r\n7\r\n", "", true, "COD"));
    EXPECT_EQ(errors.count(), 1);
}

TEST_F(Loader, WithoutHeaderLinesArePositional)
{
    // Without a header the group is given as a column position counted from 1, and so are the
    // values of a row. The last line has no line end and is still read.
    const auto rows = load("1;a\r\n1;b\r\n2;c", "1", false);
    ASSERT_TRUE(rows);
    EXPECT_EQ(sub(*rows, "K_1").count(), 2);
    EXPECT_EQ(text(sub(sub(*rows, "K_2"), 1), 2), "c");
    // A column name means nothing when there is no header, so asking for the key "COD" fails.
    EXPECT_FALSE(load("1;a\r\n", "", false, "COD"));
}

TEST_F(Loader, AMissingFileOrALongLineIsAnError)
{
    runtime::Collection missing;
    const std::string path = (testsupport::tempRoot() / "NO.TXT").string();
    EXPECT_FALSE(QLG_FIC::colCargarFicheroGenerico(path, ";", "", true, "", false, "", "", missing));
    ASSERT_EQ(missing.count(), 1);
    EXPECT_EQ(text(missing, 1), "colCargarFicheroGenerico: No se encuentra el archivo '" + path + "'.");
    // One line ten characters over kLineaMaxima fails the whole load, even though the header
    // before it is valid.
    EXPECT_FALSE(load("A;B\r\n" + std::string(QLG_FIC::kLineaMaxima + 10, 'x') + "\r\n"));
    EXPECT_EQ(errors.count(), 1);
}

TEST_F(Loader, RepeatedColumnNamesAreNotedAndTheLineStays)
{
    const auto rows = load("A;A;B\r\n1;2;3\r\n");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->count(), 1);
    // The second A is refused, yet B still gets the third value: the refused column does not shift
    // those after it. Unlike a repeated row key, this leaves the load successful, with a note in
    // errors.
    EXPECT_EQ(text(sub(*rows, 1), "B"), "3");
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(text(errors, 1),
              "Error de ejecución: IndexarValores: Esta clave ya está asociada a un elemento de esta colección");
}

}  // namespace
