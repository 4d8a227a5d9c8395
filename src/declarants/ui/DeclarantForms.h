// What the declarant forms share: their screen texts from the screen manager,
// the Enter key that moves the focus on instead of pressing anything, and the
// program's window frame they open other windows in.
#pragma once

#include <string>

#include <QObject>

class clsGestorPantallas;
class QMdiArea;
class QWidget;

namespace declarantsui {

// The global screen manager; a missing one is the failure "object not set".
clsGestorPantallas& pantallas();
// Puts the screen definition of that name on the form in the language; a
// screen the manager lacks leaves the design captions.
void AplicarPantalla(const std::string& p_strPantalla, QWidget* p_Form, const std::string& p_strIdioma);

// Seen by every control of the form before the control itself: Enter and
// Return are dropped and the focus goes to the next control.
class EnterComoTab : public QObject {
public:
    explicit EnterComoTab(QWidget* p_Form);
    // Watches the form's present controls; call once they are built.
    void Vigilar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_Form;
};

// The frame of the main window the form lies in, or null when it is a
// window of its own (tests).
QMdiArea* areaDe(QWidget* p_Form);
// Shows the form as a child of that frame, or as a window of its own.
void MostrarHija(QMdiArea* p_Area, QWidget* p_Form);

}  // namespace declarantsui
