/*
 * Runs a queue of named steps from single-shot timers, so nothing happens until the Qt event loop
 * is running. next() tries the front step, drops it once it returns true and arms the timer for
 * the following one; when a step's time runs out, it records a test failure and hands over to
 * windDown(), which closes windows tick by tick. The free functions are what steps are built from:
 * they find a control by name, then type or choose at once, or queue a click, trigger or close
 * until the step has returned.
 */
#include "road/WindowSteps.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include "app/ui/Mdi.h"
#include "base/ui/ControlNames.h"
#include "base/ui/ctlTextBox.h"

namespace roadtest {

namespace {

constexpr int kIntervalo = 50;  // ms between two tries of a step

Mdi* mainWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<Mdi*>(top)) return frame;
    return nullptr;
}

}  // namespace

void WindowSteps::add(std::string p_strNombre, std::function<bool()> p_Paso)
{
    m_Pasos.push_back({std::move(p_strNombre), std::move(p_Paso)});
}

void WindowSteps::start() { next(0); }

void WindowSteps::next(int p_intIntento)
{
    if (m_Pasos.empty()) return;
    // The lambda holds this without a context object, so the WindowSteps must outlive the pending
    // timers. A new timer is armed only after run() has returned, so tries do not overlap.
    QTimer::singleShot(kIntervalo, [this, p_intIntento] {
        SCOPED_TRACE("step: " + m_Pasos.front().name);
        if (m_Pasos.front().run()) {
            m_Pasos.pop_front();
            next(0);
            return;
        }
        // With the default 60 seconds, tries 0 to 1200 are made: 1200 * 50 is no longer below
        // 60000. Time spent inside the step is not counted.
        if (p_intIntento * kIntervalo < m_intSegundosPorPaso * 1000) {
            next(p_intIntento + 1);
            return;
        }
        ADD_FAILURE() << "step not reached: " << m_Pasos.front().name;
        // The failed step is not popped, so left() counts it too.
        m_booFallo = true;
        windDown(0);
    });
}

// Closes what is open, innermost first, then the main window; a window that
// will not go ends the run outright after a while.
void WindowSteps::windDown(int p_intIntento)
{
    QTimer::singleShot(200, [this, p_intIntento] {
        if (QWidget* up = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(up)) dialog->reject();
            else up->close();
        } else if (Mdi* frame = mainWindow()) {
            // As the user does: the child windows first, then the program.
            if (!frame->area()->subWindowList().isEmpty()) frame->area()->closeAllSubWindows();
            else frame->close();
            // Still visible means that only the child windows were told to close, or that the
            // frame refused; either way another tick follows.
            if (!frame->isVisible()) return;
        } else {
            return;
        }
        // Ticks 0 to 100, 200 ms apart, give the windows about 20 seconds.
        if (p_intIntento < 100) windDown(p_intIntento + 1);
        else QApplication::exit(1);
    });
}

QWidget* control(QWidget* p_Form, const char* p_strNombre, int p_intIndice)
{
    return p_Form ? baseui::findControl(p_Form, p_strNombre, p_intIndice) : nullptr;
}

// A missing button fails the test at once, even if a later try finds it, so a step should first
// make sure that its form is up.
bool clickLater(QWidget* p_Form, const char* p_strNombre, int p_intIndice)
{
    auto* button = qobject_cast<QAbstractButton*>(control(p_Form, p_strNombre, p_intIndice));
    EXPECT_NE(button, nullptr) << "no button " << p_strNombre << "(" << p_intIndice << ")";
    if (!button) return false;
    EXPECT_TRUE(button->isEnabled()) << p_strNombre << "(" << p_intIndice << ") is disabled";
    // With the button as context, the click is dropped if the button is destroyed first.
    QTimer::singleShot(0, button, [button] { button->click(); });
    return true;
}

bool triggerLater(QAction* p_Accion)
{
    EXPECT_NE(p_Accion, nullptr) << "no menu entry";
    if (!p_Accion) return false;
    QTimer::singleShot(0, p_Accion, [p_Accion] { p_Accion->trigger(); });
    return true;
}

// The window must not be null, since its parent is read right away.
void closeLater(QWidget* p_Ventana)
{
    QWidget* window = p_Ventana;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(p_Ventana->parentWidget())) window = frame;
    QTimer::singleShot(0, window, [window] { window->close(); });
}

bool type(QWidget* p_Form, const char* p_strNombre, int p_intIndice, const QString& p_strTexto)
{
    QWidget* field = control(p_Form, p_strNombre, p_intIndice);
    QLineEdit* line = nullptr;
    if (auto* box = qobject_cast<ctlTextBox*>(field)) line = box->innerBox();
    else line = qobject_cast<QLineEdit*>(field);
    EXPECT_NE(line, nullptr) << "no field " << p_strNombre << "(" << p_intIndice << ")";
    if (!line) return false;
    line->setFocus(Qt::TabFocusReason);
    // Lets the focus handlers run before the text is selected, so that they cannot disturb the
    // selection.
    QApplication::processEvents();
    line->selectAll();
    QTest::keyClicks(line, p_strTexto);
    QTest::keyClick(line, Qt::Key_Tab);
    QApplication::processEvents();
    return true;
}

bool choose(QWidget* p_Form, const char* p_strNombre, int p_intIndice, int p_intElemento)
{
    auto* combo = qobject_cast<QComboBox*>(control(p_Form, p_strNombre, p_intIndice));
    EXPECT_NE(combo, nullptr) << "no combo " << p_strNombre << "(" << p_intIndice << ")";
    if (!combo) return false;
    // Entering the combo may refill it, as it does for a user.
    combo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Counted only after the focus events, since a refill may have changed the number of items.
    EXPECT_LT(p_intElemento, combo->count()) << p_strNombre << "(" << p_intIndice << ")";
    if (p_intElemento >= combo->count()) return false;
    combo->setCurrentIndex(p_intElemento);
    QApplication::processEvents();
    return true;
}

}  // namespace roadtest
