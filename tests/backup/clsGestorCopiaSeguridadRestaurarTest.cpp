// Restoring: the key check, archives that are refused before anything is
// written, the content check and the report, and a restore that replaces
// every file or none.
#include "BackupFixture.h"

#include "backup/ClsConversionBD.h"
#include "platform/ComponentRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Maintenance.h"
#include "support/FileSizeLimit.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace backuptest;
namespace vb = platform::vb;

namespace {

// Archives, sound or damaged, are restored over a work folder, and the tests check that the files
// are replaced together or stay as they were. Most tests write today's files, build an archive
// with handArchive or save one with the manager, queue the path the user would choose, and call
// booRestaurar. Snapshots of the work folder before and after prove that a refusal changed
// nothing. booRestaurar has two results to read together: it also returns true when the restore
// was cancelled, so the cancelled flag must be checked as well.
class RestoreTest : public BackupTest {
protected:
    void SetUp() override
    {
        BackupTest::SetUp();
        db::testing::installFaultInjection();
    }
    // Writes the archive and queues it as the next file chosen, so one call serves one restore.
    // With the default name a second call overwrites the earlier archive.
    fs::path archiveOf(const std::string& bytes, const std::string& name = "copia.XUQ")
    {
        const fs::path path = archives / name;
        writeAll(path, bytes);
        windows->elegir.push_back(path.string());
        return path;
    }
    bool restore(bool& cancelled, bool convert = false) { return gestor.booRestaurar(cancelled, convert); }
    // The bytes of the archive the manager saves at the path.
    std::string saveWith(clsGestorCopiaSeguridad& manager, const fs::path& path)
    {
        // The path must be queued before booSalvar runs, because the save window asks for it
        // during the call.
        windows->guardar.push_back(path.string());
        std::string saved;
        bool cancelled = false;
        EXPECT_TRUE(manager.booSalvar(saved, cancelled));
        EXPECT_EQ(saved, path.string());
        return readAll(path);
    }
    // Lies inside the work folder, so a temporary folder left behind also shows up in a snapshot
    // of it.
    fs::path temporary() const { return work / "_TmpCs"; }

