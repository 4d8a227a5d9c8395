// Code-keyed mark store: the key of code n is "K_" + n ("K_-5" for -5).
#include "base/clsGestorMarcas.h"

#include "platform/Failure.h"

std::string clsGestorMarcas::strClaveMarca(std::int32_t codigo) { return "K_" + std::to_string(codigo); }

void clsGestorMarcas::AgregarMarca(std::int32_t p_lngCodigoError, const std::string& p_strMarca) {
    platform::guarded("", [&] {
        runtime::Error error;
        if (!colMarcas.add(runtime::Variant(p_strMarca), strClaveMarca(p_lngCodigoError), &error)) {
            platform::raiseFailure(error);
        }
    });
}

std::string clsGestorMarcas::strObtenerMarca(std::int32_t p_lngError) const {
    const runtime::Variant* found = colMarcas.find(strClaveMarca(p_lngError));
    std::string text;
    if (!found || !found->toString(text)) return strMarcaDefecto;
    return text;
}
