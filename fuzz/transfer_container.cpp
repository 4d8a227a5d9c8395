// The transfer container of returns: the input is a .DBY file from another
// installation. It is opened, every item's header read and every item
// extracted (its data unpacked as a zip archive, and once more as plain
// bytes) into a scratch folder; nothing may be written anywhere else. The
// header reader also takes the input's first lines on their own.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "transfer/clsFicheroMultiple.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    fs::create_directory(fuzzsupport::tempFolder() + "/out");
    return 0;
}

// Each input starts from what the last one left, which the check at its end
// has proved to be the container and the empty destination alone.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzzsupport::text(data, size);
    const std::string folder = fuzzsupport::tempFolder();
    const std::string container = folder + "/c.dby";
    const std::string destination = folder + "/out";
    if (!fuzzsupport::writeFile(container, bytes)) return 0;

    for (const bool compressed : {true, false}) {
        transfer::clsFicheroMultiple file;
        file.booUtilizarCompresion = compressed;
        if (!file.booAbrir(container)) continue;
        const std::int32_t items = file.lngItemNumero();
        for (std::int32_t item = 0; item <= items + 1; ++item) {
            file.strItemNombre(item);
            file.strItemTag(item);
            file.lngItemPosicion(item);
            file.lngItemTamañoInterno(item);
            file.booMarcaEliminado(item);
        }
        file.lngEspacioEliminado();
        file.lngTamañoFicherosDescomprimidos();
        file.booExtraerFichero(0, destination, "");
        if (items >= 1) file.booExtraerFichero(1, destination, "renamed.mdb");
        fuzzsupport::clearFolder(destination);
    }
    // Extraction stays in its folder: beside the container nothing new.
    if (!fs::is_directory(destination)) std::abort();
    static fuzzsupport::FolderNames scratch(folder);
    if (!scratch.only([](std::string_view name) { return name == "c.dby" || name == "out"; })) std::abort();
    transfer::AtributosItem fields;
    for (std::string_view line : fuzzsupport::lines(bytes.substr(0, 4096)))
        transfer::B_FICHEROS_ESPECIALES::booDescomponerRegistro(std::string(line), fields);
    return 0;
}
