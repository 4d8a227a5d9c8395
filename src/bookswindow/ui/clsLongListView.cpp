// The widgets of a paged list. The tree view keeps its own scroll bars off
// and holds one page; the separate scroll bar's change event is raised also
// when the pager sets its value, and the pager's busy flag turns that back.
#include "bookswindow/ui/clsLongListView.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>
#include <filesystem>

#include "base/RegionalForms.h"
#include "base/ui/ControlNames.h"
#include "platform/Failure.h"
#include "platform/IniFile.h"

namespace bookswindowui {

// The pager reports back to this object and the model holds a reference to the pager. Both rely on
// the member order: m_pager and m_columns stand before m_model, so they are built before it and
// destroyed after it.
clsLongListView::clsLongListView() : m_pager(*this), m_model(std::make_unique<LongListModel>(m_pager))
{
    m_model->setColumns(&m_columns);
}

clsLongListView::~clsLongListView()
{
    // The view belongs to the window and may live longer than this object, whose model dies with
    // it, so the view must let go of the model first. If the view died earlier, the pointer is
    // already null.
    if (m_list) {
        m_list->removeEventFilter(this);
        m_list->viewport()->removeEventFilter(this);
        m_list->setModel(nullptr);
    }
}

// Widgets, model and signals are connected first and the pager is started last, so that its calls
// back into this object find the list and the scroll bar in place.
void clsLongListView::Iniciar(const std::string& p_strNombre, QTreeView* p_Lst, QScrollBar* p_ScrollVertical,
                              db::Database* p_Dtb, const std::string& p_strTabla, const std::string& p_strCampoUnico,
                              bookswindow::LongListController* p_objControlador, const std::string& p_strCampoOrden)
{
    m_list = p_Lst;
    m_scroll = p_ScrollVertical;
    if (m_list) {
        m_list->setModel(m_model.get());
        m_list->setRootIsDecorated(false);
        // Fits fltAltoFila, which measures the first row and lets it stand for all.
        m_list->setUniformRowHeights(true);
        m_list->setItemsExpandable(false);
        m_list->setSortingEnabled(false);
        m_list->setSelectionMode(QAbstractItemView::SingleSelection);
        m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_list->setAllColumnsShowFocus(true);
        m_list->installEventFilter(this);
        // The wheel turns over the viewport, not the view.
        m_list->viewport()->installEventFilter(this);
        connect(m_list, &QTreeView::clicked, this, [this](const QModelIndex& index) {
            // Model rows count from 0 and the pager's from 1, so the top row goes out as 1.
            if (!m_settingSelection) m_pager.event_LvItemClick(index.row() + 1);
        });
        connect(m_list, &QTreeView::doubleClicked, this,
                [this](const QModelIndex& index) { emit filaActivada(index.row() + 1); });
    }
    if (m_scroll) {
        // Stays disabled until the pager gives it a range through RangoScroll.
        m_scroll->setEnabled(false);
        connect(m_scroll, &QScrollBar::valueChanged, this, [this] { m_pager.event_SvChange(); });
    }
    m_pager.Iniciar(p_strNombre, p_Dtb, p_strTabla, p_strCampoUnico, p_objControlador, p_strCampoOrden);
}

bool clsLongListView::booAgregarColumna(const std::string& p_strTitulo, std::int32_t p_lngAncho,
                                        std::int32_t p_lngAlineacion, bool p_booVisible, std::int32_t p_lngIcono,
                                        const std::string& p_strTag)
{
    m_columns.push_back({p_strTitulo, p_lngAncho, p_lngAlineacion, p_booVisible, p_lngIcono, p_strTag});
    // The model announces the column before the layout is applied, since the view's header can
    // hide or size only a section it already has.
    m_model->columnsChanged();
    applyColumns();
    return true;
}

void clsLongListView::TituloColumna(std::size_t p_lngIndice, const std::string& p_strTitulo)
{
    // The index counts from 0, and one past the last column is ignored.
    if (p_lngIndice >= m_columns.size()) return;
    m_columns[p_lngIndice].strTitulo = p_strTitulo;
    m_model->titlesChanged();
}

void clsLongListView::applyColumns()
{
    if (!m_list) return;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const int column = static_cast<int>(i);
        m_list->setColumnHidden(column, !m_columns[i].booVisible);
        // A negative width leaves the view's own default; 0 is applied as a width.
        if (m_columns[i].lngAncho >= 0) m_list->setColumnWidth(column, baseui::pixels(m_columns[i].lngAncho));
    }
}

