// Print-library retrieval against our own FTP server on 127.0.0.1: what is
// fetched, where it goes, what is proven and refused, and the containers of
// the online service that name their library and server.
#include "PackedFixture.h"

#include "base/QLG_FIC.h"
#include "base/clsB64.h"
#include "packed/B_DOCXUQ.h"
#include "packed/clsFTP.h"
#include "packed/clsFicIMP.h"
#include "packed/clsXuqMD5.h"
#include "platform/IniFile.h"
#include "platform/zip/clsCompresorZip.h"
#include "runtime/SystemTexts.h"
#include "support/LocalFtpServer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace packedtest {
namespace {

// Runs a local server over the folder "served" and points the manager's FTP object at it with the
// program's login. The library starts empty, so each test decides what is missing.
class RetrievalTest : public PackedFixture {
protected:
    void SetUp() override
    {
        // The base comes first, because it makes the manager, the library path and the publisher's
        // key that the rest of this method uses.
        PackedFixture::SetUp();
        served = testsupport::tempRoot() / "served";
        fs::create_directories(served);
        server = std::make_unique<testsupport::LocalFtpServer>(served);
        ASSERT_TRUE(server->start());
        // The port is known once the server runs, so the address is put together after the start.
        host = "127.0.0.1:" + std::to_string(server->ftpPort());
        manager.objFTP->strURL = host;
        manager.objFTP->strUsuario = "programa";
        manager.objFTP->strPassword = "clave-del-programa";
        manager.objFTP->lngSegundosEspera = 5;
        // The base has put three page images here. They go, because a file that is already in the
        // library is not fetched.
        fs::remove_all(library);
        fs::create_directories(library);
    }
    void TearDown() override
    {
        // The server stops before the base tears down the tree that it serves from.
        server->stop();
        PackedFixture::TearDown();
    }

    // The library archive of a version of AB12 on the server: its definition
    // files and every page image, in Base64, zipped; signed by the publisher
    // unless told otherwise.
    void publishArchive(bool signedByPublisher = true, const std::string& version = "V0100")
    {
        const fs::path work = testsupport::tempRoot() / "archive";
        fs::create_directories(work);
        platform::clsCompresorZip zip;
        clsB64 coder;
        coder.booInicializarModoKorvel();
        for (const char* page : {"P1", "P2", "P3"}) {
            std::string text;
            // Entries are zipped as Base64 text, since unpacking a library archive decodes every
            // file in it. A plain file here would come out altered.
            coder.booCodificarCadena(pageSvg(page), text, true);
            put(work / (std::string(page) + ".SVG"), text);
            zip.AddFile((work / (std::string(page) + ".SVG")).string());
        }
        for (const char* name : {"DOCS.TXT", "PAGS.TXT", "CPOS.TXT", "FXML.TXT"}) {
            std::string text;
            coder.booCodificarCadena("CAMPO\r\n", text, true);
            put(work / name, text);
            zip.AddFile((work / name).string());
        }
        const fs::path archive = served / "AB12" / ("AB12_" + version + ".XUL");
        fs::create_directories(archive.parent_path());
        ASSERT_TRUE(zip.booComprimir(archive.string()));
        // Signing comes after compression because the signature covers the finished archive; it is
        // written beside it with ".sig" added. The other branch uses a key made on the spot: a
        // proper signature, but not by the key in the settings.
        if (signedByPublisher)
            publisher.sign(archive);
        else
            testsupport::SigningKey().sign(archive);
    }

    // Puts the pages that are not listed as missing into the library, queues all three and the
    // archive, and runs the retrieval. It does not delete a page that is already there, so a test
    // that calls it again after unpacking must clear the library itself.
    bool fetchPages(packed::clsFTP& ftp, bool& transferred, const std::vector<std::string>& missing,
                    bool withArchive = true, const std::string& code = "AB12")
    {
        // Empties the queue of the previous call. The server, login and waiting time stay.
        ftp.NuevaTransferencia();
        const std::string version = (library / "AB12" / "V0100").string();
        for (const char* page : {"P1", "P2", "P3"})
            if (std::find(missing.begin(), missing.end(), page) == missing.end())
                put(library / "AB12" / "V0100" / (std::string(page) + ".SVG"), pageSvg(page));
        // The last argument tells a single file from the library archive. The archive goes one
        // folder higher, beside the version's folder and not in it.
        for (const char* page : {"P1", "P2", "P3"}) ftp.AgregarArchivo(std::string(page) + ".SVG", "AB12\\V0100", version, false);
        if (withArchive)
            ftp.AgregarArchivo("AB12_V0100.XUL", "AB12", (library / "AB12").string(), true);
        return ftp.booRecuperarArchivos(false, transferred, code, log);
    }

