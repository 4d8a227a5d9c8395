// The window that files an official file chosen on disk. Nothing is filed
// until the user has confirmed the question; a converted copy made for the
// filing is deleted afterwards, and the chosen file is never changed.
#include "returns/ui/F_PRES340.h"


#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

#include "app/TQ340_MAIN.h"
#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "base/ui/ControlNames.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/UserInterface.h"
#include "returns/ConversionFichero340.h"
#include "returns/clsPresentacion340.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ui/Pantallas.h"

namespace {

// Takes a file from the disk to the filing call. The controls are built in the constructor, and
// the first show adds the screen's texts, the remembered path and the folder names. Examinar
// leaves the chosen path in m_txt0, and Presentar reads it from there, checks it, asks the user,
// has the format checked and passes a request to clsPresentacion340. The internet folder is set
// only in Form_Load, so the window has to be shown before an internet filing.
constexpr const char* kTitulo = "Ardenako Kontseilua";
// Sizes are in twips: setTwipsGeometry takes them as they are, other Qt calls need baseui::pixels
// first. The two bands of the window fill the height exactly, 2205 + 2790 = 4995, so a change to
// one of them must be matched in the other or in kAlto.
constexpr int kAncho = 11190;
constexpr int kAlto = 4995;

QLabel* label(QWidget* parent, const QString& name, const char* text, bool bold = false)
{
    auto* caption = new QLabel(QString::fromUtf8(text), parent);
    caption->setObjectName(name);
    caption->setFont(baseui::formFont(8.25, bold));
    caption->setWordWrap(true);
    return caption;
}

// The internet folder, the copy of the errors and the PDF folder all go through here, so they
// follow the installation folder together.
std::string inInstallation(const std::string& name)
{
    return QLG_FIC::strComponerRuta(platform::installationFolder(), name);
}

}  // namespace

F_PRES340::F_PRES340(QWidget* parent) : QWidget(parent) { build(); }

