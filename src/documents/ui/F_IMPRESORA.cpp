// The dialog loads when first shown: captions from the component's "PAN"
// messages, the printers with the default one chosen, today's date, then the
// remembered options. Aceptar checks place, date and copies and remembers
// place, copies and printer (never the date).
#include "documents/ui/F_IMPRESORA.h"

#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "base/QLG_FIC.h"
#include "base/ui/ControlNames.h"
#include "base/ui/PrinterList.h"
#include "documents/VARGLOBAL.h"
#include "documents/clsImpresion.h"
#include "documents/ui/DocumentForms.h"
#include "filing/ui/PrintOptionsFocus.h"
#include "messages/clsGestorMensajes.h"
#include "printengine/ui/PrintEngineUi.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "validation/clsValFecha.h"

namespace documentsui {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Makes a control with its system name, font and place in twips. Its parent owns it, so no one
// deletes it by hand; index -1 is used for the controls that are not part of an array.
template <class Control>
Control* control(QWidget* parent, const char* name, int index, int left, int top, int width, int height)
{
    auto* made = new Control(parent);
    made->setObjectName(baseui::controlObjectName(name, index));
    made->setFont(baseui::formFont(8.25));
    baseui::setTwipsGeometry(made, left, top, width, height);
    return made;
}

}  // namespace

