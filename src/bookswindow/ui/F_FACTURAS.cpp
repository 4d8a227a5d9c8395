// The books window. Each panel's list is set up the first time the panel is
// shown and queried only then, so opening a return costs one query of the
// first book. Every command works on the current panel; a paste inserts the
// whole record copied, with every column of its table, and makes room for it
// in the same transaction.
#include "bookswindow/ui/F_FACTURAS.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTreeView>

#include <optional>

#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "base/ui/ControlNames.h"
#include "books/B_LISTAS.h"
#include "books/BookServices.h"
#include "books/FilasGuardadas.h"
#include "books/TQ340_MAIN.h"
#include "books/clsFactura.h"
#include "books/clsGestorLibros.h"
#include "books/clsLibroFacturas.h"
#include "listings/ui/F_LISTADOS.h"
#include "bookswindow/ui/BooksWindowSeams.h"
#include "bookswindow/ui/F_CAMB_NUM.h"
#include "bookswindow/ui/ShellServices.h"
#include "bookswindow/ui/clsLongListView.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"
#include "runtime/SystemTexts.h"

namespace {

constexpr const char* Pantalla = "F_FACTURAS";
constexpr const char* TituloConsejo = "Ardenako Kontseilua";
const QColor Fondo(0xE0, 0xE0, 0xE0);
const QColor Botonera(0xC0, 0xC0, 0xC0);
const QColor AzulOscuro(0x00, 0x00, 0x80);

// A missing key and a key holding empty text both come back as "", so callers cannot tell the two
// apart and treat either as not there.
std::string itemText(const runtime::Collection& c, const char* key)
{
    const runtime::Variant* item = c.find(key);
    return item ? QLG_BAS::valueText(*item) : std::string();
}

// Null when the key is missing; callers test the result before they use it.
runtime::CollectionPtr itemCollection(const runtime::Collection& c, const char* key)
{
    runtime::CollectionPtr out;
    if (const runtime::Variant* item = c.find(key)) item->tryGetCollection(out);
    return out;
}

// The parent widget owns the frame, as Qt does with any child, so nobody here deletes it.
QFrame* frame(QWidget* parent, const char* name, const QColor& colour)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::NoFrame);
    baseui::setBackColour(f, colour);
    return f;
}

// Design twips inside a parent of design size, scaled to the parent's size
// where the control follows it.
void place(QWidget* w, int left, int top, int width, int height) { baseui::setTwipsGeometry(w, left, top, width, height); }

// A property of an object instance (the declarant's and the return's data
// are instances themselves); "" or 0 when it is not there.
std::string valueOf(const runtime::Collection& instancia, const char* propiedad)
{
    return itemText(instancia, propiedad);
}

// The parsed number is narrowed to 32 bits, which is enough for the years and record numbers read
// through it; a missing or empty property goes through the same text conversion.
std::int32_t longOf(const runtime::Collection& instancia, const char* propiedad)
{
    return static_cast<std::int32_t>(bookswindow::lngValorTexto(valueOf(instancia, propiedad)));
}

// While the window validates or files its return, it stays the one in front
// of the main window's others: the run's own windows come and go over it and
// give the activation back to whichever window Qt picks, and a list behind
// must not end up covering the return being filed. Put back, queued, each
// time another child window becomes the active one, and once more at the end.
class EnPrimerPlano {
public:
    // Walks up the parents to the nearest MDI child window. When the books window is not inside an
    // MDI area m_area stays null, nothing is connected and the object does nothing for its whole
    // life.
    explicit EnPrimerPlano(QWidget& p_Ventana)
    {
        for (QWidget* w = p_Ventana.parentWidget(); w && !m_sub; w = w->parentWidget())
            m_sub = qobject_cast<QMdiSubWindow*>(w);
        m_area = m_sub ? m_sub->mdiArea() : nullptr;
        if (!m_area) return;
        // The lambdas take copies of these guarded pointers instead of this: a queued call can run
        // after the guard object is gone, and then finds either the living widgets or null.
        const QPointer<QMdiSubWindow> sub = m_sub;
        const QPointer<QMdiArea> area = m_area;
        m_conexion = QObject::connect(m_area, &QMdiArea::subWindowActivated, m_sub, [sub, area](QMdiSubWindow* other) {
            // Qt sends this signal with null when no child window is left active; there is nothing
            // to push back then, nor when the window in front is already the right one.
            if (!other || other == sub) return;
            // Queued because the signal comes from the middle of the area's own change of active
            // window; activating another one there would start a second change inside the first.
            QMetaObject::invokeMethod(
                sub, [sub, area] { Traer(area, sub); }, Qt::QueuedConnection);
        });
    }
    ~EnPrimerPlano()
    {
        // Disconnected before the last call, so that windows the user activates after the run are
        // no longer answered by pulling this one forward.
        QObject::disconnect(m_conexion);
        Traer(m_area, m_sub);
    }
    // A copy would bring the window to the front a second time, at whatever moment the copy died.
    EnPrimerPlano(const EnPrimerPlano&) = delete;
    EnPrimerPlano& operator=(const EnPrimerPlano&) = delete;

private:
    // Leaves the area alone when the window is already active, so no needless activation is
    // signalled.
    static void Traer(QMdiArea* p_Area, QMdiSubWindow* p_Sub)
    {
        if (p_Area && p_Sub && p_Area->activeSubWindow() != p_Sub) p_Area->setActiveSubWindow(p_Sub);
    }

    // Guarded pointers, since the run processes events and the child window or its area may be
    // destroyed meanwhile; the destructor then finds null and does nothing.
    QPointer<QMdiSubWindow> m_sub;
    QPointer<QMdiArea> m_area;
    QMetaObject::Connection m_conexion;
};

}  // namespace

// The book database calls its controller through a shared reference; the
// window lends it one that forwards while the window is the controller.
class ProgressForwarder : public books::ProgressReceiver {
public:
    explicit ProgressForwarder(F_FACTURAS* window) : m_window(window) {}
    void MensajeProceso(const std::string& p_strTexto) override
    {
        // Null once the window has been destroyed: whoever still holds the forwarder may go on
        // reporting progress and the text is dropped.
        if (m_window) m_window->MensajeProceso(p_strTexto);
    }
    // Not owned. The window's destructor clears it, because the book database shares this object
    // and may hold it longer than the window lives.
    F_FACTURAS* m_window;
};

// The forwarder is made here and not with the book, so the destructor can reach through m_progreso
// without testing it, even if the window was never shown.
F_FACTURAS::F_FACTURAS(QWidget* parent) : QWidget(parent)
{
    setObjectName(Pantalla);
    m_progreso = std::make_shared<ProgressForwarder>(this);
    build();
}

// Takes things down in order of dependence: settings are saved while the lists exist, the
// forwarder is cut off from the window, the lists go before the database they were given, and the
// database is closed last. The tree views and scroll bars go later still, with the QWidget base.
F_FACTURAS::~F_FACTURAS()
{
    platform::quietly([&] {
        // A window destroyed by its parent gets no close event, so the closing work is done here
        // unless closeEvent has already done it.
        if (!m_booCerrado) booCerrar();
    });
    m_progreso->m_window = nullptr;
    // Each list works on the connection obtained from objLF, and on a tree view of this window, so
    // it must be gone before either of them.
    for (Apartado& a : m_apartados) a.lista.reset();
    platform::quietly([&] {
        if (objLF) objLF->Cerrar();
    });
    objLF.reset();
}

// ---- layout ------------------------------------------------------------------

