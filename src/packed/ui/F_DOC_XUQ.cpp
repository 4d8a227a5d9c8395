/*
 * Shows the documents of one packed file a page at a time, prints and saves them through the
 * manager in objGesDoc, and supplies the status strip used during retrievals. Opening a file
 * replaces the document list and the chosen position in it; objDocXUQ() turns these into the
 * current document, which paging, printing, searching and saving then work on. CargarPagina is the
 * one place where a page image is drawn and the paging buttons are set. objGesDoc has to be
 * assigned before a file is opened or the window shown, because messages, library and settings
 * file all come through it. installPackedUi registers both windows with the packed layer and holds
 * the caller in a local event loop until the viewer closes.
 */
#include "packed/ui/F_DOC_XUQ.h"

#include "base/QLG_FIC.h"
#include "base/clsGesMSG.h"
#include "packed/F_FTP.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/UserInterface.h"
#include "printengine/B_Impresion.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/ui/F_LISTA_PAGINAS.h"
#include "printengine/ui/F_OPCIMP.h"
#include "printengine/ui/PagePicture.h"
#include "runtime/Text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <cstdlib>

namespace packedui {

namespace {

constexpr int kTwips = 15;  // twips per pixel
// One press of the pad moves the page 1500 twips, which is 100 pixels.
constexpr std::int32_t kPaso = 1500;

// Whole pixels only: the division drops the remainder, so 495 twips give 33 pixels and anything
// under 15 gives 0.
int px(std::int32_t twips) { return twips / kTwips; }

// The leading number of a text, rounded half to even; 0 when there is none.
std::int32_t numeroDe(const std::string& texto)
{
    // strtod stops at the first character that is no part of a number, so the box text "3 / 12"
    // yields 3. When nothing could be read, fin stays at the start of the text and the result is
    // 0. With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const std::string t = runtime::trim(texto);
    char* fin = nullptr;
    const double valor = std::strtod(t.c_str(), &fin);
    if (fin == t.c_str()) return 0;
    return static_cast<std::int32_t>(std::nearbyint(valor));
}

// Splits a message of the form "name|pattern|name|pattern" into one "name|pattern" entry per
// filter, as the file dialogs take them. "A|*.a|B|*.b" gives "A|*.a" and "B|*.b"; a last part
// without a partner is dropped, so an empty text gives no filters.
std::vector<std::string> filtros(const std::string& vb)
{
    std::vector<std::string> out;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = vb.find('|', start);
        parts.push_back(vb.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) out.push_back(parts[i] + "|" + parts[i + 1]);
    return out;
}

// Position and size come in twips and are turned into pixels here. The parent widget owns the
// button, so callers keep the pointer only to reach it.
QToolButton* boton(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setGeometry(px(x), px(y), px(w), px(h));
    b->setAutoRaise(false);
    return b;
}

}  // namespace

F_DOC_XUQ::F_DOC_XUQ(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("F_DOC_XUQ");
    resize(px(11655), px(8535));
    // The manager is looked up when a page is printed, not now, because objGesDoc is still null
    // during construction. Without a manager or its objPI nothing is printed.
    imprimirPagina = [this](const printengine::PropertyCollection& doc, const printengine::PaginaAlmacenada& page,
                            const std::string& printer) {
        if (objGesDoc && objGesDoc->objPI)
            printengine::B_Impresion::ImprimirPaginaMemorizadaEnImpresora(*objGesDoc->objPI, doc, page, printer, false,
                                                                         strBiblioteca());
    };
    m_toolbar = addToolBar("Toolbar1");
    m_toolbar->setObjectName("Toolbar1");
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The key serves three times: as provisional text, as the action's data from which
    // Form_Activate builds the message codes, and as the command given to Toolbar_Click. The
    // lambda may keep the bare pointer because string literals live as long as the program.
    for (const char* key : {"ABRIR", "GUARDAR", "BUSCAR", "IMPRIMIR", "SALIR"}) {
        QAction* action = m_toolbar->addAction(key);
        action->setObjectName(QString("Toolbar1_") + key);
        action->setData(QString(key));
        connect(action, &QAction::triggered, this, [this, key] { Toolbar_Click(key); });
    }
    auto* central = new QWidget(this);
    setCentralWidget(central);
    m_picFondo = new QWidget(central);
    m_picFondo->setObjectName("picFondo");
    m_picFondo->setAutoFillBackground(true);
    QPalette grey = m_picFondo->palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    m_picFondo->setPalette(grey);
    m_picPagina = new QLabel(m_picFondo);
    m_picPagina->setObjectName("picPagina");
    m_picPagina->setCursor(Qt::OpenHandCursor);
    // Dragging is handled in eventFilter, since a plain QLabel has no drag of its own.
    m_picPagina->installEventFilter(this);
    m_picPagina->hide();

    m_fraBotones = new QFrame(central);
    m_fraBotones->setObjectName("fraBotones");
    // Wide enough for the search and draft buttons at its right end.
    m_fraBotones->resize(px(4695), px(495));
    // The index is both the place in m_cmdPaginacion and the case in cmdPaginacion_Click. Index 5
    // is not used and its entry stays null, so loops over the array have to test the pointer.
    const struct {
        int index, x;
        const char* text;
        const char* tip;
    } paging[] = {{0, 30, "|<", "PRIMERA_PAGINA"},  {1, 450, "<", "PAGINA_ANTERIOR"},
                  {2, 2850, ">", "PAGINA_SIGUIENTE"}, {3, 3270, ">|", "ULTIMA_PAGINA"},
                  {6, 3780, "?", "BUSCAR_PAGINA"},    {4, 4230, "B", "IMPRESION_BORRADOR"}};
    for (const auto& p : paging) {
        QToolButton* b = boton(m_fraBotones, QString("cmdPaginacion(%1)").arg(p.index), p.text, p.x, 30, 435, 435);
        // Holds a message code, not the final tooltip. Form_Activate translates it once the
        // manager and its messages can be reached.
        b->setProperty("ttt", p.tip);
        m_cmdPaginacion[p.index] = b;
        connect(b, &QToolButton::clicked, this, [this, i = p.index] { cmdPaginacion_Click(i); });
    }
    m_txtPagina = new QLineEdit("0 ", m_fraBotones);
    m_txtPagina->setObjectName("txtPagina");
    m_txtPagina->setAlignment(Qt::AlignCenter);
    m_txtPagina->setGeometry(px(930), px(60), px(1875), px(360));
    m_txtPagina->installEventFilter(this);
    connect(m_txtPagina, &QLineEdit::returnPressed, this, [this] { txtPagina_Intro(); });

    m_picMover = new QWidget(central);
    m_picMover->setObjectName("picMover");
    m_picMover->resize(px(915), px(915));
    const struct {
        int index, x, y;
        const char* tag;
        const char* text;
    } arrows[] = {{0, 45, 300, "IZ", "<"}, {1, 300, 45, "AR", "^"}, {2, 560, 300, "DE", ">"},
                  {3, 300, 560, "AB", "v"}, {4, 300, 300, "CE", "o"}};
    for (const auto& a : arrows) {
        QToolButton* b = boton(m_picMover, QString("imgMover(%1)").arg(a.index), a.text, a.x, a.y, 270, 270);
        b->setProperty("ttt", a.index == 4 ? "CENTRAR" : "MOVER");
        connect(b, &QToolButton::clicked, this, [this, tag = std::string(a.tag)] { MoverPagina(tag); });
    }
    auto* picArriba = new QWidget(central);
    picArriba->setObjectName("picArriba");
    picArriba->hide();
    m_lblNumHoja = new QLabel(picArriba);
    m_lblNumHoja->setObjectName("lblNumHoja");
    m_lblDescripcionHoja = new QLabel(picArriba);
    m_lblDescripcionHoja->setObjectName("lblDescripcionHoja");
    // Comes last: it only resets state, and the first page waits for the first showing.
    Form_Load();
}

F_DOC_XUQ::~F_DOC_XUQ() = default;

std::shared_ptr<clsGesMSG> F_DOC_XUQ::objGesMensajes() const
{
    // Null while no manager is set or the manager has no objPI; strMensaje relies on that to fall
    // back.
    return objGesDoc && objGesDoc->objPI ? objGesDoc->objPI->objGesMensajes() : nullptr;
}

// Without a message source the code itself is returned, so captions and boxes still show something
// that can be recognised.
std::string F_DOC_XUQ::strMensaje(const char* p_strCodigo) const
{
    const auto messages = objGesMensajes();
    return messages ? messages->strMensaje(p_strCodigo) : std::string(p_strCodigo);
}

void F_DOC_XUQ::Form_Load()
{
    booActivo = true;
    m_lngPaginaMostrada = 0;
    // Arms Form_Activate, which clears it again, so captions and the first page are loaded on the
    // first showing only.
    m_booPrimeraActivacion = true;
}

// Runs at each showing but works once. A document opened beforehand with p_booMostrar false gets
// its first page drawn here.
void F_DOC_XUQ::Form_Activate()
{
    if (!m_booPrimeraActivacion) return;
    m_booPrimeraActivacion = false;
    platform::guarded("Form_Activate", [&] {
        setWindowTitle(QString::fromStdString(strMensaje("VISOR_IMPRESOS")));
        for (QAction* action : m_toolbar->actions()) {
            const std::string key = action->data().toString().toStdString();
            action->setToolTip(QString::fromStdString(strMensaje(("TLB_" + key).c_str())));
            action->setText(QString::fromStdString(strMensaje(("TLB_CAP_" + key).c_str())));
        }
        // Finds every descendant carrying a "ttt" code, so a new button needs only that property
        // to get its translated tooltip.
        for (QWidget* w : findChildren<QWidget*>())
            if (w->property("ttt").isValid())
                w->setToolTip(QString::fromStdString(strMensaje(w->property("ttt").toString().toUtf8().constData())));
    });
    CargarPagina(1, true);
}

void F_DOC_XUQ::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    Form_Activate();
}

