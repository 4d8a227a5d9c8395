// The print-selection dialog, laid out in twips as drawn.
#include "listings/ui/F_IMP_SEL.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>

#include "base/ui/ControlNames.h"
#include "books/BookServices.h"
#include "listings/ListingNumbers.h"
#include "listings/ui/ListingPrinter.h"
#include "listings/ui/TwipGeometry.h"
#include "messages/clsGestorMensajes.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"

namespace {

using listingsui::placeInTwips;

}  // namespace

F_IMP_SEL::F_IMP_SEL(QWidget* parent) : baseui::SeleccionImpresora(parent)
{
    setObjectName("F_IMP_SEL");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(baseui::pixels(5400), baseui::pixels(2160));
    setWindowTitle("#");
    setFont(baseui::formFont(8));

    auto* fra = new QFrame(this);
    fra->setObjectName(baseui::controlObjectName("Fra", 0));
    placeInTwips(fra, 120, 60, 5160, 1440);
    Lbl[0] = new QLabel(QString::fromUtf8("Seleccione la impresora en la que desea imprimir el borrador_"), fra);
    Lbl[0]->setObjectName(baseui::controlObjectName("Lbl", 0));
    Lbl[0]->setWordWrap(true);
    placeInTwips(Lbl[0], 0, 60, 5160, 420);
    cboImpresoras = new QComboBox(fra);
    cboImpresoras->setObjectName("cboImpresoras");
    cboImpresoras->setProperty("Tag", "IMPRESORA");
    placeInTwips(cboImpresoras, 0, 540, 5160, 330);
    Lbl[1] = new QLabel("Copias_", fra);
    Lbl[1]->setObjectName(baseui::controlObjectName("Lbl", 1));
    placeInTwips(Lbl[1], 0, 1050, 1200, 300);
    txt1 = new QLineEdit("1", fra);
    txt1->setObjectName(baseui::controlObjectName("txt", 1));
    txt1->setAlignment(Qt::AlignCenter);
    txt1->setMaxLength(2);
    placeInTwips(txt1, 1260, 1005, 540, 330);
    Lbl[4] = new QLabel("Impresora_", this);
    Lbl[4]->setObjectName(baseui::controlObjectName("Lbl", 4));
    Lbl[4]->hide();

    Cmd[0] = new QPushButton("Aceptar_", this);
    Cmd[0]->setObjectName(baseui::controlObjectName("Cmd", 0));
    Cmd[0]->setDefault(true);
    ControlesCompartidos(Cmd[0], txt1);
    placeInTwips(Cmd[0], 2520, 1620, 1290, 390);
    Cmd[1] = new QPushButton("Cancelar_", this);
    Cmd[1]->setObjectName(baseui::controlObjectName("Cmd", 1));
    placeInTwips(Cmd[1], 3990, 1620, 1290, 390);
    for (int i = 0; i < 2; ++i) connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    connect(this, &QDialog::rejected, this, [this] { booAceptarPulsado = false; });
}

void F_IMP_SEL::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
    if (QWidget* owner = parentWidget()) {
        const QRect area = owner->window()->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void F_IMP_SEL::Form_Load()
{
    auto step = [](auto&& action) { platform::guarded("Form_Load", action); };
    step([&] { setWindowTitle(QString::fromStdString(strTitulo)); });
    step([&] {
        const auto& messages = books::bookServices().mensajes;
        if (!messages) platform::raiseFailure(runtime::err::ObjectNotSet);
        QWidget* targets[4] = {Cmd[0], Cmd[1], Lbl[1], Lbl[0]};
        for (int i = 0; i < 4; ++i)
            baseui::setCaption(targets[i], QString::fromStdString(messages->strMensaje("IMP", i + 1, strIdioma)));
    });
    step([&] { txt1->setText("1"); });
    step([&] {
        cboImpresoras->clear();
        const QString current = QString::fromStdString(listingsui::currentPrinterName());
        for (const QString& name : QPrinterInfo::availablePrinterNames()) {
            cboImpresoras->addItem(name);
            if (name == current) cboImpresoras->setCurrentIndex(cboImpresoras->count() - 1);
        }
    });
    step([&] { Cmd[0]->setEnabled(cboImpresoras->count() > 0); });
}

void F_IMP_SEL::Cmd_Click(int p_intIndice)
{
    booAceptarPulsado = false;
    if (p_intIndice == 1) {
        close();
        return;
    }
    platform::guarded("Cmd_click", [&] {
        lngCopias = listings::leadingWhole(txt1->text().toStdString());
        strImpresora = cboImpresoras->currentIndex() >= 0 ? cboImpresoras->currentText().toStdString() : std::string();
        // A negative count is refused like 0: no printer takes it.
        if (lngCopias <= 0) {
            std::string message;
            if (const auto& messages = books::bookServices().mensajes) message = messages->strMensaje("IMP", 5, strIdioma);
            platform::MsgBox(message, platform::vb::Information, windowTitle().toStdString());
            txt1->setFocus();
            return;
        }
        booAceptarPulsado = true;
        accept();
    });
}
