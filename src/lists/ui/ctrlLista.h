// The paged list control: one database query shown a page at a time in a
// list view, with a row counter and search, sort and print buttons above it
// and a page bar below it. The host names the list's columns by list name
// (rows of the definition table), gives a condition and an initial order,
// loads it, and reads the selected, previous and next rows; it hears of
// double clicks, selection changes and printing through signals, and may
// drive every member by name (Dispatchable). Rows are read by page queries
// (lists/ListQuery.h), so a list of a million rows opens as fast as a short one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "base/ListingText.h"
#include "lists/ListQuery.h"
#include "lists/ListSortOrder.h"
#include "lists/ui/frmListaBuscar.h"
#include "platform/Dispatchable.h"
#include "runtime/Collection.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class clsListView;


namespace db {
class Database;
}

class ctrlLista : public QWidget, public platform::Dispatchable {
    Q_OBJECT
public:
    // The properties a form keeps with its design, with their defaults.
    struct PropiedadesDiseno {
        std::int32_t WidthLista = 7000;
        std::int32_t HeightLista = 1700;
        std::int32_t FilasPagina = 0;
        bool VisibleBuscar = true;
        bool VisibleOrdenar = true;
        bool VisibleImprimir = true;
        bool VisibleNReg = true;
        bool Enabled = true;
    };

    explicit ctrlLista(QWidget* parent = nullptr);
    ~ctrlLista() override;

    // Reads the design properties in their order, then arranges the top strip.
    void LeerPropiedades(const PropiedadesDiseno& p_propiedades);

    // ---- configuration and data --------------------------------------------
    void ConfigurarLista(const std::string& p_strNombre, const std::string& p_strDefGListasTabla = "DefGListas");
    void CargarDatos(bool p_booActualizarConsulta, bool p_booActualizarContador = false);
    void Clear();

    runtime::CollectionPtr Definicion() const { return m_Definicion; }
    void Definicion(runtime::CollectionPtr p_Definicion) { m_Definicion = std::move(p_Definicion); }
    std::shared_ptr<db::Database> BDRead() const { return m_BDRead; }
    void BDRead(std::shared_ptr<db::Database> p_BDRead) { m_BDRead = std::move(p_BDRead); }
    std::shared_ptr<db::Database> BDWrite() const { return m_BDWrite; }
    void BDWrite(std::shared_ptr<db::Database> p_BDWrite) { m_BDWrite = std::move(p_BDWrite); }
    const std::string& strSQLSelect() const { return m_strSQLSelect; }
    void strSQLSelect(const std::string& p_strSQLSelect) { m_strSQLSelect = p_strSQLSelect; }
    // The host's condition: its own SQL text, with "?" where an outside value
    // goes; the values are bound in order (ParametrosWhere).
    const std::string& strSQLWhere() const { return m_strSQLWhere; }
    void strSQLWhere(const std::string& p_strSQLWhere, std::vector<runtime::Variant> p_parametros = {});
    const std::vector<runtime::Variant>& ParametrosWhere() const { return m_parametrosWhere; }
    std::int32_t FilasPagina() const { return m_FilasPagina; }
    void FilasPagina(std::int32_t p_lngFilasPagina) { m_FilasPagina = p_lngFilasPagina; }
    std::string strNumRegistros() const;
    void strNumRegistros(const std::string& p_strNumRegistros);
    std::int32_t lngNumRegistros() const;

    // ---- language and layout -------------------------------------------------
    const std::string& Idioma() const { return m_strIdioma; }
    void Idioma(const std::string& p_strIdioma);
    std::int16_t intDesplazamientoIdioma() const { return m_intDesplazamientoIdioma; }
    const std::string& strSufijoIdioma() const { return m_strSufijoIdioma; }
    std::int32_t WidthLista() const { return m_WidthLista; }
    void WidthLista(std::int32_t p_WidthLista);
    std::int32_t HeightLista() const { return m_HeightLista; }
    void HeightLista(std::int32_t p_HeightLista);
    bool VisibleBuscar() const { return m_VisibleBuscar; }
    void VisibleBuscar(bool p_booVisibleBuscar);
    bool VisibleOrdenar() const { return m_VisibleOrdenar; }
    void VisibleOrdenar(bool p_booVisibleOrdenar);
    bool VisibleImprimir() const { return m_VisibleImprimir; }
    void VisibleImprimir(bool p_booVisibleImprimir);
    bool VisibleNReg() const { return m_VisibleNReg; }
    void VisibleNReg(bool p_booVisibleNReg);
    void Terminar();

