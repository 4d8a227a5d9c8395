// The print options dialog. Every showing loads anew: captions in the
// dialog's language, the five check messages, the printers, today's date and
// the options remembered at the last Accept; Accept checks and remembers.
#include "filing/ui/F_IMPRESORA.h"

#include "base/QLG_FIC.h"
#include "base/ui/ControlNames.h"
#include "filing/ui/FormControls.h"
#include "filing/PrintOptions.h"
#include "filing/ui/PrintOptionsFocus.h"
#include "base/ui/PrinterList.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "validation/clsValFecha.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }
int px(int twips) { return baseui::pixels(twips); }


// Makes a framed panel. The preview row is built with makeControl directly instead, so it shows no
// border of its own inside the output panel.
QFrame* frame(QWidget* parent, int index, int left, int top, int width, int height)
{
    QFrame* control = filingui::makeControl<QFrame>(parent, "fra", index, left, top, width, height);
    control->setFrameShape(QFrame::StyledPanel);
    return control;
}

// Design sizes, in twips.
constexpr int kAncho = 6705;
// These heights serve twice: the constructor gives them to the controls and colocar adds them up.
// Changing a height here keeps both in step.
constexpr int kAltoFila = 420;
constexpr int kAltoPrevisualizar = 375;
constexpr int kAltoCopiaDatos = 510;
constexpr int kAltoDeclaracion = 510;

}  // namespace

