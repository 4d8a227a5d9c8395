// The screen manager's operations on the controls of a form. Each step on a
// control is tried on its own and a control that refuses it is passed over.
#include "screens/ui/GestorPantallasQt.h"

#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include "base/ui/clsManejadorControles.h"
#include "base/ui/ctlTextBox.h"
#include "platform/Folders.h"
#include "platform/Failure.h"
#include "screens/ui/B_Controles.h"
#include "screens/ui/F_INICIO.h"
#include "screens/ui/F_LISTA.h"

namespace screensui {

namespace {

// Fills a control by its kind. A control of none of these kinds, or a null one, is left as it is.
void setText(QObject* control, const std::string& value)
{
    // The casts yield null for a null control, so only the last branch tests for it. That branch
    // also looks for a declared "Text" property first, since setProperty with an undeclared name
    // would merely attach a new dynamic property to the object.
    if (auto* label = qobject_cast<QLabel*>(control)) label->setText(QString::fromStdString(value));
    else if (auto* box = qobject_cast<ctlTextBox*>(control)) box->setText(value);
    else if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(QString::fromStdString(value));
    else if (control && control->metaObject()->indexOfProperty("Text") >= 0)
        control->setProperty("Text", QString::fromStdString(value));
}

// The shared path of the operations below: it finds the control bound to the object's property and
// runs the step on it. When no control is found the step is not run, and the caller gets no sign
// of it.
template <class Step>
void onControl(clsGestorPantallas& gestor, const std::string& objeto, const std::string& propiedad, QWidget* form,
               const std::string& interfaz, Step&& step)
{
    QObject* control = nullptr;
    if (!booObtenerReferenciaControl(gestor, form, interfaz, objeto, propiedad, control)) return;
    step(control);
}

}  // namespace

// Each call makes a new window, owned by the caller, who also has to show it.
std::unique_ptr<F_INICIO> ObtenerPantallaInicio() { return std::make_unique<F_INICIO>(); }

std::string strFicheroConfiguracion()
{
    return clsManejadorControles::strFicheroLibreria(platform::installationFolder(), "Skelvo");
}

bool booObtenerReferenciaControl(clsGestorPantallas& p_Gestor, QWidget* p_Form, const std::string& p_strInterfaz,
                                 const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 QObject*& p_Control)
{
    // Cleared before the search, so a failed lookup leaves null and not the pointer the caller
    // passed in.
    p_Control = nullptr;
    // Declared outside the guarded step, so it is still false if that step fails halfway.
    bool found = false;
    platform::guarded("Obtener Referencia de Control", [&] {
        clsInterfazPantalla* screen = p_Gestor.interfaz(p_strInterfaz);
        // An unknown interface is raised as a failure inside the guarded step, which gives it the
        // title above.
        if (!screen) platform::raiseFailure(5);
        // The adapter lets the screen search the form through its own interface; the control it
        // settles on is then read back from the adapter.
        QtFormControls controls(p_Form);
        found = screen->booObtenerControl(controls, p_strObjeto, p_strPropiedad);
        if (found) p_Control = controls.control();
    });
    return found;
}

void Enfocar(clsGestorPantallas& p_Gestor, const std::string& p_strObjeto, const std::string& p_strPropiedad,
             QWidget* p_Form, const std::string& p_strInterfaz)
{
    // The text box is tried before the general widget case so that its own Enfocar is used.
    onControl(p_Gestor, p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz, [](QObject* control) {
        if (auto* box = qobject_cast<ctlTextBox*>(control)) box->Enfocar();
        else if (auto* widget = qobject_cast<QWidget*>(control)) widget->setFocus();
    });
}

void Habilitar(clsGestorPantallas& p_Gestor, const std::string& p_strObjeto, const std::string& p_strPropiedad,
               QWidget* p_Form, const std::string& p_strInterfaz)
{
    // Enabling also gives the control back its place in the tab order, the counterpart of what
    // DesHabilitar takes away.
    onControl(p_Gestor, p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz, [](QObject* control) {
        if (auto* box = qobject_cast<ctlTextBox*>(control)) {
            box->setEnabledBox(true);
            box->setBooTabStop(true);
        } else if (auto* widget = qobject_cast<QWidget*>(control)) {
            widget->setEnabled(true);
            // StrongFocus accepts focus by both Tab and click.
            widget->setFocusPolicy(Qt::StrongFocus);
        }
    });
}

void DesHabilitar(clsGestorPantallas& p_Gestor, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                  QWidget* p_Form, const std::string& p_strInterfaz, bool p_booEspecial)
{
    onControl(p_Gestor, p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz, [&](QObject* control) {
        if (auto* box = qobject_cast<ctlTextBox*>(control)) {
            box->setEnabledBox(false);
            // Only the text box is given a colour here. In Windows colour values blue comes first:
            // 0xC0FFFF is blue C0, green FF and red FF, hence light yellow.
            box->setLngBackColor(p_booEspecial ? ColorDeshabilitadoEspecial : ColorDeshabilitado);
            box->setBooTabStop(false);
        } else if (auto* widget = qobject_cast<QWidget*>(control)) {
            widget->setEnabled(false);
            widget->setFocusPolicy(Qt::NoFocus);
        }
    });
}

void Vaciar(clsGestorPantallas& p_Gestor, const std::string& p_strObjeto, const std::string& p_strPropiedad,
            QWidget* p_Form, const std::string& p_strInterfaz)
{
    // Goes through EnviarValor, so the same kinds of control can be emptied as can be filled.
    EnviarValor(p_Gestor, p_strObjeto, p_strPropiedad, "", p_Form, p_strInterfaz);
}

void EnviarValor(clsGestorPantallas& p_Gestor, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                 const std::string& p_strValor, QWidget* p_Form, const std::string& p_strInterfaz)
{
    // The value may be captured by reference because the step runs before this call returns.
    onControl(p_Gestor, p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz,
              [&](QObject* control) { setText(control, p_strValor); });
}

void InicializarInterfaz(clsGestorPantallas& p_Gestor, QWidget* p_Form, objects::clsgestorObjetos& p_GestorObjetos,
                         const std::string& p_strInterfaz, const std::string& p_strIdioma)
{
    platform::guarded("Inicializar Interfaz", [&] {
        clsInterfazPantalla* screen = p_Gestor.interfaz(p_strInterfaz);
        if (!screen) platform::raiseFailure(5);
        QtFormControls controls(p_Form);
        screen->booPAN_INI(controls, p_GestorObjetos, p_strIdioma);
    });
}

bool booDesplegarListaDescripciones(runtime::CollectionPtr p_Lista, const std::string& p_strIdioma,
                                    std::string& p_strCodigo, std::string& p_strDescripcion,
                                    const std::string& p_strTitulo, std::int32_t p_lngAncho, std::int32_t p_lngAlto,
                                    bool p_booOrdenable, const std::string& p_strCaptionOption1,
                                    const std::string& p_strCaptionOption2, bool p_booMostrarListaExtendida,
                                    const std::string& p_strCodigoActual)
{
    // Stays false if opening the list fails, so the caller takes that as nothing chosen.
    bool accepted = false;
    platform::guarded("Desplegar Lista Descripciones", [&] {
        // Both forms are held as F_LISTA, since they differ only in how they are constructed. All
        // the members must be set before exec.
        std::unique_ptr<F_LISTA> list =
            p_booMostrarListaExtendida ? std::make_unique<F_LISTA_EXTENDIDA>() : std::make_unique<F_LISTA>();
        list->strIdioma = p_strIdioma;
        list->strTitulo = p_strTitulo.empty() ? "Ardenako Kontseilua" : p_strTitulo;
        list->lngAlto = p_lngAlto;
        list->lngAncho = p_lngAncho;
        list->strDescripcionOption1 = p_strCaptionOption1;
        list->strDescripcionOption2 = p_strCaptionOption2;
        list->booOrdenable = p_booOrdenable;
        // A null list becomes an empty one, so the form has a collection to work with.
        list->Lista = p_Lista ? p_Lista : runtime::Collection::create();
        // The form keeps its own copy, so the caller may pass one string both as the current code
        // and as the one to receive the result.
        list->currentCode = p_strCodigoActual;
        // Returns only when the user closes the list; the result members are read after it, while
        // the form still exists.
        list->exec();
        accepted = list->booAceptar;
        // On cancelling, both strings are emptied, so a caller that wants to keep its earlier code
        // must test the returned value first.
        p_strDescripcion = accepted ? list->strDescripcion : std::string();
        p_strCodigo = accepted ? list->strCodigo : std::string();
    });
    return accepted;
}

}  // namespace screensui
