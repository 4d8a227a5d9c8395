// A small FTP (passive mode only) and HTTP server on 127.0.0.1 for the tests
// of downloads: it serves the files of one folder, listens on ports the
// system picks, and can misbehave on purpose: stall after the reply, drop the
// connection after n bytes, or refuse the login. Started in a test's SetUp
// and stopped in its TearDown; it sends nothing anywhere but the loopback.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LocalFtpServer {
public:
    // Redirect: every HTTP request is answered with a redirection elsewhere.
    enum class Mode { Normal, Stall, DropAfter, RefuseLogin, Redirect };

    explicit LocalFtpServer(std::filesystem::path root);
    ~LocalFtpServer();
    LocalFtpServer(const LocalFtpServer&) = delete;
    LocalFtpServer& operator=(const LocalFtpServer&) = delete;

    bool start();
    void stop();

    void setMode(Mode mode, std::int64_t dropAfterBytes = 0);
    const std::filesystem::path& root() const { return root_; }
    int ftpPort() const { return ftpPort_; }
    int httpPort() const { return httpPort_; }
    // "ftp://127.0.0.1:<port>/<path>" and "http://127.0.0.1:<port>/<path>".
    std::string ftpUrl(const std::string& path) const;
    std::string httpUrl(const std::string& path) const;
    // Files sent whole since the start.
    int filesServed() const { return served_; }
    // The FTP commands received, in order (a password as "PASS ****").
    std::vector<std::string> commands();

private:
    void acceptLoop();
    void serveFtp(int control);
    void serveHttp(int client);
    bool sendFile(int socket, const std::filesystem::path& file);
    std::filesystem::path resolve(const std::string& cwd, const std::string& name) const;
    void track(int socket);
    void untrack(int socket);

    std::filesystem::path root_;
    std::atomic<bool> running_{false};
    std::atomic<Mode> mode_{Mode::Normal};
    std::atomic<std::int64_t> dropAfter_{0};
    std::atomic<int> served_{0};
    int ftpListener_ = -1;
    int httpListener_ = -1;
    int ftpPort_ = 0;
    int httpPort_ = 0;
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::vector<int> open_;
    std::vector<std::string> commands_;
};

}  // namespace testsupport