// Works directly on the caller's p_Opciones, which must outlive the dialog and holds the outcome
// after it closes. The constructor only builds and connects the controls; captions, values and the
// final layout come from Cargar at each showing.
F_IMPRESORA::F_IMPRESORA(filing::PrintOptions& p_Opciones, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_opciones(p_Opciones)
{
    setObjectName("F_IMPRESORA");
    setFont(baseui::formFont(8));

    m_fraPapel = frame(this, 0, 120, 120, 6465, 1215);
    // The index in m_lbl and m_txt is the control's index, not its place on screen: 0 is the
    // place, 1 and 2 are the numbers of copies, and 3, the leftmost, is the date. Headings and
    // boxes share the index.
    m_lbl[3] = filingui::makeControl<QLabel>(m_fraPapel, "Lbl", 3, 120, 150, 1100, 255);
    m_txt[3] = filingui::makeControl<QLineEdit>(m_fraPapel, "txt", 3, 120, 420, 1335, 315);
    m_lbl[0] = filingui::makeControl<QLabel>(m_fraPapel, "Lbl", 0, 1575, 150, 2400, 255);
    m_txt[0] = filingui::makeControl<QLineEdit>(m_fraPapel, "txt", 0, 1575, 420, 2220, 315);
    m_lbl[1] = filingui::makeControl<QLabel>(m_fraPapel, "Lbl", 1, 3885, 90, 1260, 450);
    m_txt[1] = filingui::makeControl<QLineEdit>(m_fraPapel, "txt", 1, 4238, 600, 555, 315);
    m_lbl[2] = filingui::makeControl<QLabel>(m_fraPapel, "Lbl", 2, 5175, 90, 1260, 450);
    m_txt[2] = filingui::makeControl<QLineEdit>(m_fraPapel, "txt", 2, 5528, 600, 555, 315);
    m_lbl[1]->setWordWrap(true);
    m_lbl[2]->setWordWrap(true);
    m_lbl[1]->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_lbl[2]->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_txt[1]->setAlignment(Qt::AlignCenter);
    m_txt[2]->setAlignment(Qt::AlignCenter);

    // Lies on the same spot as m_fraPapel. Cargar shows one of the two, depending on booImpresion.
    m_fraInternet = frame(this, 1, 120, 120, 6465, 1215);
    m_lbl[5] = filingui::makeControl<QLabel>(m_fraInternet, "Lbl", 5, 120, 150, 6225, 255);
    m_lbl[5]->setFont(baseui::formFont(8, true));
    m_lbl[5]->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));
    m_txtFichero = filingui::makeControl<QLineEdit>(m_fraInternet, "txtFichero", -1, 120, 480, 6225, 315);
    // The path is set from the options and cannot be typed; the user can still read and copy it.
    m_txtFichero->setReadOnly(true);

    m_fraSalida = frame(this, 7, 120, 1455, 6465, 2190);
    m_lblInternet = filingui::makeControl<QLabel>(m_fraSalida, "LblInternet", -1, 120, 90, 6225, 255);
    m_lblInternet->setFont(baseui::formFont(8, true));
    m_opt[0] = filingui::makeControl<QRadioButton>(m_fraSalida, "optOpcionImp", 0, 120, 375, 2640, 285);
    m_cboImpresoras = filingui::makeControl<QComboBox>(m_fraSalida, "cboImpresoras", -1, 2820, 345, 3525, 330);
    // The check box has a frame of its own so that the row can be hidden as a unit; colocar looks
    // at this frame to close the gap.
    m_fraPrevisualizar = filingui::makeControl<QFrame>(m_fraSalida, "fra", 5, 360, 720, 5985, kAltoPrevisualizar);
    m_chkPreVi = filingui::makeControl<QCheckBox>(m_fraPrevisualizar, "ChkPreVi", 0, 0, 45, 5985, 285);
    m_opt[1] = filingui::makeControl<QRadioButton>(m_fraSalida, "optOpcionImp", 1, 120, 1170, 2640, 285);
    m_txtFicPDF = filingui::makeControl<QLineEdit>(m_fraSalida, "txtFicPDF", -1, 360, 1485, 5985, 315);
    m_txtFicPDF->setReadOnly(true);
    m_chkPDF = filingui::makeControl<QCheckBox>(m_fraSalida, "chkPDF", -1, 360, 1830, 5985, 285);
    auto* options = new QButtonGroup(this);
    options->addButton(m_opt[0], 0);
    options->addButton(m_opt[1], 1);

    m_cmdAceptar = filingui::makeControl<QPushButton>(this, "Cmd", 0, 3960, 3765, 1215, 435);
    m_cmdCancelar = filingui::makeControl<QPushButton>(this, "Cmd", 1, 5370, 3765, 1215, 435);
    m_cmdAceptar->setDefault(true);

    // The three option rows and the two labels below are all created at 4320 twips. They would
    // overlap if all were shown there; colocar stacks the visible ones.
    m_fraCompleSustit = frame(this, 3, 120, 4320, 6465, kAltoFila);
    m_chk[3] = filingui::makeControl<QCheckBox>(m_fraCompleSustit, "Chk", 3, 120, 75, 2900, 285);
    m_chk[2] = filingui::makeControl<QCheckBox>(m_fraCompleSustit, "Chk", 2, 3240, 75, 2900, 285);
    m_fraDeudaAplaza = frame(this, 2, 120, 4320, 6465, kAltoFila);
    m_chk[0] = filingui::makeControl<QCheckBox>(m_fraDeudaAplaza, "Chk", 0, 120, 75, 2900, 285);
    m_chk[1] = filingui::makeControl<QCheckBox>(m_fraDeudaAplaza, "Chk", 1, 3240, 75, 2900, 285);
    m_fraHojas = frame(this, 6, 120, 4320, 6465, kAltoFila);
    m_chk[4] = filingui::makeControl<QCheckBox>(m_fraHojas, "Chk", 4, 120, 75, 6000, 285);
    // Which return is filed, and where its own file is kept, whatever the
    // print module makes.
    m_lblDeclaracion = filingui::makeControl<QLabel>(this, "lblDeclaracion", -1, 120, 4320, 6465, kAltoDeclaracion);
    m_lblDeclaracion->setWordWrap(true);
    m_lblDeclaracion->setFont(baseui::formFont(8, true));
    m_lblDeclaracion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblCopiaDatos = filingui::makeControl<QLabel>(this, "lblCopiaDatos", -1, 120, 4320, 6465, kAltoCopiaDatos);
    m_lblCopiaDatos->setWordWrap(true);
    m_lblCopiaDatos->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Runs when the focus helper calls back: the boxes are stored and then shown again, so the
    // user sees the values as they are kept, for example the place in capitals and the copies as
    // strNumeroCopias returns them.
    auto* focus = m_foco = new filingui::PrintOptionsFocus(this, [this] {
        RecogerValores();
        MostrarValores();
    });
    for (QLineEdit* box : {m_txt[0], m_txt[1], m_txt[2], m_txt[3]}) focus->Vigilar(box);
    focus->Vigilar(m_txtFichero, false);
    connect(m_opt[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on) opcionImpresora();
    });
    connect(m_opt[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on) opcionPdf();
    });
    // The five boxes exclude each other although they stand in three different rows, and unlike
    // radio buttons they may all be off. Clearing the others makes them emit toggled(false), which
    // returns at once, so the handlers do not call each other in circles.
    for (QCheckBox* box : m_chk)
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            if (!on) return;
            for (QCheckBox* other : m_chk)
                if (other != box) other->setChecked(false);
        });
    connect(m_cmdAceptar, &QPushButton::clicked, this, &F_IMPRESORA::Aceptar);
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] {
        // The same options object may still carry the flag of an earlier Accept, so Cancel clears
        // it.
        m_opciones.booAceptarPulsado = false;
        reject();
    });
}

