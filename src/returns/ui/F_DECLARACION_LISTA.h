// The returns of one declarant, narrowed by year, a range of periods and the
// motive, with every command on a return: new, modify, delete, open in the
// books window, copy, compact, summary and exit. It is the middle step of the
// navigation: the declarant list opens it with the declarant locked; opening
// a return hands over to the books window and keeps the lock; closing
// otherwise releases the lock and goes back to the declarant list.
//
// The rows come from the paged list control, a page at a time; the book
// file's size and the filing cell are worked out for the rows shown.
#pragma once

#include <memory>
#include <string>

#include <QWidget>

#include "returns/ControladorProceso.h"
#include "returns/ui/ConsultaDeclaraciones.h"
#include "runtime/Collection.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidgetItem;
class ctrlLista;

namespace books {
class clsLibroFacturas;
}

class F_DECLARACION_LISTA : public QWidget, public returns::ControladorProceso {
    Q_OBJECT
public:
    explicit F_DECLARACION_LISTA(QWidget* parent = nullptr);
    ~F_DECLARACION_LISTA() override;

    // Set by the creator before the window is shown.
    std::string strIdioma = "C";
    runtime::CollectionPtr colDeclarante;   // DECLARANTE instance
    runtime::CollectionPtr colDeclaracion;  // DECLARACION instance to select, or null
    std::string strNombre = "F_DECLARACION_LISTA";

    // The controller of copy and compaction: progress goes to lblProceso at
    // once; this window offers no cancel.
    void MensajeProceso(const std::string& p_strMensaje) override;
    bool booCancelarPulsado() const override { return false; }
    void booCancelarPulsado(bool) override {}

    // What the user does.
    void cmd_Click(int p_intIndex);
    void cbo_Click(int p_intIndex);
    // Loads the list (the unfiltered query when p_booFiltrada is false) and
    // selects the row of the key, else the first.
    void ListaDeclaraciones(const std::string& p_strClave, bool p_booFiltrada);
    // Loads the list again over the program's databases as they are now (an
    // import of returns may have opened the user database anew), keeping the
    // selected row and the filter.
    void Refrescar();

    // The identifier of the selected row; "" when none.
    std::string strClaveSeleccionada() const;
    ctrlLista* lista() const { return m_lvDeclaraciones; }

public slots:
    // The main window's language switch.
    void CambiarIdioma(const QString& p_strIdioma);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void Form_Load();
    void PrimeraActivacion();
    void CargarCombos();
    void FilaMostrada(QTreeWidgetItem* p_Item, const runtime::Collection* p_colFila);
    void AntesDeMostrar(runtime::Collection* p_colFila);
    bool booConfirmar(std::int32_t p_lngMensaje, const std::string& p_strDefecto, const std::string& p_strClave);
    std::string strMensajePan(std::int32_t p_lngNumero, const std::string& p_strDefecto) const;
    void AbrirDeclaracion(const runtime::CollectionPtr& p_colDeclaracion, bool p_booCreacion);
    static void AvisarSiDañado(const std::shared_ptr<books::clsLibroFacturas>& p_objLibro);
    void Resumen(const runtime::CollectionPtr& p_colDeclaracion);
    std::string strNif() const;

    bool m_booPrimeraActivacion = true;
    bool m_booLiberarBloqueo = true;
    bool m_booCerrada = false;
    bool m_booFiltrada = false;
    returnsui::CondicionesDeclaraciones m_condiciones;
    runtime::CollectionPtr m_colEjercicios, m_colPeriodos, m_colMotivos;

    QWidget* m_fra0 = nullptr;
    QLabel* m_lblTitulo = nullptr;
    QLabel* m_lblDeclarante = nullptr;
    QLabel* m_lblProceso = nullptr;
    QComboBox* m_cbo[4] = {};
    QPushButton* m_cmd[8] = {};
    ctrlLista* m_lvDeclaraciones = nullptr;
};
