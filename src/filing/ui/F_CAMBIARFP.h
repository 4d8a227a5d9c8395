// The change of payment form: direct debit with the bank account in four
// fields, or payment letter. The dialog shows the values of a
// filing::CambioFormaPago, which it changes on Accept; it stays open while a
// direct-debit account is wrong. Only its buttons close it.
#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

#include "filing/FormaPago.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class F_CAMBIARFP : public QDialog {
    Q_OBJECT
public:
    explicit F_CAMBIARFP(filing::CambioFormaPago& p_Cambio, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Cargar();
    void ElegirOpcion(bool p_booDomiciliacion);
    void Pulsar(std::int16_t p_intBoton);

    filing::CambioFormaPago& m_Cambio;
    QFrame* m_Fra = nullptr;
    std::vector<QRadioButton*> m_Opt;
    std::vector<QLabel*> m_Lbl;
    std::vector<QLineEdit*> m_Txt;
    std::vector<QPushButton*> m_cmd;
};
