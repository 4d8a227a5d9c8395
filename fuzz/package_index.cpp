// The index of an installation package: the input is the index text. No
// entry that is accepted may lead out of the destination folder.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "updates/clsInstalacionCIN.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<clsInstalacionCIN::EntradaIndice> entries;
    std::string refused;
    if (!clsInstalacionCIN::booLeerIndice(std::string(fuzzsupport::text(data, size)), entries, refused)) return 0;
    for (const auto& entry : entries) {
        std::string piece;
        for (char c : entry.strSubRuta.empty() ? std::string() : entry.strSubRuta + "\\") {
            if (c == '\\' || c == '/') {
                if (piece.empty() || piece == "..") std::abort();
                piece.clear();
            } else {
                piece += c;
            }
        }
        for (const std::string* name : {&entry.strNombre, &entry.strAlias})
            if (name->empty() || *name == ".." || name->find_first_of("/\\") != std::string::npos) std::abort();
    }
    return 0;
}
