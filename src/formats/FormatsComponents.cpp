// The table of the engine's public classes and their registration.
#include "formats/FormatsComponents.h"

#include "formats/clsFPCampo.h"
#include "formats/clsFPFichero.h"
#include "formats/clsFPFormato.h"
#include "formats/clsInformeNota.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/ComponentRegistry.h"

namespace formats {

namespace {

// Registers T once for the whole list of deliverableNames(), so a name added there reaches the
// classes registered below.
template <class T>
bool registerUnderEveryName(const char* className)
{
    return platform::ComponentRegistry::registerClassUnder<T>(deliverableNames(), className);
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& deliverableNames()
{
    static const std::vector<std::string> names = {"Fildor", "Mevrin"};
    return names;
}

bool registerFormatsComponents()
{
    // &= does not short-circuit: after one failed registration the others are still tried, and the
    // result stays false.
    bool all = true;
    all &= registerUnderEveryName<clsProcesadorFicheros>("clsProcesadorFicheros");
    all &= registerUnderEveryName<clsInformeNota>("clsInformeNota");
    all &= registerUnderEveryName<clsFPFichero>("clsFPFichero");
    all &= registerUnderEveryName<clsFPFormato>("clsFPFormato");
    all &= registerUnderEveryName<clsFPCampo>("clsFPCampo");
    return all;
}

}  // namespace formats
