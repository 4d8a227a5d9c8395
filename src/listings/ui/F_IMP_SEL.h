// The print-selection dialog: the printer and the number of copies a list is
// printed with. It prints nothing itself; the caller reads the choice after
// the dialog closed. Its texts are messages "IMP" 1 to 5 in the caller's
// language.
#pragma once

#include <cstdint>
#include <string>

#include "base/ui/SeleccionImpresora.h"

#include "runtime/Object.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class F_IMP_SEL : public baseui::SeleccionImpresora, public runtime::Object {
    Q_OBJECT
public:
    explicit F_IMP_SEL(QWidget* parent = nullptr);
    std::string typeName() const override { return "F_IMP_SEL"; }

    std::string strIdioma = "C";
    std::string strTitulo;
    bool booAceptarPulsado = false;
    std::string strImpresora;
    std::int32_t lngCopias = 0;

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
    bool m_loaded = false;
};