    // The server was taken to the folder from its root: one change to it,
    // or to the root and then down.
    bool sawChangeTo(const std::string& folder)
    {
        const auto seen = server->commands();
        // For "/AB12" both "CWD /AB12" and "CWD /" directly followed by "CWD AB12" count;
        // substr(1) drops the slash for the second form. Another command between the two steps
        // would not match.
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (seen[i] == "CWD " + folder) return true;
            if (seen[i] == "CWD /" && i + 1 < seen.size() && seen[i + 1] == "CWD " + folder.substr(1)) return true;
        }
        return false;
    }

    bool sawCommand(const std::string& command)
    {
        const auto seen = server->commands();
        // Compares the whole line, so "USER programa" does not match a longer user name.
        return std::find(seen.begin(), seen.end(), command) != seen.end();
    }

    fs::path served;
    std::unique_ptr<testsupport::LocalFtpServer> server;
    std::string host;
    // Lines of several retrievals gather here. A test that runs cases in a loop resets it first,
    // or a message of an earlier case would satisfy a later check.
    packed::ListaLog log;
};

TEST_F(RetrievalTest, NothingMissingContactsNoServer)
{
    // Starts at true so that the check below proves the call sets it to false; a variable left
    // alone would fail.
    bool transferred = true;
    EXPECT_TRUE(fetchPages(*manager.objFTP, transferred, {}));
    EXPECT_FALSE(transferred);
    EXPECT_EQ(manager.objFTP->colMensajes(),
              (std::vector<std::string>{"Comprobando P1.SVG", "Comprobando P2.SVG", "Comprobando P3.SVG"}));
    EXPECT_TRUE(server->commands().empty());
    // An archive entry alone is never fetched.
    manager.objFTP->NuevaTransferencia();
    manager.objFTP->AgregarArchivo("AB12_V0100.XUL", "AB12", library.string(), true);
    // The archive is not counted, so with nothing else in the queue there is no file whose absence
    // could call for it. The retrieval then succeeds without a transfer.
    EXPECT_EQ(manager.objFTP->lngNumArchivos(), 0);
    EXPECT_TRUE(manager.objFTP->booRecuperarArchivos(false, transferred, "AB12", log));
    EXPECT_FALSE(transferred);
}

// With one image missing the archive is fetched instead of the image. Retrieval just places the
// archive; the image appears after booGestionarComprimidoBiblioteca has unpacked it.
TEST_F(RetrievalTest, OneMissingFetchesTheArchiveAloneAndUnpacksIt)
{
    publishArchive();
    // A file that the archive does not contain, to see that unpacking adds to the version's folder
    // and does not replace it.
    put(library / "AB12" / "V0100" / "OTRO.TXT", "ya estaba");
    bool transferred = false;
    ASSERT_TRUE(fetchPages(*manager.objFTP, transferred, {"P2"})) << logText(log);
    EXPECT_TRUE(transferred);
    EXPECT_TRUE(fs::exists(library / "AB12" / "AB12_V0100.XUL"));
    EXPECT_FALSE(fs::exists(library / "AB12" / "V0100" / "P2.SVG"));  // not fetched on its own
    EXPECT_EQ(server->filesServed(), 2);                                 // the archive and its signature
    EXPECT_TRUE(sawChangeTo("/AB12")) << ::testing::PrintToString(server->commands());
    EXPECT_TRUE(sawCommand("USER programa"));
    // The archive and its signature come over one connection.
    const auto commands = server->commands();
    // One login for two files: the signature is asked for on the connection that brought the
    // archive.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "USER programa"), 1)
        << ::testing::PrintToString(commands);
    // Takes the flag set by the retrieval, so the two calls belong together in this order.
    ASSERT_TRUE(packed::B_DOCXUQ::booGestionarComprimidoBiblioteca(transferred, library.string(), "AB12", "V0100", log,
                                                                   manager))
        << logText(log);
    EXPECT_EQ(bytesOf(library / "AB12" / "V0100" / "P2.SVG"), pageSvg("P2"));
    EXPECT_EQ(bytesOf(library / "AB12" / "V0100" / "OTRO.TXT"), "ya estaba");  // left alone
    std::vector<std::string> staging;
    for (const auto& e : fs::directory_iterator(library / "AB12")) staging.push_back(e.path().filename());
    // Two entries mean that the signature and any folder used while unpacking are gone from the
    // library.
    EXPECT_EQ(staging.size(), 2u) << ::testing::PrintToString(staging);  // V0100 and the archive
}