    // ---- selection and positioning ---------------------------------------------
    runtime::CollectionPtr colElementoSeleccionado() const { return m_colElementoSeleccionado; }
    void colElementoSeleccionado(runtime::CollectionPtr p) { m_colElementoSeleccionado = std::move(p); }
    runtime::CollectionPtr colElementoSiguiente() const { return m_colElementoSiguiente; }
    void colElementoSiguiente(runtime::CollectionPtr p) { m_colElementoSiguiente = std::move(p); }
    runtime::CollectionPtr colElementoAnterior() const { return m_colElementoAnterior; }
    void colElementoAnterior(runtime::CollectionPtr p) { m_colElementoAnterior = std::move(p); }
    runtime::CollectionPtr colClaves() const { return m_colClaves; }
    void colClaves(runtime::CollectionPtr p) { m_colClaves = p ? std::move(p) : runtime::Collection::create(); }
    std::int32_t lngPosicionSeleccionada() const { return m_lngPosicionSeleccionada; }
    void SeleccionarFilaLista(std::int32_t p_lngNum);
    void Posicionar(runtime::CollectionPtr p_colValores);
    void InicializarColeccionSeleccion(runtime::Collection& p_colSeleccion) const;
    static void ModificarCampoElementoSel(runtime::Collection& p_colSeleccion, const std::string& p_strClave,
                                          const std::string& p_strValor);
    QWidget* objFormulario() const { return m_objFormulario; }
    void objFormulario(QWidget* p_objFormulario) { m_objFormulario = p_objFormulario; }
    void AddControlDependiente(const std::string& p_strNombre, std::int16_t p_intIndex);

    // ---- order ---------------------------------------------------------------------
    runtime::CollectionPtr Orden() { return m_orden.Orden(); }
    void Orden(runtime::CollectionPtr p_colOrden) { m_orden.Orden(std::move(p_colOrden)); }
    bool booEstablecerOrden(const std::string& p_strCampo, runtime::CollectionPtr p_colOrden,
                            const std::string& p_strTipoOrden);
    const std::string& FicheroINI() const { return m_orden.FicheroINI; }
    void FicheroINI(const std::string& p_strFichIni) { m_orden.FicheroINI = p_strFichIni; }
    static std::string INI_strLeerString(const std::string& f, const std::string& s, const std::string& e,
                                         const std::string& d);
    static std::int16_t INI_intEscribirString(const std::string& f, const std::string& s, const std::string& e,
                                              const std::string& v);

    // ---- printing ------------------------------------------------------------------
    std::string strTituloImpresion;
    std::string strSubTituloImpresion;
    std::string strTituloModelo;
    std::int16_t intTamanoFuenteImpresion = 0;
    std::int32_t TipoImpresion = 0;  // 0 landscape, anything else portrait
    runtime::CollectionPtr colTotalesImpresion;
    bool booCancelarImpresion = false;
    // Where a printout goes: the printer unless a test or a host says otherwise.
    using DestinoImpresion = std::function<void(const std::vector<listing::Line>&, bool p_booApaisado, int p_intTamano)>;
    void setDestinoImpresion(DestinoImpresion p_destino) { m_destinoImpresion = std::move(p_destino); }

    // ---- by name ---------------------------------------------------------------------
    bool invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                runtime::Error* error = nullptr) override;

    // What a user does, for tests and hosts.
    void cmdBuscar_Click();
    void cmdOrden_Click();
    void cmdImprimirLista_Click();
    std::int32_t lngPaginaActual() const { return m_lngPaginaActual; }
    std::int32_t lngNumPaginas() const { return m_lngNumPaginas; }
    bool booCuentaPendiente() const { return m_booCuentaPendiente; }
    frmListaBuscar* frmBusquedaAbierta() const { return m_frmBusquedaAbierta; }
    QTreeWidget* lsvLista() const { return m_lsvLista; }