void F_PRES340::build()
{
    setObjectName(kPantalla);
    setWindowTitle(QString::fromUtf8("Obtención de impresos y soportes _"));
    setFont(baseui::formFont(8.25));
    resize(baseui::pixels(kAncho), baseui::pixels(kAlto));

    // Everything hangs from this fixed-size frame, so resizeEvent can centre the whole content by
    // moving a single widget.
    m_fra0 = new QWidget(this);
    m_fra0->setObjectName(baseui::controlObjectName("Fra", 0));
    baseui::setTwipsGeometry(m_fra0, 0, 0, kAncho, kAlto);

    auto* heading = new QWidget(m_fra0);
    heading->setObjectName(baseui::controlObjectName("Fra", 11));
    baseui::setBackColour(heading, Qt::white);
    baseui::setTwipsGeometry(heading, 0, 0, kAncho, 2205);
    baseui::setTwipsGeometry(label(heading, baseui::controlObjectName("lbl", 3),
                                   "Obtención de impresos/soportes para su presentación _", true),
                             240, 90, 10700, 300);
    baseui::setTwipsGeometry(label(heading, baseui::controlObjectName("lbl", 0),
                                   "Esta utilidad le permite obtener los soportes para presentar el modelo 340 si "
                                   "dispone de los datos en un fichero que cumpla el formato oficial _"),
                             240, 420, 10700, 420);
    baseui::setTwipsGeometry(label(heading, baseui::controlObjectName("lbl", 5),
                                   "No olvide cumplimentar la referencia de la correspondiente autoliquidación de IVA "
                                   "que ha debido presentar previamente. _"),
                             240, 870, 10700, 420);
    baseui::setTwipsGeometry(label(heading, baseui::controlObjectName("lbl", 6),
                                   "Los ficheros para presentación telemática se generarán en la carpeta Nubaro de "
                                   "la aplicación _"),
                             240, 1320, 5600, 420);
    // Starts empty because the folder is not known until Form_Load composes it.
    m_lblCarpetaNubaro = label(heading, "lblCarpetaNubaro", "");
    m_lblCarpetaNubaro->setFont(baseui::formFont(8.25, true));
    baseui::setTwipsGeometry(m_lblCarpetaNubaro, 5900, 1320, 5040, 420);
    baseui::setTwipsGeometry(label(heading, baseui::controlObjectName("lbl", 7),
                                   "Las declaraciones trimestrales no se presentan desde aquí: una declaración "
                                   "voluntaria se incorpora importando el fichero con formato oficial. _"),
                             240, 1770, 10700, 420);

    auto* work = new QWidget(m_fra0);
    work->setObjectName(baseui::controlObjectName("Fra", 1));
    baseui::setBackColour(work, QColor(224, 224, 224));
    baseui::setTwipsGeometry(work, 0, 2205, kAncho, 2790);
    baseui::setTwipsGeometry(label(work, baseui::controlObjectName("lbl", 4),
                                   "Seleccione el archivo que contiene los datos en el formato oficial del modelo 340 _",
                                   true),
                             240, 150, 10700, 300);
    m_txt0 = new QLineEdit(work);
    m_txt0->setObjectName(baseui::controlObjectName("txt", 0));
    // The path cannot be typed: it comes from the INI file or from Examinar. Habilitar leaves this
    // field out, so it stays disabled after a check too.
    m_txt0->setReadOnly(true);
    m_txt0->setEnabled(false);
    baseui::setTwipsGeometry(m_txt0, 240, 510, 10020, 330);
    m_cmd[0] = new QPushButton("...", work);
    m_cmd[0]->setObjectName(baseui::controlObjectName("cmd", 0));
    baseui::setTwipsGeometry(m_cmd[0], 10320, 495, 600, 360);
    m_chk0 = new QCheckBox(QString::fromUtf8("Mostrar solamente los errores graves en el listado de errores. _"), work);
    m_chk0->setObjectName(baseui::controlObjectName("chk", 0));
    baseui::setTwipsGeometry(m_chk0, 240, 960, 10700, 330);

    // One index serves as the slot in m_cmd, the number in both object names and the argument of
    // cmd_Click, so the three must stay equal. The label sits 90 twips below the top of its
    // button: 1410 gives 1500.
    const struct {
        int index;
        const char* caption;
        int top;
    } actions[] = {{1, "Obtener los impresos oficiales y el soporte para su presentación en CD o DVD _", 1410},
                   {2, "Obtener el fichero para la presentación telemática del modelo _", 1920}};
    for (const auto& action : actions) {
        m_cmd[action.index] = new QPushButton(QString::fromUtf8(action.index == 1 ? "P" : "@"), work);
        m_cmd[action.index]->setObjectName(baseui::controlObjectName("cmd", action.index));
        m_cmd[action.index]->setFont(baseui::formFont(11, true));
        baseui::setTwipsGeometry(m_cmd[action.index], 240, action.top, 600, 450);
        baseui::setTwipsGeometry(label(work, baseui::controlObjectName("lbl", action.index), action.caption), 960,
                                 action.top + 90, 8100, 330);
    }
    m_lblProceso = label(work, "lblProceso", "(Mensajes de proceso)");
    m_lblProceso->hide();
    baseui::setTwipsGeometry(m_lblProceso, 240, 2430, 8700, 300);
    m_cmdSalir = new QPushButton(QString::fromUtf8("&Salir _"), work);
    m_cmdSalir->setObjectName(baseui::controlObjectName("cmdSalir", 0));
    baseui::setTwipsGeometry(m_cmdSalir, 9480, 2220, 1440, 450);

    // The index is captured by value because the loop variable is gone when a click arrives. The
    // connections come last, as slots 1 and 2 are filled by the loop above.
    for (int index = 0; index < 3; ++index)
        connect(m_cmd[index], &QPushButton::clicked, this, [this, index] { cmd_Click(index); });
    connect(m_cmdSalir, &QPushButton::clicked, this, [this] { cmdSalir_Click(); });
}

