// The table of the library's public classes and their registration.
#include "messages/MessagesComponents.h"

#include <string>
#include <vector>

#include "messages/clsDefError.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "messages/clsIdentificacion.h"
#include "messages/clsListaErrores.h"
#include "messages/clsPropiedadesError.h"
#include "messages/clsTablaMensajes.h"
#include "platform/ComponentRegistry.h"

namespace messages {

namespace {

template <class T>
bool registerUnder(const std::vector<std::string>& deliverables, const char* className)
{
    return platform::ComponentRegistry::registerClassUnder<T>(deliverables, className);
}

}  // namespace

bool registerMessagesComponents()
{
    const std::vector<std::string> messageBuilds = {"Plavin", "Rovan"};
    const std::vector<std::string> errorBuild = {"Brisko"};
    bool all = true;
    all &= registerUnder<clsGestorMensajes>(messageBuilds, "clsGestorMensajes");
    all &= registerUnder<clsTablaMensajes>(messageBuilds, "clsTablaMensajes");
    all &= registerUnder<clsGestorErrores>(errorBuild, "clsGestorErrores");
    all &= registerUnder<clsListaErrores>(errorBuild, "clsListaErrores");
    all &= registerUnder<clsDefError>(errorBuild, "clsDefError");
    all &= registerUnder<clsPropiedadesError>(errorBuild, "clsPropiedadesError");
    all &= registerUnder<clsIdentificacion>(errorBuild, "clsIdentificacion");
    return all;
}

}  // namespace messages
