// A window's controls disabled around a long operation and given back their
// state afterwards, by a list of saved states the caller keeps: one record
// per control, NAME, INDEX (-1 outside a control array) and ENABLED, in the
// window's order of controls.
#pragma once

#include "runtime/Collection.h"

#include <cstdint>

class QWidget;

namespace QLG_BAS {

enum ModoEstado : std::int32_t {
    HabilitarTodos = 1,
    DeshabilitarTodos = 2,
    EstadoGuardado = 3,
};

// Empties the list, notes every control and, with the flag, disables them all.
void GuardarEstadoControles(QWidget* p_Form, runtime::Collection& p_colEstados, bool p_booDeshabilitar);
// Applies the mode to every control of the list; a control no longer on the
// window is passed over, and any other mode changes nothing.
void EstablecerEstadoControles(QWidget* p_Form, const runtime::Collection& p_colEstados, std::int32_t p_lngModo);

}  // namespace QLG_BAS