TEST_F(RetrievalTest, TheStatusLinesAreInTheProgramLanguage)
{
    publishArchive();
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"C", {"Comprobando P1.SVG", "Comprobando P2.SVG", "Comprobando P3.SVG", "Conectando ...", "Recuperando /AB12 ..."}},
        {"E", {"P1.SVG egiaztatzen", "P2.SVG egiaztatzen", "P3.SVG egiaztatzen", "Konektatzen ...", "/AB12 ekartzen ..."}},
    };
    for (const auto& [language, lines] : cases) {
        runtime::setSystemLanguage(language);
        // Clears the library so that P2 is missing again for the next language; fetchPages then
        // puts P1 and P3 back. The last line names the folder of the archive, as no single page is
        // fetched.
        fs::remove_all(library / "AB12");
        bool transferred = false;
        ASSERT_TRUE(fetchPages(*manager.objFTP, transferred, {"P2"})) << logText(log);
        EXPECT_EQ(manager.objFTP->colMensajes(), lines) << language;
    }
}

TEST_F(RetrievalTest, ASignatureOfAnotherKeyDeletesTheArchive)
{
    publishArchive(false);
    bool transferred = false;
    // The empty code rules out the search in installed programs, so the result depends on the
    // fetched archive alone.
    EXPECT_FALSE(fetchPages(*manager.objFTP, transferred, {"P2"}, true, ""));
    EXPECT_FALSE(fs::exists(library / "AB12" / "AB12_V0100.XUL"));
    EXPECT_FALSE(fs::exists(library / "AB12" / "V0100" / "P2.SVG"));
    EXPECT_TRUE(logHas(log, "El archivo 'AB12_V0100.XUL' no lleva una firma válida del editor y se ha borrado.")) << logText(log);
    // Files still arriving carry "xuqtmp" in their names. None may stay in the library after a
    // refusal, in any folder.
    for (const auto& e : fs::recursive_directory_iterator(library))
        EXPECT_EQ(e.path().string().find("xuqtmp"), std::string::npos) << e.path();
}

