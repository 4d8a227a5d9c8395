/*
 * Asks one question in a modeless dialog and keeps the caller waiting in a local event loop until
 * it is answered. booMostrar fills in the language and both database paths, shows the dialog and
 * loops while booActivo is set. Both buttons end in close(), whose closeEvent clears that flag;
 * the Yes button first runs the take-over and stores a failure in booCorrecto, which booMostrar
 * returns.
 */
#include "transfer/ui/F_RD340.h"

#include "base/ui/ControlNames.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "transfer/TraspasoEjercicioAnterior.h"
#include "transfer/ui/TransferWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QThread>

namespace transferui {

namespace {

QLabel* label(QWidget* parent, const char* name, int index, const char* text, double points, bool bold)
{
    auto* caption = new QLabel(QString::fromUtf8(text), parent);
    caption->setObjectName(baseui::controlObjectName(name, index));
    caption->setFont(baseui::formFont(points, bold));
    caption->setWordWrap(true);
    return caption;
}

}  // namespace

F_RD340::F_RD340(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("F_RD340");
    setWindowTitle(QStringLiteral("Modelo 340"));
    setFixedSize(baseui::pixels(6990), baseui::pixels(3330));
    setFont(baseui::formFont(8.25));
    auto* band = label(this, "Label1", 1, "", 13.5, false);
    baseui::setBackColour(band, QColor(0, 0, 128));
    baseui::setTwipsGeometry(band, 0, 0, 6990, 735);
    // Kept in a member because cmdSi_Click uses its text as the title of the message boxes.
    m_lblDat = label(this, "LblDat", 0, "Modelo 340 - Ejercicio 2009 _", 13.5, false);
    // Created after the band and so stacked above it; the transparent background lets the dark
    // blue show behind the white text.
    m_lblDat->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    baseui::setTwipsGeometry(m_lblDat, 240, 150, 6500, 435);
    baseui::setTwipsGeometry(label(this, "Lbl", 0, "¿ Desea recuperar los datos del ejercicio anterior ? _", 9, true), 240,
                             930, 6500, 345);
    auto* yes = new QPushButton(QStringLiteral("..."), this);
    yes->setObjectName(baseui::controlObjectName("Cmd", 1));
    baseui::setTwipsGeometry(yes, 240, 1560, 435, 345);
    auto* yesText = label(this, "Lbl", 2,
                          "SÍ, deseo recuperar los datos del Presentador y Declarantes del ejercicio anterior. _", 8.25, false);
    yesText->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    baseui::setTwipsGeometry(yesText, 795, 1515, 5950, 480);
    auto* no = new QPushButton(QStringLiteral("..."), this);
    no->setObjectName(baseui::controlObjectName("Cmd", 2));
    baseui::setTwipsGeometry(no, 240, 2310, 435, 345);
    auto* noText = label(this, "Lbl", 3, "NO deseo recuperarlos. _", 8.25, false);
    noText->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    baseui::setTwipsGeometry(noText, 795, 2340, 5950, 300);
    connect(yes, &QPushButton::clicked, this, [this] { cmdSi_Click(); });
    connect(no, &QPushButton::clicked, this, [this] { cmdNo_Click(); });
}

void F_RD340::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can receive several show events, and the texts are to be applied only at the first.
    if (m_loaded) return;
    m_loaded = true;
    platform::guarded("Carga de Pantalla", [&] {
        AplicarPantalla("F_RD340", this, strIdioma);
        // Fitting comes after AplicarPantalla so that it works on the labels as that call has left
        // them.
        for (QLabel* caption : findChildren<QLabel*>()) baseui::fitLabelText(caption);
    });
}

void F_RD340::cmdNo_Click() { close(); }

void F_RD340::cmdSi_Click()
{
    // The window stays disabled during the take-over so that neither button can be pressed again
    // before it returns.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    transfer::ResultadoTraspaso result;
    const bool ok = transfer::booRecuperarAñoAnterior(strBaseDatosAnterior, strBaseDestino, &result);
    // Override cursors are stacked in Qt, so this call pairs with the one setOverrideCursor above.
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    if (!ok) {
        // The start-up goes on without last year's data; it has been told.
        booCorrecto = false;
        platform::MsgBox(strTexto("F_RD340", 1, strIdioma, "No se han podido traspasar los datos del ejercicio anterior."),
                         platform::vb::Information, m_lblDat->text().toStdString());
    } else if (result.lngPersonasExistentes + result.lngDeclarantesExistentes > 0) {
        platform::MsgBox(strTexto("F_RD340", 2, strIdioma,
                                  "Algunos declarantes ya existían en este ejercicio y se han mantenido como estaban.") +
                             "\r\n\r\n" + std::to_string(result.lngPersonasExistentes),
                         platform::vb::Information, m_lblDat->text().toStdString());
    }
    // Reached after success and after failure alike: a failed take-over is reported once and
    // cannot be retried from this dialog.
    close();
}

void F_RD340::closeEvent(QCloseEvent* event)
{
    // Ends the waiting loop in booMostrar.
    booActivo = false;
    QDialog::closeEvent(event);
}

bool F_RD340::booMostrar(const std::string& p_strIdioma, const std::string& p_strAnterior, const std::string& p_strDestino)
{
    F_RD340 dialog;
    dialog.strIdioma = p_strIdioma;
    dialog.strBaseDatosAnterior = p_strAnterior;
    dialog.strBaseDestino = p_strDestino;
    // The three strings have to be set before this call, since showEvent reads strIdioma at once.
    dialog.show();
    while (dialog.booActivo) {
        // Handles pending events for at most about 100 ms per pass; the sleep below keeps the loop
        // from taking up the processor. The second look at booActivo skips that sleep when the
        // dialog was closed in this pass.
        QApplication::processEvents(QEventLoop::AllEvents, 100);
        if (dialog.booActivo) QThread::msleep(100);
    }
    // The dialog is a local object that closing merely hides, so its fields can still be read
    // here.
    return dialog.booCorrecto;
}

}  // namespace transferui
