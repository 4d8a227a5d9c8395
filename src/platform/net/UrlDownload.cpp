// libcurl is opened by name on the first download; only the easy interface is
// used, one handle per UrlDownload object, reset before each transfer.
#include "platform/net/UrlDownload.h"

#include "platform/SharedLibrary.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <curl/curl.h>

#include <mutex>
#include <string_view>

namespace platform {
namespace {

// libcurl's easy functions, called through pointers. easy_setopt is variadic and reads its
// argument by the option's type, so numeric options need a long (0L, 1L) and the size limit a
// curl_off_t.
struct CurlTable {
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    void (*easy_reset)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
};

// Loads libcurl once per process and keeps the outcome, failure included, for every later call.
// loaded becomes true only when all the functions were found and the global initialisation
// succeeded.
const CurlTable* curlTable(std::string& failure)
{
    static std::once_flag once;
    static CurlTable table;
    static bool loaded = false;
    static std::string why;
    std::call_once(once, [] {
        SharedLibrary library(OSTRELO_LIBCURL_SONAME);
        const auto load = [&](auto& function, const char* name) { library.load(function, name); };
        load(table.global_init, "curl_global_init");
        load(table.easy_init, "curl_easy_init");
        load(table.easy_setopt, "curl_easy_setopt");
        load(table.easy_perform, "curl_easy_perform");
        load(table.easy_cleanup, "curl_easy_cleanup");
        load(table.easy_reset, "curl_easy_reset");
        load(table.easy_strerror, "curl_easy_strerror");
        load(table.easy_getinfo, "curl_easy_getinfo");
        why = library.failure();
        if (!library.complete()) return;
        // Done inside call_once because the global initialisation must come before any handle is
        // made, and older libcurl versions do not allow it from several threads at once.
        loaded = table.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!loaded) why = "curl_global_init";
    });
    failure = why;
    return loaded ? &table : nullptr;
}

// State shared between fetch and receiveBlock for one transfer. The two flags record why the
// callback refused a block, which libcurl's own error code cannot tell.
struct Transfer {
    const UrlDownload::Receiver* receiver = nullptr;
    std::int64_t maxBytes = -1;
    std::int64_t bytes = 0;
    bool tooLarge = false;
    bool stopped = false;
};

// libcurl's write callback. Returning fewer bytes than were offered makes libcurl abort the
// transfer, which is how both refusals work.
std::size_t receiveBlock(char* data, std::size_t size, std::size_t count, void* context)
{
    auto& transfer = *static_cast<Transfer*>(context);
    const std::size_t length = size * count;
    // Checked before the receiver sees the block, so it never gets more than the limit: with a
    // limit of 100 and 90 bytes taken, a block of 20 is refused whole and the count stays at 90. A
    // negative limit means none.
    if (transfer.maxBytes >= 0 && transfer.bytes + static_cast<std::int64_t>(length) > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0;
    }
    if (!(*transfer.receiver)(data, length)) {
        transfer.stopped = true;
        return 0;
    }
    transfer.bytes += static_cast<std::int64_t>(length);
    return length;
}

}  // namespace

// Accepts an address only with one of the three schemes in any letter case, a non-empty server
// part, and no blanks or control characters anywhere.
bool UrlDownload::booDireccionAdmitida(const std::string& address)
{
    const std::string upper = runtime::toUpper(address);
    std::size_t start = 0;
    for (std::string_view scheme : {"FTP://", "HTTP://", "HTTPS://"})
        if (upper.rfind(scheme, 0) == 0) start = scheme.size();
    if (start == 0) return false;
    const std::size_t end = address.find_first_of("/?#", start);
    const std::string authority = address.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.empty() || authority.find('@') != std::string::npos) return false;
    // As unsigned char, bytes from 0x80 up, such as those of UTF-8 letters, pass this test.
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

std::string prefijoServidor(const std::string& address)
{
    const std::size_t scheme = address.find("://");
    if (scheme == std::string::npos || scheme == 0) return {};
    const std::size_t end = address.find_first_of("/?#", scheme + 3);
    return runtime::toUpper(address.substr(0, end));
}