// The callback reads and writes the boxes. Qt deletes these child widgets after this body has run,
// so the helper is stopped while they still exist.
F_IMPRESORA::~F_IMPRESORA() { m_foco->Detener(); }

// Gives the language code for the system texts: "E" for Basque, "C" otherwise.
std::string F_IMPRESORA::idioma() const { return m_opciones.booBasque() ? "E" : "C"; }

void F_IMPRESORA::informar(const std::string& p_strTexto)
{
    // What the user must put right before the filing goes on: an error.
    platform::MsgBox(p_strTexto, platform::vb::Critical, windowTitle().toStdString());
}

void F_IMPRESORA::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Cargar();
}

// Needs the visibility of all rows to be settled first. Without the preview row, 375 twips come
// off: the buttons move from 3765 to 3390, and the optional rows start at 3945 instead of 4320.
void F_IMPRESORA::colocar()
{
    // The preview row's height comes off everything below it when hidden; the
    // optional rows below the buttons each add their height and 50 twips.
    const int previewCut = m_fraPrevisualizar->isHidden() ? kAltoPrevisualizar : 0;
    const auto placeY = [](QWidget* control, int twips) { control->move(control->x(), px(twips)); };
    placeY(m_opt[1], 1170 - previewCut);
    placeY(m_txtFicPDF, 1485 - previewCut);
    placeY(m_chkPDF, 1830 - previewCut);
    m_fraSalida->resize(m_fraSalida->width(), px(2190 - previewCut));
    placeY(m_cmdAceptar, 3765 - previewCut);
    placeY(m_cmdCancelar, 3765 - previewCut);
    // Example with the preview, one option row and the label of the return: the row goes to 4320,
    // the label to 4320 + 420 + 50 = 4790, and the window becomes 4790 + 510 + 50 = 5350 twips
    // high.
    int height = 4320 - previewCut;
    int rowTop = height;
    for (QFrame* row : {m_fraCompleSustit, m_fraDeudaAplaza, m_fraHojas}) {
        if (row->isHidden()) continue;
        placeY(row, rowTop);
        rowTop += kAltoFila + 50;
        height += kAltoFila + 50;
    }
    if (!m_lblDeclaracion->isHidden()) {
        placeY(m_lblDeclaracion, rowTop);
        rowTop += kAltoDeclaracion + 50;
        height += kAltoDeclaracion + 50;
    }
    if (!m_lblCopiaDatos->isHidden()) {
        placeY(m_lblCopiaDatos, rowTop);
        // rowTop is not moved on here because nothing is placed below this label.
        height += kAltoCopiaDatos + 50;
    }
    setFixedSize(px(kAncho), px(height));
}

