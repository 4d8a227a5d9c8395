// The list of stored letters. The seventh field of a row is the letter's
// number: the controller finds a remembered letter by it, and the row keeps
// it under "SECUENCIA" for the choice.
#include "documents/ui/F_LISTA.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

#include "base/QLG_FOR.h"
#include "base/ui/ControlNames.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "documents/VARGLOBAL.h"
#include "documents/clsDocumento.h"
#include "documents/ui/DocumentForms.h"
#include "documents/ui/VentanaCarta.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "runtime/Text.h"
#include "screens/clsControladorGrid.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ui/FlexGrid.h"

namespace documentsui {

namespace {

// Shows the stored letters of one kind in a grid and hands back the number of the one chosen.
// RecuperarDatos picks the kind and the taxpayer, runs the dialog modally and passes the result to
// the window and its letter. Inicializar has to come before the first showing, because Form_Load
// reads what it stored to set up the controller, the columns and the grid. Sorting reloads through
// CargarListaDocumentos, and printing, sorting and modifying all start from the controller's
// selected row, which follows the view's current row.
constexpr int kAnchoSecuencia = 1500;

}  // namespace

// The controller exists from construction on, but the grid it drives is made in Form_Load, once
// the kind of letter and the language are known.
F_LISTA::F_LISTA(QWidget* parent) : QDialog(parent), m_Controlador(std::make_unique<clsControladorGrid>())
{
    setObjectName("F_LISTA");
    TamanoFijo(this, 9135, 5190);
    m_grdLista = new QTableView(this);
    m_grdLista->setObjectName("grdLista");
    baseui::setTwipsGeometry(m_grdLista, 120, 120, 8985, 4395);
    m_grdLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdLista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdLista->verticalHeader()->hide();
    m_grdLista->verticalHeader()->setDefaultSectionSize(baseui::pixels(255));
    // The sort button holds its longer Basque captions.
    const int buttons[4][3] = {{240, 4620, 1560}, {1820, 4620, 2295}, {6735, 4620, 1115}, {7890, 4620, 1115}};
    const char* captions[4] = {"Imprimir_", "Ordenar_", "Modificar_", "Salir_"};
    for (int i = 0; i < 4; ++i) {
        // A row of the table holds left, top and width. The index is also the number cmd_Click
        // switches on: 0 prints, 1 sorts, 2 takes the letter, 3 leaves.
        m_cmd[i] = Boton(this, i, captions[i], buttons[i][0], buttons[i][1], buttons[i][2], 435);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    connect(m_grdLista, &QTableView::doubleClicked, this, [this] { grdLista_DblClick(); });
}

F_LISTA::~F_LISTA()
{
    // The grid's view goes with the form; the controller outlives its view.
    m_Grid.reset();
}

// The values are only stored here. Form_Load runs once, so a call after the first showing no
// longer changes which letters are read. An empty p_strNif leaves the list unrestricted.
void F_LISTA::Inicializar(bool p_booRectificacion, bool p_booRequerimiento, bool p_booRecurso,
                          const std::string& p_strNif, const std::string& p_strTitulo, const std::string& p_strIdioma)
{
    platform::guarded("Inicializar", [&] {
        m_booRectificacion = p_booRectificacion;
        m_booRequerimiento = p_booRequerimiento;
        m_booRecurso = p_booRecurso;
        m_strNif = p_strNif;
        m_strTitulo = p_strTitulo;
        m_strIdioma = p_strIdioma;
    });
}

void F_LISTA::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event at each new showing; without this test the columns and the condition
    // would be added to the controller again.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void F_LISTA::Form_Load()
{
    platform::guarded("Carga Formulario", [&] {
        AplicarPantalla("F_LISTA", this, m_strIdioma, true);
        std::string connection;
        // The kind gives both the connection the rows are read through and the object name, which
        // ImprimirLista needs as well. LISTA_RECURSO is what remains when neither flag is set.
        if (m_booRequerimiento) {
            connection = "LISTA_REQUERIMIENTO";
            m_strObjeto = "LST_REQ";
        } else if (m_booRectificacion) {
            connection = "LISTA_RECTIFICACION";
            m_strObjeto = "LST_RECT";
        } else {
            connection = "LISTA_RECURSO";
            m_strObjeto = "LST_RECU";
        }
        clsControladorGrid& grid = *m_Controlador;
        grid.AddCampoSeleccion(7);
        // These are the three buttons for which cmd_Click demands a chosen row; button 3, which
        // leaves, must work on an empty list too and is not tied to it.
        for (int i : {2, 0, 1}) grid.AddControlDependiente("cmd", static_cast<std::int16_t>(i));
        const bool basque = m_strIdioma == "E";
        grid.AddColumna(1, 1000, 1);
        grid.AddColumna(2, 3000, 1);
        grid.AddColumna(3, 2000, 1);
        grid.AddColumna(4, 1000, 1);
        // Fields 5 and 6 share one place on screen: in Basque field 5 gets width 0 and field 6
        // gets 1700, in any other language the reverse.
        grid.AddColumna(5, basque ? 0 : 1700, basque ? 7 : 1);
        grid.AddColumna(6, basque ? 1700 : 0, basque ? 1 : 7);
        grid.AddColumna(7, m_booRequerimiento ? kAnchoSecuencia : 0, 7);
        grid.AddColumna(8, 0, 7);
        // The restriction comes before the controller's start, which finds
        // its database field; every later load keeps it.
        if (!runtime::trim(m_strNif).empty())
            grid.AddCondicionConsulta("NIF", "=", runtime::Variant(runtime::trim(m_strNif)));
        // The grid is built before the controller's Inicializar, which takes it by reference.
        m_Grid = std::make_unique<screensui::FlexGrid>(grid, m_grdLista, this);
        grid.Inicializar(documents::pantallas(), runtime::Variant(documents::globales().gobjGestorConexSQL),
                         runtime::Variant(documents::globales().gobjBDEscritura), documents::globales().gobjGestorObjetos,
                         *m_Grid, connection, m_strObjeto, m_strIdioma);
        // Message 3 goes with the starting order, NOMBRE; cmd_Click changes to message 4 while the
        // order is NIF.
        m_cmd[1]->setText(QString::fromStdString(documents::mensajes().strMensaje("PAN", 3, m_strIdioma)));
        // Only this kind shows the seventh column, so the form and the view grow by that column's
        // width and the two right-hand buttons move by as much to stay at the edge.
        if (m_booRequerimiento) {
            const int wider = baseui::pixels(kAnchoSecuencia);
            setFixedWidth(width() + wider);
            m_grdLista->resize(m_grdLista->width() + wider, m_grdLista->height());
            for (int i : {2, 3}) m_cmd[i]->move(m_cmd[i]->x() + wider, m_cmd[i]->y());
        }
        // A Qt view has no selection model before it has a model, so the connection waits until
        // the grid is set up. Model rows count from 0 and the controller's from 1, hence the added
        // one.
        connect(m_grdLista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) {
                    if (current.isValid()) m_Controlador->SeleccionarFilaGrid(current.row() + 1);
                });
    });
    // Zero asks for no particular letter, so nothing is looked up or scrolled to on opening.
    CargarListaDocumentos(0);
}

// Reads the rows again in the current order. A number above zero names the letter to select again,
// and the view is then scrolled to it.
void F_LISTA::CargarListaDocumentos(std::int32_t p_lngSecuencia)
{
    platform::guarded("Cargar Grid", [&] {
        runtime::Collection order;
        order.add(runtime::Variant(m_strCampoOrden));
        clsControladorGrid& grid = *m_Controlador;
        // The value of an earlier load is dropped first, so that at most one letter is looked for.
        grid.ValoresSeleccion_RESET();
        grid.strIdioma = m_strIdioma;
        if (p_lngSecuencia > 0) grid.ValoresSeleccion_ADD(runtime::Variant(p_lngSecuencia));
        grid.CargarGrid(order, false);
        if (p_lngSecuencia > 0 && grid.lngFilas() > 0) {
            const std::int32_t row = grid.lngFilaSeleccionada();
            // FilaSuperior is given a row counted from 0: selected row 12 is passed as 11. The
            // range test covers a letter that was not found among the rows.
            if (row >= 1 && row <= grid.lngFilas()) m_Grid->FilaSuperior(row - 1);
        }
    });
}

// Gives the number of the selected letter, read from the row's SECUENCIA text. On false
// p_lngSecuencia is left untouched: the list is empty, the selected row lies outside it, or the
// controller holds no collection for that row.
bool F_LISTA::booSecuenciaElegida(std::int32_t& p_lngSecuencia)
{
    clsControladorGrid& grid = *m_Controlador;
    const std::int32_t rows = grid.lngFilas();
    const std::int32_t row = grid.lngFilaSeleccionada();
    if (rows <= 0 || row < 1 || row > rows) return false;
    const runtime::Variant* item = grid.Datos->find(row);
    const runtime::Collection* instance = item ? item->collectionPtr() : nullptr;
    if (!instance) return false;
    p_lngSecuencia = static_cast<std::int32_t>(QLG_FOR::lngPAN_VAL(documents::strTextoClave(*instance, "SECUENCIA")));
    return true;
}

void F_LISTA::cmd_Click(int p_intIndice)
{
    platform::guarded("CMD_CLICK", [&] {
        // Leaving is dealt with before a row is asked for, and lngSecuencia keeps its 0, which the
        // caller takes as nothing chosen.
        if (p_intIndice == 3) {
            reject();
            return;
        }
        std::int32_t chosen = 0;
        if (!booSecuenciaElegida(chosen)) return;
        switch (p_intIndice) {
        case 0: ImprimirLista(); return;
        case 1:
            // The order changes first, because both the caption and the reload read it. Passing
            // the chosen number keeps the same letter selected although its row changes.
            m_strCampoOrden = m_strCampoOrden == "NOMBRE" ? "NIF" : "NOMBRE";
            m_cmd[1]->setText(QString::fromStdString(
                documents::mensajes().strMensaje("PAN", m_strCampoOrden == "NIF" ? 4 : 3, m_strIdioma)));
            CargarListaDocumentos(chosen);
            return;
        case 2:
            // The number is stored before accept ends the dialog, since RecuperarDatos reads it as
            // soon as exec returns.
            lngSecuencia = chosen;
            accept();
            return;
        default: return;
        }
    });
}

void F_LISTA::grdLista_DblClick() { cmd_Click(2); }

void F_LISTA::ImprimirLista()
{
    platform::guarded("Imprimir Lista", [&] {
        int title = 9, subtitle = 10;
        if (m_booRectificacion) title = 7, subtitle = 8;
        else if (m_booRequerimiento) title = 5, subtitle = 6;
        clsControladorGrid& grid = *m_Controlador;
        // The controller holds only the pages read so far, so all rows are fetched before they are
        // copied and counted; the count is printed at the end of the subtitle.
        grid.LeerTodas();
        runtime::Collection rows;
        for (const runtime::Variant& row : *grid.Datos) rows.add(row);
        // The display name is the application's, not this form's, so the old one is kept to be put
        // back after printing.
        const QString kept = QApplication::applicationDisplayName();
        QApplication::setApplicationDisplayName(QString::fromStdString(
            documents::mensajes().strMensaje("PAN", 25, m_strIdioma) + " " + m_strTitulo));
        runtime::Collection totals;
        screensui::ImprimirFlexGrid(grid, documents::mensajes().strMensaje("PAN", title, m_strIdioma),
                                    documents::mensajes().strMensaje("PAN", subtitle, m_strIdioma) + " " +
                                        std::to_string(rows.count()),
                                    *m_Grid, rows, m_strObjeto, m_strIdioma, totals, true, 7);
        QApplication::setApplicationDisplayName(kept);
    });
}

void RecuperarDatos(const runtime::Collection& p_colContribuyente, VentanaCarta& p_Ventana,
                    documents::clsDocumento& p_objCarta, bool& p_booAlta, const std::string& p_strIdioma)
{
    platform::guarded("Recuperar Datos", [&] {
        const documents::TipoDocumento kind = p_Ventana.Definicion().tipo;
        // An empty collection gives an empty identifier, and Form_Load then adds no NIF condition.
        const std::string nif = p_colContribuyente.isEmpty() ? "" : documents::strTextoClave(p_colContribuyente, "NIF");
        F_LISTA list(&p_Ventana);
        list.Inicializar(kind == documents::TipoDocumento::Rectificacion, kind == documents::TipoDocumento::Requerimiento,
                         kind == documents::TipoDocumento::Recurso, nif, p_Ventana.windowTitle().toStdString(),
                         p_strIdioma);
        list.exec();
        p_Ventana.lngSecuencia = list.lngSecuencia;
        // Only a number above zero turns the caller's letter into a stored one; after leaving the
        // list, p_objCarta and p_booAlta stay as they were.
        if (p_Ventana.lngSecuencia > 0) {
            p_objCarta.lngSecuencia = p_Ventana.lngSecuencia;
            p_objCarta.booPrimeraVez = false;
            p_booAlta = false;
        }
    });
}

}  // namespace documentsui
