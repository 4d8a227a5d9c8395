// The print module's progress window as its driver and the copier use it:
// created hidden, loaded at its first use, shown modeless with the hourglass,
// and released with the pointer given back. No operation shows a failure.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QElapsedTimer>
#include <QTimer>

#include "printservices/PrintServiceWindows.h"
#include "runtime/Currency.h"

namespace printservices {

class frmProgreso;

class clsGestorProgreso : public ProgressSink {
public:
    static constexpr int curAnchoBarra = 4995;

    clsGestorProgreso();
    ~clsGestorProgreso() override;
    clsGestorProgreso(const clsGestorProgreso&) = delete;
    clsGestorProgreso& operator=(const clsGestorProgreso&) = delete;

    void strIdioma(const std::string& p_strIdioma) override;
    void Mostrar() override;
    void strProcesoEnCurso(const std::string& p_strTexto) override;
    void strIconoAplicacion(const std::string& p_strFichero);
    void curProgreso(runtime::Currency p_curPorcentaje) override;
    runtime::Currency curProgreso() const override;
    void strTituloProceso(const std::string& p_strTexto) override;
    void strProcesoGeneral(const std::string& p_strTexto) override;
    void strMensajeCancelacion(const std::string& p_strTexto) override;
    bool booCancelado() const override;
    // The driver asks after every record: the window's events are served at
    // most once every kPausaEventosMs, which a user does not notice.
    static constexpr int kPausaEventosMs = 10;
    void ProcesarEventos() override;

    // Ostrelo ends a run by a signal, which p_Pedida tells: from then on the
    // window counts as cancelled, and a box the run waits on is closed as by
    // its Cancel, so that the run ends and writes its log whatever it was
    // doing. Looked at every kPausaTerminacionMs while events are served.
    static constexpr int kPausaTerminacionMs = 100;
    void AtenderTerminacion(std::function<bool()> p_Pedida);

    frmProgreso& ventana() const { return *m_frmProgreso; }

private:
    std::unique_ptr<frmProgreso> m_frmProgreso;
    bool m_booCursor = false;
    QElapsedTimer m_relojEventos;  // since the events were last served
    std::unique_ptr<QTimer> m_tmrTerminacion;
};

}  // namespace printservices
