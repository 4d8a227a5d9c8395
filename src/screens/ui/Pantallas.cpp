// Captions of a screen definition on its form, entry by entry.
#include "screens/ui/Pantallas.h"

#include <cmath>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "screens/ui/B_Controles.h"

namespace screensui {

namespace {

// Both the lookup and the conversion to text pass their result and error through platform::check,
// so calls belong inside a platform::guarded block, as they are below.
std::string textAt(const runtime::Collection& entry, std::int32_t position)
{
    runtime::Variant value;
    runtime::Error error;
    platform::check(entry.item(position, value, &error), error);
    std::string text;
    platform::check(value.toString(text, &error), error);
    return text;
}

}  // namespace

// The result is true only if the centring, when asked for, and every entry succeeded; a failed
// centring does not stop the captions.
bool booInicializarPantalla(const clsDefinicionPantalla& p_Definicion, QWidget* p_Form, const std::string& p_strIdioma,
                            bool p_booCentrar)
{
    bool ok = true;
    if (p_booCentrar)
        ok = platform::guarded("Inicializar Pantalla", [&] {
            if (!p_Form) platform::raiseFailure(91);
            QScreen* screen = p_Form->screen() ? p_Form->screen() : QGuiApplication::primaryScreen();
            const QRect area = screen->geometry();
            const QRect frame = p_Form->frameGeometry();
            // The screen's origin is added so the form stays on its own screen; a 1920 wide area
            // and an 801 wide frame give 559.5, rounded to 560.
            p_Form->move(area.x() + static_cast<int>(std::lround((area.width() - frame.width()) / 2.0)),
                         area.y() + static_cast<int>(std::lround((area.height() - frame.height()) / 2.0)));
        });
    const bool basque = p_strIdioma == "E";
    for (const runtime::Variant& item : *p_Definicion.Controles) {
        // Guarding each entry separately confines a failure to it, and calling guarded before "&&
        // ok" keeps later entries running once ok is false.
        ok = platform::guarded("Inicializar Pantalla", [&] {
                 const runtime::Collection* entry = item.collectionPtr();
                 if (!entry) platform::raiseFailure(13);
                 const std::string name = textAt(*entry, clsDefinicionPantalla::CONTROL);
                 // Any fraction is dropped towards zero, so 2.7 gives index 2, not 3.
                 const auto index = static_cast<std::int32_t>(
                     std::trunc(regional::Val(textAt(*entry, clsDefinicionPantalla::INDICE))));
                 const std::string caption =
                     textAt(*entry, basque ? clsDefinicionPantalla::DES_EUS : clsDefinicionPantalla::DES_CAS);
                 const std::string kind = textAt(*entry, clsDefinicionPantalla::TIPOCONTROL);
                 QObject* control = nullptr;
                 // Returning false here skips the caption and makes the overall result false.
                 if (!B_Controles::booAsignarControl(p_Form, name, index, kind, control)) return false;
                 B_Controles::AsignarDescripcionControl(control, kind, caption);
                 return true;
             }) && ok;
    }
    return ok;
}

}  // namespace screensui
