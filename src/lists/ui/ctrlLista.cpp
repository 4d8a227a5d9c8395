// The list control's face and data path: the child controls in their designed
// places (twips), the top strip and its buttons, the language, the page query
// opened on each load and one page of rows put into the list view at a time.
#include "lists/ui/ctrlLista.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "base/ControlLayout.h"
#include "base/ui/ControlNames.h"
#include "base/ui/clsListView.h"
#include "lists/ListDefinitions.h"
#include "lists/ListPaging.h"
#include "lists/ListPrintout.h"
#include "lists/ListServices.h"
#include "lists/ui/ListIcons.h"
#include "lists/ui/frmListaBuscar.h"
#include "platform/db/Database.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

using baseui::pixels;

namespace {

constexpr int ControlBackground = 0xE0E0E0;
// Height of the top buttons and of the page bar, twips.
constexpr std::int32_t AltoBoton = 315;
constexpr std::int32_t AltoBotonera = 390;

void place(QWidget* w, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    w->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
}

std::int32_t twipsOf(int px) { return baseui::twips(px); }

// The hourglass for the length of a load.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so this push needs exactly one pop. The destructor
    // does it, also when an exception ends the scope.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Positions are twips relative to the parent, which also owns the button. With tab focus only, a
// mouse click leaves the keyboard focus where it was.
QPushButton* button(QWidget* parent, const std::string& name, std::int32_t left, std::int32_t top,
                    std::int32_t width, std::int32_t height)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(baseui::controlObjectName(name));
    b->setFocusPolicy(Qt::TabFocus);
    place(b, left, top, width, height);
    return b;
}

}  // namespace

// The order matters: build() makes the children that the rest touches, and the home slots are read
// from the designed places before LeerPropiedades, whose width and visibility setters shift and
// use them.
ctrlLista::ctrlLista(QWidget* parent) : QWidget(parent), m_objListView(std::make_unique<clsListView>())
{
    setObjectName("ctrlLista");
    build();
    buildDispatcher();
    m_posBuscar = twipsOf(m_cmdBuscar->x());
    m_posOrdenar = twipsOf(m_cmdOrden->x());
    m_posImprimir = twipsOf(m_cmdImprimirLista->x());
    LeerPropiedades(PropiedadesDiseno{});
    Idioma("CAS");
}

ctrlLista::~ctrlLista()
{
    // A host may have called Terminar already; the flag keeps the configuration from being saved a
    // second time.
    if (!m_booTerminado) Terminar();
}

