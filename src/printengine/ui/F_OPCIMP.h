// The print options of drafts of a stored document: copies, printer, and the
// current page, all pages or typed pages and ranges ("1, 5, 4-8"). The caller
// sets the public members, shows the dialog modally and reads booAceptar,
// then lngCopias, colPaginas and strImpresora. The dialog prints nothing.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class clsGesMSG;

class F_OPCIMP : public QDialog {
    Q_OBJECT
public:
    explicit F_OPCIMP(QWidget* parent = nullptr);

    std::shared_ptr<clsGesMSG> objGestorMensajes;
    std::int32_t lngPaginaMin = 1;
    std::int32_t lngPaginaMax = 1;
    std::int32_t lngPaginaActual = 1;
    std::string strImpresora;
    // The page list of the document: given the chosen pages, it lets the
    // user tick pages and answers whether they accepted.
    std::function<bool(std::vector<std::int32_t>&)> colPaginasDocumento;
    std::vector<std::int32_t> colPaginas;
    std::int32_t lngCopias = 0;
    bool booAceptar = false;

    // 1, 2 or 3 for the option chosen, 0 for none.
    int intOpcionSeleccionada() const;
    bool booAgregarIntervalo(const std::string& p_strRango);
    bool booPaginaValida(const std::string& p_strTexto, std::int32_t& p_lngPagina) const;
    void AgregarPaginas(std::int32_t p_lngDesde, std::int32_t p_lngHasta);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    bool CargarImpresoras();
    void cmd_Click(int p_intIndex);
    void cmdRango_Click();
    void optOpciones_Click();
    std::string strMensaje(const char* p_strCodigo) const;

    bool m_booCargado = false;
    std::array<QPushButton*, 2> m_cmd{};
    QFrame* m_fra = nullptr;
    std::array<QLabel*, 2> m_lbl{};
    QLineEdit* m_txtCopias = nullptr;
    QComboBox* m_cboImpresoras = nullptr;
    std::array<QRadioButton*, 3> m_optOpciones{};
    QLabel* m_lblRango = nullptr;
    QToolButton* m_cmdRango = nullptr;
    QLineEdit* m_txtRango = nullptr;
};
