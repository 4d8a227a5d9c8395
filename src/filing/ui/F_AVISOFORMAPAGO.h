// The payment-form notice shown before a return is filed: the payment form
// (direct debit with its account, or payment letter with its note) and three
// buttons: Accept hands the data to the bank-data store, Change opens the
// change of payment form, Cancel closes. The notice shows the values of a
// filing::AvisoFormaPago. Only its buttons close it.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <vector>

#include "filing/FormaPago.h"

class QFrame;
class QLabel;
class QPushButton;

class F_AVISOFORMAPAGO : public QDialog {
    Q_OBJECT
public:
    explicit F_AVISOFORMAPAGO(filing::AvisoFormaPago& p_Aviso, QWidget* parent = nullptr);

    // How the change dialog is shown: modally by default; tests answer it.
    using MostrarCambio = std::function<void(filing::CambioFormaPago&, QWidget* p_Padre)>;
    void setMostrarCambio(MostrarCambio p_Mostrar) { m_MostrarCambio = std::move(p_Mostrar); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Cargar();
    void MEM_PAN();
    void Pulsar(std::int16_t p_intBoton);

    filing::AvisoFormaPago& m_Aviso;
    MostrarCambio m_MostrarCambio;
    QFrame* m_Frame1 = nullptr;
    std::vector<QLabel*> m_Lbl;
    std::vector<QPushButton*> m_Cmd;
};
