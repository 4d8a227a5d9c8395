// The preview window; see the header. The page index is read once; each page
// is read from the file at its stored position, so page 10,000 costs what
// page 1 does, and only the page shown is held.
#include "printengine/ui/F_PREVIEW.h"

#include "base/clsGesMSG.h"
#include "base/ui/CargarMensajes.h"
#include "base/ui/ControlNames.h"
#include "base/ui/clsManejadorControles.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "printengine/B_Impresion.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/ui/F_LISTA_PAGINAS.h"
#include "printengine/ui/F_OPCIMP.h"
#include "printengine/ui/PagePicture.h"
#include "runtime/Text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>

#include <cstdlib>

namespace {

using platform::vb::Information;

constexpr int kPaso = 1500;   // twips the arrow pad moves the page
// Twips left free above the page when CargarPagina positions it; 300 twips are 20 pixels at 96
// dots per inch.
constexpr int kTopPagina = 300;

int px(int twips) { return baseui::pixels(twips); }

// The number the text begins with: digits after optional blanks.
std::int32_t leadingNumber(const std::string& text)
{
    // The number box shows "12 / 340", and this reads the 12 from it, so Enter works on the text
    // as it stands. Text with no leading digits gives 0, which no page has.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    std::int64_t n = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        any = true;
        n = n * 10 + (text[i] - '0');
        // Stopping here keeps n far below the 64-bit limit and makes the final cast to 32 bits
        // fit, however many digits are typed.
        if (n > 1000000000) return 0;
    }
    return any ? static_cast<std::int32_t>(n) : 0;
}

// The button's font made smaller, down to 5 points, until its caption fits:
// the action captions of the message table are longer in some languages
// than the button was drawn for.
void fitCaption(QPushButton* button)
{
    QFont font = button->font();
    const QString text = baseui::plainCaption(button->text());
    const int room = button->width() - 8;
    // Goes down in quarter points: from 8.25 that is at most 13 steps to reach 5. A caption still
    // too wide at 5 points is left at that size.
    while (font.pointSizeF() > 5 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    button->setFont(font);
}

}  // namespace