// The order of the steps matters: captions and messages first, then visibility and layout, then
// which outputs are possible, and last the stored values, whose display depends on which options
// are enabled.
void F_IMPRESORA::Cargar()
{
    const auto step = [](auto&& body) { platform::guarded("Form_Load", body); };
    // While this is set, opcionImpresora and opcionPdf return at once. Checking an option during
    // the load then does not clear the PDF path or switch controls as a click by the user would.
    m_booCargando = true;
    const bool paper = m_opciones.booImpresion;
    step([&] {
        const auto caption = [&](QWidget* control, const std::string& text) { baseui::setCaption(control, qt(text)); };
        caption(m_lbl[3], runtime::systemTextIn(idioma(), "filing.optionsDate"));
        caption(m_lbl[0], runtime::systemTextIn(idioma(), "filing.optionsPlace"));
        // With the administration's copies shown beside it, this box counts the taxpayer's copies;
        // alone it is simply the number of copies.
        caption(m_lbl[1], m_opciones.booAdministracion ? runtime::systemTextIn(idioma(), "filing.optionsTaxpayerCopies")
                                                       : runtime::systemTextIn(idioma(), "filing.optionsCopies"));
        caption(m_lbl[2], runtime::systemTextIn(idioma(), "filing.optionsAdministrationCopies"));
        caption(m_lbl[5], runtime::systemTextIn(idioma(), "filing.optionsInternetFile"));
        caption(m_lblInternet, runtime::systemTextIn(idioma(), "filing.optionsInternetSheet"));
        caption(m_opt[0], runtime::systemTextIn(idioma(), "filing.optionsUsePrinter"));
        caption(m_chkPreVi, paper ? runtime::systemTextIn(idioma(), "filing.optionsPreviewPaper")
                                  : runtime::systemTextIn(idioma(), "filing.optionsPreview"));
        caption(m_opt[1], runtime::systemTextIn(idioma(), "filing.optionsMakePdf"));
        caption(m_chkPDF, runtime::systemTextIn(idioma(), "filing.optionsOpenPdf"));
        caption(m_cmdAceptar, runtime::systemTextIn(idioma(), "filing.optionsAccept"));
        caption(m_cmdCancelar, runtime::systemTextIn(idioma(), "filing.optionsCancel"));
        caption(m_chk[0], runtime::systemTextIn(idioma(), "filing.optionsDeferral"));
        caption(m_chk[1], runtime::systemTextIn(idioma(), "filing.optionsDebt"));
        caption(m_chk[3], runtime::systemTextIn(idioma(), "filing.optionsComplementary"));
        caption(m_chk[2], runtime::systemTextIn(idioma(), "filing.optionsSubstitute"));
        caption(m_chk[4], runtime::systemTextIn(idioma(), "filing.optionsInternalSheets"));
        // Basque captions are longer than the boxes were drawn for.
        for (QLabel* heading : {m_lbl[1], m_lbl[2]}) {
            // Sets the font again before fitting, so that each showing starts from the same size.
            heading->setFont(baseui::formFont(8));
            baseui::fitLabelText(heading);
        }
        m_lbl[2]->setVisible(m_opciones.booAdministracion);
        m_txt[2]->setVisible(m_opciones.booAdministracion);
        m_lblInternet->setVisible(!paper);
        // A text of blanks counts as empty after trimming. The label is then hidden, and colocar
        // reserves no room for it.
        const std::string copy = runtime::trim(m_opciones.strCopiaDatos);
        m_lblCopiaDatos->setText(copy.empty() ? QString()
                                              : qt(runtime::systemTextIn(idioma(), "filing.optionsDataCopy", {copy})));
        m_lblCopiaDatos->setVisible(!copy.empty());
        const std::string filed = runtime::trim(m_opciones.strDeclaracion);
        m_lblDeclaracion->setText(qt(filed));
        m_lblDeclaracion->setVisible(!filed.empty());
    });
    // Must come before any check, as booValidarDatos takes its messages from here by number: 1
    // wrong date, 2 the question before overwriting, 3 no copies, 4 no printer, 5 the PDF's
    // folder.
    step([&] { m_opciones.AgregarMensajes(); });
    step([&] {
        // Two digits allow up to 99 copies, and ten characters hold a date written dd/mm/yyyy.
        m_txt[0]->setMaxLength(20);
        m_txt[1]->setMaxLength(2);
        m_txt[2]->setMaxLength(2);
        m_txt[3]->setMaxLength(10);
        m_chk[0]->setChecked(false);
        m_chk[1]->setChecked(false);
    });
    step([&] {
        m_fraPrevisualizar->setVisible(m_opciones.booHabilPrevisualizacion);
        m_fraPapel->setVisible(paper);
        m_fraInternet->setVisible(!paper);
        // The two rows of return options belong to paper only, and each also needs its own flag.
        // The row for internal sheets follows its flag in both modes.
        m_fraDeudaAplaza->setVisible(paper && m_opciones.booHabilDeudaAplaza);
        m_fraCompleSustit->setVisible(paper && m_opciones.booHabilCompleSustit);
        m_fraHojas->setVisible(m_opciones.booHabilImpHojasInternas);
        setWindowTitle(qt(paper ? runtime::systemTextIn(idioma(), "filing.optionsCaptionPaper")
                                : runtime::systemTextIn(idioma(), "filing.optionsCaptionInternet")));
        // Last in this step: it reads what the calls above, and the labels in the first step, have
        // set visible or hidden.
        colocar();
    });
    step([&] {
        // When the printer list cannot be filled, the whole printer route is switched off.
        // MostrarValores tests whether m_opt[0] is enabled and so does not choose it.
        if (!baseui::fillPrinterList(m_cboImpresoras)) {
            m_opt[0]->setChecked(false);
            m_opt[0]->setEnabled(false);
            m_chkPreVi->setChecked(false);
            m_chkPreVi->setEnabled(false);
            m_cboImpresoras->setEnabled(false);
        }
    });
    step([&] {
        if (m_opciones.booPdfDisponible()) return;
        m_opt[1]->setEnabled(false);
        m_txtFicPDF->clear();
        m_chkPDF->setEnabled(false);
    });
    // Accept stays off until an output is chosen that can be used: MostrarValores enables it for a
    // restored choice, and the option handlers for a later click.
    m_cmdAceptar->setEnabled(false);
    step([&] {
        const runtime::Date today = platform::clock().today();
        // The date takes ten characters and the closing null, which fits the 16 bytes.
        char text[16];
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", today.day(), today.month(), today.year());
        m_opciones.strValorParametro("FEC", text);
    });
    // Runs before MostrarValores, which displays what is stored in m_opciones, including the date
    // set just above.
    platform::quietly([&] { m_opciones.LeerOpcionesIni(); });
    platform::quietly([&] { MostrarValores(); });
    m_booCargando = false;
}

