// The data file as the print module counts it for the support file's H mark:
// the input is the data file. The count never exceeds the lines of the file,
// stops one past the limit, and a true mark means more records than the limit.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "printservices/clsInspectorFicheros.h"

namespace {

std::string path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    path = fuzzsupport::tempFolder() + "/datos.txt";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!fuzzsupport::writeFile(path, bytes)) std::abort();
    const auto lines = static_cast<std::int32_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    printservices::clsInspectorFicheros inspector;
    const bool mark = inspector.booCalculoGeneral_MarcaH(path, 5);
    if (inspector.lngRegistrosProcesados() > std::min(lines, 6)) std::abort();
    if (mark && inspector.lngRegistrosProcesados() != 6) std::abort();
    inspector.Clear();
    // The input's first characters as a type of its own.
    inspector.AgregarTipoRegistroIgnorable(std::string(bytes.substr(0, std::min<std::size_t>(size, 2))));
    inspector.AgregarTipoRegistroExcluyente("9");
    inspector.booProcesarFichero(path, 0);
    if (inspector.lngRegistrosProcesados() > lines) std::abort();
    return 0;
}
