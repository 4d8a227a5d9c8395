/*
 * Runs UrlDownload against a local server that speaks FTP and HTTP and can be told to refuse,
 * stall, cut off or redirect, then checks the status, the byte count and the bytes delivered. The
 * fixture serves one file of 100000 bytes, and its fetch helper collects what the receiver is
 * given. The tests of failure texts and of address rules that need no transfer stand in suites of
 * their own, without the server.
 */
#include "platform/net/UrlDownload.h"

#include "support/LocalFtpServer.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using platform::DownloadStatus;

class UrlDownloadTest : public ::testing::Test {
protected:
    // The folder and the file must exist before the server starts answering. A failed assertion
    // here makes GoogleTest skip the test body, so no test runs against a server that did not
    // start.
    void SetUp() override
    {
        std::filesystem::create_directories(testsupport::tempRoot() / "served" / "dir");
        std::ofstream(served("dir/Paquete.bin"), std::ios::binary) << std::string(100000, 'x');
        ASSERT_TRUE(server.start());
    }
    void TearDown() override { server.stop(); }
    std::string served(const std::string& name) const { return (testsupport::tempRoot() / "served" / name).string(); }

    platform::DownloadOutcome fetch(const std::string& address, platform::DownloadLimits limits = {})
    {
        // Clearing first means received holds the bytes of the latest call only, even when a test
        // fetches several times or the transfer fails before any data arrives.
        received.clear();
        return platform::UrlDownload().fetch(address, limits, [&](const char* data, std::size_t size) {
            received.append(data, size);
            // Returning true asks for the transfer to go on; false ends it with the status
            // Stopped.
            return true;
        });
    }

    testsupport::LocalFtpServer server{testsupport::tempRoot() / "served"};
    std::string received;
};

TEST_F(UrlDownloadTest, FetchesByPassiveFtpAndByHttp)
{
    for (const std::string& address : {server.ftpUrl("dir/Paquete.bin"), server.httpUrl("dir/Paquete.bin")}) {
        const platform::DownloadOutcome outcome = fetch(address);
        EXPECT_EQ(outcome.status, DownloadStatus::Complete) << address << " " << outcome.reason;
        EXPECT_EQ(outcome.bytes, 100000);
        EXPECT_EQ(received, std::string(100000, 'x'));
    }
}

TEST_F(UrlDownloadTest, MissingFileIsNotFoundAndRefusedLoginCannotBeOpened)
{
    EXPECT_EQ(fetch(server.ftpUrl("dir/Otro.bin")).status, DownloadStatus::NotFound);
    EXPECT_EQ(fetch(server.httpUrl("dir/Otro.bin")).status, DownloadStatus::NotFound);
    server.setMode(testsupport::LocalFtpServer::Mode::RefuseLogin);
    EXPECT_EQ(fetch(server.ftpUrl("dir/Paquete.bin")).status, DownloadStatus::CannotOpen);
    // Each fetch empties received, so this speaks for the refused login alone and not for the two
    // missing files before it.
    EXPECT_TRUE(received.empty());
}

TEST_F(UrlDownloadTest, RedirectionIsNotTakenForTheFile)
{
    server.setMode(testsupport::LocalFtpServer::Mode::Redirect);
    EXPECT_EQ(fetch(server.httpUrl("dir/Paquete.bin")).status, DownloadStatus::Redirected);
    // Whatever body comes with the redirection must not reach the receiver, or it could be saved
    // as if it were the requested file.
    EXPECT_TRUE(received.empty());
}