    // A user database with the declarants query or without it.
    std::string database(bool withQuery, const std::string& name)
    {
        // The name goes into the file name and into the person's row, so "HOY" and "COPIA" give
        // different bytes and a test can tell which one is in place.
        const fs::path path = testsupport::tempFolder() / (name + ".MDB");
        {
            db::Database database;
            db::Error error;
            EXPECT_TRUE(database.create(path.string(), error)) << error.description;
            std::string script = "CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY COLLATE NOCASE, NOMBRE TEXT);"
                                 "INSERT INTO PERSONAS VALUES ('B48123459', '" + name + "');";
            if (withQuery)
                script += "CREATE TABLE MSysQueries (NAME TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT NOT NULL);"
                          "INSERT INTO MSysQueries VALUES ('RESUMEN_DECLARANTES', 'SELECT NIF, NOMBRE FROM PERSONAS');";
            EXPECT_TRUE(database.executeNative(script, error)) << error.description;
        }
        // Read after the block above, when the database object is gone.
        std::string bytes = readAll(path);
        fs::remove(path);
        return bytes;
    }
};

// A user database of some size: two tables with indexes and a few thousand rows.
std::string userDatabase(const std::string& flavour)
{
    const fs::path path = testsupport::tempFolder() / ("usuario-" + flavour + ".MDB");
    {
        db::Database database;
        db::Error error;
        EXPECT_TRUE(database.create(path.string(), error)) << error.description;
        // The rows carry random text, so two calls give different bytes even for the same flavour;
        // a test has to keep the result it wants to compare. i % 97 gives 97 different NIF values
        // among the 3000 invoices, and so 97 declarants.
        std::string script = "CREATE TABLE DECLARANTES (NIF TEXT PRIMARY KEY COLLATE NOCASE, NOMBRE TEXT);"
                             "CREATE TABLE FACTURAS (ID INTEGER PRIMARY KEY, NIF TEXT, IMPORTE REAL, CONCEPTO TEXT);"
                             "CREATE INDEX FACTURAS_NIF ON FACTURAS (NIF);"
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                             "INSERT INTO FACTURAS SELECT i, printf('B%08d', i % 97), i * 1.25, '" + flavour +
                             " ' || hex(randomblob(6)) FROM n;"
                             "INSERT INTO DECLARANTES SELECT DISTINCT NIF, 'ZUBIA ' || NIF FROM FACTURAS;";
        EXPECT_TRUE(database.executeNative(script, error)) << error.description;
    }
    std::string bytes = readAll(path);
    fs::remove(path);
    return bytes;
}

// An archive written without a digest has no checksum of its data: a flipped
// bit may still expand to the right size. No flip may leave a damaged
// database in the work folder.
TEST_F(RestoreTest, BitFlipsInAnArchivedDatabaseAreNeverRestoredAsGood)
{
    const std::string today = userDatabase("hoy");
    const std::string bytes = handArchive("Ardena 340", {{"", "DATOS.MDB", userDatabase("copia")}});
    // One file: the header's 120 bytes and one index line of 65, then the stored part to the end.
    const std::size_t data = 120 + 65;
    const std::size_t length = bytes.size() - data;
    int refused = 0;
    for (int flip = 0; flip < 40; ++flip) {
        SCOPED_TRACE("flip " + std::to_string(flip));
        fs::remove_all(work);
        writeAll(work / "DATOS.MDB", today);
        std::string damaged = bytes;
        // Spreads 40 flips evenly over the part, leaving out its first and last 16 bytes, and
        // takes another bit each time. For a part of 4032 bytes the step is 100: flip 0 hits
        // offset 16 and flip 39 offset 3916, with bit 39 % 8 = 7.
        damaged[data + 16 + (length - 32) * static_cast<std::size_t>(flip) / 40] ^= static_cast<char>(1 << (flip % 8));
        archiveOf(damaged);
        const auto before = snapshot(work);
        testsupport::ui().clear();
        testsupport::ui().answerMessage(vb::OK);
        bool cancelled = false;
        // The flag is not looked at because no queries are registered and the choice is answered,
        // so true here is taken as a restore that went through.
        if (restore(cancelled)) {
            // A flip the proof cannot see left a whole database of the same layout.
            std::vector<std::string> tables;
            std::string problem;
            EXPECT_TRUE(db::checkDatabaseFile((work / "DATOS.MDB").string(), tables, problem)) << problem;
            EXPECT_EQ(tables.size(), 2u);
            testsupport::ui().clear();
            continue;
        }
        ++refused;
        EXPECT_EQ(snapshot(work), before);
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
        const std::string& text = testsupport::ui().boxes()[0].text;
        // Two outcomes are accepted, as it depends on the flip whether expanding fails or the
        // database check does. The second text is compared up to its bracket, since the reason in
        // it varies.
        EXPECT_TRUE(text == "No se ha podido descomprimir el fichero" ||
                    text.rfind("La copia de seguridad está dañada: el fichero 'DATOS.MDB' no es el que se guardó (", 0) == 0)
            << text;
        EXPECT_FALSE(fs::exists(temporary()));
    }
    // Keeps the test from passing with every damaged archive restored.
    EXPECT_GT(refused, 0);
}

// A small book: ten invoices from the given number on, in pages of 512 bytes.
std::string smallBook(int first)
{
    const fs::path path = testsupport::tempFolder() / "libro.MDB";
    // A file left under this name would get in the way of creating the database.
    fs::remove(path);
    {
        db::Database database;
        db::Error error;
        EXPECT_TRUE(database.create(path.string(), error)) << error.description;
        // The page size takes effect with the VACUUM that follows it. Small pages keep the archive
        // short enough to flip each of its bytes in turn. From 1760 the numbers run F-001760 to
        // F-001769, and with nothing random in them a second call gives the same bytes, which the
        // tests compare.
        EXPECT_TRUE(database.executeNative(
            "PRAGMA page_size = 512; VACUUM;"
            "CREATE TABLE FACTURAS (NUMERO TEXT PRIMARY KEY COLLATE NOCASE, USUARIO TEXT);"
            "WITH RECURSIVE n(i) AS (SELECT " + std::to_string(first) + " UNION ALL SELECT i + 1 FROM n WHERE i < " +
                std::to_string(first + 9) + ") INSERT INTO FACTURAS SELECT printf('F-%06d', i), 'USUARIO' FROM n;",
            error))
            << error.description;
    }
    std::string bytes = readAll(path);
    fs::remove(path);
    return bytes;
}

// The manager as its callers make it, by its class name, over the fixture's folders.
std::shared_ptr<clsGestorCopiaSeguridad> managerByName(const fs::path& work, const fs::path& archives)
{
    // The class name can be looked up only once the components are registered, so this comes
    // before createAs.
    backup::registerComponents();
    std::shared_ptr<clsGestorCopiaSeguridad> manager;
    EXPECT_TRUE(platform::ComponentRegistry::createAs("Zendra.clsGestorCopiaSeguridad", manager));
    // The failure is already recorded; the null pointer goes back to the caller, which has to
    // check it before use.
    if (!manager) return manager;
    // The same five values that the fixture gives its own manager. The key must stay equal to the
    // one in the archives made by hand.
    manager->strCarpetaTrabajo = work.string();
    manager->strCarpetaSeleccionArchivos = archives.string();
    manager->strClave = "Ardena 340";
    manager->strModelo = "340";
    manager->intEjercicio = 2014;
    return manager;
}

std::string damagedArchiveText(const std::string& language, const std::string& path)
{
    // "C" gives the Spanish text and any other value the Basque one. Both have the archive's path
    // in the middle.
    return language == "C" ? "La copia de seguridad está dañada: el archivo '" + path +
                                 "' ha cambiado desde que se guardó. No se ha restaurado nada."
                           : "Segurtasun-kopia hondatuta dago: '" + path +
                                 "' fitxategia aldatu egin da gorde zenetik. Ez da ezer berreskuratu.";
}

// A saved archive proves what it holds: one bit flipped in any of its bytes,
// each byte in turn, and the restore is refused before anything is replaced;
// a byte of the stored data is told as the archive's damage.
TEST_F(RestoreTest, EveryByteOfASavedArchiveFlippedIsRefused)
{
    const auto manager = managerByName(work, archives);
    ASSERT_TRUE(manager);
    writeAll(work / "TQ340W14.MDB", smallBook(1760));
    writeAll(work / "sub" / "LEEME.TXT", "Marzo\r\n");
    ASSERT_TRUE(manager->booAgregarFichero("", "TQ340W14.MDB"));
    ASSERT_TRUE(manager->booAgregarFichero("sub", "LEEME.TXT"));
    const fs::path path = archives / "copia.XUQ";
    const std::string bytes = saveWith(*manager, path);
    bool cancelled = false;
    // The header and two index lines: 120 + 130 = 250. Bytes from here on are stored data, the
    // ones before are text fields.
    const std::size_t data = 120 + 2 * 65;
    ASSERT_GT(bytes.size(), data + 100);
    // The loop below runs one restore for each byte, so the archive's size decides how long the
    // test takes.
    ASSERT_LT(bytes.size(), 2000u);

    // Today's files are others, so that a restore would show.
    const auto today = [&] {
        // Clears the whole work folder, so that copies of old files kept by a restore go as well.
        // The folder is then the same each time and the one snapshot taken below holds for every
        // round.
        fs::remove_all(work);
        writeAll(work / "TQ340W14.MDB", smallBook(1900));
        writeAll(work / "sub" / "LEEME.TXT", "Abril\r\n");
    };
    today();
    const auto before = snapshot(work);
    std::vector<std::size_t> restored;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        // One bit for each byte, moving with the position: byte 10 has its bit 2 flipped.
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << (at % 8)));
        writeAll(path, damaged);
        windows->elegir.push_back(path.string());
        testsupport::ui().clear();
        testsupport::ui().answerMessage(vb::OK);
        // A cancelled restore returns true as well, so both results are needed to know that files
        // were replaced.
        if (manager->booRestaurar(cancelled, false) && !cancelled) {
            // Noted and not checked at once: the loop goes on through the other bytes, and today's
            // files are put back so that a later snapshot is not blamed on this one.
            restored.push_back(at);
            today();
            continue;
        }
        SCOPED_TRACE("byte " + std::to_string(at));
        EXPECT_EQ(snapshot(work), before);
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
        // A flip in the text part may spoil a length, the key or a name, each with its own
        // message. There the test asks only for one box and an unchanged folder.
        if (at >= data) {
            EXPECT_EQ(testsupport::ui().boxes()[0].text, damagedArchiveText("C", path.string()));
            EXPECT_EQ(testsupport::ui().boxes()[0].title, "XUQ");
        }
    }
    // The text after the check is built only when it fails, and then the list has an element for
    // front() to give.
    EXPECT_TRUE(restored.empty()) << restored.size() << " restored, the first at byte " << restored.front();

    // The archive as saved restores.
    writeAll(path, bytes);
    windows->elegir.push_back(path.string());
    testsupport::ui().clear();
    // Shows that the refusals above came from the flipped bits and not from the archive or the
    // manager's settings.
    ASSERT_TRUE(manager->booRestaurar(cancelled, false));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(readAll(work / "TQ340W14.MDB"), smallBook(1760));
    EXPECT_EQ(readAll(work / "sub" / "LEEME.TXT"), "Marzo\r\n");
}

