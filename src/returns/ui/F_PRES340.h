// Filing of a model-340 return that exists only as a file in the official
// format: the user chooses the file and asks for the paper forms and support
// or for the internet file; the file is checked (and converted when its
// records are not one per line), output names are proposed from its name and
// it is handed over to filing as a file from disk. A child window of the
// main window; several may be open.
#pragma once

#include <string>

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class F_PRES340 : public QWidget {
    Q_OBJECT
public:
    explicit F_PRES340(QWidget* parent = nullptr);

    static constexpr const char* kPantalla = "F_PRES340";

    // The click handlers by index: 0 browse, 1 paper filing, 2 internet filing.
    void cmd_Click(int p_intIndex);
    void cmdSalir_Click();

public slots:
    // After the main window has put the screen's texts in the new language:
    // the copy of the errors list is named again behind its caption.
    void CambiarIdioma(const QString& p_strIdioma);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void Form_Load();
    void Examinar();
    void Presentar(bool p_booInternet);
    void Mensaje(int p_intNumero, const std::string& p_strDefecto, const std::string& p_strDetalle = {});
    void Habilitar(bool p_booHabilitar);
    void NombrarCopiaErrores();

    QWidget* m_fra0 = nullptr;
    QLineEdit* m_txt0 = nullptr;
    QCheckBox* m_chk0 = nullptr;
    QLabel* m_lblProceso = nullptr;
    QLabel* m_lblCarpetaNubaro = nullptr;
    QPushButton* m_cmd[3] = {nullptr, nullptr, nullptr};
    QPushButton* m_cmdSalir = nullptr;
    std::string m_strCarpetaInternet;
    std::string m_strCopiaErrores;
    bool m_booCargado = false;
};
