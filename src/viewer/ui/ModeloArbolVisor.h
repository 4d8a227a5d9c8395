// The viewer's tree as the tree view shows it: a model over the small nodes
// of viewer::ArbolVisor, so a million records cost no widget items.
#pragma once

#include "viewer/ArbolVisor.h"

#include <QAbstractItemModel>
#include <QIcon>

namespace viewerui {

class ModeloArbolVisor : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit ModeloArbolVisor(viewer::ArbolVisor& arbol, QObject* parent = nullptr);

    // Around a change of the nodes as a whole: the views read nothing in
    // between and everything again afterwards.
    void EmpezarCambio() { beginResetModel(); }
    void TerminarCambio() { endResetModel(); }
    // The node of an index; -1 for none.
    std::int32_t intNodo(const QModelIndex& index) const;
    QModelIndex indiceNodo(std::int32_t nodo) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    viewer::ArbolVisor& m_arbol;
    QIcon m_imagen;
};

}  // namespace viewerui