// What the user reads of each end of a transfer: what happened, to which
// file, in both languages, never libcurl's English.
TEST_F(UrlDownloadTest, EveryFailureIsToldWithItsFileInBothLanguages)
{
    using Mode = testsupport::LocalFtpServer::Mode;
    // Each row sets up one failure and gives the text expected in each language. The texts are
    // searched for, not compared whole, so a row may hold just part of a sentence. A maxBytes of
    // -1 sets no limit, and dropAfter matters in the DropAfter row.
    const struct {
        Mode mode;
        std::int64_t dropAfter;
        std::int64_t maxBytes;
        const char* file;
        const char* castilian;
        const char* basque;
    } cases[] = {
        {Mode::Normal, 0, -1, "dir/Otro.bin", "El servidor no tiene el archivo 'Otro.bin'.",
         "Zerbitzariak ez du 'Otro.bin' fitxategia."},
        {Mode::RefuseLogin, 0, -1, "dir/Paquete.bin", "no ha aceptado el usuario o la contraseña",
         "ez ditu erabiltzailea edo pasahitza onartu"},
        {Mode::Stall, 0, -1, "dir/Paquete.bin", "El servidor no respondió a tiempo al pedir 'Paquete.bin'.",
         "Zerbitzariak ez du garaiz erantzun 'Paquete.bin' eskatzean."},
        {Mode::DropAfter, 5000, -1, "dir/Paquete.bin", "La descarga de 'Paquete.bin' se cortó después de",
         "'Paquete.bin' fitxategiaren deskarga eten egin da"},
        {Mode::Normal, 0, 99999, "dir/Paquete.bin", "El archivo 'Paquete.bin' es mayor de lo admitido",
         "'Paquete.bin' fitxategia onartutakoa baino handiagoa da"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.castilian);
        server.setMode(c.mode, c.dropAfter);
        platform::DownloadLimits limits;
        // One second keeps the stalled row short.
        limits.stallSeconds = 1;
        limits.maxBytes = c.maxBytes;
        const platform::DownloadOutcome outcome = fetch(server.ftpUrl(c.file), limits);
        const std::string name = std::filesystem::path(c.file).filename().string();
        const std::string castilian = platform::describeDownloadFailure("C", outcome, name);
        const std::string basque = platform::describeDownloadFailure("E", outcome, name);
        EXPECT_NE(castilian.find(c.castilian), std::string::npos) << castilian;
        EXPECT_NE(basque.find(c.basque), std::string::npos) << basque;
        // The guard is needed because find("") returns 0, not npos, so an outcome without a reason
        // would fail the expectation.
        if (!outcome.reason.empty()) {
            EXPECT_EQ(castilian.find(outcome.reason), std::string::npos) << castilian;
        }
    }
    // The redirection is an HTTP answer, so it cannot be a row of the table, whose loop fetches by
    // FTP.
    server.setMode(Mode::Redirect);
    const platform::DownloadOutcome redirected = fetch(server.httpUrl("dir/Paquete.bin"));
    EXPECT_NE(platform::describeDownloadFailure("C", redirected, "Paquete.bin").find("redirección"), std::string::npos);
    EXPECT_NE(platform::describeDownloadFailure("E", redirected, "Paquete.bin").find("birbideratze"), std::string::npos);
}

// Every code libcurl can end with has a text of the catalogue in both
// languages, whatever the status it is taken under.
TEST(UrlDownloadTexts, EveryLibraryCodeHasItsCatalogueText)
{
    // The outcomes are built by hand, since a server could not produce all 900 pairs of code and
    // status. Some pairs cannot be expected in a real transfer, but they must still yield a
    // readable text.
    for (int code = 0; code < 100; ++code) {
        for (DownloadStatus status : {DownloadStatus::LibraryMissing, DownloadStatus::CannotOpen, DownloadStatus::NotFound,
                                      DownloadStatus::TimedOut, DownloadStatus::CutShort, DownloadStatus::Redirected,
                                      DownloadStatus::TooLarge, DownloadStatus::Stopped, DownloadStatus::Failed}) {
            platform::DownloadOutcome outcome;
            outcome.status = status;
            outcome.code = code;
            const std::string castilian = platform::describeDownloadFailure("C", outcome, "A.XUL");
            const std::string basque = platform::describeDownloadFailure("E", outcome, "A.XUL");
            SCOPED_TRACE(castilian);
            // Equal texts would mean that one language fell back to the other, or that both
            // returned the same key.
            EXPECT_NE(castilian, basque);
            // A key missing from the catalogue comes back as the key.
            EXPECT_EQ(castilian.rfind("net.", 0), std::string::npos);
            // The check before this one looks at the start of the text only; a missing cause could
            // also stand in the middle of a sentence, so it is searched for anywhere.
            EXPECT_EQ(castilian.find("net.cause"), std::string::npos);
            EXPECT_EQ(basque.find("net.cause"), std::string::npos);
        }
    }
}

