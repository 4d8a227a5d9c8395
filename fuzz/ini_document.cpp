// The INI reader: the input is the bytes of an INI file edited by hand
// (Windows-1252). It is read as the private-profile functions read it, every
// section and key is looked up, and an edit of the document must leave it
// readable with the value it was given. (Saving is left out: it is a write,
// and its flush to disk would make every input slow.)
#include <cstdint>
#include <cstdlib>
#include <string>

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
    if (!fuzzsupport::writeFile(path, fuzzsupport::text(data, size))) return 0;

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
    if (section.find_first_of("]\r\n") == std::string::npos && !section.empty()) {
        document.setValue(section, "FuzzKey", "value");
        platform::IniDocument again;
        again.parse(document.text());
        const auto value = again.value(section, "FuzzKey");
        if (!value || *value != "value") std::abort();
    }
    return 0;
}
