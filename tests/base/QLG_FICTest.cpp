// Path texts, listings, deletion and folder chains of QLG_FIC, each in the
// test's own temporary tree.
#include "base/QLG_FIC.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using platform::vb::OK;

struct TwoArgs {
    const char* a;
    const char* b;
    const char* expected;
};

struct OneArg {
    const char* a;
    const char* expected;
};

// Creates the parent folders too, so one call builds a whole branch of a test tree. An existing
// file is overwritten with the new content.
void touch(const fs::path& path, const std::string& content = "x") {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << content;
}

// Copies a listing into a vector so that order and content are compared at once. Every item must
// hold a text, since stringPtr() is used without a test.
std::vector<std::string> texts(const runtime::Collection& list) {
    std::vector<std::string> out;
    for (const runtime::Variant& item : list) out.push_back(*item.stringPtr());
    return out;
}

// Both parts are trimmed and one separator is dropped from the start of the second before they are
// joined. "//F" loses one slash and keeps the other, giving "C:/DATOS//F"; "/  F.TXT" is trimmed
// again after its slash. An empty folder adds no separator, an empty file name leaves the folder
// with one at its end.
TEST(QLG_FIC, ComposesPathsWithExactlyOneSeparator) {
    const TwoArgs cases[] = {
        {"C:/DATOS", "F.TXT", "C:/DATOS/F.TXT"},
        {"C:/DATOS/", "/F.TXT", "C:/DATOS/F.TXT"},
        {"", "F.TXT", "F.TXT"},
        {"C:/DATOS", "", "C:/DATOS/"},
        {"C:/DATOS", "//F", "C:/DATOS//F"},
        {"  C:/DATOS ", " F.TXT ", "C:/DATOS/F.TXT"},
        {"C:/DATOS", "/  F.TXT", "C:/DATOS/F.TXT"},
        {"/home/Ana", "Mis Datos.MDB", "/home/Ana/Mis Datos.MDB"},  // never upper-cased
    };
    for (const TwoArgs& c : cases) {
        EXPECT_EQ(QLG_FIC::strComponerRuta(c.a, c.b), c.expected) << "(" << c.a << ", " << c.b << ")";
    }
}

