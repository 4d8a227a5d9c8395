// The window of the error tree: one node per group, one line per error, the
// system's printers and a button that prints the whole tree as a paged
// fixed-pitch listing, and the exit button. It never changes the tree.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

#include "filing/ErrorTreeListing.h"
#include "runtime/Collection.h"

class QComboBox;
class QFrame;
class QPrinter;
class QPushButton;
class QToolButton;
class QTreeWidget;
class clsGesMSG;

class F_ARBOL_ERRORES : public QDialog {
    Q_OBJECT
public:
    F_ARBOL_ERRORES(const clsGesMSG& p_objGestorMensajes, runtime::CollectionPtr p_colErrores,
                    QWidget* parent = nullptr);

    void strModelo(const std::string& p_strModelo) { m_strModelo = p_strModelo; }
    std::int32_t lngTamaLetraListado = 8;

    // The pages as the print button prints them, taken now.
    std::vector<std::vector<std::string>> paginasListado() const;
    // Prints on the given printer, or on the one chosen in the list (the
    // current printer when none is chosen).
    void Imprimir(QPrinter* p_Impresora = nullptr);

    QTreeWidget* arbol() const { return m_Arbol; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Cargar();
    void CargarComboImpresoras();

    const clsGesMSG& m_objGestorMensajes;
    runtime::CollectionPtr m_colErrores;
    std::string m_strModelo;
    std::vector<filing::ErrorTreeNode> m_nodos;
    bool m_booCargado = false;

    QFrame* m_Fra;
    QTreeWidget* m_Arbol;
    QComboBox* m_cboImpresoras;
    QToolButton* m_cmdImprimir;
    QPushButton* m_cmdSalir;
    // Sizes recorded at the end of loading, for the resize rule.
    QSize m_ventana, m_arbolTam, m_fraTam;
    QPoint m_salir, m_imprimir;
    int m_impresorasArriba = 0, m_impresorasAncho = 0;
};