// Builds the window without touching the document. The caller sets the file, the preview type and
// the other public members afterwards; the first showEvent then reads them through Form_Load and
// Form_Activate.
F_PREVIEW::F_PREVIEW(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName("F_PREVIEW");
    setFont(baseui::formFont(8));
    setWindowTitle(QStringLiteral("Previsualización _"));
    resize(px(11565), px(8460));
    const QColor grey(224, 224, 224);

    m_picArriba = baseui::placedControl<QWidget>(this, "picArriba", -1, 0, 0, 11565, 615);
    baseui::setBackColour(m_picArriba, grey);
    m_lblNumHoja = baseui::placedControl<QLabel>(m_picArriba, "lblNumHoja", -1, 60, 120, 1245, 315);
    m_lblNumHoja->setAlignment(Qt::AlignCenter);
    m_lblNumHoja->setFont(baseui::formFont(12, true));
    m_lblNumHoja->setStyleSheet(QStringLiteral("color: white; background: #808080;"));
    // The action button is drawn wider than designed, taken from the page's
    // description, so that its caption has the size of the close button's:
    // the design's small bitmap font has no like here.
    m_lblDescripcionHoja = baseui::placedControl<QLabel>(m_picArriba, "lblDescripcionHoja", -1, 1410, 150, 6105, 315);
    m_cmd[0] = baseui::placedControl<QPushButton>(m_picArriba, "cmd", 0, 7620, 60, 2460, 435);
    m_cmd[0]->setFont(baseui::formFont(8.25, true));
    m_cmd[0]->setText(QStringLiteral("OBTENER DECLARACION _"));
    m_cmd[1] = baseui::placedControl<QPushButton>(m_picArriba, "cmd", 1, 10110, 60, 1335, 435);
    m_cmd[1]->setFont(baseui::formFont(8.25, true));
    m_cmd[1]->setText(QStringLiteral("CERRAR _"));
    for (int i = 0; i < 2; ++i) connect(m_cmd[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });

    m_picFondo = baseui::placedControl<QScrollArea>(this, "picFondo", -1, 0, 630, 11565, 7245);
    m_picFondo->setFrameShape(QFrame::NoFrame);
    // The canvas keeps the size of the visible area and the scroll bars are off. The page is a
    // label moved about on that canvas, by the drag in eventFilter and by imgMover_Click, and the
    // parts outside are clipped.
    m_picFondo->setWidgetResizable(true);
    m_picFondo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_picFondo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lienzo = new QWidget;
    m_lienzo->setObjectName("picFondoArea");
    baseui::setBackColour(m_lienzo, grey);
    // The scroll area takes ownership of the canvas here, and the page label belongs to the canvas
    // as its child.
    m_picFondo->setWidget(m_lienzo);
    m_picPagina = new QLabel(m_lienzo);
    m_picPagina->setObjectName("picPagina");
    m_picPagina->move(px(2550), px(1440));
    m_picPagina->setCursor(Qt::OpenHandCursor);
    // The label's mouse events go to eventFilter, which does the dragging.
    m_picPagina->installEventFilter(this);

    m_fraBotones = baseui::placedControl<QWidget>(this, "fraBotones", -1, 3600, 7920, 4695, 495);
    // Indexed by button number, not by place: button 6 at 3780 stands to the left of button 4 at
    // 4230.
    static const int xs[] = {30, 450, 2850, 3270, 4230, 0, 3780};
    static const char* const tips[] = {"TTT:PRIMERA_PAGINA", "TTT:PAGINA_ANTERIOR", "TTT:PAGINA_SIGUIENTE",
                                       "TTT:ULTIMA_PAGINA",  "TTT:IMPRESION_BORRADOR", "", "TTT:BUSCAR_PAGINA"};
    static const QStyle::StandardPixmap icons[] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                                   QStyle::SP_MediaSeekForward,  QStyle::SP_MediaSkipForward,
                                                   QStyle::SP_FileDialogDetailedView, QStyle::SP_CustomBase,
                                                   QStyle::SP_FileDialogContentsView};
    for (int i = 0; i < 7; ++i) {
        // There is no button 5. Its slot in m_cmdPaginacion gets no button, so a loop over the
        // array has to test the pointer first, as CargarPagina does.
        if (i == 5) continue;
        auto* button = baseui::placedControl<QToolButton>(m_fraBotones, "cmdPaginacion", i, xs[i], 30, 435, 435);
        button->setIcon(style()->standardIcon(icons[i]));
        button->setToolTip(QString::fromUtf8(tips[i]));
        connect(button, &QToolButton::clicked, this, [this, i] { cmdPaginacion_Click(i); });
        m_cmdPaginacion[static_cast<std::size_t>(i)] = button;
    }
    // Replaces the icon given in the loop with the desktop theme's printer, or a plain file icon
    // where the theme has none.
    m_cmdPaginacion[4]->setIcon(QIcon::fromTheme("document-print", style()->standardIcon(QStyle::SP_FileIcon)));
    m_txtPagina = baseui::placedControl<QLineEdit>(m_fraBotones, "txtPagina", -1, 930, 60, 1875, 360);
    m_txtPagina->setAlignment(Qt::AlignCenter);
    m_txtPagina->setFont(baseui::formFont(9.75));
    m_txtPagina->installEventFilter(this);
    connect(m_txtPagina, &QLineEdit::returnPressed, this, [this] { txtPagina_Enter(); });

    m_picMover = baseui::placedControl<QWidget>(this, "picMover", -1, 10590, 6900, 915, 915);
    baseui::setBackColour(m_picMover, grey);
    static const char* const tags[] = {"IZ", "AR", "DE", "AB", "CE"};
    static const int mx[] = {45, 300, 560, 300, 300};
    static const int my[] = {300, 45, 300, 560, 300};
    static const Qt::ArrowType arrows[] = {Qt::LeftArrow, Qt::UpArrow, Qt::RightArrow, Qt::DownArrow, Qt::NoArrow};
    for (int i = 0; i < 5; ++i) {
        auto* arrow = baseui::placedControl<QToolButton>(m_picMover, "imgMover", i, mx[i], my[i], 270, 270);
        arrow->setArrowType(arrows[i]);
        arrow->setAutoRaise(true);
        if (i == 4) arrow->setText(QStringLiteral("·"));
        arrow->setProperty("tag", QString::fromUtf8(tags[i]));
        arrow->setToolTip(i == 4 ? QStringLiteral("TTT:CENTRAR") : QStringLiteral("TTT:MOVER"));
        // Copying the pointer is enough for the lambda, since it refers to a string literal that
        // lives as long as the program.
        const char* tag = tags[i];
        connect(arrow, &QToolButton::clicked, this, [this, tag] { imgMover_Click(tag); });
        m_imgMover[static_cast<std::size_t>(i)] = arrow;
    }
    // The layout follows the window from its design size, by the print
    // module's own build of the binder.
    m_objControles = std::make_unique<clsManejadorControles>(clsMiniGesObj::Variante::Impresion);
    // The binder is set up after the controls have been placed, as it takes the design layout as
    // its starting point.
    m_objControles->InicializarFormularioNormal(this);
    m_objControles->AsignarControlAdaptable(m_picFondo, true, true, false, false, 1, 1);
    m_objControles->AsignarControlAdaptable(m_picArriba, true, false, false, false, 1, 1);
    m_objControles->AsignarControlAdaptable(m_lblDescripcionHoja, true, false, false, false, 1, 1);
    m_objControles->AsignarControlAdaptable(m_cmd[0], false, false, true, false, 1, 1);
    m_objControles->AsignarControlAdaptable(m_cmd[1], false, false, true, false, 1, 1);
    m_objControles->AsignarControlAdaptable(m_fraBotones, false, false, false, true, 1, 1);
    m_objControles->AsignarControlAdaptable(m_picMover, false, false, true, true, 1, 1);
}