// The document position counts from 1 and 0 means none is open, hence the subtraction. Callers
// have to expect null; those that hold the returned pointer keep the document alive even if the
// list is replaced meanwhile.
std::shared_ptr<packed::clsDocXUQ> F_DOC_XUQ::objDocXUQ() const
{
    if (!m_colDocumentos || m_lngDocumento < 1 || m_lngDocumento > static_cast<std::int32_t>(m_colDocumentos->size()))
        return nullptr;
    return m_colDocumentos->at(static_cast<std::size_t>(m_lngDocumento - 1));
}

std::int32_t F_DOC_XUQ::lngTotalPaginas() const
{
    const auto doc = objDocXUQ();
    return doc ? static_cast<std::int32_t>(doc->colPaginas.size()) : 0;
}

QWidget* F_DOC_XUQ::picPagina() const { return m_picPagina; }

void F_DOC_XUQ::MostrarNumeroPagina()
{
    m_txtPagina->setText(QString("%1 / %2").arg(m_lngPaginaMostrada).arg(lngTotalPaginas()));
}

// Result in twips. With an area 1000 pixels wide and a page of 794 it is 206 * 15 / 2 = 1545. A
// page wider than the area starts at 0, so that its left edge stays visible.
std::int32_t F_DOC_XUQ::lngLeftCentrado() const
{
    const std::int32_t left = (m_picFondo->width() - m_picPagina->width()) * kTwips / 2;
    return left < 0 ? 0 : left;
}

