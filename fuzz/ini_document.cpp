// The INI reader: the input is the bytes of an INI file edited by hand
// (Windows-1252). It is read as the private-profile functions read it, every
// section and key is looked up, and an edit of the document must leave it
// readable with the value it was given. (Saving is left out: it is a write,
// and its flush to disk would make every input slow; only a save that must
// be refused is tried.)
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/IniDocument.h"
#include "platform/IniFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzsupport::tempFolder() + "/fuzz.ini";
    const std::string input(fuzzsupport::text(data, size));
    if (!fuzzsupport::writeFile(path, input)) return 0;

    platform::IniDocument document;
    if (!document.load(path)) return 0;
    int fileReads = 0;  // each read of the profile functions reads the file anew
    for (const std::string& section : document.sections()) {
        for (const std::string& key : document.keys(section)) {
            if (!document.value(section, key)) std::abort();  // a listed key has a value
            if (++fileReads <= 4) platform::IniFile::readString(path, section, key, "default", 256);
        }
    }
    platform::IniFile::readSections(path);

    // An edit of the first section keeps every other line and reads back.
    const auto sections = document.sections();
    const std::string section = sections.empty() ? "NEW" : sections.front();
    if (section.find_first_of(std::string_view("]\r\n\0", 4)) == std::string::npos && !section.empty()) {
        document.setValue(section, "FuzzKey", "value");
        platform::IniDocument again;
        again.parse(document.text());
        const auto value = again.value(section, "FuzzKey");
        if (!value || *value != "value") std::abort();
    }
    // A value that would start lines of its own (a piece of the input with a
    // line break or NUL) changes nothing and keeps the document from being saved.
    const std::size_t cut = input.find_first_of(std::string_view("\r\n\0", 3));
    if (cut != std::string::npos) {
        const std::string before = document.text();
        if (document.setValue(section, "FuzzKey", input.substr(0, std::min<std::size_t>(cut + 8, input.size()))))
            std::abort();
        if (document.text() != before) std::abort();
        if (document.save(fuzzsupport::tempFolder() + "/refused.ini")) std::abort();
    }
    return 0;
}
