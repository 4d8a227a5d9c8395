// One download of an internet address (FTP in passive mode, HTTP or HTTPS)
// into a receiver of blocks, over libcurl, opened on the first download. The
// address comes from outside: other schemes are refused, redirections are not
// followed, a server that does not answer in time or stops sending ends the
// transfer, and a transfer stops as soon as it passes its byte limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct DownloadLimits {
    long connectSeconds = 30;  // to open the connection
    long stallSeconds = 60;    // without a byte received
    // Largest number of bytes accepted; -1 means no limit.
    std::int64_t maxBytes = -1;
    // FTP login given apart from the address (which never carries one);
    // an empty user is the anonymous login.
    std::string user;
    std::string password;
};

enum class DownloadStatus {
    Complete,
    LibraryMissing,  // libcurl could not be opened
    CannotOpen,      // the address could not be reached or was refused
    NotFound,        // the server answered that it has no such file
    TimedOut,        // no answer in time, or the server stopped sending
    CutShort,        // the connection ended before the whole file came
    Redirected,      // the server sent a redirection, which is not followed
    TooLarge,        // more bytes than the limit
    Stopped,         // the receiver asked to stop
    Failed,          // any other failure of the transfer
};

struct DownloadOutcome {
    DownloadStatus status = DownloadStatus::Failed;
    std::int64_t bytes = 0;  // handed to the receiver
    int code = 0;            // libcurl's code
    // libcurl's own description, in English: for a log, never for a box.
    std::string reason;
};

// What happened to the download of `file` (the name the user knows it by),
// in the given language ("E" Basque, else Castilian); "" when it completed.
std::string describeDownloadFailure(std::string_view language, const DownloadOutcome& outcome,
                                    const std::string& file);

class UrlDownload {
public:
    UrlDownload() = default;
    ~UrlDownload();
    UrlDownload(const UrlDownload&) = delete;
    UrlDownload& operator=(const UrlDownload&) = delete;

    // Gets each block received; false stops the transfer (status Stopped).
    using Receiver = std::function<bool(const char* data, std::size_t size)>;

    // Whether the address is one this layer fetches: ftp, http or https, a
    // host, and no user name or password in it.
    static bool booDireccionAdmitida(const std::string& address);

    DownloadOutcome fetch(const std::string& address, const DownloadLimits& limits, const Receiver& receiver) const;

    // The agent name sent to the server.
    std::string strAgente = "DavozurozAzeza";

private:
    // libcurl's handle, kept between the fetches of one object so that they
    // share a connection to the same server.
    mutable void* m_handle = nullptr;
};

// The scheme and host of an address, in capitals ("FTP://HOST:21"), or "" when
// it has none.
std::string prefijoServidor(const std::string& address);

}  // namespace platform
