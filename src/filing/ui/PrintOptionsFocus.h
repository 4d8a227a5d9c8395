// The focus handlers of the text boxes of the print options dialogs (the
// filing's and the letters'): a box that gets the focus selects its whole
// text, leaving a box collects every option and shows them again, and a
// small letter typed into a box that can be edited goes in as its capital.
#pragma once

#include <functional>

#include <QObject>

class QLineEdit;

namespace filingui {

class PrintOptionsFocus : public QObject {
public:
    // p_alSalir: the dialog's collect-then-show, run when a watched box
    // that collects loses the focus.
    PrintOptionsFocus(QObject* parent, std::function<void()> p_alSalir);
    void Vigilar(QLineEdit* p_Caja, bool p_booRecogerAlSalir = true);
    // Called from the dialog's destructor: the boxes lose the focus while
    // the dialog is taken down, when there is nothing left to collect into.
    void Detener() { m_alSalir = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_alSalir;
};

}  // namespace filingui