TEST_F(RestoreTest, ADamagedArchiveIsToldInEitherLanguage)
{
    const auto manager = managerByName(work, archives);
    ASSERT_TRUE(manager);
    writeAll(work / "DATOS", "Marzo de 2014");
    ASSERT_TRUE(manager->booAgregarFichero("", "DATOS"));
    const fs::path path = archives / "copia.XUQ";
    std::string bytes = saveWith(*manager, path);
    bool cancelled = false;
    // The last byte of the archive belongs to the stored data, so the text about a changed archive
    // is the one to expect.
    bytes.back() = static_cast<char>(bytes.back() ^ 0x10);
    writeAll(path, bytes);
    writeAll(work / "DATOS", "hoy");
    for (const char* language : {"C", "E"}) {
        SCOPED_TRACE(language);
        manager->strIdioma = language;
        // The damaged archive stays as it is for both languages; only the choice has to be queued
        // again, as each restore uses one up.
        windows->elegir.push_back(path.string());
        testsupport::ui().clear();
        testsupport::ui().answerMessage(vb::OK);
        EXPECT_FALSE(manager->booRestaurar(cancelled, false));
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
        EXPECT_EQ(testsupport::ui().boxes()[0].text, damagedArchiveText(language, path.string()));
        EXPECT_EQ(testsupport::ui().boxes()[0].title, "XUQ");
        EXPECT_EQ(readAll(work / "DATOS"), "hoy");
        // No folder for old copies means that the refusal came before the replacing had begun.
        EXPECT_FALSE(fs::exists(work / "_bak"));
        EXPECT_FALSE(fs::exists(temporary()));
    }
}