// Copies the stored options into the controls, the reverse of RecogerValores. It runs at the end
// of a load and again from the focus helper, so it must give the same picture when nothing has
// changed.
void F_IMPRESORA::MostrarValores()
{
    m_txt[0]->setText(qt(m_opciones.strValorParametro("LOC")));
    m_txt[1]->setText(qt(m_opciones.strValorParametro("INT")));
    m_txt[2]->setText(qt(m_opciones.strValorParametro("ADM")));
    m_txt[3]->setText(qt(m_opciones.strValorParametro("FEC")));
    m_txtFichero->setText(qt(m_opciones.strValorParametro("FIN")));
    const int printer = m_cboImpresoras->findText(qt(m_opciones.strValorParametro("IMP")));
    // findText returns -1 when the remembered printer is no longer in the list; the current
    // selection is then kept.
    if (printer >= 0) m_cboImpresoras->setCurrentIndex(printer);
    if (m_opciones.booPdfDisponible()) {
        // "X" brings back the PDF choice. Otherwise the printer is taken if it is enabled. With
        // neither, no option is checked here and Accept is left as it was, until the user picks
        // the PDF.
        if (m_opciones.strValorParametro("OPCPDF") == "X") {
            m_opt[1]->setChecked(true);
            m_txtFicPDF->setText(qt(m_opciones.strFicPDF));
            m_cmdAceptar->setEnabled(m_opt[1]->isEnabled());
        } else if (m_opt[0]->isEnabled()) {
            m_opt[0]->setChecked(true);
            m_cmdAceptar->setEnabled(true);
        }
        if (m_opciones.strValorParametro("ABRIRPDF") == "S") m_chkPDF->setChecked(true);
    } else if (m_opt[0]->isEnabled()) {
        // Without PDF support the printer is the one route left, whatever choice was remembered.
        m_opt[0]->setChecked(true);
        m_cmdAceptar->setEnabled(true);
    }
}

