// The draft print options dialog; see the header.
#include "printengine/ui/F_OPCIMP.h"

#include "base/QLG_STR.h"
#include "base/RegionalForms.h"
#include "base/clsGesMSG.h"
#include "base/ui/CargarMensajes.h"
#include "base/ui/ControlNames.h"
#include "base/ui/PrinterList.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

// A position that is missing, or holds something other than a string, gives an empty string, so
// the callers need no check of their own.
std::string pieceOf(const runtime::Collection& pieces, std::int32_t position)
{
    const runtime::Variant* item = pieces.find(position);
    return item && item->stringPtr() ? *item->stringPtr() : std::string();
}

}  // namespace

// Lays out the fixed-size dialog. Texts from the message manager, the printer list and the page
// limits are not used yet: the caller sets the public members after construction, and Form_Load
// reads what it needs at the first showing.
F_OPCIMP::F_OPCIMP(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("F_OPCIMP");
    setFont(baseui::formFont(8));
    setWindowTitle(QStringLiteral("Opciones de impresión de BORRADORES _"));
    setFixedSize(baseui::pixels(7035), baseui::pixels(4080));

    m_fra = baseui::placedControl<QFrame>(this, "fra", -1, 0, 0, 7035, 3345);
    m_fra->setFrameShape(QFrame::NoFrame);
    baseui::setBackColour(m_fra, QColor(0xE0, 0xE0, 0xE0));

    m_lbl[0] = baseui::placedControl<QLabel>(m_fra, "lbl", 0, 690, 540, 1545, 225);
    baseui::setTag(m_lbl[0], "MSG:NUM_COPIAS");
    m_lbl[0]->setText(QStringLiteral("Número de copias _"));
    m_txtCopias = baseui::placedControl<QLineEdit>(m_fra, "txtCopias", -1, 2250, 480, 1125, 315);
    m_txtCopias->setAlignment(Qt::AlignCenter);
    m_txtCopias->setText(QStringLiteral("1"));
    m_lbl[1] = baseui::placedControl<QLabel>(m_fra, "lbl", 1, 690, 990, 1545, 225);
    baseui::setTag(m_lbl[1], "MSG:IMPRESORA");
    m_lbl[1]->setText(QStringLiteral("Impresora _"));
    m_cboImpresoras = baseui::placedControl<QComboBox>(m_fra, "cboImpresoras", -1, 2250, 930, 3075, 315);
    m_cboImpresoras->setEditable(false);

    static const char* const options[] = {"MSG:BORRADOR_PAGINA", "MSG:BORRADOR_TODAS", "MSG:BORRADOR_SELECCION"};
    static const int tops[] = {1530, 1860, 2190};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_optOpciones[static_cast<std::size_t>(i)] =
            baseui::placedControl<QRadioButton>(m_fra, "optOpciones", i, 300, tops[i], 6500, 285);
        baseui::setTag(m_optOpciones[static_cast<std::size_t>(i)], options[i]);
        // The ids follow the array positions; intOpcionSeleccionada answers with the position plus
        // one.
        group->addButton(m_optOpciones[static_cast<std::size_t>(i)], i);
        // clicked comes from the user alone, so the setChecked call below does not run this
        // handler.
        connect(m_optOpciones[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this] { optOpciones_Click(); });
    }
    m_optOpciones[0]->setChecked(true);

    m_lblRango = baseui::placedControl<QLabel>(m_fra, "lblRango", -1, 1230, 2490, 5655, 225);
    baseui::setTag(m_lblRango, "MSG:RANGO");
    m_cmdRango = baseui::placedControl<QToolButton>(m_fra, "cmdRango", -1, 600, 2580, 435, 435);
    m_cmdRango->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_cmdRango->setToolTip(QStringLiteral("TTT:SELECCION_LISTA"));
    connect(m_cmdRango, &QToolButton::clicked, this, [this] { cmdRango_Click(); });
    m_txtRango = baseui::placedControl<QLineEdit>(m_fra, "txtRango", -1, 1200, 2760, 5595, 345);

    m_cmd[0] = baseui::placedControl<QPushButton>(this, "cmd", 0, 4080, 3510, 1455, 465);
    baseui::setTag(m_cmd[0], "MSG:ACEPTAR_BOTON");
    m_cmd[0]->setText(QStringLiteral("&Aceptar _"));
    m_cmd[0]->setDefault(true);
    m_cmd[1] = baseui::placedControl<QPushButton>(this, "cmd", 1, 5520, 3510, 1455, 465);
    baseui::setTag(m_cmd[1], "MSG:CANCELAR_BOTON");
    m_cmd[1]->setText(QStringLiteral("&Cancelar _"));
    for (int i = 0; i < 2; ++i)
        connect(m_cmd[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });

    m_txtCopias->installEventFilter(this);
    m_txtRango->installEventFilter(this);
    // Called by hand to bring the range controls in line with the first option, checked above
    // without a click. It must come after those controls exist, since it enables or disables all
    // three.
    optOpciones_Click();
}

