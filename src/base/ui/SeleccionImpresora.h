// What the print-selection dialogs of the programs share: an Enter that
// reaches the dialog moves the focus on as a Tab where the default button
// does not take it, and the copies box selects its whole text when it gets
// the focus.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace baseui {

class SeleccionImpresora : public QDialog {
    Q_OBJECT
public:
    explicit SeleccionImpresora(QWidget* parent = nullptr) : QDialog(parent) {}

protected:
    // The dialog's accept button and copies box, once they exist.
    void ControlesCompartidos(QPushButton* p_Aceptar, QLineEdit* p_Copias);
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* m_aceptar = nullptr;
    QLineEdit* m_copias = nullptr;
};

}  // namespace baseui