// Stores the controls as short texts under their keys, with a different pair of marks per option:
// "S" or "N", "X" or a blank, and for COM "C" or a blank. Code that reads a key must compare with
// the mark used here.
void F_IMPRESORA::RecogerValores()
{
    const auto text = [](QLineEdit* box) { return runtime::trim(box->text().toStdString()); };
    const auto ticked = [](QCheckBox* box) { return box->checkState() != Qt::Unchecked; };
    m_opciones.strValorParametro("LOC", runtime::toUpper(text(m_txt[0])));
    // The result has to be readable as a number, because booValidarDatos passes it to std::stol.
    m_opciones.strValorParametro("INT", filing::PrintOptions::strNumeroCopias(m_txt[1]->text().toStdString()));
    m_opciones.strValorParametro("ADM", filing::PrintOptions::strNumeroCopias(m_txt[2]->text().toStdString()));
    m_opciones.strValorParametro("FEC", text(m_txt[3]));
    m_opciones.strValorParametro("FIN", text(m_txtFichero));
    // No selected printer is stored as an empty text.
    m_opciones.strValorParametro("IMP", m_cboImpresoras->currentIndex() < 0 ? std::string()
                                                                            : m_cboImpresoras->currentText().toStdString());
    m_opciones.strValorParametro("APL", ticked(m_chk[0]) ? "S" : "N");
    m_opciones.strValorParametro("DEU", ticked(m_chk[1]) ? "S" : "N");
    m_opciones.strValorParametro("COM", ticked(m_chk[3]) ? "C" : " ");
    m_opciones.strValorParametro("SUS", ticked(m_chk[2]) ? "S" : " ");
    m_opciones.strValorParametro("PREV", ticked(m_chkPreVi) ? "X" : " ");
    m_opciones.strValorParametro("HJS", ticked(m_chk[4]) ? "X" : " ");
    m_opciones.strValorParametro("FICPDF", text(m_txtFicPDF));
    m_opciones.strValorParametro("OPCPDF", m_opt[1]->isChecked() ? "X" : " ");
    m_opciones.strValorParametro("ABRIRPDF", ticked(m_chkPDF) ? "S" : "N");
}

// Switches the controls to the printer route and is the counterpart of opcionPdf: what one
// enables, the other disables. A control added to one route needs a line in both.
void F_IMPRESORA::opcionImpresora()
{
    if (m_booCargando) return;
    m_cboImpresoras->setEnabled(true);
    m_chkPreVi->setEnabled(true);
    // The path belongs to the PDF route; emptied here, it is also stored empty under FICPDF by the
    // next RecogerValores.
    m_txtFicPDF->clear();
    m_chkPDF->setChecked(false);
    m_chkPDF->setEnabled(false);
    m_cmdAceptar->setEnabled(true);
}

void F_IMPRESORA::opcionPdf()
{
    if (m_booCargando) return;
    // The box is read-only, so the path proposed by the options is the one used.
    m_txtFicPDF->setText(qt(m_opciones.strFicPDF));
    m_chkPDF->setEnabled(true);
    m_chkPreVi->setChecked(false);
    m_chkPreVi->setEnabled(false);
    m_cboImpresoras->setEnabled(false);
    m_cmdAceptar->setEnabled(true);
}

// Looks at the stored value and not at the control, so RecogerValores must have run before. That
// also trims place, date and file, so a box with blanks only counts as missing. On a missing value
// the focus goes to p_Control.
bool F_IMPRESORA::booDatoObligatorio(const char* p_strClave, QWidget* p_Control)
{
    if (!m_opciones.strValorParametro(p_strClave).empty()) return true;
    informar(runtime::systemTextIn(idioma(), "filing.optionsMissingData"));
    p_Control->setFocus();
    return false;
}

// Returns true when the work may go on: either no such file exists, or the user answered the
// question with anything but No.
bool F_IMPRESORA::booSobreescribir(const std::string& p_strFichero)
{
    if (!QLG_FIC::booExisteFichero(p_strFichero)) return true;
    // The question names no file, and the internet file and the PDF may both
    // be there: the path that follows it tells which one is meant.
    return platform::MsgBox(m_opciones.strTextoMensaje(2) + "\r\n\r\n" + p_strFichero,
                            platform::vb::Question | platform::vb::YesNo,
                            windowTitle().toStdString()) != platform::vb::No;
}