void F_FACTURAS::build()
{
    // Creates the controls once, with the sizes that never change; whatever depends on the
    // window's size is left to Distribuir, which has to run last because it places every frame,
    // the status bar and the close button.
    setWindowTitle(QString());
    setFont(baseui::formFont(8.25));
    resize(baseui::pixels(10995), baseui::pixels(6360));
    baseui::setBackColour(this, Qt::white);

    m_fraTipoLibro = frame(this, "fraTipoLibro", Qt::white);
    m_imgXUQ = new QLabel(m_fraTipoLibro);
    m_imgXUQ->setObjectName(baseui::controlObjectName("imgXUQ", 0));
    m_imgXUQ->setPixmap(style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(24, 24));
    place(m_imgXUQ, 30, 60, 420, 495);
    m_imgIGIC = new QLabel(QStringLiteral("IGIC"), m_fraTipoLibro);
    m_imgIGIC->setObjectName(baseui::controlObjectName("imgIGIC", 0));
    m_imgIGIC->setToolTip(QStringLiteral("IGIC"));
    m_imgIGIC->setFont(baseui::formFont(7, true));
    m_imgIGIC->setAlignment(Qt::AlignCenter);
    // The IGIC badge and the other picture share the same corner; MostrarApartado shows exactly
    // one of them according to the panel's book.
    m_imgIGIC->hide();
    place(m_imgIGIC, 30, 30, 420, 480);

    // Entry 0 is a filler, so that a tab's number, 1 to 4, is also its index here and in m_lbl and
    // m_fraAptdo.
    static const char* tabs[] = {"", "Facturas Emitidas _", "Facturas Recibidas _", "Bienes de Inversión _",
                                 "Operaciones Intracomunitarias _"};
    for (int t = 1; t <= 4; ++t) {
        m_fraAptdo[t] = frame(this, "", Qt::white);
        m_fraAptdo[t]->setObjectName(baseui::controlObjectName("FraAptdo", t));
        m_lbl[t] = new QLabel(QString::fromUtf8(tabs[t]), m_fraAptdo[t]);
        m_lbl[t]->setObjectName(baseui::controlObjectName("lbl", t));
        m_lbl[t]->setWordWrap(true);
        m_lbl[t]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_lbl[t]->setCursor(Qt::PointingHandCursor);
        QPalette palette = m_lbl[t]->palette();
        palette.setColor(QPalette::WindowText, AzulOscuro);
        m_lbl[t]->setPalette(palette);
        // A QLabel has no click signal; eventFilter turns the release of a mouse button over it
        // into lbl_Click.
        m_lbl[t]->installEventFilter(this);
    }

    m_fraCabecera = frame(this, "fraCabecera", Qt::white);
    static const char* options[] = {"Libros Generales _", "Libros IGIC _"};
    for (int i = 0; i < 2; ++i) {
        m_optLibro[i] = new QRadioButton(QString::fromUtf8(options[i]), m_fraCabecera);
        m_optLibro[i]->setObjectName(baseui::controlObjectName("optLibro", i));
        place(m_optLibro[i], 45, i == 0 ? 60 : 300, 1935, 240);
        // The signal is clicked and not toggled: clicked comes only from the user, so the
        // setChecked calls in MostrarApartado do not come back as a request to change book.
        connect(m_optLibro[i], &QRadioButton::clicked, this, [this, i] { optLibro_Click(i); });
    }
    m_optLibro[0]->setChecked(true);

    m_fraFondo = frame(this, "fraFondo", Fondo);
    m_fraBotonera = frame(m_fraFondo, "fraBotonera", Botonera);

    struct ButtonDesign {
        int index;
        int left;
        int width;
        const char* caption;
        QStyle::StandardPixmap picture;
    };
    // The first number is the slot in m_cmd and the case cmd_Click switches on; the rows are in
    // the order seen on the bar, hence 6 before 5. Slot 10 is not here because the close button
    // sits in the header. A null caption means the button shows its picture instead.
    const ButtonDesign buttons[] = {
        {0, 90, 405, nullptr, QStyle::SP_FileIcon},
        {1, 480, 405, nullptr, QStyle::SP_DialogOpenButton},
        {2, 870, 405, nullptr, QStyle::SP_TrashIcon},
        {6, 1395, 405, nullptr, QStyle::SP_FileDialogDetailedView},
        {5, 1785, 405, nullptr, QStyle::SP_FileDialogContentsView},
        {11, 2280, 405, nullptr, QStyle::SP_FileDialogInfoView},
        {3, 2760, 405, nullptr, QStyle::SP_MediaSkipBackward},
        {4, 3150, 405, nullptr, QStyle::SP_MediaSkipForward},
        {12, 3660, 405, nullptr, QStyle::SP_BrowserReload},
        {7, 4155, 405, nullptr, QStyle::SP_DialogSaveButton},
        {9, 4545, 405, nullptr, QStyle::SP_DriveNetIcon},
        {8, 5010, 1170, "&Cancelar", QStyle::SP_CustomBase},
        {13, 6210, 1170, "&Importar _", QStyle::SP_CustomBase},
        {14, 7380, 1170, "&Listados _", QStyle::SP_CustomBase},
        {15, 8550, 1440, "&Errores _", QStyle::SP_CustomBase},
    };
    for (const ButtonDesign& b : buttons) {
        auto* button = new QPushButton(m_fraBotonera);
        button->setObjectName(baseui::controlObjectName("cmd", b.index));
        if (b.caption)
            button->setText(QString::fromUtf8(b.caption));
        else
            button->setIcon(style()->standardIcon(b.picture));
        place(button, b.left, 60, b.width, 405);
        m_cmd[static_cast<std::size_t>(b.index)] = button;
    }
    // Fills the one slot the table above leaves out; the loop that follows dereferences all 16.
    m_cmd[10] = new QPushButton(QString::fromUtf8("&Cerrar _"), m_fraCabecera);
    m_cmd[10]->setObjectName(baseui::controlObjectName("cmd", 10));
    for (int i = 0; i < 16; ++i) {
        QPushButton* button = m_cmd[static_cast<std::size_t>(i)];
        // Focus by Tab only, so clicking a button does not take the keyboard focus away from the
        // list.
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    // Cancel is visible only while ObtenerDeclaracion runs.
    m_cmd[8]->hide();

    m_lblPeriodo = new QLabel(QStringLiteral("(Periodo)"), m_fraBotonera);
    m_lblPeriodo->setObjectName("lblPeriodo");
    m_lblPeriodo->setFont(baseui::formFont(8.25, true));
    m_lblTipo = new QLabel(QStringLiteral("(Periodo)"), m_fraBotonera);
    m_lblTipo->setObjectName("lblTipo");
    for (QLabel* label : {m_lblPeriodo, m_lblTipo}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, AzulOscuro);
        label->setPalette(palette);
    }

    // Panels are numbered from 1 everywhere outside m_apartados, which counts from 0.
    for (int i = 1; i <= bookswindow::NumeroApartados; ++i) {
        Apartado& a = m_apartados[static_cast<std::size_t>(i - 1)];
        a.fra = frame(m_fraFondo, "", Fondo);
        a.fra->setObjectName(baseui::controlObjectName("fra", i));
        a.lv = new QTreeView(a.fra);
        a.lv->setObjectName(baseui::controlObjectName("lvRegistros", i));
        a.scr = new QScrollBar(Qt::Vertical, a.fra);
        a.scr->setObjectName(baseui::controlObjectName("scrVertical", i));
        a.lv->header()->setSectionsClickable(true);
        // Connected to the header, once per panel, and not to the list object: Iniciar may replace
        // the list, and the handler looks up the current one when the click comes. Qt counts
        // sections from 0 and the handler from 1.
        connect(a.lv->header(), &QHeaderView::sectionClicked, this,
                [this](int section) { lvRegistros_ColumnClick(section + 1); });
        a.fra->hide();
    }

    m_stb = new QStatusBar(this);
    m_stb->setObjectName("stb");
    m_stb->setSizeGripEnabled(false);
    m_stbPosicion = new QLabel(m_stb);
    m_stbPosicion->setObjectName("POSICION");
    m_stbPosicion->setMinimumWidth(baseui::pixels(2400));
    m_stbProceso = new QLabel(m_stb);
    m_stbProceso->setObjectName("PROCESO");
    m_stb->addWidget(m_stbPosicion);
    m_stb->addWidget(m_stbProceso, 1);
    // Both status labels are watched for a double click, which copies their text to the clipboard.
    m_stbPosicion->installEventFilter(this);
    m_stbProceso->installEventFilter(this);
    Distribuir();
}

// The header keeps its design sizes; the close button and the labels stay at
// the right edge; the background, the bar and the panels follow the window.
void F_FACTURAS::Distribuir()
{
    // Everything is reckoned in twips. A window narrower than the design is laid out as if it were
    // 10995 wide, so controls are cut off at the edge rather than pushed over each other.
    const int width = std::max(baseui::twips(this->width()), 10995);
    const int height = std::max(baseui::twips(this->height()), 3000);
    const int status = 330;
    place(m_fraTipoLibro, 0, 0, 480, 555);
    const int tabLeft[] = {0, 480, 2205, 4065, 5655};
    const int tabWidth[] = {0, 1725, 1860, 1590, 2145};
    for (int t = 1; t <= 4; ++t) {
        place(m_fraAptdo[t], tabLeft[t], 0, tabWidth[t], 555);
        place(m_lbl[t], 90, 30, tabWidth[t] - 120, 495);
    }
    // At the least width, 10995 - 7800 gives 3195, the same floor, and the close button starts at
    // 3195 - 1155 = 2040, just right of the option buttons, which end at 45 + 1935 = 1980.
    const int headerWidth = std::max(3195, width - 7800);
    place(m_fraCabecera, 7800, 0, headerWidth, 555);
    place(m_cmd[10], headerWidth - 1155, 60, 1065, 420);
    place(m_fraFondo, 0, 555, width, height - 555 - status);
    const int barWidth = width - 135;
    place(m_fraBotonera, 45, 45, barWidth, 510);
    place(m_lblPeriodo, barWidth - 4170, 45, 4035, 225);
    place(m_lblTipo, barWidth - 4170, 270, 4035, 210);
    // For the design height of 6360 the background gets 6360 - 555 - 330 = 5475, the panels start
    // at 705 inside it, and each is 5475 - 705 - 45 = 4725 high.
    const int fondoHeight = height - 555 - status;
    const int panelTop = 45 + 510 + 150;
    const int panelHeight = std::max(600, fondoHeight - panelTop - 45);
    // The panels lie on top of each other in one rectangle and the hidden ones are resized too, so
    // switching panel needs no new layout.
    for (Apartado& a : m_apartados) {
        place(a.fra, 45, panelTop, barWidth, panelHeight);
        place(a.lv, 0, 0, barWidth - 330, panelHeight - 60);
        place(a.scr, barWidth - 300, 0, 270, panelHeight - 60);
    }
    place(m_stb, 0, height - status, width, status);
}