signals:
    void MouseUp(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseDown(int Button, int Shift, float X, float Y);
    void KeyUp(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyDown(int KeyCode, int Shift);
    void DblClick();
    void Click();
    void BeforePrint();
    // Before each row is shown or printed: the host may change the row or
    // empty it (a row left empty is not shown) and set the mark.
    void BeforeShow(runtime::Collection* p_colItem, std::string* p_strMarca);
    // After a row is shown: its item and the row as BeforeShow left it, for
    // a host that marks rows with icons of its own.
    void FilaMostrada(QTreeWidgetItem* p_Item, const runtime::Collection* p_colItem);
    void ItemSelChange();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildDispatcher();
    void EncuadrarControlLista();
    void ActualizarPosicionesBotones(bool p_booRegistrar, std::int32_t p_lngDesplazamiento);
    void placeTopButtons();
    void RedimensionarControlLista();

    // Paging.
    std::int32_t lngFilasVisibles() const;
    bool booHayRegistros() const;
    void ActualizarContadorPaginas(std::int32_t p_lngPagina);
    void CargarElementos();
    void RellenarLista(const std::vector<lists::FilaConsulta>& p_filas, std::int32_t p_lngDesde);
    runtime::CollectionPtr colDatos(const lists::FilaConsulta& p_fila, std::int32_t p_lngPosicion) const;
    void DeshabilitarControlLista();
    void HabilitarControlLista();
    void EstablecerControlesDependientes(bool p_booEnabled);
    void irAPagina(std::int32_t p_lngPagina);
    // Counts the rows of a long result, shown first with its first page only,
    // and puts the count and the page count on screen.
    void completarCuenta();
    void cuentaAlDia();  // completes a pending count
    void txtPag_Enter();
    void lengthenList(bool p_booOcultar);

    // Selection.
    void lsvLista_ItemClick(QTreeWidgetItem* p_item);
    void RellenarElemento(std::int32_t p_lngPosicion);
    bool booRellenarColeccion(runtime::CollectionPtr& p_col, std::int32_t p_lngPosicion);
    std::int32_t lngBuscarClave(std::int32_t p_lngPosicion) const;

    // Search.
    void Buscar(const std::string& p_strTexto, const std::string& p_strCampo, std::int16_t p_intModo,
                bool p_booSiguiente);
    bool EsperaActiva(frmListaBuscar& p_form, std::int16_t p_intEstado);

    void configureQuery();
    // The headings of the configured list read again in the list's language,
    // put on the columns they belong to.
    void RetitularColumnas();
    std::vector<runtime::CollectionPtr> filasCompletas();

    // Children, with their system names.
    QFrame* m_franumreg = nullptr;
    QLabel* m_lblNReg0 = nullptr;
    QLabel* m_lblNReg1 = nullptr;
    QPushButton* m_cmdBuscar = nullptr;
    QPushButton* m_cmdOrden = nullptr;
    QPushButton* m_cmdImprimirLista = nullptr;
    QTreeWidget* m_lsvLista = nullptr;
    QFrame* m_fraBotonera = nullptr;
    QPushButton* m_cmdPrimero = nullptr;
    QPushButton* m_cmdAnterior = nullptr;
    QLineEdit* m_txtPag = nullptr;
    QPushButton* m_cmdSiguiente = nullptr;
    QPushButton* m_cmdUltimo = nullptr;
    std::unique_ptr<clsListView> m_objListView;

    // State.
    runtime::CollectionPtr m_Definicion;
    std::shared_ptr<db::Database> m_BDRead;
    std::shared_ptr<db::Database> m_BDWrite;
    std::string m_strSQLSelect;
    std::string m_strSQLWhere;
    std::vector<runtime::Variant> m_parametrosWhere;
    std::int32_t m_FilasPagina = 0;
    lists::ListQuery m_query;
    runtime::CollectionPtr m_colFilasPagina;
    std::int32_t m_lngNumPaginas = 0;
    bool m_booCuentaPendiente = false;  // a long result shown before its rows were counted
    std::int32_t m_lngPaginaActual = 0;
    bool m_booBotoneraOculta = false;
    bool m_booDeshabilitada = false;
    std::int32_t m_lngPosicionSeleccionada = 0;
    std::int32_t m_lngAltoListaInicial = 0;
    std::int32_t m_lngAnchoColumnas = 0;
    std::string m_strNombreLista;
    std::string m_strTablaDefiniciones = "DefGListas";
    // The list column of each field shown: field, column descriptor key.
    std::vector<std::pair<std::string, std::string>> m_columnasCampo;
    runtime::CollectionPtr m_colClaves = runtime::Collection::create();
    runtime::CollectionPtr m_colElementoSeleccionado = runtime::Collection::create();
    runtime::CollectionPtr m_colElementoSiguiente = runtime::Collection::create();
    runtime::CollectionPtr m_colElementoAnterior = runtime::Collection::create();
    QPointer<QWidget> m_objFormulario;
    std::vector<std::pair<std::string, std::int16_t>> m_colControlesDependientes;
    lists::ListSortOrder m_orden;

    std::string m_strIdioma = "CAS";
    std::string m_strSufijoIdioma = "CAS";
    std::int16_t m_intDesplazamientoIdioma = 0;
    std::int32_t m_WidthLista = 0;
    std::int32_t m_HeightLista = 0;
    bool m_VisibleBuscar = false;
    bool m_VisibleOrdenar = false;
    bool m_VisibleImprimir = false;
    bool m_VisibleNReg = false;
    bool m_booAjustarAncho = true;
    bool m_booAjustarAlto = true;
    std::int32_t m_lngAltoAnterior = 0;
    bool m_booBarraSuperiorOculta = false;
    std::int32_t m_posBuscar = 0, m_posOrdenar = 0, m_posImprimir = 0;  // home slots, twips
    bool m_booTerminado = false;
    bool m_booSeleccionando = false;  // the control itself selects a row

    std::string m_strUltimoTextoBusqueda;
    std::int16_t m_intUltimoIndexCampo = 0;
    std::int16_t m_intUltimoIndexCoincidir = 0;
    QPointer<frmListaBuscar> m_frmBusquedaAbierta;

    DestinoImpresion m_destinoImpresion;
    platform::Dispatcher m_dispatcher;
};
