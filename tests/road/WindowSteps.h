// A user's steps through the running program's windows, headless: each step
// is tried on a timer until the window it needs is up, so that a step which
// opens a modal window ends before the next one looks for it. A step that
// never finds its window fails the test and the program is wound down, its
// modal windows closed one by one, so that the test ends instead of hanging.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include <QApplication>

class QAction;
class QWidget;

namespace roadtest {

struct Step {
    std::string name;
    // True when done; false when its window is not up yet.
    std::function<bool()> run;
};

class WindowSteps {
public:
    // Each step is given this long to find its window.
    explicit WindowSteps(int p_intSegundosPorPaso = 60) : m_intSegundosPorPaso(p_intSegundosPorPaso) {}

    void add(std::string p_strNombre, std::function<bool()> p_Paso);
    // Starts the first step; the last one closes the program itself.
    void start();
    bool failed() const { return m_booFallo; }
    // The steps not reached, for the report.
    std::size_t left() const { return m_Pasos.size(); }

private:
    void next(int p_intIntento);
    void windDown(int p_intIntento);

    std::deque<Step> m_Pasos;
    int m_intSegundosPorPaso;
    bool m_booFallo = false;
};

// The visible window of that class, anywhere.
template <class Window>
Window* shown()
{
    for (QWidget* any : QApplication::allWidgets())
        if (auto* w = dynamic_cast<Window*>(any); w && w->isVisible()) return w;
    return nullptr;
}

// The modal window up now, when it is of that class.
template <class Window>
Window* modal()
{
    return dynamic_cast<Window*>(QApplication::activeModalWidget());
}

// A control of a form by its system name and index (-1: no index).
QWidget* control(QWidget* p_Form, const char* p_strNombre, int p_intIndice = -1);

// A click, or a menu entry, whose command may open a modal window: queued,
// so that the step ends first. False when there is no such button.
bool clickLater(QWidget* p_Form, const char* p_strNombre, int p_intIndice = -1);
bool triggerLater(QAction* p_Accion);
// Closes a window later, as its close box does: a child of the main window
// by its frame.
void closeLater(QWidget* p_Ventana);

// Types the text key by key into the field over what it held, then leaves it
// by the Tab key, as a user does. False when there is no such field.
bool type(QWidget* p_Form, const char* p_strNombre, int p_intIndice, const QString& p_strTexto);

// Picks an item of a combo by its position. False when it has no such item.
bool choose(QWidget* p_Form, const char* p_strNombre, int p_intIndice, int p_intElemento);

}  // namespace roadtest
