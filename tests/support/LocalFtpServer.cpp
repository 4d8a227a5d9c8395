/*
 * Serves the files under one root folder over FTP and HTTP on loopback ports, and on request
 * refuses logins, stalls, cuts a transfer short or redirects. One thread accepts on both listeners
 * and starts a thread for each connection; both protocols find files through resolve() and send
 * them through sendFile(). The connection threads share the list of open sockets and the command
 * log, both under the mutex. Their waits are short polls or socket calls that stop() can wake,
 * which is how the server shuts down in the middle of a transfer.
 */
#include "support/LocalFtpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <fstream>

namespace testsupport {
namespace {

int listenLoopback(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname() reads back below; test programs
    // running side by side do not collide.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool sendAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return; without it SIGPIPE would end the whole test program.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool sendLine(int fd, const std::string& line) { return sendAll(fd, (line + "\r\n").data(), line.size() + 2); }

// One line of a request, without its CR LF; false when the peer closed.
bool readLine(int fd, std::string& line)
{
    line.clear();
    char c = 0;
    while (true) {
        // Read byte by byte so that nothing after the line feed is taken from the socket: there is
        // no buffer to keep it for the next call.
        const ssize_t got = ::recv(fd, &c, 1, 0);
        if (got <= 0) return false;
        if (c == '\n') break;
        if (c != '\r') line += c;
        // An overlong line ends the connection just as a closed peer does.
        if (line.size() > 4096) return false;
    }
    return true;
}

// Waits until the server stops or the peer goes (the stall mode).
void waitWhile(const std::atomic<bool>& running, int fd)
{
    while (running) {
        pollfd watch{fd, POLLIN, 0};
        if (::poll(&watch, 1, 50) > 0) {
            char byte;
            // Peeking tells a closed peer (0) from one that has sent something, and leaves the
            // data unread.
            if (::recv(fd, &byte, 1, MSG_PEEK) <= 0) return;
        }
    }
}

}  // namespace

LocalFtpServer::LocalFtpServer(std::filesystem::path root) : root_(std::move(root)) {}

LocalFtpServer::~LocalFtpServer() { stop(); }

void LocalFtpServer::setMode(Mode mode, std::int64_t dropAfterBytes)
{
    mode_ = mode;
    dropAfter_ = dropAfterBytes;
}

// The port is known only once start() has succeeded.
std::string LocalFtpServer::ftpUrl(const std::string& path) const
{
    return "ftp://127.0.0.1:" + std::to_string(ftpPort_) + "/" + path;
}

std::string LocalFtpServer::httpUrl(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(httpPort_) + "/" + path;
}

bool LocalFtpServer::start()
{
    if (running_) return true;
    ftpListener_ = listenLoopback(ftpPort_);
    httpListener_ = listenLoopback(httpPort_);
    if (ftpListener_ < 0 || httpListener_ < 0) {
        // One of the two listeners may have opened; stop() closes it.
        stop();
        return false;
    }
    // Set before the thread starts, since acceptLoop() returns as soon as it reads false.
    running_ = true;
    acceptor_ = std::thread([this] { acceptLoop(); });
    return true;
}

// The order matters. With the acceptor joined no connection or worker is added, so the workers can
// be walked without the lock; the shutdown then wakes those blocked in recv() or send(). The
// listeners go last, when nothing polls them. A repeated call finds nothing left to do.
void LocalFtpServer::stop()
{
    running_ = false;
    if (acceptor_.joinable()) acceptor_.join();
    {
        // Held for the shutdowns only: each worker takes this mutex in untrack() before it ends,
        // so joining under it would deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
    }
    for (std::thread& worker : workers_)
        if (worker.joinable()) worker.join();
    workers_.clear();
    for (int* listener : {&ftpListener_, &httpListener_}) {
        if (*listener >= 0) ::close(*listener);
        *listener = -1;
    }
}

void LocalFtpServer::track(int socket)
{
    std::lock_guard<std::mutex> lock(mutex_);
    open_.push_back(socket);
}

void LocalFtpServer::untrack(int socket)
{
    {
        // Taken off the list before it is closed. The system may give the number out again at
        // once, and stop() would then shut down some other socket.
        std::lock_guard<std::mutex> lock(mutex_);
        open_.erase(std::remove(open_.begin(), open_.end(), socket), open_.end());
    }
    ::close(socket);
}

void LocalFtpServer::acceptLoop()
{
    while (running_) {
        pollfd watch[2] = {{ftpListener_, POLLIN, 0}, {httpListener_, POLLIN, 0}};
        // The 50 ms limit is what lets the loop notice that running_ has gone false.
        if (::poll(watch, 2, 50) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (!(watch[i].revents & POLLIN)) continue;
            const int client = ::accept4(watch[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            // Tracked before its thread exists, so stop() can reach it from the start. track()
            // locks the mutex itself, so the lock below has to come after it.
            track(client);
            std::lock_guard<std::mutex> lock(mutex_);
            if (i == 0)
                workers_.emplace_back([this, client] { serveFtp(client); });
            else
                workers_.emplace_back([this, client] { serveHttp(client); });
        }
    }
}

// Walks from the root one name at a time and gives an empty path when a piece is missing or is
// "..". An absolute name ignores cwd but still starts at the root folder. Where two entries differ
// only in case, the first one listed wins.
std::filesystem::path LocalFtpServer::resolve(const std::string& cwd, const std::string& name) const
{
    // Names match without regard to case: a test build asks in capitals.
    std::string relative = name.empty() || name[0] != '/' ? cwd + "/" + name : name;
    std::filesystem::path at = root_;
    std::string part;
    const auto step = [&](const std::string& piece) {
        if (piece.empty() || piece == ".") return true;
        if (piece == "..") return false;
        std::error_code ec;
        // With the error code given, a folder that cannot be listed, or a file in the middle of
        // the path, yields no entries instead of throwing.
        for (const auto& entry : std::filesystem::directory_iterator(at, ec)) {
            std::string candidate = entry.path().filename().string();
            if (candidate.size() == piece.size() &&
                std::equal(candidate.begin(), candidate.end(), piece.begin(),
                           [](char a, char b) { return std::toupper((unsigned char)a) == std::toupper((unsigned char)b); })) {
                at = entry.path();
                return true;
            }
        }
        return false;
    };
    // The added slash closes the last piece: "/pub/a.txt" is stepped as "", "pub" and "a.txt", and
    // the empty piece is skipped.
    for (char c : relative + "/") {
        if (c == '/') {
            if (!step(part)) return {};
            part.clear();
        } else {
            part += c;
        }
    }
    return at;
}

// True only when the whole file went out and the server still runs; callers count a served file by
// it.
bool LocalFtpServer::sendFile(int socket, const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> block(1 << 16);
    std::int64_t sent = 0;
    const bool drop = mode_ == Mode::DropAfter;
    const std::int64_t limit = dropAfter_;
    while (in && running_) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        std::int64_t got = in.gcount();
        if (got <= 0) break;
        // With a limit of 100000, the first block sends 65536 bytes and the second is cut to
        // 34464; the result is then false. A file exactly as long as the limit counts as dropped
        // too.
        if (drop && sent + got > limit) got = limit - sent;
        if (got > 0 && !sendAll(socket, block.data(), static_cast<std::size_t>(got))) return false;
        sent += got;
        if (drop && sent >= limit) return false;
    }
    return running_;
}

std::vector<std::string> LocalFtpServer::commands()
{
    // Returns a copy, because sessions may be appending meanwhile.
    std::lock_guard<std::mutex> lock(mutex_);
    return commands_;
}

// One control connection from greeting to close. The folder, the login and the passive listener
// belong to this session alone; a listener opened by PASV waits for the next RETR.
void LocalFtpServer::serveFtp(int control)
{
    std::string cwd;
    int passive = -1;
    bool loggedIn = false;
    std::string line;
    sendLine(control, "220 Ostrelo test server");
    while (running_ && readLine(control, line)) {
        const std::size_t blank = line.find(' ');
        std::string verb = line.substr(0, blank);
        std::transform(verb.begin(), verb.end(), verb.begin(), [](unsigned char c) { return std::toupper(c); });
        const std::string argument = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The log keeps each line as the client spelled it, except the password.
            commands_.push_back(verb == "PASS" ? "PASS ****" : line);
        }
        if (verb == "USER") {
            sendLine(control, "331 Password required");
        } else if (verb == "PASS") {
            if (mode_ == Mode::RefuseLogin) {
                sendLine(control, "530 Login incorrect");
            } else {
                loggedIn = true;
                sendLine(control, "230 Logged in");
            }
        } else if (!loggedIn) {
            sendLine(control, "530 Not logged in");
        } else if (verb == "PWD") {
            sendLine(control, "257 \"/\"");
        } else if (verb == "CWD") {
            const std::filesystem::path folder = resolve(cwd, argument);
            if (!folder.empty() && std::filesystem::is_directory(folder)) {
                // Kept as the client wrote it; resolve() matches the case anew each time and skips
                // doubled slashes.
                cwd = argument[0] == '/' ? argument : cwd + "/" + argument;
                sendLine(control, "250 OK");
            } else {
                sendLine(control, "550 No such folder");
            }
        } else if (verb == "TYPE") {
            sendLine(control, "200 OK");
        } else if (verb == "PASV") {
            // A new PASV replaces a listener that no transfer has used.
            if (passive >= 0) untrack(passive);
            int port = 0;
            passive = listenLoopback(port);
            if (passive < 0) {
                sendLine(control, "425 Cannot open");
                continue;
            }
            track(passive);
            // The port goes as two decimal bytes, high one first: 50000 is sent as 195,80, since
            // 195 * 256 + 80 = 50000.
            sendLine(control, "227 Entering Passive Mode (127,0,0,1," + std::to_string(port / 256) + "," +
                                  std::to_string(port % 256) + ")");
        } else if (verb == "SIZE") {
            const std::filesystem::path file = resolve(cwd, argument);
            if (!file.empty() && std::filesystem::is_regular_file(file))
                sendLine(control, "213 " + std::to_string(std::filesystem::file_size(file)));
            else
                sendLine(control, "550 No such file");
        } else if (verb == "RETR") {
            const std::filesystem::path file = resolve(cwd, argument);
            if (file.empty() || !std::filesystem::is_regular_file(file) || passive < 0) {
                sendLine(control, "550 No such file");
                continue;
            }
            sendLine(control, "150 Opening BINARY mode data connection (" +
                                  std::to_string(std::filesystem::file_size(file)) + " bytes)");
            pollfd watch{passive, POLLIN, 0};
            int data = -1;
            // Up to 200 waits of 50 ms, about ten seconds, for the client to connect; a stop ends
            // them sooner.
            for (int tries = 0; running_ && tries < 200 && data < 0; ++tries)
                if (::poll(&watch, 1, 50) > 0) data = ::accept4(passive, nullptr, nullptr, SOCK_CLOEXEC);
            untrack(passive);
            passive = -1;
            if (data < 0) {
                sendLine(control, "425 No data connection");
                continue;
            }
            track(data);
            if (mode_ == Mode::Stall) {
                // The control connection is watched, not the data one: the client sees an open
                // transfer that brings no bytes until it gives up or the server stops.
                waitWhile(running_, control);
                untrack(data);
                break;
            }
            const bool whole = sendFile(data, file);
            // Closing the data connection is what marks the end of the file for the client, so it
            // comes before the 226 reply.
            untrack(data);
            if (!whole) break;  // dropped: the control connection goes too
            // Counted before the reply, so a client that has read the 226 finds its transfer in
            // the count.
            ++served_;
            sendLine(control, "226 Transfer complete");
        } else if (verb == "QUIT") {
            sendLine(control, "221 Bye");
            break;
        } else {
            sendLine(control, "502 Not implemented");
        }
    }
    if (passive >= 0) untrack(passive);
    untrack(control);
}

void LocalFtpServer::serveHttp(int client)
{
    std::string request, line;
    if (readLine(client, request)) {
        // The headers are read up to the blank line and ignored.
        while (readLine(client, line) && !line.empty()) {
        }
        std::string path;
        if (request.rfind("GET ", 0) == 0) {
            // In "GET /a.txt HTTP/1.1" the path starts at 4 and the next blank is at 10, which
            // gives "/a.txt". Any other method leaves the path empty and ends in the 404.
            const std::size_t end = request.find(' ', 4);
            path = request.substr(4, end == std::string::npos ? std::string::npos : end - 4);
        }
        const std::filesystem::path file = path.empty() ? std::filesystem::path() : resolve("", path);
        if (mode_ == Mode::Redirect) {
            // The text ends in CR LF and sendLine() adds another, which makes the blank line that
            // closes the headers; the replies below do the same.
            sendLine(client, "HTTP/1.1 302 Found\r\nLocation: http://elsewhere.example/\r\nContent-Length: 0\r\n"
                             "Connection: close\r\n");
        } else if (file.empty() || !std::filesystem::is_regular_file(file)) {
            sendLine(client, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n");
        } else {
            // The full size is announced even when the body will stall or be cut, so the client
            // can tell that bytes are missing.
            sendLine(client, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(std::filesystem::file_size(file)) +
                                 "\r\nConnection: close\r\n");
            if (mode_ == Mode::Stall)
                waitWhile(running_, client);
            else if (sendFile(client, file))
                ++served_;
        }
    }
    untrack(client);
}

}  // namespace testsupport
