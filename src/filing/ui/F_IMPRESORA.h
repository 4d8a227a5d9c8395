// The print options dialog of a filing: place, date and copies (paper) or the
// internet file's name (internet), the output device (a printer or a PDF
// file), and the optional rows the caller switches on. It shows and edits a
// filing::PrintOptions, which the caller reads after the dialog has closed.
#pragma once

#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace filing {
class PrintOptions;
}
namespace filingui {
class PrintOptionsFocus;
}

class F_IMPRESORA : public QDialog {
    Q_OBJECT
public:
    explicit F_IMPRESORA(filing::PrintOptions& p_Opciones, QWidget* parent = nullptr);
    ~F_IMPRESORA() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Cargar();
    void MostrarValores();
    void RecogerValores();
    bool booValidarDatos();
    bool booDatoObligatorio(const char* p_strClave, QWidget* p_Control);
    // True when the file is not there, or the user lets it be replaced.
    bool booSobreescribir(const std::string& p_strFichero);
    void Aceptar();
    void opcionImpresora();
    void opcionPdf();
    void informar(const std::string& p_strTexto);
    std::string idioma() const;
    void colocar();

    filing::PrintOptions& m_opciones;
    filingui::PrintOptionsFocus* m_foco = nullptr;
    bool m_booCargando = false;

    QFrame* m_fraPapel;
    QFrame* m_fraInternet;
    QFrame* m_fraSalida;
    QFrame* m_fraPrevisualizar;
    QFrame* m_fraDeudaAplaza;
    QFrame* m_fraCompleSustit;
    QFrame* m_fraHojas;
    std::array<QLabel*, 6> m_lbl{};
    std::array<QLineEdit*, 4> m_txt{};
    QLineEdit* m_txtFichero;
    QLabel* m_lblInternet;
    std::array<QRadioButton*, 2> m_opt{};
    QComboBox* m_cboImpresoras;
    QCheckBox* m_chkPreVi;
    QLineEdit* m_txtFicPDF;
    QCheckBox* m_chkPDF;
    std::array<QCheckBox*, 5> m_chk{};
    QPushButton* m_cmdAceptar;
    QPushButton* m_cmdCancelar;
    QLabel* m_lblDeclaracion;
    QLabel* m_lblCopiaDatos;
};
