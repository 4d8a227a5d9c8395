// The payment-form notice. The change dialog is a new one for each press of
// the change button; an accepted change redraws the notice, which stays open.
#include "filing/ui/F_AVISOFORMAPAGO.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "filing/ui/F_CAMBIARFP.h"
#include "filing/ui/FormControls.h"
#include "platform/Failure.h"

F_AVISOFORMAPAGO::F_AVISOFORMAPAGO(filing::AvisoFormaPago& p_Aviso, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_Aviso(p_Aviso),
      m_MostrarCambio([](filing::CambioFormaPago& change, QWidget* owner) {
          F_CAMBIARFP dialog(change, owner);
          dialog.exec();
      })
{
    using filingui::makeControl;
    setObjectName(QStringLiteral("F_AVISOFORMAPAGO"));
    // The designed sizes hold the texts at the designed 8.25 points.
    QFont designed = font();
    designed.setPointSizeF(8.25);
    setFont(designed);
    setFixedSize(baseui::pixels(5820), baseui::pixels(2550));
    m_Frame1 = makeControl<QFrame>(this, "Frame1", -1, 0, -30, 5805, 1905);
    filingui::paintGrey(m_Frame1);
    // The heading wraps onto a second line where a language needs it; the
    // payment form's name, the account and the change button are wider than
    // drawn, for the Basque texts in today's fonts.
    m_Lbl = {makeControl<QLabel>(m_Frame1, "Lbl", 0, 375, 240, 4845, 450),
             makeControl<QLabel>(m_Frame1, "Lbl", 1, 810, 840, 2250, 330),
             makeControl<QLabel>(m_Frame1, "Lbl", 2, 3075, 840, 2700, 330),
             makeControl<QLabel>(m_Frame1, "Lbl", 3, 810, 1260, 4230, 390)};
    m_Lbl[0]->setWordWrap(true);
    m_Lbl[3]->setWordWrap(true);
    QFont bold = m_Lbl[1]->font();
    bold.setBold(true);
    m_Lbl[1]->setFont(bold);
    m_Lbl[2]->setFont(bold);
    auto* image = makeControl<QLabel>(m_Frame1, "Image1", -1, 150, 855, 480, 480);
    image->setScaledContents(true);
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(64, 64));
    m_Cmd = {makeControl<QPushButton>(this, "Cmd", 0, 360, 1995, 1350, 450),
             makeControl<QPushButton>(this, "Cmd", 1, 1785, 1995, 2250, 450),
             makeControl<QPushButton>(this, "Cmd", 2, 4110, 1995, 1350, 450)};
    for (std::int16_t i = 0; i < 3; ++i) connect(m_Cmd[i], &QPushButton::clicked, this, [this, i] { Pulsar(i); });
}

void F_AVISOFORMAPAGO::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        Cargar();
        if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

void F_AVISOFORMAPAGO::Cargar()
{
    platform::guarded("Form Load", [&] {
        const auto& texts = m_Aviso.textos();
        setWindowTitle(QString::fromUtf8(texts.caption));
        m_Cmd[0]->setText(QString::fromUtf8(texts.aceptar));
        m_Cmd[1]->setText(QString::fromUtf8(texts.cambiar));
        m_Cmd[2]->setText(QString::fromUtf8(texts.cancelar));
        m_Lbl[0]->setText(QString::fromUtf8(texts.encabezado));
    });
    platform::guarded("Form Load", [&] { m_Cmd[1]->setEnabled(!m_Aviso.booNoCambiarFP); });
    MEM_PAN();
}

void F_AVISOFORMAPAGO::MEM_PAN()
{
    platform::guarded("MEM_PAN", [&] {
        m_Lbl[1]->setText(QString::fromStdString(m_Aviso.strNombreFormaPago()));
        m_Lbl[2]->setText(QString::fromStdString(m_Aviso.strCuentaMostrada()));
        m_Lbl[3]->setText(QString::fromStdString(m_Aviso.strNota()));
        m_Lbl[2]->setVisible(m_Aviso.booDomiciliacion);
        m_Lbl[3]->setVisible(!m_Aviso.booDomiciliacion);
    });
}

void F_AVISOFORMAPAGO::Pulsar(std::int16_t p_intBoton)
{
    m_Aviso.booAceptar = false;
    switch (p_intBoton) {
    case 0:
        if (m_Aviso.Aceptar()) done(Accepted);
        break;
    case 1:
        platform::guarded("cmd_Click", [&] {
            filing::CambioFormaPago change = m_Aviso.cambio();
            m_MostrarCambio(change, this);
            m_Aviso.TomarCambio(change);
        });
        MEM_PAN();
        break;
    default: done(Rejected); break;
    }
}

// No control box: only the buttons close the notice, so Escape does not.
void F_AVISOFORMAPAGO::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void F_AVISOFORMAPAGO::closeEvent(QCloseEvent* event) { event->ignore(); }
