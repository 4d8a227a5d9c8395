// Page rows as model rows. The cells are the controller's texts; a key the
// image list does not hold (the "0" of a row without a state) shows nothing.
#include "bookswindow/ui/LongListModel.h"

#include "bookswindow/LongListPager.h"

namespace bookswindowui {

LongListModel::LongListModel(const bookswindow::LongListPager& pager, QObject* parent)
    : QAbstractTableModel(parent), m_pager(pager)
{
}

// The new page may have another number of rows, so the whole model is reset: views drop their
// selection and read everything again.
void LongListModel::pageChanged()
{
    beginResetModel();
    endResetModel();
}

void LongListModel::columnsChanged()
{
    beginResetModel();
    endResetModel();
}

// Only the heading texts change here, so no reset is made and the selection stays. Sections are
// counted from 0: five columns announce 0 to 4, and an empty list has no range to announce.
void LongListModel::titlesChanged()
{
    if (m_columns && !m_columns->empty())
        emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(m_columns->size()) - 1);
}

// The table is flat: a valid parent is a cell, and cells have no children.
int LongListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_pager.Filas().size());
}

int LongListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_columns ? 0 : static_cast<int>(m_columns->size());
}

// The first image with the key wins.
QIcon LongListModel::icon(const std::string& key) const
{
    for (const auto& [name, image] : m_images)
        if (name == key) return image;
    return {};
}

QVariant LongListModel::data(const QModelIndex& index, int role) const
{
    // An index kept from a longer page may point past the last row of this one.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const bookswindow::PageRow& row = m_pager.Filas()[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        if (!row.colCeldas || column >= row.colCeldas->count()) return {};
        // Columns count from 0 and the cells from 1, so column 0 reads cell 1. With three cells,
        // columns 3 and up stay blank.
        const runtime::Variant* cell = row.colCeldas->find(column + 1);
        const std::string* text = cell ? cell->stringPtr() : nullptr;
        if (text) return QString::fromStdString(*text);
        std::string converted;
        if (cell && cell->toString(converted)) return QString::fromStdString(converted);
        return {};
    }
    case Qt::DecorationRole:
        // The second column takes the row's main icon before lngSubItem is looked at, so a
        // lngSubItem of 1 has no effect.
        if (column == 1) return icon(row.strIcono);
        if (row.lngSubItem > 0 && column == row.lngSubItem) return icon(row.strIconoSubItem);
        return {};
    case Qt::TextAlignmentRole:
        if (m_columns && column < static_cast<int>(m_columns->size())) {
            const std::int32_t alignment = (*m_columns)[static_cast<std::size_t>(column)].lngAlineacion;
            // 1 is right, 2 is centred, and any other value falls back to left.
            const Qt::Alignment horizontal =
                alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
            return QVariant::fromValue(horizontal | Qt::AlignVCenter);
        }
        return {};
    default:
        return {};
    }
}

QVariant LongListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers get no text, so rows show no numbers.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !m_columns ||
        section >= static_cast<int>(m_columns->size()))
        return {};
    return QString::fromStdString((*m_columns)[static_cast<std::size_t>(section)].strTitulo);
}

}  // namespace bookswindowui