void F_OPCIMP::showEvent(QShowEvent* event)
{
    // Set-up runs once; a repeat would add the printers to the combo box a second time.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
        baseui::centreOnScreen(this);
    }
    QDialog::showEvent(event);
}

bool F_OPCIMP::eventFilter(QObject* watched, QEvent* event)
{
    // Selecting is put off until the event loop runs again, because the mouse press that gives the
    // focus would otherwise drop the selection when it places the cursor. With the box as context,
    // the call lapses if the box is destroyed first.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

std::string F_OPCIMP::strMensaje(const char* p_strCodigo) const
{
    // Without a message manager the code itself serves as the text.
    return objGestorMensajes ? objGestorMensajes->strMensaje(p_strCodigo) : std::string(p_strCodigo);
}

void F_OPCIMP::Form_Load()
{
    platform::guarded("Form_Load", [&] {
        colPaginas.clear();
        // Accept stays off until CargarImpresoras has found a printer, so an accepted dialog has
        // one to name.
        m_cmd[0]->setEnabled(false);
        if (objGestorMensajes)
            baseui::CargarMensajes(this, *objGestorMensajes, "TITULO_OPCIONES_IMPRESION", true);
        // Fitted after CargarMensajes, so that the texts measured are the ones shown.
        for (QLabel* label : {m_lbl[0], m_lbl[1], m_lblRango}) baseui::fitLabelText(label);
        if (CargarImpresoras()) m_cmd[0]->setEnabled(true);
    });
}

// Fills the combo box and picks strImpresora, or the current printer if that is empty. Names are
// compared trimmed and in capitals, so "laser a " finds "Laser A"; a name not installed falls back
// to the first entry. Answers false, with nothing filled, when no printer is installed.
bool F_OPCIMP::CargarImpresoras()
{
    const QStringList printers = baseui::installedPrinters();
    if (printers.isEmpty()) return false;
    if (strImpresora.empty()) strImpresora = baseui::currentPrinter().toStdString();
    const std::string wanted = runtime::trimUpper(strImpresora);
    int chosen = 0;
    for (int i = 0; i < printers.size(); ++i) {
        m_cboImpresoras->addItem(printers[i]);
        if (runtime::trimUpper(printers[i].toStdString()) == wanted) chosen = i;
    }
    m_cboImpresoras->setCurrentIndex(chosen);
    return true;
}

void F_OPCIMP::optOpciones_Click()
{
    const bool ranges = m_optOpciones[2]->isChecked();
    m_txtRango->setEnabled(ranges);
    m_lblRango->setEnabled(ranges);
    m_cmdRango->setEnabled(ranges);
}

int F_OPCIMP::intOpcionSeleccionada() const
{
    for (int i = 0; i < 3; ++i)
        if (m_optOpciones[static_cast<std::size_t>(i)]->isChecked()) return i + 1;
    return 0;
}

// Appends the pages from one end to the other that lie within the document: with limits 1 and 10,
// the range 8 to 12 adds 8, 9 and 10. Nothing is cleared, and a start beyond the end adds nothing.
void F_OPCIMP::AgregarPaginas(std::int32_t p_lngDesde, std::int32_t p_lngHasta)
{
    // The counter has 64 bits because a 32-bit one would overflow after an end of 2147483647 and
    // the loop would not finish.
    for (std::int64_t page = p_lngDesde; page <= p_lngHasta; ++page)
        if (page >= lngPaginaMin && page <= lngPaginaMax) colPaginas.push_back(static_cast<std::int32_t>(page));
}

// Accepts a text that reads as a number, rounds to a long and lies between lngPaginaMin and
// lngPaginaMax. p_lngPagina is written only on success.
bool F_OPCIMP::booPaginaValida(const std::string& p_strTexto, std::int32_t& p_lngPagina) const
{
    double value = 0;
    if (!regional::readNumber(p_strTexto, value)) return false;
    std::int32_t page = 0;
    if (!regional::roundToLong(value, page) || page < lngPaginaMin || page > lngPaginaMax) return false;
    p_lngPagina = page;
    return true;
}

// Turns typed text into colPaginas, replacing what was there. With ten pages, "1,5,4-8" gives 1,
// 5, 4, 5, 6, 7, 8: the typed order is kept and repeats are not removed. One bad piece refuses the
// whole text.
bool F_OPCIMP::booAgregarIntervalo(const std::string& p_strRango)
{
    bool failed = false;
    const bool ran = platform::guarded("booAgregarIntervalo", [&] {
        colPaginas.clear();
        runtime::Collection pieces;
        QLG_STR::DescomponerCadena(p_strRango, ",", pieces, 0, true, false);
        for (std::int32_t i = 1; i <= pieces.count() && !failed; ++i) {
            const std::string piece = pieceOf(pieces, i);
            if (piece.find('-') != std::string::npos) {
                runtime::Collection ends;
                QLG_STR::DescomponerCadena(piece, "-", ends, 0, true, false);
                std::int32_t from = 0;
                std::int32_t to = 0;
                // A range needs exactly two valid ends in rising order, so "1-2-3" and "8-4" are
                // refused; "4-4" is one page. The ends are checked before AgregarPaginas, which
                // would otherwise trim them to the document without a word.
                if (ends.count() != 2 || !booPaginaValida(pieceOf(ends, 1), from) ||
                    !booPaginaValida(pieceOf(ends, 2), to) || to < from) {
                    failed = true;
                    break;
                }
                AgregarPaginas(from, to);
            } else {
                std::int32_t page = 0;
                if (!booPaginaValida(piece, page)) {
                    failed = true;
                    break;
                }
                colPaginas.push_back(page);
            }
        }
    });
    // After a refusal colPaginas can still hold the pages read before the bad piece, so the answer
    // must be tested before the list is used. An empty list counts as a refusal too.
    return ran && !failed && !colPaginas.empty();
}

void F_OPCIMP::cmd_Click(int p_intIndex)
{
    platform::guarded("cmd_Click", [&] {
        // Results of an earlier attempt are dropped first, so that pages do not pile up when the
        // user corrects an entry and accepts again.
        colPaginas.clear();
        booAceptar = false;
        if (p_intIndex == 1) {
            reject();
            return;
        }
        switch (intOpcionSeleccionada()) {
        case 1:
            AgregarPaginas(lngPaginaActual, lngPaginaActual);
            break;
        case 2:
            AgregarPaginas(lngPaginaMin, lngPaginaMax);
            break;
        case 3:
            // Range mistakes are reported before the copies are looked at, one message at a time,
            // and the dialog stays open.
            if (!booAgregarIntervalo(m_txtRango->text().toStdString())) {
                platform::MsgBox(strMensaje("ERROR_RANGO_IMPRESION"), platform::vb::Information);
                return;
            }
            break;
        default:
            break;
        }
        std::int32_t copies = 0;
        // A count that cannot be rounded to a long becomes 0 and meets the same refusal as a typed
        // 0.
        if (!regional::roundToLong(regional::Val(m_txtCopias->text().toStdString()), copies)) copies = 0;
        // A count below one would be an accepted print of nothing.
        if (copies < 1) {
            platform::MsgBox(strMensaje("ERROR_COPIAS"), platform::vb::Information);
            return;
        }
        // Written once both the option and the copies have passed, so a refused attempt leaves
        // lngCopias and strImpresora as they were.
        strImpresora = m_cboImpresoras->currentText().toStdString();
        lngCopias = copies;
        booAceptar = true;
        accept();
    });
}

void F_OPCIMP::cmdRango_Click()
{
    platform::guarded("", [&] {
        // With no page list supplied by the caller the button does nothing.
        if (!colPaginasDocumento) return;
        std::vector<std::int32_t> chosen;
        // Cancelling the list leaves the typed range untouched.
        if (!colPaginasDocumento(chosen)) return;
        QStringList numbers;
        for (std::int32_t page : chosen) numbers << QString::number(page);
        // Ticked pages 2, 3 and 7 become "2, 3, 7", replacing the typed text; booAgregarIntervalo
        // reads it back on Accept, so a typed and a ticked choice take the same path.
        m_txtRango->setText(numbers.join(QStringLiteral(", ")));
    });
}