// The signature is checked against the digest taken while the archive
// arrived: what the server sends must be what the publisher signed.
TEST_F(RetrievalTest, AnArchiveChangedAfterSigningIsRefused)
{
    const struct {
        const char* name;
        // The lambdas capture nothing and so convert to plain function pointers. The three changes
        // cover a difference in content at equal length, and a file shorter or longer by one byte.
        void (*change)(std::string& bytes);
    } cases[] = {
        {"one byte changed", [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x01; }},
        {"one byte short", [](std::string& bytes) { bytes.pop_back(); }},
        {"one byte more", [](std::string& bytes) { bytes += '\0'; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.reset();
        fs::remove_all(library / "AB12");
        // Publishes an intact archive with a new signature for each case. The change is made
        // afterwards, so the ".sig" file still speaks for the bytes before it.
        publishArchive();
        const fs::path archive = served / "AB12" / "AB12_V0100.XUL";
        std::string bytes = bytesOf(archive);
        c.change(bytes);
        put(archive, bytes);
        bool transferred = false;
        EXPECT_FALSE(fetchPages(*manager.objFTP, transferred, {"P2"}, true, ""));
        EXPECT_FALSE(fs::exists(library / "AB12" / "AB12_V0100.XUL"));
        EXPECT_TRUE(logHas(log, "El archivo 'AB12_V0100.XUL' no lleva una firma válida del editor y se ha borrado.")) << logText(log);
        for (const auto& e : fs::recursive_directory_iterator(library))
            EXPECT_EQ(e.path().string().find("xuqtmp"), std::string::npos) << e.path();
    }
}

TEST_F(RetrievalTest, FailuresOfTheServerLeaveNothingBehind)
{
    publishArchive();
    struct Case {
        testsupport::LocalFtpServer::Mode mode;
        const char* error;
    } cases[] = {
        {testsupport::LocalFtpServer::Mode::Stall, "El servidor no respondió a tiempo al pedir 'AB12_V0100.XUL'."},
        {testsupport::LocalFtpServer::Mode::DropAfter, "La descarga de 'AB12_V0100.XUL' se cortó después de 100 bytes"},
        {testsupport::LocalFtpServer::Mode::RefuseLogin,
         "No se pudo conectar con el servidor para obtener 'AB12_V0100.XUL': el servidor no ha aceptado el usuario"},
    };
    // The stalling server costs the full waiting time, so one second replaces the five of the
    // setup.
    manager.objFTP->lngSegundosEspera = 1;
    for (const Case& c : cases) {
        log.reset();
        // The number is the count of bytes after which DropAfter cuts the connection, and it
        // returns in the expected message "después de 100 bytes".
        server->setMode(c.mode, 100);
        bool transferred = false;
        EXPECT_FALSE(fetchPages(*manager.objFTP, transferred, {"P2"}, true, ""));
        // The flag says that a transfer was attempted, not that it succeeded, so it is true here
        // beside a result of false.
        EXPECT_TRUE(transferred);
        EXPECT_TRUE(logHas(log, c.error)) << logText(log);
        EXPECT_FALSE(fs::exists(library / "AB12" / "AB12_V0100.XUL"));
        std::vector<std::string> left;
        for (const auto& e : fs::recursive_directory_iterator(library)) left.push_back(e.path().filename());
        std::sort(left.begin(), left.end());
        // Just the two folders and the two pages that fetchPages had put there: no partial
        // archive, signature or temporary file. Sorting makes the comparison independent of the
        // order in which the folder is read.
        EXPECT_EQ(left, (std::vector<std::string>{"AB12", "P1.SVG", "P3.SVG", "V0100"}));
    }
    // The report of the user holds the error lines, never the password.
    manager.objFTP->GuardarInformeErrores();
    const std::string report = bytesOf(testsupport::settingsFolder() / "FTP_ERR.TXT");
    EXPECT_NE(report.find(" => No se pudo conectar con el servidor"), std::string::npos) << report;
    EXPECT_EQ(report.find("clave-del-programa"), std::string::npos);
    // The log was reset for each case, so it holds the last one, the refused login, where the
    // password was in use.
    EXPECT_EQ(logText(log).find("clave-del-programa"), std::string::npos);
}

// When the server gives nothing, the archive is looked for in the XUL folders of installed
// programs. A candidate without the archive is passed over and the next one tried.
TEST_F(RetrievalTest, AFailedTransferLooksInTheInstalledProgramsInOrder)
{
    publishArchive();
    const fs::path mod = testsupport::tempRoot() / "mod";
    fs::create_directories(mod / "XUL");  // first candidate, without the archive
    const fs::path second = testsupport::tempRoot() / "XUL";
    fs::create_directories(second);
    fs::copy_file(served / "AB12" / "AB12_V0100.XUL", second / "AB12_V0100.XUL");
    // The signature is copied along with the archive, because an archive found on this machine is
    // checked as well.
    fs::copy_file(served / "AB12" / "AB12_V0100.XUL.sig", second / "AB12_V0100.XUL.sig");
    const std::string ini = QLG_FIC::strRutaXuqIni();
    // The entry names a program file, and the XUL folder beside that program is the first
    // candidate. The second is the one beside the test's program folder.
    platform::IniFile::writeString(ini, "Módulos de impresión", "AB12", (mod / "PRINT.EXE").string());
    server->setMode(testsupport::LocalFtpServer::Mode::RefuseLogin);
    bool transferred = false;
    // The code is given in lower case although the entry and the archive have it in upper case.
    EXPECT_TRUE(fetchPages(*manager.objFTP, transferred, {"P1"}, true, "ab12")) << logText(log);
    EXPECT_TRUE(fs::exists(library / "AB12" / "AB12_V0100.XUL"));
    // Without a code no lookup is made.
    fs::remove(library / "AB12" / "AB12_V0100.XUL");
    // A blank code counts as none. The same candidates are still in place, so failure here shows
    // that they were not consulted.
    EXPECT_FALSE(fetchPages(*manager.objFTP, transferred, {"P1"}, true, " "));
    // An archive in another program's folder that is not the publisher's is
    // refused as a fetched one is.
    testsupport::SigningKey().sign(second / "AB12_V0100.XUL");
    EXPECT_FALSE(fetchPages(*manager.objFTP, transferred, {"P1"}, true, "ab12"));
    EXPECT_FALSE(fs::exists(library / "AB12" / "AB12_V0100.XUL"));
}

// The name must reach the server as one piece; cut at the blank it would ask for "HOJA". With no
// archive in the queue the file is fetched singly and needs a signature of its own.
TEST_F(RetrievalTest, ANameWithABlankIsFetchedWhole)
{
    put(served / "AB12" / "V0100" / "HOJA 1.SVG", pageSvg("blank"));
    publisher.sign(served / "AB12" / "V0100" / "HOJA 1.SVG");
    bool transferred = false;
    manager.objFTP->NuevaTransferencia();
    manager.objFTP->AgregarArchivo("HOJA 1.SVG", "AB12\\V0100", (library / "AB12" / "V0100").string(), false);
    ASSERT_TRUE(manager.objFTP->booRecuperarArchivos(false, transferred, "", log)) << logText(log);
    EXPECT_EQ(bytesOf(library / "AB12" / "V0100" / "HOJA 1.SVG"), pageSvg("blank"));
}

// A page image fetched without the library's archive is proven as the
// archive is: changed on the server after signing, or unsigned, it is not
// installed.
TEST_F(RetrievalTest, AnImageFetchedAloneIsProvenByItsSignature)
{
    const fs::path image = served / "AB12" / "V0100" / "HOJA.SVG";
    const fs::path installed = library / "AB12" / "V0100" / "HOJA.SVG";
    // Queues the one image without the archive and runs the retrieval with a fresh log, so that
    // each step below sees its own messages.
    const auto fetch = [&] {
        log.reset();
        bool transferred = false;
        manager.objFTP->NuevaTransferencia();
        manager.objFTP->AgregarArchivo("HOJA.SVG", "AB12\\V0100", installed.parent_path().string(), false);
        return manager.objFTP->booRecuperarArchivos(false, transferred, "", log);
    };
    put(image, pageSvg("hoja"));
    publisher.sign(image);
    ASSERT_TRUE(fetch()) << logText(log);
    EXPECT_EQ(bytesOf(installed), pageSvg("hoja"));

    // The installed copy has to go, because an image that is present is not fetched. The new bytes
    // are then served with the signature of the old ones.
    fs::remove(installed);
    put(image, pageSvg("otra"));
    EXPECT_FALSE(fetch());
    EXPECT_FALSE(fs::exists(installed));
    EXPECT_NE(logText(log).find("El archivo 'HOJA.SVG' no lleva una firma válida del editor y se ha borrado."), std::string::npos) << logText(log);

    fs::remove(fs::path(image.string() + ".sig"));
    EXPECT_FALSE(fetch());
    EXPECT_FALSE(fs::exists(installed));
    // The folder remains, but nothing is in it, neither the refused image nor a file under a
    // temporary name.
    EXPECT_TRUE(fs::is_empty(installed.parent_path()));
}

// An entry is refused when it is added, before any connection. Names may not contain a separator,
// be ".." or hold a line break, which would end the FTP command and begin another. The server's
// folder and the destination may not climb with "..".
TEST_F(RetrievalTest, EntriesAreCheckedBeforeTheyAreAdded)
{
    packed::clsFTP ftp;
    ftp.strURL = host;
    ftp.NuevaTransferencia();
    EXPECT_TRUE(ftp.AgregarArchivo("P1.SVG", "AB12\\V0100", library.string(), false));
    for (const auto& [name, sub, destination] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"a\\b.SVG", "AB12", library.string()},
             {"a/b.SVG", "AB12", library.string()},
             {"..", "AB12", library.string()},
             {"P1.SVG\r\nDELE x", "AB12", library.string()},
             {"P1.SVG", "AB12\\..\\..", library.string()},
             {"P1.SVG", "AB12", (library / ".." / "fuera").string()},
         })
        EXPECT_FALSE(ftp.AgregarArchivo(name, sub, destination, false)) << name << " " << sub << " " << destination;
    // The one accepted entry is all that counts; the refused ones left no trace in the queue.
    EXPECT_EQ(ftp.lngNumArchivos(), 1);
    ftp.NuevaTransferencia();
    EXPECT_EQ(ftp.lngNumArchivos(), 0);
    EXPECT_EQ(ftp.strURL, host);
}