// Defined where the types held by unique_ptr members are complete.
F_PREVIEW::~F_PREVIEW() = default;

// Falls back on the code itself when there is no print object or it has no messages; closeEvent
// clears objPI, so that can also happen late in the window's life.
std::string F_PREVIEW::strMensaje(const char* p_strCodigo) const
{
    if (objPI && objPI->objGesMensajes()) return objPI->objGesMensajes()->strMensaje(p_strCodigo);
    return p_strCodigo;
}

int F_PREVIEW::anchoFondo() const { return m_picFondo->viewport()->width(); }

// Resets the answer and sets the buttons by lngTipoPreview: 0 offers print and close, 1 close
// alone, 2 obtain and cancel without the draft button. booActivo becomes true here, which is how
// installPreview knows that there is a window to wait for.
void F_PREVIEW::Form_Load()
{
    booActivo = true;
    booImprimir = false;
    // Zero means no page shown yet; eventFilter tests for it before it rewrites the number box.
    m_lngPaginaActual = 0;
    platform::guarded("Form_Load", [&] {
        switch (lngTipoPreview) {
        case 0:
            m_cmd[0]->setText(QString::fromStdString(strMensaje("IMPRIMIR")));
            m_cmd[1]->setText(QString::fromStdString(strMensaje("CERRAR")));
            break;
        case 1:
            m_cmd[0]->setVisible(false);
            m_cmd[1]->setText(QString::fromStdString(strMensaje("CERRAR")));
            break;
        case 2:
            m_cmd[0]->setText(QString::fromStdString(strMensaje("OBTENER_DECLARACION")));
            m_cmd[1]->setText(QString::fromStdString(strMensaje("CANCELAR")));
            m_cmdPaginacion[4]->setVisible(false);
            break;
        default:
            break;
        }
        // Has to follow the switch, as the width to fit is that of the final captions.
        fitCaption(m_cmd[0]);
        fitCaption(m_cmd[1]);
    });
}

void F_PREVIEW::Form_Activate()
{
    platform::guarded("Form_Activate", [&] {
        if (objPI && objPI->objGesMensajes())
            baseui::CargarMensajes(this, *objPI->objGesMensajes(), "PREVISUALIZACION", true);
        // Fills m_colDOC as well as returning the index; CargarPagina and ImprimirBorrador need
        // both, since the document properties go along with each page that is drawn or printed.
        m_colIndice = printengine::B_FUN_IMAGEN::colCargarIndicePaginas(strFichero, m_colDOC);
    });
    // Called even if no index was obtained: CargarPagina then shows no page but still enables the
    // two top buttons, so the window can be closed.
    CargarPagina(1, true);
}