// The place is kept in twips and the widget moved in pixels. Moves go through here so that the pad
// and the mouse both continue from the same m_lngLeft and m_lngTop.
void F_DOC_XUQ::ColocarPagina(std::int32_t p_lngLeft, std::int32_t p_lngTop)
{
    m_lngLeft = p_lngLeft;
    m_lngTop = p_lngTop;
    m_picPagina->move(px(p_lngLeft), px(p_lngTop));
}

// Draws page p_lngPagina, counted from 1. A number out of range brings a message and leaves the
// number of the page shown unchanged. With p_booCentrar false the page keeps the place the user
// moved it to, which is what paging wants.
void F_DOC_XUQ::CargarPagina(std::int32_t p_lngPagina, bool p_booCentrar)
{
    // A second call while a page is being loaded is dropped. closeEvent reads the same flag and
    // refuses to close meanwhile, so the document can't vanish under the drawing.
    if (m_booCargandoPagina) return;
    m_booCargandoPagina = true;
    platform::guarded("CargarPagina", [&] {
        // The paging buttons start disabled and are enabled again below according to the page
        // reached; only the search button stays available.
        for (QToolButton* b : m_cmdPaginacion)
            if (b) b->setEnabled(false);
        m_cmdPaginacion[6]->setEnabled(true);
        m_txtPagina->setEnabled(false);
        const auto doc = objDocXUQ();
        // Ends this block before the document is used. The total is then 0, so the range test
        // below also rejects any page.
        if (!doc) throw platform::Failure("Variable de objeto o bloque With no establecido", 91);
        setWindowTitle(QString::fromStdString(doc->strArchivo));
    });
    const std::int32_t total = lngTotalPaginas();
    if (p_lngPagina < 1 || p_lngPagina > total) {
        platform::MsgBox(runtime::replaceAll(strMensaje("VISOR_PAGINA_NO_CARGA"), "%1", std::to_string(p_lngPagina)),
                         platform::vb::Information);
    } else {
        platform::guarded("CargarPagina", [&] {
            m_lngPaginaMostrada = p_lngPagina;
            MostrarNumeroPagina();
            const auto doc = objDocXUQ();
            const printengine::PaginaAlmacenada& page = doc->colPaginas.at(static_cast<std::size_t>(p_lngPagina - 1));
            if (page.PROPIEDADES) {
                m_lblNumHoja->setText(QString::fromStdString(printengine::B_FUN_IMAGEN::strPropiedadObjeto(*page.PROPIEDADES, "NUM_HOJA")));
                m_lblDescripcionHoja->setText(
                    QString::fromStdString(printengine::B_FUN_IMAGEN::strPropiedadObjeto(*page.PROPIEDADES, "DESCRIPCION")));
            }
            QApplication::setOverrideCursor(Qt::WaitCursor);
            QImage image;
            const printengine::PropertyCollection none;
            printengineui::booCargarImpresoEnImagen(image, doc->colPropiedades ? *doc->colPropiedades : none, page,
                                                    strBiblioteca());
            m_picPagina->setPixmap(QPixmap::fromImage(image));
            m_picPagina->resize(image.size());
            QApplication::restoreOverrideCursor();
            // On page 1 of 3 only "next" and "last" come on, on page 3 only "first" and
            // "previous". A document of a single page leaves all four off.
            if (total > 1) {
                const bool first = p_lngPagina == 1;
                const bool last = p_lngPagina == total;
                m_cmdPaginacion[0]->setEnabled(!first);
                m_cmdPaginacion[1]->setEnabled(!first);
                m_cmdPaginacion[2]->setEnabled(!last);
                m_cmdPaginacion[3]->setEnabled(!last);
            }
            m_cmdPaginacion[4]->setEnabled(true);
        });
    }
    m_txtPagina->setEnabled(true);
    // 300 twips leave 20 pixels above a freshly centred page.
    if (p_booCentrar) ColocarPagina(lngLeftCentrado(), 300);
    if (objDocXUQ()) m_picPagina->show();
    m_booCargandoPagina = false;
}