// Closing separators go first, so "C:/A/B/" means the folder B and its parent is "C:/A". A name
// without a folder gives "", and a folder directly under the root gives "/", not "".
TEST(QLG_FIC, ParentFolderDropsClosingSeparatorsFirst) {
    struct Case {
        const char* ruta;
        const char* padre;
    };
    const Case cases[] = {
        {"C:/A/B/prog", "C:/A/B"}, {"C:/A/B/", "C:/A"}, {"C:/A//", "C:"}, {"C:/prog", "C:"},
        {"prog", ""},              {"", ""},            {"/opt/Ostrelo/VEXDIR", "/opt/Ostrelo"},
        {"/prog", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(QLG_FIC::strCarpetaPadre(c.ruta), c.padre) << c.ruta;
    // The caller's text must be the same after the call, although the function works on a
    // shortened form of it.
    const std::string ruta = "C:/A/B/";
    QLG_FIC::strCarpetaPadre(ruta);
    EXPECT_EQ(ruta, "C:/A/B/");
}

TEST(QLG_FIC, SplitsPathTexts) {
    EXPECT_EQ(QLG_FIC::strExtraerRuta("C:/A/B.TXT", false), "C:/A/");
    // The flag true takes one separator off each end, not just the last: "//SRV/SH/" becomes
    // "/SRV/SH", which loses a slash of a network path.
    EXPECT_EQ(QLG_FIC::strExtraerRuta("C:/A/B.TXT", true), "C:/A");
    EXPECT_EQ(QLG_FIC::strExtraerRuta("B.TXT", false), "");
    EXPECT_EQ(QLG_FIC::strExtraerRuta("//SRV/SH/F.TXT", true), "/SRV/SH");

    EXPECT_EQ(QLG_FIC::strExtraerNombreFichero("C:/A/"), "");
    EXPECT_EQ(QLG_FIC::strExtraerNombreFichero("B.TXT"), "B.TXT");
    EXPECT_EQ(QLG_FIC::strExtraerNombreFichero(" C:/A/b.txt "), "b.txt");

    // The extension is what follows the last dot of the file name. A dot in a folder does not
    // count, so "C:/A.B/C" has none, and case is kept.
    const OneArg extensions[] = {
        {"X.TAR.GZ", "GZ"}, {"X.", ""}, {"C:/A.B/C", ""}, {".PROFILE", "PROFILE"}, {"C:/A/f.Txt", "Txt"}, {"X", ""},
    };
    for (const OneArg& c : extensions) EXPECT_EQ(QLG_FIC::strExtraerExtension(c.a), c.expected) << c.a;

    // A name that starts with its only dot is all extension, so nothing is left of ".PROFILE".
    // Blanks before the dot are trimmed: "A B .TXT" gives "A B".
    const OneArg withoutExtension[] = {{"X.TAR.GZ", "X.TAR"}, {".PROFILE", ""}, {"C:/A.B/C", "C"}, {"A B .TXT", "A B"}};
    for (const OneArg& c : withoutExtension) EXPECT_EQ(QLG_FIC::strExtraerNombreSinExtension(c.a), c.expected) << c.a;

    // The new extension is given without a dot, as the function adds it: ".BAK" ends up as
    // "B..BAK", and an empty extension leaves "B." with its dot.
    const TwoArgs changed[] = {
        {"C:/A/B.TXT", "BAK", "C:/A/B.BAK"}, {"B", "BAK", "B.BAK"}, {"C:/A/B.TXT", "", "C:/A/B."},
        {"C:/A/B.TXT", ".BAK", "C:/A/B..BAK"},
    };
    for (const TwoArgs& c : changed) EXPECT_EQ(QLG_FIC::strCambiarExtension(c.a, c.b), c.expected) << c.a;

    // One separator at most is taken from each end, so "//A//" still has one on both sides.
    const OneArg bars[] = {{"/A/", "A"}, {"//A//", "/A/"}, {"/", ""}, {"", ""}, {"A", "A"}};
    for (const OneArg& c : bars) EXPECT_EQ(QLG_FIC::strQuitarBarras(c.a), c.expected) << c.a;
}

TEST(QLG_FIC, SystemFoldersAreTheProgramsOwnAndKeepTheirCase) {
    const std::string temp = QLG_FIC::strDirectorioTemporal();
    // The temporary folder ends in a separator and the settings folder does not. strComponerRuta
    // gives a correct path from either; plain joining of texts does not.
    EXPECT_EQ(temp, testsupport::tempFolder().string() + "/");
    EXPECT_EQ(QLG_FIC::strDirectorioWindows(), testsupport::settingsFolder().string());
    EXPECT_NE(QLG_FIC::strDirectorioWindows().back(), '/');
}

TEST(QLG_FIC, TestsFilesAndFolders) {
    const fs::path root = testsupport::tempRoot();
    touch(root / "d" / "f.txt");
    EXPECT_TRUE(QLG_FIC::booExisteFichero((root / "d" / "f.txt").string()));
    EXPECT_TRUE(QLG_FIC::booExisteFichero("  " + (root / "d" / "f.txt").string() + " "));
    // Existing is not enough: a folder is no file for booExisteFichero, and a file is no folder
    // for booExisteCarpeta.
    EXPECT_FALSE(QLG_FIC::booExisteFichero((root / "d").string()));
    EXPECT_FALSE(QLG_FIC::booExisteFichero((root / "none").string()));
    EXPECT_TRUE(QLG_FIC::booExisteCarpeta((root / "d").string()));
    EXPECT_FALSE(QLG_FIC::booExisteCarpeta((root / "d" / "f.txt").string()));
    EXPECT_FALSE(QLG_FIC::booExisteCarpeta(""));
    // The short path of something that exists is the path itself, and "" stands for one that does
    // not exist.
    EXPECT_EQ(QLG_FIC::strRutaCorta((root / "d" / "f.txt").string()), (root / "d" / "f.txt").string());
    EXPECT_EQ(QLG_FIC::strRutaCorta((root / "none").string()), "");
}

TEST(QLG_FIC, ListsFilesByPatternWithoutRegardToCase) {
    const fs::path root = testsupport::tempRoot() / "l";
    // The files are made out of order and in mixed case so that the listing has to sort and match
    // by itself. The hidden file and the folder named like a text file fit the pattern and must
    // still be left out.
    touch(root / "b.TXT");
    touch(root / "a.txt");
    touch(root / "c.mdb");
    touch(root / ".hidden.txt");
    fs::create_directories(root / "sub.txt");
    runtime::Collection list;
    list.add(runtime::Variant("before"));

    // Without recursion the list is emptied first, so "before" is gone, and bare names are
    // returned.
    ASSERT_TRUE(QLG_FIC::booObtenerListaArchivos(root.string(), "*.TXT", list, false, 0, true));
    EXPECT_EQ(texts(list), (std::vector<std::string>{"a.txt", "b.TXT"}));

    ASSERT_TRUE(QLG_FIC::booObtenerListaArchivos(root.string(), "", list, false, 0, true));
    EXPECT_EQ(texts(list), (std::vector<std::string>{"a.txt", "b.TXT", "c.mdb"}));

    // The number is a limit on the files listed: 1 stops after the first, 10 is more than the
    // three there are, and 0 in the other calls sets no limit.
    ASSERT_TRUE(QLG_FIC::booObtenerListaArchivos(root.string(), "*.*", list, false, 1, true));
    EXPECT_EQ(list.count(), 1);
    ASSERT_TRUE(QLG_FIC::booObtenerListaArchivos(root.string(), "*.*", list, false, 10, true));
    EXPECT_EQ(list.count(), 3);

    // A folder that does not exist lists as empty, as the system's search does.
    EXPECT_TRUE(QLG_FIC::booObtenerListaArchivos((root / "none").string(), "*.*", list, false, 0, true));
    EXPECT_EQ(list.count(), 0);
}

TEST(QLG_FIC, RecursiveListingGivesFullPathsSubFoldersFirstAndKeepsTheList) {
    const fs::path root = testsupport::tempRoot() / "r";
    touch(root / "top.txt");
    touch(root / "a" / "one.txt");
    touch(root / "a" / "deep" / "two.txt");
    fs::create_symlink(root / "a", root / "link-to-a");  // never followed
    runtime::Collection list;
    list.add(runtime::Variant("kept"));

    // The recursive form differs in two ways: it adds to the list without emptying it, so a caller
    // that wants a fresh list empties it before, and it returns full paths. If the link were
    // followed, one.txt and two.txt would appear a second time below link-to-a.
    ASSERT_TRUE(QLG_FIC::booObtenerListaArchivos(root.string(), "*.txt", list, true, 0, true));
    EXPECT_EQ(texts(list), (std::vector<std::string>{"kept", (root / "a" / "deep" / "two.txt").string(),
                                                     (root / "a" / "one.txt").string(),
                                                     (root / "top.txt").string()}));
}

TEST(QLG_FIC, ListsRealSubFoldersOnly) {
    const fs::path root = testsupport::tempRoot() / "s";
    fs::create_directories(root / "B");
    fs::create_directories(root / "a");
    fs::create_directories(root / ".hidden");
    touch(root / "file");
    fs::create_symlink(root / "a", root / "link");
    runtime::Collection list;
    list.add(runtime::Variant("emptied"));
    ASSERT_TRUE(QLG_FIC::booObtenerListaCarpetas(root.string(), list, 0));
    // Capitals sort before small letters here, so "B" comes before "a". The hidden folder, the
    // plain file and the link to a folder are left out, and the old item was emptied.
    EXPECT_EQ(texts(list), (std::vector<std::string>{"B", "a"}));
    ASSERT_TRUE(QLG_FIC::booObtenerListaCarpetas(root.string(), list, 1));
    EXPECT_EQ(list.count(), 1);
}

TEST(QLG_FIC, UnreadableFolderIsShownAndFails) {
    // Root can read a folder whatever its permissions, so the failure this test needs would not
    // happen.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not apply to root";
    const fs::path root = testsupport::tempRoot() / "closed";
    fs::create_directories(root);
    fs::permissions(root, fs::perms::none);
    runtime::Collection list;
    testsupport::ui().answerMessage(OK);
    EXPECT_FALSE(QLG_FIC::booObtenerListaCarpetas(root.string(), list, 0));
    // Given back before the assertions, because a failed ASSERT leaves the test at once and the
    // folder would stay closed.
    fs::permissions(root, fs::perms::owner_all);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Funciones generales de ficheros:Obtener lista carpetas");
    EXPECT_EQ(testsupport::ui().boxes()[0].style, platform::vb::Information);
}

TEST(QLG_FIC, EmptyFolderHasNeitherFilesNorSubFolders) {
    const fs::path root = testsupport::tempRoot() / "e";
    // This folder holds no file at any level, yet a sub-folder alone makes it count as not empty.
    fs::create_directories(root / "only-sub" / "inner");
    fs::create_directories(root / "empty");
    EXPECT_TRUE(QLG_FIC::booCarpetaVacia((root / "empty").string()));
    EXPECT_FALSE(QLG_FIC::booCarpetaVacia((root / "only-sub").string()));
}

TEST(QLG_FIC, DeletesFilesReadOnlyIncludedAndKeepsTheFailure) {
    const fs::path file = testsupport::tempRoot() / "ro.txt";
    touch(file);
    // Takes away the right to write, the read-only mark that the deletion has to get past.
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_TRUE(QLG_FIC::booBorrarFichero(file.string()));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(QLG_FIC::lastErrorText(), "");

    // A blank path is a success: there is nothing to delete. A file that is already gone is a
    // failure, as the next call shows.
    EXPECT_TRUE(QLG_FIC::booBorrarFichero("   "));
    std::string why;
    EXPECT_FALSE(QLG_FIC::booBorrarFichero(file.string(), why));
    EXPECT_NE(why.find("No se encontró el archivo"), std::string::npos) << why;
    // The reason is handed to the caller and also kept for lastErrorText(), which was empty after
    // the deletion that worked. No box is shown, so a caller must ask for the reason.
    EXPECT_EQ(QLG_FIC::lastErrorText(), why);

    // A folder is never deleted by it.
    fs::create_directories(testsupport::tempRoot() / "dir");
    EXPECT_FALSE(QLG_FIC::booBorrarFichero((testsupport::tempRoot() / "dir").string()));
    EXPECT_TRUE(fs::exists(testsupport::tempRoot() / "dir"));
}

// Changing permissions through a link changes its target. Lifting the read-only mark before a
// deletion must therefore leave links alone, or kept.txt would become writable although it is not
// deleted.
TEST(QLG_FIC, DeletingALinkLeavesTheReadOnlyMarkOfItsTarget) {
    const fs::path target = testsupport::tempRoot() / "kept.txt";
    const fs::path link = testsupport::tempRoot() / "link.txt";
    touch(target);
    fs::permissions(target, fs::perms::owner_read);
    fs::create_symlink(target, link);
    EXPECT_TRUE(QLG_FIC::booBorrarFichero(link.string()));
    EXPECT_FALSE(fs::is_symlink(link));
    ASSERT_TRUE(fs::exists(target));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST(QLG_FIC, CopyFailureShowsSourceTargetAndReason) {
    const fs::path root = testsupport::tempRoot();
    touch(root / "src.txt", "new");
    touch(root / "dst.txt", "old");
    // The target already exists and is overwritten without a question.
    ASSERT_TRUE(QLG_FIC::booCopiarFichero((root / "src.txt").string(), (root / "dst.txt").string()));
    std::ifstream copied(root / "dst.txt");
    std::string content;
    copied >> content;
    EXPECT_EQ(content, "new");

    testsupport::ui().answerMessage(OK);
    const std::string missing = (root / "none.txt").string();
    EXPECT_FALSE(QLG_FIC::booCopiarFichero(missing, (root / "x.txt").string()));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    const auto& box = testsupport::ui().boxes()[0];
    EXPECT_EQ(box.title, "Funciones generales de ficheros:booCopiarFichero");
    // The text is compared from its start up to "Error: " because the reason after it comes from
    // the system and may differ.
    EXPECT_EQ(box.text.rfind("Origen: " + missing + "\r\nDestino: " + (root / "x.txt").string() + "\r\nError: ", 0), 0u)
        << box.text;
}

// A name claimed empty is filled in place, with the source's bytes and
// permissions, as a copy over a file gives them; a copy that cannot be made
// into it is told and leaves it empty.
TEST(QLG_FIC, ACopyIntoAClaimedEmptyFileFillsItInPlace) {
    const fs::path root = testsupport::tempRoot();
    // Long enough to need more than one small read, with CR LF inside, so a copy that stops early
    // or changes line ends is noticed by the comparison of bytes.
    const std::string bytes = std::string("DOC: X='1'\r\n") + std::string(200000, 'p') + "\r\n";
    touch(root / "paginas.txt", bytes);
    // Source and target get different permissions, so the later comparison shows that the copy
    // brought the source's along.
    fs::permissions(root / "paginas.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The unnamed stream creates the empty file and closes it in the same statement.
    std::ofstream{root / "XUI1.TMP"};
    fs::permissions(root / "XUI1.TMP", fs::perms::owner_read | fs::perms::owner_write);
    struct stat before {};
    ASSERT_EQ(::stat((root / "XUI1.TMP").c_str(), &before), 0);
    ASSERT_TRUE(QLG_FIC::booCopiarFichero((root / "paginas.txt").string(), (root / "XUI1.TMP").string()));
    std::ifstream in(root / "XUI1.TMP", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_EQ(fs::status(root / "XUI1.TMP").permissions(), fs::status(root / "paginas.txt").permissions());
    struct stat after {};
    ASSERT_EQ(::stat((root / "XUI1.TMP").c_str(), &after), 0);
    // The same inode number means that the claimed file was written into and not replaced by a new
    // one of that name.
    EXPECT_EQ(after.st_ino, before.st_ino);

    std::ofstream{root / "XUI2.TMP"};
    testsupport::ui().answerMessage(OK);
    EXPECT_FALSE(QLG_FIC::booCopiarFichero((root / "none.txt").string(), (root / "XUI2.TMP").string()));
    EXPECT_EQ(testsupport::ui().boxes().size(), 1u);
    // The failed copy must not delete the claimed file: it would free the name for someone else.
    EXPECT_EQ(fs::file_size(root / "XUI2.TMP"), 0u);
}

// The file itself takes the place of the target, in one step and without a
// box; when it cannot, the source stays whole and the target as it was.
TEST(QLG_FIC, MovesAFileOverAnotherOrLeavesBothAsTheyWere) {
    const fs::path root = testsupport::tempRoot();
    const auto bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The last two cases fail for different reasons: the source is missing, or the folder of the
    // target does not exist.
    const struct {
        const char* target;
        bool targetThere;
        bool sourceThere;
        bool moved;
    } cases[] = {
        {"over.txt", true, true, true},
        {"fresh.txt", false, true, true},
        {"kept.txt", true, false, false},
        {"no-such-folder/x.txt", false, true, false},
    };
    // Taken before the loop and compared after it, since a move that fails reports through its
    // text and not through a box.
    const std::size_t boxes = testsupport::ui().boxes().size();
    for (const auto& c : cases) {
        const fs::path source = root / "work.tmp", target = root / c.target;
        // Clears a source that an earlier case may have left; removing a file that is not there is
        // no error.
        fs::remove(source);
        if (c.sourceThere) touch(source, "new");
        // Done just for targets that should exist: touch creates parent folders, and would make
        // no-such-folder and spoil the last case.
        if (c.targetThere) touch(target, "old");
        if (c.sourceThere) fs::permissions(source, fs::perms::owner_read | fs::perms::owner_write);
        // Starts with old text so that a successful move has to empty it, and does not merely
        // leave it alone.
        std::string why = "left from before";
        EXPECT_EQ(QLG_FIC::booMoverFichero(source.string(), target.string(), why), c.moved) << c.target;
        if (c.moved) {
            EXPECT_EQ(why, "") << c.target;
            EXPECT_FALSE(fs::exists(source)) << c.target;
            EXPECT_EQ(bytes(target), "new") << c.target;
            // The moved file keeps the permissions of the source, also where it takes the place of
            // an older file.
            EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write) << c.target;
        } else {
            EXPECT_NE(why, "") << c.target;
            EXPECT_EQ(fs::exists(source), c.sourceThere) << c.target;
            if (c.sourceThere) {
                EXPECT_EQ(bytes(source), "new") << c.target;
            }
            if (c.targetThere) {
                EXPECT_EQ(bytes(target), "old") << c.target;
            }
        }
    }
    EXPECT_EQ(testsupport::ui().boxes().size(), boxes);
}

TEST(QLG_FIC, CreatesEveryLevelOfAPath) {
    const fs::path root = testsupport::tempRoot();
    fs::create_directories(root / "A");
    touch(root / "A" / "keep.txt");
    // A is already there with a file in it: existing levels are passed over with their content and
    // just B and C are made.
    EXPECT_TRUE(QLG_FIC::booCrearRuta((root / "A" / "B" / "C").string()));
    EXPECT_TRUE(fs::is_directory(root / "A" / "B" / "C"));
    EXPECT_TRUE(fs::exists(root / "A" / "keep.txt"));
    // A path that exists in full is a success, and a closing separator does not count as one more
    // level.
    EXPECT_TRUE(QLG_FIC::booCrearRuta((root / "A" / "B").string() + "/"));
    // A level that is a file cannot become a folder.
    EXPECT_FALSE(QLG_FIC::booCrearRuta((root / "A" / "keep.txt" / "X").string()));
}

TEST(QLG_FIC, EmptiesAFolderKeepingItsSubFolders) {
    const fs::path root = testsupport::tempRoot() / "v";
    touch(root / "a.txt");
    touch(root / "b.txt");
    touch(root / "sub" / "c.txt");
    QLG_FIC::VaciarCarpeta(root.string());
    EXPECT_FALSE(fs::exists(root / "a.txt"));
    EXPECT_FALSE(fs::exists(root / "b.txt"));
    // Only the files directly in the folder go; the sub-folder stays with its own file.
    EXPECT_TRUE(fs::exists(root / "sub" / "c.txt"));
}

TEST(QLG_FIC, RemovesAFolderTree) {
    const fs::path root = testsupport::tempRoot() / "t";
    touch(root / "a.txt");
    touch(root / "sub" / "deep" / "b.txt");
    // A read-only file deep in the tree must not stop the removal.
    fs::permissions(root / "sub" / "deep" / "b.txt", fs::perms::owner_read);
    EXPECT_TRUE(QLG_FIC::booEliminarCarpeta(root.string(), true));
    EXPECT_FALSE(fs::exists(root));
}

TEST(QLG_FIC, RemovingWithoutFilesDeletesSubFoldersThenFailsAtTheFolder) {
    const fs::path root = testsupport::tempRoot() / "t";
    touch(root / "a.txt");
    touch(root / "sub" / "b.txt");
    testsupport::ui().answerMessage(OK);
    // The flag false spares the files of the folder itself, not those below: sub goes with its
    // b.txt. Since a.txt stays, the folder cannot be removed and the call fails after the
    // sub-folders are already lost.
    EXPECT_FALSE(QLG_FIC::booEliminarCarpeta(root.string(), false));
    EXPECT_FALSE(fs::exists(root / "sub"));
    EXPECT_TRUE(fs::exists(root / "a.txt"));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "No se pudo borrar la carpeta '" + root.string() + "'");
    EXPECT_EQ(testsupport::ui().boxes()[0].style, platform::vb::Critical);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
}

TEST(QLG_FIC, RemovingATreeNeverFollowsALinkOutOfIt) {
    const fs::path outside = testsupport::tempRoot() / "outside";
    touch(outside / "precious.txt");
    const fs::path root = testsupport::tempRoot() / "t";
    touch(root / "a.txt");
    fs::create_symlink(outside, root / "link");
    testsupport::ui().answerMessage(OK);  // the folder still holds the link
    // The link is neither entered nor removed, so the folder is not empty at the end and its
    // removal fails with a box, while the file outside stays.
    EXPECT_FALSE(QLG_FIC::booEliminarCarpeta(root.string(), true));
    EXPECT_TRUE(fs::exists(outside / "precious.txt"));
}

}  // namespace