void F_FACTURAS::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    platform::quietly([&] {
        Distribuir();
        // After Distribuir, so that the list sees the tree view at its new size. Before the first
        // panel is chosen Lista(-1) is null and nothing is told.
        if (auto* list = Lista(-1); list && list->booActivo()) list->event_FormResize();
    });
}

// ---- lifecycle ---------------------------------------------------------------

void F_FACTURAS::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Must live until the method returns: the first MostrarApartado runs inside this show event
    // and reaches processEventsUnlessShowing more than once.
    const bookswindowui::NoEventsWhileShowing showing;
    // Qt sends a show event each time the window reappears. The flag is set before loading, so a
    // load that fails is not tried again on the next show.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    // Form_Load raises this flag, so the first panel is chosen in the same show event that loaded
    // the window, and later shows keep the panel the user was on.
    if (m_booPrimeraActivacion) {
        m_booPrimeraActivacion = false;
        platform::guarded("Form_Activate", [&] { MostrarApartado(1); });
    }
}

void F_FACTURAS::Form_Load()
{
    // Gives the books of the catalogue to the panels by position: the first entry becomes panel 1,
    // and so on. The lists are only created here; Iniciar gives them columns and a query when
    // their panel is first shown.
    platform::guarded("Form_Load", [&] {
        bookswindowui::AplicarPantalla(Pantalla, this);
        CargarToolTipTexts();
        CargarDatosDeclaracion();
        books::clsGestorLibros catalogue;
        const runtime::CollectionPtr books = catalogue.colLista_TiposLibroFacturas();
        std::size_t i = 0;
        for (const runtime::Variant& entry : *books) {
            // There are only as many panels as slots in m_apartados; further entries of the
            // catalogue get none.
            if (i >= m_apartados.size()) break;
            // Guarded one by one, with the counter advanced outside, so an entry that fails leaves
            // its own slot unfilled and does not shift the books after it to the wrong panel.
            platform::guarded("AgregarElementoConfiguracion", [&] {
                Apartado& a = m_apartados[i];
                entry.tryGetCollection(a.colDatos);
                a.lista = std::make_unique<bookswindowui::clsLongListView>();
                a.booIniciado = false;
            });
            ++i;
        }
        if (objLF) {
            // From here on the book's progress texts reach MensajeProceso; booCerrar takes the
            // controller away again.
            objLF->objControlador = m_progreso;
            // Every book of the file keeps its count from the window's first
            // opening on, the ones not looked at too, so that a repair can
            // tell what the damage took from any of them.
            std::vector<std::string> tables;
            for (const runtime::Variant& entry : *books) {
                runtime::CollectionPtr book;
                std::string table;
                // An entry without a textual table name is passed over, not treated as a failure.
                if (entry.tryGetCollection(book) && book && book->find("TABLA") &&
                    book->find("TABLA")->tryGetString(table))
                    tables.push_back(table);
            }
            if (objLF->booConectado()) books::booGuardarFilas(*objLF->Dtb(), tables);
            // AbrirListados reads this title back as the description of the declarant, so a change
            // of its form shows in the listings as well.
            setWindowTitle(QString::fromStdString(objLF->strNifDeclarante() + " - " + objLF->strRazonSocialDeclarante()));
        }
        // 0 stands for no panel chosen yet: Lista(-1) and apartado(-1) answer null until
        // MostrarApartado sets a number.
        m_lngApartado = 0;
        m_booPrimeraActivacion = true;
    });
}

void F_FACTURAS::CargarToolTipTexts()
{
    platform::guarded("CargarToolTipTexts", [&] {
        // Pairs of button slot and message number. CambiarIdioma runs this again, so the texts
        // must come from the message table each time and not be kept.
        const std::pair<int, int> tips[] = {{0, 5},  {1, 6},  {2, 7},   {6, 8},   {5, 9},   {3, 10}, {4, 11},
                                            {7, 53}, {9, 54}, {8, 55}, {10, 56}, {11, 57}, {12, 61}};
        for (const auto& [button, message] : tips)
            m_cmd[static_cast<std::size_t>(button)]->setToolTip(QString::fromStdString(strMensaje(message, "")));
        // The buttons with a caption have no message of their own: the
        // caption, in the language it is shown in, says what they do.
        for (const int button : {13, 14, 15}) {
            QPushButton* captioned = m_cmd[static_cast<std::size_t>(button)];
            captioned->setToolTip(baseui::plainCaption(captioned->text()));
        }
    });
}

void F_FACTURAS::CargarDatosDeclaracion()
{
    platform::guarded("CargarDatosDeclaracion", [&] {
        // Without the return's data the two labels keep the text build gave them.
        if (!objLF || !objLF->colDatosDeclaracion) return;
        const runtime::Collection& datos = *objLF->colDatosDeclaracion;
        const std::string language = TQ340_MAIN::strIdiomaAplicacion();
        const std::int32_t year = longOf(datos, "EJERCICIO");
        const std::string period = valueOf(datos, "PERIODO");
        const std::string type = valueOf(datos, "TIPO");
        // Year and then the period's description, with the code looked up in the application's
        // language; a missing year is shown as whatever longOf makes of empty text.
        m_lblPeriodo->setText(QString::fromStdString(
            std::to_string(year) + " " + B_LISTAS::strLista_ObtenerDescripcion("LISTA_PERIODOS", period, false, language)));
        m_lblTipo->setText(
            QString::fromStdString(B_LISTAS::strLista_ObtenerDescripcion("LISTA_TIPO_DEC", type, false, language)));
    });
}

void F_FACTURAS::closeEvent(QCloseEvent* event)
{
    // Filing a return processes events, so a close can arrive in the middle of it; it is refused,
    // since the run is still using this window and its database.
    if (m_booEnProceso) {
        event->ignore();
        return;
    }
    // The flag keeps the closing work to a single time, although the destructor asks for it too.
    if (!m_booCerrado) booCerrar();
    event->accept();
}

void F_FACTURAS::CerrarLibro()
{
    // Goes through close() so that the button and the window's own close box end in the same
    // closeEvent.
    platform::quietly([&] {
        if (m_booEnProceso) return;
        close();
    });
}

bool F_FACTURAS::booCerrar()
{
    // False means a run is in progress and nothing was touched.
    if (m_booEnProceso) return false;
    // Set before the work and not after it: if saving or reopening fails half way, the destructor
    // does not repeat the part already done.
    m_booCerrado = true;
    platform::quietly([&] {
        if (objLF) objLF->objControlador.reset();
        // Has to come while the lists still exist; the destructor resets them right after its own
        // call to this method.
        GuardarConfiguraciones();
        m_colPortapapeles.reset();
        // The window that offers the returns is reached through an optional hook; with none
        // installed, closing simply ends here.
        const auto& reopen = bookswindowui::booksWindowServices().reabrirDeclaraciones;
        if (reopen && objLF) reopen(objLF->colDatosDeclarante, objLF->colDatosDeclaracion);
    });
    return true;
}

void F_FACTURAS::GuardarConfiguraciones()
{
    const std::string& file = bookswindowui::shellServices().ficheroIni;
    // With no settings file known, widths and the like are not kept.
    if (file.empty()) return;
    // A panel that was never opened has a list without columns; leaving it out writes nothing for
    // it.
    for (const Apartado& a : m_apartados)
        if (a.booIniciado && a.lista) a.lista->GuardarConfiguracion(file);
}

// ---- panels --------------------------------------------------------------------

F_FACTURAS::Apartado* F_FACTURAS::apartado(std::int32_t p_lngApartado)
{
    // Resolves -1 to the current panel. Null for a number out of range, which includes the 0 held
    // before the first panel is shown, and for a panel the catalogue gave no data. No message is
    // put, unlike datosApartado.
    const std::int32_t n = p_lngApartado == -1 ? m_lngApartado : p_lngApartado;
    if (n < 1 || n > bookswindow::NumeroApartados) return nullptr;
    Apartado& a = m_apartados[static_cast<std::size_t>(n - 1)];
    return a.colDatos ? &a : nullptr;
}

