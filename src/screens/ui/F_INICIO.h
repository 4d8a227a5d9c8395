// The start-up window: a small window without title bar, centred on the
// screen, with the council's name, the application's name, the fiscal year
// and one line of progress while the main program starts.
#pragma once

#include <string>

#include <QElapsedTimer>
#include <QWidget>

class QLabel;

class F_INICIO : public QWidget {
public:
    explicit F_INICIO(QWidget* parent = nullptr);

    // Copied into their labels when the window is first shown.
    std::string strCaption = "Ardenako Kontseilua";
    std::string strAplicacion;
    std::string strEjercicio;

    // Shows the progress message followed by " ..." and paints it at once,
    // since the caller goes on with slow work on this thread; at most once a
    // screen frame, the line keeping the latest message in between.
    void strMensaje(const std::string& p_strMensaje);
    void Descargar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lblCaption;
    QLabel* lblAplicacion;
    QLabel* lblEjercicio;
    QLabel* lblMensaje;
    bool m_loaded = false;
    // One frame of a 60 Hz screen.
    static constexpr qint64 kIntervaloPintadoMs = 16;
    QElapsedTimer m_pintado;
};
