// The renumbering dialog. The typed number is read by its leading digits and
// rounded; a number below 1 is refused, the present first number changes
// nothing, and a renumbering counts only when the first number read back is
// the one typed.
#include "bookswindow/ui/F_CAMB_NUM.h"

#include <cmath>

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "base/RegionalForms.h"
#include "base/ui/ControlNames.h"
#include "books/TQ340_MAIN.h"
#include "bookswindow/NumeracionLibro.h"
#include "bookswindow/ui/ShellServices.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"

namespace {

// Lets the user type a new first number for a book table and shifts the table's numbers to it. The
// constructor lays out the controls, and the first show runs Form_Load, which reads the present
// first number and opens the box for typing. Aceptar turns the typed number into a difference from
// that one, has the table shifted and reads the result back. Dtb and strTabla must be set before
// the dialog is shown, and booAceptar ends true only after a confirmed change.
constexpr const char* Pantalla = "F_CAMB_NUM";
constexpr const char* TituloMensajes = "Ardenako Kontseilua";

QLabel* label(QWidget* parent, int index, const char* text, double points, bool bold)
{
    auto* caption = new QLabel(QString::fromUtf8(text), parent);
    caption->setObjectName(baseui::controlObjectName("lbl", index));
    caption->setFont(baseui::formFont(points, bold));
    caption->setWordWrap(true);
    return caption;
}

// The whole text is selected whenever the box gets the focus.
class SelectingLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        // Qt handles the mouse press after the focus change and would place the cursor, undoing
        // the selection; the zero timer waits until that event is over. With the box as context,
        // the call is dropped if the box is destroyed first.
        QTimer::singleShot(0, this, [this] { selectAll(); });
    }
};

}  // namespace

F_CAMB_NUM::F_CAMB_NUM(QWidget* parent) : QDialog(parent) { build(); }

void F_CAMB_NUM::build()
{
    setObjectName(Pantalla);
    setWindowTitle(QString::fromUtf8("Cambio de numeración _"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(baseui::pixels(9390), baseui::pixels(4155));
    setFont(baseui::formFont(8.25));

    auto* band = new QWidget(this);
    band->setObjectName("picCabecera");
    baseui::setBackColour(band, Qt::white);
    baseui::setTwipsGeometry(band, 0, 0, 9390, 1710);
    baseui::setTwipsGeometry(label(band, 0, "Establecimiento del número inicial del libro _", 12, true), 240, 120, 8900, 400);
    baseui::setTwipsGeometry(label(band, 1,
                "Esta utilidad le permite cambiar el número por el que comienzan a numerarse las facturas del "
                "libro seleccionado. _",
                8.25, false),
          240, 600, 8900, 480);
    baseui::setTwipsGeometry(label(band, 2, "La aplicación, por defecto, comienza la numeración a partir del número 1. _", 8.25, false),
          240, 1170, 8900, 420);

    auto* lower = new QWidget(this);
    lower->setObjectName("picCuerpo");
    baseui::setBackColour(lower, QColor(224, 224, 224));
    // The lower band starts where the header ends: 1710 + 2445 = 4155, the full height of the
    // dialog in twips.
    baseui::setTwipsGeometry(lower, 0, 1710, 9390, 2445);
    baseui::setTwipsGeometry(label(lower, 3, "Indique el número por el que desea que se inicie la numeración del libro _", 8.25, false),
          240, 300, 6300, 480);

    txtNumero = new SelectingLineEdit(lower);
    txtNumero->setObjectName("txtNumero");
    txtNumero->setAlignment(Qt::AlignCenter);
    // Nine digits reach 999999999 at most, which fits a 32-bit number.
    txtNumero->setMaxLength(9);
    txtNumero->setFont(baseui::formFont(8.25, true));
    txtNumero->setText("1");
    baseui::setTwipsGeometry(txtNumero, 6720, 300, 2400, 345);

    cmd0 = new QPushButton(QString::fromUtf8("Ace&ptar _"), lower);
    cmd0->setObjectName(baseui::controlObjectName("cmd", 0));
    baseui::setTwipsGeometry(cmd0, 6360, 1680, 1335, 495);
    cmd1 = new QPushButton(QString::fromUtf8("&Cancelar _"), lower);
    cmd1->setObjectName(baseui::controlObjectName("cmd", 1));
    baseui::setTwipsGeometry(cmd1, 7785, 1680, 1335, 495);

    connect(cmd0, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(cmd1, &QPushButton::clicked, this, [this] { reject(); });
}

void F_CAMB_NUM::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events come again after each hiding; loading once keeps a later one from overwriting
    // what was typed.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void F_CAMB_NUM::Form_Load()
{
    platform::guarded("Form_Load", [&] {
        bookswindowui::AplicarPantalla(Pantalla, this);
        // Disabled before anything is read, so that a failed read, an empty table (first number 0)
        // or a negative first number leaves only Cancelar to use.
        cmd0->setEnabled(false);
        txtNumero->setEnabled(false);
        txtNumero->setText("1");
        std::int32_t first = 0;
        if (!bookswindow::booObtenerNumeroInicial(Dtb, strTabla, first) || first <= 0) return;
        // Kept as the base from which Aceptar works out the shift.
        m_lngNumeroInicial = first;
        cmd0->setEnabled(true);
        txtNumero->setEnabled(true);
        txtNumero->setText(QString::number(first));
        txtNumero->setFocus();
    });
}

void F_CAMB_NUM::Mensaje(std::int32_t p_lngNumero, const std::string& p_strDefecto)
{
    platform::MsgBox(TQ340_MAIN::strMensajeDefecto(Pantalla, p_lngNumero, p_strDefecto), platform::vb::Information,
                     TituloMensajes);
}

void F_CAMB_NUM::Aceptar()
{
    // Cleared at each attempt, so a refusal or failure below cannot leave an earlier true behind.
    booAceptar = false;
    platform::guarded("cmd_Click", [&] {
        std::int32_t n = 0;
        runtime::Error error;
        // Rounding comes before the test, so a typed 0.4 counts as 0 and is refused. A value that
        // cannot be converted raises, and the dialog stays open.
        platform::check(regional::roundToLong(regional::Val(txtNumero->text().toStdString()), n, &error), error);
        if (n <= 0) {
            Mensaje(1, "El número inicial debe ser mayor o igual a 1 _");
            return;
        }
        // Closes as accepted, yet booAceptar stays false because no record was changed.
        if (n == m_lngNumeroInicial) {
            accept();
            return;
        }
        // With a first number of 5 and 10 typed, the shift is 5: record 5 becomes 10 and record 8
        // becomes 13. Both operands are at least 1 here, so the subtraction cannot overflow. After
        // a failure the dialog stays open for another try.
        if (!bookswindow::booModificarNumeracion(Dtb, strTabla, n - m_lngNumeroInicial)) return;
        std::int32_t first = 0;
        if (bookswindow::booObtenerNumeroInicial(Dtb, strTabla, first) && first == n) {
            booAceptar = true;
            accept();
            return;
        }
        // Reached when the read back failed or gave another number; the dialog stays open with
        // booAceptar false.
        Mensaje(2, "El cambio de numeración no se pudo completar correctamente _");
    });
}