// Indexes 0 to 3 work out a target page and share the limits below; 4 and 6 start their own
// command and return before them.
void F_DOC_XUQ::cmdPaginacion_Click(int p_intIndice)
{
    platform::guarded("", [&] {
        std::int32_t page = 0;
        switch (p_intIndice) {
        case 0: page = 1; break;
        case 1: page = m_lngPaginaMostrada - 1; break;
        case 2: page = m_lngPaginaMostrada + 1; break;
        case 3: page = lngTotalPaginas(); break;
        case 4: ImprimirBorradores(); return;
        case 6: BuscarPagina(); return;
        default: return;
        }
        // The upper limit goes first and the lower one last, so the target is at least 1 even
        // without pages: a total of 0 first brings it to 0, then to 1, and CargarPagina reports
        // that page as not loadable.
        if (page > 0 && page > lngTotalPaginas()) page = lngTotalPaginas();
        if (page <= 0) page = 1;
        CargarPagina(page, false);
    });
}

// Enter without editing also works, because "3 / 12" reads as 3. A number outside the document is
// ignored without a message, and the box gets its proper text back when it loses the focus.
void F_DOC_XUQ::txtPagina_Intro()
{
    const std::int32_t page = numeroDe(m_txtPagina->text().toStdString());
    if (page >= 1 && page <= lngTotalPaginas()) CargarPagina(page, false);
}

