/*
 * Supplies the importer with its two windows, a progress window and a closing report. objProgreso
 * creates the progress window: Inicializar gives it title and total, Mostrar shows it, the
 * Establecer methods move bar and message, and Descargar closes it. While it is shown, the
 * installed user interface is wrapped so that message and choice boxes are not covered by it, and
 * the wrapping is undone on unloading or destruction. booInforme copies the results into the modal
 * report and returns whether the user chose to import.
 */
#include "transfer/ui/QtImportWindows.h"

#include "base/B_API.h"
#include "base/QLG_FIC.h"
#include "base/ui/ControlNames.h"
#include "books/TQ340_MAIN.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "transfer/ui/TransferWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace transferui {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

QLabel* label(QWidget* parent, const char* name, int index, const char* text, double points, bool bold)
{
    auto* caption = new QLabel(QString::fromUtf8(text), parent);
    caption->setObjectName(baseui::controlObjectName(name, index));
    caption->setFont(baseui::formFont(points, bold));
    caption->setWordWrap(true);
    return caption;
}

void centre(QWidget* window)
{
    // Without a screen the window stays where it is. The available area can start away from 0,0,
    // on a second monitor for instance, so its origin is added to the centred offset.
    if (QScreen* screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
    }
}

}  // namespace

std::string strCuenta(std::int64_t p_lngValor)
{
    // The sign is taken off before grouping so that it does not count as a digit: -1500 is grouped
    // as 1.500 and gets its minus at the end.
    const std::string digits = std::to_string(p_lngValor < 0 ? -p_lngValor : p_lngValor);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in wherever the digits still to come are a multiple of three. For 1234567
        // that is before index 1 (six left) and index 4 (three left), giving 1.234.567. Index 0 is
        // excluded so that 123456 does not begin with a dot.
        if (i && (digits.size() - i) % 3 == 0) text += '.';
        text += digits[i];
    }
    return (p_lngValor < 0 ? "-" : "") + text;
}

// ---- progress ---------------------------------------------------------------

// The window stays above every other, and so above the boxes its run asks
// (a refused file, a question): each box is asked with the window hidden,
// and the window comes back when the box is answered.
class F_PROG340::CajasDelante final : public platform::UserInterface {
public:
    // Takes ownership of the interface it wraps but only refers to the window, which therefore has
    // to outlive its use; DevolverCajas, also run by the window's destructor, sees to the handing
    // back.
    CajasDelante(F_PROG340& p_Ventana, std::unique_ptr<platform::UserInterface> p_Siguiente)
        : m_Ventana(p_Ventana), m_Siguiente(std::move(p_Siguiente)) {}

    int messageBox(const platform::MessageBoxRequest& request) override
    {
        return Apartado([&] { return m_Siguiente->messageBox(request); });
    }
    bool inputBox(const platform::InputBoxRequest& request, std::string& answer) override
    {
        return Apartado([&] { return m_Siguiente->inputBox(request, answer); });
    }
    bool chooseFile(const platform::FileChoiceRequest& request, std::string& path) override
    {
        return Apartado([&] { return m_Siguiente->chooseFile(request, path); });
    }
    bool chooseFolder(const platform::FolderChoiceRequest& request, std::string& path) override
    {
        return Apartado([&] { return m_Siguiente->chooseFolder(request, path); });
    }
    // Leaves the wrapper empty. The box methods would then have nothing to call, so this is for a
    // wrapper that has already been taken out of use.
    std::unique_ptr<platform::UserInterface> Soltar() { return std::move(m_Siguiente); }

private:
    // Runs one box with the window out of the way and passes its result through. The return type
    // follows the callable, so the same code serves the int of messageBox and the bool of the
    // others.
    template <class Box>
    auto Apartado(Box&& box) -> decltype(box())
    {
        // Remembered so that a window that was not visible before the box is not brought up by it.
        const bool shown = m_Ventana.isVisible();
        if (shown) m_Ventana.hide();
        // The showing again sits in a destructor so that it happens after the box has returned,
        // and also when the box leaves by an exception.
        const struct Volver {
            F_PROG340& ventana;
            bool shown;
            ~Volver()
            {
                // A window unloaded while the box was open must stay closed.
                if (shown && !ventana.m_booDescargado) ventana.show();
            }
        } back{m_Ventana, shown};
        return box();
    }

