// The warning before returns without direct-debit bank data are filed over
// the internet: filing them produces a payment letter that cannot be
// cancelled. It lists the returns and asks whether to go on: yes, no, or yes
// to all. Its texts are its own, in Castilian ("C") and Basque (any other
// language code).
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

class F_CARTAPAGO : public QDialog {
    Q_OBJECT
public:
    struct Linea {
        std::string strDescripcion;
        std::string strIdentificativo;
    };

    explicit F_CARTAPAGO(QWidget* parent = nullptr);

    std::string strIdioma;
    bool booSiUnica = false;  // hides the yes-to-all button
    std::vector<Linea> colMensajes;
    // 0 yes, 1 no, 2 yes to all; 0 until a button is pressed.
    std::int16_t intBoton() const { return m_intBoton; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Cargar();
    void Pulsar(std::int16_t p_intBoton);

    std::int16_t m_intBoton = 0;
    bool m_booCargado = false;
    std::vector<QFrame*> m_Fra;
    std::vector<QLabel*> m_LblDescripcion;
    std::vector<QLabel*> m_LblIdentificativo;
    std::vector<QLabel*> m_Lbl;
    std::vector<QPushButton*> m_Cmd;
};