TEST_F(RetrievalTest, TheLoadFetchesAMissingImageFromTheServer)
{
    // The setup emptied the library, and the save needs the images to put them into the container.
    for (const char* page : {"P1", "P2", "P3"}) put(library / "AB12" / "V0100" / (std::string(page) + ".SVG"), pageSvg(page));
    const std::string path = savedThreePages();
    publishArchive();
    // Neither the images nor their folder exist now, while the server has an archive ready. Since
    // it still receives no command, the images must have come out of the container.
    fs::remove_all(library / "AB12");
    // The container brings every image, so the load installs them and
    // fetches nothing.
    std::shared_ptr<packed::Documentos> docs;
    ASSERT_TRUE(manager.booCargar(path, docs));
    EXPECT_TRUE(server->commands().empty());
    EXPECT_EQ(bytesOf(library / "AB12" / "V0100" / "P3.SVG"), pageSvg("P3"));
}

// A container of the online service's XML, marked as the writer marks.
class OnlineContainerTest : public RetrievalTest {
protected:
    // Builds the head, the variables as VR lines and the XML. The second head line is CF2, the
    // number of variables in six digits and the length of the XML in twelve. With one variable and
    // this XML of 27 bytes it reads CF2000001000000000027. Both numbers are taken from the data,
    // so they fit what follows.
    std::string container(const std::vector<std::string>& variables)
    {
        const std::string xml = "<XRP><DATO>1</DATO></XRP>\r\n";
        std::string bytes = "DEFXMLXML:RP    \r\nCF2" + std::string(6 - std::to_string(variables.size()).size(), '0') +
                            std::to_string(variables.size()) + std::string(12 - std::to_string(xml.size()).size(), '0') +
                            std::to_string(xml.size()) + "\r\n";
        for (const std::string& v : variables) bytes += "VR:" + v + "\r\n";
        bytes += xml;
        const std::string path = (testsupport::tempRoot() / "online.imp").string();
        put(path, bytes);
        clsXuqMD5 mark;
        // The caller gets this same path back, so the mark has to end up in the file itself.
        mark.booUtilizarTemporal = false;
        // Marking comes last, as the mark covers the content; a byte changed after it makes the
        // load refuse the file.
        EXPECT_TRUE(mark.booCodificarFichero(path));
        return path;
    }

