// The system registry as the program uses it, kept in an INI file of the
// settings folder ("Registro.ini"): one section per key path (for instance
// "HKEY_CURRENT_USER\Software\Ostrelo"), one entry per value. Key paths and
// value names compare without regard to case; "/" and "\" both separate keys.
// Values are texts; numbers are kept in their decimal form.
#pragma once

#include <string>
#include <vector>

namespace platform {

class Registry {
public:
    // The file that holds the registry (in the settings folder).
    static std::string filePath();

    // False when the key or the value is absent.
    static bool readValue(const std::string& key, const std::string& name, std::string& value);
    static std::string readString(const std::string& key, const std::string& name, const std::string& defaultValue = {});
    // Creates the key when absent. False when the file cannot be written or
    // the text cannot be kept (a line break, a character without a
    // Windows-1252 byte).
    static bool writeValue(const std::string& key, const std::string& name, const std::string& value,
                           std::string* error = nullptr);
    static bool deleteValue(const std::string& key, const std::string& name, std::string* error = nullptr);
    // Removes the key with all its values and sub-keys.
    static bool deleteKey(const std::string& key, std::string* error = nullptr);

    static std::vector<std::string> valueNames(const std::string& key);
    // The names of the direct sub-keys, without their parent's path.
    static std::vector<std::string> subKeys(const std::string& key);
    static bool keyExists(const std::string& key);
};

}  // namespace platform
