// The marks file of imported declarants that the print module reads: the
// input is the marks file. It is loaded through a parameter file that names
// it; every line it accepts must then answer as marked.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "updates/clsGestorMarImpWV.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string folder = fuzzsupport::tempFolder();
    const std::string marks = folder + "/MARCAS.TXT";
    const std::string parameters = folder + "/PARAM.INI";
    static const bool written = fuzzsupport::writeFile(parameters, "[XUQ]\r\nFicheroMarcasImportacion=" + marks + "\r\n");
    if (!written || !fuzzsupport::writeFile(marks, fuzzsupport::text(data, size))) return 0;
    clsGestorMarImpWV reader;
    if (!reader.booCargarFicheroMarcas(parameters)) return 0;
    // The first line, when it is a plain identifier, must be marked.
    const std::string_view input = fuzzsupport::text(data, size);
    const std::size_t end = input.find('\r');
    if (end != std::string_view::npos && end > 0) {
        const std::string first(input.substr(0, end));
        if (first.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") == std::string::npos &&
            !reader.booMarcado(first))
            std::abort();
    }
    return 0;
}