void F_DOC_XUQ::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)) {
        // The enabled state of the matching button serves as the limit test, so Page Up does
        // nothing on the first page nor Page Down on the last.
        const int index = event->key() == Qt::Key_PageUp ? 1 : 2;
        if (m_cmdPaginacion[index]->isEnabled()) cmdPaginacion_Click(index);
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool F_DOC_XUQ::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtPagina) {
        // Queued so that it runs after the box has finished its own handling of the event; a
        // selection made at once could be undone by the mouse click that gave the focus.
        if (event->type() == QEvent::FocusIn) QMetaObject::invokeMethod(m_txtPagina, "selectAll", Qt::QueuedConnection);
        if (event->type() == QEvent::FocusOut && m_lngPaginaMostrada > 0) MostrarNumeroPagina();
    } else if (watched == m_picPagina && (event->type() == QEvent::MouseButtonPress ||
                                          event->type() == QEvent::MouseMove ||
                                          event->type() == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress) {
            m_booArrastrando = mouse->button() == Qt::LeftButton;
            m_puntoAgarre = mouse->position().toPoint();
            if (m_booArrastrando) QApplication::setOverrideCursor(Qt::ClosedHandCursor);
        } else if (event->type() == QEvent::MouseMove && m_booArrastrando && (mouse->buttons() & Qt::LeftButton)) {
            // Positions are relative to the label, which moves along with the pointer, so the grab
            // point stays valid for the whole drag. Grabbed at x = 100 and now at 110, the page
            // moves 10 pixels, or 150 twips, and the pointer is over x = 100 again.
            const QPoint delta = mouse->position().toPoint() - m_puntoAgarre;
            if (!delta.isNull()) ColocarPagina(m_lngLeft + delta.x() * kTwips, m_lngTop + delta.y() * kTwips);
        } else if (event->type() == QEvent::MouseButtonRelease && m_booArrastrando) {
            m_booArrastrando = false;
            QApplication::restoreOverrideCursor();
        }
    }
    // The events are watched, not consumed: the box and the label still receive them.
    return QMainWindow::eventFilter(watched, event);
}

// The arrows move the view, so the page goes the opposite way: "IZ" pushes it 100 pixels to the
// right to uncover its left side. "CE" centres it across and puts it at the very top, as 10 twips
// come to 0 pixels.
void F_DOC_XUQ::MoverPagina(const std::string& p_strEtiqueta)
{
    const std::string tag = runtime::trimUpper(p_strEtiqueta);
    if (tag == "IZ") ColocarPagina(m_lngLeft + kPaso, m_lngTop);
    if (tag == "DE") ColocarPagina(m_lngLeft - kPaso, m_lngTop);
    if (tag == "AR") ColocarPagina(m_lngLeft, m_lngTop + kPaso);
    if (tag == "AB") ColocarPagina(m_lngLeft, m_lngTop - kPaso);
    if (tag == "CE") ColocarPagina(lngLeftCentrado(), 10);
}

// Qt holds back the resize event of a hidden window until it is shown, so the resize at the start
// of the constructor does not get here before the central widget exists.
void F_DOC_XUQ::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    QWidget* area = centralWidget();
    const int w = area->width();
    const int h = area->height();
    // The lowest 600 twips, 40 pixels, are kept free for the button strip, which starts 35 pixels
    // above the bottom edge. The pad sits in the right corner just above that band. The zero
    // limits keep small windows from giving negative sizes or places.
    m_picFondo->setGeometry(0, 0, w, std::max(0, h - px(600)));
    const int left = std::max(0, (w - m_fraBotones->width()) / 2);
    m_fraBotones->move(left, std::max(0, h - px(525)));
    m_picMover->move(std::max(0, w - m_picMover->width()), std::max(0, h - m_picMover->height() - px(600)));
}

// False records the state of each descendant widget and disables it; true puts those states back,
// so a button that was off before stays off. Calls have to alternate: a second false would record
// everything as disabled. The list holds plain pointers, so the recorded widgets must live until
// the restoring call.
void F_DOC_XUQ::HabilitarControles(bool p_booHabilitar)
{
    if (!p_booHabilitar) {
        const QList<QWidget*> children = findChildren<QWidget*>();
        m_guardados.assign(children.begin(), children.end());
        m_estados.clear();
        for (QWidget* w : m_guardados) {
            // Its own state: isEnabled() is false under a parent disabled just before.
            m_estados.push_back(w->isEnabledTo(w->parentWidget()));
            w->setEnabled(false);
        }
        return;
    }
    for (std::size_t i = 0; i < m_guardados.size(); ++i) m_guardados[i]->setEnabled(m_estados[i]);
}

