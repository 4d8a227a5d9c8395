// The engine's public classes and their registration.
#include "printengine/PrintEngineComponents.h"

#include "platform/ComponentRegistry.h"
#include "printengine/ClsProcesadorImpresion.h"

namespace printengine {

// Registers the print processor class with the component registry under each deliverable name;
// nothing is registered until registerPrintEngineComponents is called.
const std::vector<std::string>& deliverableNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = {"Dalvix", "Sorvix"};
    return names;
}

bool registerPrintEngineComponents()
{
    return platform::ComponentRegistry::registerClassUnder<ClsProcesadorImpresion>(deliverableNames(),
                                                                                  "ClsProcesadorImpresion");
}

}  // namespace printengine
