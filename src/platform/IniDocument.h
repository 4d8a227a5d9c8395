// The content of one INI file as the system's private-profile functions see
// it: "[section]" lines, "key=value" lines and everything else kept as it
// stands (comments, blank lines, malformed lines), so that a write changes
// only the line it must. Names compare without regard to case; when a name
// appears twice the first one counts, as in the system.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

class IniDocument {
public:
    // Reads a Windows-1252 file. A missing file gives an empty document and
    // true; a file that exists but cannot be read gives false.
    bool load(const std::string& path, std::string* error = nullptr);
    // Writes the document in Windows-1252 with CR LF, through a new file that
    // replaces the old one only once it is complete. False, with the file left
    // as it was, when a character has no Windows-1252 byte or writing fails.
    bool save(const std::string& path, std::string* error = nullptr) const;

    void parse(const std::string& utf8Text);  // lines end in CR LF, LF or CR
    std::string text() const;                  // UTF-8, lines ended by CR LF

    // The value as stored: trimmed of blanks and tabs, enclosing quotes
    // removed. nullopt when the section or the key is absent.
    std::optional<std::string> value(const std::string& section, const std::string& key) const;
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(const std::string& section) const;  // empty when absent

    // Creates the section and the key when absent; true when anything changed.
    // A name or value holding CR, LF or NUL would start lines of its own: it
    // is refused, the document keeps its lines and save() then fails with
    // the reason, so no writer puts it on disk.
    bool setValue(const std::string& section, const std::string& key, const std::string& value);
    bool removeKey(const std::string& section, const std::string& key);
    bool removeSection(const std::string& section);

    // True when the text holds CR, LF or NUL.
    static bool breaksLines(const std::string& text);

private:
    enum class Kind { Section, Entry, Other };
    struct Line {
        Kind kind = Kind::Other;
        std::string raw;   // the line as read or written
        std::string name;  // section or key name, trimmed
        std::string value; // entries: the value, trimmed and unquoted
    };

    static Line classify(const std::string& raw);
    // Index of the header of the first section with that name, or npos.
    std::size_t findSection(const std::string& section) const;
    // End of the section whose header is at `header`: the next header or the end.
    std::size_t sectionEnd(std::size_t header) const;
    std::size_t findKey(std::size_t header, const std::string& key) const;

    std::vector<Line> lines_;
    std::string refusedKey_;  // the key of the first value refused
    bool refused_ = false;
};

}  // namespace platform
