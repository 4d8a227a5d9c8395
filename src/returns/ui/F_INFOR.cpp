// The information screen on the kinds of return. The texts are the screen
// definition's; the captions built here are the Castilian defaults.
#include "returns/ui/F_INFOR.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/TQ340_MAIN.h"
#include "base/QLG_FINI.h"
#include "base/ui/ControlNames.h"
#include "platform/Failure.h"
#include "returns/ui/ReturnsScreens.h"
#include "runtime/Text.h"

namespace {

// Builds a fixed-size dialog from a table of default texts, then gives it the wording of the
// requested language when it is first shown. The constructor only lays out controls, so strIdioma
// has to be set between construction and the first show; a later change is not picked up. The
// check box and booMostrar meet in a single INI key: the click handler writes it and the static
// query reads it, without needing an instance.
constexpr const char* Pantalla = "F_INFOR";

// The index goes into the control's name and says nothing of screen order: heading 2 stands below
// texts 4 and 5. The bold flag also decides wrapping, since headings stay on one line and body
// texts wrap inside their box.
struct Texto {
    int index;
    const char* text;
    bool bold;
    int left, top, width, height;
};

// Positions in twips on the 10020 x 5880 window.
const Texto kTextos[] = {
    {0, "Los diferentes motivos de una declaración son los siguientes: _", true, 240, 150, 9500, 300},
    {1, "Obligado_", true, 240, 700, 9500, 255},
    {4, "Estarán obligados a presentar el modelo 340 los sujetos pasivos a quienes lo exija la orden foral que "
        "lo aprueba, teniendo en cuenta la orden foral que aplaza esta obligación para algunos de ellos. _",
     false, 480, 960, 9300, 420},
    {5, "En la actualidad sólo están obligados los inscritos en el registro de devolución mensual. _", false, 480, 1380,
     9300, 255},
    {2, "Voluntaria (en contestación a requerimiento) _", true, 240, 1830, 9500, 255},
    {6, "De acuerdo con la orden foral de aplazamiento, el sujeto pasivo a quien se requieran los libros registro "
        "del IVA podrá atender el requerimiento presentando voluntariamente el modelo 340 _",
     false, 480, 2090, 9300, 420},
    {7, "por los periodos de los libros requeridos. _", false, 480, 2510, 9300, 255},
    {3, "Voluntaria (por otros motivos)_", true, 240, 2960, 9500, 255},
    {8, "De acuerdo con la misma orden foral, los sujetos pasivos que deseen aportar voluntariamente los libros "
        "registro del IVA, cualquiera que sea el resultado de su autoliquidación, _",
     false, 480, 3220, 9300, 420},
    {9, "podrán hacerlo mediante el modelo 340 por los periodos de esa autoliquidación. _", false, 480, 3640, 9300,
     255},
    {10, "Cuando el resultado sea a devolver, presentar el modelo 340 agiliza la tramitación de la devolución. _", false,
     480, 3900, 9300, 420},
};

}  // namespace

F_INFOR::F_INFOR(QWidget* parent) : QDialog(parent) { build(); }

void F_INFOR::build()
{
    // The same constant names the window and selects the screen definition in Form_Load.
    setObjectName(Pantalla);
    setWindowTitle(QString::fromUtf8("Declaraciones válidas_"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(baseui::pixels(10020), baseui::pixels(5880));
    setFont(baseui::formFont(8.25));

    // The band must exist before the loop, because label 0 becomes its child. It starts at 0,0, so
    // the label's coordinates read the same in the band as in the window.
    auto* band = new QWidget(this);
    band->setObjectName("picCabecera");
    baseui::setBackColour(band, Qt::white);
    baseui::setTwipsGeometry(band, 0, 0, 10020, 600);
    for (const Texto& t : kTextos) {
        auto* label = new QLabel(QString::fromUtf8(t.text), t.index == 0 ? band : this);
        label->setObjectName(baseui::controlObjectName("lbl", t.index));
        label->setFont(baseui::formFont(8.25, t.bold));
        label->setWordWrap(!t.bold);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        baseui::setTwipsGeometry(label, t.left, t.top, t.width, t.height);
    }
    // Each line falls in the gap under a section: text 5 ends at 1380 + 255 = 1635, the first line
    // is at 1740 and the next heading starts at 1830. Moving a text means checking these too.
    const int lines[] = {1740, 2870, 4400};
    for (int i = 0; i < 3; ++i) {
        auto* line = new QFrame(this);
        line->setObjectName(baseui::controlObjectName("Line1", i));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        baseui::setTwipsGeometry(line, 240, lines[i], 9540, 30);
    }
    m_chk = new QCheckBox(QString::fromUtf8("No volver a mostrar esta pantalla_"), this);
    m_chk->setObjectName(baseui::controlObjectName("chk", 0));
    baseui::setTwipsGeometry(m_chk, 240, 4650, 6800, 300);
    m_cmd = new QPushButton(QString::fromUtf8("&Aceptar_"), this);
    m_cmd->setObjectName(baseui::controlObjectName("cmd", 0));
    baseui::setTwipsGeometry(m_cmd, 8280, 4980, 1500, 495);

    // The clicked signal comes from a user's click and not from setChecked, so setting the box
    // from code writes nothing to the INI.
    connect(m_chk, &QCheckBox::clicked, this, [this] { chk_Click(); });
    connect(m_cmd, &QPushButton::clicked, this, [this] { accept(); });
}

bool F_INFOR::booMostrar()
{
    const std::string value =
        QLG_FINI::strLeerClaveIni(TQ340_MAIN::strFicheroINI(), "Instalacion", "Mostrar", "");
    // A stored " s " counts as "S"; the empty default of a missing key does not.
    return runtime::toUpper(runtime::trim(value)) == "S";
}

void F_INFOR::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once, but its texts are applied a single time. The flag goes
    // up before the load, so a show event arriving during it does not start another.
    if (m_booCargada) return;
    m_booCargada = true;
    Form_Load();
}

void F_INFOR::Form_Load()
{
    platform::guarded("Carga del formulario", [&] {
        returnsui::AplicarPantalla(Pantalla, this, strIdioma, true);
        // Basque texts run longer than the design's: shrink rather than cut.
        for (QLabel* label : findChildren<QLabel*>()) baseui::fitLabelText(label);
        // The box is as wide as its caption: a click beside the text is no click on it.
        m_chk->adjustSize();
    });
}

void F_INFOR::chk_Click()
{
    platform::quietly([&] {
        // When clicked fires the box already has its new state. The choice is kept even if the
        // dialog is then closed without the button.
        QLG_FINI::EscribirClaveIni(TQ340_MAIN::strFicheroINI(), "Instalacion", "Mostrar",
                                   m_chk->isChecked() ? "N" : "S");
    });
}
