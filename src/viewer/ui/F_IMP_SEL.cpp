// Laid out in twips as drawn; the copies must be a number above 0.
#include "viewer/ui/F_IMP_SEL.h"

#include "base/RegionalForms.h"
#include "base/ui/ControlNames.h"
#include "base/ui/PrinterList.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace viewerui {

namespace {

struct Textos {
    const char* aceptar;
    const char* cancelar;
    const char* copias;
    const char* seleccione;
    const char* ceroCopias;
};

// Only the code "E" selects the Basque texts; any other value, the empty one included, gives the
// Spanish ones. Both sets are static, so the returned reference stays valid.
const Textos& textos(const std::string& idioma)
{
    static const Textos castellano{"Aceptar", "Cancelar", "Copias",
                                   "Seleccione la impresora en la que desea imprimir los datos",
                                   "El número de copias no puede ser 0"};
    static const Textos euskera{"Onartu", "Utzi", "Kopiak",
                                "Datuak inprimatzeko erabili nahi duzun inprimagailua aukeratu",
                                "0 aldaki inprimatzeko eskatu duzu"};
    return idioma == "E" ? euskera : castellano;
}

}  // namespace

// Builds the controls without texts; these depend on strIdioma and strTitulo, which the caller
// sets after construction and Form_Load reads at the first showing.
F_IMP_SEL::F_IMP_SEL(QWidget* parent) : baseui::SeleccionImpresora(parent)
{
    setObjectName("F_IMP_SEL");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(baseui::pixels(4650), baseui::pixels(1860));
    setFont(baseui::formFont(8));

    auto* fra = new QFrame(this);
    fra->setObjectName(baseui::controlObjectName("Fra", 0));
    baseui::setTwipsGeometry(fra, 0, 0, 4635, 1245);
    baseui::setBackColour(fra, QColor(0xE0, 0xE0, 0xE0));
    Lbl[0] = new QLabel(fra);
    Lbl[0]->setObjectName(baseui::controlObjectName("Lbl", 0));
    baseui::setTwipsGeometry(Lbl[0], 360, 120, 4125, 225);
    cboImpresoras = new QComboBox(fra);
    cboImpresoras->setObjectName("cboImpresoras");
    baseui::setTwipsGeometry(cboImpresoras, 360, 360, 3735, 330);
    Lbl[1] = new QLabel(fra);
    Lbl[1]->setObjectName(baseui::controlObjectName("Lbl", 1));
    baseui::setTwipsGeometry(Lbl[1], 915, 870, 1845, 225);
    txt1 = new QLineEdit(fra);
    txt1->setObjectName(baseui::controlObjectName("txt", 1));
    txt1->setAlignment(Qt::AlignCenter);
    baseui::setTwipsGeometry(txt1, 2550, 810, 630, 300);
    Lbl[4] = new QLabel(this);
    Lbl[4]->setObjectName(baseui::controlObjectName("Lbl", 4));
    baseui::setTwipsGeometry(Lbl[4], 3195, 855, 1005, 195);
    Lbl[4]->hide();

    for (int i = 0; i < 2; ++i) {
        Cmd[i] = new QPushButton(this);
        Cmd[i]->setObjectName(baseui::controlObjectName("Cmd", i));
        // Button 0 accepts and button 1 cancels. Each is 1095 twips wide, so the first ends at
        // 3480 and the second begins 30 further on.
        baseui::setTwipsGeometry(Cmd[i], i == 0 ? 2385 : 3510, 1395, 1095, 375);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    Cmd[0]->setDefault(true);
    ControlesCompartidos(Cmd[0], txt1);
    // Escape and the window's close button also end in rejected, so every way of leaving without
    // accepting clears the flag.
    connect(this, &QDialog::rejected, this, [this] { booAceptarPulsado = false; });
}

// Texts, printers and position are set at the first showing only; a later showing keeps the
// printer and copies last entered.
void F_IMP_SEL::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_cargado) return;
    m_cargado = true;
    Form_Load();
    if (QWidget* owner = parentWidget()) {
        const QRect area = owner->window()->geometry();
        // Centres the dialog on the owner's window: 300 wide over an owner at x 100 that is 600
        // wide, it goes to x 250. With no owner it stays where Qt puts it.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void F_IMP_SEL::Form_Load()
{
    // Each part has its own guard, so a failure in one, such as the printer list, leaves the
    // others done.
    auto step = [](auto&& action) { platform::guarded("Form_Load", action); };
    step([&] { setWindowTitle(QString::fromStdString(strTitulo)); });
    step([&] {
        const Textos& t = textos(strIdioma);
        Cmd[0]->setText(QString::fromUtf8(t.aceptar));
        Cmd[1]->setText(QString::fromUtf8(t.cancelar));
        Lbl[1]->setText(QString::fromUtf8(t.copias));
        Lbl[0]->setText(QString::fromUtf8(t.seleccione));
        // The drawn dialog's face is of 6.75 points: the prompt goes down to
        // it only where it would not fit otherwise.
        baseui::fitLabelText(Lbl[0], 6.75);
    });
    step([&] {
        // Two characters limit the copies to 99.
        txt1->setMaxLength(2);
        txt1->setText("1");
    });
    step([&] { baseui::fillPrinterList(cboImpresoras); });
    // Has to follow the filling of the list: with no printer there is nothing to accept, and only
    // cancelling remains.
    step([&] { Cmd[0]->setEnabled(cboImpresoras->count() > 0); });
}

void F_IMP_SEL::Cmd_Click(int p_intIndice)
{
    // Cleared at each click, so a refused number of copies leaves no earlier acceptance standing.
    booAceptarPulsado = false;
    if (p_intIndice == 1) {
        reject();
        return;
    }
    platform::guarded("Cmd_click", [&] {
        std::int32_t copias = 0;
        // A number that does not fit counts as 0 and is refused below like a typed 0.
        if (!regional::roundToLong(regional::Val(txt1->text().toStdString()), copias)) copias = 0;
        // The copies and the printer are stored before the check, so they may be set although
        // nothing was accepted; booAceptarPulsado tells whether they count.
        lngCopias = copias;
        strImpresora = cboImpresoras->currentText().toStdString();
        // A negative count is no copies: the box shows 0, which the message names.
        if (lngCopias < 0) {
            lngCopias = 0;
            txt1->setText(QStringLiteral("0"));
        }
        if (lngCopias == 0) {
            platform::MsgBox(textos(strIdioma).ceroCopias, platform::vb::Information, windowTitle().toStdString());
            txt1->setFocus();
            // The dialog stays open with the cursor in the copies box, for another try.
            return;
        }
        booAceptarPulsado = true;
        accept();
    });
}

}  // namespace viewerui
