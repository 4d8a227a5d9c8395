// The letters' print options dialog: place and date of signature, printer
// and copies, checked and handed back by key. Its option store and the
// focus handlers of its boxes are the filing's print options
// (filing::PrintOptions), holding the five keys LOC, FEC, IMP, INT and ADM;
// place, copies and printer are remembered in XUQ.INI for both dialogs.
#pragma once

#include <array>
#include <string>

#include <QDialog>

#include "filing/PrintOptions.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace filingui {
class PrintOptionsFocus;
}

namespace documentsui {

class F_IMPRESORA : public QDialog {
public:
    explicit F_IMPRESORA(QWidget* parent = nullptr);
    ~F_IMPRESORA() override;

    // Set before the dialog is shown; they take effect when it loads.
    std::string strIdioma = "C";
    bool booAdministracion = true;
    bool booAceptarPulsado() const { return m_opciones.booAceptarPulsado; }
    std::string strValorParametro(const std::string& p_strClave) const { return m_opciones.strValorParametro(p_strClave); }
    void strValorParametro(const std::string& p_strClave, const std::string& p_strValor)
    {
        m_opciones.strValorParametro(p_strClave, p_strValor);
    }

    // What a user does, for tests.
    void Cmd_Click(int p_intIndice);
    QLineEdit* txt(int p_intIndice) const { return m_txt.at(static_cast<std::size_t>(p_intIndice)); }
    QComboBox* cboImpresoras() const { return m_cboImpresoras; }
    // The destination: 0 a printer queue, 1 a PDF file.
    QRadioButton* optDestino(int p_intIndice) const { return m_opt.at(static_cast<std::size_t>(p_intIndice)); }
    QLineEdit* txtFicPDF() const { return m_txtFicPDF; }
    bool booDestinoPdf() const;
    QPushButton* Cmd(int p_intIndice) const { return m_cmd.at(static_cast<std::size_t>(p_intIndice)); }
    QLabel* Lbl(int p_intIndice) const { return m_lbl.at(static_cast<std::size_t>(p_intIndice)); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void LeerOpcionesINI();
    void MostrarValores();
    void RecogerValores();
    bool booValidarDatos();
    bool booDatoObligatorio(const char* p_strClave, QWidget* p_Control);
    void Aceptar();
    std::string strMensaje(int p_intCodigo) const;
    bool booEuskera() const { return strIdioma == "E"; }
    bool booTeclaFecha(QKeyEvent* p_Tecla);
    void DestinoElegido();
    bool booDestinoPdfValido();

    filing::PrintOptions m_opciones;
    filingui::PrintOptionsFocus* m_foco = nullptr;
    bool m_loaded = false;
    QFrame* m_fra = nullptr;
    std::array<QLabel*, 4> m_lbl{};
    std::array<QLineEdit*, 4> m_txt{};
    QComboBox* m_cboImpresoras = nullptr;
    std::array<QPushButton*, 2> m_cmd{};
    std::array<QRadioButton*, 2> m_opt{};
    QLineEdit* m_txtFicPDF = nullptr;
};

// Makes this dialog the one the letters' printing asks.
void InstalarDialogoImpresion();
// The system's printers are put behind the print engine the first time a
// letter is printed (the program registers the letters before its
// application exists, and a printer needs one).
void InstalarImpresoraAlImprimir();
void PrepararImpresora();

}  // namespace documentsui
