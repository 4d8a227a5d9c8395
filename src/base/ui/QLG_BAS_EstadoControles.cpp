/*
 * Saves the enabled state of a window's controls as records in a collection and later applies a
 * mode to the controls those records name. Saving can also disable them all, by handing the fresh
 * list to the applying function. Controls are looked up again by name and index, not kept as
 * pointers, so the list may outlive some of them.
 */
#include "base/ui/QLG_BAS_EstadoControles.h"

#include "base/ui/ControlNames.h"
#include "platform/Failure.h"

#include <QWidget>

namespace QLG_BAS {

void GuardarEstadoControles(QWidget* p_Form, runtime::Collection& p_colEstados, bool p_booDeshabilitar)
{
    p_colEstados.clear();
    if (!p_Form) return;
    for (QWidget* control : baseui::windowControls(p_Form)) {
        platform::quietly([&] {
            const baseui::ControlId id = baseui::controlId(control);
            auto state = runtime::Collection::create();
            state->add(id.name, "NAME");
            state->add(static_cast<std::int32_t>(id.index), "INDEX");
            state->add(baseui::ownEnabled(control), "ENABLED");
            p_colEstados.add(state);
        });
    }
    // Comes after the loop, so the records hold the states from before the disabling.
    if (p_booDeshabilitar) EstablecerEstadoControles(p_Form, p_colEstados, DeshabilitarTodos);
}

void EstablecerEstadoControles(QWidget* p_Form, const runtime::Collection& p_colEstados, std::int32_t p_lngModo)
{
    if (!p_Form || p_lngModo < HabilitarTodos || p_lngModo > EstadoGuardado) return;
    for (const runtime::Variant& item : p_colEstados) {
        platform::quietly([&] {
            const runtime::Collection* state = item.collectionPtr();
            if (!state) return;
            runtime::Variant name, index, enabled;
            state->item("NAME", name);
            state->item("INDEX", index);
            state->item("ENABLED", enabled);
            std::string nameText;
            name.toString(nameText);
            double number = -1;
            index.toDouble(number);
            // Any negative index becomes -1, the mark of a control outside an array.
            QWidget* control = baseui::findControl(p_Form, nameText, number < 0 ? -1 : static_cast<std::int32_t>(number));
            if (!control) return;
            // False for DeshabilitarTodos; for EstadoGuardado the saved value replaces it.
            bool flag = p_lngModo == HabilitarTodos;
            if (p_lngModo == EstadoGuardado) enabled.toBoolean(flag);
            control->setEnabled(flag);
        });
    }
}

}  // namespace QLG_BAS
