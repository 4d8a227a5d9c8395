// The folders the program works in. The program folder (executables,
// reference database, templates) is read-only; what the program writes lives
// in the per-user installation folder, the settings folder (the system's
// "Windows folder", home of XUQ.INI) and the temporary folder. Each can be
// moved by an environment variable, which is how every test gets its own tree.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class Folder {
    Program,       // OSTRELO_PROGRAM_DIR, else the folder of the executable
    Installation,  // OSTRELO_INSTALL_DIR, else $XDG_DATA_HOME/Ostrelo (~/.local/share/Ostrelo)
    Settings,      // OSTRELO_SETTINGS_DIR, else $XDG_CONFIG_HOME/Ostrelo (~/.config/Ostrelo)
    Temp,          // OSTRELO_TEMP_DIR, else $TMPDIR, else /tmp
};

// The folder's path, without a final "/", read from the environment at each
// call; nothing is created.
std::string folderPath(Folder folder);

// The folder's path, creating it (and its parents) when it is missing; the
// program folder is never created. False, with the reason, when it cannot be.
bool prepareFolder(Folder folder, std::string& path, std::string* error = nullptr);

// Creates a folder and its parents; true when the folder exists afterwards.
bool createFolders(const std::string& path, std::string* error = nullptr);

// Shorthands: the path, created on demand for the writable folders (a folder
// that cannot be created shows up later as a failure to write in it).
std::string programFolder();
std::string installationFolder();
std::string settingsFolder();
std::string tempFolder();
// Puts this process's temporary files in `path` (a run's own folder) in
// place of the usual temporary folder; empty goes back to the usual one.
void useTempFolder(const std::string& path);

// The bytes the user may still write on the file system of the folder;
// false when the system cannot tell.
bool freeSpace(const std::string& folder, std::uint64_t& bytes);

// The path of the running executable's folder.
std::string executableFolder();

// A new, empty folder with a unique name (prefix + six characters) inside
// the parent, made by mkdtemp so that no one else can have it; "" when it
// cannot be made.
std::string makeUniqueFolder(const std::string& parent, const std::string& prefix);

}  // namespace platform