// A page without properties still adds an empty entry, so that position i in the list remains page
// i + 1 of the document.
printengine::IndicePaginas F_DOC_XUQ::colPropiedadesPaginas() const
{
    printengine::IndicePaginas pages;
    if (const auto doc = objDocXUQ())
        for (const auto& page : doc->colPaginas)
            pages.push_back(page.PROPIEDADES ? *page.PROPIEDADES : printengine::PropertyCollection());
    return pages;
}

void F_DOC_XUQ::BuscarPagina()
{
    if (!objDocXUQ()) return;
    const printengine::IndicePaginas pages = colPropiedadesPaginas();
    F_LISTA_PAGINAS list(this);
    list.objGesMensajes = objGesMensajes();
    list.lngPaginaSeleccionada = m_lngPaginaMostrada;
    // The list gets the address only, so pages is declared first and outlives the dialog.
    list.colPaginas = &pages;
    list.strTituloAlternativo = strMensaje("SELECCIONAR_PAG");
    list.exec();
    if (list.booAceptar) CargarPagina(list.lngPaginaSeleccionada, false);
}

void F_DOC_XUQ::ImprimirBorradores()
{
    F_OPCIMP dialog(this);
    dialog.objGestorMensajes = objGesMensajes();
    dialog.lngPaginaMin = 1;
    dialog.lngPaginaMax = lngTotalPaginas();
    dialog.lngPaginaActual = m_lngPaginaMostrada;
    dialog.strImpresora = strImpresora;
    const printengine::IndicePaginas pages = colPropiedadesPaginas();
    // Lets the print dialog ask for a choice of pages while it is open. On cancel the chosen
    // vector is left untouched and false goes back. Capturing pages by reference is sound because
    // the dialog's exec() ends before this method does.
    dialog.colPaginasDocumento = [this, &pages](std::vector<std::int32_t>& chosen) {
        F_LISTA_PAGINAS chooser(this);
        chooser.objGesMensajes = objGesMensajes();
        chooser.booModoSeleccion = true;
        chooser.colPaginas = &pages;
        chooser.exec();
        if (chooser.booAceptar) chosen = chooser.colPaginasSeleccionadas;
        return chooser.booAceptar;
    };
    dialog.exec();
    if (!dialog.booAceptar) return;
    // Kept for the next time, when the dialog proposes the same printer again.
    strImpresora = dialog.strImpresora;
    ImprimirPaginas(dialog.colPaginas, dialog.lngCopias);
}

// Page numbers count from 1. Two copies of pages 1 and 3 come out as 1, 3, 1, 3. The controls are
// off during printing and recover their earlier states afterwards.
void F_DOC_XUQ::ImprimirPaginas(const std::vector<std::int32_t>& p_colPaginas, std::int32_t p_lngCopias)
{
    const auto doc = objDocXUQ();
    if (!doc) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    HabilitarControles(false);
    platform::guarded("", [&] {
        const printengine::PropertyCollection none;
        for (std::int32_t copy = 1; copy <= p_lngCopias; ++copy)
            for (const std::int32_t page : p_colPaginas)
                imprimirPagina(doc->colPropiedades ? *doc->colPropiedades : none,
                               doc->colPaginas.at(static_cast<std::size_t>(page - 1)), strImpresora);
    });
    HabilitarControles(true);
    QApplication::restoreOverrideCursor();
}

// Asks for a target file, has the document written there and then opens the result, so the viewer
// goes on with the file just saved. Nothing is written if the choice is cancelled or the user does
// not agree to replace an existing file.
void F_DOC_XUQ::Guardar()
{
    const auto doc = objDocXUQ();
    if (!doc || !objGesDoc) return;
    platform::FileChoiceRequest request;
    request.initialFolder = strCarpetaGuardar();
    request.filters = filtros(strMensaje("VISOR_FILTRO_GUARDAR"));
    request.forSaving = true;
    std::string path;
    if (!platform::userInterface().chooseFile(request, path) || path.empty()) return;
    if (QLG_FIC::booExisteFichero(path) &&
        platform::MsgBox(strMensaje("ARCHIVO_EXISTENTE"), platform::vb::YesNo | platform::vb::Question) != platform::vb::Yes)
        return;
    strCarpetaGuardar(QLG_FIC::strExtraerRuta(path, false));
    HabilitarControles(false);
    bool saved = false;
    platform::quietly([&] { saved = doc->booGuardar(path, *objGesDoc); });
    // Has to come before the reopening, because booAbrirDocumento disables and restores the
    // controls itself and would otherwise record them all as disabled.
    HabilitarControles(true);
    if (saved) booAbrirDocumento(path, true);
}

