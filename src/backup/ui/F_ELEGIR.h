// Chooses an existing file, the backup archive to restore: drive list,
// folder list (a single click opens a folder), file list under the chosen
// filter, and accept only once a file was clicked. Spanish or Basque.
#pragma once

#include <string>
#include <vector>

#include <QDialog>

#include "backup/VentanasCopia.h"

class QComboBox;
class QListWidget;
class QPushButton;

class F_ELEGIR : public QDialog {
    Q_OBJECT
public:
    explicit F_ELEGIR(QWidget* parent = nullptr);

    bool booAceptar = false;
    std::string strPathDefecto;
    std::string strIdioma = "C";

    // Before the dialog is shown: the filters are listed when it loads.
    void AddExtension(const std::string& p_strWildCard, const std::string& p_strDes_Cas,
                      const std::string& p_StrDes_Eus);
    // The chosen folder and file; empty after cancel.
    std::string strArchivoEscogido() const;
    // The folder the lists show.
    const std::string& carpetaActual() const { return m_carpeta; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void AbrirCarpeta(const std::string& carpeta);
    void AplicarFiltro();
    void CambiarUnidad();
    void Cmd_Click(int index);

    QComboBox* m_unidad = nullptr;
    QListWidget* m_carpetaLista = nullptr;
    QListWidget* m_archivo = nullptr;
    QComboBox* m_extension = nullptr;
    QPushButton* m_aceptar = nullptr;
    std::vector<backup::FiltroArchivo> m_filtros;
    std::string m_carpeta;
    std::string m_carpetaElegida;
    std::string m_archivoElegido;
    bool m_loaded = false;
};
