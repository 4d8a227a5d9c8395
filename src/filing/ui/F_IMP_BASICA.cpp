/*
 * Asks for a printer and a number of copies and hands the answer back through public members. The
 * caller sets strIdioma before showing the dialog, because Cargar fills the texts, the printer
 * list and the copies box on each show event, not in the constructor. Aceptar then copies the
 * controls into lngCopias and strImpresora and closes only for a count other than zero.
 * booAceptarPulsado tells whether those two values were confirmed.
 */
#include "filing/ui/F_IMP_BASICA.h"

#include "base/RegionalForms.h"
#include "base/ui/ControlNames.h"
#include "base/ui/PrinterList.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {

// Cargar finds the labels again by the object name built here, so name and index must match its
// findControl calls.
QLabel* label(QWidget* parent, const char* name, int index, int left, int top, int width, int height)
{
    auto* control = new QLabel(parent);
    control->setObjectName(baseui::controlObjectName(name, index));
    control->setGeometry(baseui::pixels(left), baseui::pixels(top), baseui::pixels(width), baseui::pixels(height));
    control->setWordWrap(true);
    return control;
}

}  // namespace

F_IMP_BASICA::F_IMP_BASICA(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("F_IMP_BASICA");
    setFixedSize(baseui::pixels(5325), baseui::pixels(2160));
    setFont(baseui::formFont(8));
    label(this, "Lbl", 0, 120, 120, 5070, 435)->setText(QStringLiteral("Seleccione la impresora en la que desea imprimir el borrador_"));
    // This label shares the printer box's place (same left edge, tops 600 and 630) and stays
    // hidden, though Cargar still sets its text.
    QLabel* hidden = label(this, "Lbl", 4, 120, 600, 900, 255);
    hidden->setText(QStringLiteral("Impresora_"));
    hidden->hide();
    m_cboImpresoras = new QComboBox(this);
    m_cboImpresoras->setObjectName("cboImpresoras");
    m_cboImpresoras->setGeometry(baseui::pixels(120), baseui::pixels(630), baseui::pixels(3885), baseui::pixels(330));
    label(this, "Lbl", 1, 4170, 660, 600, 255)->setText(QStringLiteral("Copias_"));
    m_txtCopias = new QLineEdit(this);
    m_txtCopias->setObjectName(baseui::controlObjectName("txt", 1));
    m_txtCopias->setAlignment(Qt::AlignCenter);
    m_txtCopias->setGeometry(baseui::pixels(4770), baseui::pixels(630), baseui::pixels(420), baseui::pixels(330));
    m_txtCopias->installEventFilter(this);
    m_cmdAceptar = new QPushButton(QStringLiteral("Aceptar_"), this);
    m_cmdAceptar->setObjectName(baseui::controlObjectName("Cmd", 0));
    m_cmdAceptar->setGeometry(baseui::pixels(2640), baseui::pixels(1350), baseui::pixels(1215), baseui::pixels(435));
    m_cmdAceptar->setDefault(true);
    m_cmdCancelar = new QPushButton(QStringLiteral("Cancelar_"), this);
    m_cmdCancelar->setObjectName(baseui::controlObjectName("Cmd", 1));
    m_cmdCancelar->setGeometry(baseui::pixels(3975), baseui::pixels(1350), baseui::pixels(1215), baseui::pixels(435));
    connect(m_cmdAceptar, &QPushButton::clicked, this, &F_IMP_BASICA::Aceptar);
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] {
        booAceptarPulsado = false;
        reject();
    });
}

// Anything but exactly "C", an empty string or "c" included, gives "E".
std::string F_IMP_BASICA::idioma() const { return strIdioma == "C" ? "C" : "E"; }

void F_IMP_BASICA::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Cargar();
}

void F_IMP_BASICA::Cargar()
{
    const auto step = [](auto&& body) { platform::guarded("Form_Load", body); };
    step([&] {
        m_cmdAceptar->setText(QString::fromStdString(runtime::systemTextIn(idioma(), "filing.printerAccept")));
        m_cmdCancelar->setText(QString::fromStdString(runtime::systemTextIn(idioma(), "filing.printerCancel")));
        baseui::setCaption(baseui::findControl(this, "Lbl", 0), QString::fromStdString(runtime::systemTextIn(idioma(), "filing.printerPrompt")));
        baseui::setCaption(baseui::findControl(this, "Lbl", 1), QString::fromStdString(runtime::systemTextIn(idioma(), "filing.printerCopies")));
        baseui::setCaption(baseui::findControl(this, "Lbl", 4), QString::fromStdString(runtime::systemTextIn(idioma(), "filing.printerLabel")));
        setWindowTitle(QString::fromStdString(runtime::systemTextIn(idioma(), "filing.printerCaption")));
    });
    step([&] {
        // Two characters cap a typed count at 99. The text goes back to 1 on each show, whatever
        // was entered before.
        m_txtCopias->setMaxLength(2);
        m_txtCopias->setText(QStringLiteral("1"));
    });
    // Accept can be pressed only when fillPrinterList returns true.
    step([&] { m_cmdAceptar->setEnabled(baseui::fillPrinterList(m_cboImpresoras)); });
}

void F_IMP_BASICA::Aceptar()
{
    const auto step = [](auto&& body) { platform::guarded("Cmd_click", body); };
    booAceptarPulsado = false;
    step([&] {
        // Rounded half to even, as the system's whole-number conversion.
        const double copies = std::nearbyint(regional::Val(m_txtCopias->text().toStdString()));
        lngCopias = static_cast<std::int32_t>(copies);
        // A negative count is no copies either, and the box says so.
        if (lngCopias < 0) {
            lngCopias = 0;
            m_txtCopias->setText(QStringLiteral("0"));
        }
    });
    // Stored before the count is checked, so strImpresora can hold a new name although nothing was
    // accepted; test booAceptarPulsado first.
    step([&] { strImpresora = m_cboImpresoras->currentText().toStdString(); });
    if (lngCopias != 0) {
        booAceptarPulsado = true;
        accept();
        return;
    }
    // The dialog stays open here; a count of -3 arrives as well, since it was turned into 0 above.
    platform::MsgBox(runtime::systemTextIn(idioma(), "filing.optionsNoCopies"), platform::vb::Information, windowTitle().toStdString());
    m_txtCopias->setFocus();
}

bool F_IMP_BASICA::eventFilter(QObject* watched, QEvent* event)
{
    // The selection waits for the next turn of the event loop, because a mouse click that brings
    // the focus goes on to place the cursor and would clear a selection made at once.
    if (watched == m_txtCopias && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_txtCopias, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void F_IMP_BASICA::keyPressEvent(QKeyEvent* event)
{
    // Enter moves on as Tab does; Escape cancels.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Returning here keeps the base class from pressing the default button, so Enter in the
        // copies box does not accept. A focused push button handles Enter itself before this
        // method sees it.
        focusNextChild();
        return;
    }
    if (event->key() == Qt::Key_Escape) booAceptarPulsado = false;
    QDialog::keyPressEvent(event);
}
