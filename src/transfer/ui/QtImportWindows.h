// The official-file import's progress window F_PROG340 and report window
// F_INFORME_IMPORTACION, and the Qt side of the importer's window seam.
#pragma once

#include "transfer/clsImportador340.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QPushButton;

namespace platform {
class UserInterface;
}

namespace transferui {

class F_PROG340 : public QDialog, public transfer::ProgresoImportacion {
public:
    explicit F_PROG340(QWidget* parent = nullptr);
    ~F_PROG340() override;

    void Inicializar(const std::string& p_strTitulo, std::int64_t p_lngTotal) override;
    void Mostrar() override;
    void EstablecerAvance(std::int64_t p_lngPosicion) override;
    void EstablecerMensaje(const std::string& p_strMensaje) override;
    bool booCancelarPulsado() const override { return m_booCancelarPulsado; }
    void booCancelarPulsado(bool p_booValor) override { m_booCancelarPulsado = p_booValor; }
    void Descargar() override;

    // The bar's width in twips as last shown, and its full width.
    int lngAnchoBarra() const { return m_lngAncho; }
    static constexpr int kAnchoCompleto = 5535;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_lblMensaje;
    QLabel* m_lblProgreso[5];
    QPushButton* m_cmdCancelar;
    std::string m_strTitulo;
    std::int64_t m_lngTotal = 0;
    int m_lngAncho = 0;
    bool m_booCancelarPulsado = false;
    bool m_booDescargado = false;
    // The boxes asked while the window is up go through this, which puts it
    // out of the way meanwhile; it gives the boxes back when the window goes.
    class CajasDelante;
    CajasDelante* m_cajas = nullptr;
    void DevolverCajas();
};

class F_INFORME_IMPORTACION : public QDialog {
public:
    explicit F_INFORME_IMPORTACION(QWidget* parent = nullptr);

    std::int32_t lngLeidos = 0, lngProcesados = 0, lngRechazados = 0, lngAvisos = 0, lngErrores = 0;
    std::string strFicheroRechazados, strFicheroErroresAvisos;
    // What the reading found of a last record short of its length; shown
    // under the rejected row when not empty.
    std::string strAviso;
    bool booAceptar = false;
    const std::string strNombre = "F_INF_IMPORTACION";

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void cmdOpc_Click(int p_intIndice);

    bool m_loaded = false;
    QLabel* m_lblp[4] = {};
    QLabel* m_lblDato[5] = {};
    QPushButton* m_cmdOpc[2] = {};
    QPushButton* m_cmd[2] = {};
    QLabel* m_lblAviso = nullptr;  // lbl(6)
};

class QtImportWindows : public transfer::VentanasImportacion {
public:
    std::unique_ptr<transfer::ProgresoImportacion> objProgreso() override;
    bool booInforme(const transfer::InformeImportacion& p_objInforme) override;
};

// "###,###,##0" in the way the windows show counts.
std::string strCuenta(std::int64_t p_lngValor);

}  // namespace transferui
