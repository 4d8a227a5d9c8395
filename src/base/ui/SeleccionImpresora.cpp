/*
 * Builds a dialog whose layout is passed in and whose texts and current printer come from virtual
 * methods of the derived class. The constructor only makes the controls; the loading waits for the
 * first show, when the derived object is complete and the caller has set its fields. Accepting
 * leaves the printer and the copies in public fields and sets booAceptarPulsado, which is false
 * after any other way of closing.
 */
#include "base/ui/SeleccionImpresora.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include "base/RegionalForms.h"
#include "base/ui/ControlNames.h"
#include "base/ui/PrinterList.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"

namespace baseui {

namespace {

void colocar(QWidget* p_Control, const SeleccionImpresora::Rect& p_Lugar)
{
    setTwipsGeometry(p_Control, p_Lugar.left, p_Lugar.top, p_Lugar.width, p_Lugar.height);
}

}  // namespace

SeleccionImpresora::SeleccionImpresora(const Disposicion& p_Disposicion, QWidget* parent) : QDialog(parent)
{
    setObjectName("F_IMP_SEL");
    // CustomizeWindowHint drops the default title-bar hints, so only the ones listed here are
    // asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(pixels(p_Disposicion.ancho), pixels(p_Disposicion.alto));
    setFont(formFont(8));

    Fra0 = new QFrame(this);
    Fra0->setObjectName(controlObjectName("Fra", 0));
    colocar(Fra0, p_Disposicion.fra);
    Lbl[0] = new QLabel(Fra0);
    Lbl[0]->setObjectName(controlObjectName("Lbl", 0));
    colocar(Lbl[0], p_Disposicion.lbl0);
    cboImpresoras = new QComboBox(Fra0);
    cboImpresoras->setObjectName("cboImpresoras");
    colocar(cboImpresoras, p_Disposicion.cbo);
    Lbl[1] = new QLabel(Fra0);
    Lbl[1]->setObjectName(controlObjectName("Lbl", 1));
    colocar(Lbl[1], p_Disposicion.lbl1);
    txt1 = new QLineEdit(Fra0);
    txt1->setObjectName(controlObjectName("txt", 1));
    txt1->setAlignment(Qt::AlignCenter);
    colocar(txt1, p_Disposicion.txt1);
    // Drawn on the form with no role: kept, hidden, for its name.
    Lbl[4] = new QLabel(this);
    Lbl[4]->setObjectName(controlObjectName("Lbl", 4));
    colocar(Lbl[4], p_Disposicion.lbl4);
    Lbl[4]->hide();
    for (int i = 0; i < 2; ++i) {
        Cmd[i] = new QPushButton(this);
        Cmd[i]->setObjectName(controlObjectName("Cmd", i));
        colocar(Cmd[i], i == 0 ? p_Disposicion.cmd0 : p_Disposicion.cmd1);
        // The index is captured by value, because the loop variable is gone by the time of a
        // click.
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    Cmd[0]->setDefault(true);
    txt1->installEventFilter(this);
    // Covers Escape and the window's close button too, which reject without going through
    // Cmd_Click().
    connect(this, &QDialog::rejected, this, [this] { booAceptarPulsado = false; });
}

void SeleccionImpresora::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A later show keeps the printer and the copies as they were left.
    if (m_cargado) return;
    m_cargado = true;
    Form_Load();
    if (QWidget* owner = parentWidget()) {
        // Centred on the owner's whole window: at x 100 and 800 wide, it puts a dialog 300 wide at
        // 100 + 500 / 2 = 350.
        const QRect area = owner->window()->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void SeleccionImpresora::Form_Load()
{
    // Each step has its own guard, so the printers are still loaded when, say, the texts fail.
    auto step = [](auto&& action) { platform::guarded("Form_Load", action); };
    step([&] { setWindowTitle(QString::fromStdString(strTitulo)); });
    step([&] {
        const Textos t = textos();
        setCaption(Cmd[0], t.aceptar);
        setCaption(Cmd[1], t.cancelar);
        setCaption(Lbl[1], t.copias);
        setCaption(Lbl[0], t.seleccione);
        TextosPuestos();
    });
    step([&] {
        // Two characters allow at most 99 copies.
        txt1->setMaxLength(2);
        txt1->setText("1");
    });
    step([&] {
        cboImpresoras->clear();
        const QString actual = strImpresoraActual();
        for (const QString& nombre : installedPrinters()) {
            if (nombre.trimmed().isEmpty()) continue;
            cboImpresoras->addItem(nombre);
            // When no name matches, the first printer stays selected, as Qt selects the first item
            // added to an empty combo box.
            if (nombre == actual) cboImpresoras->setCurrentIndex(cboImpresoras->count() - 1);
        }
    });
    step([&] { Cmd[0]->setEnabled(cboImpresoras->count() > 0); });
}

void SeleccionImpresora::Cmd_Click(int p_intIndice)
{
    // Cleared first, so that an attempt refused below does not leave an earlier acceptance
    // standing.
    booAceptarPulsado = false;
    if (p_intIndice == 1) {
        reject();
        return;
    }
    platform::guarded("Cmd_click", [&] {
        std::int32_t copias = 0;
        // A number that does not fit a long counts as 0 and so ends in the message below.
        if (!regional::roundToLong(regional::Val(txt1->text().toStdString()), copias)) copias = 0;
        lngCopias = copias;
        strImpresora = cboImpresoras->currentIndex() >= 0 ? cboImpresoras->currentText().toStdString() : std::string();
        // A negative count is no copies: the box shows the 0 it is taken for,
        // which the message names.
        if (lngCopias < 0) {
            lngCopias = 0;
            txt1->setText(QStringLiteral("0"));
        }
        if (lngCopias == 0) {
            platform::MsgBox(strCeroCopias(), platform::vb::Information, windowTitle().toStdString());
            txt1->setFocus();
            // The dialog stays open with the focus on the copies, so the count can be corrected.
            return;
        }
        booAceptarPulsado = true;
        accept();
    });
}

void SeleccionImpresora::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !Cmd[0]->isEnabled()) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool SeleccionImpresora::eventFilter(QObject* watched, QEvent* event)
{
    // The selection waits for the next turn of the event loop: this filter runs before the box
    // handles the focus, and a mouse click that brought it would then place the cursor and undo
    // the selection. With txt1 as its context, the call is dropped if the box is destroyed first.
    if (watched == txt1 && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txt1, [this] { txt1->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

}  // namespace baseui
