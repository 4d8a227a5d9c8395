// The print module's parameter file: the input is the file Ostrelo (or a
// hand) wrote. It is loaded against the reference definitions of
// WV_PARAMETROS and validated; every parameter must come back as a value of
// at most 254 characters, and a validation failure must say why.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "platform/db/Database.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/Text.h"

namespace {

printservices::clsGestorParametros* manager = nullptr;
std::string path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    db::Database reference;
    db::Error error;
    if (!reference.open(fuzzsupport::programFolder() + "/TQ340R14.MDB", db::OpenOptions{false, true}, error))
        std::abort();
    manager = new printservices::clsGestorParametros();
    if (!manager->booCargarConfiguracion(&reference, "WV_PARAMETROS")) std::abort();
    path = fuzzsupport::tempFolder() + "/parametros.ini";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!fuzzsupport::writeFile(path, std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
    bool accepted = false;
    if (!manager->booCargar_FicParametros(path, accepted, false) || !accepted) std::abort();
    if (manager->colValoresParametros().count() != manager->colParametros().count()) std::abort();
    for (const runtime::Variant& value : manager->colValoresParametros()) {
        const std::string* text = value.stringPtr();
        if (!text || runtime::charCount(*text) > 254) std::abort();
    }
    std::string reason;
    if (!manager->booValidarParametros(reason) && reason.empty()) std::abort();
    manager->strParametro("XUQ");
    manager->lngParametro("COP_INT");
    return 0;
}