// Widths are read from the view and not from m_columns, so a width the user dragged is the one
// saved. A hidden column measures 0 and is saved as 0, which CargarConfiguracion skips.
void clsLongListView::GuardarConfiguracion(const std::string& p_strFichero) const
{
    const std::string name = m_pager.strNombre();
    const std::string main = name + " - Configuracion";
    platform::quietly([&] { platform::IniFile::writeString(p_strFichero, main, "Sorted", "N"); });
    if (!m_list) return;
    const int columns = static_cast<int>(m_columns.size());
    platform::quietly([&] { platform::IniFile::writeString(p_strFichero, main, "Columnas", std::to_string(columns)); });
    // Section numbers count from 1 and view columns from 0: Columna1 holds the width of column 0.
    for (int n = 1; n <= columns; ++n) {
        platform::quietly([&] {
            platform::IniFile::writeString(p_strFichero, name + " - Columna" + std::to_string(n), "Ancho",
                                           std::to_string(baseui::twips(m_list->columnWidth(n - 1))));
        });
    }
}

// Walks the columns present now, not the saved count, so the list must be bound and its columns
// added before this is called.
void clsLongListView::CargarConfiguracion(const std::string& p_strFichero)
{
    if (!m_list) return;
    std::error_code error;
    if (!std::filesystem::is_regular_file(p_strFichero, error) || std::filesystem::file_size(p_strFichero, error) == 0)
        return;
    const std::string name = m_pager.strNombre();
    for (int n = 1; n <= static_cast<int>(m_columns.size()); ++n) {
        platform::quietly([&] {
            const double width = regional::Val(
                platform::IniFile::readString(p_strFichero, name + " - Columna" + std::to_string(n), "Ancho", "0"));
            std::int32_t twips = 0;
            if (width > 0 && regional::roundToLong(width, twips) && twips > 0) {
                // Kept in the column as well as in the view; otherwise the next applyColumns, run
                // when a column is added, would bring the old width back.
                m_columns[static_cast<std::size_t>(n - 1)].lngAncho = twips;
                m_list->setColumnWidth(n - 1, baseui::pixels(twips));
            }
        });
    }
}

// Wheel events are taken from the viewport and keys from the view itself. Returning true ends the
// event here; false lets the tree view handle it.
bool clsLongListView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_list && watched == m_list->viewport() && event->type() == QEvent::Wheel) {
        // Notches of 120 eighths of a degree, each the desktop's lines per
        // notch; a touchpad's smaller steps add up until they make a row.
        m_wheelEighths += static_cast<QWheelEvent*>(event)->angleDelta().y();
        const int lines = std::max(1, QApplication::wheelScrollLines());
        // With 3 lines per notch, a full notch gives 120 * 3 / 120 = 3 rows. A touchpad step of 30
        // gives 90 / 120 = 0 and is kept; a second makes 60 * 3 / 120 = 1 row, which uses up 40
        // and leaves 20.
        const int rows = m_wheelEighths * lines / 120;
        if (rows != 0) {
            m_wheelEighths -= rows * 120 / lines;
            // Qt counts a turn away from the user as positive, so the sign is reversed for the
            // pager.
            m_pager.event_LvMouseWheel(-rows);
        }
        // Taken even when no whole row has come together, or the view would scroll by itself.
        return true;
    }
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        std::int32_t code = 0;
        switch (key->key()) {
        case Qt::Key_PageUp: code = 33; break;
        case Qt::Key_PageDown: code = 34; break;
        case Qt::Key_Up: code = 38; break;
        case Qt::Key_Down: code = 40; break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter is consumed even with no row selected; the signal goes out only for a selected
            // one.
            if (m_pager.lngFilaSeleccionada() > 0) emit filaActivada(m_pager.lngFilaSeleccionada());
            return true;
        default: return false;
        }
        m_pager.event_LvKeyDown(code);
        // The pager receives the code by reference and sets it to 0 when the key is used up; with
        // any other value the tree view still gets the key.
        return code == 0;
    }
    return QObject::eventFilter(watched, event);
}

