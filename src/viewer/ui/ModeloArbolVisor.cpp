/*
 * Answers the tree view directly from the shared node list, with no items of its own. Each index
 * carries its node's number as internal id, so index() and indiceNodo() pack it and intNodo()
 * unpacks it. The number -1 stands for the invisible root, which Qt writes as an invalid index.
 */
#include "viewer/ui/ModeloArbolVisor.h"

#include <QApplication>
#include <QStyle>

namespace viewerui {

ModeloArbolVisor::ModeloArbolVisor(viewer::ArbolVisor& arbol, QObject* parent)
    : QAbstractItemModel(parent), m_arbol(arbol), m_imagen(QApplication::style()->standardIcon(QStyle::SP_FileIcon))
{
}

std::int32_t ModeloArbolVisor::intNodo(const QModelIndex& index) const
{
    if (!index.isValid()) return -1;
    return static_cast<std::int32_t>(index.internalId());
}

QModelIndex ModeloArbolVisor::indiceNodo(std::int32_t nodo) const
{
    if (nodo < 0 || nodo >= static_cast<std::int32_t>(m_arbol.nodos.size())) return {};
    // intFila must equal the node's position among its parent's hijos; otherwise index() and
    // parent() would give different rows for one node.
    return createIndex(m_arbol.nodos[static_cast<std::size_t>(nodo)].intFila, 0, static_cast<quintptr>(nodo));
}

QModelIndex ModeloArbolVisor::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0) return {};
    const std::int32_t padre = intNodo(parent);
    const std::vector<std::int32_t>& hijos = m_arbol.hijos(padre);
    if (row >= static_cast<int>(hijos.size())) return {};
    return createIndex(row, 0, static_cast<quintptr>(hijos[static_cast<std::size_t>(row)]));
}

QModelIndex ModeloArbolVisor::parent(const QModelIndex& child) const
{
    const std::int32_t nodo = intNodo(child);
    if (nodo < 0) return {};
    // A top node has intPadre -1, which indiceNodo() turns into the invalid index Qt expects for
    // the root.
    return indiceNodo(m_arbol.nodos[static_cast<std::size_t>(nodo)].intPadre);
}

int ModeloArbolVisor::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children; the root's invalid index has column -1 and passes.
    if (parent.column() > 0) return 0;
    const std::int32_t padre = intNodo(parent);
    return static_cast<int>(m_arbol.hijos(padre).size());
}

int ModeloArbolVisor::columnCount(const QModelIndex&) const { return 1; }

QVariant ModeloArbolVisor::data(const QModelIndex& index, int role) const
{
    const std::int32_t nodo = intNodo(index);
    if (nodo < 0) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(m_arbol.strTexto(nodo));
    if (role == Qt::DecorationRole) return m_imagen;
    return {};
}

}  // namespace viewerui
