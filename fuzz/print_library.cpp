// The four definition files of a print library (DOCS, PAGS, CPOS, FXML),
// read with a fixed XRP file: the input is the four files one after the
// other, separated by a NUL byte. The conversion either gives records that
// begin with the document record or fails; it never stops the program.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "xmlformat/clsConversorFormatos.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    fuzzsupport::writeFile(fuzzsupport::tempFolder() + "/XRP.XML",
                           "<FIELDS><FIELD NAME=NIF><VALUE>B48123459</VALUE></FIELD>"
                           "<FIELD NAME=NOMBRE_C><VALUE>ZUBIA & \"SL\"</VALUE></FIELD></FIELDS>");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(fuzzsupport::text(data, size));
    const char* names[] = {"DOCS.TXT", "PAGS.TXT", "CPOS.TXT", "FXML.TXT"};
    std::vector<std::string> paths;
    std::size_t at = 0;
    for (const char* name : names) {
        std::size_t end = input.find('\0', at);
        if (end == std::string::npos) end = input.size();
        paths.push_back(fuzzsupport::tempFolder() + "/" + name);
        if (!fuzzsupport::writeFile(paths.back(), input.substr(std::min(at, input.size()), end - std::min(at, end))))
            return 0;
        at = end + 1;
    }
    xmlformat::clsConversorFormatos converter;
    converter.booOmitirMsgCampoNoEncontrado = true;
    std::vector<std::string> records;
    std::string rim;
    printengine::B_FUN_IMAGEN::ListaLog log;
    bool missing = false;
    const bool converted = converter.booXRP_to_RIM(fuzzsupport::tempFolder() + "/XRP.XML", paths[0], paths[1], paths[2],
                                                   paths[3], rim, "XUQ", "1.0", "340", "C", true, &records, log, missing);
    if (converted && (records.empty() || records[0].rfind("DOC:", 0) != 0)) std::abort();
    return 0;
}