// An empty name brings up the file dialog. The current document is replaced only after the file
// has loaded and a valid choice was made, so a failed or cancelled opening leaves the old one in
// place and returns false. With p_booMostrar false no page is drawn; that suits a window not yet
// shown, whose first activation draws it.
bool F_DOC_XUQ::booAbrirDocumento(const std::string& p_strArchivo, bool p_booMostrar)
{
    bool result = false;
    platform::quietly([&] {
        std::string path = p_strArchivo;
        if (path.empty()) {
            platform::FileChoiceRequest request;
            request.initialFolder = strCarpetaAbrir();
            request.filters = filtros(strMensaje("VISOR_FILTRO_ABRIR"));
            if (!platform::userInterface().chooseFile(request, path) || path.empty()) return;
        }
        strCarpetaAbrir(QLG_FIC::strExtraerRuta(path, false));
        if (p_booMostrar) HabilitarControles(false);
        std::shared_ptr<packed::Documentos> docs;
        const bool loaded = objGesDoc && objGesDoc->booCargar(path, docs);
        if (!loaded) platform::MsgBox(strMensaje("ERROR_CARGA") + "\r\n" + path, platform::vb::Information);
        if (p_booMostrar) HabilitarControles(true);
        if (!loaded) return;
        std::int32_t chosen = 1;
        if (!docs || docs->empty()) {
            platform::MsgBox(strMensaje("VISOR_SIN_DOCUMENTOS"), platform::vb::Information);
            return;
        }
        const auto count = static_cast<std::int32_t>(docs->size());
        if (count > 1) {
            const std::string prompt = runtime::replaceAll(
                runtime::replaceAll(strMensaje("VISOR_ELEGIR_DOCUMENTO"), "%1", std::to_string(count)), "%2",
                std::to_string(count));
            // An answer with no leading number reads as 0 and is turned down by the range test,
            // just like a number above the count.
            chosen = numeroDe(platform::InputBox(prompt, strMensaje("VISOR_ABRIR_DOCUMENTO")));
            if (chosen < 1 || chosen > count) return;
        }
        m_colDocumentos = docs;
        m_lngDocumento = chosen;
        // The name is stored in the document because CargarPagina takes the window title from it.
        objDocXUQ()->strArchivo = path;
        if (p_booMostrar) CargarPagina(1, true);
        result = true;
    });
    return result;
}

// The folders the dialogs propose are kept in the settings file while they
// exist. The system proposed "C:\" otherwise; here the user's home folder.
std::string F_DOC_XUQ::strCarpeta(const char* p_strClave) const
{
    const std::string value = platform::IniFile::readString(strArchivoINI(), "Opciones", p_strClave, "");
    return !value.empty() && QLG_FIC::booExisteCarpeta(value) ? value : QDir::homePath().toStdString();
}

// Stores the folder only if a settings file is named and the folder exists; otherwise the earlier
// entry stays.
void F_DOC_XUQ::strCarpeta(const char* p_strClave, const std::string& p_strCarpeta)
{
    if (!strArchivoINI().empty() && QLG_FIC::booExisteCarpeta(p_strCarpeta))
        platform::IniFile::writeString(strArchivoINI(), "Opciones", p_strClave, p_strCarpeta);
}

std::string F_DOC_XUQ::strCarpetaGuardar() const { return strCarpeta("CarpetaGuardar"); }
void F_DOC_XUQ::strCarpetaGuardar(const std::string& p_strCarpeta) { strCarpeta("CarpetaGuardar", p_strCarpeta); }
std::string F_DOC_XUQ::strCarpetaAbrir() const { return strCarpeta("CarpetaAbrir"); }
void F_DOC_XUQ::strCarpetaAbrir(const std::string& p_strCarpeta) { strCarpeta("CarpetaAbrir", p_strCarpeta); }

