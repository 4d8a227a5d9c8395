// The sort dialog of the list control: the shown columns on the left, the
// columns the list is sorted by on the right, in priority order and each
// with its direction. Buttons, a direction menu, double clicks and drags move
// the columns; Accept turns the right-hand list into the new order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QDialog>

#include "runtime/Collection.h"

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmListaOrdenar : public QDialog {
    Q_OBJECT
public:
    explicit frmListaOrdenar(QWidget* parent = nullptr);

    std::string strIdioma;
    std::int16_t intIdioma = 0;
    runtime::CollectionPtr colDefinicion;
    runtime::CollectionPtr CamposOrdenables = runtime::Collection::create();
    runtime::CollectionPtr Orden = runtime::Collection::create();
    bool booOrdenEstablecido = false;
    bool booAceptar = false;

    // Directions of the order list's items: 1 ascending, 2 descending.
    enum { Ascendente = 1, Descendente = 2 };

    // What the user does.
    void cmdOrden_Click(int p_intIndex);
    void cmdOrdenar_Click(int p_intIndex);
    void lvOrden_DblClick();
    void lvOrden_BotonDerecho();
    void lvCampos_ColumnClick();
    // A dragged text dropped on a list; p_intFila is the 0-based row under
    // the drop point, -1 beside the items.
    void SoltarEnCampos(const QString& p_strTexto);
    void SoltarEnOrden(const QString& p_strTexto, int p_intFila);
    // Moves the item at 1-based position a to position b.
    void ReordenarLista(int a, int b);
    // The direction menu; by default it opens at the mouse pointer.
    void setEleccionDireccion(std::function<int()> p_eleccion) { m_eleccion = std::move(p_eleccion); }

    QTreeWidget* lvCampos() const { return m_lvCampos; }
    QTreeWidget* lvOrden() const { return m_lvOrden; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    int elegirDireccion();
    bool booCampoOrdenable(const std::string& p_strEtiqueta) const;
    static bool booHaySeleccion(const QTreeWidget* p_lista);
    static void EliminarSeleccion(QTreeWidget* p_lista);
    static QTreeWidgetItem* itemDe(const QTreeWidget* p_lista, const QString& p_strTexto);
    void agregarOrden(const QString& p_strTexto, int p_intDireccion);
    void agregarCampo(const QString& p_strTexto);
    void marcarCabecera();

    bool m_loaded = false;
    bool m_booDescendente = false;  // the left list's alphabetical order
    runtime::CollectionPtr m_colCamposOrden = runtime::Collection::create();
    QLabel* m_lblOrdenar[2] = {};
    QTreeWidget* m_lvCampos = nullptr;
    QTreeWidget* m_lvOrden = nullptr;
    QPushButton* m_cmdOrden[4] = {};
    QPushButton* m_cmdOrdenar[2] = {};
    QMenu* m_mnuOrden = nullptr;
    std::function<int()> m_eleccion;
};