void F_PREVIEW::showEvent(QShowEvent* event)
{
    // Buttons and captions are set before the window appears, the file is read after the base
    // class has handled the event. Each flag is cleared or set before its work, so a show event
    // arriving meanwhile cannot start it twice.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
    if (m_booPrimeraActivacion) {
        m_booPrimeraActivacion = false;
        Form_Activate();
    }
}

void F_PREVIEW::MostrarNumeroPagina()
{
    // Without an index the box shows "0 / 0".
    const auto total = m_colIndice ? static_cast<std::int32_t>(m_colIndice->size()) : 0;
    m_txtPagina->setText(QStringLiteral("%1 / %2").arg(m_lngPaginaActual).arg(total));
}

// Loads, draws and shows one page. Paging is shut off first and given back according to where the
// page lies; p_booPosicionar centres the page, while the paging buttons pass false and so keep the
// place the user has moved it to.
void F_PREVIEW::CargarPagina(std::int32_t p_lngPagina, bool p_booPosicionar)
{
    // The message box below runs events of its own, so a second request can arrive before the
    // first is done; it is dropped. closeEvent looks at the same flag.
    if (m_booOcupado) return;
    m_booOcupado = true;
    platform::guarded("CargarPagina", [&] {
        for (QToolButton* button : m_cmdPaginacion)
            if (button) button->setEnabled(false);
        // The page chooser stays available whatever happens below, so another page can be picked
        // after one that could not be shown.
        m_cmdPaginacion[6]->setEnabled(true);
        // From here until a page has been drawn there is no current page, and ImprimirBorrador
        // does nothing without one.
        m_objPagina.reset();
        m_cmd[0]->setEnabled(false);
        m_cmd[1]->setEnabled(false);
        m_txtPagina->setEnabled(false);
        // This return and the one below leave only the lambda; the lines after it still run,
        // enable the top buttons and clear the busy flag.
        if (!m_colIndice) return;
        const auto total = static_cast<std::int32_t>(m_colIndice->size());
        if (p_lngPagina < 1 || p_lngPagina > total) {
            platform::MsgBox(runtime::systemText("printengine.previewPageMissing", {std::to_string(p_lngPagina)}),
                             Information, printengine::B_Impresion::strTituloAplicacion());
            m_txtPagina->setEnabled(true);
            return;
        }
        // Set after the range test, so a refused number leaves the current page number as it was.
        m_lngPaginaActual = p_lngPagina;
        MostrarNumeroPagina();
        // Pages count from 1 and the index from 0: page 1 is entry 0. Its stored position leads
        // straight to the page in the file.
        std::optional<printengine::PaginaAlmacenada> page = printengine::B_FUN_IMAGEN::colCargarPagina_PorIndice(
            strFichero, (*m_colIndice)[static_cast<std::size_t>(p_lngPagina - 1)]);
        if (page) {
            m_lblNumHoja->setText(
                QString::fromStdString(printengine::B_FUN_IMAGEN::strPropiedadPagina(*page, "NUM_HOJA")));
            m_lblDescripcionHoja->setText(
                QString::fromStdString(printengine::B_FUN_IMAGEN::strPropiedadPagina(*page, "DESCRIPCION")));
            QApplication::setOverrideCursor(Qt::WaitCursor);
            QImage picture;
            printengineui::booCargarImpresoEnImagen(picture, m_colDOC, *page, "");
            QApplication::restoreOverrideCursor();
            m_picPagina->setPixmap(QPixmap::fromImage(picture));
            m_picPagina->resize(picture.size());
            // Moved last, because the drawing above still uses page; m_objPagina is therefore set
            // only when a page has been read and drawn.
            m_objPagina = std::move(page);
        }
        if (total > 1) {
            // Of five pages, page 1 enables buttons 2 and 3, page 5 buttons 0 and 1, and page 3
            // all four. A document of one page enables none of them.
            const int first = p_lngPagina == 1 ? 2 : 0;
            const int last = p_lngPagina == total ? 1 : 3;
            for (int i = first; i <= last; ++i) m_cmdPaginacion[static_cast<std::size_t>(i)]->setEnabled(true);
        }
        m_cmdPaginacion[4]->setEnabled(true);
        m_txtPagina->setEnabled(true);
    });
    // A page wider than the view starts at the left edge: 816 in 770 would give -23, which becomes
    // 0.
    if (p_booPosicionar) m_picPagina->move(std::max(0, (anchoFondo() - m_picPagina->width()) / 2), px(kTopPagina));
    m_picPagina->setVisible(true);
    m_cmd[0]->setEnabled(true);
    m_cmd[1]->setEnabled(true);
    // Cleared at the very end; until then neither another page nor closing the window is let in.
    m_booOcupado = false;
}