float clsLongListView::fltAltoLista() const
{
    return m_list ? static_cast<float>(baseui::twips(m_list->height())) : 0.0f;
}

float clsLongListView::fltAltoFila() const
{
    if (!m_list) return 0.0f;
    // An empty page has no row to measure, so the font's height plus 4 pixels stands in and the
    // row height does not come out as 0.
    int height = m_model->rowCount() > 0 ? m_list->sizeHintForRow(0) : 0;
    if (height <= 0) height = m_list->fontMetrics().height() + 4;
    return static_cast<float>(baseui::twips(height));
}

float clsLongListView::fltAltoCabecera() const
{
    if (!m_list || m_list->isHeaderHidden()) return 0.0f;
    return static_cast<float>(baseui::twips(m_list->header()->sizeHint().height()));
}

void clsLongListView::PaginaCambiada()
{
    m_model->pageChanged();
    // Comes after the model has the new rows, because the selected row is checked against the new
    // page's row count.
    SeleccionCambiada(false);
}

void clsLongListView::SeleccionCambiada(bool p_booHacerVisible)
{
    if (!m_list || !m_list->selectionModel()) return;
    // While this is set, the click handler passes nothing on to the pager.
    m_settingSelection = true;
    const std::int32_t row = m_pager.lngFilaSeleccionada();
    // Row 0, or a row beyond a short last page, clears the selection: with 5 rows on the page, 6
    // selects nothing.
    if (row > 0 && row <= m_model->rowCount()) {
        const QModelIndex index = m_model->index(row - 1, 0);
        m_list->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (p_booHacerVisible) m_list->scrollTo(index);
    } else {
        m_list->selectionModel()->clearSelection();
    }
    m_settingSelection = false;
}

void clsLongListView::RangoScroll(std::int32_t p_lngMin, std::int32_t p_lngMax, bool p_booHabilitado)
{
    if (!m_scroll) return;
    // A narrower range can force the bar's value to change, and the signal would then reach the
    // pager as a scroll.
    const QSignalBlocker quiet(m_scroll);  // a new range is no move of the user's
    m_scroll->setRange(p_lngMin, p_lngMax);
    m_scroll->setEnabled(p_booHabilitado);
}

void clsLongListView::ValorScroll(std::int32_t p_lngValor)
{
    if (m_scroll) m_scroll->setValue(p_lngValor);
}

std::int32_t clsLongListView::lngValorScroll() const { return m_scroll ? m_scroll->value() : 0; }

namespace {
// A count and not a flag, so that shows may nest: events run again only once the outermost guard
// is gone.
int showsUnderWay = 0;
}

NoEventsWhileShowing::NoEventsWhileShowing() { ++showsUnderWay; }
NoEventsWhileShowing::~NoEventsWhileShowing() { --showsUnderWay; }

void processEventsUnlessShowing()
{
    if (showsUnderWay == 0) QCoreApplication::processEvents();
}

void clsLongListView::ProcesarEventos() { processEventsUnlessShowing(); }

void clsLongListView::PunteroEspera(bool p_booEspera)
{
    // Qt stacks override cursors, so each call with true needs one with false, or the wait cursor
    // stays.
    if (p_booEspera)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace bookswindowui
