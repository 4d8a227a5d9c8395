// The folder chooser of both programs (the main program's network-folder
// dialog, the print module's copier): a drive (root) list, a folder list
// entered by a single click, the current path shortened to fit
// ("/..../last folders") and a button that creates a folder. Captions in
// Castilian or Basque.
#pragma once

#include <string>

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;

class F_SELECDIRECT : public QDialog {
    Q_OBJECT
public:
    explicit F_SELECDIRECT(QWidget* parent = nullptr);

    bool booAceptado = false;
    std::string strPath;
    // Settings, before the dialog shows.
    std::string strArchivoDefecto;
    std::string strIdioma = "C";
    // Caption and accept and cancel texts; empty: the program's own.
    std::string strTitulo, strTextoAceptar, strTextoCancelar;

    // The folder the list shows.
    const std::string& carpetaActual() const { return m_carpeta; }
    // The path as the label shows it within `anchoPixeles`.
    static std::string strRutaAcortada(const std::string& ruta, int anchoPixeles, const class QFontMetrics& metrics);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void EstablecerRutaInicial(const std::string& ruta, bool booCarpeta);
    void AbrirCarpeta(const std::string& carpeta);
    void MostrarRuta(const std::string& ruta);
    void CrearCarpeta();

    QLabel* m_lblRuta;
    QListWidget* m_dir;
    QComboBox* m_drive;
    std::string m_carpeta;
    bool m_loaded = false;
};