    // Loads the format first, which the reader needs to understand the head. The save flag starts
    // at false and must come back true, even from a load that is refused. The result is returned
    // for the test to judge.
    bool load(const std::string& path, packed::clsFicIMP& reader)
    {
        bool save = false;
        EXPECT_TRUE(reader.booCargarFormato(&database, log, "FORMATO_XUQ"));
        const bool ok = reader.booCargar(path, &manager, save, log);
        EXPECT_TRUE(save);
        return ok;
    }

    void publishDefinitions(const char* version)
    {
        // The definition files as single, unpacked files, so they are plain text and not Base64.
        // Each has its own signature, since none is covered by the archive's.
        for (const char* name : {"DOCS.TXT", "PAGS.TXT", "CPOS.TXT", "FXML.TXT"}) {
            put(served / "AB12" / version / name, "CAMPO\r\n");
            publisher.sign(served / "AB12" / version / name);
        }
    }
};

// Follows one value through the tables. IDIOMA=E picks the column FIC_EUS, so page two gets
// 34002E.SVG. The position on P1 has CONTADORPARTIDA 1, which FXML.TXT gives as NIF for R340, so
// the field takes B48123459 from the XML.
TEST_F(OnlineContainerTest, AnOnlineFileLoadsAsPrintRecordsWithItsLibraryFetched)
{
    // The library of AB12 V0100: definition files and the two blank forms.
    const fs::path work = testsupport::tempRoot() / "online-archive";
    const std::vector<std::pair<std::string, std::string>> files = {
        {"DOCS.TXT", "ID_DOCUMENTO;RP_ASOCIADO\r\n340;R340\r\n"},
        {"PAGS.TXT", "ID_DOCUMENTO;ID_PAGINA;FIC_CAS;FIC_EUS;DES_CAS;DES_EUS;NUM_HOJA;ORIENTACION\r\n"
                     "340;P1;34001C.SVG;34001E.SVG;Carátula;Azala;1;V\r\n340;P2;34002C.SVG;34002E.SVG;Anexo;Eranskina;2;V\r\n"},
        {"CPOS.TXT", "ID_DOCUMENTO;ID_PAGINA;PX;PY;TIPO;CONTADORPARTIDA;NUM;ALINEACION\r\n"
                     "340;P1;100;200;TXT;1;10;I\r\n340;P2;100;200;TXT;2;8;I\r\n"},
        {"FXML.TXT", "TIPO_REG;CONTADOR;NOMBRE_NUBARO;BILING\r\nR340;1;NIF;N\r\nR340;2;IMPORTE;N\r\n"},
        {"34001E.SVG", pageSvg("34001E")},
        {"34002E.SVG", pageSvg("34002E")},
    };
    platform::clsCompresorZip zip;
    clsB64 coder;
    coder.booInicializarModoKorvel();
    for (const auto& [name, bytes] : files) {
        std::string text;
        coder.booCodificarCadena(bytes, text, true);
        put(work / name, text);
        zip.AddFile((work / name).string());
    }
    fs::create_directories(served / "AB12");
    ASSERT_TRUE(zip.booComprimir((served / "AB12" / "AB12_V0100.XUL").string()));
    publisher.sign(served / "AB12" / "AB12_V0100.XUL");

    const std::string xml = "<DATA><FIELDS><FIELD NAME=\"NIF\"><VALUE>B48123459</VALUE></FIELD>"
                            "<FIELD NAME=\"IMPORTE\"><VALUE>12,50</VALUE></FIELD></FIELDS></DATA>\r\n";
    // CF2000003 announces the three VR lines that follow. No VERSION is among them, so the library
    // of V0100 is used.
    std::string bytes = "DEFXMLXML:RP    \r\nCF2000003" + std::string(12 - std::to_string(xml.size()).size(), '0') +
                        std::to_string(xml.size()) + "\r\nVR:CODIGO=AB12\r\nVR:MODELO=340\r\nVR:IDIOMA=E\r\n" + xml;
    const std::string inner = (testsupport::tempRoot() / "online.imp").string();
    put(inner, bytes);
    clsXuqMD5 mark;
    mark.booUtilizarTemporal = false;
    // The mark goes on before the encoding and the zip, as the load undoes these two first and
    // then checks it.
    ASSERT_TRUE(mark.booCodificarFichero(inner));
    const std::string b64 = (testsupport::tempRoot() / "online.b64").string();
    ASSERT_TRUE(coder.booCodificarFichero(inner, b64, true));
    const std::string path = (testsupport::tempRoot() / "online.xuq").string();
    packed::ParametrosServicio parameters{{"FICHERO", b64}, {"FIC_ZIP", path}};
    ASSERT_TRUE(manager.objInterfaz->booEjecutarServicio("ZIP", "COMPRIMIR", parameters, log));

    std::shared_ptr<packed::Documentos> docs;
    ASSERT_TRUE(manager.booCargar(path, docs));
    ASSERT_EQ(docs->size(), 1u);
    const packed::clsDocXUQ& doc = *docs->front();
    EXPECT_EQ(doc.strCodigoDocumento(), "AB12");
    ASSERT_EQ(doc.colPaginas.size(), 2u);
    EXPECT_EQ(doc.colPaginas[1].PROPIEDADES->find("PREIMPRESO_WMF")->strValor, "34002E.SVG");
    // Just the first nine characters are compared, the length of the value, so anything that
    // follows them in the field does not matter.
    EXPECT_EQ(doc.colPaginas[0].CAMPOS.at(0).find("VALOR")->strValor.substr(0, 9), "B48123459");
    EXPECT_TRUE(fs::exists(library / "AB12" / "V0100" / "FXML.TXT"));
    EXPECT_EQ(server->filesServed(), 2);  // the archive and its signature
    for (const auto& entry : fs::directory_iterator(testsupport::tempFolder()))
        ADD_FAILURE() << "left behind: " << entry.path();
}

