// The progress window of a long operation: caption, message line, bar,
// process text and a Cancel button that only raises a flag. The caller drives
// it step by step; every change processes pending events so the window
// repaints and Cancel is taken. The bar is computed in twips, as the window
// was drawn, and shown at the nearest pixel.
#pragma once

#include <QDialog>

#include "filing/FilingWindows.h"

class QFrame;
class QLabel;
class QPushButton;

class frmProgreso : public QDialog, public filing::ProgressWindow {
    Q_OBJECT
public:
    // Design width of the bar's frame, in twips.
    static constexpr double kAnchoMarco = 4995;

    explicit frmProgreso(QWidget* parent = nullptr);

    void setTitulo(const std::string& p_strTitulo) override;
    void setCancelar(const std::string& p_strCancelar) override;
    void setMensaje(const std::string& p_strMensaje) override;
    void setProceso(const std::string& p_strProceso) override;
    void setTotal(std::int32_t p_lngTotal) override;
    std::int32_t lngTotal() const override { return m_lngTotal; }
    void setHabilitarCancelar(bool p_booHabilitar) override { m_booHabilitarCancelar = p_booHabilitar; }
    void setIncremento(std::int32_t p_lngIncremento) override { m_lngIncremento = p_lngIncremento; }
    bool booCancelarPulsado() const override { return m_booCancelarPulsado; }
    void setCancelarPulsado(bool p_booPulsado) override { m_booCancelarPulsado = p_booPulsado; }
    void Incrementar(std::int32_t p_lngCantidad, const std::string& p_strMensaje) override;
    void Avanzar(const std::string& p_strMensaje) override;
    void Descargar() override;
    void Clear() override;
    void Mostrar() override;

    // The bar's width in twips and whether it shows, as last computed.
    double dblAnchoBarra() const { return m_dblAncho; }
    bool booBarraVisible() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pump();
    void drawBar();

    QLabel* m_lblProceso;
    QFrame* m_fraEtiqueta;
    QLabel* m_lblProgreso;
    QLabel* m_lblProcesoGeneral;
    QPushButton* m_cmdCancelar;

    std::string m_strTitulo, m_strCancelar, m_strMensaje;
    std::int32_t m_lngTotal = 0;
    std::int32_t m_lngIncremento = 0;
    std::int64_t m_lngAvance = 0;
    double m_dblAncho = 0;
    bool m_booHabilitarCancelar = false;
    bool m_booCancelarPulsado = false;
    bool m_booCargado = false;
};
