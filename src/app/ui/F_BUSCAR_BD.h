// The chooser of the previous year's user database: the path box, "Examinar"
// for the file dialog, and a check that the file exists and bears the
// expected name (in any folder, without regard to case). Castilian texts.
#pragma once

#include <string>

#include <QDialog>

class QLabel;
class QLineEdit;

class F_BUSCAR_BD : public QDialog {
    Q_OBJECT
public:
    explicit F_BUSCAR_BD(QWidget* parent = nullptr);

    std::string strAplicacion;
    std::string strBDE;
    bool booAceptado = false;
    std::string strFiltro = "Todos los archivos (*.*)|*.*|Archivos de Base de Datos |*.mdb";
    std::string strErrorFicheroInexistente = "No existe el fichero.";
    std::string strErrorNombreFichero = "Nombre de Fichero incorrecto.";

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Examinar();
    void Aceptar();

    QLabel* m_lblInstruccion;
    QLineEdit* m_txt;
    bool m_loaded = false;
};
