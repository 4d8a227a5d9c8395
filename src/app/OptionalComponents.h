// Components of libraries that a build may not hold yet (the update manager,
// the letters to the tax office, the windows of later subsystems) are reached
// only through the component registry, by class identifier. When the class
// is not there the caller is told so plainly, in the user's language, and
// goes on: a missing piece is never a crash and never fails the start.
#pragma once

#include <string>

#include "platform/Dispatchable.h"
#include "runtime/Object.h"

namespace app {

// The component, or false when this build has no such class. With a
// feature name, the user is told first that it is not available in this
// build ("E" Basque, else Castilian).
bool booCrearComponente(const std::string& p_strClase, runtime::ObjectPtr& p_objComponente,
                        const std::string& p_strFuncion = {}, const std::string& p_strIdioma = {});
// The box saying that the feature is not available in this build.
void AvisarNoDisponible(const std::string& p_strFuncion, const std::string& p_strIdioma);
// Creates the component and calls one operation by name. False when the
// class is missing (told as above when a feature name is given) or the call
// failed; a call's failure is shown titled p_strTitulo.
bool booLlamarComponente(const std::string& p_strClase, const std::string& p_strOperacion,
                         platform::Arguments& p_Argumentos, const std::string& p_strTitulo,
                         const std::string& p_strFuncion = {}, const std::string& p_strIdioma = {});

}  // namespace app
