// Saving: the archive's bytes as written by hand, the dialog's answers, the
// overwrite question, and a failed save that leaves no archive behind.
#include "BackupFixture.h"

#include "backup/ClsConversionBD.h"
#include "platform/ComponentRegistry.h"
#include "platform/net/PublisherSignature.h"
#include "runtime/Text.h"

#include <sys/stat.h>

#include <cstdio>

using namespace backuptest;
namespace vb = platform::vb;

namespace {

// The dialog's answer is queued in windows->guardar before booSalvar runs, and the path and the
// cancelled flag come back through its two arguments. With no file registered the archive is the
// header alone: 10 + 40 + 12 + 10 + 40 + 6 characters and a CRLF make 120. Whole contents are
// compared, so a change in any column width shows here.
TEST_F(BackupTest, EmptySaveWritesTheBareHeader)
{
    const fs::path target = archives / "vacia.XUQ";
    windows->guardar.push_back(target.string());
    std::string path;
    // Starts true, so the check below proves that booSalvar clears it.
    bool cancelled = true;
    ASSERT_TRUE(gestor.booSalvar(path, cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(path, target.string());
    // Written out by hand: length, key, date, time, digest, count. The digest
    // is that of the other 80 bytes (taken with another SHA-512 program).
    const std::string expected = "120       " + padded("Ardena 340", 40) + "01/02/2014  " + "10:20:30  " +
                                 "f5db8ef2289c83b57df1057a4817f38f5e5963a8" + "0     " + "\r\n";
    EXPECT_EQ(readAll(target), expected);
    EXPECT_EQ(expected.size(), 120u);
}

// One registered file adds one index line of 65 bytes (30 for the sub-folder, 15 for the name, 9 +
// 9 for the sizes, and a CRLF), so its data starts at 120 + 65 = 185.
TEST_F(BackupTest, OneFileSaveHasItsIndexLineAndItsPart)
{
    writeAll(work / "DATOS", "contenido de la base de datos del usuario\n");
    ASSERT_TRUE(gestor.booAgregarFichero("", "DATOS"));
    const fs::path target = archives / "una.XUQ";
    windows->guardar.push_back(target.string());
    std::string path;
    bool cancelled = true;
    ASSERT_TRUE(gestor.booSalvar(path, cancelled));

    const std::string archive = readAll(target);
    // substr throws when it starts past the end, so an archive that is too short has to stop the
    // test here.
    ASSERT_GT(archive.size(), 185u);
    const std::string part = archive.substr(185);
    const std::string before = "185       " + padded("Ardena 340", 40) + "01/02/2014  " + "10:20:30  ";
    // Begins with the file count and the CRLF that close the header. The index line follows: an
    // empty sub-folder as 30 blanks, the name padded to 15, the stored size of the part and the 42
    // bytes of the original text.
    const std::string after = "1     \r\n" + std::string(30, ' ') + "DATOS" + std::string(10, ' ') +
                              padded(std::to_string(part.size()), 9) + padded("42", 9) + "\r\n";
    // Bytes 72 to 111 hold the digest, so the header is compared around it: 72 + 40 + 73 = 185.
    EXPECT_EQ(archive.substr(0, 72), before);
    EXPECT_EQ(archive.substr(112, 73), after);
    // The field holds the digest of every other byte of the archive, as the
    // publisher's signature digests a file.
    const fs::path rest = testsupport::tempFolder() / "resto.bin";
    writeAll(rest, before + after + part);
    std::string digest;
    // The first 20 bytes of the digest fill the 40-character field as hex digits. The unsigned
    // type matters: a signed byte from 0x80 up would widen to a negative int and print as more
    // than two digits.
    for (const unsigned char byte : platform::PublisherSignature::strResumenFichero(rest.string()).substr(0, 20)) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", byte);
        digest += two;
    }
    EXPECT_EQ(archive.substr(72, 40), digest);
    EXPECT_EQ(archive.substr(150, 5), "DATOS");
    // The part is the file in the PKWARE form, nothing else.
    EXPECT_EQ(part, compressed("contenido de la base de datos del usuario\n"));
}

// A cancelled dialog is not a failure: booSalvar returns true, raises the flag and leaves the
// caller's path as it was. The name proposed to the dialog is recorded in guardarDefecto all the
// same.
TEST_F(BackupTest, CancelledDialogWritesNothing)
{
    writeAll(work / "DATOS", "x");
    gestor.booAgregarFichero("", "DATOS");
    windows->guardar.push_back(std::nullopt);
    std::string path = "sin cambiar";
    bool cancelled = false;
    EXPECT_TRUE(gestor.booSalvar(path, cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(path, "sin cambiar");
    EXPECT_TRUE(fs::is_empty(archives));
    ASSERT_EQ(windows->guardarDefecto.size(), 1u);
    EXPECT_EQ(windows->guardarDefecto.front(), "Copia Seguridad 340 2014");
}

// The year is text and goes in as it stands, so a suffix such as "-B" reaches the file name.
TEST_F(BackupTest, DefaultNameTakesTheYearText)
{
    EXPECT_EQ(gestor.strNombrePorDefecto(), "Copia Seguridad 340 2014");
    gestor.strEjercicio = "2014-B";
    EXPECT_EQ(gestor.strNombrePorDefecto(), "Copia Seguridad 340 2014-B");
}

// Answering No counts as a cancel, with a true result and the flag set. Unlike a cancelled dialog,
// the path already holds the chosen file by then.
TEST_F(BackupTest, OverwriteQuestionInBothLanguagesAndNoKeepsTheFile)
{
    // The second code is in lower case with a space on each side, and still has to select the
    // Basque text.
    struct Case {
        std::string idioma;
        std::string question;
    } cases[] = {{"C", "El Fichero ya existe ¿Desea sobreescribirlo?"},
                 {" e ", "Fitxategi hau badago. Gainean idatzi nahi duzu?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idioma);
        const fs::path target = archives / "existe.XUQ";
        writeAll(target, "anterior");
        gestor.strIdioma = c.idioma;
        windows->guardar.push_back(target.string());
        // Drops the boxes of the previous round; otherwise the count of one below would fail for
        // the second language.
        testsupport::ui().clear();
        testsupport::ui().answerMessage(vb::No);
        std::string path;
        bool cancelled = false;
        EXPECT_TRUE(gestor.booSalvar(path, cancelled));
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(path, target.string());
        EXPECT_EQ(readAll(target), "anterior");
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
        EXPECT_EQ(testsupport::ui().boxes()[0].text, c.question);
        EXPECT_EQ(testsupport::ui().boxes()[0].title, "Ardenako Kontseilua");
        EXPECT_EQ(testsupport::ui().boxes()[0].style, vb::YesNo + vb::Question);
    }
}

// FALTA is registered but never written to the work folder, so the save fails after the user has
// agreed to overwrite. The old archive must survive that, so agreeing to the question may not by
// itself destroy it.
TEST_F(BackupTest, MissingRegisteredFileFailsAndLeavesTheOldArchive)
{
    writeAll(work / "DATOS", "x");
    gestor.booAgregarFichero("", "DATOS");
    gestor.booAgregarFichero("", "FALTA");
    const fs::path target = archives / "copia.XUQ";
    writeAll(target, "la copia de ayer");
    windows->guardar.push_back(target.string());
    // Answers are queued in the order the boxes come up: first the overwrite question, then the
    // compression error.
    testsupport::ui().answerMessage(vb::Yes);
    testsupport::ui().answerMessage(vb::OK);
    std::string path;
    bool cancelled = false;
    EXPECT_FALSE(gestor.booSalvar(path, cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(readAll(target), "la copia de ayer");
    EXPECT_EQ(snapshot(archives).size(), 1u);  // no temporary archive left
    EXPECT_EQ(testsupport::ui().boxes().back().text, "No se ha podido comprimir el fichero");
    EXPECT_EQ(testsupport::ui().boxes().back().title, "XUQ");
}

// The target does not exist yet, so there is no overwrite question and the single queued answer is
// for the error box.
TEST_F(BackupTest, MissingFileWithNoArchiveBeforeLeavesNone)
{
    gestor.booAgregarFichero("", "FALTA");
    windows->guardar.push_back((archives / "nueva.XUQ").string());
    testsupport::ui().answerMessage(vb::OK);
    std::string path;
    bool cancelled = false;
    EXPECT_FALSE(gestor.booSalvar(path, cancelled));
    EXPECT_TRUE(fs::is_empty(archives));
}

// The limits are the widths of the index fields, 30 for the sub-folder and 15 for the name. A
// refusal shows its message and registers nothing, which the empty collection after the loop
// confirms.
TEST_F(BackupTest, RegistrationRefusesNamesTheIndexCannotHold)
{
    // The first two cases are one character over, at 16 and 31. A separator inside the name is
    // refused with the same message as a sub-folder that climbs out of the work folder.
    struct Case {
        std::string sub;
        std::string name;
        std::string message;
    } cases[] = {
        {"", "DIECISEISLETRAS1", "El nombre del fichero 'DIECISEISLETRAS1' tiene más de 15 caracteres."},
        {std::string(31, 'c'), "DATOS", "La subcarpeta '" + std::string(31, 'c') + "' tiene más de 30 caracteres."},
        {"../fuera", "DATOS", "La copia de seguridad nombra un fichero fuera de la carpeta de trabajo."},
        {"", "a/b", "La copia de seguridad nombra un fichero fuera de la carpeta de trabajo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ui().answerMessage(vb::OK);
        EXPECT_FALSE(gestor.booAgregarFichero(c.sub, c.name));
        EXPECT_EQ(testsupport::ui().boxes().back().text, c.message);
        EXPECT_EQ(testsupport::ui().boxes().back().title, "Agregar fichero");
    }
    EXPECT_TRUE(gestor.colFicheros().empty());
    // Exactly 30 and 15 characters fill their fields and are still accepted.
    EXPECT_TRUE(gestor.booAgregarFichero(std::string(30, 'c'), "QUINCELETRAS123"));
    EXPECT_EQ(gestor.colFicheros().size(), 1u);
}

// A saved archive is the user's file, with the mode his files get.
TEST_F(BackupTest, TheArchiveGetsTheUsersUsualMode)
{
    writeAll(work / "DATOS", "guardado");
    gestor.booAgregarFichero("", "DATOS");
    windows->guardar.push_back((archives / "modo.XUQ").string());
    // Under mask 027 an ordinary 0666 file comes out as 0640, the permissions expected below. The
    // mask belongs to the whole process, so it is put back before the ASSERT, which would leave
    // the test at once on failure.
    const mode_t previous = ::umask(027);
    std::string path;
    bool cancelled = false;
    const bool saved = gestor.booSalvar(path, cancelled);
    ::umask(previous);
    ASSERT_TRUE(saved);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The second save must not pile its entries onto those of the first: both archives declare 120 + 2
// * 65 = 250 bytes before the data, and colCabeceras holds two entries each time.
TEST_F(BackupTest, TwoSavesEachListTheRegisteredFiles)
{
    writeAll(work / "UNO", "1");
    writeAll(work / "sub" / "Dos", "22");
    gestor.booAgregarFichero("", "UNO");
    gestor.booAgregarFichero("sub", "Dos");
    for (const char* name : {"a.XUQ", "b.XUQ"}) {
        windows->guardar.push_back((archives / name).string());
        std::string path;
        bool cancelled = false;
        ASSERT_TRUE(gestor.booSalvar(path, cancelled));
        const std::string archive = readAll(path);
        EXPECT_EQ(archive.substr(0, 10), "250       ");
        EXPECT_EQ(archive.substr(112, 6), "2     ");
        // The sub-folder and the name as registered, not in capitals.
        EXPECT_EQ(archive.substr(185, 3), "sub");
        // The second index line starts at 120 + 65 = 185, and its name field 30 further on, at
        // 215.
        EXPECT_EQ(archive.substr(215, 3), "Dos");
        ASSERT_EQ(gestor.colCabeceras().size(), 2u);
    }
}

}  // namespace

namespace {

TEST(BackupComponents, ManagerAndReportAreCreatedByName)
{
    backup::registerComponents();
    std::shared_ptr<clsGestorCopiaSeguridad> gestor;
    ASSERT_TRUE(platform::ComponentRegistry::createAs("Zendra.clsGestorCopiaSeguridad", gestor));
    EXPECT_EQ(gestor->strIdioma, "C");
    EXPECT_TRUE(gestor->objConversorBD);
    std::shared_ptr<ClsLLamarInforme> report;
    ASSERT_TRUE(platform::ComponentRegistry::createAs("Zendra.ClsLLamarInforme", report));
    EXPECT_TRUE(report->booAgregarConsultas("RESUMEN_DECLARANTES"));
    testsupport::ui().answerMessage(platform::vb::OK);
    // This name differs from the one already added only in its case, so it is refused as a
    // duplicate with a message, and the count stays at 1.
    EXPECT_FALSE(report->booAgregarConsultas("resumen_declarantes"));
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Agregar Consultas");
    EXPECT_EQ(report->colConsultas()->count(), 1);
}

}  // namespace
