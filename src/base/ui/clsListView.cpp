// The list-view wrapper over a QTreeWidget. Sorting is the wrapper's own (the
// widget's header never sorts by itself): a sorted list keeps its rows in the
// order of the sort column's texts, rows added later go to their place, and
// the sort column's title carries " +" or " -".
#include "base/ui/clsListView.h"

#include <cmath>
#include <filesystem>

#include <QBrush>
#include <QHeaderView>
#include <QTreeWidget>

#include "runtime/Text.h"
#include "runtime/TextCase.h"
#include "base/QLG_FIC.h"
#include "base/QLG_FOR.h"
#include "platform/Failure.h"
#include "base/RegionalForms.h"
#include "base/ui/ControlNames.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "runtime/SystemTexts.h"

namespace {

// Roles for data the list does not show. A header cell holds its column's key, tag and alignment;
// a row holds its own key, tag and icon name in column 0. Searches by key read these roles, not
// the texts.
constexpr int KeyRole = Qt::UserRole;
constexpr int TagRole = Qt::UserRole + 1;
constexpr int AlignmentRole = Qt::UserRole + 2;
constexpr int IconRole = Qt::UserRole + 3;

// 1 is right and 2 is centred; 0 and any other value are left.
Qt::Alignment qtAlignment(std::int32_t alignment)
{
    const Qt::Alignment horizontal =
        alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    return horizontal | Qt::AlignVCenter;
}

// Red is in the lowest byte: 0x0000FF is red and 0xFF0000 is blue.
QColor colourOf(std::int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

std::string textOf(const runtime::Variant& value)
{
    std::string text;
    runtime::Error error;
    platform::check(value.toString(text, &error), error);
    return text;
}

// Positions count from 1. One with no descriptor fails in the check, which is how a row with more
// cells than there are columns is noticed.
const runtime::Collection& descriptorAt(const runtime::Collection& columns, std::int32_t position)
{
    runtime::Variant item;
    runtime::Error error;
    platform::check(columns.item(position, item, &error), error);
    return *item.collectionPtr();
}

std::string entry(const runtime::Collection& descriptor, const char* key)
{
    runtime::Variant item;
    runtime::Error error;
    platform::check(descriptor.item(key, item, &error), error);
    return textOf(item);
}

bool visible(const runtime::Collection& descriptor)
{
    runtime::Variant item;
    runtime::Error error;
    platform::check(descriptor.item("VISIBLE", item, &error), error);
    bool shown = false;
    platform::check(item.toBoolean(shown, &error), error);
    return shown;
}

// "##,##0.00" with the program's separators.
std::string twoDecimals(double value)
{
    const std::string shown = QLG_FOR::strDoubleVAL_PAN(value, 2, true);
    return shown.empty() ? "0,00" : shown;
}

// Case is ignored, so "K_1" and "k_1" are the same key.
bool sameKey(const QString& a, const std::string& b)
{
    return runtime::equalsNoCase(a.toStdString(), b);
}

}  // namespace

// The list of descriptors exists from the start, so columns can be looked up before any control is
// connected.
clsListView::clsListView(Variante p_Variante) : m_variante(p_Variante), m_columnas(runtime::Collection::create()) {}

clsListView::~clsListView()
{
    // The slot calls back into this object, so the header must stop reaching it.
    if (m_headerClicks) disconnect(m_headerClicks);
}

// Turns a missing control into a failure for the guard around the calling method. Methods for
// which a missing control is no error test m_control themselves.
void clsListView::requireControl() const
{
    if (!m_control) throw platform::Failure(runtime::standardDescription(91), 91);
}

// booAgregarColumna() takes this count as the place of the next column, so counting a new widget's
// own column would leave column 0 without a title. The key stored in each header cell is what
// tells the two cases apart.
int clsListView::headerCount() const
{
    if (!m_control) return 0;
    // A new widget has one column with no header of ours.
    if (m_control->columnCount() == 1 && m_control->headerItem()->data(0, KeyRole).isNull()) return 0;
    return m_control->columnCount();
}

// Columns count from 1 here and from 0 in Qt: with three headers, 1 to 3 pass, while 0 and 4 fail.
// Callers subtract 1 afterwards.
void clsListView::requireHeader(std::int32_t column) const
{
    requireControl();
    if (column < 1 || column > headerCount())
        throw platform::Failure(runtime::systemText("base.indexOutOfBounds"), 35600);
}

// Attaches the wrapper to a widget. Without p_booInicializar the look, the selection mode and the
// sorting flag stay as they are; the header clicks and the layout file are seen to in both cases.
void clsListView::Conectar(QTreeWidget* p_Control, bool p_booInicializar, bool p_booPermitirOrdenar,
                           bool p_booMultiSelect)
{
    platform::guarded("Conectar", [&] {
        // On a second call the old header must be let go, or clicks on it would still sort this
        // list.
        if (m_headerClicks) disconnect(m_headerClicks);
        m_control = p_Control;
        if (!m_control) throw platform::Failure(runtime::standardDescription(91), 91);
        if (p_booInicializar) {
            // The selection stays visible while another control has the focus.
            QPalette palette = m_control->palette();
            palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
            palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                             palette.color(QPalette::Active, QPalette::HighlightedText));
            m_control->setPalette(palette);
            // Grid lines; a styled item must also say how it looks selected.
            m_control->setStyleSheet(QStringLiteral(
                "QTreeView::item { border-right: 1px solid #d4d4d4; border-bottom: 1px solid #d4d4d4; }"
                "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
            m_control->setSelectionMode(p_booMultiSelect ? QAbstractItemView::ExtendedSelection
                                                         : QAbstractItemView::SingleSelection);
            m_control->setSelectionBehavior(QAbstractItemView::SelectRows);
            m_control->setAllColumnsShowFocus(true);
            m_control->setRootIsDecorated(false);
            m_control->setItemsExpandable(false);
            m_control->setUniformRowHeights(true);
            m_control->setSortingEnabled(false);
            m_sorted = p_booPermitirOrdenar;
            m_control->setEditTriggers(QAbstractItemView::NoEditTriggers);
            // A stretched last column would lose the width set for it, and GuardarConfiguracion()
            // would save the stretched one.
            m_control->header()->setStretchLastSection(false);
        }
        // With the widget's own sorting off, the header sends no clicks unless it is told to.
        m_control->header()->setSectionsClickable(true);
        // Qt numbers sections from 0 and ColumnClick() from 1. The logical number stays with its
        // column even if the column is moved.
        m_headerClicks = connect(m_control->header(), &QHeaderView::sectionClicked, this,
                                 [this](int logical) { ColumnClick(logical + 1); });
        // A file name set earlier is kept. Otherwise a control named "Lista" gets "Lista.INI".
        if (strFicheroConfiguracion.empty()) {
            // The program folder is read-only: a list's own layout file lives
            // in the installation folder.
            strFicheroConfiguracion = QLG_FIC::strComponerRuta(platform::installationFolder(),
                                                               m_control->objectName().toStdString() + ".INI");
        }
    });
}

// Switching the sorting on orders the rows at once; switching it off leaves them in the order they
// have.
void clsListView::setBooPermitirOrdenar(bool p_booPermitirOrdenar)
{
    platform::quietly([&] {
        m_sorted = p_booPermitirOrdenar;
        applySort();
    });
}

void clsListView::setSentidoOrden(std::int32_t order)
{
    // Only 1 means descending; any other value is taken as ascending.
    m_sortOrder = order == 1 ? 1 : 0;
    applySort();
}

void clsListView::applySort()
{
    // The sort key may lie beyond the last column, since OrdenarPorColumna() stores it without
    // checking it against the columns. The rows then keep their order.
    if (!m_sorted || !m_control || m_sortKey >= m_control->columnCount()) return;
    m_control->sortItems(m_sortKey, m_sortOrder == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Each call uses up a number, so columns with equal titles still get different keys.
std::string clsListView::strNuevaClaveColumna() { return "K_" + std::to_string(m_counter++); }

// A visible column gets a header cell and a descriptor, a hidden one a descriptor only. Descriptor
// positions and Qt columns therefore drift apart: with A visible, B hidden and C visible, C is
// descriptor 3 but Qt column 1. booAgregarFila() relies on this when it places cells.
bool clsListView::booAgregarColumna(const std::string& p_strTitulo, std::int32_t p_lngAncho,
                                    std::int32_t p_lngAlineacion, bool p_booVisible, std::int32_t p_lngIcono,
                                    const std::string& p_strTag)
{
    bool ok = true;
    const std::string key = strNuevaClaveColumna();
    if (p_booVisible) {
        ok &= platform::guarded("Agregar Columna", [&] {
            requireControl();
            QTreeWidgetItem* header = m_control->headerItem();
            // Read before the widget grows: with no column yet it gives 0, and the count is then
            // set to 1.
            const int column = headerCount();
            m_control->setColumnCount(column + 1);
            header->setText(column, QString::fromStdString(p_strTitulo));
            header->setData(column, KeyRole, QString::fromStdString(key));
            header->setData(column, TagRole, QString::fromStdString(p_strTag));
            std::int32_t alignment = 0;
            // The first column of a report list is always left-aligned.
            if (p_lngAlineacion != -1) alignment = column == 0 ? 0 : p_lngAlineacion;
            header->setData(column, AlignmentRole, alignment);
            header->setTextAlignment(column, qtAlignment(alignment));
            // Widths come in twips; -1 keeps the width Qt gives.
            if (p_lngAncho != -1) m_control->setColumnWidth(column, baseui::pixels(p_lngAncho));
            if (p_lngIcono != 0) header->setIcon(column, iconOf(std::to_string(p_lngIcono)));
            return true;
        });
    }
    ok &= platform::guarded("Agregar Columna", [&] {
        auto descriptor = runtime::Collection::create();
        descriptor->add(p_strTitulo, "TITULO");
        descriptor->add(p_booVisible, "VISIBLE");
        descriptor->add(key, "KEY");
        runtime::Error error;
        // The same key is in the descriptor, in the header cell and in this list, which lets
        // rewriteHeaderTexts() go from a header cell to its descriptor.
        platform::check(m_columnas->add(descriptor, key, &error), error);
        return true;
    });
    return ok;
}

// The last column added, hidden or not, since both kinds have a descriptor.
std::string clsListView::strClaveUltimaColumna() const
{
    if (m_columnas->count() == 0) return {};
    return entry(descriptorAt(*m_columnas, m_columnas->count()), "KEY");
}

// An unknown key changes nothing and is no failure. The descriptor must change along with the
// header cell, because rewriteHeaderTexts() rebuilds the titles from it and would bring the old
// one back at the next sort.
void clsListView::RetitularColumna(const std::string& p_strClave, const std::string& p_strTitulo)
{
    platform::guarded("Retitular Columna", [&] {
        const runtime::Variant* found = m_columnas->find(p_strClave);
        if (!found || !found->collectionPtr()) return true;
        runtime::Collection& descriptor = *found->collectionPtr();
        runtime::Error error;
        platform::check(descriptor.replace(runtime::Collection::Index("TITULO"), p_strTitulo, &error), error);
        if (!m_control) return true;
        QTreeWidgetItem* header = m_control->headerItem();
        const QString key = QString::fromStdString(p_strClave);
        for (int column = 0; column < headerCount(); ++column) {
            // A hidden column has no header cell, so for it no column matches.
            if (header->data(column, KeyRole).toString() != key) continue;
            std::string title = p_strTitulo;
            // The stored title has no sort mark, so the sort column needs its mark added again.
            if (m_sorted && column == m_sortKey) title += m_sortOrder == 0 ? " +" : " -";
            header->setText(column, QString::fromStdString(title));
        }
        return true;
    });
}

// A numeric text is a position counted from 1, any other text a key compared without regard to
// case. "2" gives the second image; "0", a position past the end or an unknown key gives an empty
// icon. An image whose key is itself a number cannot be reached by that key.
QIcon clsListView::iconOf(const std::string& icon) const
{
    if (regional::isNumeric(icon)) {
        double position = 0;
        regional::readNumber(icon, position);
        const auto n = static_cast<std::size_t>(position);
        if (n >= 1 && n <= m_images.size()) return m_images[n - 1].second;
        return {};
    }
    for (const auto& [key, image] : m_images)
        if (runtime::equalsNoCase(key, icon)) return image;
    return {};
}

// Puts a finished row into the list. In a sorted list its text decides the place and the position
// is ignored; otherwise the position counts from 1, and 0 or less adds the row at the end.
void clsListView::insertRow(QTreeWidgetItem* item, std::int32_t position)
{
    if (m_sorted && m_sortKey < m_control->columnCount()) {
        // A sorted list takes the row at its place (after equal texts).
        const QString text = item->text(m_sortKey);
        // A binary search, which needs the rows to be in order already. Ascending with A, C, C, E
        // and a new C: the middle, 2, is C, so low becomes 3; the next middle, 3, is E, so high
        // becomes 3. The row goes in at 3, after both equal texts.
        int low = 0, high = m_control->topLevelItemCount();
        while (low < high) {
            const int middle = (low + high) / 2;
            const QString other = m_control->topLevelItem(middle)->text(m_sortKey);
            const bool before = m_sortOrder == 1 ? text > other : text < other;
            if (before)
                high = middle;
            else
                low = middle + 1;
        }
        m_control->insertTopLevelItem(low, item);
        return;
    }
    if (position > 0) {
        // One past the last row is allowed: with four rows, 5 adds at the end and 6 fails.
        if (position > m_control->topLevelItemCount() + 1) throw platform::Failure(runtime::systemText("base.indexOutOfBounds"), 35600);
        m_control->insertTopLevelItem(position - 1, item);
    } else {
        m_control->addTopLevelItem(item);
    }
}

// Builds the row apart from the list, cell by cell, and inserts it at the end. Cells pair with the
// descriptors by position, so p_colFila must hold a value for hidden columns too. Each cell has
// its own guard; if one fails once the row exists, the row still goes in with the cells it has and
// the result is false.
bool clsListView::booAgregarFila(const runtime::Collection& p_colFila, const std::string& p_strkey,
                                 const std::string& p_strIcono, bool p_booBold, const std::string& p_strTag,
                                 bool p_booDetectarFtoNumerico, std::int32_t p_lngForeColor,
                                 std::int32_t p_lngPosicion)
{
    bool ok = true;
    bool rowFailed = false;
    QTreeWidgetItem* item = nullptr;
    int column = 0;
    for (std::int32_t i = 1; i <= p_colFila.count(); ++i) {
        ok &= platform::guarded("Agregar Fila", [&] {
            requireControl();
            const runtime::Collection& descriptor = descriptorAt(*m_columnas, i);
            // After a failed cell the remaining ones are passed over, so that they do not shift
            // into the wrong columns.
            if (rowFailed) return true;
            rowFailed = true;  // until this cell is in
            runtime::Variant cellValue;
            p_colFila.item(i, cellValue);
            std::string cell = textOf(cellValue);
            if (cell.empty()) cell = " ";
            if (!visible(descriptor)) {
                // A hidden cell is done at this point; left set, the flag would stop the rest of
                // the row.
                rowFailed = false;
                return true;
            }
            // "12" gets two decimals. "0" stays as written because its value is not above 0, and
            // "12abc" because it is not a number as a whole.
            if (p_booDetectarFtoNumerico && std::abs(regional::Val(cell)) > 0 && regional::isNumeric(cell)) {
                double value = 0;
                regional::readNumber(cell, value);
                cell = twoDecimals(value);
            }
            // The first visible cell creates the row and takes column 0, whatever its position in
            // p_colFila. Each later visible cell moves one column on.
            if (!item) {
                // Rows without a key are not compared, so there may be several of them.
                if (!p_strkey.empty()) {
                    for (int r = 0; r < m_control->topLevelItemCount(); ++r)
                        if (sameKey(m_control->topLevelItem(r)->data(0, KeyRole).toString(), p_strkey))
                            throw platform::Failure(runtime::systemText("base.keyNotUnique"), 35602);
                }
                auto* created = new QTreeWidgetItem;
                created->setData(0, KeyRole, QString::fromStdString(p_strkey));
                created->setText(0, QString::fromStdString(cell));
                // These flags replace Qt's default ones, so a row cannot be dragged, for example.
                // The control's "Checkboxes" property decides whether rows can be checked.
                created->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                                  (m_control->property("Checkboxes").toBool() ? Qt::ItemIsUserCheckable
                                                                               : Qt::NoItemFlags));
                // Qt draws the box only once a check state has been set, even for an unchecked
                // row.
                if (m_control->property("Checkboxes").toBool()) created->setCheckState(0, Qt::Unchecked);
                item = created;
                if (!p_strIcono.empty()) {
                    item->setData(0, IconRole, QString::fromStdString(p_strIcono));
                    item->setIcon(0, iconOf(p_strIcono));
                }
                item->setData(0, TagRole, QString::fromStdString(p_strTag));
            } else {
                ++column;
                if (column >= headerCount()) throw platform::Failure(runtime::systemText("base.indexOutOfBounds"), 35600);
                item->setText(column, QString::fromStdString(cell));
            }
            QFont font = item->font(column);
            font.setBold(p_booBold);
            item->setFont(column, font);
            // -1 keeps the colour of the control.
            if (p_lngForeColor != -1) item->setForeground(column, QBrush(colourOf(p_lngForeColor)));
            // Taken from the header at this moment; a later change reaches existing rows through
            // AlineacionColumna().
            item->setTextAlignment(column,
                                   qtAlignment(m_control->headerItem()->data(column, AlignmentRole).toInt()));
            rowFailed = false;
            return true;
        });
    }
    // The row goes into the list once its cells are in, so that a sorted
    // list places it by the text of its sort column.
    if (item) {
        ok &= platform::guarded("Agregar Fila", [&] {
            try {
                // Only the Principal variant uses the position asked for; with 0 the row goes to
                // the end of an unsorted list.
                insertRow(item, m_variante == Variante::Principal ? p_lngPosicion : 0);
            } catch (...) {
                // insertRow() can fail before the control has taken the row, which then still
                // belongs to this method.
                delete item;
                throw;
            }
            item->setSelected(false);
            return true;
        });
    }
    return ok;
}

// The header keeps the alignment too, so that rows added later get it as well as the present ones.
void clsListView::AlineacionColumna(std::int32_t p_lngColumna, std::int32_t p_lngAlineacion)
{
    platform::guarded("Alineacion Columna", [&] {
        requireHeader(p_lngColumna);
        const int column = p_lngColumna - 1;
        m_control->headerItem()->setData(column, AlignmentRole, p_lngAlineacion);
        m_control->headerItem()->setTextAlignment(column, qtAlignment(p_lngAlineacion));
        for (int r = 0; r < m_control->topLevelItemCount(); ++r)
            m_control->topLevelItem(r)->setTextAlignment(column, qtAlignment(p_lngAlineacion));
    });
}

void clsListView::AnchoColumna(std::int32_t p_lngColumna, std::int32_t p_lngAncho)
{
    platform::guarded("AnchoColumna", [&] {
        requireHeader(p_lngColumna);
        m_control->setColumnWidth(p_lngColumna - 1, baseui::pixels(p_lngAncho));
    });
}

void clsListView::ColumnClick(std::int32_t p_lngColumna)
{
    // A click on the column already sorted turns its order round; a click on another column sorts
    // by that one.
    platform::quietly([&] { OrdenarPorColumna(p_lngColumna, true); });
}

// The argument counts from 1 and m_sortKey from 0. A new column keeps the direction in use: from
// key 0 ascending, a call for 1 with inversion gives descending, and a call for 3 then sorts Qt
// column 2, still descending.
void clsListView::OrdenarPorColumna(std::int32_t p_lngColumna, bool p_booInvertirOrden)
{
    platform::quietly([&] {
        if (p_lngColumna == m_sortKey + 1) {
            if (p_booInvertirOrden) m_sortOrder = m_sortOrder == 1 ? 0 : 1;
        } else {
            m_sortKey = p_lngColumna - 1;
        }
        // With the sorting off, the column and the direction are still noted and take effect once
        // it is switched on.
        if (!m_sorted) return;
        rewriteHeaderTexts();
        applySort();
    });
}

// Starts from each descriptor's title and not from the text shown, so the mark leaves the former
// sort column and never builds up on the new one.
void clsListView::rewriteHeaderTexts()
{
    if (!m_control) return;
    QTreeWidgetItem* header = m_control->headerItem();
    for (int column = 0; column < headerCount(); ++column) {
        platform::quietly([&] {
            const runtime::Variant* found = m_columnas->find(header->data(column, KeyRole).toString().toStdString());
            if (!found || !found->collectionPtr()) return;
            std::string title = entry(*found->collectionPtr(), "TITULO");
            if (column == m_sortKey) title += m_sortOrder == 0 ? " +" : " -";
            header->setText(column, QString::fromStdString(title));
        });
    }
}

// Adds row numbers, counted from 1 in the order shown, to the caller's collection without emptying
// it first. They hold only until rows are added, removed or sorted.
bool clsListView::booElementosSeleccionados(runtime::Collection& p_colElementos)
{
    return platform::guarded("Elementos seleccionados", [&] {
        requireControl();
        for (int r = 0; r < m_control->topLevelItemCount(); ++r)
            if (m_control->topLevelItem(r)->isSelected()) p_colElementos.add(runtime::Variant::makeLong(r + 1));
        return true;
    });
}

bool clsListView::booElementosCheckeados(runtime::Collection& p_colElementos)
{
    return platform::guarded("Elementos booElementosCheckeados", [&] {
        requireControl();
        for (int r = 0; r < m_control->topLevelItemCount(); ++r)
            if (m_control->topLevelItem(r)->checkState(0) == Qt::Checked)
                p_colElementos.add(runtime::Variant::makeLong(r + 1));
        return true;
    });
}

void clsListView::SeleccionarTodos()
{
    platform::guarded("Seleccionar Todos", [&] {
        requireControl();
        for (int r = 0; r < m_control->topLevelItemCount(); ++r) m_control->topLevelItem(r)->setSelected(true);
    });
}

// The name goes before each section so that several lists can share one file: "Lista" gives "Lista
// - Configuracion" and "Lista - Columna1".
std::string clsListView::strSeccionConfiguracion() const
{
    return strNombre.empty() ? "Configuracion" : strNombre + " - Configuracion";
}

std::string clsListView::strSeccionColumna(std::int32_t n) const
{
    return (strNombre.empty() ? "Columna" : strNombre + " - Columna") + std::to_string(n);
}

// An empty file name is replaced by the list's own, and the caller gets that name back. The sort
// key and direction are written only while the list is sorted, and the CopiaSeguridad variant
// writes no sort state. Each value has its own guard, so one that fails does not stop the others.
void clsListView::GuardarConfiguracion(std::string& p_strFichero)
{
    if (p_strFichero.empty()) p_strFichero = strFicheroConfiguracion;
    const std::string file = p_strFichero;
    const std::string main = strSeccionConfiguracion();
    const bool sortState = m_variante != Variante::CopiaSeguridad;
    if (sortState)
        platform::quietly([&] { platform::IniFile::writeString(file, main, "Sorted", m_sorted ? "S" : "N"); });
    if (sortState && m_sorted) {
        platform::quietly([&] { platform::IniFile::writeString(file, main, "SortKey", std::to_string(m_sortKey)); });
        platform::quietly(
            [&] { platform::IniFile::writeString(file, main, "SortOrder", std::to_string(m_sortOrder)); });
    }
    if (!m_control) return;
    platform::quietly(
        [&] { platform::IniFile::writeString(file, main, "Columnas", std::to_string(headerCount())); });
    for (int n = 1; n <= headerCount(); ++n) {
        platform::quietly([&] {
            // Stored in twips, the unit CargarConfiguracion() converts back to pixels.
            platform::IniFile::writeString(file, strSeccionColumna(n), "Ancho",
                                           std::to_string(baseui::twips(m_control->columnWidth(n - 1))));
        });
    }
}

// Call it once the columns are added, as only columns that exist get a width. Widths come first
// and then the sorting, which the CopiaSeguridad variant leaves out.
void clsListView::CargarConfiguracion(std::string& p_strFichero)
{
    if (p_strFichero.empty()) p_strFichero = strFicheroConfiguracion;
    const std::string file = p_strFichero;
    if (!m_control) return;
    std::error_code error;
    // The error_code forms keep a missing file from throwing; the widths then stay as they are.
    if (std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) > 0) {
        for (int n = 1; n <= headerCount(); ++n) {
            platform::quietly([&] {
                const double width = regional::Val(platform::IniFile::readString(file, strSeccionColumna(n), "Ancho", "0"));
                std::int32_t twips = 0;
                // A width that is missing reads as 0 and leaves the column alone.
                if (width > 0 && regional::roundToLong(width, twips) && twips > 0)
                    m_control->setColumnWidth(n - 1, baseui::pixels(twips));
            });
        }
    }
    if (m_variante == Variante::CopiaSeguridad) return;
    const std::string main = strSeccionConfiguracion();
    std::string sorted;
    platform::quietly([&] { sorted = platform::IniFile::readString(file, main, "Sorted", "N"); });
    // The file can switch the sorting on but not off: without an "S", m_sorted keeps the value it
    // had.
    if (runtime::toUpper(runtime::trim(sorted)) != "S") return;
    m_sorted = true;
    platform::quietly([&] {
        const std::string order = runtime::trim(platform::IniFile::readString(file, main, "SortOrder", ""));
        double value = 0;
        // Any value other than 0 or 1 leaves the present direction.
        if (regional::readNumber(order, value) && (value == 0 || value == 1)) m_sortOrder = static_cast<int>(value);
    });
    platform::quietly([&] {
        std::int32_t key = 0;
        regional::roundToLong(regional::Val(platform::IniFile::readString(file, main, "SortKey", "")), key);
        // The file holds the key counted from 0, hence the 1 added. A missing key means the first
        // column. No inversion is asked for, so the direction just read is kept even if this is
        // already the sort column.
        OrdenarPorColumna(key + 1, false);
    });
    applySort();
}

void clsListView::Clear()
{
    platform::quietly([&] {
        requireControl();
        // Removes the rows but not the header, so the columns still match their descriptors.
        m_control->clear();
    });
}

void clsListView::SeleccionarFila(std::int32_t p_lngFila)
{
    platform::quietly([&] {
        requireControl();
        // Rows count from 1; for a number outside the list Qt gives null, and nothing changes.
        QTreeWidgetItem* item = m_control->topLevelItem(p_lngFila - 1);
        if (!item) return;
        if (m_control->selectionMode() == QAbstractItemView::SingleSelection) m_control->clearSelection();
        item->setSelected(true);
        // Select without Clear leaves the rows already selected in a multiple-selection list as
        // they are.
        m_control->setCurrentItem(item, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_control->scrollToItem(item);
    });
}

// Selects the first row with the key, ignoring case and the blanks around the key asked for. An
// empty key counts as not found.
void clsListView::SeleccionarFilaPorKey(const std::string& p_strkey, bool p_booSeleccionarSiempreAlgo)
{
    bool selected = false;
    platform::quietly([&] {
        const std::string key = runtime::toUpper(runtime::trim(p_strkey));
        if (key.empty() || !m_control) return;
        for (int r = 0; r < m_control->topLevelItemCount(); ++r) {
            if (sameKey(m_control->topLevelItem(r)->data(0, KeyRole).toString(), key)) {
                SeleccionarFila(r + 1);
                selected = true;
                return;
            }
        }
    });
    // Kept outside the block above, so that its early return for an empty key still leads to the
    // first row when something must be selected.
    if (!selected && p_booSeleccionarSiempreAlgo && m_control && m_control->topLevelItemCount() > 0)
        SeleccionarFila(1);
}

// In Qt the current row need not be a selected one, so it counts only if it is. Otherwise the
// first of the selected items is taken, or null if there is none.
QTreeWidgetItem* clsListView::currentSelected() const
{
    if (!m_control) return nullptr;
    QTreeWidgetItem* current = m_control->currentItem();
    if (current && current->isSelected()) return current;
    const QList<QTreeWidgetItem*> selected = m_control->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

std::string clsListView::strKeyElementoSeleccionado()
{
    QTreeWidgetItem* item = currentSelected();
    return item ? item->data(0, KeyRole).toString().toStdString() : std::string();
}

std::string clsListView::strTagElementoSeleccionado()
{
    QTreeWidgetItem* item = currentSelected();
    return item ? item->data(0, TagRole).toString().toStdString() : std::string();
}

// Gives the topmost selected row, which in a multiple selection may not be the one
// currentSelected() gives.
std::int32_t clsListView::lngElementoSeleccionado()
{
    if (!m_control) return 0;
    for (int r = 0; r < m_control->topLevelItemCount(); ++r)
        if (m_control->topLevelItem(r)->isSelected()) return r + 1;
    return 0;
}

std::int32_t clsListView::lngElementos() { return m_control ? m_control->topLevelItemCount() : 0; }

// The row to select once the selected one is deleted, numbered as before the deletion: of five
// rows, row 2 gives 3, and row 5, the last, gives 4. It is 0 when nothing is selected or no other
// row would remain.
std::int32_t clsListView::lngSigSel_AlBorrar()
{
    const std::int32_t rows = lngElementos();
    if (rows < 2) return 0;
    QTreeWidgetItem* item = currentSelected();
    if (!item) return 0;
    const std::int32_t index = m_control->indexOfTopLevelItem(item) + 1;
    return index < rows ? index + 1 : index - 1;
}

// Ask for the key before deleting. The number from lngSigSel_AlBorrar() may be one too high once
// the row is gone, while the key still finds its row through SeleccionarFilaPorKey().
std::string clsListView::strSigKey_AlBorrar()
{
    const std::int32_t next = lngSigSel_AlBorrar();
    if (next == 0 || next > lngElementos()) return {};
    return m_control->topLevelItem(next - 1)->data(0, KeyRole).toString().toStdString();
}