// The variant for callers that cannot go on without the panel's data: it tells the user which
// section was not found and still returns null, so the caller must test.
const runtime::Collection* F_FACTURAS::datosApartado(std::int32_t p_lngApartado)
{
    if (Apartado* a = apartado(p_lngApartado)) return a->colDatos.get();
    const std::int32_t n = p_lngApartado == -1 ? m_lngApartado : p_lngApartado;
    platform::MsgBox(runtime::systemText("bookswindow.sectionNotFound", {std::to_string(n)}), platform::vb::Information);
    return nullptr;
}

// An unknown panel yields an empty table name without a message, where strObjeto and booIGIC raise
// a failure.
std::string F_FACTURAS::strTabla(std::int32_t p_lngApartado)
{
    const Apartado* a = apartado(p_lngApartado);
    return a ? itemText(*a->colDatos, "TABLA") : std::string();
}

bool F_FACTURAS::booIGIC(std::int32_t p_lngApartado)
{
    const runtime::Collection* datos = datosApartado(p_lngApartado);
    // Raised instead of answering false, because false is a real answer here: it means the general
    // book.
    if (!datos) platform::raiseFailure(91);
    bool igic = false;
    if (const runtime::Variant* item = datos->find("IGIC")) item->toBoolean(igic);
    return igic;
}

// Raises a failure when the panel has no data, so calls belong inside platform::guarded or
// platform::quietly.
std::string F_FACTURAS::strObjeto(std::int32_t p_lngApartado)
{
    const runtime::Collection* datos = datosApartado(p_lngApartado);
    if (!datos) platform::raiseFailure(91);
    return itemText(*datos, "OBJETO");
}

std::int32_t F_FACTURAS::lngCalcularApartadoGenerico(std::int32_t p_lngApartado)
{
    // Four generic books are assumed when the catalogue cannot be read or gives no list, so the
    // tabs still work.
    std::int32_t generics = 4;
    platform::quietly([&] {
        books::clsGestorLibros catalogue;
        if (const runtime::CollectionPtr list = catalogue.colLista_TipoFacturaGenerico()) generics = list->count();
    });
    return bookswindow::lngCalcularApartadoGenerico(p_lngApartado, generics);
}

std::int32_t F_FACTURAS::lngApartadoGenerico() { return lngCalcularApartadoGenerico(m_lngApartado); }

// Takes the panel's number only; -1 is out of range here and gives false, not the state of the
// current panel.
bool F_FACTURAS::booIniciado(std::int32_t p_lngApartado) const
{
    if (p_lngApartado < 1 || p_lngApartado > bookswindow::NumeroApartados) return false;
    return m_apartados[static_cast<std::size_t>(p_lngApartado - 1)].booIniciado;
}

// The list exists from Form_Load on, before its panel has columns, so a non-null answer does not
// mean it is set up. The pointer is not owned by the caller and Iniciar may replace the object, so
// it should be asked for again and not kept.
bookswindowui::clsLongListView* F_FACTURAS::Lista(std::int32_t p_lngApartado) const
{
    const std::int32_t n = p_lngApartado == -1 ? m_lngApartado : p_lngApartado;
    if (n < 1 || n > bookswindow::NumeroApartados) return nullptr;
    return m_apartados[static_cast<std::size_t>(n - 1)].lista.get();
}

// No check and no -1 here: the number must be between 1 and NumeroApartados.
QTreeView* F_FACTURAS::lvRegistros(std::int32_t p_lngApartado) const
{
    return m_apartados[static_cast<std::size_t>(p_lngApartado - 1)].lv;
}

QScrollBar* F_FACTURAS::scrVertical(std::int32_t p_lngApartado) const
{
    return m_apartados[static_cast<std::size_t>(p_lngApartado - 1)].scr;
}

// The index is the slot used by cmd_Click, 0 to 15, and not the position on the bar.
QPushButton* F_FACTURAS::cmd(std::int32_t p_lngIndice) const { return m_cmd[static_cast<std::size_t>(p_lngIndice)]; }
// Valid from 1 to 4, the numbers of the tabs.
QLabel* F_FACTURAS::lbl(std::int32_t p_lngIndice) const { return m_lbl[static_cast<std::size_t>(p_lngIndice)]; }
QRadioButton* F_FACTURAS::optLibro(std::int32_t p_lngIndice) const
{
    return m_optLibro[static_cast<std::size_t>(p_lngIndice)];
}

// The single way to change panel: it marks the tab and the kind of book, makes one panel visible,
// sets its list up if this is the first time, and refreshes it. Tabs, the error list and the first
// show all come through here.
void F_FACTURAS::MostrarApartado(std::int32_t p_lngApartado)
{
    platform::guarded("MostrarApartado", [&] {
        if (!objLF || !objLF->booConectado()) return;
        // Set before anything else, because booIGIC(-1), lngApartadoGenerico, Iniciar and
        // Lista(-1) below all answer for this number.
        m_lngApartado = p_lngApartado;
        m_booMostrandoApartado = true;
        // Events are processed further down while the panel is half changed; with the tabs and the
        // header disabled, a click made in between cannot start a second change inside this one.
        for (int t = 1; t <= 4; ++t) m_lbl[t]->setEnabled(false);
        m_fraCabecera->setEnabled(false);
        const bool igic = booIGIC(-1);
        m_optLibro[igic ? 1 : 0]->setChecked(true);
        // Panel 4, intra-community operations, exists only among the general books, so the IGIC
        // option is closed there.
        m_optLibro[1]->setEnabled(p_lngApartado != 4);
        bookswindowui::processEventsUnlessShowing();
        const std::int32_t tab = lngApartadoGenerico();
        for (int t = 1; t <= 4; ++t) {
            const bool selected = t == tab;
            QFont font = m_lbl[t]->font();
            font.setBold(selected);
            font.setUnderline(selected);
            m_lbl[t]->setFont(font);
            baseui::setBackColour(m_fraAptdo[t], selected ? Fondo : Qt::white);
        }
        // Exactly one panel frame is visible; the others keep their lists and positions behind it.
        for (int i = 1; i <= bookswindow::NumeroApartados; ++i)
            m_apartados[static_cast<std::size_t>(i - 1)].fra->setVisible(i == p_lngApartado);
        for (QRadioButton* option : m_optLibro) {
            QFont font = option->font();
            font.setBold(option->isChecked());
            font.setUnderline(option->isChecked());
            option->setFont(font);
        }
        m_imgIGIC->setVisible(igic);
        m_imgXUQ->setVisible(!igic);
        // Must come before the refresh: it returns at once for a panel already set up, and
        // otherwise gives the list its fields, table and columns.
        Iniciar();
        // The panel's list puts its own position; an empty one puts none, so
        // the last panel's must not stay.
        MensajePosicion("");
        if (auto* list = Lista(-1)) list->Actualizar(false);
    });
    // Outside the guarded part, so the tabs and the header come back after a failure or the early
    // return too.
    for (int t = 1; t <= 4; ++t) m_lbl[t]->setEnabled(true);
    m_fraCabecera->setEnabled(true);
    m_booMostrandoApartado = false;
}