// A window can be shown many times but must load once: a second Form_Load would add the name of
// the errors copy to the caption again. The flag is set before loading, so a load that failed is
// not repeated either.
void F_PRES340::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_booCargado) return;
    m_booCargado = true;
    Form_Load();
}

// Centres the frame and then lifts it by 500 twips when there is more room than that above it, so
// the top never turns negative. A window smaller than the frame gives 0 rather than a negative
// offset, which keeps the upper left corner in view. With a width of 1000 and a frame of 746
// pixels, left is 127.
void F_PRES340::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int left = std::max(0, (width() - m_fra0->width()) / 2);
    int top = std::max(0, (height() - m_fra0->height()) / 2);
    if (top > baseui::pixels(500)) top -= baseui::pixels(500);
    m_fra0->move(left, top);
}

void F_PRES340::Form_Load()
{
    platform::guarded("Form_Load", [&] {
        // Without a screen manager, its definitions, an entry for this screen or one of the
        // expected type, the texts set in build() simply remain.
        const auto& screens = TQ340_MAIN::globales().gobjGestorPantallas;
        if (screens && screens->Definiciones)
            if (const runtime::Variant* item = screens->Definiciones->find(kPantalla))
                if (auto definition = item->objectAs<clsDefinicionPantalla>())
                    screensui::booInicializarPantalla(*definition, this, TQ340_MAIN::strIdiomaAplicacion(), false);
        // The path remembered from an earlier choice may no longer exist; that is tested in
        // Presentar, not here.
        m_txt0->setText(QString::fromStdString(
            QLG_FINI::strLeerClaveIni(TQ340_MAIN::strFicheroINI(), kPantalla, "Fic", "")));
        m_strCarpetaInternet = inInstallation("Nubaro");
        m_lblCarpetaNubaro->setText(QString::fromStdString(m_strCarpetaInternet));
        m_strCopiaErrores = inInstallation("XUQERR.TXT");
        // Has to follow the screen's texts, which would otherwise replace the caption together
        // with the name added to it.
        NombrarCopiaErrores();
    });
}

// Appends to whatever the caption holds, so it may run only once after each time the caption is
// set afresh; a second call would show the path twice.
void F_PRES340::NombrarCopiaErrores()
{
    m_chk0->setText(m_chk0->text() + " " + QString::fromStdString(m_strCopiaErrores) + " )");
}

void F_PRES340::CambiarIdioma(const QString&) { NombrarCopiaErrores(); }

// The detail goes below the message after a blank line, as with the path of a file that was not
// found; an empty detail adds nothing.
void F_PRES340::Mensaje(int p_intNumero, const std::string& p_strDefecto, const std::string& p_strDetalle)
{
    std::string text = TQ340_MAIN::strMensajeDefecto(kPantalla, p_intNumero, p_strDefecto);
    if (!p_strDetalle.empty()) text += "\r\n\r\n" + p_strDetalle;
    platform::MsgBox(text, platform::vb::Information, kTitulo);
}

void F_PRES340::cmd_Click(int p_intIndex)
{
    if (p_intIndex == 0) Examinar();
    else if (p_intIndex == 1) Presentar(false);
    else if (p_intIndex == 2) Presentar(true);
}

void F_PRES340::cmdSalir_Click() { close(); }

void F_PRES340::Examinar()
{
    platform::guarded("cmd_Click", [&] {
        platform::FileChoiceRequest request;
        request.initialFolder = QLG_FIC::strCarpetaInicialDialogo(m_txt0->text().toStdString());
        request.filters = {TQ340_MAIN::strMensajeDefecto(kPantalla, 2, "Todos") + " (*.*)|*",
                           TQ340_MAIN::strMensajeDefecto(kPantalla, 2, "Archivos de texto") + "(*.txt)|*.txt"};
        std::string chosen;
        // A cancelled dialog leaves both the field and the remembered path as they were.
        if (!platform::userInterface().chooseFile(request, chosen) || chosen.empty()) return;
        m_txt0->setText(QString::fromStdString(chosen));
        QLG_FINI::EscribirClaveIni(TQ340_MAIN::strFicheroINI(), kPantalla, "Fic", chosen);
    });
}