// Buttons 0 to 3 go to the first, previous, next and last page, 4 prints a draft and 6 opens the
// page chooser. The last two return at once, as they do not share the final call.
void F_PREVIEW::cmdPaginacion_Click(int p_intIndex)
{
    platform::guarded(printengine::B_Impresion::strTituloAplicacion(), [&] {
        if (!m_colIndice) return;
        const auto total = static_cast<std::int32_t>(m_colIndice->size());
        std::int32_t page = m_lngPaginaActual;
        switch (p_intIndex) {
        case 0: page = 1; break;
        case 1: page = m_lngPaginaActual - 1; break;
        case 2: page = m_lngPaginaActual + 1; break;
        case 3: page = total; break;
        case 6: {
            std::int32_t chosen = m_lngPaginaActual;
            if (booElegirPagina(chosen)) CargarPagina(chosen, false);
            return;
        }
        case 4: ImprimirBorrador(); return;
        default: return;
        }
        // Previous on page 1 asks for 0 and is brought back to 1. The inner max keeps the upper
        // bound from falling below the lower one when the index is empty, which std::clamp
        // requires.
        CargarPagina(std::clamp(page, 1, std::max(1, total)), false);
    });
}

// Needs m_colIndice to be set, which cmdPaginacion_Click has checked. p_lngPagina goes in as the
// row to select and changes only if the user accepts.
bool F_PREVIEW::booElegirPagina(std::int32_t& p_lngPagina)
{
    F_LISTA_PAGINAS chooser(this);
    chooser.objGesMensajes = objPI ? objPI->objGesMensajes() : nullptr;
    chooser.lngPaginaSeleccionada = p_lngPagina;
    // The chooser gets a pointer into the index, not a copy, so the index must stay in place until
    // exec returns.
    chooser.colPaginas = &*m_colIndice;
    chooser.exec();
    if (!chooser.booAceptar) return false;
    p_lngPagina = chooser.lngPaginaSeleccionada;
    return true;
}

// Runs the draft options dialog over the whole document and copies its results out only when it
// was accepted. Needs m_colIndice to be set.
bool F_PREVIEW::booOpcionesBorrador(std::int32_t& p_lngCopias, std::vector<std::int32_t>& p_colPaginas,
                                    std::string& p_strImpresora)
{
    F_OPCIMP options(this);
    options.objGestorMensajes = objPI ? objPI->objGesMensajes() : nullptr;
    options.lngPaginaMin = 1;
    options.lngPaginaMax = static_cast<std::int32_t>(m_colIndice->size());
    options.lngPaginaActual = m_lngPaginaActual;
    options.strImpresora = strImpresora;
    // Runs while the options dialog is open, behind its range button. It opens the page chooser
    // with tick boxes and replaces chosen only on acceptance, so that a cancelled list leaves the
    // typed range alone.
    options.colPaginasDocumento = [this](std::vector<std::int32_t>& chosen) {
        F_LISTA_PAGINAS chooser(this);
        chooser.objGesMensajes = objPI ? objPI->objGesMensajes() : nullptr;
        chooser.booModoSeleccion = true;
        chooser.colPaginas = &*m_colIndice;
        chooser.exec();
        if (chooser.booAceptar) chosen = chooser.colPaginasSeleccionadas;
        return chooser.booAceptar;
    };
    options.exec();
    if (!options.booAceptar) return false;
    p_lngCopias = options.lngCopias;
    p_colPaginas = options.colPaginas;
    p_strImpresora = options.strImpresora;
    return true;
}

