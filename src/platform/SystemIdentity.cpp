// Host and fixed identities.
#include "platform/SystemIdentity.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "runtime/Text.h"

namespace platform {

namespace {

// Held in a function-local static, so it is built on first use and ready even for code that runs
// during static initialisation. Null means nothing is installed.
std::unique_ptr<SystemIdentity>& installed() {
    static std::unique_ptr<SystemIdentity> implementation;
    return implementation;
}

}  // namespace

std::string HostIdentity::computerName() const {
    char buffer[256] = {};
    // One byte less than the zero-filled buffer, so even a name cut short ends in a null.
    if (::gethostname(buffer, sizeof buffer - 1) != 0) return {};
    std::string name(buffer);
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) name.erase(dot);
    return runtime::toUpper(name);
}

std::string HostIdentity::userName() const {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no size, hence the fallback.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name) {
        return found->pw_name;
    }
    // Reached also when getpwuid_r succeeds without finding an entry, as for a user id missing
    // from the password database.
    for (const char* variable : {"USER", "LOGNAME"}) {
        if (const char* value = std::getenv(variable)) return value;
    }
    return {};
}

SystemIdentity& systemIdentity() {
    static HostIdentity host;
    if (installed()) return *installed();
    return host;
}

std::unique_ptr<SystemIdentity> installSystemIdentity(std::unique_ptr<SystemIdentity> implementation) {
    // The caller now owns the previous identity; references to it from systemIdentity() last only
    // as long as that object.
    return std::exchange(installed(), std::move(implementation));
}

}  // namespace platform