UrlDownload::~UrlDownload()
{
    std::string failure;
    if (m_handle)
        if (const CurlTable* curl = curlTable(failure)) curl->easy_cleanup(static_cast<CURL*>(m_handle));
}

// Runs one transfer and waits for its end; the receiver is called from within easy_perform, on
// this same thread. Every failure comes back in the outcome's status.
DownloadOutcome UrlDownload::fetch(const std::string& address, const DownloadLimits& limits,
                                   const Receiver& receiver) const
{
    DownloadOutcome outcome;
    std::string failure;
    const CurlTable* curl = curlTable(failure);
    if (!curl) {
        outcome.status = DownloadStatus::LibraryMissing;
        outcome.reason = failure;
        return outcome;
    }
    if (!booDireccionAdmitida(address)) {
        outcome.status = DownloadStatus::CannotOpen;
        return outcome;
    }
    // One handle for all the transfers of this object: the next file from
    // the same server and login goes over the connection already open.
    if (m_handle) curl->easy_reset(static_cast<CURL*>(m_handle));
    else m_handle = curl->easy_init();
    // Resetting clears the previous transfer's options, login included, but keeps its open
    // connections. That is why a login or size limit can simply be left unset below.
    CURL* handle = static_cast<CURL*>(m_handle);
    if (!handle) {
        outcome.status = DownloadStatus::Failed;
        return outcome;
    }
    Transfer transfer;
    transfer.receiver = &receiver;
    transfer.maxBytes = limits.maxBytes;
    curl->easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl->easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "ftp,http,https");
    // Redirections are not followed, so the file comes only from the address that was checked; the
    // 3xx answer is recognised after the transfer.
    curl->easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable in a program
    // with several threads.
    curl->easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // HTTP answers from 400 up become an error instead of having their error page delivered as the
    // file.
    curl->easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl->easy_setopt(handle, CURLOPT_USERAGENT, strAgente.c_str());
    // Passive FTP, with PASV: the data connection is always ours to open.
    curl->easy_setopt(handle, CURLOPT_FTP_USE_EPSV, 0L);
    curl->easy_setopt(handle, CURLOPT_FTPPORT, static_cast<const char*>(nullptr));
    curl->easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    // Gives up when the speed stays below 1 byte per second for stallSeconds; a slow but moving
    // transfer has no overall time limit.
    curl->easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl->easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    // Lets libcurl refuse a file whose announced size is too large before it is sent; receiveBlock
    // enforces the limit when no size is announced. For libcurl 0 means no limit, so there
    // receiveBlock alone holds it.
    if (limits.maxBytes >= 0)
        curl->easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    if (!limits.user.empty()) {
        curl->easy_setopt(handle, CURLOPT_USERNAME, limits.user.c_str());
        curl->easy_setopt(handle, CURLOPT_PASSWORD, limits.password.c_str());
    }
    curl->easy_setopt(handle, CURLOPT_WRITEFUNCTION, &receiveBlock);
    // A pointer to a local, valid because easy_perform returns before transfer goes away and the
    // next fetch resets the handle first.
    curl->easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    const CURLcode code = curl->easy_perform(handle);

    outcome.bytes = transfer.bytes;
    outcome.code = code;
    long response = 0;
    curl->easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response);
    if (code == CURLE_OK) {
        // An HTTP redirection is an answer of its own, not the file.
        const bool http = runtime::toUpper(address).rfind("HTTP", 0) == 0;
        // The scheme test is needed because FTP servers also use 3xx reply codes in ordinary
        // exchanges.
        outcome.status = http && response >= 300 && response < 400 ? DownloadStatus::Redirected
                                                                   : DownloadStatus::Complete;
        return outcome;
    }
    outcome.reason = curl->easy_strerror(code);
    // The flags come first, since a refused block otherwise appears only as a write error. Bytes
    // received then split the same code: CURLE_RECV_ERROR after 4096 bytes is CutShort, with none
    // it is CannotOpen. HTTP 404 and 410 are NotFound, while a 403 or 500 without data falls to
    // CannotOpen.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        outcome.status = DownloadStatus::TooLarge;
    else if (transfer.stopped)
        outcome.status = DownloadStatus::Stopped;
    else if (code == CURLE_OPERATION_TIMEDOUT)
        outcome.status = DownloadStatus::TimedOut;
    else if (code == CURLE_REMOTE_FILE_NOT_FOUND || code == CURLE_FTP_COULDNT_RETR_FILE ||
             (code == CURLE_HTTP_RETURNED_ERROR && (response == 404 || response == 410)))
        outcome.status = DownloadStatus::NotFound;
    else if (code == CURLE_PARTIAL_FILE ||
             (outcome.bytes > 0 && (code == CURLE_RECV_ERROR || code == CURLE_GOT_NOTHING || code == CURLE_SEND_ERROR)))
        outcome.status = DownloadStatus::CutShort;
    else if (outcome.bytes == 0 &&
             (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_LOGIN_DENIED ||
              code == CURLE_HTTP_RETURNED_ERROR || code == CURLE_REMOTE_ACCESS_DENIED ||
              code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT ||
              code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_FTP_WEIRD_PASV_REPLY ||
              code == CURLE_FTP_CANT_GET_HOST || code == CURLE_GOT_NOTHING || code == CURLE_RECV_ERROR))
        outcome.status = DownloadStatus::CannotOpen;
    else
        outcome.status = DownloadStatus::Failed;
    return outcome;
}

