// General helpers that reach the system: sleeping, the program's folders, the
// computer name, files and INI files, and whether a started program runs.
// Folders are the program's own (temporary, settings), paths use "/".
#include "validation/General.h"

#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/SystemIdentity.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace validation {

namespace {

constexpr std::size_t SectionBuffer = 4096;
constexpr std::size_t StringBuffer = 255;

}  // namespace

void General::Parar(std::int32_t p_lngMilliseconds)
{
    if (p_lngMilliseconds > 0) platform::sleepMilliseconds(static_cast<std::uint32_t>(p_lngMilliseconds));
}

std::string General::strGetTempPath()
{
    try {
        return strAddBS(platform::tempFolder());
    } catch (...) {
        return {};
    }
}

std::string General::strGetWindowsDirectory()
{
    try {
        return platform::settingsFolder();
    } catch (...) {
        return {};
    }
}

std::string General::strGetSystemDirectory() { return "/usr/lib"; }

std::string General::strGetComputerName()
{
    try {
        return platform::computerName();
    } catch (...) {
        return {};
    }
}

bool General::booExisteFile(std::string_view p_strFile)
{
    if (booStrVacio(p_strFile)) return false;
    struct stat info {};
    return ::stat(std::string(p_strFile).c_str(), &info) == 0;
}

std::int16_t General::INI_intLeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                                         std::vector<std::string>& p_strEntradas)
{
    std::string names;
    try {
        // The names as the system's buffer holds them: each ended by a null,
        // cut where the buffer ends.
        for (const std::string& key : platform::IniFile::readKeys(p_strFichero, p_strSeccion)) {
            names += key;
            names.push_back('\0');
        }
    } catch (...) {
        names.clear();
    }
    if (names.size() > SectionBuffer - 2) names.resize(SectionBuffer - 2);
    return intTrocear(names, std::string_view("\0", 1), p_strEntradas);
}

std::string General::INI_strLeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                       const std::string& p_strEntrada, const std::string& p_strDefecto)
{
    try {
        return platform::IniFile::readString(p_strFichero, p_strSeccion, p_strEntrada, p_strDefecto, StringBuffer);
    } catch (...) {
        return {};
    }
}

std::int16_t General::INI_intEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                            const std::string& p_strEntrada, const std::string& p_strValor)
{
    try {
        return platform::IniFile::writeString(p_strFichero, p_strSeccion, p_strEntrada, p_strValor) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

std::int32_t General::lngGetWinHandle(std::int32_t p_hInstanceShell)
{
    // 0 and negative identifiers name process groups for kill(): never a program.
    if (p_hInstanceShell <= 0) return 0;
    if (::kill(p_hInstanceShell, 0) != 0 && errno != EPERM) return 0;
    // A finished child that nobody has waited for yet has no window either.
    std::ifstream stat("/proc/" + std::to_string(p_hInstanceShell) + "/stat");
    if (stat) {
        std::string line;
        std::getline(stat, line);
        const std::size_t close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z') return 0;
    }
    return p_hInstanceShell;
}

bool General::booIsAppRunning(std::int32_t p_hInstanceShell) { return lngGetWinHandle(p_hInstanceShell) != 0; }

}  // namespace validation