// An archive of the layout without a digest ("Comentario" in its field)
// restores as it always has, its expanded sizes still held to the index.
TEST_F(RestoreTest, AnArchiveWithoutADigestRestoresItsSizesChecked)
{
    const auto manager = managerByName(work, archives);
    ASSERT_TRUE(manager);
    writeAll(work / "UNO", "uno de hoy");
    writeAll(work / "sub" / "DOS", "dos de hoy");
    const std::string bytes = handArchive("Ardena 340", {{"", "UNO", "uno copiado"}, {"sub", "DOS", "Marzo"}});
    ASSERT_EQ(bytes.substr(72, 40), padded("Comentario", 40));
    archiveOf(bytes);
    bool cancelled = true;
    // The flag starts as true, so the check after it shows that the restore sets it to false.
    ASSERT_TRUE(manager->booRestaurar(cancelled, false));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(readAll(work / "UNO"), "uno copiado");
    EXPECT_EQ(readAll(work / "sub" / "DOS"), "Marzo");

    // TAMORIG of the second file one less, one more, none: refused.
    const std::size_t orig = 120 + 65 + 54;
    ASSERT_EQ(bytes.substr(orig, 9), padded("5", 9));
    // Taken after the good restore, so the copies it kept in "_bak" are part of what must not
    // change.
    const auto before = snapshot(work);
    for (const char* size : {"4", "6", "0"}) {
        SCOPED_TRACE(size);
        std::string changed = bytes;
        changed.replace(orig, 9, padded(size, 9));
        archiveOf(changed);
        testsupport::ui().clear();
        testsupport::ui().answerMessage(vb::OK);
        EXPECT_FALSE(manager->booRestaurar(cancelled, false));
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
        EXPECT_EQ(testsupport::ui().boxes()[0].text, "No se ha podido descomprimir el fichero");
        EXPECT_EQ(snapshot(work), before);
    }
}

TEST_F(RestoreTest, ADatabaseWithoutATableOfTheOneItReplacesIsRefused)
{
    writeAll(work / "DATOS.MDB", userDatabase("hoy"));
    const fs::path other = testsupport::tempFolder() / "otra.MDB";
    {
        db::Database database;
        db::Error error;
        ASSERT_TRUE(database.create(other.string(), error));
        // DECLARANTES alone: a whole database that opens, but without the FACTURAS that today's
        // file has. The archive is typed out without a digest, so it is this content check that
        // refuses it.
        ASSERT_TRUE(database.executeNative("CREATE TABLE DECLARANTES (NIF TEXT, NOMBRE TEXT);", error));
    }
    archiveOf(handArchive("Ardena 340", {{"", "DATOS.MDB", readAll(other)}}));
    const auto before = snapshot(work);
    for (const auto& [language, message] :
         {std::pair{"C", "La copia de seguridad está dañada: el fichero 'DATOS.MDB' no es el que se guardó (falta la "
                         "tabla FACTURAS). No se ha restaurado nada."},
          std::pair{"E", "Segurtasun-kopia hondatuta dago: 'DATOS.MDB' fitxategia ez da gorde zena (FACTURAS taula "
                         "falta da). Ez da ezer berreskuratu."}}) {
        gestor.strIdioma = language;
        // Queued in each round on top of the choice that archiveOf has already queued.
        windows->elegir.push_back((archives / "copia.XUQ").string());
        testsupport::ui().clear();
        testsupport::ui().answerMessage(vb::OK);
        bool cancelled = false;
        EXPECT_FALSE(restore(cancelled));
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
        EXPECT_EQ(testsupport::ui().boxes()[0].text, message);
        EXPECT_EQ(testsupport::ui().boxes()[0].title, "XUQ");
        EXPECT_EQ(snapshot(work), before);
    }
    // Three choices were queued for two restores; the one left over is dropped.
    windows->elegir.clear();
}

// The restored file is the user's as the old one was; the copy of a file
// reached through a link holds the old bytes, not a second name of the live file.
TEST_F(RestoreTest, TheRestoredFileKeepsModeOwnerAndLink)
{
    writeAll(work / "DATOS", "hoy");
    fs::permissions(work / "DATOS", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Giving a file to another owner takes root's rights. For other users the test covers the mode
    // and the link but not the owner.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown((work / "DATOS").c_str(), 4321, 4322), 0);
    }
    archiveOf(handArchive("Ardena 340", {{"", "DATOS", "la copia"}}));
    bool cancelled = false;
    ASSERT_TRUE(restore(cancelled));
    struct stat restored {};
    ASSERT_EQ(::stat((work / "DATOS").c_str(), &restored), 0);
    // The mask leaves out the bits for the file type. 0640 is read and write for the owner and
    // read for the group, as set above.
    EXPECT_EQ(restored.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(restored.st_uid, 4321u);
        EXPECT_EQ(restored.st_gid, 4322u);
    }

    // Outside the work folder, and reached from it through the link alone.
    const fs::path real = testsupport::tempRoot() / "otra" / "REAL.MDB";
    writeAll(real, "vivo");
    fs::remove(work / "DATOS");
    fs::create_symlink(real, work / "DATOS");
    archiveOf(handArchive("Ardena 340", {{"", "DATOS", "restaurado"}}));
    ASSERT_TRUE(restore(cancelled));
    // The link itself stays; the restored bytes go into the file it points to.
    EXPECT_TRUE(fs::is_symlink(work / "DATOS"));
    EXPECT_EQ(readAll(real), "restaurado");
    // strFicheroBAK holds the path of the copy kept by the last restore, so it must be read after
    // that call.
    EXPECT_EQ(readAll(gestor.strFicheroBAK), "vivo");
    EXPECT_FALSE(fs::is_symlink(gestor.strFicheroBAK));
}