// The keys are those given to the actions in the constructor; an unknown key does nothing.
void F_DOC_XUQ::Toolbar_Click(const std::string& p_strClave)
{
    platform::guarded("Toolbar1_ButtonClick", [&] {
        if (p_strClave == "ABRIR") booAbrirDocumento("", true);
        if (p_strClave == "GUARDAR") Guardar();
        if (p_strClave == "BUSCAR") BuscarPagina();
        if (p_strClave == "IMPRIMIR") ImprimirBorradores();
        if (p_strClave == "SALIR") close();
    });
}

// Refused while a page is being loaded. Otherwise the documents and the manager are let go and
// booActivo is cleared before cerrado is emitted, so whoever waits on the signal finds the viewer
// already finished.
void F_DOC_XUQ::closeEvent(QCloseEvent* event)
{
    if (m_booCargandoPagina) {
        event->ignore();
        return;
    }
    m_colDocumentos.reset();
    objGesDoc = nullptr;
    booActivo = false;
    event->accept();
    emit cerrado();
}

// ---- the status window of a retrieval --------------------------------------

namespace {

class VentanaFTP : public packed::VentanaEstadoFTP {
public:
    VentanaFTP()
    {
        m_window.setObjectName("F_FTP");
        m_window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        // Without a frame of its own the strip would melt into a white window behind.
        m_window.setStyleSheet("QFrame#F_FTP { border: 1px solid palette(shadow); }");
        // At least 25 pixels high, more if the font needs it with 10 pixels of margin.
        const int alto = std::max(px(375), m_window.fontMetrics().height() + 10);
        m_window.resize(px(5850), alto);
        auto* icono = new QLabel(&m_window);
        icono->setObjectName("imgFTP");
        icono->setPixmap(m_window.style()->standardIcon(QStyle::SP_ArrowDown).pixmap(16, 16));
        icono->setGeometry(px(120), (alto - 16) / 2, 16, 16);
        m_label = new QLabel(&m_window);
        m_label->setObjectName("lblMensaje");
        // The label takes what the icon leaves: 390 - 34 - 6 = 350 pixels, starting at pixel 34.
        // MostrarMensaje shortens its texts to this width.
        m_label->setGeometry(px(510), 1, m_window.width() - px(510) - 6, alto - 2);
    }
    void Mostrar() override
    {
        if (QScreen* screen = QApplication::primaryScreen())
            m_window.move(screen->geometry().center() - m_window.rect().center());
        m_window.show();
        // The strip is shown in the middle of work that does not return to the event loop by
        // itself, so pending events are handled here to get it painted.
        QApplication::processEvents();
    }
    void MostrarMensaje(const std::string& text) override
    {
        // Long folder or file names lose their middle, not their end.
        const QString full = QString::fromStdString(text);
        m_label->setText(m_label->fontMetrics().elidedText(full, Qt::ElideMiddle, m_label->width()));
        // The tooltip keeps the complete text that the label may show shortened.
        m_label->setToolTip(full);
        m_label->repaint();
        QApplication::processEvents();
    }
    void MostrarProceso() override { QApplication::processEvents(); }
    void Descargar() override { m_window.hide(); }

private:
    QFrame m_window;
    QLabel* m_label = nullptr;
};

}  // namespace

// Has to run before the manager is asked for a preview or a retrieval is to show its status, since
// it registers the functions that create both windows.
void installPackedUi()
{
    packed::instalarVentanaEstadoFTP([] { return std::make_unique<VentanaFTP>(); });
    packed::clsGesDocXUQ::instalarVisor([](packed::clsGesDocXUQ& manager, const std::string& document,
                                           const std::string& blank) {
        F_DOC_XUQ viewer;
        viewer.objGesDoc = &manager;
        // The blank document is tried only if the wanted one could not be opened. Neither call
        // draws anything, as the window is not visible yet.
        if (!viewer.booAbrirDocumento(document, false)) viewer.booAbrirDocumento(blank, false);
        QEventLoop wait;
        // Connected before the window is shown, so that no closing is missed. The viewer is a
        // local object and is destroyed once the wait is over.
        QObject::connect(&viewer, &F_DOC_XUQ::cerrado, &wait, &QEventLoop::quit);
        viewer.showMaximized();
        // If the window was closed while being shown, its signal has already gone by and the loop
        // would never be told to quit; the flag avoids that wait.
        if (viewer.booActivo) wait.exec();
    });
}

}  // namespace packedui
