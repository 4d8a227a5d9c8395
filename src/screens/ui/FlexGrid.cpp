// The grid over Qt's table view. Whole rows are selected; widths are the
// system's twips, a width of 0 hides the column; the row numbers the
// controller speaks of count from 0 here, as the model's rows do.
#include "screens/ui/FlexGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTableView>

#include "base/ui/ControlNames.h"
#include "base/ui/clsListView.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace screensui {

namespace {

// The hourglass while the report is made and sent.
class WaitCursor {
public:
    // Qt stacks override cursors, so each set needs its own restore. Tying the pair to an object's
    // lifetime restores the cursor on every way out of the scope, an exception included.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// The code packs two choices into one number: dividing by 3 gives the horizontal place, the
// remainder the vertical one. Code 7 gives 7 / 3 = 2, right, and 7 % 3 = 1, centred vertically.
Qt::Alignment alignmentOfCode(std::int32_t p_lngCodigo)
{
    // This test keeps both table lookups within their three entries. Code 9, which FlexGrid uses
    // for columns never assigned, ends here as left and vertically centred.
    if (p_lngCodigo < 0 || p_lngCodigo > 8) return Qt::AlignLeft | Qt::AlignVCenter;
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[p_lngCodigo / 3] | vertical[p_lngCodigo % 3];
}

GridRowsModel::GridRowsModel(clsControladorGrid& p_Controlador, QObject* parent)
    : QAbstractTableModel(parent), m_Controlador(p_Controlador)
{
}

int GridRowsModel::rowCount(const QModelIndex& parent) const
{
    // A table model's cells have no children, so a valid parent has no rows.
    if (parent.isValid()) return 0;
    // The count is what the view has been told of, not what the controller holds at this moment;
    // it may change only between the begin and end calls below.
    return m_blankRow ? 1 : m_shown;
}

int GridRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Controlador.lngColumnas();
}

QVariant GridRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) {
        // The blank row has no row behind it in the controller, so it must be answered before
        // strCelda is asked.
        if (m_blankRow) return QString();
        return QString::fromStdString(m_Controlador.strCelda(index.row(), index.column()));
    }
    // Columns beyond the alignments given so far get an empty value, which leaves the view to its
    // default alignment.
    if (role == Qt::TextAlignmentRole && static_cast<std::size_t>(index.column()) < m_alignments.size())
        return QVariant::fromValue(m_alignments[static_cast<std::size_t>(index.column())]);
    return {};
}

QVariant GridRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The tooltip gives the whole heading of a column too narrow for it.
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    const std::vector<std::string>& headings = m_Controlador.Encabezados();
    if (section < 0 || static_cast<std::size_t>(section) >= headings.size()) return {};
    return QString::fromStdString(headings[static_cast<std::size_t>(section)]);
}

bool GridRowsModel::canFetchMore(const QModelIndex& parent) const
{
    // The view asks this as it nears the last row, and calls fetchMore while the answer is true.
    return !parent.isValid() && m_Controlador.booHayMasFilas();
}

void GridRowsModel::fetchMore(const QModelIndex& parent)
{
    // The controller calls back Anadidas with what it read.
    if (!parent.isValid()) m_Controlador.lngLeerPagina();
}

// Takes the row count afresh from the controller. Both members change inside the reset, so the
// view never sees a count it was not told of.
void GridRowsModel::Reiniciar()
{
    beginResetModel();
    m_shown = m_Controlador.lngFilas();
    // Zero rows mean a blank row only once a load has taken place; before that the grid shows no
    // rows at all.
    m_blankRow = m_shown == 0 && m_Controlador.booCargado();
    endResetModel();
}

// Tells the view of a page the controller has just read. With 50 rows shown, first 50 and count 20
// insert rows 50 to 69 and leave the selection and scroll position in place.
void GridRowsModel::Anadidas(std::int32_t first, std::int32_t count)
{
    // Rows can only be inserted when they follow directly on those shown. An empty page, a gap or
    // overlap, or a blank row that must give way to real ones needs a full reset instead.
    if (count <= 0 || first != m_shown || m_blankRow) return Reiniciar();
    beginInsertRows(QModelIndex(), first, first + count - 1);
    m_shown += count;
    endInsertRows();
}

void GridRowsModel::setAlignment(std::int32_t column, Qt::Alignment alignment)
{
    if (column < 0) return;
    // The list grows on demand: a first call for column 3 makes four entries, with columns 0 to 2
    // filled in as left.
    if (m_alignments.size() <= static_cast<std::size_t>(column))
        m_alignments.resize(static_cast<std::size_t>(column) + 1, Qt::AlignLeft | Qt::AlignVCenter);
    m_alignments[static_cast<std::size_t>(column)] = alignment;
}

