// The update descriptor that the update server publishes: the input is the
// descriptor's bytes. A descriptor that is accepted must carry the check
// text, two reports, a version and a date.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "updates/clsActualizacion.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    clsActualizacion update;
    update.strCheckConfigurado = "3401";
    update.booCheckConfigurado = true;
    if (!update.booLeerTexto(std::string(fuzzsupport::text(data, size)))) return 0;
    if (update.strCheck != "3401" || update.strDate.empty() || (update.lngAppMajor == 0 && update.lngAppMinor == 0))
        std::abort();
    (void)update.colInforme("E");
    (void)update.strDescripcionVersion();
    (void)update.lngVersionUnica();
    return 0;
}