// Stops at the first problem, so the user gets one message at a time. Missing data comes first,
// then the output route, and for paper the date and the copies at the end. Aceptar calls it after
// RecogerValores, on whose stored values several checks depend.
bool F_IMPRESORA::booValidarDatos()
{
    const bool paper = m_opciones.booImpresion;
    if (paper) {
        // The place is checked before the date; when the place is missing, the second test is not
        // made and a single message appears.
        if (!booDatoObligatorio("LOC", m_txt[0]) || !booDatoObligatorio("FEC", m_txt[3])) return false;
    } else {
        if (!booDatoObligatorio("FIN", m_txtFichero)) return false;
        if (!booSobreescribir(runtime::trim(m_opciones.strValorParametro("FIN")))) return false;
    }
    if (m_opt[1]->isChecked()) {
        // Only the trailing "/" goes: a leading one is the root of an absolute path here.
        std::string folder = QLG_FIC::strExtraerRuta(m_txtFicPDF->text().toStdString(), false);
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        // A missing folder is created. Message 5 appears when the path has no folder or the
        // creation fails. By then "/datos/pdf/" has become "/datos/pdf", while "/" alone is kept,
        // since the loop stops at one character.
        if (!QLG_FIC::booExisteCarpeta(folder) && (folder.empty() || !QLG_FIC::booCrearCarpeta(folder))) {
            informar(m_opciones.strTextoMensaje(5));
            return false;
        }
        // Both routes propose the same name: a PDF already there is replaced
        // only after the question the internet file asks.
        if (!booSobreescribir(runtime::trim(m_txtFicPDF->text().toStdString()))) return false;
    } else if (m_cboImpresoras->currentText().isEmpty() || m_cboImpresoras->currentIndex() < 0) {
        // The printer route needs a selected printer with a name.
        informar(m_opciones.strTextoMensaje(4));
        return false;
    }
    if (paper) {
        // Date and copies are checked for paper only; the internet sheet does not show these
        // boxes.
        validation::clsValFecha date(validation::clsValFecha::CenturyPivot::ThisYear);
        const std::string typed = runtime::trim(m_txt[3]->text().toStdString());
        date.strValor(typed);
        if (!date.booVal_Correcto()) {
            informar(m_opciones.strTextoMensaje(1));
            m_txt[3]->setFocus();
            return false;
        }
        m_opciones.strValorParametro("FEC", typed);
        const auto copies = [&](const char* key) { return std::stol(m_opciones.strValorParametro(key)); };
        // The sum of both kinds must not be zero: "0" and "1" pass, "0" and "0" are refused.
        // std::stol throws on a text that is no number; the check then ends without a result, and
        // Aceptar treats that as not valid.
        if (copies("ADM") + copies("INT") == 0) {
            informar(m_opciones.strTextoMensaje(3));
            m_txt[1]->setFocus();
            return false;
        }
    }
    return true;
}

void F_IMPRESORA::Aceptar()
{
    // Cleared first, so that a refused attempt never leaves the flag set from an earlier one.
    m_opciones.booAceptarPulsado = false;
    platform::guarded("Cmd_click", [&] { RecogerValores(); });
    // Starts as false, so checks that break off halfway count as failed and the dialog stays open.
    bool valid = false;
    platform::quietly([&] { valid = booValidarDatos(); });
    if (!valid) return;
    // The options are remembered only after the checks have passed. Saving is a convenience for
    // the next showing, so its outcome is not looked at and the dialog is accepted in any case.
    platform::quietly([&] { m_opciones.GuardarOpcionesIni(); });
    // Set just before closing; it tells the holder of the options that they were checked and
    // accepted.
    m_opciones.booAceptarPulsado = true;
    accept();
}

void F_IMPRESORA::keyPressEvent(QKeyEvent* event)
{
    // Enter moves to the next control, as Tab does. Without this, QDialog would press the default
    // button, Accept, while the user is still filling in the boxes.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