void ctrlLista::build()
{
    // A child widget does not paint its palette's window colour unless this is on.
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(shade);
    resize(pixels(5610), pixels(2970));

    m_franumreg = new QFrame(this);
    m_franumreg->setObjectName("franumreg");
    place(m_franumreg, 45, 15, 5415, 285);
    m_lblNReg0 = new QLabel(m_franumreg);
    m_lblNReg0->setObjectName(baseui::controlObjectName("lblNReg", 0));
    m_lblNReg1 = new QLabel(m_franumreg);
    m_lblNReg1->setObjectName(baseui::controlObjectName("lblNReg", 1));
    m_lblNReg1->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {m_lblNReg0, m_lblNReg1}) label->setFont(baseui::formFont(8.25, true));
    place(m_lblNReg0, 45, 45, 1425, 210);
    place(m_lblNReg1, 1665, 45, 1005, 195);

    m_cmdBuscar = button(this, "cmdBuscar", 4095, 15, 405, AltoBoton);
    m_cmdOrden = button(this, "cmdOrden", 4605, 15, 405, AltoBoton);
    m_cmdImprimirLista = button(this, "cmdImprimirLista", 5115, 15, 405, AltoBoton);
    m_cmdBuscar->setIcon(listsui::iconoBuscar());
    m_cmdOrden->setIcon(listsui::iconoOrdenar());
    m_cmdImprimirLista->setIcon(listsui::iconoImprimir());

    m_lsvLista = new QTreeWidget(this);
    m_lsvLista->setObjectName("lsvLista");
    place(m_lsvLista, 30, 330, 5535, 2235);
    // Rows of 225 twips, as the rows per page are reckoned.
    m_lsvLista->setFont(baseui::formFont(8));
    m_lsvLista->setUniformRowHeights(true);
    m_lsvLista->setStyleSheet(QStringLiteral("QTreeView::item { height: %1px; padding: 0px; }").arg(pixels(195)));
    // Qt sends mouse events to the viewport and key events to the view itself, so the filter is
    // installed on both.
    m_lsvLista->viewport()->installEventFilter(this);
    m_lsvLista->installEventFilter(this);

    m_fraBotonera = new QFrame(this);
    m_fraBotonera->setObjectName("fraBotonera");
    place(m_fraBotonera, 720, 2565, 4110, AltoBotonera);
    m_cmdPrimero = button(m_fraBotonera, "cmdPrimero", 75, 45, 540, 285);
    m_cmdAnterior = button(m_fraBotonera, "cmdAnterior", 742, 45, 540, 285);
    m_txtPag = new QLineEdit(m_fraBotonera);
    m_txtPag->setObjectName("txtPag");
    m_txtPag->setAlignment(Qt::AlignCenter);
    place(m_txtPag, 1424, 45, 1260, 285);
    m_txtPag->installEventFilter(this);
    m_cmdSiguiente = button(m_fraBotonera, "cmdSiguiente", 2826, 45, 540, 285);
    m_cmdUltimo = button(m_fraBotonera, "cmdUltimo", 3510, 45, 540, 285);
    m_cmdPrimero->setText("|<");
    m_cmdAnterior->setText("<");
    m_cmdSiguiente->setText(">");
    m_cmdUltimo->setText(">|");

    connect(m_cmdPrimero, &QPushButton::clicked, this, [this] { irAPagina(1); });
    // The page is not bounded here: from page 1 this asks irAPagina for page 0.
    connect(m_cmdAnterior, &QPushButton::clicked, this, [this] { irAPagina(m_lngPaginaActual - 1); });
    connect(m_cmdSiguiente, &QPushButton::clicked, this, [this] { irAPagina(m_lngPaginaActual + 1); });
    connect(m_cmdUltimo, &QPushButton::clicked, this, [this] {
        // While a count is pending the number of pages is not final, so it is completed before the
        // last page is asked for.
        cuentaAlDia();
        irAPagina(m_lngNumPaginas);
    });
    connect(m_cmdBuscar, &QPushButton::clicked, this, &ctrlLista::cmdBuscar_Click);
    connect(m_cmdOrden, &QPushButton::clicked, this, &ctrlLista::cmdOrden_Click);
    connect(m_cmdImprimirLista, &QPushButton::clicked, this, &ctrlLista::cmdImprimirLista_Click);
    connect(m_lsvLista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        lsvLista_ItemClick(item);
        emit Click();
    });
    // Covers moves by keyboard as well as by mouse. The item is null when no row is current, as
    // after clearing the list, and the flag holds this back while the control itself selects a
    // row.
    connect(m_lsvLista, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) {
                if (item && !m_booSeleccionando) lsvLista_ItemClick(item);
            });
    connect(m_lsvLista, &QTreeWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

void ctrlLista::LeerPropiedades(const PropiedadesDiseno& p)
{
    setEnabled(p.Enabled);
    WidthLista(p.WidthLista);
    HeightLista(p.HeightLista);
    FilasPagina(p.FilasPagina);
    m_lngAltoListaInicial = p.HeightLista;
    // Set directly, without VisibleBuscar(), so the flag already counts when the setters below
    // arrange the strip.
    m_VisibleBuscar = p.VisibleBuscar;
    m_cmdBuscar->setVisible(p.VisibleBuscar);
    VisibleOrdenar(p.VisibleOrdenar);
    VisibleImprimir(p.VisibleImprimir);
    VisibleNReg(p.VisibleNReg);
    EncuadrarControlLista();
}

// ---- language and layout ------------------------------------------------------

void ctrlLista::Idioma(const std::string& p_strIdioma)
{
    // Kept to tell whether the language really changes. An unknown code leaves offset and suffix
    // as they were, although m_strIdioma still takes the text given.
    const std::string before = m_strSufijoIdioma;
    m_strIdioma = p_strIdioma;
    const std::string code = runtime::toUpper(p_strIdioma);
    if (code == "E" || code == "EUS") {
        m_intDesplazamientoIdioma = 100;
        m_strSufijoIdioma = "EUS";
    } else if (code == "C" || code == "CAS") {
        m_intDesplazamientoIdioma = 0;
        m_strSufijoIdioma = "CAS";
    }
    // Text 101 in Castilian, 201 in Basque. It is written on every call, so it replaces a caption
    // the host set through strNumRegistros.
    strNumRegistros(lists::strTextoLista(101 + m_intDesplazamientoIdioma));
    // The suffix is compared, not the code: going from "CAS" to "C" does not read the headings
    // again.
    if (m_strSufijoIdioma != before) RetitularColumnas();
}

std::string ctrlLista::strNumRegistros() const { return m_lblNReg0->text().toStdString(); }

void ctrlLista::strNumRegistros(const std::string& p_strNumRegistros)
{
    m_lblNReg0->setText(QString::fromStdString(p_strNumRegistros));
    // The label must take its new width first, because the counter is placed 50 twips to the right
    // of its end.
    m_lblNReg0->adjustSize();
    m_lblNReg1->move(m_lblNReg0->x() + m_lblNReg0->width() + pixels(50), m_lblNReg1->y());
}

// Moves the top buttons by the change in width, so they keep their distance from the list's right
// edge. From 5535 to 7000 the shift is 1465 twips, give or take pixel rounding. The list is
// resized last because the shift is measured from its old width.
void ctrlLista::WidthLista(std::int32_t p_WidthLista)
{
    const std::int32_t d = p_WidthLista - twipsOf(m_lsvLista->width());
    for (QPushButton* b : {m_cmdOrden, m_cmdImprimirLista, m_cmdBuscar}) b->move(b->x() + pixels(d), b->y());
    ActualizarPosicionesBotones(false, d);
    m_WidthLista = p_WidthLista;
    m_lsvLista->resize(pixels(p_WidthLista), m_lsvLista->height());
}

void ctrlLista::HeightLista(std::int32_t p_HeightLista)
{
    m_HeightLista = p_HeightLista;
    m_lsvLista->resize(m_lsvLista->width(), pixels(p_HeightLista));
    // The page bar follows the list's bottom edge with a gap of 30 twips, wherever the list's top
    // is at the time.
    m_fraBotonera->move(m_fraBotonera->x(), m_lsvLista->y() + pixels(p_HeightLista) + pixels(30));
}

// Shifts only the stored home slots; the caller moves the buttons. Both must go by the same
// amount, or the next placeTopButtons would put the buttons back in old places.
void ctrlLista::ActualizarPosicionesBotones(bool, std::int32_t p_lngDesplazamiento)
{
    m_posBuscar += p_lngDesplazamiento;
    m_posOrdenar += p_lngDesplazamiento;
    m_posImprimir += p_lngDesplazamiento;
}

// Fills the slots from the right: print, then sort, then search. With print hidden and sort shown,
// sort takes the third slot and search the second; with both hidden, search takes the third. At
// most two steps are taken, so the index stays within 0 to 2.
void ctrlLista::placeTopButtons()
{
    // Packing by the table of the two flags, the search button in the slot
    // left of the others whether shown or not.
    const std::int32_t homes[] = {m_posBuscar, m_posOrdenar, m_posImprimir};
    int next = 2;
    if (m_VisibleImprimir) m_cmdImprimirLista->move(pixels(homes[next--]), m_cmdImprimirLista->y());
    if (m_VisibleOrdenar) m_cmdOrden->move(pixels(homes[next--]), m_cmdOrden->y());
    m_cmdBuscar->move(pixels(homes[next]), m_cmdBuscar->y());
}

void ctrlLista::VisibleBuscar(bool p_booVisibleBuscar)
{
    m_VisibleBuscar = p_booVisibleBuscar;
    m_cmdBuscar->setVisible(p_booVisibleBuscar);
    // No placeTopButtons here: the search button's slot depends only on the other two flags.
    EncuadrarControlLista();
}

void ctrlLista::VisibleOrdenar(bool p_booVisibleOrdenar)
{
    // The flag is stored first because both calls below read it.
    m_VisibleOrdenar = p_booVisibleOrdenar;
    m_cmdOrden->setVisible(p_booVisibleOrdenar);
    placeTopButtons();
    EncuadrarControlLista();
}

void ctrlLista::VisibleImprimir(bool p_booVisibleImprimir)
{
    m_VisibleImprimir = p_booVisibleImprimir;
    m_cmdImprimirLista->setVisible(p_booVisibleImprimir);
    placeTopButtons();
    EncuadrarControlLista();
}

void ctrlLista::VisibleNReg(bool p_booVisibleNReg)
{
    m_VisibleNReg = p_booVisibleNReg;
    m_franumreg->setVisible(p_booVisibleNReg);
    EncuadrarControlLista();
}

// Closes or reopens the room of the top strip when the last of its four parts is hidden or the
// first comes back. m_booBarraSuperiorOculta remembers the state, so repeated calls do not move
// the list again.
void ctrlLista::EncuadrarControlLista()
{
    const int h = m_cmdBuscar->height();
    // Resizing a visible control runs resizeEvent at once; with this off, that leaves the list's
    // width and the buttons alone.
    m_booAjustarAncho = false;
    const bool any = m_VisibleBuscar || m_VisibleOrdenar || m_VisibleImprimir || m_VisibleNReg;
    if (!any && !m_booBarraSuperiorOculta) {
        m_booBarraSuperiorOculta = true;
        m_lsvLista->move(m_lsvLista->x(), m_lsvLista->y() - h);
        m_fraBotonera->move(m_fraBotonera->x(), m_fraBotonera->y() - h);
        // Zero matches no real height, so the next resize with height adjustment on reckons the
        // list's height anew.
        m_lngAltoAnterior = 0;
        m_booAjustarAlto = false;
        if (height() - h > 0) resize(width(), height() - h);
        m_booAjustarAlto = true;
    } else if (any && m_booBarraSuperiorOculta) {
        m_lsvLista->move(m_lsvLista->x(), m_lsvLista->y() + h);
        m_fraBotonera->move(m_fraBotonera->x(), m_fraBotonera->y() + h);
        m_lngAltoAnterior = 0;
        m_booAjustarAlto = false;
        resize(width(), height() + h + pixels(100));
        m_booAjustarAlto = true;
    }
    if (any) m_booBarraSuperiorOculta = false;
    m_booAjustarAncho = true;
}

void ctrlLista::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RedimensionarControlLista();
}

