// The destination dialog of the listings: print on one of the installed
// printers, or write a text file of the listings folder, named by default
// after the return ("LF_" NIF "_" period "_" kind "_" YYYYMMDD ".TXT").
// Nothing is produced here; the listings window reads the choice after the
// dialog closed.
#pragma once

#include <string>

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class F_LISTADOS_DESTINO : public QDialog {
    Q_OBJECT
public:
    explicit F_LISTADOS_DESTINO(QWidget* parent = nullptr);

    std::string strNif;
    std::string strPeriodo;
    std::string strTipo;

    bool booAceptar = false;
    bool booImprimir = false;
    bool booGenerarFichero = false;
    std::string strImpresora;
    std::string strFicheroSalida;

    // The folder the text files go in: "Listados" of the installation folder.
    static std::string strCarpetaListados();
    // The default file name for the return and the day.
    static std::string strNombrePorDefecto(const std::string& p_strNif, const std::string& p_strPeriodo,
                                           const std::string& p_strTipo);

    // A press of button 0 (Accept) or 1 (Cancel).
    void Cmd_Click(int p_intIndice);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void CargarImpresoras();

    QRadioButton* Opt[2];
    QComboBox* cboImpresora;
    QLabel* img;
    QLabel* lblCarpeta;
    QLineEdit* txtFichero;
    QPushButton* cmd[2];
    bool m_loaded = false;
};
