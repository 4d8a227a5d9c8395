// Temporary names as the system's temporary-name service makes them: folder,
// three characters of prefix, a four-digit hexadecimal number, ".TMP". A free
// number is taken by creating its file exclusively, so two callers never get
// the same name.
#include "validation/clsFicheroTemporal.h"

#include "platform/RandomSource.h"
#include "runtime/Text.h"
#include "platform/TempFile.h"
#include "validation/General.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace validation {

namespace {

std::string hex4(unsigned number)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04X", number & 0xFFFFu);
    return buffer;
}

bool isFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

void clsFicheroTemporal::Borrar()
{
    if (!m_booCreado) return;
    ::unlink(m_strNF_Temporal.c_str());
    m_booCreado = false;
    m_strNF_Temporal.clear();
}

bool clsFicheroTemporal::booReCrear()
{
    if (!m_booCreado) return false;
    const int fd = ::open(m_strNF_Temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::string clsFicheroTemporal::strCrear(std::string_view p_strPath, std::optional<std::string_view> p_strPrefijo,
                                         std::optional<std::int16_t> p_intIndice)
{
    // A file tracked before is forgotten, not deleted: its name was handed out.
    m_booCreado = false;
    m_strNF_Temporal.clear();
    try {
        const std::string prefix(runtime::leftChars(p_strPrefijo ? *p_strPrefijo : std::string_view("_$$"), 3));
        const unsigned number = p_intIndice ? static_cast<std::uint16_t>(*p_intIndice) : 0u;

        if (General::booStrVacio(m_strPath)) m_strPath = General::booStrVacio(p_strPath) ? General::strGetTempPath()
                                                                                         : std::string(p_strPath);
        const std::string folder = General::strAddBS(m_strPath);
        if (!isFolder(folder)) return {};

        std::string name;
        if (number != 0) {
            name = folder + prefix + hex4(number) + ".TMP";
        } else {
            const unsigned start = static_cast<unsigned>(platform::randomSource().between(1, 0xFFFF));
            const auto nameFor = [&](unsigned tried) {
                const unsigned candidate = (start - 1 + tried) % 0xFFFF + 1;  // 1..FFFF, never 0
                return folder + prefix + hex4(candidate) + ".TMP";
            };
            int systemError = 0;
            if (!platform::createNewFile(nameFor, 0xFFFF, name, systemError)) return {};
        }
        m_strNF_Temporal = name;
        m_booCreado = true;
        return name;
    } catch (...) {
        m_booCreado = false;
        m_strNF_Temporal.clear();
        return {};
    }
}

}  // namespace validation