TEST_F(UrlDownloadTest, StallingServerTimesOut)
{
    server.setMode(testsupport::LocalFtpServer::Mode::Stall);
    platform::DownloadLimits limits;
    // The server accepts the request and then sends nothing useful, so the test lasts about as
    // long as this limit for each protocol.
    limits.stallSeconds = 1;
    for (const std::string& address : {server.ftpUrl("dir/Paquete.bin"), server.httpUrl("dir/Paquete.bin")})
        EXPECT_EQ(fetch(address, limits).status, DownloadStatus::TimedOut) << address;
}

TEST_F(UrlDownloadTest, DroppedConnectionIsNotComplete)
{
    server.setMode(testsupport::LocalFtpServer::Mode::DropAfter, 5000);
    for (const std::string& address : {server.ftpUrl("dir/Paquete.bin"), server.httpUrl("dir/Paquete.bin")}) {
        const platform::DownloadOutcome outcome = fetch(address);
        EXPECT_NE(outcome.status, DownloadStatus::Complete) << address;
        // An upper bound, not an equality, because the connection may break before all 5000 bytes
        // have been handed over.
        EXPECT_LE(outcome.bytes, 5000);
    }
}

TEST_F(UrlDownloadTest, StopsPastTheByteLimit)
{
    platform::DownloadLimits limits;
    // One byte below the size of the served file, so the limit is passed only at the very end. The
    // count reported must still stay within it.
    limits.maxBytes = 99999;
    for (const std::string& address : {server.ftpUrl("dir/Paquete.bin"), server.httpUrl("dir/Paquete.bin")}) {
        const platform::DownloadOutcome outcome = fetch(address, limits);
        EXPECT_EQ(outcome.status, DownloadStatus::TooLarge) << address;
        EXPECT_LE(outcome.bytes, 99999);
    }
    // A limit equal to the file's size admits it: the bound is inclusive.
    limits.maxBytes = 100000;
    EXPECT_EQ(fetch(server.ftpUrl("dir/Paquete.bin"), limits).status, DownloadStatus::Complete);
}

TEST_F(UrlDownloadTest, ReceiverStopsTheTransfer)
{
    // Calls UrlDownload directly because the fixture's helper has a receiver that always goes on.
    // This one refuses the first piece it is given.
    const platform::DownloadOutcome outcome = platform::UrlDownload().fetch(
        server.ftpUrl("dir/Paquete.bin"), {}, [](const char*, std::size_t) { return false; });
    EXPECT_EQ(outcome.status, DownloadStatus::Stopped);
}

TEST(UrlDownloadAddresses, TakesOnlyFtpAndHttpWithAHostAndNoCredentials)
{
    // The scheme is matched without regard to case, and a port is allowed. The refused rows cover
    // other schemes, a missing host or scheme, a user and password, a blank in the path and the
    // empty address.
    const struct {
        const char* address;
        bool admitted;
    } cases[] = {
        {"ftp://host/a.exe", true},          {"HTTP://host:8080/x/a.exe", true}, {"https://host/a", true},
        {"file:///etc/passwd", false},       {"ftp:///a.exe", false},            {"ftp://user:pw@host/a", false},
        {"gopher://host/a", false},          {"host/a.exe", false},              {"ftp://host/a b.exe", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::UrlDownload::booDireccionAdmitida(c.address), c.admitted) << c.address;
    // The prefix keeps scheme, host and port in capitals and drops the path, so addresses
    // differing only in case or path share one prefix; without a scheme it is empty.
    EXPECT_EQ(platform::prefijoServidor("ftp://Host.example:21/dir/a.exe"), "FTP://HOST.EXAMPLE:21");
    EXPECT_EQ(platform::prefijoServidor("a.exe"), "");
}

}  // namespace
