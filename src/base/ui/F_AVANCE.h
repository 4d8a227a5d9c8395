// The modeless progress window of the shared forms: a bold title, a message
// line, a bar and an optional Cancel button, above the other windows while a
// long operation runs; a timer can move the bar by itself. Nothing reaches
// the controls before the window is loaded or after it is unloaded (or
// cleared): texts given before are kept for the load, steps are lost.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace baseui {

class F_AVANCE : public QDialog {
    Q_OBJECT
public:
    // The marker that, as a message, leaves the message line as it is.
    static constexpr const char* kSinMensaje = "@@##~%";

    explicit F_AVANCE(QWidget* parent = nullptr);

    std::int32_t lngMinimo = 1;
    std::int32_t lngMaximo = 100;
    std::int32_t lngIncremento = 1;
    bool booHabilitarCancelar = false;
    bool booVisibleCancelar = true;
    bool booAutoReverse = false;
    bool booAutoIncremento = false;
    double dblSegundos = 0.3;
    bool booCancelarPulsado = false;

    void strTitulo(const std::string& p_strTitulo);
    void strCancelar(const std::string& p_strCancelar);
    void strMensaje(const std::string& p_strMensaje);

    // Loads the window (also done by its first showing): texts, Cancel,
    // bar, timer, placed above the screen's centre and above every window.
    void Cargar();
    bool booCargado() const { return m_booCargado; }

    void Avanzar(const std::string& p_strMensaje);
    void Incrementar(std::int32_t p_lngValor, const std::string& p_strMensaje);
    // With the fast finish the bar runs to its end step by step; then the
    // window unloads.
    void Descargar(bool p_booAvanceRapido = false);
    void Clear();

    QLabel* lblTitulo() const { return m_lblTitulo; }
    QLabel* lblMensaje() const { return m_lblMensaje; }
    QPushButton* cmdCancelar() const { return m_cmdCancelar; }
    QProgressBar* Pgb() const { return m_pgb; }
    QTimer* Timer() const { return m_timer; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Descargado();

    QLabel* m_lblTitulo;
    QLabel* m_lblMensaje;
    QPushButton* m_cmdCancelar;
    QProgressBar* m_pgb;
    QTimer* m_timer;
    std::string m_strTitulo;
    std::string m_strCancelar;
    std::string m_strMensaje;
    bool m_booCargado = false;
};

}  // namespace baseui
