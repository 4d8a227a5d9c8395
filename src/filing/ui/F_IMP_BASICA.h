// The printer and copies dialog: the installed printers with the current one
// chosen and a two-character copies box; 0 copies are refused. Its texts are
// in both languages and follow strIdioma ("C" Castilian, else Basque).
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;

class F_IMP_BASICA : public QDialog {
    Q_OBJECT
public:
    explicit F_IMP_BASICA(QWidget* parent = nullptr);

    std::string strIdioma = "C";
    bool booAceptarPulsado = false;
    std::string strImpresora;
    std::int32_t lngCopias = 0;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Cargar();
    void Aceptar();
    std::string idioma() const;

    QComboBox* m_cboImpresoras;
    QLineEdit* m_txtCopias;
    QPushButton* m_cmdAceptar;
    QPushButton* m_cmdCancelar;
};