// Reads every chosen page from the file again for each copy and sends it to the printer. Without a
// page on show, an index or a print object it does nothing.
void F_PREVIEW::ImprimirBorrador()
{
    if (!m_objPagina || !m_colIndice || m_colIndice->empty() || !objPI) return;
    std::int32_t copies = 0;
    std::vector<std::int32_t> pages;
    std::string printer;
    if (!booOpcionesBorrador(copies, pages, printer)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The state is saved before the controls are disabled; the other way round,
    // RecuperarEstadoControles would bring them back disabled.
    m_objControles->GuardarEstadoControles(this);
    m_objControles->DeshabilitarControles(this);
    const std::string draft = strMensaje("BORRADOR");
    bool stopped = false;
    // Collated: all chosen pages of copy 1, then of copy 2.
    for (std::int32_t copy = 1; copy <= copies && !stopped; ++copy) {
        for (std::int32_t n : pages) {
            std::optional<printengine::PaginaAlmacenada> page;
            if (n >= 1 && n <= static_cast<std::int32_t>(m_colIndice->size()))
                page = printengine::B_FUN_IMAGEN::colCargarPagina_PorIndice(
                    strFichero, (*m_colIndice)[static_cast<std::size_t>(n - 1)]);
            if (!page) {
                // Leaving the inner loop is not enough: the flag also ends the copies. A page that
                // cannot be read stops the job, and pages already sent are not called back.
                stopped = true;
                break;
            }
            // An empty reference must skip this, or fields with a blank VALOR would match it and
            // be printed with the draft text. Otherwise fields holding the reference get that text
            // instead. The field's value is trimmed and put in capitals but strReferencia is not,
            // so it has to arrive in that form. The change touches the page in memory, not the
            // file.
            if (!strReferencia.empty())
                for (printengine::PropertyCollection& field : page->CAMPOS)
                    if (runtime::trimUpper(printengine::B_FUN_IMAGEN::strPropiedadObjeto(field, "VALOR")) ==
                        strReferencia)
                        printengine::B_FUN_IMAGEN::strPropiedadObjeto(field, "VALOR", draft);
            printengine::B_Impresion::ImprimirPaginaMemorizadaEnImpresora(*objPI, m_colDOC, *page, printer,
                                                                       booMostrarEjemplarNoValido, "");
        }
    }
    m_objControles->RecuperarEstadoControles(this);
    QApplication::restoreOverrideCursor();
}

void F_PREVIEW::txtPagina_Enter()
{
    if (!m_colIndice) return;
    const std::int32_t page = leadingNumber(m_txtPagina->text().toStdString());
    // A number outside the document is ignored without a message; the typed text stays until the
    // box loses the focus, when eventFilter puts the current page back.
    if (page >= 1 && page <= static_cast<std::int32_t>(m_colIndice->size())) CargarPagina(page, false);
}

void F_PREVIEW::imgMover_Click(const char* p_strTag)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string tag = runtime::trimUpper(p_strTag);
    QPoint at = m_picPagina->pos();
    const int step = px(kPaso);
    // The arrows move the view, so the page goes the opposite way: left shifts it right to uncover
    // its left side. A step of 1500 twips is 100 pixels at 96 dots per inch.
    if (tag == "IZ") at.rx() += step;
    if (tag == "DE") at.rx() -= step;
    if (tag == "AR") at.ry() += step;
    if (tag == "AB") at.ry() -= step;
    // Centres across as CargarPagina does, but sets the page almost at the top, 10 twips down
    // instead of 300.
    if (tag == "CE") at = QPoint(std::max(0, (anchoFondo() - m_picPagina->width()) / 2), px(10));
    m_picPagina->move(at);
    QApplication::restoreOverrideCursor();
}

