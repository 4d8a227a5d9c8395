// The backup archive's reader: the input is an archive from outside, read
// for its index (header, index lines, the parts' sizes) and then restored
// into a work folder of the fuzz tree, under the blank key that every blank
// key field matches. Whatever it holds, the index either adds up to the
// input or is refused, and a restore writes nowhere but the work folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "backup/ArchivoCopiaSeguridad.h"
#include "backup/VentanasCopia.h"
#include "backup/clsGestorCopiaSeguridad.h"

namespace {

struct ArchiveChoice : backup::VentanasCopia {
    std::string path;
    bool booElegirArchivo(const std::string&, const std::string&, const std::vector<backup::FiltroArchivo>&,
                          std::string& chosen) override
    {
        chosen = path;
        return true;
    }
};

ArchiveChoice* choice = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    auto windows = std::make_unique<ArchiveChoice>();
    choice = windows.get();
    backup::installVentanasCopia(std::move(windows));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(fuzzsupport::text(data, size));
    std::istringstream in(input);
    backup::IndiceCopia index;
    std::string reason;
    if (backup::booLeerIndice(in, size, index, reason)) {
        std::uint64_t total = index.lngInicioDatos;
        for (const backup::EntradaCopia& entry : index.entradas) {
            std::string relative;
            if (!backup::booNombreSeguro(entry.strNombre) || !backup::booSubRutaSegura(entry.strSubRuta, relative))
                std::abort();
            total += entry.lngTamComp;
        }
        if (total != size) std::abort();
    } else if (!index.entradas.empty()) {
        std::abort();
    }

    const std::string work = fuzzsupport::tempFolder() + "/trabajo";
    const std::string archives = fuzzsupport::installFolder() + "/copias";
    std::filesystem::create_directories(work);
    std::filesystem::create_directories(archives);
    choice->path = archives + "/a.XUQ";
    if (!fuzzsupport::writeFile(choice->path, input)) std::abort();
    fuzzsupport::writeFile(work + "/DATOS", "hoy");
    clsGestorCopiaSeguridad gestor;
    gestor.strCarpetaTrabajo = work;
    gestor.lngLimiteRestauracion = 1 << 20;
    bool cancelled = false;
    gestor.booRestaurar(cancelled, false);
    // Nothing beside the work folder in the temporary folder, and nothing
    // but the archive beside it in its own.
    fuzzsupport::FolderNames temporary(fuzzsupport::tempFolder());
    if (!temporary.only([](std::string_view name) { return name == "trabajo"; })) std::abort();
    fuzzsupport::FolderNames kept(archives);
    if (!kept.only([](std::string_view name) { return name == "a.XUQ"; })) std::abort();
    fuzzsupport::clearFolder(work);
    return 0;
}
