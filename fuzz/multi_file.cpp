// The older multi-file container: the input is a container file from another
// installation. It is opened, its directory read and every item extracted
// into a scratch folder; nothing may be written anywhere else. Its braced
// header records are also split on their own.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "formats/B_FICHEROS_ESPECIALES.h"
#include "formats/clsFicheroMultiple.h"
#include "runtime/Collection.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzzsupport::text(data, size);
    const std::string folder = fuzzsupport::tempFolder();
    fuzzsupport::clearFolder(folder);
    const std::string container = folder + "/c.dat";
    const std::string destination = folder + "/out";
    fs::create_directory(destination);
    if (!fuzzsupport::writeFile(container, bytes)) return 0;

    formats::clsFicheroMultiple file;
    if (file.booAbrir(container)) {
        const std::int32_t items = file.lngItemNumero();
        for (std::int32_t item = 0; item <= items + 1; ++item) {
            file.strItemNombre(item);
            file.strItemDescripcion(item);
            file.lngItemPosicion(item);
            file.lngItemTamaño(item);
        }
        std::string path = destination;
        file.booExtraerFichero(0, path, "");
        if (items >= 1) {
            path = destination;
            file.booExtraerFichero(1, path, "renamed.txt");
        }
        file.Cerrar();
    }
    // Extraction stays in its folder: beside the container nothing new.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "c.dat" && name != "out") std::abort();
    }

    runtime::Collection parts;
    for (std::string_view line : fuzzsupport::lines(bytes.substr(0, 4096)))
        formats::B_FICHEROS_ESPECIALES::booDescomponerRegistroLlaves(std::string(line), parts);
    return 0;
}
