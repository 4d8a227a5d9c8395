// The system's private-profile functions over an INI file given by path: each
// call reads the file anew and each write goes through at once. A missing
// file, section or key gives the default; an unreadable file too. Values come
// back as the system returns them into a buffer of `bufferSize` characters:
// at most bufferSize - 1 characters (256 gives 255, 1024 gives 1023).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class IniDocument;

class IniFile {
public:
    // GetPrivateProfileString: the value, trimmed of blanks and enclosing
    // quotes, or the default without its trailing blanks, cut to the buffer.
    static std::string readString(const std::string& path, const std::string& section, const std::string& key,
                                  const std::string& defaultValue, std::size_t bufferSize = 256);
    // The same, telling whether the key was there (false: `value` is the default).
    static bool readString(const std::string& path, const std::string& section, const std::string& key,
                           const std::string& defaultValue, std::size_t bufferSize, std::string& value);

    // The same over a file already loaded, for a caller that reads many keys
    // of one file: the answers are those of reading the file each time.
    static std::string readString(const IniDocument& document, const std::string& section, const std::string& key,
                                  const std::string& defaultValue, std::size_t bufferSize = 256);

    // The key names of a section and the section names, in file order.
    static std::vector<std::string> readKeys(const std::string& path, const std::string& section);
    static std::vector<std::string> readSections(const std::string& path);

    // WritePrivateProfileString: creates the file, the section and the key
    // when absent and replaces the value. False when the file cannot be
    // written, when a name or value would break the file's lines (line breaks,
    // "=" in a key, "]" in a section) or holds a character without a
    // Windows-1252 byte; the file is then left as it was.
    static bool writeString(const std::string& path, const std::string& section, const std::string& key,
                            const std::string& value, std::string* error = nullptr);
    // Several writes to one file in one go, for a caller that writes many
    // keys together: the file is read and saved once. Each write is checked
    // as writeString checks it; a write refused is left out, with its reason
    // at its place in `refusals` ("" for the writes taken). False when the
    // file cannot be read or saved; it is then left as it was.
    struct Write {
        std::string section, key, value;
    };
    static bool writeStrings(const std::string& path, const std::vector<Write>& writes,
                             std::vector<std::string>& refusals, std::string* error = nullptr);
    // The system's writes with a null value or a null key.
    static bool deleteKey(const std::string& path, const std::string& section, const std::string& key,
                          std::string* error = nullptr);
    static bool deleteSection(const std::string& path, const std::string& section, std::string* error = nullptr);
};

}  // namespace platform