// Sets up the options with one copy each under INT and ADM, then the controls. Captions, limits
// and values wait for Form_Load, because they depend on the language and on booAdministracion,
// which the caller sets after construction.
F_IMPRESORA::F_IMPRESORA(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_opciones({{"LOC", ""}, {"FEC", ""}, {"IMP", ""}, {"INT", "1"}, {"ADM", "1"}}, false)
{
    setObjectName("F_IMPRESORA");
    setFont(baseui::formFont(8.25));
    TamanoFijo(this, 4650, 2790);
    m_fra = Marco(this, "Fra", 0, 0, 0, 4635, 1485);
    // The design's labels are 165-195 twips high: a line of the forms' font needs 225.
    m_lbl[3] = control<QLabel>(m_fra, "Lbl", 3, 300, 225, 855, 225);
    // Qt's default tab order follows the order of creation, so the date box is made before the
    // others in spite of its index, and Tab goes from date to place to copies.
    m_txt[3] = control<QLineEdit>(m_fra, "txt", 3, 270, 450, 930, 285);
    m_lbl[0] = control<QLabel>(m_fra, "Lbl", 0, 1290, 225, 2700, 225);
    m_txt[0] = control<QLineEdit>(m_fra, "txt", 0, 1260, 450, 2745, 285);
    m_lbl[1] = control<QLabel>(m_fra, "Lbl", 1, 270, 840, 2235, 225);
    m_txt[1] = control<QLineEdit>(m_fra, "txt", 1, 2550, 810, 630, 285);
    m_lbl[2] = control<QLabel>(m_fra, "Lbl", 2, 270, 1125, 2235, 225);
    m_txt[2] = control<QLineEdit>(m_fra, "txt", 2, 2550, 1095, 645, 285);
    // The design's date box is narrower than a whole date in the forms' font:
    // it widens, and the place's label and box give up what it takes.
    const int lacking = baseui::entryWidthFor(*m_txt[3], QStringLiteral("00/00/0000")) - m_txt[3]->width();
    // With 12 pixels lacking, the date box grows by 12 and the left edges of the place's label and
    // box move 12 to the right; their right edges stay.
    if (lacking > 0) {
        m_txt[3]->resize(m_txt[3]->width() + lacking, m_txt[3]->height());
        for (QWidget* place : {static_cast<QWidget*>(m_lbl[0]), static_cast<QWidget*>(m_txt[0])})
            place->setGeometry(place->geometry().adjusted(lacking, 0, 0, 0));
    }
    for (QLabel* label : m_lbl) label->setAttribute(Qt::WA_TranslucentBackground);
    m_lbl[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lbl[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_txt[1]->setAlignment(Qt::AlignCenter);
    m_txt[2]->setAlignment(Qt::AlignCenter);
    // The destination, as the filing's print options offer it: a printer
    // queue or a PDF file.
    m_opt[0] = control<QRadioButton>(this, "optDestino", 0, 120, 1560, 1500, 285);
    m_cboImpresoras = control<QComboBox>(this, "cboImpresoras", -1, 1650, 1545, 2880, 315);
    m_cboImpresoras->setEditable(false);
    m_cboImpresoras->setStyleSheet(QStringLiteral("QComboBox { background: white; }"));
    // Both options have the dialog as parent, so Qt keeps only one of them checked; the rest of
    // the code relies on this and tests just one.
    m_opt[1] = control<QRadioButton>(this, "optDestino", 1, 120, 1950, 1500, 285);
    m_txtFicPDF = control<QLineEdit>(this, "txtFicPDF", -1, 1650, 1935, 2880, 285);
    m_cmd[0] = control<QPushButton>(this, "Cmd", 0, 2385, 2340, 1095, 375);
    m_cmd[1] = control<QPushButton>(this, "Cmd", 1, 3510, 2340, 1095, 375);
    m_cmd[0]->setDefault(true);
    m_cmd[0]->setAutoDefault(true);

    // The callback stores the boxes and shows them again, so the user sees the values as they were
    // kept: a place typed "bilbao" turns into "BILBAO".
    auto* focus = m_foco = new filingui::PrintOptionsFocus(this, [this] {
        RecogerValores();
        MostrarValores();
    });
    for (QLineEdit* box : m_txt) focus->Vigilar(box);
    // The dialog filters this box's keys itself, see booTeclaFecha; Enter and Tab are let through
    // there so that moving between controls still works.
    m_txt[3]->installEventFilter(this);
    // A change of destination toggles both options and so runs the slot twice, which does no harm
    // since it derives everything from the current state.
    for (QRadioButton* option : m_opt) connect(option, &QRadioButton::toggled, this, [this] { DestinoElegido(); });
    connect(m_cmd[0], &QPushButton::clicked, this, [this] { Cmd_Click(0); });
    connect(m_cmd[1], &QPushButton::clicked, this, [this] { Cmd_Click(1); });
    (new EnterComoTab(this))->Vigilar();
}

// Detaches the focus helper while the dialog's fields still exist. The child controls are
// destroyed after them, and a focus change then would call back into options already gone.
F_IMPRESORA::~F_IMPRESORA() { m_foco->Detener(); }

std::string F_IMPRESORA::strMensaje(int p_intCodigo) const
{
    return documents::mensajes().strMensaje("PAN", p_intCodigo, booEuskera() ? "E" : "C");
}

void F_IMPRESORA::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading again on a second show would throw away what the user has entered.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

// The steps depend on their order: the printer list and the stored options must both be there
// before MostrarValores can select the remembered printer. Each has its own guard, so one failure
// does not hold back the rest.
void F_IMPRESORA::Form_Load()
{
    const auto step = [](auto&& body) { platform::guarded("Form_Load", body); };
    step([&] {
        baseui::setCaption(m_cmd[0], qt(strMensaje(13)));
        baseui::setCaption(m_cmd[1], qt(strMensaje(14)));
        baseui::setCaption(m_lbl[0], qt(strMensaje(15)));
        baseui::setCaption(m_lbl[1], qt(strMensaje(booAdministracion ? 16 : 17)));
        baseui::setCaption(m_lbl[2], qt(strMensaje(18)));
        baseui::setCaption(m_lbl[3], qt(strMensaje(19)));
        m_lbl[2]->setVisible(booAdministracion);
        m_txt[2]->setVisible(booAdministracion);
        // The order matters: booValidarDatos takes text 1 for a wrong date and text 2 for no
        // copies at all.
        m_opciones.colMensajes = {strMensaje(21), strMensaje(23)};
        setWindowTitle(qt(strMensaje(24)));
        const std::string language = booEuskera() ? "E" : "C";
        m_opt[0]->setText(qt(runtime::systemTextIn(language, "documents.destinationPrinter")));
        m_opt[1]->setText(qt(runtime::systemTextIn(language, "documents.destinationPdf")));
    });
    step([&] {
        m_txt[0]->setMaxLength(20);
        m_txt[1]->setMaxLength(2);
        m_txt[2]->setMaxLength(2);
        // Ten characters are a whole date with its two slashes; booTeclaFecha reads this limit to
        // refuse further digits.
        m_txt[3]->setMaxLength(10);
    });
    step([&] {
        m_cboImpresoras->clear();
        // Without a queue on the machine the letter still goes into a PDF.
        const bool queues = baseui::fillPrinterList(m_cboImpresoras);
        m_opt[0]->setEnabled(queues);
        (queues ? m_opt[0] : m_opt[1])->setChecked(true);
        // setChecked signals only a change, so the enabled states are also set directly here.
        DestinoElegido();
    });
    step([&] {
        const runtime::Date now = platform::clock().now();
        char name[40];
        // On 5 March 2024 at 09:07:02 the name is DOC_20240305_090702.PDF, so letters printed in
        // different seconds get different names.
        std::snprintf(name, sizeof name, "DOC_%04d%02d%02d_%02d%02d%02d.PDF", now.year(), now.month(), now.day(),
                      now.hour(), now.minute(), now.second());
        m_txtFicPDF->setText(
            qt(QLG_FIC::strComponerRuta(QLG_FIC::strComponerRuta(platform::installationFolder(), "Inprimaketak"), name)));
    });
    step([&] {
        const runtime::Date today = platform::clock().today();
        // The order of the parts has to agree with the format booValidarDatos checks and with the
        // slash positions in booTeclaFecha: year first in Basque, day first otherwise.
        char text[16];
        if (booEuskera())
            std::snprintf(text, sizeof text, "%04d/%02d/%02d", today.year(), today.month(), today.day());
        else
            std::snprintf(text, sizeof text, "%02d/%02d/%04d", today.day(), today.month(), today.year());
        m_opciones.strValorParametro("FEC", text);
    });
    step([&] { m_opciones.LeerOpcionesIni(); });
    step([&] { MostrarValores(); });
}

void F_IMPRESORA::MostrarValores()
{
    m_txt[0]->setText(qt(m_opciones.strValorParametro("LOC")));
    // The party's copies: a number above 0 as it is, any other number "1"; a
    // stored value that is no number at all leaves the box as it is.
    const std::string party = runtime::trim(m_opciones.strValorParametro("INT"));
    // Index of the first character to test. An empty text starts at 1, as a signed one does, so ""
    // and "-" both fail the length test below, while "-3" passes and "2a" fails at its letter.
    std::size_t digits = party.empty() || party[0] == '-' || party[0] == '+' ? 1 : 0;
    bool number = party.size() > digits;
    for (; digits < party.size(); ++digits)
        if (!runtime::isDigit(party[digits])) number = false;
    if (number) {
        const std::string count = filing::PrintOptions::strNumeroCopias(party);
        m_txt[1]->setText(qt(std::stol(count) > 0 ? count : std::string("1")));
    }
    m_txt[2]->setText(qt(m_opciones.strValorParametro("ADM")));
    m_txt[3]->setText(qt(m_opciones.strValorParametro("FEC")));
    // A remembered printer that is no longer installed is not found, and the default chosen by the
    // list stays selected.
    const int printer = m_cboImpresoras->findText(qt(m_opciones.strValorParametro("IMP")));
    if (printer >= 0) m_cboImpresoras->setCurrentIndex(printer);
}

// Copies the boxes into the options without judging them; booValidarDatos works on the options, so
// this has to run first.
void F_IMPRESORA::RecogerValores()
{
    const auto text = [](QLineEdit* box) { return runtime::trim(box->text().toStdString()); };
    m_opciones.strValorParametro("LOC", runtime::toUpper(text(m_txt[0])));
    m_opciones.strValorParametro("FEC", text(m_txt[3]));
    // The printer's name is kept only when a printer is the destination. The list itself does not
    // lose its selection, as MostrarValores moves it only to a name it finds.
    m_opciones.strValorParametro("IMP", m_cboImpresoras->currentIndex() < 0 || m_opt[1]->isChecked()
                                            ? std::string()
                                            : m_cboImpresoras->currentText().toStdString());
    m_opciones.strValorParametro("INT", filing::PrintOptions::strNumeroCopias(m_txt[1]->text().toStdString()));
    m_opciones.strValorParametro("ADM", filing::PrintOptions::strNumeroCopias(m_txt[2]->text().toStdString()));
}

// A value of blanks alone counts as missing. The focus goes to the control at fault so the user
// can type at once.
bool F_IMPRESORA::booDatoObligatorio(const char* p_strClave, QWidget* p_Control)
{
    if (!runtime::trim(m_opciones.strValorParametro(p_strClave)).empty()) return true;
    platform::MsgBox(strMensaje(26), platform::vb::Critical, windowTitle().toStdString());
    p_Control->setFocus();
    return false;
}

bool F_IMPRESORA::booValidarDatos()
{
    // Checking stops at the first fault, so the user gets one message at a time, the place before
    // the date.
    if (!booDatoObligatorio("LOC", m_txt[0]) || !booDatoObligatorio("FEC", m_txt[3])) return false;
    validation::clsValFecha date(validation::clsValFecha::CenturyPivot::ThisYear);
    date.Formato(booEuskera() ? validation::tipffaaaammdd : validation::tipffDDMMAAAA);
    const std::string typed = runtime::trim(m_opciones.strValorParametro("FEC"));
    date.strValor(typed);
    if (!date.booVal_Correcto()) {
        platform::MsgBox(m_opciones.strTextoMensaje(1), platform::vb::Critical, windowTitle().toStdString());
        m_txt[3]->setFocus();
        return false;
    }
    // The date goes back trimmed but otherwise as typed, in the form of the language.
    m_opciones.strValorParametro("FEC", typed);
    // Both counts add up even when the administration's box is hidden.
    const auto copies = [&](const char* key) { return std::stol(filing::PrintOptions::strNumeroCopias(m_opciones.strValorParametro(key))); };
    // Refused only when both are zero: 0 and 2 copies add up to 2 and pass.
    if (copies("ADM") + copies("INT") == 0) {
        platform::MsgBox(m_opciones.strTextoMensaje(2), platform::vb::Critical, windowTitle().toStdString());
        m_txt[1]->setFocus();
        return false;
    }
    return true;
}

bool F_IMPRESORA::booDestinoPdf() const { return m_opt[1]->isChecked(); }

// Derives which controls are enabled from the two options. Aceptar is closed only when the printer
// is chosen and the machine has no queue; choosing the PDF opens it.
void F_IMPRESORA::DestinoElegido()
{
    const bool pdf = m_opt[1]->isChecked();
    m_cboImpresoras->setEnabled(!pdf && m_opt[0]->isEnabled());
    m_txtFicPDF->setEnabled(pdf);
    m_cmd[0]->setEnabled(pdf || m_opt[0]->isEnabled());
}

// Its folder is made when missing; a file already there is replaced only
// after the question the filing asks.
bool F_IMPRESORA::booDestinoPdfValido()
{
    const std::string language = booEuskera() ? "E" : "C";
    const std::string file = runtime::trim(m_txtFicPDF->text().toStdString());
    // Trailing slashes are taken off, but a lone "/" stays so that the root is still a folder.
    std::string folder = QLG_FIC::strExtraerRuta(file, false);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Creation is tried only for a folder that does not exist. An empty name, or one without a
    // folder, gets the same message as a folder that cannot be made.
    if (file.empty() || folder.empty() || (!QLG_FIC::booExisteCarpeta(folder) && !QLG_FIC::booCrearCarpeta(folder))) {
        platform::MsgBox(runtime::systemTextIn(language, "filing.optionsNoFolder"), platform::vb::Critical,
                         windowTitle().toStdString());
        m_txtFicPDF->setFocus();
        return false;
    }
    // A new file passes without a question; for an existing one, any answer but Yes keeps the
    // dialog open.
    return !QLG_FIC::booExisteFichero(file) ||
           platform::MsgBox(runtime::systemTextIn(language, "filing.optionsFileExists"),
                            platform::vb::Question | platform::vb::YesNo, windowTitle().toStdString()) == platform::vb::Yes;
}

void F_IMPRESORA::Aceptar()
{
    // Lowered first, so that after a failed check, closing the dialog by its title bar counts as a
    // cancel.
    m_opciones.booAceptarPulsado = false;
    RecogerValores();
    if (!booValidarDatos()) return;
    if (m_opt[1]->isChecked() && !booDestinoPdfValido()) return;
    // Saved only once every check has passed, so refused entries are not remembered. The flag goes
    // up after the saving, and a failure there leaves the dialog open and not accepted.
    m_opciones.GuardarOpcionesIni();
    m_opciones.booAceptarPulsado = true;
    accept();
}

void F_IMPRESORA::Cmd_Click(int p_intIndice)
{
    platform::guarded("Cmd_click", [&] {
        if (p_intIndice == 0) return Aceptar();
        m_opciones.booAceptarPulsado = false;
        reject();
    });
}

// Returns true for a key it has dealt with or refuses, which keeps it from the box, and false for
// a key the box should handle itself.
bool F_IMPRESORA::booTeclaFecha(QKeyEvent* p_Tecla)
{
    // Deleting empties the whole box. Removing single characters would upset the slashes, which
    // are placed by the length of the text.
    if (p_Tecla->key() == Qt::Key_Backspace || p_Tecla->key() == Qt::Key_Delete) {
        m_txt[3]->clear();
        return true;
    }
    // Keys that move, confirm or cancel pass through, as do those that carry no text, such as the
    // arrows.
    if (p_Tecla->key() == Qt::Key_Tab || p_Tecla->key() == Qt::Key_Backtab || p_Tecla->key() == Qt::Key_Return ||
        p_Tecla->key() == Qt::Key_Enter || p_Tecla->key() == Qt::Key_Escape || p_Tecla->text().isEmpty())
        return false;
    const QString typed = p_Tecla->text();
    // isDigit also accepts the digits of other scripts; the upper bound leaves only 0 to 9.
    if (typed.size() != 1 || !typed.at(0).isDigit() || typed.at(0).unicode() > '9') return true;
    if (m_txt[3]->text().size() >= m_txt[3]->maxLength()) return true;
    // Digits are only ever appended, wherever the user has clicked, because the slash rule counts
    // from the start.
    m_txt[3]->end(false);
    m_txt[3]->insert(typed);
    const int length = static_cast<int>(m_txt[3]->text().size());
    // Day first, "15" becomes "15/" and "15/03" becomes "15/03/"; year first, the slashes follow
    // "2024" and "2024/03".
    const bool slash = booEuskera() ? (length == 4 || length == 7) : (length == 2 || length == 5);
    if (slash) m_txt[3]->insert(QStringLiteral("/"));
    m_txt[3]->end(false);
    return true;
}

bool F_IMPRESORA::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txt[3] && event->type() == QEvent::KeyPress) return booTeclaFecha(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

namespace {
// One flag for the whole program, shared by InstalarImpresoraAlImprimir, which raises it, and
// PrepararImpresora, which lowers it.
bool& impresoraPendiente()
{
    static bool pending = false;
    return pending;
}
}  // namespace

// Only leaves a request, so it can be called before the Qt application exists; PrepararImpresora
// does the work later.
void InstalarImpresoraAlImprimir() { impresoraPendiente() = true; }

void PrepararImpresora()
{
    // Without a Qt application the request stays pending, and a later call can still meet it.
    if (!impresoraPendiente() || !QApplication::instance()) return;
    impresoraPendiente() = false;
    printengineui::installPrintEngineUi();
}

// Gives the letters a handler that asks for place, date, destination and copies, and returns false
// on cancel.
void InstalarDialogoImpresion()
{
    documents::InstalarDialogoImpresion([](const std::string& p_strIdioma, std::string& p_strLoc,
                                           std::string& p_strFecha, std::string& p_strImpresora,
                                           std::string& p_strFicheroPDF, std::int16_t& p_intCop) {
        F_IMPRESORA form(QApplication::activeWindow());
        // Language and kind of dialog must be set before exec, as the first show reads them.
        // Without the administration its copies box is hidden and its count is not returned.
        form.strIdioma = p_strIdioma;
        form.booAdministracion = false;
        form.exec();
        // On cancel the caller's variables are left untouched.
        if (!form.booAceptarPulsado()) return false;
        p_strLoc = form.strValorParametro("LOC");
        p_strFecha = form.strValorParametro("FEC");
        p_strImpresora = form.strValorParametro("IMP");
        // An empty file name tells the caller that the letter goes to the printer.
        p_strFicheroPDF = form.booDestinoPdf() ? runtime::trim(form.txtFicPDF()->text().toStdString()) : std::string();
        const long copies = std::stol(filing::PrintOptions::strNumeroCopias(form.strValorParametro("INT")));
        // Limited before the narrowing, since a count past 32767 does not fit in 16 bits: 40000
        // would come out as -25536.
        p_intCop = static_cast<std::int16_t>(std::clamp(copies, 0L, 32767L));
        return true;
    });
}

}  // namespace documentsui