void F_FACTURAS::Iniciar()
{
    if (!objLF || !objLF->booConectado()) return;
    Apartado* a = apartado(-1);
    // Set up once per panel; booIniciado becomes true only at the very end, when no step has
    // failed.
    if (!a || a->booIniciado) return;
    bool failed = false;
    // The steps are guarded separately, so a failing one is reported and the rest still run, but
    // any failure leaves the panel unmarked and the next visit starts over.
    const auto step = [&](auto&& body) {
        if (!platform::guarded("Iniciar", body)) failed = true;
    };
    // A set-up that failed before runs again on a fresh list.
    a->lista = std::make_unique<bookswindowui::clsLongListView>();
    // Taken after the new list is in place; a reference to the former one would be dangling.
    bookswindowui::clsLongListView& list = *a->lista;
    const std::int32_t n = m_lngApartado;
    step([&] {
        // The fields go in before list.Iniciar, which is given the table and the order they belong
        // to.
        for (const std::string& field : bookswindow::camposConsulta(n)) list.AgregarCampoSelect(field);
    });
    step([&] {
        // A sort field of another kind of book may be missing from this one's
        // table: its own fields and the common ones are kept, anything else
        // falls back to the record number.
        std::string order = m_strCampoOrden;
        // The order is checked on a local copy. m_strCampoOrden keeps the user's choice, so a
        // panel that does have the field still opens sorted by it.
        const std::vector<std::string> fields = bookswindow::camposConsulta(n);
        const auto known = [&](std::string name) {
            name = runtime::trimUpper(name);
            return name == "COM_NUM_REGISTRO" ||
                   std::any_of(fields.begin(), fields.end(), [&](const std::string& f) { return f == name; });
        };
        // Goes through the terms between commas. "COM_NUM_REGISTRO DESC" is cut at the blank and
        // found as COM_NUM_REGISTRO, with its direction left in the order. The test is <= so that
        // empty text and a trailing comma each give one empty term, which is unknown and brings
        // the fallback.
        std::size_t start = 0;
        while (start <= order.size()) {
            const std::size_t comma = order.find(',', start);
            std::string term = runtime::trim(order.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (const std::size_t blank = term.find(' '); blank != std::string::npos) term = term.substr(0, blank);
            if (!known(term)) {
                // The whole order is replaced, not just the unknown term, and the search ends.
                order = "COM_NUM_REGISTRO";
                break;
            }
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        list.Iniciar("LV" + std::to_string(n), a->lv, a->scr, objLF->Dtb(), itemText(*a->colDatos, "TABLA"),
                     "COM_NUM_REGISTRO", this, order);
        QStyle* s = style();
        // The keys are the names strIconoRequest hands back for a row, such as "XUQ" and
        // "NIF_INCORRECTO"; a new state needs its picture here as well.
        list.setImageList({{"MENSAJE", s->standardIcon(QStyle::SP_MessageBoxInformation)},
                           {"AVISO", s->standardIcon(QStyle::SP_MessageBoxWarning)},
                           {"NIF_INCORRECTO", s->standardIcon(QStyle::SP_MessageBoxQuestion)},
                           {"XUQ", s->standardIcon(QStyle::SP_TitleBarContextHelpButton)},
                           {"CORRECTO", s->standardIcon(QStyle::SP_DialogApplyButton)},
                           {"GRAVE", s->standardIcon(QStyle::SP_MessageBoxCritical)}});
        // The connection belongs to this list object and ends with it, so replacing a list after a
        // failed set-up does not make one activation open the record twice.
        connect(&list, &bookswindowui::clsLongListView::filaActivada, this, [this](int) { lvRegistros_DblClick(); });
    });
    step([&] {
        // A negative alignment in the table of columns is passed on as 0. CambiarIdioma later
        // addresses the columns by their position in this same table, so the order in which they
        // are added matters.
        for (const bookswindow::ColumnaApartado& c : bookswindow::columnasApartado(n))
            list.booAgregarColumna(strTituloColumna(c), c.lngAncho, c.lngAlineacion < 0 ? 0 : c.lngAlineacion, true, 0,
                                   c.strCampos);
    });
    // Last of the steps, because the saved settings are for columns that must already be there.
    step([&] { list.CargarConfiguracion(bookswindowui::shellServices().ficheroIni); });
    if (failed) return;
    bookswindowui::processEventsUnlessShowing();
    a->booIniciado = true;
}

std::string F_FACTURAS::strTituloColumna(const bookswindow::ColumnaApartado& p_Columna) const
{
    // Message number 0 marks a title that is not in the message table and is used as it stands;
    // otherwise the same title serves as the default.
    return p_Columna.lngMensaje ? strMensaje(p_Columna.lngMensaje, p_Columna.strTitulo) : p_Columna.strTitulo;
}

void F_FACTURAS::CambiarIdioma(const QString&)
{
    CargarToolTipTexts();
    CargarDatosDeclaracion();
    platform::guarded("CambiarIdioma", [&] {
        for (std::int32_t n = 1; n <= bookswindow::NumeroApartados; ++n) {
            Apartado* a = apartado(n);
            // Panels not opened yet are skipped: their titles are asked for in the new language
            // when Iniciar builds them.
            if (!a || !a->booIniciado || !a->lista) continue;
            const std::vector<bookswindow::ColumnaApartado> columns = bookswindow::columnasApartado(n);
            for (std::size_t i = 0; i < columns.size(); ++i) a->lista->TituloColumna(i, strTituloColumna(columns[i]));
        }
    });
}

void F_FACTURAS::ActualizarApartados()
{
    // The guarded call does not let a failure past, so the restore below is reached and the wait
    // cursor does not stay.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    platform::guarded("ActualizarApartados", [&] {
        for (Apartado& a : m_apartados)
            if (a.booIniciado && a.lista) a.lista->Actualizar(true);
    });
    QApplication::restoreOverrideCursor();
}

// ---- rows ----------------------------------------------------------------------

runtime::CollectionPtr F_FACTURAS::colDataRequest(runtime::Collection& p_colDatos)
{
    // The list asks without a panel number, and its rows belong to the panel on show.
    return colDataRequest(p_colDatos, -1);
}

runtime::CollectionPtr F_FACTURAS::colDataRequest(runtime::Collection& p_colDatos, std::int32_t p_lngApartado)
{
    runtime::CollectionPtr cells;
    const std::int32_t book = p_lngApartado == -1 ? m_lngApartado : p_lngApartado;
    // Null tells the caller that the cells could not be made; a failure is reported here and goes
    // no further.
    if (!platform::guarded("colDataRequest", [&] { cells = bookswindow::colCeldas(book, p_colDatos); })) return nullptr;
    return cells;
}

// Gives the name of a row's state picture and, through the two output arguments, a second picture
// and its column number. Validating a record is costly, so the result is kept by book and record
// number; whatever changes a record must clear its entry in m_estados, or the old picture stays.
std::string F_FACTURAS::strIconoRequest(runtime::Collection& p_colDatos, std::int32_t& p_lngListItem_Numero,
                                        std::string& p_strListItem_Icono)
{
    p_lngListItem_Numero = 0;
    p_strListItem_Icono.clear();
    std::string state;
    const bool ok = platform::guarded("strIconoRequest", [&] {
        const std::int64_t number = bookswindow::lngValorTexto(itemText(p_colDatos, "COM_NUM_REGISTRO"));
        const std::int32_t book = m_lngApartado;
        bookswindow::EstadosRegistros::Estado cached;
        // Only a record not yet judged is read in full and validated; a hit goes straight to the
        // answer.
        if (!m_estados.booLeer(book, number, cached)) {
            auto datos = runtime::Collection::create();
            datos->add(runtime::Variant(objLF->colDatosDeclarante), "DECLARANTE");
            datos->add(runtime::Variant(objLF->colDatosDeclaracion), "DECLARACION");
            books::clsFactura factura;
            // When the record cannot be loaded there is nothing to validate and the state keeps
            // its initial values.
            if (factura.booBAS_MEM(strObjeto(-1), booIGIC(-1), static_cast<std::int32_t>(number), *objLF->Dtb(),
                                   *datos)) {
                const auto& manager = bookswindowui::shellServices().errores;
                std::shared_ptr<clsListaErrores> errors =
                    manager ? manager->objCrearListaErrores() : std::make_shared<clsListaErrores>();
                bool nifCorrect = true;
                factura.booVALIDAR(*datos, *errors, cached.strIcono, nifCorrect);
                // A wrong tax number gets its own mark in column 2, next to the general state that
                // the validation has just put in strIcono.
                if (!nifCorrect) {
                    cached.lngNumero = 2;
                    cached.strIcono2 = "NIF_INCORRECTO";
                }
            }
        }
        state = cached.strIcono;
        p_lngListItem_Numero = cached.lngNumero;
        p_strListItem_Icono = cached.strIcono2;
        // Reached also for a record that could not be loaded, so it is not read again on each
        // repaint. A failure above skips this line, and the next request tries anew.
        m_estados.Guardar(book, number, cached);
    });
    // After a failure the row shows "XUQ", whatever part of the validation had been done.
    return ok ? state : "XUQ";
}

void F_FACTURAS::MensajeProceso(const std::string& p_strMensaje)
{
    platform::quietly([&] {
        std::string text = p_strMensaje;
        // An empty text means that the process has ended: the status bar goes back to the
        // database's path and size.
        if (text.empty() && objLF) {
            text = objLF->strNombreBD();
            std::error_code error;
            // The overload with an error code does not throw; if the file cannot be measured, only
            // the path is shown.
            const auto size = std::filesystem::file_size(text, error);
            if (!error && std::filesystem::is_regular_file(text, error)) {
                std::string digits = std::to_string(size / 1024);
                // Puts a point between groups of three digits, from the right. 2,097,152 bytes
                // give "2048" and one point at 1, "2.048"; "1234567" gets points at 4 and then 1,
                // "1.234.567". Up to three digits the loop does not run.
                for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
                    digits.insert(static_cast<std::size_t>(at), ".");
                text += " (" + digits + " Kb)";
            }
        }
        m_stbProceso->setText(QString::fromStdString(text));
        // Painted at once, since the long process that reports here may not return to the event
        // loop for a while.
        m_stb->repaint();
        bookswindowui::processEventsUnlessShowing();
    });
}

void F_FACTURAS::MensajePosicion(const std::string& p_strMensaje)
{
    m_stbPosicion->setText(QString::fromStdString(p_strMensaje));
    m_stb->repaint();
}

// ---- list events -----------------------------------------------------------------

