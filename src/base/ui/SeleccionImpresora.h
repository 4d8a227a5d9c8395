// The print-selection dialog of both programs: the printer and the number of
// copies a list or a viewed file is printed with. It prints nothing itself;
// the caller reads the choice once it has closed. Each program's dialog
// gives its own layout, texts and current printer; the loading, the buttons,
// an Enter that moves the focus on as a Tab where the accept button does not
// take it, and the copies box that selects its whole text on focus are here.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <string>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace baseui {

class SeleccionImpresora : public QDialog {
    Q_OBJECT
public:
    bool booAceptarPulsado = false;
    std::string strIdioma = "C";
    std::string strImpresora;
    std::int32_t lngCopias = 0;
    std::string strTitulo;

    // A press of button 0 (Accept) or 1 (Cancel).
    void Cmd_Click(int p_intIndice);

    // Where each control lies, in twips, as the dialog was drawn.
    struct Rect {
        std::int32_t left, top, width, height;
    };
    struct Disposicion {
        std::int32_t ancho, alto;
        Rect fra, lbl0, cbo, lbl1, txt1, lbl4, cmd0, cmd1;
    };

protected:
    // The texts of the accept and cancel buttons, the copies caption and
    // the prompt.
    struct Textos {
        QString aceptar, cancelar, copias, seleccione;
    };
    SeleccionImpresora(const Disposicion& p_Disposicion, QWidget* parent);

    // Read at load, in strIdioma; a failure shows in the load's box.
    virtual Textos textos() const = 0;
    // Told when the copies are not above 0; empty when it cannot be read.
    virtual std::string strCeroCopias() const = 0;
    // The device name of the printer selected at load.
    virtual QString strImpresoraActual() const = 0;
    // After the texts are set: a dialog that must fit its prompt does it here.
    virtual void TextosPuestos() {}

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QFrame* Fra0;
    QLabel* Lbl[5] = {};
    QComboBox* cboImpresoras;
    QLineEdit* txt1;
    QPushButton* Cmd[2];

private:
    void Form_Load();
    bool m_cargado = false;
};

}  // namespace baseui