    F_PROG340& m_Ventana;
    std::unique_ptr<platform::UserInterface> m_Siguiente;
};

F_PROG340::F_PROG340(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("F_PROG340");
    setWindowTitle(QStringLiteral("Proceso ..."));
    setFixedSize(baseui::pixels(6015), baseui::pixels(1755));
    setFont(baseui::formFont(8.25));
    auto* fra = new QWidget(this);
    fra->setObjectName("fra");
    baseui::setBackColour(fra, QColor(224, 224, 224));
    baseui::setTwipsGeometry(fra, 120, 90, 5775, 960);
    m_lblMensaje = label(fra, "lblMensaje", -1, "<Información acerca del avance del proceso>", 8.25, false);
    QFont italic = m_lblMensaje->font();
    italic.setItalic(true);
    m_lblMensaje->setFont(italic);
    m_lblMensaje->setWordWrap(false);
    baseui::setTwipsGeometry(m_lblMensaje, 120, 90, 5535, 300);
    // Five strips, each 75 twips high, are stacked without gaps from 480 to 855 inside the 960 of
    // the frame. EstablecerAvance gives them the same width, so together they look like one shaded
    // bar.
    static const QColor bands[5] = {{192, 255, 255}, {128, 255, 255}, {0, 255, 255}, {0, 192, 192}, {0, 128, 128}};
    for (int i = 0; i < 5; ++i) {
        m_lblProgreso[i] = new QLabel(fra);
        m_lblProgreso[i]->setObjectName(baseui::controlObjectName("lblProgreso", i));
        baseui::setBackColour(m_lblProgreso[i], bands[i]);
        baseui::setTwipsGeometry(m_lblProgreso[i], 120, 480 + 75 * i, kAnchoCompleto, 75);
    }
    m_cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cmdCancelar->setObjectName("cmdCancelar");
    // Otherwise Enter in the dialog could press Cancel, as QDialog does with auto-default buttons.
    m_cmdCancelar->setAutoDefault(false);
    baseui::setTwipsGeometry(m_cmdCancelar, 4560, 1140, 1335, 435);
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] {
        // The click only records the wish; it neither closes the window nor stops anything by
        // itself. Further clicks are ignored until Inicializar clears the flag.
        if (m_booCancelarPulsado) return;
        m_booCancelarPulsado = true;
        QApplication::processEvents();
    });
}

// To be called before Mostrar, which reads the title and, through EstablecerAvance, the total. It
// also clears a cancel left from before.
void F_PROG340::Inicializar(const std::string& p_strTitulo, std::int64_t p_lngTotal)
{
    m_strTitulo = p_strTitulo;
    m_lngTotal = p_lngTotal;
    m_booCancelarPulsado = false;
}

void F_PROG340::Mostrar()
{
    platform::guarded("Form_Load", [&] {
        setWindowTitle(qt(m_strTitulo));
        m_cmdCancelar->setText(qt("&" + runtime::systemTextIn(TQ340_MAIN::strIdiomaAplicacion(), "button.cancel")));
        centre(this);
        show();
        // A second Mostrar must not wrap the wrapper again. Installing nullptr takes the present
        // interface out and hands over its ownership; if there was none, nothing is wrapped.
        if (!m_cajas) {
            std::unique_ptr<platform::UserInterface> boxes = platform::installUserInterface(nullptr);
            if (boxes) {
                auto front = std::make_unique<CajasDelante>(*this, std::move(boxes));
                // The platform owns the wrapper from the next line on. This plain pointer is kept
                // to recognise it later in DevolverCajas.
                m_cajas = front.get();
                platform::installUserInterface(std::move(front));
            }
        }
        EstablecerAvance(0);
        EstablecerMensaje("");
    });
}

void F_PROG340::EstablecerAvance(std::int64_t p_lngPosicion)
{
    // The full width is the starting value, so a total of zero or less shows a complete bar
    // whatever the position.
    double width = kAnchoCompleto;
    // Worked out in floating point to keep the fraction: position 50 of 200 gives a quarter of
    // kAnchoCompleto. The two checks below hold the result between 0 and the full width, so a
    // position past the total cannot draw the bar beyond its place.
    if (m_lngTotal > 0) width = static_cast<double>(kAnchoCompleto) * static_cast<double>(p_lngPosicion) / m_lngTotal;
    if (!(width >= 0)) width = 0;
    if (width > kAnchoCompleto) width = kAnchoCompleto;
    m_lngAncho = static_cast<int>(width);
    for (QLabel* band : m_lblProgreso) band->resize(baseui::pixels(m_lngAncho), band->height());
    // Lets the window paint and a click on Cancel reach its handler while the caller keeps this
    // thread busy.
    QApplication::processEvents();
}

