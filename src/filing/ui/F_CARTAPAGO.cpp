// The payment-letter warning. One line of returns is designed; each further
// return adds a line below it and the window grows by that line.
#include "filing/ui/F_CARTAPAGO.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "filing/ui/FormControls.h"
#include "platform/Failure.h"

namespace {

const QColor DarkBlue(0, 0, 192);
constexpr int LineGap = 50;  // twips between two lines of returns

// Makes one cell of the list of returns. The constructor uses it for the designed line and Cargar
// for the added ones, so all lines share height and colour. Position and width are in twips.
QLabel* returnLabel(QWidget* parent, const char* name, int index, int left, int top, int width)
{
    auto* label = filingui::makeControl<QLabel>(parent, name, index, left, top, width, 195);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, DarkBlue);
    label->setPalette(palette);
    return label;
}

}  // namespace

// Builds the window for one return, without texts. The caller fills strIdioma, booSiUnica and
// colMensajes before the first showing, because Cargar reads them once, at that moment.
F_CARTAPAGO::F_CARTAPAGO(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    using filingui::makeControl;
    setObjectName(QStringLiteral("F_CARTAPAGO"));
    filingui::paintGrey(this);
    // The designed sizes hold the texts at the designed 8.25 points.
    QFont designed = font();
    designed.setPointSizeF(8.25);
    setFont(designed);
    setFixedSize(baseui::pixels(7155), baseui::pixels(2535));
    m_Fra.push_back(makeControl<QFrame>(this, "Fra", 0, 120, 75, 6900, 495));
    m_Fra[0]->setFrameShape(QFrame::Box);
    m_Fra.push_back(makeControl<QFrame>(this, "Fra", 1, 120, 630, 6900, 1815));
    for (QFrame* frame : m_Fra) filingui::paintGrey(frame);
    m_LblDescripcion.push_back(returnLabel(m_Fra[0], "LblDescripcion", 0, 1215, 225, 1320));
    m_LblIdentificativo.push_back(returnLabel(m_Fra[0], "LblIdentificativo", 0, 2685, 225, 3000));

    auto* image = makeControl<QLabel>(m_Fra[1], "Image1", -1, 105, 150, 480, 480);
    image->setScaledContents(true);
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(64, 64));
    // Keeps the position in m_Lbl equal to the control's index, which starts at 1 here. Entry 0
    // stays null, so a loop over m_Lbl must skip it.
    m_Lbl.push_back(nullptr);
    // Four lines' height: the Castilian warning takes four at this size.
    m_Lbl.push_back(makeControl<QLabel>(m_Fra[1], "Lbl", 1, 630, 105, 6225, 780));
    m_Lbl[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_Lbl.push_back(makeControl<QLabel>(m_Fra[1], "Lbl", 2, 675, 900, 3300, 210));
    QFont bold = m_Lbl[1]->font();
    bold.setBold(true);
    m_Lbl[1]->setFont(bold);
    m_Lbl[1]->setWordWrap(true);
    m_Lbl[2]->setFont(bold);
    // The position in m_Cmd is the answer that Pulsar stores, not the order on screen: index 2,
    // yes to all, stands leftmost at 1755, then yes at 3540 and no at 5280.
    m_Cmd = {makeControl<QPushButton>(m_Fra[1], "Cmd", 0, 3540, 1290, 1395, 405),
             makeControl<QPushButton>(m_Fra[1], "Cmd", 1, 5280, 1290, 1395, 405),
             makeControl<QPushButton>(m_Fra[1], "Cmd", 2, 1755, 1290, 1395, 405)};
    for (std::int16_t i = 0; i < 3; ++i) connect(m_Cmd[i], &QPushButton::clicked, this, [this, i] { Pulsar(i); });
}

