// The network-folder dialog of the first run: the user types or browses to
// the shared folder; accepting creates the folder's missing levels.
#pragma once

#include <string>

#include <QDialog>

class QLineEdit;

class F_RUTA_BD : public QDialog {
    Q_OBJECT
public:
    explicit F_RUTA_BD(QWidget* parent = nullptr);

    bool booAceptado = false;
    std::string strRuta;

private:
    void Examinar();
    void Aceptar();

    QLineEdit* m_txt;
};
