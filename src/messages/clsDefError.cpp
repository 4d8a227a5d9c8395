// Severity tests of an error code.
#include "messages/clsDefError.h"

#include "messages/MessagesSupport.h"
#include "messages/clsGestorErrores.h"
#include "platform/Failure.h"
#include "runtime/Text.h"

// Sorts error codes by severity in two ways. Loading asks booValidarTipoError, which takes just
// the three full words, so "AVI" is refused there. The other tests work on the stored strTipo, a
// text kept as read, and therefore normalise it on each call: " aviso " becomes "AVISO" and counts
// as a warning.
bool clsDefError::booValidarTipoError(const std::string& p_strTipo) const
{
    return platform::guarded("Validar Tipo Error", [&] {
        const std::string kind = runtime::trimUpper(p_strTipo);
        return kind == "GRAVE" || kind == "AVISO" || kind == "MENSAJE";
    });
}

bool clsDefError::booEsAviso(const clsGestorErrores& p_objGesErrores) const
{
    const std::string kind = runtime::trimUpper(strTipo);
    return kind == p_objGesErrores.strCodigoAVISO() || kind == "AVI";
}

bool clsDefError::booEsGrave(const clsGestorErrores& p_objGesErrores) const
{
    const std::string kind = runtime::trimUpper(strTipo);
    return kind == p_objGesErrores.strCodigoGRAVE() || kind == "GRV";
}

bool clsDefError::booEsMensaje(const clsGestorErrores& p_objGesErrores) const
{
    const std::string kind = runtime::trimUpper(strTipo);
    return kind == p_objGesErrores.strCodigoMENSAJE() || kind == "MEN";
}
