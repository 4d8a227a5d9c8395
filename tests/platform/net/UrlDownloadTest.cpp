#include "platform/net/UrlDownload.h"

#include "support/LocalFtpServer.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::DownloadStatus;

class UrlDownloadTest : public ::testing::Test {
protected:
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
        received.clear();
        return platform::UrlDownload().fetch(address, limits, [&](const char* data, std::size_t size) {
            received.append(data, size);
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

TEST_F(UrlDownloadTest, MissingFileOrRefusedLoginCannotBeOpened)
{
    EXPECT_EQ(fetch(server.ftpUrl("dir/Otro.bin")).status, DownloadStatus::CannotOpen);
    EXPECT_EQ(fetch(server.httpUrl("dir/Otro.bin")).status, DownloadStatus::CannotOpen);
    server.setMode(testsupport::LocalFtpServer::Mode::RefuseLogin);
    EXPECT_EQ(fetch(server.ftpUrl("dir/Paquete.bin")).status, DownloadStatus::CannotOpen);
    EXPECT_TRUE(received.empty());
}

TEST_F(UrlDownloadTest, StallingServerTimesOut)
{
    server.setMode(testsupport::LocalFtpServer::Mode::Stall);
    platform::DownloadLimits limits;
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
        EXPECT_LE(outcome.bytes, 5000);
    }
}

TEST_F(UrlDownloadTest, StopsPastTheByteLimit)
{
    platform::DownloadLimits limits;
    limits.maxBytes = 99999;
    for (const std::string& address : {server.ftpUrl("dir/Paquete.bin"), server.httpUrl("dir/Paquete.bin")}) {
        const platform::DownloadOutcome outcome = fetch(address, limits);
        EXPECT_EQ(outcome.status, DownloadStatus::TooLarge) << address;
        EXPECT_LE(outcome.bytes, 99999);
    }
    limits.maxBytes = 100000;
    EXPECT_EQ(fetch(server.ftpUrl("dir/Paquete.bin"), limits).status, DownloadStatus::Complete);
}

TEST_F(UrlDownloadTest, ReceiverStopsTheTransfer)
{
    const platform::DownloadOutcome outcome = platform::UrlDownload().fetch(
        server.ftpUrl("dir/Paquete.bin"), {}, [](const char*, std::size_t) { return false; });
    EXPECT_EQ(outcome.status, DownloadStatus::Stopped);
}

TEST(UrlDownloadAddresses, TakesOnlyFtpAndHttpWithAHostAndNoCredentials)
{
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
    EXPECT_EQ(platform::prefijoServidor("ftp://Host.example:21/dir/a.exe"), "FTP://HOST.EXAMPLE:21");
    EXPECT_EQ(platform::prefijoServidor("a.exe"), "");
}

}  // namespace
