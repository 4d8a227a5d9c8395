// The selection screen of returns: filter lists, the list of the manager's
// returns, the sort order, and the commands that file the selection on paper
// or as an internet file, change one return's payment form or print the
// list. It files nothing itself: every command goes to the manager's filing
// object. Modeless; its opener waits while booActivo is True.
#pragma once

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "base/ui/clsListView.h"
#include "base/ui/clsManejadorControles.h"
#include "filing/FilingWindows.h"
#include "runtime/Collection.h"

class QComboBox;
class QFrame;
class QLabel;
class QPrinter;
class QPushButton;
class QTreeWidget;
class clsGesPresentacion;

class F_SELECCION : public QDialog, public filing::SelectionScreen {
    Q_OBJECT
public:
    explicit F_SELECCION(clsGesPresentacion& p_Gestor, QWidget* parent = nullptr);

    clsGesPresentacion& objGesPresentacion;
    bool booActivo() const override { return m_booActivo; }
    void Mostrar() override;

    // Prints every return of the list on the printer given (the current one
    // when null); nothing without printers.
    void ImprimirLista(QPrinter* p_Impresora = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void InicializarPantalla();
    void CargarLista();
    void RecargarCombos();
    void CambioFiltro(int p_intIndice);
    void Comando(int p_intIndice);
    void Presentar(const std::string& p_strTipo);
    void ModificarFormaPago();
    void ImprimirListaPulsado();
    QComboBox* comboLista(std::size_t p_intIndice);

    bool m_booActivo = true;
    bool m_booCargando = false;
    bool m_booProcesando = false;
    bool m_booInicializada = false;
    runtime::CollectionPtr m_colPosiciones = runtime::Collection::create();
    clsListView m_lista;
    clsManejadorControles m_controles;

    QFrame* m_fra;
    QTreeWidget* m_lstPresentacion;
    std::vector<QComboBox*> m_cboSeleccion;
    std::vector<QLabel*> m_lblCombo;
    std::vector<QPushButton*> m_cmd;
    std::vector<QLabel*> m_lbl;
    QPushButton* m_cmdSelAll;
    QPushButton* m_cmdImprimirLista;
};