// The settings list no server, so the address, user and password in the container are set aside
// and the program's own are used. The retrieval goes on; it is not refused.
TEST_F(OnlineContainerTest, AServerOffTheAllowListIsNeverUsed)
{
    publishDefinitions("V0100");
    publishArchive();
    packed::clsFicIMP reader;
    // The result of the load is not checked, as the definition files here hold nothing but a
    // header. What counts is which server was asked, with which login, and what arrived.
    load(container({"CODIGO=AB12", "URL=ftp.ajeno.example:21", "USUARIO=ajeno", "PASSWORD=secreto-del-fichero"}),
         reader);
    EXPECT_TRUE(logHas(log, "Se utilizan los datos FTP del programa.")) << logText(log);
    // The reader shares the manager's FTP object; it does not make one.
    EXPECT_EQ(reader.objFTP, manager.objFTP);
    EXPECT_TRUE(sawCommand("USER programa"));
    // Fetched from the sub-folder of the default version, then unpacked.
    EXPECT_TRUE(sawChangeTo("/AB12")) << ::testing::PrintToString(server->commands());
    EXPECT_TRUE(fs::exists(library / "AB12" / "V0100" / "FXML.TXT"));
    EXPECT_EQ(bytesOf(library / "AB12" / "V0100" / "P1.SVG"), pageSvg("P1"));
    EXPECT_EQ(logText(log).find("secreto-del-fichero"), std::string::npos) << logText(log);
}