bool F_FACTURAS::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release, like a button. A tab disabled by MostrarApartado is passed over, so no
    // second change of panel begins during the first.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int t = 1; t <= 4; ++t)
            if (watched == m_lbl[t] && m_lbl[t]->isEnabled()) {
                lbl_Click(t);
                return true;
            }
    }
    if (event->type() == QEvent::MouseButtonDblClick && (watched == m_stbPosicion || watched == m_stbProceso)) {
        // The cast holds because the test above lets only the two status labels through.
        platform::quietly([&] { QGuiApplication::clipboard()->setText(static_cast<QLabel*>(watched)->text()); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void F_FACTURAS::lbl_Click(std::int32_t p_lngIndice)
{
    platform::quietly([&] {
        // Tabs 1 to 3 have a general and an IGIC book, tab 4 has one. Tab 2 leads to panel 2, or
        // to panel 6 with the IGIC option checked; tab 4 leads to panel 4 either way.
        if (p_lngIndice >= 1 && p_lngIndice <= 3)
            MostrarApartado(m_optLibro[1]->isChecked() ? p_lngIndice + 4 : p_lngIndice);
        else
            MostrarApartado(p_lngIndice);
    });
}

void F_FACTURAS::optLibro_Click(std::int32_t)
{
    // While a panel is being shown the option buttons only reflect it and must not ask for
    // another.
    if (m_booMostrandoApartado) return;
    // Keeps the section and changes the book: the button is already checked when its click
    // arrives, so from panel 2 the tab is 2 and lbl_Click, seeing IGIC checked, goes to panel 6.
    platform::quietly([&] { lbl_Click(lngApartadoGenerico()); });
}

// The object and the number are cleared first, the IGIC flag is not, so callers give that one its
// starting value. Each part is guarded on its own, and a failure leaves its argument as it was.
void F_FACTURAS::DatosElementoSeleccionado(std::string& p_strObjeto, std::int32_t& p_lngNumero, bool& p_booIGIC)
{
    p_strObjeto.clear();
    p_lngNumero = 0;
    auto* list = Lista(-1);
    if (!list) return;
    runtime::CollectionPtr row;
    platform::guarded("DatosElementoSeleccionado", [&] { row = list->colDatosSeleccionados(); });
    if (!row) return;
    platform::guarded("DatosElementoSeleccionado", [&] {
        const runtime::CollectionPtr record = itemCollection(*row, "DATOS_REGISTRO");
        if (record)
            p_lngNumero = static_cast<std::int32_t>(bookswindow::lngValorTexto(itemText(*record, "COM_NUM_REGISTRO")));
    });
    platform::guarded("DatosElementoSeleccionado", [&] { p_strObjeto = strObjeto(-1); });
    platform::guarded("DatosElementoSeleccionado", [&] { p_booIGIC = booIGIC(-1); });
}

// Serves the activation of a row, the open button and the jump from the error list; it works on
// the selected row and does nothing when there is none.
void F_FACTURAS::lvRegistros_DblClick()
{
    platform::guarded("lvRegistros_DblClick", [&] {
        std::string object;
        std::int32_t number = 0;
        bool igic = false;
        DatosElementoSeleccionado(object, number, igic);
        if (object.empty() || number == 0) return;
        MostrarFactura(number);
    });
}

void F_FACTURAS::lvRegistros_ColumnClick(std::int32_t p_lngColumna)
{
    platform::guarded("lvRegistros_ColumnClick", [&] {
        auto* list = Lista(-1);
        // Columns are counted from 1 here. The bounds are tested because the header's signal is
        // connected before the list has any column.
        if (!list || p_lngColumna < 1 || p_lngColumna > static_cast<std::int32_t>(list->Columnas().size())) return;
        const std::string tag = list->Columnas()[static_cast<std::size_t>(p_lngColumna - 1)].strTag;
        // A column without a tag has no field to sort by, so clicking it changes nothing.
        if (tag.empty()) return;
        // Remembered in the window too, so that panels opened later start in this order if they
        // have the field; panels already set up keep their own.
        m_strCampoOrden = tag;
        list->setCampoOrdenacion(tag);
        list->Actualizar(true);
    });
}

void F_FACTURAS::Siguiente(std::int32_t p_lngNumero)
{
    platform::quietly([&] {
        // The entry form may have changed the record just left, so its state is dropped before the
        // list is refreshed and asks for the picture again.
        m_estados.BorrarRegistro(m_lngApartado, p_lngNumero);
        if (auto* list = Lista(-1)) {
            list->Siguiente();
            list->Actualizar(false);
        }
    });
}

void F_FACTURAS::Anterior(std::int32_t p_lngNumero)
{
    platform::quietly([&] {
        // Same order as in Siguiente: first the state of the record left, then the move, then the
        // refresh.
        m_estados.BorrarRegistro(m_lngApartado, p_lngNumero);
        if (auto* list = Lista(-1)) {
            list->Anterior();
            list->Actualizar(false);
        }
    });
}

// Opens the entry form for one record; 0 asks for a new one. The steps are guarded separately, so
// that a failure in the form still lets the list be refreshed.
void F_FACTURAS::MostrarFactura(std::int32_t p_lngNumero)
{
    const bool nuevo = p_lngNumero == 0;
    std::int32_t numeroNuevo = 0;
    auto datos = runtime::Collection::create();
    runtime::CollectionPtr grabados;
    platform::guarded("MostrarFactura", [&] {
        // A new record goes after the highest number: with 150 as the highest it is offered 151.
        if (nuevo) numeroNuevo = objLF->lngCalcularMaximo(strTabla(-1)) + 1;
    });
    m_estados.BorrarRegistro(m_lngApartado, p_lngNumero);
    platform::guarded("MostrarFactura", [&] {
        books::clsFactura factura;
        factura.booBAS_MEM(strObjeto(-1), booIGIC(-1), p_lngNumero, *objLF->Dtb(), *datos, numeroNuevo);
    });
    platform::guarded("MostrarFactura", [&] {
        const auto& open = bookswindowui::booksWindowServices().abrirFactura;
        // Without an installed form nothing is opened and grabados stays null, which the steps
        // below take as nothing saved.
        if (!open) return;
        bookswindowui::AperturaFactura request;
        request.booAlta = nuevo;
        request.Datos = datos;
        request.frmFacturas = this;
        request.lngEjercicio = objLF->colDatosDeclaracion ? longOf(*objLF->colDatosDeclaracion, "EJERCICIO") : 0;
        grabados = open(request);
    });
    platform::guarded("MostrarFactura", [&] {
        if (!grabados) return;
        const runtime::CollectionPtr common = itemCollection(*grabados, "LF_COM");
        // The saved record's number is taken from the record itself: the form can move on to
        // others through Siguiente and Anterior, so it need not be the one opened here.
        if (common) m_estados.BorrarRegistro(m_lngApartado, longOf(*common, "COM_NUM_REGISTRO"));
    });
    platform::guarded("MostrarFactura", [&] {
        if (auto* list = Lista(-1)) list->Actualizar(nuevo);
    });
    platform::guarded("MostrarFactura", [&] {
        if (!grabados || !nuevo) return;
        // The new record's place in number order: a book renumbered to start
        // above 1 has it lower down by that much.
        const std::int32_t lowest = objLF->lngCalcularMinimo(strTabla(-1));
        // The list wants a place, not a number. In a book that runs from 101 to 150 the new record
        // is 151 and its place 151 - 101 + 1 = 51; in one that starts at 1 the number is the
        // place.
        if (auto* list = Lista(-1))
            list->SeleccionarElementoAbsoluto(lowest <= 1 ? numeroNuevo : numeroNuevo - lowest + 1);
    });
}

// ---- the bar ---------------------------------------------------------------------

std::string F_FACTURAS::strMensaje(std::int32_t p_lngNumero, const std::string& p_strDefecto) const
{
    return TQ340_MAIN::strMensajeDefecto(Pantalla, p_lngNumero, p_strDefecto);
}

void F_FACTURAS::HabilitarBotones(bool p_booHabilitar)
{
    // Cancel, slot 8, is left out: ObtenerDeclaracion alone decides when it can be pressed.
    for (std::size_t i = 0; i < m_cmd.size(); ++i)
        if (i != 8) m_cmd[i]->setEnabled(p_booHabilitar);
}

// Works in two stages. The first opens the auxiliary windows or fetches the selected row, the
// second does the commands on records and on the return, and runs only if the first has not
// failed. Between entry and exit the bar is disabled.
void F_FACTURAS::cmd_Click(std::int32_t p_lngIndice)
{
    // Handled before the bar is touched, because this click arrives while another cmd_Click is
    // still running the return; it just raises the flag and leaves the enabling of buttons to the
    // outer call.
    if (p_lngIndice == 8) {
        booCancelarPulsado = true;
        bookswindowui::processEventsUnlessShowing();
        return;
    }
    // Events are processed next, and with the buttons disabled a second click waiting in the queue
    // does not start another command.
    HabilitarBotones(false);
    bookswindowui::processEventsUnlessShowing();
    bool failed = false;
    runtime::CollectionPtr selected;
    const auto guarded = [&](auto&& body) {
        if (!platform::guarded("cmd_Click", body)) failed = true;
    };
    guarded([&] {
        switch (p_lngIndice) {
        case 14: AbrirListados(); break;
        case 13:
            if (const auto& open = bookswindowui::booksWindowServices().abrirImportacion) open(*this);
            break;
        case 12: Renumerar(); break;
        case 11:
            if (runtime::CollectionPtr summary = objLF->colResumenDeclaracion())
                if (const auto& open = bookswindowui::booksWindowServices().abrirResumen) open(*this, summary);
            break;
        case 1:
        case 2:
        case 6:
            if (auto* list = Lista(-1)) selected = list->colDatosSeleccionados();
            if (!selected) {
                platform::MsgBox(strMensaje(1, "Debe seleccionar un registro para realizar la operación"),
                                 platform::vb::Information);
                // Not an error in itself, but marked as one so that the second stage does not use
                // a null selection.
                failed = true;
            }
            break;
        default: break;
        }
    });
    if (!failed) {
        if (p_lngIndice == 10) {
            // The bar is restored before closing and the method leaves at once, so that it touches
            // nothing of the window after the close. If the close is refused, the buttons are
            // usable again.
            HabilitarBotones(true);
            CerrarLibro();
            return;
        }
        guarded([&] {
            switch (p_lngIndice) {
            case 7:
            case 9:
            case 15: ObtenerDeclaracion(p_lngIndice); break;
            case 0: MostrarFactura(0); break;
            case 3:
                // First and last record are reached through the panel's scroll bar, not by moving
                // the selection.
                if (auto* a = apartado(-1)) a->scr->setValue(a->scr->minimum());
                break;
            case 4:
                if (auto* a = apartado(-1)) a->scr->setValue(a->scr->maximum());
                break;
            case 1: lvRegistros_DblClick(); break;
            // Never null here: the first stage stops deletion and copying when no row is selected.
            case 2: Borrar(*selected); break;
            case 6: Copiar(*selected); break;
            case 5: Pegar(); break;
            default: break;
            }
        });
    }
    HabilitarBotones(true);
    bookswindowui::processEventsUnlessShowing();
}

void F_FACTURAS::AbrirListados()
{
    F_LISTADOS listings(this);
    // Stands in for missing data, so the listing window receives empty codes; the references below
    // point to it and need it alive until the end of the method.
    const runtime::Collection empty;
    const runtime::Collection& declarant = objLF->colDatosDeclarante ? *objLF->colDatosDeclarante : empty;
    const runtime::Collection& header = objLF->colDatosDeclaracion ? *objLF->colDatosDeclaracion : empty;
    listings.strNif = valueOf(declarant, "NIF");
    listings.strCod_Periodo = valueOf(header, "PERIODO");
    listings.strCod_TipoDeclaracion = valueOf(header, "TIPO");
    listings.strDes_Declarante = windowTitle().toStdString();
    listings.strDes_Periodo = m_lblPeriodo->text().toStdString();
    listings.strDes_TipoDeclaracion = m_lblTipo->text().toStdString();
    // The listings share ownership of the open book instead of opening it a second time.
    listings.objLibro = objLF;
    listings.exec();
}

void F_FACTURAS::Renumerar()
{
    F_CAMB_NUM dialog(this);
    dialog.Dtb = objLF->Dtb();
    dialog.strTabla = strTabla(-1);
    dialog.exec();
    // Only an accepted dialog can have changed numbers; otherwise the cached states still fit
    // their records.
    if (!dialog.booAceptar) return;
    // Cached states are keyed by record number, which has just changed for
    // every record of the book.
    m_estados.BorrarLibro(m_lngApartado);
    if (auto* list = Lista(-1)) list->Actualizar(true);
}

void F_FACTURAS::Borrar(const runtime::Collection& p_colFila)
{
    const runtime::CollectionPtr record = itemCollection(p_colFila, "DATOS_REGISTRO");
    if (!record) return;
    const std::string number = itemText(*record, "COM_NUM_REGISTRO");
    const std::string question = strMensaje(2, "Se dispone a borrar el registro seleccionado") + "\r\n\r\n" +
                                 strMensaje(3, "Número de Registro") + ": " + number + "\r\n\r\n" +
                                 strMensaje(4, "¿Desea continuar?");
    // Any answer but Yes, closing the box included, leaves the record and the cache as they were.
    if (platform::MsgBox(question, platform::vb::YesNo + platform::vb::Question) != platform::vb::Yes) return;
    // Cleared before the deletion and for the whole book, so no state from before it is left even
    // if the deletion fails.
    m_estados.BorrarLibro(m_lngApartado);
    objLF->booBorrar(strTabla(-1), *record);
    if (auto* list = Lista(-1)) list->Actualizar(true);
}

void F_FACTURAS::Copiar(const runtime::Collection& p_colFila)
{
    // The clipboard keeps the whole stored record, every column of the
    // table, so that a paste inserts it as it was and not only the fields the
    // panel shows.
    const runtime::CollectionPtr shown = itemCollection(p_colFila, "DATOS_REGISTRO");
    if (!shown) return;
    const std::int32_t number =
        static_cast<std::int32_t>(bookswindow::lngValorTexto(itemText(*shown, "COM_NUM_REGISTRO")));
    const runtime::CollectionPtr whole = bookswindow::colRegistroCompleto(*objLF->Dtb(), strTabla(-1), number);
    // The record may be gone from the table since the list was filled; the earlier clipboard
    // content is then kept.
    if (!whole) return;
    // The exchange is made on a clone, since the row belongs to the list and must keep the record
    // it shows.
    auto values = p_colFila.clone();
    values->remove("DATOS_REGISTRO");
    values->add(runtime::Variant(whole), "DATOS_REGISTRO");
    auto clipboard = runtime::Collection::create();
    // Object and IGIC flag identify the book the record comes from; Pegar compares both before it
    // accepts the record.
    clipboard->add(runtime::Variant(strObjeto(-1)), "OBJETO");
    clipboard->add(runtime::Variant(booIGIC(-1)), "IGIC");
    clipboard->add(runtime::Variant(values), "VALORES");
    m_colPortapapeles = clipboard;
}

void F_FACTURAS::Pegar()
{
    if (!m_colPortapapeles) {
        platform::MsgBox(strMensaje(49, "No tiene ningún registro copiado en el portapapeles."),
                         platform::vb::Information);
        return;
    }
    bool igic = false;
    if (const runtime::Variant* item = m_colPortapapeles->find("IGIC")) item->toBoolean(igic);
    // Both must match: the general and the IGIC book of a section may share the object and differ
    // only in the flag.
    if (itemText(*m_colPortapapeles, "OBJETO") != strObjeto(-1) || igic != booIGIC(-1)) {
        platform::MsgBox(strMensaje(50, "El registro que tiene copiado en el portapapeles corresponde a otro apartado."),
                         platform::vb::Information);
        return;
    }
    const runtime::CollectionPtr values = itemCollection(*m_colPortapapeles, "VALORES");
    const runtime::CollectionPtr record = values ? itemCollection(*values, "DATOS_REGISTRO") : nullptr;
    if (!record) return;
    // Making room for the record can renumber others, and the states are kept by number. A No to
    // the question below only costs validating the rows again.
    m_estados.BorrarLibro(m_lngApartado);
    const std::string table = strTabla(-1);
    const std::int32_t highest = objLF->lngCalcularMaximo(table);
    const std::int32_t lowest = objLF->lngCalcularMinimo(table);
    const std::int32_t copied =
        static_cast<std::int32_t>(bookswindow::lngValorTexto(itemText(*record, "COM_NUM_REGISTRO")));
    // These two values are looked up under the copied record's number, and before the insertion,
    // which may give that number to another record.
    const std::string modified = objLF->strModificadoPan(table, copied);
    const std::string supplied = objLF->strFacturaSuplida(table, copied);
    // Stays 0 when no row is selected; destinoPegado works out the new number and its place from
    // this and the book's limits.
    std::int32_t anchor = 0;
    if (auto* list = Lista(-1))
        if (runtime::CollectionPtr row = list->colDatosSeleccionados())
            if (runtime::CollectionPtr shown = itemCollection(*row, "DATOS_REGISTRO"))
                anchor = static_cast<std::int32_t>(bookswindow::lngValorTexto(itemText(*shown, "COM_NUM_REGISTRO")));
    const bookswindow::DestinoPegado destination = bookswindow::destinoPegado(anchor, highest, lowest);
    const std::string question = strMensaje(45, "A continuación se va a pegar el registro almacenado en el portapapeles") +
                                 "\r\n\r\n" + strMensaje(46, "Numero de registro asignado") + ": " +
                                 std::to_string(destination.lngNuevo) + "\r\n\r\n" +
                                 strMensaje(47, "¿Desea continuar?");
    if (platform::MsgBox(question, platform::vb::YesNo + platform::vb::Question) != platform::vb::Yes) return;
    // The key is removed first because the record already holds it and a keyed collection does not
    // take the same key twice.
    const auto put = [&](const char* key, runtime::Variant value) {
        if (record->contains(key)) record->remove(key);
        record->add(std::move(value), key);
    };
    put("COM_NUM_REGISTRO", runtime::Variant::makeLong(destination.lngNuevo));
    put("COM_MODIFICADO_PAN", runtime::Variant(modified));
    put("COM_SUPLIDOS", runtime::Variant(supplied));
    // Without the database's design the paste is not attempted. The list is refreshed in either
    // case, but the selection moves only after a paste that succeeded.
    const bool pasted = objLF->colDiseñoBD() &&
                        bookswindow::booPegarRegistro(*objLF->Dtb(), *objLF->colDiseñoBD(), table, highest,
                                                      destination, *record);
    if (auto* list = Lista(-1)) {
        list->Actualizar(true);
        if (pasted) list->SeleccionarElementoAbsoluto(destination.lngPosicion);
    }
}

// ---- the return file -------------------------------------------------------------

void F_FACTURAS::ObtenerDeclaracion(std::int32_t p_lngIndice)
{
    // Button 15 only validates, 7 prepares the file for filing on paper and 9 for the internet.
    // The method asks first, then runs with the window locked, restores it, and at the end shows
    // the findings and goes to the record chosen among them.
    const bool validationOnly = p_lngIndice == 15;
    bool cancelled = false;
    const auto guarded = [&](const char* title, auto&& body) {
        // A failure in any step counts as a cancellation, so the later steps that test the flag
        // are not taken.
        if (!platform::guarded(title, body)) cancelled = true;
    };
    guarded("ObtenerDeclaracion", [&] {
        if (validationOnly) return;
        const std::string question =
            p_lngIndice == 7 ? strMensaje(51, "Se dispone a obtener el fichero de la declaración para su presentación "
                                              "en impreso. ¿Desea continuar?")
                             : strMensaje(52, "Se dispone a obtener el fichero de la declaración para su presentación "
                                              "por internet. ¿Desea continuar?");
        if (platform::MsgBox(question, platform::vb::YesNo + platform::vb::Question, TituloConsejo) != platform::vb::Yes)
            cancelled = true;
    });
    if (p_lngIndice == 9) {
        guarded("ObtenerDeclaracion", [&] {
            const runtime::CollectionPtr summary = objLF->colResumenDeclaracion();
            if (!summary) return;
            // Concerns button 9 alone. A return with exactly the limit passes; the first record
            // above it stops the filing before anything has been locked.
            if (bookswindow::lngRegistrosDeclaracion(*summary) > bookswindow::LimiteRegistrosInternet) {
                // The message always says why: the table's text, else our own.
                platform::MsgBox(strMensaje(60, "La declaración supera el número máximo de registros (50.000) que "
                                                "admite la presentación por internet."),
                                 platform::vb::Information, TituloConsejo);
                cancelled = true;
            }
        });
    }
    if (cancelled) return;

    const auto& services = bookswindowui::booksWindowServices().declaracion;
    // From here until it is cleared closeEvent, CerrarLibro and booCerrar refuse to close the
    // window.
    m_booEnProceso = true;
    // Optional so that it can be ended by hand below, before the messages appear, and not at the
    // end of the method.
    std::optional<EnPrimerPlano> front(std::in_place, *this);
    std::vector<std::pair<QWidget*, bool>> states;
    // The states are all read before any widget is disabled: disabling a parent makes its children
    // report disabled as well, and a mixed loop would record that.
    for (QWidget* w : findChildren<QWidget*>()) states.emplace_back(w, w->isEnabled());
    for (auto& [w, enabled] : states) w->setEnabled(false);
    // A child can be enabled only inside enabled parents, so the background and the bar that hold
    // Cancel are opened again, while the rest stays locked.
    m_fraFondo->setEnabled(true);
    m_fraBotonera->setEnabled(true);
    m_cmd[8]->show();
    m_cmd[8]->setEnabled(true);
    bookswindowui::processEventsUnlessShowing();

    bookswindowui::PosicionError position;
    std::string file;
    std::shared_ptr<clsListaErrores> errors;
    bool showErrors = false;
    bool showCorrect = false;
    guarded("ObtenerDeclaracion", [&] {
        // Drops a Cancel left over from an earlier run, which would otherwise stop this one at its
        // start.
        booCancelarPulsado = false;
        auto datos = runtime::Collection::create();
        datos->add(runtime::Variant(objLF->colDatosDeclarante), "DECLARANTE");
        datos->add(runtime::Variant(objLF->colDatosDeclaracion), "DECLARACION");
        file = QLG_BAS::strFicheroTemporal("XUQ");
        // The error manager may be missing; a bare list of findings is used then, and the counts
        // below are asked for with a null manager.
        const auto& manager = bookswindowui::shellServices().errores;
        errors = manager ? manager->objCrearListaErrores() : std::make_shared<clsListaErrores>();
        errors->lngNumMax_Avisos(250);
        errors->lngNumMax_Errores(250);
        // No generator, or one that answers false, ends the run without findings and without
        // filing.
        if (!services.generar || !services.generar(*this, *objLF->Dtb(), *datos, file, *errors)) return;
        // Serious errors stop both uses. Mere warnings are shown only when validating: on buttons
        // 7 and 9 a return with warnings goes on to be filed.
        if (errors->lngNumErroresGraves(manager.get()) > 0) {
            showErrors = true;
        } else if (!validationOnly) {
            if (services.presentar) services.presentar(*this, file, p_lngIndice == 7 ? "P" : "I", *datos);
        } else if (errors->lngNumAvisos(manager.get()) > 0) {
            showErrors = true;
        } else {
            showCorrect = true;
        }
    });
    // Outside the guarded part, so the temporary file is removed after a failure as well; by now
    // the filing has finished with it.
    platform::quietly([&] {
        if (!file.empty()) QLG_FIC::booBorrarFichero(file);
    });
    m_cmd[8]->hide();
    m_cmd[8]->setEnabled(false);
    // Gives each widget the state it had at the start. The bar's buttons were already disabled by
    // cmd_Click at that moment, so they come back disabled.
    for (auto& [w, enabled] : states) w->setEnabled(enabled);
    m_booEnProceso = false;
    // Ends the hold on the front before the findings are shown, so that their window is not pushed
    // behind this one.
    front.reset();

    // The findings, or that there are none, are shown once the window is
    // itself again, bar included, not greyed behind them with its Cancel lit
    // as if still validating.
    if (showErrors || showCorrect) HabilitarBotones(true);
    // The window of findings returns the place the user chose to go to; position stays as
    // constructed if it was not shown.
    if (showErrors && services.mostrarErrores)
        guarded("ObtenerDeclaracion", [&] { position = services.mostrarErrores(*errors); });
    if (showCorrect)
        guarded("ObtenerDeclaracion", [&] {
            platform::MsgBox(strMensaje(62, "Declaración correcta_"), platform::vb::Information, TituloConsejo);
        });

    if (cancelled || !position.booPosicionar) return;
    guarded("cargarFormularioErrores", [&] {
        // Held here: a range over the returned pointer's target would outlive it.
        const runtime::CollectionPtr catalogue = books::clsGestorLibros().colLista_TiposLibroFacturas();
        std::int32_t panel = 0, n = 0;
        // The position in the catalogue is the panel's number, because Form_Load hands the books
        // out in this same order.
        for (const runtime::Variant& item : *catalogue) {
            ++n;
            const runtime::Collection* entry = item.collectionPtr();
            bool igic = false;
            if (const runtime::Variant* flag = entry->find("IGIC")) flag->toBoolean(igic);
            if (runtime::trimUpper(itemText(*entry, "OBJETO")) == runtime::trimUpper(position.strObjetoGenerico) &&
                igic == position.booIGIC) {
                panel = n;
                break;
            }
        }
        // Still 0 when no book matches the finding, and a match beyond the existing panels cannot
        // be shown either.
        if (panel < 1 || panel > bookswindow::NumeroApartados) return;
        // Comes first because strTabla(-1), Lista(-1) and the opening of the record refer to the
        // current panel.
        MostrarApartado(panel);
        // The record's place in number order, as a paste computes it.
        const std::int32_t lowest = objLF->lngCalcularMinimo(strTabla(-1));
        // With a book that begins at 11, record 15 is at place 15 - 11 + 1 = 5.
        if (auto* list = Lista(-1))
            list->SeleccionarElementoAbsoluto(lowest <= 1 ? position.lngNumReg : position.lngNumReg - lowest + 1);
        // Opens whichever row is now selected, so it depends on the selection made just above.
        lvRegistros_DblClick();
    });
}
