// The print module's progress window: the title of a long process, the step
// in progress, a bar with its percentage, a line for the overall process and
// a Cancel button whose confirmed use the caller polls. Places are the
// design's twips; the bar and its percentage are computed in twips and shown
// at the nearest pixel.
#pragma once

#include <string>

#include <QDialog>
#include <QElapsedTimer>

#include "runtime/Currency.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace printservices {

class frmProgreso : public QDialog {
    Q_OBJECT
public:
    static constexpr int kAnchoBarra = 4995;
    static constexpr int kIzquierdaBarra = 60;

    explicit frmProgreso(QWidget* parent = nullptr);

    std::string strIdioma;
    std::string strMensajeCancelacion;
    bool booCancelado = false;

    // The first use of the window: the button's caption by language, the
    // window centred, caption, step and bar cleared.
    void Cargar();
    bool booCargado() const { return m_booCargado; }

    void Progreso(runtime::Currency p_curPorcentaje);
    // The bar's width and the percentage's left edge and width, in twips.
    int intAnchoBarra() const { return m_intAnchoBarra; }
    int intIzquierdaPorcentaje() const { return m_intIzquierdaPorcentaje; }
    int intAnchoPorcentaje() const { return m_intAnchoPorcentaje; }
    bool booBarraVisible() const;
    std::string strPorcentaje() const;

    // The step in progress. The print module tells one after every record:
    // the label takes and draws a text at most once every kPausaDibujoMs, and
    // the last one told within the pause when it ends, so that what it shows
    // is always drawn and never more than a pause old.
    static constexpr int kPausaDibujoMs = 40;
    void ProcesoEnCurso(const QString& p_strTexto);

    QLabel* lblProceso() const { return m_lblProceso; }
    QLabel* lblProcesoGeneral() const { return m_lblProcesoGeneral; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool booConfirmarCancelacion();
    void colocarPorcentaje();
    void DibujarProceso();

    QFrame* m_frame1;
    QLabel* m_lblProceso;
    QFrame* m_fraEtiqueta;
    QLabel* m_lblProgreso;
    QLabel* m_lblPorcentajeProgreso;
    QPushButton* m_cmdCancelar;
    QLabel* m_lblProcesoGeneral;
    int m_intAnchoBarra = 0;
    int m_intIzquierdaPorcentaje = kIzquierdaBarra;
    int m_intAnchoPorcentaje = 0;
    bool m_booCargado = false;
    QElapsedTimer m_relojProceso;  // since the step was last drawn
    QTimer* m_tmrProceso;          // draws the step told within the pause
    QString m_strProcesoPendiente; // the step last told
    // The percentage the bar shows, drawn; -1 while the bar is hidden. The
    // print module reports it after every record, mostly unchanged.
    double m_dblMostrado = -1;
};

}  // namespace printservices