void F_CARTAPAGO::showEvent(QShowEvent* event)
{
    // Cargar appends labels and enlarges the window, so a second run would add the lines again.
    // The flag limits it to the first showing; later changes to colMensajes are not displayed.
    if (!m_booCargado) {
        m_booCargado = true;
        Cargar();
        // Comes after Cargar because the added lines change the height, and the centre must be
        // taken from the final size.
        if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

void F_CARTAPAGO::Cargar()
{
    auto step = [](auto&& action) { platform::guarded("Form Load", action); };
    // Any value other than "C", an empty one included, gives the Basque texts.
    const bool castilian = strIdioma == "C";
    step([&] { setWindowTitle(QStringLiteral("Ardenako Kontseilua")); });
    step([&] {
        m_Cmd[0]->setText(castilian ? QStringLiteral("&SI") : QStringLiteral("&Bai"));
        m_Cmd[1]->setText(castilian ? QStringLiteral("&NO") : QStringLiteral("&Ez"));
        m_Cmd[2]->setText(castilian ? QStringLiteral("Si a &Todo") : QStringLiteral("&Danak Baiezkoa"));
        m_Lbl[1]->setText(castilian
                              ? QStringLiteral("No ha consignado datos bancarios de domiciliación para esta declaración, "
                                               "cuando tramite esta declaración a través del Nubaro se generará un "
                                               "documento de Carta de Pago que no podrá ser anulado")
                              : QStringLiteral("Ez duzu helbideratzeko banku-daturik adierazi aitorpen honetarako; "
                                               "aitorpen hau Nubaro bidez izapidetzen duzunean, baliogabetu ezin den "
                                               "Ordainketa-gutun bat sortuko da"));
        m_Lbl[2]->setText(castilian ? QStringLiteral("¿Desea Continuar?") : QStringLiteral("Jarraitu nahi al duzu?"));
    });
    step([&] { m_Cmd[2]->setVisible(!booSiUnica); });
    step([&] {
        // With an empty list the loop does nothing: the designed line stays blank and the window
        // keeps its size.
        for (std::size_t i = 0; i < colMensajes.size(); ++i) {
            if (i > 0) {
                const QLabel* above = m_LblDescripcion[i - 1];
                // Positions are read back from the label above in pixels and turned into twips,
                // the unit makeControl takes. With a designed top of 225, a height of 195 and a
                // gap of 50, the second line starts at about 470 and the third at about 715.
                const int top = baseui::twips(above->y() + above->height()) + LineGap;
                m_LblDescripcion.push_back(returnLabel(m_Fra[0], "LblDescripcion", static_cast<int>(i),
                                                       baseui::twips(above->x()), top, 1320));
                m_LblIdentificativo.push_back(returnLabel(m_Fra[0], "LblIdentificativo", static_cast<int>(i),
                                                          baseui::twips(m_LblIdentificativo[i - 1]->x()), top, 3000));
            }
            m_LblDescripcion[i]->setText(QString::fromStdString(colMensajes[i].strDescripcion));
            m_LblIdentificativo[i]->setText(QString::fromStdString(colMensajes[i].strIdentificativo));
            // Labels added while the window is being shown are not made visible by Qt on their
            // own, so each needs this call.
            m_LblDescripcion[i]->setVisible(true);
            m_LblIdentificativo[i]->setVisible(true);
        }
    });
    step([&] {
        if (colMensajes.size() < 2) return;
        // Each return after the first adds one label height and one gap. Three returns give (195 +
        // 50) * 2 = 490 twips, converted to pixels once so that the frame, the window and the
        // lower frame all move by the same amount.
        const int grow = baseui::pixels((baseui::twips(m_LblDescripcion[0]->height()) + LineGap) *
                                        static_cast<int>(colMensajes.size() - 1));
        m_Fra[0]->resize(m_Fra[0]->width(), m_Fra[0]->height() + grow);
        setFixedSize(width(), height() + grow);
        // The lower frame moves down by what the upper one grew, which keeps the distance between
        // them and the margin below.
        m_Fra[1]->move(m_Fra[1]->x(), m_Fra[1]->y() + grow);
    });
}

// No control box: only the buttons close the window, so Escape does not.
void F_CARTAPAGO::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

// Requests to close from the window system are ignored, so an answer has to come from one of the
// buttons.
void F_CARTAPAGO::closeEvent(QCloseEvent* event) { event->ignore(); }

// Each of the three buttons ends the dialog with accept(), "no" included. The caller must
// therefore read intBoton() and not the dialog's result code.
void F_CARTAPAGO::Pulsar(std::int16_t p_intBoton)
{
    platform::guarded("Click Boton", [&] { m_intBoton = p_intBoton; });
    accept();
}