void F_PREVIEW::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)) {
        const int index = event->key() == Qt::Key_PageUp ? 1 : 2;
        // Follows the button's state, so Page Up on the first page, or either key during a load,
        // does nothing.
        if (m_cmdPaginacion[static_cast<std::size_t>(index)]->isEnabled()) cmdPaginacion_Click(index);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Serves two controls: the number box, for selection, restoring and paging keys, and the page
// label, for dragging. Returning true ends the event here.
bool F_PREVIEW::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtPagina) {
        // Queued, because the click that brings the focus places the cursor afterwards and would
        // undo the selection.
        if (event->type() == QEvent::FocusIn) QMetaObject::invokeMethod(m_txtPagina, &QLineEdit::selectAll, Qt::QueuedConnection);
        // A number typed but not confirmed with Enter is dropped when the focus leaves. Before the
        // first page there is nothing to restore.
        if (event->type() == QEvent::FocusOut && m_lngPaginaActual > 0) MostrarNumeroPagina();
        // Page Up and Down page even while the number box has the focus.
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) {
                keyPressEvent(key);
                return true;
            }
        }
    }
    const QEvent::Type type = event->type();
    if (watched == m_picPagina &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        switch (type) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton && !m_booArrastrando) {
                // Global coordinates are used because the label itself moves under the mouse, and
                // positions relative to it would shift along with it.
                m_inicioRaton = mouse->globalPosition().toPoint();
                m_inicioPagina = m_picPagina->pos();
                m_booArrastrando = true;
                m_picPagina->setCursor(Qt::ClosedHandCursor);
            } else if (mouse->button() != Qt::LeftButton) {
                // Pressing another button during a drag ends it.
                m_booArrastrando = false;
            }
            return true;
        case QEvent::MouseMove:
            // If the release went unseen, the first move without the left button ends the drag, so
            // the page does not stick to the mouse.
            if (!(mouse->buttons() & Qt::LeftButton) || !m_booArrastrando) {
                m_booArrastrando = false;
                return false;
            }
            // Keeps a move event that arrives while the label is being moved from starting another
            // move.
            if (!m_booMoviendo) {
                m_booMoviendo = true;
                // Reckoned from the start of the drag, not from the last event, so skipped events
                // cost nothing. With the page at (50, 20) and the mouse going from (400, 300) to
                // (430, 310), the page lands at (80, 30).
                const QPoint to = m_inicioPagina + (mouse->globalPosition().toPoint() - m_inicioRaton);
                if (to != m_picPagina->pos()) m_picPagina->move(to);
                m_booMoviendo = false;
            }
            return true;
        case QEvent::MouseButtonRelease:
            m_picPagina->setCursor(Qt::OpenHandCursor);
            m_booArrastrando = false;
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void F_PREVIEW::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_objControles) m_objControles->Resize(this);
    // The binder lays out first, then the row of paging buttons is centred on the new width; in a
    // window narrower than the row it starts at the left edge.
    m_fraBotones->move(std::max(0, (width() - m_fraBotones->width()) / 2), m_fraBotones->y());
}

void F_PREVIEW::cmd_Click(int p_intIndex)
{
    // Recorded before close, because installPreview reads it as the window's answer once the wait
    // has ended. The second button gives false.
    booImprimir = p_intIndex == 0;
    if (m_objControles) m_objControles->DeshabilitarControles(this);
    close();
}

void F_PREVIEW::closeEvent(QCloseEvent* event)
{
    // CargarPagina is still at work further up the call stack, perhaps behind its message box, and
    // goes on using what is released below.
    if (m_booOcupado) {
        event->ignore();
        return;
    }
    // The window object outlives its closing, so the page and the index are given up here and not
    // left to the destructor. The answer in booImprimir is kept.
    m_objPagina.reset();
    m_colIndice.reset();
    objPI = nullptr;
    booActivo = false;
    QDialog::closeEvent(event);
}

namespace printengineui {

// Registers the function through which the engine opens a preview. It passes the request to a new
// window, waits until that is closed, and answers whether the first button ended it.
void installPreview()
{
    printengine::installPreviewWindow([](const printengine::PreviewRequest& request) {
        QPointer<F_PREVIEW> window = new F_PREVIEW;
        // The window must survive its own closing, since its answer is read after that; the delete
        // below ends its life.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->strImpresora = request.strImpresora;
        window->strReferencia = request.strReferencia;
        window->booMostrarEjemplarNoValido = request.booMostrarEjemplarNoValido;
        window->objPI = request.objPI;
        window->strFichero = request.strFichero;
        window->lngTipoPreview = request.lngTipoPreview;
        // Shown without blocking; the wait keeps the events running.
        QEventLoop wait;
        // Connected before the window is shown, so that an early close is not missed by the wait.
        QObject::connect(window, &QDialog::finished, &wait, &QEventLoop::quit);
        // The whole screen, also where no window manager maximises it.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window->setGeometry(screen->availableGeometry());
        window->showMaximized();
        // Showing runs Form_Load, which sets booActivo, and closing clears it. If the window has
        // already closed by now, its signal has passed and the wait would never end.
        if (window->booActivo) wait.exec();
        const bool print = window->booImprimir;
        delete window;
        return print;
    });
}

}  // namespace printengineui
