// The viewer's print-selection dialog: the printer and the number of copies
// before the viewer prints, with its own texts in both languages. It prints
// nothing itself; the viewer reads the choice once it has closed.
#pragma once

#include "base/ui/SeleccionImpresora.h"

#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace viewerui {

class F_IMP_SEL : public baseui::SeleccionImpresora {
    Q_OBJECT
public:
    explicit F_IMP_SEL(QWidget* parent = nullptr);

    bool booAceptarPulsado = false;
    std::string strIdioma = "C";
    std::string strImpresora;
    std::int32_t lngCopias = 0;
    std::string strTitulo;

    // A press of button 0 (Accept) or 1 (Cancel).
    void Cmd_Click(int p_intIndice);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();

    QLabel* Lbl[5] = {};
    QComboBox* cboImpresoras;
    QLineEdit* txt1;
    QPushButton* Cmd[2];
    bool m_cargado = false;
};

}  // namespace viewerui
