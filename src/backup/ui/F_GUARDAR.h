// Chooses the folder and name of a backup archive to write: drive list,
// folder list (a double click opens a folder) and a name box; accept is
// enabled while the name is not blank. The name always gets ".XUQ".
#pragma once

#include <string>

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class F_GUARDAR : public QDialog {
    Q_OBJECT
public:
    explicit F_GUARDAR(QWidget* parent = nullptr);

    bool booAceptar = false;
    std::string strPathDefecto;
    std::string strArchivoDefecto;
    std::string strIdioma = "C";

    // The chosen folder and name, with the extension ".XUQ"; empty after cancel.
    std::string strArchivoEscogido() const;
    const std::string& carpetaActual() const { return m_carpeta; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Cmd_Click(int index);

    QComboBox* m_unidad = nullptr;
    QListWidget* m_carpetaLista = nullptr;
    QLineEdit* m_txtArchivo = nullptr;
    QPushButton* m_aceptar = nullptr;
    std::string m_carpeta;
    std::string m_carpetaElegida;
    std::string m_nombreElegido;
    bool m_loaded = false;
};
