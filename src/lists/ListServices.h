// What the list control reaches of the program: the screen manager, for the
// captions of its dialogs, and the message manager, for its numbered texts
// (group "CTRLLISTA", numbered as the Castilian texts, 101 to 122; a number
// above 200 is the Basque text of number - 100). The program installs them
// once; tests install their own. Also the box every procedure of the control
// shows for an unexpected failure: the description, "en <where>.", "Error".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Failure.h"

class clsGestorMensajes;
class clsGestorPantallas;

namespace lists {

struct ListServices {
    std::shared_ptr<clsGestorPantallas> pantallas;
    std::shared_ptr<clsGestorMensajes> mensajes;
};

ListServices& listServices();
void installListServices(ListServices p_servicios);

// The message group of the control's texts.
inline constexpr const char* GrupoMensajes = "CTRLLISTA";

// The text of a number of the control's table (base + language offset);
// "" when there is no message manager or no such text.
std::string strTextoLista(std::int32_t p_lngNumero);

// The box of an unexpected failure in a procedure ("ctrlLista.Posicionar").
void mostrarError(const platform::Failure& p_fallo, std::string_view p_strDonde);

// Runs a step; a failure is shown with mostrarError and the step gives false.
template <class Step>
bool guardadoEn(std::string_view p_strDonde, Step&& step)
{
    std::optional<platform::Failure> caught;
    const bool result = platform::detail::runStep(step, caught);
    if (caught) mostrarError(*caught, p_strDonde);
    return result;
}

}  // namespace lists
