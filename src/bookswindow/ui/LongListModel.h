// The Qt model of one page of a paged list: its rows are the page's rows
// (never more than fit in the list), its columns the list's column
// descriptors; the state icon sits on the second column, as the books
// window draws it, and a row may carry one further icon.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractTableModel>
#include <QIcon>

namespace bookswindow {
class LongListPager;
}

namespace bookswindowui {

struct LongListColumn {
    std::string strTitulo;
    std::int32_t lngAncho = -1;       // twips; -1 the default width
    std::int32_t lngAlineacion = 0;   // 0 left, 1 right, 2 centre
    bool booVisible = true;
    std::int32_t lngIcono = 0;
    std::string strTag;
};

class LongListModel : public QAbstractTableModel {
public:
    explicit LongListModel(const bookswindow::LongListPager& pager, QObject* parent = nullptr);

    void setColumns(const std::vector<LongListColumn>* columns) { m_columns = columns; }
    void setImages(std::vector<std::pair<std::string, QIcon>> images) { m_images = std::move(images); }
    // The page's rows changed: the model is read again.
    void pageChanged();
    void columnsChanged();
    // Only the columns' titles changed: the header is drawn again.
    void titlesChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QIcon icon(const std::string& key) const;

    const bookswindow::LongListPager& m_pager;
    const std::vector<LongListColumn>* m_columns = nullptr;
    std::vector<std::pair<std::string, QIcon>> m_images;
};

}  // namespace bookswindowui
