// Helpers of the declarant forms.
#include "declarants/ui/DeclarantForms.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "app/TQ340_MAIN.h"
#include "platform/Failure.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ui/Pantallas.h"

namespace declarantsui {

// Hands out the global screen manager as a reference, puts named screen definitions on forms,
// turns Enter into Tab, and shows a form inside the main window's MDI area or on its own. The key
// filter is a child of the form it watches, so Qt destroys it with that form. areaDe climbs the
// parents to find the area that MostrarHija takes, and a null area there means a separate window.
clsGestorPantallas& pantallas()
{
    const auto& screens = TQ340_MAIN::globales().gobjGestorPantallas;
    if (!screens) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *screens;
}

void AplicarPantalla(const std::string& p_strPantalla, QWidget* p_Form, const std::string& p_strIdioma)
{
    if (const clsDefinicionPantalla* definition = pantallas().definicion(p_strPantalla))
        screensui::booInicializarPantalla(*definition, p_Form, p_strIdioma, false);
}

EnterComoTab::EnterComoTab(QWidget* p_Form) : QObject(p_Form), m_Form(p_Form) {}

void EnterComoTab::Vigilar()
{
    for (QWidget* child : m_Form->findChildren<QWidget*>()) child->installEventFilter(this);
}

bool EnterComoTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The Tab goes to the same control at once, so the control's own Tab handling moves
            // the focus. This filter sees that event too, but its key is Tab, so it passes through
            // without recursion.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(watched, &tab);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QMdiArea* areaDe(QWidget* p_Form)
{
    for (QWidget* parent = p_Form ? p_Form->parentWidget() : nullptr; parent; parent = parent->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parent)) return sub->mdiArea();
    return nullptr;
}

void MostrarHija(QMdiArea* p_Area, QWidget* p_Form)
{
    if (!p_Area) {
        p_Form->show();
        p_Form->activateWindow();
        return;
    }
    QMdiSubWindow* window = p_Area->addSubWindow(p_Form);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlags(window->windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    window->showMaximized();
}

}  // namespace declarantsui
