// Temporary files and folders with new, unguessable names, owned by an
// object that removes them when it goes, unless the caller keeps them with
// release(). Every new file of the program that must not take a name another
// holds is made by createNewFile, whatever its naming rule.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Creates a new empty file (mode 0600) under the first name that nobody
// holds among nameFor(0), nameFor(1)... up to `attempts` tries: each name is
// taken by an exclusive create, so two callers never get the same file.
// False with errno in `systemError` when the folder refuses or every name
// tried was taken (EEXIST).
bool createNewFile(const std::function<std::string(unsigned attempt)>& nameFor, unsigned attempts,
                   std::string& path, int& systemError);

// Whether replaceFileWith waits until the bytes are on the disk.
enum class FileFlush { ToDisk, None };

// Sets the pages written to the open file `fd` on their way to the disk
// without waiting for them, so that its fsync later waits only for what is
// left; a failure there comes back through that fsync.
void startWriteBack(int fd);

// A descriptor this process already holds on the file at `path` (a
// library's, such as SQLite's on a database), or -1 when it holds none: the
// way to start that file's write-back without a descriptor of our own, whose
// closing would drop every lock the process holds on the file. The
// descriptor is only borrowed: valid while its owner keeps the file open.
int heldDescriptorOf(const std::string& path);

// Puts the bytes in the place of the file at `path` in one step: written to a
// new name beside it and renamed over it, so the path holds either what it
// held or all the bytes. `FileFlush::None` serves files that are made again
// when a crash loses them (the barcode pictures of a print run, tens of
// thousands at a time, where a flush each cost ten times the drawing).
// False with the system's description.
bool replaceFileWith(const std::string& path, std::string_view bytes, std::string& error,
                     FileFlush flush = FileFlush::ToDisk);

// A temporary file is private (0600); once it becomes the user's file it
// gets the permissions a file the user creates gets (0666 less the umask).
bool giveUsualMode(const std::string& path);
// Once it takes the place of another file, it gets that file's permissions
// and, where the process may give them, its owner and group. False when the
// permissions could not be given.
bool giveModeAndOwnerOf(const std::string& original, const std::string& path);

class TempFile {
public:
    TempFile() = default;
    ~TempFile();
    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&& other) noexcept;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Creates a new empty file named prefix + six random characters +
    // extension in the folder (the temporary folder when empty). Any file
    // owned before is removed first. On a failure `error` gets its text and
    // `systemError` its error number (0 for a name refused before trying).
    bool create(const std::string& prefix, const std::string& extension = ".TMP", const std::string& folder = {},
                std::string* error = nullptr, int* systemError = nullptr);

    // Creates a new empty file in the folder of `target` (the current folder
    // for a bare name), so that it can be renamed over the target: prefix +
    // the target's name cut to a few characters + "." + six random characters
    // + extension, short enough for any file system.
    bool createBeside(const std::string& target, const std::string& prefix = ".", const std::string& extension = ".TMP",
                      std::string* error = nullptr);

    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    // Gives up ownership: the file stays; returns its path.
    std::string release();
    // Removes the file now; true when it is gone.
    bool remove();
    // Lets the (empty) file go but keeps its name, for a file made elsewhere
    // and renamed to it: ext4 sends a file renamed over another to the disk
    // at once, and the next fsync of any file then waits for those pages
    // too. Whatever is at the path is still removed when this goes. True
    // when no file is left there.
    bool freeName();

private:
    std::string path_;
};

class TempFolder {
public:
    TempFolder() = default;
    ~TempFolder();
    TempFolder(TempFolder&& other) noexcept;
    TempFolder& operator=(TempFolder&& other) noexcept;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Creates a new folder named prefix + six random characters inside the
    // parent (the temporary folder when empty).
    bool create(const std::string& prefix, const std::string& parent = {}, std::string* error = nullptr);

    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    std::string release();
    // Removes the folder and everything in it; true when it is gone.
    bool remove();

private:
    std::string path_;
};

}  // namespace platform
