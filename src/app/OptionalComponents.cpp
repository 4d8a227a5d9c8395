// Optional components through the component registry.
#include "app/OptionalComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"

namespace app {

// Reaches components by class name through the registry, so the program runs whether or not a
// build holds them. Calling an operation first creates the component, and creation shows the
// not-available box when a feature name was given.
void AvisarNoDisponible(const std::string& p_strFuncion, const std::string& p_strIdioma)
{
    const std::string language = p_strIdioma.empty() ? runtime::systemLanguage() : p_strIdioma;
    platform::MsgBox(runtime::systemTextIn(language, "app.notAvailable", {p_strFuncion}), platform::vb::Information,
                     runtime::systemTextIn(language, "app.titleCouncil"));
}

bool booCrearComponente(const std::string& p_strClase, runtime::ObjectPtr& p_objComponente,
                        const std::string& p_strFuncion, const std::string& p_strIdioma)
{
    p_objComponente.reset();
    // A class that is registered but cannot be created is treated like an absent one. With an
    // empty feature name the result is a silent false, left to the caller.
    if (platform::ComponentRegistry::isRegistered(p_strClase) &&
        platform::ComponentRegistry::create(p_strClase, p_objComponente))
        return true;
    if (!p_strFuncion.empty()) AvisarNoDisponible(p_strFuncion, p_strIdioma);
    return false;
}

bool booLlamarComponente(const std::string& p_strClase, const std::string& p_strOperacion,
                         platform::Arguments& p_Argumentos, const std::string& p_strTitulo,
                         const std::string& p_strFuncion, const std::string& p_strIdioma)
{
    runtime::ObjectPtr component;
    if (!booCrearComponente(p_strClase, component, p_strFuncion, p_strIdioma)) return false;
    // An absent class has already returned above, so the titled failure box is kept for components
    // that exist but cannot be called by name or whose operation fails.
    return platform::guarded(p_strTitulo, [&] {
        auto* callable = dynamic_cast<platform::Dispatchable*>(component.get());
        if (!callable) platform::raiseFailure(438);
        runtime::Variant result;
        runtime::Error error;
        if (!callable->invoke(p_strOperacion, p_Argumentos, result, &error)) platform::raiseFailure(error);
    });
}

}  // namespace app