// Fits the list to the control's size, each direction only while its flag allows it;
// EncuadrarControlLista turns them off around its own resizing.
void ctrlLista::RedimensionarControlLista()
{
    if (m_booAjustarAncho) {
        WidthLista(twipsOf(width()));
        // Centres the page bar under the list.
        m_fraBotonera->move((m_lsvLista->width() + m_lsvLista->x()) / 2 - m_fraBotonera->width() / 2,
                            m_fraBotonera->y());
    }
    const std::int32_t h = twipsOf(height());
    // A change of width alone leaves the list's height as it is, including one set through
    // HeightLista.
    if (h != m_lngAltoAnterior && m_booAjustarAlto) {
        m_lngAltoAnterior = h;
        const std::int32_t s = (m_VisibleBuscar || m_VisibleOrdenar || m_VisibleImprimir) ? AltoBoton : 0;
        // What remains after the page bar, the buttons and a gap of 30. At the designed height of
        // 2970 this is 2970 - (390 + 315) - 30 = 2235, the list's designed height.
        HeightLista(h - (AltoBotonera + s) - 30);
    }
}

// Saves the list view's configuration if an INI file is named, then lets go of what the host
// supplied. The child controls stay until the widget is destroyed.
void ctrlLista::Terminar()
{
    platform::quietly([&] {
        if (m_objListView) {
            std::string file = m_orden.FicheroINI;
            if (!lists::booVacio(file)) m_objListView->GuardarConfiguracion(file);
        }
    });
    // The pointer is a QPointer, so it is null if the search dialog has already been destroyed.
    if (m_frmBusquedaAbierta) m_frmBusquedaAbierta->Estado(frmListaBuscar::Cerrar);
    m_booTerminado = true;
    // The keys become an empty collection, as in their setter, which never stores null; the three
    // row collections do become null, so readers must check them after this.
    m_colClaves = runtime::Collection::create();
    m_colElementoSeleccionado.reset();
    m_colElementoSiguiente.reset();
    m_colElementoAnterior.reset();
    m_objFormulario = nullptr;
    m_colControlesDependientes.clear();
    // The query is closed before its database is taken away.
    m_query.close();
    m_query.setDatabase(nullptr);
}