void F_PROG340::EstablecerMensaje(const std::string& p_strMensaje)
{
    m_lblMensaje->setText(qt(p_strMensaje));
    // Paints the label at once, without waiting for the event loop, so the message is visible
    // before the caller's next piece of work. Clicks are not handled here, only in
    // EstablecerAvance.
    m_lblMensaje->repaint();
}

// Covers a window destroyed without Descargar, since the wrapper refers to it. After Descargar the
// call finds m_cajas null and does nothing.
F_PROG340::~F_PROG340() { DevolverCajas(); }

void F_PROG340::DevolverCajas()
{
    if (!m_cajas) return;
    // Given back only while they are still the ones installed.
    if (&platform::userInterface() == m_cajas) {
        // The wrapper is held here while its inner interface is taken out and installed again; it
        // is destroyed at the end of this block.
        std::unique_ptr<platform::UserInterface> own = platform::installUserInterface(nullptr);
        platform::installUserInterface(m_cajas->Soltar());
    }
    m_cajas = nullptr;
}

void F_PROG340::Descargar()
{
    // Set before close(), because closeEvent refuses to close as long as the flag is false.
    m_booDescargado = true;
    DevolverCajas();
    close();
}

void F_PROG340::closeEvent(QCloseEvent* event)
{
    // Only the importer closes it.
    if (!m_booDescargado) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void F_PROG340::keyPressEvent(QKeyEvent* event)
{
    // QDialog answers Escape with reject(), which would hide the window in the middle of a run.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

// ---- report -------------------------------------------------------------------

F_INFORME_IMPORTACION::F_INFORME_IMPORTACION(QWidget* parent) : QDialog(parent)
{
    setObjectName("F_INF_IMPORTACION");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8("_ Confirmación del proceso de importación "));
    setFixedSize(baseui::pixels(7995), baseui::pixels(4200));
    setFont(baseui::formFont(8.25));

    auto* top = new QWidget(this);
    top->setObjectName(baseui::controlObjectName("fra", 0));
    baseui::setBackColour(top, Qt::white);
    baseui::setTwipsGeometry(top, 0, 0, 7995, 690);
    baseui::setTwipsGeometry(label(top, "lbl", 0, "_ Informe de los datos obtenidos del fichero a importar.", 9.75, true),
                             240, 180, 7600, 360);

    auto* rows = new QWidget(this);
    rows->setObjectName(baseui::controlObjectName("fra", 1));
    baseui::setBackColour(rows, QColor(224, 224, 224));
    baseui::setTwipsGeometry(rows, 0, 690, 7995, 3510);

    // Builds one count box and files it under its index, which has to match the order of the
    // counts in Form_Load: 0 read, 1 processed, 2 rejected, 3 warnings, 4 errors. On screen the
    // order is 0, 1, 3, 4, 2. The big framed boxes are for the record counts, the smaller white
    // ones for the warnings and errors.
    const auto value = [&](int index, int left, int top, int width, bool big) {
        auto* box = new QLabel(QStringLiteral("00 "), rows);
        box->setObjectName(baseui::controlObjectName("lblDato", index));
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setFont(baseui::formFont(big ? 9.75 : 9, true));
        if (big) box->setFrameShape(QFrame::Box);
        else baseui::setBackColour(box, Qt::white);
        baseui::setTwipsGeometry(box, left, top, width, big ? 345 : 285);
        m_lblDato[index] = box;
    };
    m_lblp[1] = label(rows, "lblp", 1, "_ Número de registros leídos", 8.25, false);
    baseui::setTwipsGeometry(m_lblp[1], 240, 255, 5000, 300);
    value(0, 5400, 210, 1575, true);
    m_lblp[2] = label(rows, "lblp", 2, "_ Número de registros procesados", 8.25, false);
    baseui::setTwipsGeometry(m_lblp[2], 240, 735, 5000, 300);
    value(1, 5400, 690, 1575, true);
    m_cmdOpc[1] = new QPushButton(QStringLiteral("..."), rows);
    m_cmdOpc[1]->setObjectName(baseui::controlObjectName("cmdOpc", 1));
    baseui::setTwipsGeometry(m_cmdOpc[1], 7080, 690, 435, 345);
    baseui::setTwipsGeometry(label(rows, "lbl", 4, "_ Número de avisos detectados", 8.25, false), 720, 1140, 4500, 285);
    value(3, 5400, 1125, 1575, false);
    baseui::setTwipsGeometry(label(rows, "lbl", 5, "_ Número de errores detectados", 8.25, false), 720, 1470, 4500, 285);
    value(4, 5400, 1455, 1575, false);
    for (int i : {4, 5}) {
        // These two labels are not kept in members, so they are looked up by the object name that
        // label() gave them.
        auto* dark = findChild<QLabel*>(baseui::controlObjectName("lbl", i));
        if (dark) dark->setStyleSheet(QStringLiteral("color: rgb(64, 0, 0);"));
    }
    m_lblp[3] = label(rows, "lblp", 3, "_ Número de registros rechazados", 8.25, false);
    baseui::setTwipsGeometry(m_lblp[3], 240, 1950, 5000, 300);
    value(2, 5400, 1905, 1575, true);
    m_cmdOpc[0] = new QPushButton(QStringLiteral("..."), rows);
    m_cmdOpc[0]->setObjectName(baseui::controlObjectName("cmdOpc", 0));
    baseui::setTwipsGeometry(m_cmdOpc[0], 7080, 1905, 435, 345);

    // The note on a last record short of its length, in the rows' dark red;
    // hidden when there is none.
    m_lblAviso = label(rows, "lbl", 6, "", 8.25, false);
    m_lblAviso->setStyleSheet(QStringLiteral("color: rgb(64, 0, 0);"));
    baseui::setTwipsGeometry(m_lblAviso, 240, 2310, 7515, 360);
    m_lblAviso->hide();

    m_cmd[0] = new QPushButton(QString::fromUtf8("&Importar _"), rows);
    m_cmd[0]->setObjectName(baseui::controlObjectName("cmd", 0));
    baseui::setTwipsGeometry(m_cmd[0], 4815, 2730, 1455, 495);
    m_cmd[1] = new QPushButton(QString::fromUtf8("&Cancelar _"), rows);
    m_cmd[1]->setObjectName(baseui::controlObjectName("cmd", 1));
    baseui::setTwipsGeometry(m_cmd[1], 6360, 2730, 1455, 495);

    connect(m_cmd[0], &QPushButton::clicked, this, [this] {
        booAceptar = true;
        accept();
    });
    connect(m_cmd[1], &QPushButton::clicked, this, [this] {
        booAceptar = false;
        reject();
    });
    // Index 0 opens the rejected records and index 1 the errors and warnings, although button 1
    // stands higher in the window.
    for (int i : {0, 1}) connect(m_cmdOpc[i], &QPushButton::clicked, this, [this, i] { cmdOpc_Click(i); });
}

void F_INFORME_IMPORTACION::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Form_Load appends to the label texts, so running it at a second show would lengthen them
    // again.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void F_INFORME_IMPORTACION::Form_Load()
{
    const std::string idioma = TQ340_MAIN::strIdiomaAplicacion();
    // Comes first because the next step appends to the label texts and has to find the final ones.
    platform::guarded("Form_Load", [&] { AplicarPantalla(strNombre, this, idioma); });
    platform::guarded("Form_Load", [&] {
        // A dotted leader towards the counts: 24 times a space and a dot, 48 characters. Word wrap
        // is switched off below so that dots beyond the label's width are cut off instead of
        // running on to a second line.
        std::string leader;
        for (int i = 0; i < 24; ++i) leader += " .";
        for (int i = 1; i <= 3; ++i) m_lblp[i]->setText(m_lblp[i]->text() + qt(leader));
        for (int i = 1; i <= 3; ++i) m_lblp[i]->setWordWrap(false);
    });
    platform::guarded("Form_Load", [&] {
        const std::int32_t counts[5] = {lngLeidos, lngProcesados, lngRechazados, lngAvisos, lngErrores};
        // The trailing space keeps the right-aligned figure off the edge of its box.
        for (int i = 0; i < 5; ++i) m_lblDato[i]->setText(qt(strCuenta(counts[i]) + " "));
    });
    platform::guarded("Form_Load", [&] {
        m_cmdOpc[0]->setEnabled(false);
        m_cmdOpc[0]->setToolTip({});
        // The button needs both a rejected record and an existing file; otherwise it stays
        // disabled and without a tooltip.
        if (lngRechazados >= 1 && QLG_FIC::booExisteFichero(strFicheroRechazados)) {
            m_cmdOpc[0]->setEnabled(true);
            m_cmdOpc[0]->setToolTip(qt(strTexto(strNombre, 2, idioma, "Ver el archivo con los registros rechazados")));
        }
        m_cmdOpc[1]->setEnabled(false);
        m_cmdOpc[1]->setToolTip({});
        // Errors and warnings share one file, so either kind is enough: no errors and 3 warnings
        // still enable the button.
        if (lngErrores + lngAvisos >= 1 && QLG_FIC::booExisteFichero(strFicheroErroresAvisos)) {
            m_cmdOpc[1]->setEnabled(true);
            m_cmdOpc[1]->setToolTip(qt(strTexto(strNombre, 3, idioma, "Ver el informe de errores y avisos detectados")));
        }
        // With no processed records there is nothing to import, and the user can only leave the
        // report.
        m_cmd[0]->setEnabled(lngProcesados > 0);
        // Closing from the title bar goes through neither button, so it leaves this value and
        // counts as a cancel.
        booAceptar = false;
    });
    platform::guarded("Form_Load", [&] {
        // Returns from this step only; the label then stays hidden, as the constructor left it.
        if (strAviso.empty()) return;
        m_lblAviso->setText(qt(strAviso));
        m_lblAviso->show();
        // A note longer than its place pushes the buttons and the window down.
        const int needed = m_lblAviso->heightForWidth(m_lblAviso->width());
        const int grow = needed - m_lblAviso->height();
        if (grow <= 0) return;
        m_lblAviso->resize(m_lblAviso->width(), needed);
        for (QPushButton* button : m_cmd) button->move(button->x(), button->y() + grow);
        // The frame holding the buttons has to grow by the same amount as the window, or the moved
        // buttons could be cut off at its lower edge.
        if (QWidget* rows = m_lblAviso->parentWidget()) rows->resize(rows->width(), rows->height() + grow);
        setFixedSize(width(), height() + grow);
    });
}

void F_INFORME_IMPORTACION::cmdOpc_Click(int p_intIndice)
{
    platform::guarded("cmdOpc_Click", [&] {
        const std::string idioma = TQ340_MAIN::strIdiomaAplicacion();
        const std::string file = p_intIndice == 0 ? strFicheroRechazados : strFicheroErroresAvisos;
        const std::string missing =
            p_intIndice == 0 ? strTexto(strNombre, 1, idioma, "No se encuentra el archivo de registros rechazados.")
                             : strTexto(strNombre, 4, idioma, "No se encuentra el archivo de errores y avisos.");
        // Checked again at the click, since the file may have gone after Form_Load enabled the
        // button.
        if (!QLG_FIC::booExisteFichero(file)) {
            platform::MsgBox(missing, platform::vb::Information, windowTitle().toStdString());
            return;
        }
        B_API::booAbrirConProgramaAsociado(file);
    });
}

// ---- the seam -------------------------------------------------------------------

std::unique_ptr<transfer::ProgresoImportacion> QtImportWindows::objProgreso()
{
    // The caller owns the window. The active window becomes its parent; when there is none,
    // activeWindow() gives null and the window has no parent.
    return std::make_unique<F_PROG340>(QApplication::activeWindow());
}

bool QtImportWindows::booInforme(const transfer::InformeImportacion& p_objInforme)
{
    F_INFORME_IMPORTACION report(QApplication::activeWindow());
    // The fields have to be filled before exec(), because Form_Load reads them at the first show.
    // A later change would not reach the labels.
    report.lngLeidos = p_objInforme.lngLeidos;
    report.lngProcesados = p_objInforme.lngProcesados;
    report.lngRechazados = p_objInforme.lngRechazados;
    report.lngAvisos = p_objInforme.lngAvisos;
    report.lngErrores = p_objInforme.lngErrores;
    report.strFicheroRechazados = p_objInforme.strFicheroRechazados;
    report.strFicheroErroresAvisos = p_objInforme.strFicheroErroresAvisos;
    report.strAviso = p_objInforme.strAviso;
    report.exec();
    // The answer is read from the field and not from the result of exec(); the report is a local
    // object and still exists after closing.
    return report.booAceptar;
}

}  // namespace transferui