// A disk that fills while the copy expands is told by its cause, and nothing
// changes. The file-size limit stands in for the full disk: the system then
// says the file may grow no further.
TEST_F(RestoreTest, AFullDiskWhileExpandingIsNamed)
{
    writeAll(work / "DATOS", "hoy");
    archiveOf(handArchive("Ardena 340", {{"", "DATOS", std::string(400000, 'a')}}));
    const auto before = snapshot(work);
    testsupport::ui().answerMessage(vb::OK);
    bool cancelled = false;
    {
        // Set after the archive is written, and lifted at the end of the block. The content
        // expands to 400000 bytes, so it passes the limit partway.
        testsupport::FileSizeLimit full(100000);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(restore(cancelled));
    }
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    // The message ends with the system's reason and names the file being expanded, which is the
    // one in the temporary folder and not the user's.
    EXPECT_EQ(testsupport::ui().boxes()[0].text,
              "No se ha podido descomprimir el fichero: El archivo es demasiado grande '" +
                  (temporary() / "DATOS").string() + "'");
    EXPECT_EQ(snapshot(work), before);
}

TEST_F(RestoreTest, KeyDifferingInCaseRestoresAndKeepsTheOldFile)
{
    writeAll(work / "DATOS", "hoy");
    // The archive's key is in capitals and the manager's is not: they count as the same key.
    archiveOf(handArchive("ARDENA 340", {{"", "DATOS", "la copia"}}));
    bool cancelled = true;
    ASSERT_TRUE(restore(cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(readAll(work / "DATOS"), "la copia");
    // The old file goes to "_bak" under its name without extension, followed by a number and
    // ".BAK".
    EXPECT_EQ(readAll(work / "_bak" / "DATOS1.BAK"), "hoy");
    EXPECT_EQ(gestor.strFicheroBAK, (work / "_bak" / "DATOS1.BAK").string());
    EXPECT_FALSE(fs::exists(temporary()));

    // The next copy takes the next number.
    archiveOf(handArchive("ardena 340", {{"", "DATOS", "otra"}}));
    ASSERT_TRUE(restore(cancelled));
    // The second copy holds what the first restore put in place, and DATOS1.BAK keeps its own
    // name, so no earlier copy is overwritten.
    EXPECT_EQ(readAll(work / "_bak" / "DATOS2.BAK"), "la copia");
    EXPECT_EQ(readAll(work / "DATOS"), "otra");
}

// The message names the key the caller gave, in either language.
TEST_F(RestoreTest, OtherKeyIsRefusedNamingTheCallersKey)
{
    const struct {
        const char* idioma;
        const char* text;
        const char* title;
    } cases[] = {
        {" c", "La clave no coincide con la de esta copia de seguridad (Ardena 340)", "Restaurar copia de seguridad"},
        {"E", "(Ardena 340)tan agertzen den gakoa ez dator bat sartutakoarekin", "Segurtasun kopia berreskuratu"},
    };
    writeAll(work / "DATOS", "hoy");
    const auto before = snapshot(work);
    for (const auto& c : cases) {
        // The archive has 341 and the manager 340. Only the second number may appear in the
        // message.
        archiveOf(handArchive("Ardena 341", {{"", "DATOS", "la copia"}}));
        gestor.strIdioma = c.idioma;
        testsupport::ui().answerMessage(vb::OK);
        bool cancelled = true;
        EXPECT_FALSE(restore(cancelled));
        EXPECT_FALSE(cancelled);
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
        EXPECT_EQ(testsupport::ui().boxes()[0].text, c.text);
        EXPECT_EQ(testsupport::ui().boxes()[0].title, c.title);
        // Nothing read from the refused archive stays in the manager.
        EXPECT_TRUE(gestor.colCabeceras().empty());
        EXPECT_EQ(snapshot(work), before);
        EXPECT_FALSE(fs::exists(temporary()));
        testsupport::ui().clear();
    }
}

TEST_F(RestoreTest, MalformedArchivesAreRefusedBeforeAnythingIsWritten)
{
    writeAll(work / "DATOS", "hoy");
    const std::string part = compressed("la copia");
    const std::string size = std::to_string(part.size());
    // Puts an archive together from fields given as text. Sound values would be "185" for the
    // length (120 + 65), "1" for the count and the part's true size, so each case below changes
    // one thing.
    const auto archive = [&](const std::string& length, const std::string& count, const std::string& line) {
        return headerLine(length, "Ardena 340", count) + line + part;
    };
    struct Case {
        const char* what;
        std::string bytes;
        // Tells at which step the refusal comes. Faults in the header or the index stop under
        // "Recuperar cabeceras"; the last case has a sound index and stops under "XUQ", when the 8
        // bytes of "la copia" do not fit a size of 5.
        const char* title;
    } cases[] = {
        {"length without digits", archive("abc", "1", indexLine("", "DATOS", size, "8")), "Recuperar cabeceras"},
        {"stored size not a number", archive("185", "1", indexLine("", "DATOS", "x1", "8")), "Recuperar cabeceras"},
        {"count not a number", archive("185", "uno", indexLine("", "DATOS", size, "8")), "Recuperar cabeceras"},
        {"parent folder", archive("185", "1", indexLine("../..", "DATOS", size, "8")), "Recuperar cabeceras"},
        {"absolute folder", archive("185", "1", indexLine("/tmp", "DATOS", size, "8")), "Recuperar cabeceras"},
        {"drive", archive("185", "1", indexLine("C:", "DATOS", size, "8")), "Recuperar cabeceras"},
        {"name with a folder", archive("185", "1", indexLine("", "../DATOS", size, "8")), "Recuperar cabeceras"},
        {"part larger than the file", archive("185", "1", indexLine("", "DATOS", "900", "8")), "Recuperar cabeceras"},
        {"length not the index's end", archive("186", "1", indexLine("", "DATOS", size, "8")), "Recuperar cabeceras"},
        {"expands past its size", archive("185", "1", indexLine("", "DATOS", size, "5")), "XUQ"},
    };
    const auto before = snapshot(testsupport::tempRoot() / "trabajo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ui().clear();
        archiveOf(c.bytes);
        testsupport::ui().answerMessage(vb::OK);
        bool cancelled = true;
        EXPECT_FALSE(restore(cancelled));
        ASSERT_FALSE(testsupport::ui().boxes().empty());
        EXPECT_EQ(testsupport::ui().boxes().back().title, c.title);
        EXPECT_EQ(snapshot(work), before);
        // From the temporary folder "../.." leads to the test's root, and the absolute case leads
        // to /tmp. A file written by following either path would show here, outside the snapshot.
        EXPECT_FALSE(fs::exists(testsupport::tempRoot() / "DATOS"));
        EXPECT_FALSE(fs::exists(fs::path("/tmp/DATOS")));
    }
}

TEST_F(RestoreTest, TotalLimitRefusesTheArchive)
{
    writeAll(work / "DATOS", "hoy");
    archiveOf(handArchive("Ardena 340", {{"", "DATOS", std::string(5000, 'x')}}));
    // One byte less than the 5000 that the index gives for the file, so this is the nearest limit
    // that must refuse it.
    gestor.lngLimiteRestauracion = 4999;
    testsupport::ui().answerMessage(vb::OK);
    bool cancelled = false;
    EXPECT_FALSE(restore(cancelled));
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Recomponer ficheros");
    EXPECT_EQ(readAll(work / "DATOS"), "hoy");
}

TEST_F(RestoreTest, QueriesWithoutTheDeclarantsQueryRefuseTheContent)
{
    const std::string today = database(true, "HOY");
    writeAll(work / "TQ340W14.MDB", today);
    archiveOf(handArchive("Ardena 340", {{"", "TQ340W14.MDB", database(false, "COPIA")}}));
    // With a query registered, the archived database is asked for the declarants query, and this
    // one was built without it.
    gestor.colConsultas->add("RESUMEN_DECLARANTES");
    testsupport::ui().answerMessage(vb::OK);
    bool cancelled = false;
    // Content of another kind ends as a cancelled restore, true with the flag set, and not as a
    // failure. No answer for the report is queued, so showing it would fail the test.
    EXPECT_TRUE(restore(cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(testsupport::ui().boxes().back().text,
              "No se recuperarán los datos por no ser una copia de seguridad de este ejercicio");
    EXPECT_EQ(testsupport::ui().boxes().back().title, "XUQ");
    EXPECT_EQ(readAll(work / "TQ340W14.MDB"), today);
    EXPECT_FALSE(fs::exists(temporary()));
}

TEST_F(RestoreTest, TheReportDecidesWhenQueriesAreRegistered)
{
    const std::string today = database(true, "HOY");
    const std::string copy = database(true, "COPIA");
    writeAll(work / "TQ340W14.MDB", today);
    gestor.colConsultas->add("RESUMEN_PRESENTADOR");
    gestor.colConsultas->add("RESUMEN_DECLARANTES");

    archiveOf(handArchive("Ardena 340", {{"", "TQ340W14.MDB", copy}}));
    // The report is turned down: as with a cancelled choice, the call returns true with the flag
    // set and the file stays.
    windows->informe.push_back(false);
    bool cancelled = false;
    EXPECT_TRUE(restore(cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(readAll(work / "TQ340W14.MDB"), today);
    ASSERT_EQ(windows->informeConsultas.size(), 1u);
    // The report gets the names in the order in which they were added.
    EXPECT_EQ(windows->informeConsultas[0], (std::vector<std::string>{"RESUMEN_PRESENTADOR", "RESUMEN_DECLARANTES"}));

    // Written again mainly to queue the choice, which the first restore used up.
    archiveOf(handArchive("Ardena 340", {{"", "TQ340W14.MDB", copy}}));
    windows->informe.push_back(true);
    EXPECT_TRUE(restore(cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(readAll(work / "TQ340W14.MDB"), copy);
    // The number follows the name directly, so TQ340W14 with number 1 becomes TQ340W141.
    EXPECT_EQ(readAll(work / "_bak" / "TQ340W141.BAK"), today);
}

TEST_F(RestoreTest, MissingProgramFileCopiesNothing)
{
    // The work folder has no DATOS. A restore replaces files that are there and does not add new
    // ones, so this entry stops it.
    archiveOf(handArchive("Ardena 340", {{"", "DATOS", "la copia"}}));
    testsupport::ui().answerMessage(vb::OK);
    bool cancelled = false;
    EXPECT_FALSE(restore(cancelled));
    // The entry that has no file of its name in the work folder is named.
    EXPECT_EQ(testsupport::ui().boxes().back().text,
              "No se pudo encontrar la base de datos del programa: la copia de seguridad contiene 'DATOS', que no "
              "está en la carpeta de trabajo. No se ha restaurado nada.");
    EXPECT_FALSE(fs::exists(work / "DATOS"));
    EXPECT_FALSE(fs::exists(work / "_bak"));
}

TEST_F(RestoreTest, ThreeFilesReplaceTheirOwn)
{
    writeAll(work / "UNO", "uno de hoy");
    // One file in a subfolder and with small letters in its name. The entry's folder and name must
    // lead to this very file.
    writeAll(work / "sub" / "Dos", "dos de hoy");
    writeAll(work / "TRES", "tres de hoy");
    archiveOf(handArchive("Ardena 340",
                          {{"", "UNO", "uno copiado"}, {"sub", "Dos", "dos copiado"}, {"", "TRES", "tres copiado"}}));
    bool cancelled = true;
    ASSERT_TRUE(restore(cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(readAll(work / "UNO"), "uno copiado");
    EXPECT_EQ(readAll(work / "sub" / "Dos"), "dos copiado");
    EXPECT_EQ(readAll(work / "TRES"), "tres copiado");
    EXPECT_EQ(readAll(work / "_bak" / "UNO1.BAK"), "uno de hoy");
    // Copies of old files go side by side into "_bak", without the subfolder they came from.
    EXPECT_EQ(readAll(work / "_bak" / "Dos1.BAK"), "dos de hoy");
    EXPECT_EQ(readAll(work / "_bak" / "TRES1.BAK"), "tres de hoy");
    EXPECT_FALSE(fs::exists(temporary()));
}

TEST_F(RestoreTest, HiddenNamesRestoreAndLeaveNoTemporaryFolder)
{
    // A name that starts with a dot must be expanded, replaced and cleared from the temporary
    // folder like the others.
    writeAll(work / ".oculto", "antes");
    archiveOf(handArchive("Ardena 340", {{"", ".oculto", "despues"}}));
    bool cancelled = true;
    ASSERT_TRUE(restore(cancelled));
    EXPECT_EQ(readAll(work / ".oculto"), "despues");
    EXPECT_FALSE(fs::exists(temporary()));
}

TEST_F(RestoreTest, SecondOfThreeFailingToExpandChangesNothing)
{
    writeAll(work / "UNO", "uno de hoy");
    writeAll(work / "DOS", "dos de hoy");
    writeAll(work / "TRES", "tres de hoy");
    std::string bytes = handArchive("Ardena 340", {{"", "UNO", "uno"}, {"", "DOS", "dos"}, {"", "TRES", "tres"}});
    // The second part's bytes are not a compressed stream (same length).
    const std::size_t first = std::stoul(bytes.substr(120 + 45, 9));
    // The stored size stands at 45 in each index line, and the second line starts at 185. stoul
    // stops at the blanks that fill the field.
    const std::size_t second = std::stoul(bytes.substr(185 + 45, 9));
    // With three files the data starts at 120 + 3 * 65 = 315, and the second part follows the
    // first. Its length is kept, so the index still agrees with the file and the failure comes
    // when the part is expanded, after the first one already was.
    for (std::size_t n = 0; n < second; ++n) bytes[315 + first + n] = static_cast<char>(0xAA);
    archiveOf(bytes);
    const auto before = snapshot(work);
    testsupport::ui().answerMessage(vb::OK);
    bool cancelled = false;
    EXPECT_FALSE(restore(cancelled));
    EXPECT_EQ(testsupport::ui().boxes().back().text, "No se ha podido descomprimir el fichero");
    EXPECT_EQ(snapshot(work), before);
}

TEST_F(RestoreTest, FileThatCannotBeWrittenChangesNothing)
{
    writeAll(work / "UNO", "uno de hoy");
    writeAll(work / "DOS", "dos de hoy");
    writeAll(work / "TRES", "tres de hoy");
    archiveOf(handArchive("Ardena 340", {{"", "UNO", "uno"}, {"", "DOS", "dos"}, {"", "TRES", "tres"}}));
    // "_bak" is a file, so no copy of the old files can be kept: nothing may
    // then be replaced.
    writeAll(work / "_bak", "ocupado");
    const auto before = snapshot(work);
    testsupport::ui().answerMessage(vb::OK);
    bool cancelled = false;
    EXPECT_FALSE(restore(cancelled));
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Restaurar");
    EXPECT_EQ(snapshot(work), before);
}

TEST_F(RestoreTest, FailingConversionChangesNoFile)
{
    // The work folder's database has the newer layout, so its rows are carried over.
    const auto make = [](const fs::path& path, const std::string& rows, const std::string& versions) {
        // The versions are given as SQL rows, so "(1), (2)" makes a database of version 2.
        db::Database database;
        db::Error error;
        ASSERT_TRUE(database.create(path.string(), error)) << error.description;
        ASSERT_TRUE(database.executeNative("CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY COLLATE NOCASE, NOMBRE TEXT);"
                                           "CREATE TABLE T_VERSION (NUMERO INTEGER PRIMARY KEY);"
                                           "INSERT INTO T_VERSION VALUES " + versions + ";"
                                           "INSERT INTO PERSONAS VALUES " + rows + ";",
                                           error))
            << error.description;
    };
    make(testsupport::tempFolder() / "copia.MDB", "('B48123459', 'Copia')", "(1)");
    const std::string copy = readAll(testsupport::tempFolder() / "copia.MDB");
    // Version 2 against the copy's 1, each with a person of its own name, so that the row read at
    // the end tells which data is in place.
    make(work / "TQ340W14.MDB", "('A1', 'Hoy')", "(1), (2)");
    writeAll(work / "UNO", "uno de hoy");
    archiveOf(handArchive("Ardena 340", {{"", "UNO", "uno"}, {"", "TQ340W14.MDB", copy}}));
    // The manager's converter needs the tables registered before the restore, PERSONAS with its
    // rows and T_VERSION without.
    gestor.objConversorBD->booAgregarTabla("PERSONAS", true);
    gestor.objConversorBD->booAgregarTabla("T_VERSION", false);
    const auto before = snapshot(work);
    {
        // The fault hits the first write of the conversion. UNO comes before the database in the
        // archive, so the unchanged snapshot also shows that a failure at the later entry leaves
        // the earlier file alone.
        db::testing::ScopedFault fault(db::testing::FaultPoint::Write, 1, db::testing::FaultKind::DiskFull);
        testsupport::ui().answerMessage(vb::OK);
        bool cancelled = false;
        EXPECT_FALSE(restore(cancelled, true));
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_EQ(snapshot(work), before);

    // Without the fault the same restore carries the rows over.
    archiveOf(handArchive("Ardena 340", {{"", "UNO", "uno"}, {"", "TQ340W14.MDB", copy}}));
    bool cancelled = false;
    ASSERT_TRUE(restore(cancelled, true));
    EXPECT_EQ(readAll(work / "UNO"), "uno");
    db::Database restored;
    db::Error error;
    // Opened after the restore is over, to read the row from the file now in the work folder.
    ASSERT_TRUE(restored.open((work / "TQ340W14.MDB").string(), {true, true}, error));
    db::Recordset rs;
    ASSERT_TRUE(restored.openRecordset("SELECT NOMBRE FROM PERSONAS", rs, error));
    runtime::Variant name;
    ASSERT_TRUE(rs.value(0, name, error));
    // "Copia" in place of "Hoy": the archive's row was carried into the database.
    EXPECT_EQ(name, runtime::Variant("Copia"));
}

TEST_F(RestoreTest, CancelledChoiceLeavesNoTemporaryFolder)
{
    // No answer to a message is queued, as cancelling is not an error and shows no box.
    windows->elegir.push_back(std::nullopt);
    bool cancelled = false;
    EXPECT_TRUE(restore(cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(fs::exists(temporary()));
}

TEST_F(RestoreTest, EmptyArchiveRestoresNothing)
{
    // A header alone: length 120, count 0 and no index lines. It reads as a correct archive, but
    // there is no expanded file to go on with, hence the empty name between the quotes.
    archiveOf(headerLine("120", "Ardena 340", "0"));
    testsupport::ui().answerMessage(vb::OK);
    bool cancelled = false;
    EXPECT_FALSE(restore(cancelled));
    EXPECT_EQ(testsupport::ui().boxes().back().text,
              "No se pudo completar la restauración ya que no se encontró el archivo temporal de la copia: ''.");
}

TEST_F(RestoreTest, SavedArchiveRestores)
{
    writeAll(work / "DATOS", "guardado");
    // The file has to be registered before booSalvar, which archives what was added to the
    // manager.
    gestor.booAgregarFichero("", "DATOS");
    windows->guardar.push_back((archives / "ida.XUQ").string());
    std::string path;
    bool cancelled = false;
    ASSERT_TRUE(gestor.booSalvar(path, cancelled));
    writeAll(work / "DATOS", "cambiado");
    // The path is the one booSalvar gave back, so the archive read here is the one it wrote, with
    // its digest, and not one typed out by hand.
    windows->elegir.push_back(path);
    ASSERT_TRUE(restore(cancelled));
    EXPECT_EQ(readAll(work / "DATOS"), "guardado");
}

}  // namespace
