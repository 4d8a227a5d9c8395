// Single files held with an exclusive fcntl lock on their open file
// description (OFD lock): it conflicts with every other opening of the file,
// in this process or another, and lasts as long as the descriptor. A file
// that exists but that nobody holds is free and is taken again, emptied.
#include "validation/clsFicheroUnico.h"

#include "platform/FolderLock.h"
#include "runtime/Text.h"
#include "validation/General.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace validation {

namespace {

// Places whose whole number part fits the 32-bit number of the system.
constexpr int MaxDigits = 9;

bool isFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

clsFicheroUnico::~clsFicheroUnico() { booBorrar(); }

void clsFicheroUnico::strFileExt(std::string_view extension)
{
    if (General::booStrVacio(extension) || extension == ".") return;
    m_strFileExt = extension.front() == '.' ? std::string(extension) : "." + std::string(extension);
}

void clsFicheroUnico::strPath(std::string_view path)
{
    if (General::booStrVacio(path)) return;
    m_strPath = General::strAddBS(path);
}

bool clsFicheroUnico::take(const std::string& fullName)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(fullName.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        if (!platform::lockWholeFile(fd)) {
            ::close(fd);
            return false;
        }
        if (!platform::stillNamesFile(fd, fullName)) {
            ::close(fd);
            continue;  // the file we locked was deleted meanwhile: try its name again
        }
        if (::ftruncate(fd, 0) != 0) {
            ::close(fd);
            return false;
        }
        m_fd = fd;
        return true;
    }
    return false;
}

std::string clsFicheroUnico::strCrear(std::optional<std::string_view> p_strPath,
                                      std::optional<std::string_view> p_strPrefijo,
                                      std::optional<std::int16_t> p_intLongitud,
                                      std::optional<std::string_view> p_strFileExt,
                                      std::optional<std::int32_t> p_intCodigoInicio)
{
    if (booAbierto()) return {};
    try {
        if (p_strPath) strPath(*p_strPath);
        if (p_strPrefijo) m_strPrefijo = *p_strPrefijo;
        if (p_intLongitud) m_intLongitud = *p_intLongitud;
        if (p_strFileExt) strFileExt(*p_strFileExt);
        std::int64_t number = p_intCodigoInicio ? *p_intCodigoInicio : 0;

        if (General::booStrVacio(m_strPath) || !isFolder(m_strPath) || m_intLongitud == 0) return {};
        const int digits = m_intLongitud - static_cast<int>(runtime::charCount(m_strPrefijo));
        if (digits < 1 || digits > MaxDigits) return {};
        std::int64_t largest = 1;
        for (int i = 0; i < digits; ++i) largest *= 10;
        --largest;

        // The first number is always tried once, even beyond the largest.
        do {
            const std::string code =
                General::strAlinNumeroDer(std::to_string(number), static_cast<std::int16_t>(digits), "0");
            const std::string name = m_strPrefijo + code + m_strFileExt;
            const std::string fullName = m_strPath + name;
            if (take(fullName)) {
                m_strCodigo = code;
                m_strFileName = name;
                return fullName;
            }
            ++number;
        } while (number <= largest);
    } catch (...) {
        // Every failure other than a taken candidate ends the search.
    }
    return {};
}

bool clsFicheroUnico::booCerrar()
{
    if (!booAbierto()) return false;
    ::close(m_fd);
    m_fd = -1;
    return true;
}

bool clsFicheroUnico::booBorrar()
{
    if (m_strFileName.empty()) {
        booCerrar();
        return false;
    }
    const std::string fullName = m_strPath + m_strFileName;
    bool deleted = false;
    if (booAbierto()) {
        // Deleted while still held, so no other process can take the name in
        // between and lose it.
        deleted = ::unlink(fullName.c_str()) == 0;
        booCerrar();
    } else {
        // Closed earlier: delete it only when nobody has taken it since.
        const int fd = ::open(fullName.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            if (platform::lockWholeFile(fd) && platform::stillNamesFile(fd, fullName)) deleted = ::unlink(fullName.c_str()) == 0;
            ::close(fd);
        }
    }
    return deleted;
}

}  // namespace validation