FlexGrid::FlexGrid(clsControladorGrid& p_Controlador, QTableView* p_Grid, QWidget* p_Form)
    : m_Grid(p_Grid), m_Form(p_Form), m_Model(new GridRowsModel(p_Controlador, p_Grid))
{
    // The model must be set first, since the view gets its selection model along with it.
    m_Grid->setModel(m_Model);
    m_Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Grid->verticalHeader()->setVisible(false);
    m_Grid->verticalHeader()->setDefaultSectionSize(m_Grid->fontMetrics().height() + 4);
    m_Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

FlexGrid::~FlexGrid()
{
    // The view is detached before its model is deleted. If the form has already destroyed the
    // view, the model went with it as its child; both guarded pointers are then null and nothing
    // is deleted twice.
    if (m_Grid) m_Grid->setModel(nullptr);
    delete m_Model.data();
}

void FlexGrid::MostrarFilas()
{
    m_Model->Reiniciar();
    // A reset view forgets its sections: the layouts given so far go back on.
    for (std::size_t column = 0; column < m_widths.size(); ++column)
        if (m_widths[column] >= 0) applyWidth(static_cast<std::int32_t>(column), m_widths[column]);
}

void FlexGrid::applyWidth(std::int32_t column, std::int32_t width)
{
    // The column is shown or hidden first, so one that had width 0 comes back when it is given a
    // positive width.
    m_Grid->setColumnHidden(column, width <= 0);
    if (width > 0) m_Grid->setColumnWidth(column, baseui::pixels(width));
}

void FlexGrid::FilasAnadidas(std::int32_t first, std::int32_t count) { m_Model->Anadidas(first, count); }

void FlexGrid::AsignarColumna(std::int32_t column, std::int32_t width, std::int32_t alignment)
{
    if (column < 0) return;
    // Both lists grow together, so one size test serves for both. Skipped columns get 9, the
    // general alignment, and -1, which makes MostrarFilas leave their width alone.
    if (m_alignments.size() <= static_cast<std::size_t>(column)) {
        m_alignments.resize(static_cast<std::size_t>(column) + 1, 9);
        m_widths.resize(static_cast<std::size_t>(column) + 1, -1);
    }
    m_alignments[static_cast<std::size_t>(column)] = alignment;
    m_widths[static_cast<std::size_t>(column)] = width;
    applyWidth(column, width);
    m_Model->setAlignment(column, alignmentOfCode(alignment));
}

std::int32_t FlexGrid::lngAnchoColumna(std::int32_t column) const
{
    // The width is read from the view and not from m_widths, so a column the user has dragged
    // reports its present size.
    if (m_Grid->isColumnHidden(column)) return 0;
    return baseui::twips(m_Grid->columnWidth(column));
}

std::int32_t FlexGrid::lngAlineacionColumna(std::int32_t column) const
{
    // Columns left as they came are the grid's general alignment.
    if (column < 0 || static_cast<std::size_t>(column) >= m_alignments.size()) return 9;
    return m_alignments[static_cast<std::size_t>(column)];
}

void FlexGrid::SeleccionarFila(std::int32_t row)
{
    // Only rows the model already shows can be selected; a row not yet read is ignored, and no
    // page is fetched for it.
    if (row < 0 || row >= m_Model->rowCount()) return;
    const QModelIndex index = m_Model->index(row, 0);
    // Current row and selection are set in one step, because lngFilaSeleccionada reads the current
    // index. The Rows flag widens the first column's cell to the whole row.
    m_Grid->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

std::int32_t FlexGrid::lngFilaSeleccionada() const
{
    const QModelIndex current = m_Grid->selectionModel() ? m_Grid->selectionModel()->currentIndex() : QModelIndex();
    return current.isValid() ? current.row() : -1;
}

bool FlexGrid::booFilaVisible(std::int32_t row) const
{
    // The first column's cell stands for the row. Both its top and bottom corners must lie in the
    // viewport, so a row cut off at the edge does not count as visible.
    const QRect rect = m_Grid->visualRect(m_Model->index(row, 0));
    return rect.isValid() && m_Grid->viewport()->rect().contains(rect.topLeft()) &&
           m_Grid->viewport()->rect().contains(rect.bottomLeft());
}

void FlexGrid::FilaSuperior(std::int32_t row)
{
    m_Grid->scrollTo(m_Model->index(row, 0), QAbstractItemView::PositionAtTop);
}

bool FlexGrid::booHabilitarControl(const std::string& name, std::int32_t index, bool enabled)
{
    QWidget* control = baseui::findControl(m_Form, name, index);
    // The result tells whether the control was found, not whether it ended up enabled.
    if (!control) return false;
    control->setEnabled(enabled);
    return true;
}

void ImprimirFlexGrid(clsControladorGrid& p_Controlador, const std::string& p_strTitulo,
                      const std::string& p_strTitulo2, const FlexGrid& p_Grid, const runtime::Collection& p_Datos,
                      const std::string& p_strObjeto, const std::string& p_strIdioma,
                      const runtime::Collection& p_colTotales, bool p_booHorizontal, std::int32_t p_lngTama)
{
    constexpr const char* Titulo = "Cargar Grid";
    // The application's display name is borrowed for the print job, so it is kept here and put
    // back at the end.
    const QString applicationTitle = QApplication::applicationDisplayName();
    WaitCursor hourglass;
    // The first title that is not blank names the print job.
    if (!runtime::isBlank(p_strTitulo)) QApplication::setApplicationDisplayName(QString::fromStdString(p_strTitulo));
    else if (!runtime::isBlank(p_strTitulo2))
        QApplication::setApplicationDisplayName(QString::fromStdString(p_strTitulo2));
    const std::vector<listing::Line> lines =
        p_Controlador.LineasInforme(p_strTitulo, p_strTitulo2, p_Grid, p_Datos, p_strObjeto, p_strIdioma, p_colTotales);
    platform::guarded(Titulo, [&] {
        // The missing printer is reported before a QPrinter is built on it.
        if (QPrinterInfo::defaultPrinter().isNull())
            throw platform::Failure(runtime::systemText("screens.noDefaultPrinter"), 482);
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        // With both titles blank the display name is unchanged, and the job bears the
        // application's own name.
        printer.setDocName(QApplication::applicationDisplayName());
        printer.setPageOrientation(p_booHorizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (!clsListView::printLines(printer, lines, "Courier New", p_lngTama))
            throw platform::Failure(runtime::systemText("screens.printFailed", {printer.printerName().toStdString()}),
                                    482);
        return true;
    });
    QApplication::setApplicationDisplayName(applicationTitle);
}

}  // namespace screensui