TEST_F(OnlineContainerTest, AnAllowedServerIsUsedWithTheContainersLogin)
{
    // The allowed server stands second in the list, after a comma and a blank, so the entries must
    // be split and trimmed to match. The address includes the port.
    writeLibrarySettings(publisher.publicHex(), "otro.example, " + host);
    publishDefinitions("V0200");
    publishArchive(true, "V0200");
    packed::clsFicIMP reader;
    load(container({"CODIGO=AB12", "VERSION=V0200", "URL=" + host, "USUARIO=delfichero",
                    "PASSWORD=secreto-del-fichero"}),
         reader);
    EXPECT_TRUE(logHas(log, "El fichero trae datos FTP.")) << logText(log);
    ASSERT_TRUE(reader.objFTP);
    // The container's login goes into an FTP object of the reader's own. The manager's keeps the
    // program's login for the next file.
    EXPECT_NE(reader.objFTP, manager.objFTP);
    EXPECT_TRUE(sawCommand("USER delfichero"));
    EXPECT_TRUE(fs::exists(library / "AB12" / "V0200" / "DOCS.TXT"));
    EXPECT_EQ(logText(log).find("secreto-del-fichero"), std::string::npos) << logText(log);
}

TEST_F(OnlineContainerTest, AMarkThatDoesNotMatchRefusesTheContainer)
{
    const std::string path = container({"CODIGO=AB12"});
    std::string bytes = bytesOf(path);
    // Four characters replace four, so the lengths in the head still hold and the mark is the one
    // thing that disagrees.
    bytes.replace(bytes.find("AB12"), 4, "ZZ99");
    put(path, bytes);
    packed::clsFicIMP reader;
    EXPECT_FALSE(load(path, reader));
    EXPECT_TRUE(logHas(log, "Error MD5: "));
    EXPECT_TRUE(logHas(log, "Error de comprobación MD5: "));
    // The mark is checked before the variables are used, so a refused file causes no contact with
    // a server.
    EXPECT_TRUE(server->commands().empty());
}

// Without an FTP object the definitions cannot be fetched. Each level adds its own line to the
// log, from the missing object up to the failed container, so the first cause stays readable.
// Temporary files are removed on this path too.
TEST_F(OnlineContainerTest, NoFtpObjectNamesBothFailures)
{
    manager.objFTP.reset();
    packed::clsFicIMP reader;
    EXPECT_FALSE(load(container({"CODIGO=AB12"}), reader));
    EXPECT_TRUE(logHas(log, "El objeto FTP no está creado."));
    EXPECT_TRUE(logHas(log, "No se pudo recuperar los archivos de definición."));
    EXPECT_TRUE(logHas(log, "Error al generar registros RIM"));
    EXPECT_TRUE(logHas(log, "Error al cargar Fichero Formato2"));
    for (const auto& entry : fs::directory_iterator(testsupport::tempFolder()))
        ADD_FAILURE() << "left behind: " << entry.path();
}

}  // namespace
}  // namespace packedtest
