// The online-filing question. Enter means Yes and Escape No; the close box
// answers No and writes nothing.
#include "filing/ui/F_NUBARO.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "filing/ui/FormControls.h"

// Takes over the question object, which supplies the texts here and later, in Pulsar, opens the
// page and records the answer.
F_NUBARO::F_NUBARO(filing::NubaroQuestion p_Pregunta, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_pregunta(std::move(p_Pregunta))
{
    using filingui::makeControl;
    setObjectName(QStringLiteral("F_NUBARO"));
    setWindowTitle(QStringLiteral("Nubaro"));
    setFixedSize(baseui::pixels(6900), baseui::pixels(2685));

    auto* img = makeControl<QLabel>(this, "Img", -1, 240, 540, 720, 720);
    const int side = baseui::pixels(720);
    // An icon may come out smaller than asked for, so the pixmap is scaled to the full square.
    img->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(side, side).scaled(side, side));
    m_lblPregunta = makeControl<QLabel>(this, "lblPregunta", -1, 1080, 510, 5580, 495);
    QFont bold = m_lblPregunta->font();
    bold.setBold(true);
    m_lblPregunta->setFont(bold);
    m_lblPregunta->setAlignment(Qt::AlignCenter);
    m_lblPregunta->setWordWrap(true);
    // Two lines' height: the warning wraps in either language.
    m_lblAviso = makeControl<QLabel>(this, "lblAviso", -1, 1080, 1230, 5580, 405);
    m_lblAviso->setAlignment(Qt::AlignCenter);
    m_lblAviso->setWordWrap(true);
    m_cmdSi = makeControl<QPushButton>(this, "cmd", 0, 2220, 1650, 1125, 465);
    m_cmdNo = makeControl<QPushButton>(this, "cmd", 1, 3870, 1650, 1125, 465);
    // The box has no text of its own. Its caption is a separate label, and the event filter
    // installed below makes a click on that label toggle the box.
    m_chk = makeControl<QCheckBox>(this, "chk", -1, 180, 2250, 195, 225);
    m_lblCheck = makeControl<QLabel>(this, "lblCheck", -1, 450, 2280, 6270, 195);
    m_lblCheck->installEventFilter(this);

    m_lblPregunta->setText(QString::fromStdString(m_pregunta.strPregunta));
    m_lblCheck->setText(QString::fromStdString(m_pregunta.strCheck));
    m_lblAviso->setText(QString::fromStdString(m_pregunta.strAviso));
    m_cmdSi->setText(QString::fromStdString(m_pregunta.strBotonSi()));
    m_cmdNo->setText(QString::fromStdString(m_pregunta.strBotonNo()));
    // A hidden box stays unchecked, so Pulsar then passes false to RecordarRespuesta.
    m_chk->setVisible(m_pregunta.booMostrarCheck);
    m_lblCheck->setVisible(m_pregunta.booMostrarCheck);
    m_cmdSi->setDefault(true);
    m_cmdSi->setAutoDefault(true);

    connect(m_cmdSi, &QPushButton::clicked, this, [this] { Pulsar(true); });
    connect(m_cmdNo, &QPushButton::clicked, this, [this] { Pulsar(false); });
    // Centres the window in the area the desktop leaves free: with 1920 by 1040 free and a window
    // of 460 by 179, (959, 519) minus (229, 89) puts its corner at (730, 430). Without a primary
    // screen the placement is left to the system.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool F_NUBARO::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lblCheck && event->type() == QEvent::MouseButtonRelease) {
        m_chk->setChecked(!m_chk->isChecked());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Escape is the No button, which remembers the box; only the close box
// leaves the settings alone.
void F_NUBARO::keyPressEvent(QKeyEvent* event)
{
    // The base class would answer plain Escape with reject, which closes the window without
    // calling RecordarRespuesta.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Pulsar(false);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Both answers pass on the state of the box and end in accept, so the dialog's result code does
// not tell them apart; m_booSiPulsado does.
void F_NUBARO::Pulsar(bool p_booSi)
{
    if (p_booSi) {
        // The window is set to stay on top of others, so it is hidden before the page is opened.
        hide();
        m_pregunta.AbrirPagina();
        m_booSiPulsado = true;
    }
    m_pregunta.RecordarRespuesta(m_chk->isChecked());
    accept();
}

bool F_NUBARO::booConectarNubaro(const std::string& p_strIdioma, const std::string& p_strMensajePregunta,
                                 const std::string& p_strMensajeCheck, const std::string& p_strMensajeAviso,
                                 const std::string& p_strFicheroConfiguracion)
{
    filing::NubaroQuestion question = filing::NubaroQuestion::read(
        p_strIdioma, p_strMensajePregunta, p_strMensajeCheck, p_strMensajeAviso, p_strFicheroConfiguracion);
    if (!question.booMostrar) return false;
    F_NUBARO window(std::move(question));
    // exec blocks until the window closes. The close box does not go through Pulsar, so
    // booSiPulsado then still has its initial false.
    window.exec();
    return window.booSiPulsado();
}