// Turns an outcome into a message in the given language; a complete download gives "".
std::string describeDownloadFailure(std::string_view language, const DownloadOutcome& outcome,
                                    const std::string& file)
{
    const std::string bytes = std::to_string(outcome.bytes);
    switch (outcome.status) {
    case DownloadStatus::Complete: return {};
    case DownloadStatus::LibraryMissing: return runtime::systemTextIn(language, "net.libraryMissing");
    case DownloadStatus::CannotOpen: {
        std::string cause;
        switch (outcome.code) {
        // After a transfer CannotOpen carries an error code, so CURLE_OK here means that fetch
        // refused the address before calling libcurl.
        case CURLE_OK:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: cause = runtime::systemTextIn(language, "net.cause.badAddress"); break;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_FTP_CANT_GET_HOST: cause = runtime::systemTextIn(language, "net.cause.noHost"); break;
        case CURLE_COULDNT_CONNECT: cause = runtime::systemTextIn(language, "net.cause.refused"); break;
        case CURLE_LOGIN_DENIED:
        case CURLE_REMOTE_ACCESS_DENIED: cause = runtime::systemTextIn(language, "net.cause.login"); break;
        default: cause = runtime::systemTextIn(language, "net.cause.badReply"); break;
        }
        return runtime::systemTextIn(language, "net.cannotConnect", {file, cause});
    }
    case DownloadStatus::NotFound: return runtime::systemTextIn(language, "net.notFound", {file});
    case DownloadStatus::TimedOut:
        // With no bytes the server never began to answer; otherwise the message tells how many
        // arrived before the stall.
        return outcome.bytes == 0 ? runtime::systemTextIn(language, "net.noAnswer", {file})
                                  : runtime::systemTextIn(language, "net.stalled", {file, bytes});
    case DownloadStatus::CutShort: return runtime::systemTextIn(language, "net.cutShort", {file, bytes});
    case DownloadStatus::Redirected: return runtime::systemTextIn(language, "net.redirected", {file});
    case DownloadStatus::TooLarge: return runtime::systemTextIn(language, "net.tooLarge", {file});
    case DownloadStatus::Stopped: return runtime::systemTextIn(language, "net.stopped", {file});
    case DownloadStatus::Failed: break;
    }
    // Reached for Failed, where the numeric libcurl code is the detail given.
    return runtime::systemTextIn(language, "net.failed", {file, std::to_string(outcome.code)});
}

}  // namespace platform