void F_PRES340::Habilitar(bool p_booHabilitar)
{
    for (QPushButton* button : m_cmd) button->setEnabled(p_booHabilitar);
    m_cmdSalir->setEnabled(p_booHabilitar);
    m_chk0->setEnabled(p_booHabilitar);
}

// Every return inside the guarded block leaves only the lambda, so control still reaches the
// deletion at the end. That is why the name of the converted copy is declared outside the block.
void F_PRES340::Presentar(bool p_booInternet)
{
    std::string converted;
    platform::guarded("cmd_Click", [&] {
        // The box asks for serious errors only, so its sense is reversed here: ticked means no
        // warnings.
        const bool warnings = !m_chk0->isChecked();
        const std::string path = m_txt0->text().toStdString();
        if (path.empty() || !QLG_FIC::booExisteFichero(path)) {
            Mensaje(3, "No se encuentra ...", path);
            return;
        }
        const std::string base = returns::ConversionFichero340::strNombreBase(path);
        std::string internet;
        if (p_booInternet) {
            // The limit applies to the base name without ".340". A name exactly at the limit
            // passes, and size() counts bytes, not letters.
            if (base.size() > returns::ConversionFichero340::kLongitudMaximaInternet) {
                Mensaje(14, "El nombre del fichero de entrada es demasiado largo, la longitud máxima permitida es 16");
                return;
            }
            internet = QLG_FIC::strComponerRuta(m_strCarpetaInternet, base + ".340");
            // The folder is made before the question is asked, so it remains even if the user then
            // answers no.
            if (!QLG_FIC::booExisteCarpeta(m_strCarpetaInternet) && !QLG_FIC::booCrearCarpeta(m_strCarpetaInternet)) {
                platform::MsgBox(TQ340_MAIN::strMensajeDefecto(kPantalla, 13, "No se pudo crear la carpeta") +
                                     "\r\n\r\n" + m_strCarpetaInternet,
                                 platform::vb::Information);
                return;
            }
        }
        const std::string pdf = QLG_FIC::strComponerRuta(inInstallation("Inprimaketak"), base + ".pdf");
        const std::string question = TQ340_MAIN::strMensajeDefecto(kPantalla, p_booInternet ? 4 : 5, "") + "\r\n\r\n" +
                                     TQ340_MAIN::strMensajeDefecto(kPantalla, 6, "");
        // Any answer but yes ends here, while the name of the converted copy is still empty and
        // there is nothing to delete.
        if (platform::MsgBox(question, platform::vb::Question | platform::vb::YesNo, kTitulo) != platform::vb::Yes)
            return;

        returns::ConversionFichero340 check;
        // Handling events repaints the progress text during the check, but it also delivers
        // waiting clicks. An empty text hides the label again.
        check.progreso = [this](const std::string& text) {
            m_lblProceso->setText(QString::fromStdString(text));
            m_lblProceso->setVisible(!text.empty());
            QApplication::processEvents();
        };
        // Goes before the check because a click let in by the progress callback could otherwise
        // start a second filing inside the first.
        Habilitar(false);
        const bool usable = check.booComprobarFormatFichero(path, converted);
        Habilitar(true);
        if (!usable) return;

        returns::clsPresentacion340 handOver;
        returns::clsPresentacion340::Solicitud request;
        // An empty name means that no conversion was needed and the chosen file itself is handed
        // over.
        request.strFicheroDatos = converted.empty() ? path : converted;
        request.strTipo = p_booInternet ? "I" : "P";
        request.booDesdeFichero = true;
        request.strFicheroInternet = internet;
        request.strFicheroPDF = pdf;
        request.booMostrarAvisos = warnings;
        request.booNoGeneradoPrograma = true;
        handOver.booRealizarPresentacion(request);
    });
    // Runs after the hand-over because the request names this copy as its data file. Only the copy
    // can be deleted here, as the chosen path is never stored in this variable.
    if (!converted.empty()) QLG_FIC::booBorrarFichero(converted);
}
