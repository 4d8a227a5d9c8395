// Each field keeps its most serious finding: a later grave error or warning
// replaces an earlier one of its kind, a message never replaces anything.
// Back colour, bold and italic always return to the registered look.
#include "bookswindow/ui/clsControlCampos.h"

#include <unordered_map>

#include <QWidget>

#include "messages/clsListaErrores.h"
#include "messages/clsPropiedadesError.h"
#include "platform/Failure.h"
#include "runtime/Text.h"

namespace bookswindowui {

namespace {

// Unpacks red from the low byte, then green, then blue: ColorAviso, 16576, is 64 * 256 + 192,
// which gives red 192, green 64 and blue 0.
QColor colour(std::int32_t packed)
{
    return QColor(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
}

std::int32_t packed(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// Changes one role in a copy of the control's palette and sets the copy back, so the other roles
// keep their colours.
void setColour(QWidget* control, QPalette::ColorRole role, std::int32_t value)
{
    QPalette palette = control->palette();
    palette.setColor(role, colour(value));
    control->setPalette(palette);
}

}  // namespace

std::int32_t clsControlCampos::lngColor(const QWidget* p_Control, bool p_booFondo)
{
    return packed(p_Control->palette().color(p_booFondo ? p_Control->backgroundRole() : p_Control->foregroundRole()));
}

void clsControlCampos::AgregarRelaccion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                        QWidget* p_objControl)
{
    platform::guarded("AgregarRelaccion", [&] {
        // Raised before any group is touched, so a null control leaves the registrations as they
        // were.
        if (!p_objControl) platform::raiseFailure(91);
        // Names are stored trimmed and in capitals because ConfigurarElementos builds its lookup
        // keys from findings treated the same way; the two must stay alike or no finding meets its
        // control.
        const std::string objeto = runtime::trimUpper(p_strObjeto);
        const std::string propiedad = runtime::trimUpper(p_strPropiedad);
        Grupo* grupo = nullptr;
        for (Grupo& g : m_grupos)
            if (g.strObjeto == objeto) grupo = &g;
        if (!grupo) {
            m_grupos.push_back({objeto, {}});
            // Taken after the push_back, which may move the groups in memory; the pointer is used
            // only within this call.
            grupo = &m_grupos.back();
        }
        for (const Relacion& r : grupo->relaciones)
            if (r.PROPIEDAD == propiedad) platform::raiseFailure(457);
        // The look is read at this moment, so a control has to be registered while it is unmarked;
        // otherwise the mark itself would become the look it returns to.
        const QFont font = p_objControl->font();
        grupo->relaciones.push_back({p_objControl, objeto, propiedad, lngColor(p_objControl, true),
                                     lngColor(p_objControl, false), font.bold(), font.underline(), font.italic()});
    });
}

void clsControlCampos::ConfigurarElementos(clsListaErrores* p_objListaErrores,
                                           const clsGestorErrores* p_objGestorErrores, const std::string& p_strIdioma)
{
    // Declared outside the guarded step because the styling below reads it. With no list it stays
    // empty, and every living control gets its registered look back.
    std::unordered_map<std::string, std::string> worst;  // "K_OBJ_CAMPO" -> kind
    platform::guarded("ConfigurarElementos", [&] {
        if (!p_objListaErrores || !p_objListaErrores->colErrores()) return;
        const std::int32_t count = p_objListaErrores->colErrores()->count();
        for (std::int32_t i = 1; i <= count; ++i) {
            const auto finding = p_objListaErrores->objPropiedadesRegistro(i, p_objGestorErrores, p_strIdioma);
            if (!finding) continue;
            const std::string key = "K_" + runtime::trimUpper(finding->strObjeto_Nombre) + "_" +
                                    runtime::trimUpper(finding->strCampo_Nombre);
            const std::string& kind = finding->strError_Tipo;
            auto found = worst.find(key);
            // The first finding is stored whatever its kind, then only a more serious one matters:
            // AVISO, GRAVE, AVISO ends as GRAVE, and a message followed by AVISO ends as AVISO.
            if (found == worst.end())
                worst.emplace(key, kind);
            else if (kind == "GRAVE")
                found->second = kind;
            else if (kind == "AVISO" && found->second != "GRAVE")
                found->second = kind;
        }
    });
    for (const Grupo& grupo : m_grupos) {
        for (const Relacion& r : grupo.relaciones) {
            // The pointer turns null when Qt destroys the widget, so a registration may outlive
            // its control.
            if (!r.CONTROL) continue;
            std::string severity = "CORRECTO";
            const auto found = worst.find("K_" + r.OBJETO + "_" + r.PROPIEDAD);
            if (found != worst.end() && (found->second == "GRAVE" || found->second == "AVISO"))
                severity = found->second;
            QWidget* control = r.CONTROL;
            // Each pass sets colours and font afresh from the registered values, so a field
            // corrected since the last validation loses its mark without a separate reset.
            setColour(control, control->backgroundRole(), r.B);
            setColour(control, control->foregroundRole(),
                      severity == "GRAVE" ? ColorGrave : severity == "AVISO" ? ColorAviso : r.A);
            QFont font = control->font();
            font.setBold(r.C);
            font.setUnderline(severity == "GRAVE" ? true : r.D);
            font.setItalic(r.F);
            control->setFont(font);
        }
    }
}

// Forgets the registrations only; the widgets are not owned and keep the look they have now.
void clsControlCampos::Cerrar() { m_grupos.clear(); }

}  // namespace bookswindowui
