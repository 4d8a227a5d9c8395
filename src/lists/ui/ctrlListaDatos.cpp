// The list control's data path: configuring the columns, loading the query,
// paging, the selected row and its neighbours, positioning by key, and the
// search, sort and print buttons.
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "base/ui/ControlNames.h"
#include "base/ui/clsListView.h"
#include "lists/ListDefinitions.h"
#include "lists/ListPaging.h"
#include "lists/ListPrintout.h"
#include "lists/ListServices.h"
#include "lists/ui/ListIcons.h"
#include "lists/ui/ctrlLista.h"
#include "lists/ui/frmListaBuscar.h"
#include "lists/ui/frmListaOrdenar.h"
#include "platform/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace {

// The height the list gains when the button bar is hidden and gives back when the bar returns, in
// the units of HeightLista().
constexpr std::int32_t AltoBotonera = 390;
// Rows an opening counts at most: a list shorter than this is counted at once.
constexpr std::int32_t MuestraApertura = 512;

// Qt keeps override cursors on a stack, so each push needs exactly one pop. Tying the pop to the
// destructor keeps them paired on early returns, on exceptions, and when one load starts another
// through booRellenarColeccion().
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// A missing key gives an empty Variant instead of a null pointer, so lngBuscarClave() can go
// straight on to the conversion.
runtime::Variant itemOf(const runtime::Collection& c, const std::string& key)
{
    const runtime::Variant* v = c.find(runtime::Collection::Index(key));
    return v ? *v : runtime::Variant();
}

// A null pointer and a collection without items count alike, so Posicionar() skips both when it
// looks for a row to go by.
bool empty(const runtime::CollectionPtr& c) { return !c || c->count() == 0; }

}  // namespace

// ---- configuration ----------------------------------------------------------------

void ctrlLista::ConfigurarLista(const std::string& p_strNombre, const std::string& p_strDefGListasTabla)
{
    const bool ok = platform::quietly([&] {
        // Besides returning the columns, this call collects the key columns in m_colClaves, which
        // the query and Posicionar() use later.
        auto definitions = lists::ListDefinitions::colLeerDefinicion(m_BDRead.get(), p_strNombre, p_strDefGListasTabla,
                                                                     m_strSufijoIdioma, *m_colClaves);
        m_objListView->strNombre = p_strNombre;
        m_objListView->Conectar(m_lsvLista, true, false, false);
        m_objListView->setImageList({{"MARCA_NIF", listsui::iconoMarcaNif()}, {"MARCA_ERR", listsui::iconoMarcaError()}});
        // Both names are kept so that RetitularColumnas() can read the same definition again with
        // another language suffix.
        m_strNombreLista = p_strNombre;
        m_strTablaDefiniciones = p_strDefGListasTabla;
        m_orden.strNombreLista = p_strNombre;
        // The width total and the field list start over, or a second configuration would add its
        // columns to those of the first. The total feeds the page size in lngFilasVisibles().
        m_lngAnchoColumnas = 0;
        m_columnasCampo.clear();
        if (!definitions) return false;
        for (const clsControlLista* d : lists::ListDefinitions::all(definitions.get())) {
            // A negative width means the field is read but gets no column, and RellenarLista()
            // drops the same values. A width of 0 still gets a column: widths 1000, -1 and 0 give
            // two columns, for the first and third fields.
            if (d->lngAncho() < 0) continue;
            m_objListView->booAgregarColumna(d->strEtiqueta(), d->lngAncho(), lists::lngAlinearColumna(d->strAlineacion()),
                                             d->lngAncho() != 0, 0, "");
            // The key belongs to the column added last, so it must be read before the next one is
            // added. The pair lets RetitularColumnas() find the column by its field.
            m_columnasCampo.emplace_back(d->strOrigenDato(), m_objListView->strClaveUltimaColumna());
            m_lngAnchoColumnas += d->lngAncho();
        }
        // m_orden gets a plain pointer to the definition, so the two assignments belong together
        // wherever m_Definicion is replaced.
        m_Definicion = definitions;
        m_orden.Definicion = m_Definicion.get();
        // This column must stay the last one. It receives the row's K_CLAVE, and
        // lsvLista_ItemClick() reads the position from the last column whatever the number of
        // fields.
        m_objListView->booAgregarColumna("CLAVE", 0, 0, true, 0, "");
        return true;
    });
    // Reached also when the definition came back null; the previous m_Definicion is then still in
    // place.
    if (!ok)
        platform::MsgBox(runtime::systemText("lists.configFailed", {p_strNombre}), platform::vb::OKOnly, "");
}

void ctrlLista::RetitularColumnas()
{
    // Before a configuration there are no columns to rename and no name to read the definition by.
    if (!m_Definicion || m_strNombreLista.empty()) return;
    platform::quietly([&] {
        // The key columns were collected at configuration; a second reading
        // only brings the headings.
        runtime::Collection keys;
        auto definitions = lists::ListDefinitions::colLeerDefinicion(m_BDRead.get(), m_strNombreLista,
                                                                     m_strTablaDefiniciones, m_strSufijoIdioma, keys);
        // If the definition can't be read, the present headings and definition stay.
        if (!definitions) return;
        // Columns are matched by their field, not by place: a saved layout
        // may have moved them on the header.
        for (const auto& [field, key] : m_columnasCampo)
            if (const clsControlLista* d = lists::ListDefinitions::byField(definitions.get(), field))
                m_objListView->RetitularColumna(key, d->strEtiqueta());
        // The search and sort dialogs name the fields by these headings too.
        m_Definicion = definitions;
        // The old definition may be gone once m_Definicion lets go of it, so the pointer held by
        // the sort order is renewed at once.
        m_orden.Definicion = m_Definicion.get();
    });
}

// Only stores the condition and the values of its "?" marks. Rows on display don't change until
// CargarDatos(true, ...) builds a new query from them.
void ctrlLista::strSQLWhere(const std::string& p_strSQLWhere, std::vector<runtime::Variant> p_parametros)
{
    m_strSQLWhere = p_strSQLWhere;
    m_parametrosWhere = std::move(p_parametros);
}

// Gives 0 both when no query is open and when the open one has no rows.
std::int32_t ctrlLista::lngNumRegistros() const { return booHayRegistros() ? m_query.count() : 0; }

bool ctrlLista::booHayRegistros() const { return m_query.isOpen() && m_query.hasRows(); }

// The number of rows in a page. Loading, page counting and SeleccionarFilaLista() all take it from
// here, so that a position leads to the same page in each of them.
std::int32_t ctrlLista::lngFilasVisibles() const
{
    return lists::paging::lngFilasVisibles(m_FilasPagina, m_lngAltoListaInicial, baseui::twips(m_lsvLista->width()),
                                           m_lngAnchoColumnas);
}

// Empties the rows on screen only. The open query stays, so booHayRegistros() and the selected
// position answer as before.
void ctrlLista::Clear() { m_objListView->Clear(); }

// ---- loading -------------------------------------------------------------------------

void ctrlLista::CargarDatos(bool p_booActualizarConsulta, bool p_booActualizarContador)
{
    WaitCursor hourglass;
    // The saved layout is optional: the outcome of this step is not looked at, and the load goes
    // on without it.
    platform::quietly([&] {
        std::string file = m_orden.FicheroINI;
        if (!lists::booVacio(file)) m_objListView->CargarConfiguracion(file);
    });
    // The list stays hidden while it is refilled and is shown again at the end, in whichever
    // branch the load took.
    m_lsvLista->hide();
    // Without a new query only the current page is read again from the open one; the page, the
    // count and the selection keep their values.
    if (!p_booActualizarConsulta) {
        CargarElementos();
    } else {
        // The query is prepared apart and moved into m_query only once it has opened. When opening
        // fails, m_query keeps the result it had, and the steps below work on that one.
        lists::ListQuery query;
        query.setDatabase(m_BDWrite.get());
        query.setSelect(m_strSQLSelect);
        query.setDefinitions(m_Definicion.get(), *m_colClaves);
        // Read back after the definitions and keys are set, so the stored text is the one the
        // query holds and the next load starts from it.
        m_strSQLSelect = query.select();
        query.setCondition(m_strSQLWhere, m_parametrosWhere);
        const runtime::CollectionPtr order = m_orden.Orden();
        query.setOrder(lists::ListSortOrder::paraConsulta(order.get(), m_Definicion.get()));
        db::Error error;
        // The opening counts a few pages' worth of rows: enough to tell an
        // empty list or a single page. A longer result shows its first page
        // at once and is counted right after it has been painted.
        const std::int32_t n = lngFilasVisibles();
        // Drops a count still due for the previous result; a cuentaAlDia() already queued then
        // finds nothing to do.
        m_booCuentaPendiente = false;
        // The limit is above one page in every case: with 20 rows a page it is 512, with 600 it is
        // 603. SeleccionarFilaLista() uses the same n + 3 to stand for more than a single page.
        if (query.open(error, std::max(n + 3, MuestraApertura))) m_query = std::move(query);
        if (!booHayRegistros()) {
            DeshabilitarControlLista();
        } else {
            // The flag is set after an empty result and also after a single page, so both pass
            // through here and get back the height that leaves room for the button bar before the
            // new result is judged.
            if (m_booDeshabilitada) {
                HabilitarControlLista();
                m_booDeshabilitada = false;
            }
            if (m_query.counted() && lists::paging::booPaginaUnica(m_query.count(), n)) {
                // The list itself stays enabled. The flag only makes the next load run
                // HabilitarControlLista(), because that result may need the button bar again.
                m_booDeshabilitada = true;
                if (!m_booBotoneraOculta) lengthenList(true);
                m_lngNumPaginas = 1;
                m_lngPaginaActual = 1;
                m_lblNReg1->setText(QString::number(m_query.count()));
            } else {
                if (m_booBotoneraOculta) lengthenList(false);
                // Page 0 means that no page is chosen yet. HabilitarControlLista() does not show
                // the bar, so one hidden by the previous load is still hidden here, and paging
                // starts over. This has to be tested before the show() below.
                if (m_fraBotonera->isHidden() || p_booActualizarContador) m_lngPaginaActual = 0;
                // A kept page beyond the first needs the count at once, since the new result may
                // be shorter. If page 5 was kept and only 3 pages are left, completarCuenta()
                // moves to page 3 before the rows are read.
                if (m_query.counted() || m_lngPaginaActual > 1) {
                    completarCuenta();
                } else {
                    // Page 1 exists because the result has rows, so it can be shown before the
                    // total is known. Until then m_lngNumPaginas is 0 and the labels show an
                    // ellipsis.
                    m_booCuentaPendiente = true;
                    m_lngPaginaActual = 1;
                    m_lngNumPaginas = 0;
                    m_txtPag->setText(QStringLiteral("1 / …"));
                    m_lblNReg1->setText(QStringLiteral("…"));
                    // A zero timer fires once control is back in the event loop, after this load
                    // has finished. With this control as its context, the call is dropped if the
                    // control is destroyed first.
                    QTimer::singleShot(0, this, &ctrlLista::cuentaAlDia);
                }
                m_fraBotonera->show();
            }
            // The page must be settled by now, because the first row to read is worked out from
            // m_lngPaginaActual.
            CargarElementos();
            if (m_lngPosicionSeleccionada == 0) m_lngPosicionSeleccionada = 1;
            // Fills the selected row and its neighbours from the new result and tells the host
            // through ItemSelChange.
            RellenarElemento(m_lngPosicionSeleccionada);
        }
    }
    m_lsvLista->show();
    m_lsvLista->setFocus();
}

// Hides the button bar and gives its height to the list, or the reverse: a list of 3000 grows to
// 3390 and later returns to 3000. The change is relative, so callers test m_booBotoneraOculta
// first; two calls with the same argument would move the height twice.
void ctrlLista::lengthenList(bool p_booOcultar)
{
    m_fraBotonera->setVisible(!p_booOcultar);
    HeightLista(HeightLista() + (p_booOcultar ? AltoBotonera : -AltoBotonera));
    m_booBotoneraOculta = p_booOcultar;
}

// Completes a postponed count and does nothing otherwise. The timer and the paging methods all
// call it, and whichever comes first does the work.
void ctrlLista::cuentaAlDia()
{
    if (m_booCuentaPendiente) completarCuenta();
}

void ctrlLista::completarCuenta()
{
    // Cleared first, because ActualizarContadorPaginas() below calls cuentaAlDia(), which would
    // come back here without end while the flag was set.
    m_booCuentaPendiente = false;
    if (!booHayRegistros()) return;
    const std::int32_t rows = m_query.count();
    // At least one page, so that page 1 passes the range check in ActualizarContadorPaginas().
    m_lngNumPaginas = std::max<std::int32_t>(lists::paging::lngNumPaginas(rows, lngFilasVisibles()), 1);
    // A kept page beyond a shrunk result becomes its last page.
    ActualizarContadorPaginas(m_lngPaginaActual < 1 ? 1 : std::min(m_lngPaginaActual, m_lngNumPaginas));
    m_lblNReg1->setText(QString::number(rows));
}

void ctrlLista::ActualizarContadorPaginas(std::int32_t p_lngPagina)
{
    // The total must be known before the check below: while the count is pending it is 0, and
    // every page would be refused.
    cuentaAlDia();
    // A page out of range is ignored and the current one stays, for example page 7 of 3.
    if (p_lngPagina < 1 || p_lngPagina > m_lngNumPaginas) return;
    m_lngPaginaActual = p_lngPagina;
    m_txtPag->setText(QString::fromStdString(lists::paging::strTextoPagina(p_lngPagina, m_lngNumPaginas)));
}

// The rows are read even when the page was refused, in which case the current page is simply
// loaded again.
void ctrlLista::irAPagina(std::int32_t p_lngPagina)
{
    ActualizarContadorPaginas(p_lngPagina);
    CargarElementos();
}

void ctrlLista::txtPag_Enter()
{
    // The requested page is worked out against the total, so a pending count is completed first.
    cuentaAlDia();
    const std::int32_t page = lists::paging::lngPaginaPedida(m_txtPag->text().toStdString(), m_lngNumPaginas);
    if (page > 0) irAPagina(page);
}

void ctrlLista::CargarElementos()
{
    lists::guardadoEn("ctrlLista.CargarElementos", [&] {
        // Without rows the list is left as it is; CargarDatos() empties it through
        // DeshabilitarControlLista().
        if (!booHayRegistros()) return;
        const std::int32_t n = lngFilasVisibles();
        // Once the result is counted, the limit is worked out from the count as well; until then
        // one page is n rows.
        const std::int32_t limit = m_query.counted() ? lists::paging::lngTamanoPagina(m_query.count(), n) : n;
        // Positions start at 1. With 20 rows a page, page 3 starts at 20 * 2 + 1 = 41; page 0, not
        // chosen yet, reads from row 1.
        const std::int32_t from = m_lngPaginaActual > 0 ? n * (m_lngPaginaActual - 1) + 1 : 1;
        std::vector<lists::FilaConsulta> rows;
        db::Error error;
        if (!m_query.readRows(from, limit, rows, error)) platform::raiseFailure(error);
        RellenarLista(rows, from);
    });
}

// Turns one row of the query into the texts to show, stored under the field names, with the row's
// position in the whole result as the last item. booRellenarColeccion() differs in that it keeps
// the values unformatted.
runtime::CollectionPtr ctrlLista::colDatos(const lists::FilaConsulta& p_fila, std::int32_t p_lngPosicion) const
{
    auto row = runtime::Collection::create();
    const auto& names = m_query.fieldNames();
    for (std::size_t i = 0; i < p_fila.size() && i < names.size(); ++i) {
        // Definitions are numbered from 1, row values from 0. A value without a definition is
        // treated as text.
        const clsControlLista* d = lists::ListDefinitions::at(m_Definicion.get(), static_cast<std::int32_t>(i + 1));
        const runtime::Variant& value = p_fila[i];
        const bool null = value.isNull() || value.isEmpty();
        runtime::Variant shown;
        const auto kind = d ? d->tipoColumna() : clsControlLista::Texto;
        if (kind == clsControlLista::Importe || kind == clsControlLista::Porcentaje) {
            double number = 0;
            if (!null) value.toDouble(number);
            // An amount has two decimals and a percentage the number its definition gives. A null
            // value becomes a bare "0", without decimals. Here d can't be null, since a missing
            // definition was taken as text.
            shown = null ? std::string("0") : lists::strNumeroAgrupado(number, kind == clsControlLista::Importe ? 2 : d->decimalesPorcentaje());
        } else {
            shown = lists::strTextoValor(value);
        }
        row->add(shown, names[i]);
    }
    // Must be added last, to land in the CLAVE column that ends the list. It is the position in
    // the result, not in the page: the second row of a page starting at 41 gets 42.
    row->add(runtime::Variant(p_lngPosicion), "K_CLAVE");
    return row;
}

void ctrlLista::RellenarLista(const std::vector<lists::FilaConsulta>& p_filas, std::int32_t p_lngDesde)
{
    // The rows of the page are kept so that lngBuscarClave() can confirm a clicked position.
    m_colFilasPagina = runtime::Collection::create();
    m_objListView->Clear();
    const auto definitions = lists::ListDefinitions::all(m_Definicion.get());
    // Declared outside the loop, so the mark passes from row to row: a handler that does not set
    // it leaves the value of the row before.
    std::string mark;
    for (std::size_t r = 0; r < p_filas.size(); ++r) {
        runtime::CollectionPtr row = colDatos(p_filas[r], p_lngDesde + static_cast<std::int32_t>(r));
        m_colFilasPagina->add(row);
        // The host may change the texts, set the mark, or empty the row to keep it off the list.
        emit BeforeShow(row.get(), &mark);
        if (row->count() == 0) continue;
        // Columns that never reach the list (width below 0) are left out, so
        // the values after them stay under their own headings and the
        // position still lands in the last column.
        runtime::Collection shown;
        std::int32_t position = 0;
        for (const runtime::Variant& item : *row) {
            ++position;
            // The position is compared with the definitions of the same number. Items past the
            // last definition, such as K_CLAVE, are never dropped. With widths 1000, -1 and 500,
            // the second value goes and the third moves under the second column.
            const bool dropped = position <= static_cast<std::int32_t>(definitions.size()) &&
                                 definitions[static_cast<std::size_t>(position - 1)]->lngAncho() < 0;
            if (!dropped) shown.add(item);
        }
        // The names must match those given to setImageList() in ConfigurarLista(); a mark other
        // than these two shows no icon.
        const std::string icon = mark == "*" ? "MARCA_NIF" : mark == "@" ? "MARCA_ERR" : "";
        m_objListView->booAgregarFila(shown, "", icon, false, "", false, -1, 0);
        // Emitted once the row exists on screen, so the host can work on its item. The row just
        // added is taken to be the last top-level one.
        if (const int n = m_lsvLista->topLevelItemCount(); n > 0) emit FilaMostrada(m_lsvLista->topLevelItem(n - 1), row.get());
    }
}

// The state for a result without rows: list, buttons and dependent controls are disabled, and the
// list takes over the height of the button bar. HabilitarControlLista() undoes it at the next load
// that finds rows.
void ctrlLista::DeshabilitarControlLista()
{
    m_booDeshabilitada = true;
    m_lsvLista->setEnabled(false);
    m_objListView->Clear();
    for (QPushButton* b : {m_cmdBuscar, m_cmdOrden, m_cmdImprimirLista}) b->setEnabled(false);
    EstablecerControlesDependientes(false);
    m_fraBotonera->hide();
    m_lblNReg0->hide();
    m_lblNReg1->clear();
    // The bar may have gone already with a single-page result; the height must not grow a second
    // time.
    if (!m_booBotoneraOculta) lengthenList(true);
}

// Enables again what DeshabilitarControlLista() turned off. It takes back the bar's height but
// does not show the bar, which CargarDatos() does only when there is more than one page. The
// caller clears m_booDeshabilitada.
void ctrlLista::HabilitarControlLista()
{
    m_lsvLista->setEnabled(true);
    for (QPushButton* b : {m_cmdBuscar, m_cmdOrden, m_cmdImprimirLista}) b->setEnabled(true);
    m_lblNReg0->show();
    EstablecerControlesDependientes(true);
    if (m_booBotoneraOculta) {
        HeightLista(HeightLista() - AltoBotonera);
        m_booBotoneraOculta = false;
    }
}

// Only the name and index are kept. The control is looked up in the host's form each time the
// state changes, so it need not exist yet.
void ctrlLista::AddControlDependiente(const std::string& p_strNombre, std::int16_t p_intIndex)
{
    m_colControlesDependientes.emplace_back(p_strNombre, p_intIndex);
}

void ctrlLista::EstablecerControlesDependientes(bool p_booEnabled)
{
    // A name that isn't found in the form is passed over.
    for (const auto& [name, index] : m_colControlesDependientes)
        if (QWidget* control = baseui::findControl(m_objFormulario, name, index)) control->setEnabled(p_booEnabled);
}

// ---- selection -------------------------------------------------------------------------

void ctrlLista::lsvLista_ItemClick(QTreeWidgetItem* p_item)
{
    lists::guardadoEn("ctrlLista.lsvLista_ItemClick", [&] {
        if (!p_item) return;
        std::int32_t position = 0;
        // The last column holds the position in the whole result, whatever the page or the number
        // of columns.
        const QString text = p_item->text(m_lsvLista->columnCount() - 1);
        position = text.toInt();
        // Text that is not a number gives 0, and so does a position that is not on the page.
        // RellenarElemento() then leaves the three collections empty and still reports the change.
        m_lngPosicionSeleccionada = lngBuscarClave(position);
        RellenarElemento(m_lngPosicionSeleccionada);
    });
}

// Returns the position it was given if a row of the current page carries it as K_CLAVE, and 0 if
// none does or no page has been loaded.
std::int32_t ctrlLista::lngBuscarClave(std::int32_t p_lngPosicion) const
{
    if (!m_colFilasPagina) return 0;
    for (const runtime::Variant& row : *m_colFilasPagina) {
        std::int32_t key = 0;
        if (row.collectionPtr() && itemOf(*row.collectionPtr(), "K_CLAVE").toLong(key) && key == p_lngPosicion)
            return p_lngPosicion;
    }
    return 0;
}

void ctrlLista::RellenarElemento(std::int32_t p_lngPosicion)
{
    lists::guardadoEn("ctrlLista.RellenarElemento", [&] {
        // New collections are made each time, so those the host got earlier are not refilled
        // behind its back.
        m_colElementoAnterior = runtime::Collection::create();
        m_colElementoSeleccionado = runtime::Collection::create();
        m_colElementoSiguiente = runtime::Collection::create();
        // A false result means the data were loaded again on the way, and that load has already
        // filled all three collections. Stopping at the first false keeps this outer call from
        // mixing rows of the old positions into them.
        if (p_lngPosicion > 0 && booRellenarColeccion(m_colElementoAnterior, p_lngPosicion - 1) &&
            booRellenarColeccion(m_colElementoSiguiente, p_lngPosicion + 1))
            booRellenarColeccion(m_colElementoSeleccionado, p_lngPosicion);
    });
    // Sent in every case, also for position 0, so the host learns that nothing is selected.
    emit ItemSelChange();
}

bool ctrlLista::booRellenarColeccion(runtime::CollectionPtr& p_col, std::int32_t p_lngPosicion)
{
    // No such row exists, as with the one before the first. A null collection tells the host there
    // is no neighbour, and the true result lets the caller go on with the others.
    if (p_lngPosicion < 1 || (m_query.counted() && p_lngPosicion > m_query.count())) {
        p_col.reset();
        return true;
    }
    lists::FilaConsulta row;
    db::Error error;
    if (!m_query.readRow(p_lngPosicion, row, error)) {
        // A read error is not a deleted row: the collection stays empty and no reload is started.
        if (error.isSet()) return true;
        if (p_lngPosicion > m_query.count()) {  // beyond the end of a result not counted yet
            p_col.reset();
            return true;
        }
        // The row went away since the count (another user deleted it).
        if (m_lngPosicionSeleccionada >= p_lngPosicion) --m_lngPosicionSeleccionada;
        // The reload runs RellenarElemento() itself and replaces the collection p_col refers to,
        // so nothing may be written to p_col after it. It also goes back to the first page, and
        // the next call returns to the page of the selected row.
        CargarDatos(true, true);
        SeleccionarFilaLista(m_lngPosicionSeleccionada);
        return false;
    }
    for (std::size_t i = 0; i < row.size(); ++i) {
        const clsControlLista* d = lists::ListDefinitions::at(m_Definicion.get(), static_cast<std::int32_t>(i + 1));
        if (!d) continue;
        runtime::Variant value = row[i];
        if (value.isNull() || value.isEmpty()) {
            const auto kind = d->tipoColumna();
            // The host gets a string for a null value too: an empty one for text and dates, "0"
            // for the other kinds.
            value = (kind == clsControlLista::Texto || kind == clsControlLista::Fecha) ? std::string() : std::string("0");
        }
        p_col->add(value, d->strOrigenDato());  // a second column of one field keeps the first
    }
    return true;
}

void ctrlLista::SeleccionarFilaLista(std::int32_t p_lngNum)
{
    const std::int32_t n = lngFilasVisibles();
    // A result not counted yet holds more than a single page.
    const std::int32_t rows = booHayRegistros() && m_query.counted() ? m_query.count() : n + 3;
    // With 20 rows a page, position 45 belongs to page 3, which starts at 41.
    const lists::paging::Lugar place = lists::paging::lugarDe(p_lngNum, rows, n);
    // The rows are read again only when the page changes.
    if (place.pagina != m_lngPaginaActual) {
        ActualizarContadorPaginas(place.pagina);
        CargarElementos();
    }
    m_lsvLista->setFocus();
    // True only while the row is being selected from code, which tells this selection from one
    // made by the user.
    m_booSeleccionando = true;
    m_objListView->SeleccionarFila(place.fila);
    m_booSeleccionando = false;
}

// Adds the key column names as plain items, without keys of their own, after whatever the
// collection already holds.
void ctrlLista::InicializarColeccionSeleccion(runtime::Collection& p_colSeleccion) const
{
    for (const runtime::Variant& key : *m_colClaves) p_colSeleccion.add(key);
}

void ctrlLista::ModificarCampoElementoSel(runtime::Collection& p_colSeleccion, const std::string& p_strClave,
                                          const std::string& p_strValor)
{
    // Adding under a key already in use would keep the old value, so the old item is removed
    // first. The changed field therefore moves to the end of the collection.
    if (p_colSeleccion.contains(p_strClave)) p_colSeleccion.remove(runtime::Collection::Index(p_strClave));
    p_colSeleccion.add(runtime::Variant(p_strValor), p_strClave);
}

void ctrlLista::Posicionar(runtime::CollectionPtr p_colValores)
{
    // The first collection with items wins: the caller's, then the selected row, the next one and
    // the previous one. A neighbour can thus stand in when there is no selected row to go by.
    runtime::CollectionPtr chosen;
    for (const runtime::CollectionPtr& c :
         {p_colValores, m_colElementoSeleccionado, m_colElementoSiguiente, m_colElementoAnterior})
        if (!empty(c)) {
            chosen = c;
            break;
        }
    if (!chosen || !booHayRegistros() || m_colClaves->count() == 0) return;
    lists::guardadoEn("ctrlLista.Posicionar", [&] {
        lists::ValoresCampos keys;
        for (const runtime::Variant& item : *m_colClaves) {
            std::string key;
            item.toString(key);
            const runtime::Variant* value = chosen->find(runtime::Collection::Index(key));
            // Keys that are missing or null in the chosen row are left out, and the search uses
            // the remaining ones.
            if (value && !value->isNull()) keys.emplace_back(key, *value);
        }
        std::int32_t position = 0;
        db::Error error;
        if (!keys.empty() && !m_query.positionOf(keys, position, error)) platform::raiseFailure(error);
        // When the row isn't found, the former position stays and is selected again below.
        if (position > 0) {
            m_lngPosicionSeleccionada = position;
            CargarElementos();
        }
    });
    SeleccionarFilaLista(m_lngPosicionSeleccionada);
    RellenarElemento(m_lngPosicionSeleccionada);
}

// ---- search -------------------------------------------------------------------------------

bool ctrlLista::EsperaActiva(frmListaBuscar& p_form, std::int16_t p_intEstado)
{
    // The pointer turns null by itself if the dialog is destroyed while the loop runs, so its
    // state is not read from a dead object.
    QPointer<frmListaBuscar> form(&p_form);
    while (form && form->Estado() == p_intEstado) {
        QEventLoop loop;
        connect(form, &frmListaBuscar::EstadoCambiado, &loop, &QEventLoop::quit);
        // Without this connection, a dialog destroyed while waiting would leave the loop running
        // with nothing to end it.
        connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
        // Checked again once connected, because a change made before the connection would not end
        // the loop.
        if (form->Estado() != p_intEstado) break;
        loop.exec();
    }
    // False tells the caller that the dialog no longer exists.
    return form;
}

void ctrlLista::cmdBuscar_Click()
{
    auto* form = new frmListaBuscar(this);
    // Closing must not delete the dialog, because this method still reads its fields afterwards.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    m_frmBusquedaAbierta = form;
    // The dialog starts from the text, field and match mode of the last search, kept in this
    // control between openings.
    form->strTextoBusqueda = m_strUltimoTextoBusqueda;
    form->intIndexCampo = m_intUltimoIndexCampo;
    form->intIndexCoincidir = m_intUltimoIndexCoincidir;
    form->colCampos = m_Definicion;
    form->intIdioma = m_intDesplazamientoIdioma;
    // Shown without exec(): this method waits in EsperaActiva() instead, so the dialog can stay
    // open over several searches.
    form->show();
    while (true) {
        if (!EsperaActiva(*form, frmListaBuscar::Esperando)) break;
        // Taken over before the state is examined, so what was typed is remembered even when the
        // dialog is closed without searching.
        m_strUltimoTextoBusqueda = form->strTextoBusqueda;
        m_intUltimoIndexCampo = form->intIndexCampo;
        m_intUltimoIndexCoincidir = form->intIndexCoincidir;
        const std::int16_t state = form->Estado();
        if (state == frmListaBuscar::Cerrar) break;
        // The dialog counts its fields from 0 and the definitions count from 1, hence the + 1.
        const clsControlLista* d = lists::ListDefinitions::at(m_Definicion.get(), m_intUltimoIndexCampo + 1);
        Buscar(m_strUltimoTextoBusqueda, d ? d->strOrigenDato() : "", m_intUltimoIndexCoincidir,
               state == frmListaBuscar::BuscarSiguiente);
        // Must go back to waiting before the next turn, or EsperaActiva() would return at once and
        // repeat the same search.
        form->Estado(frmListaBuscar::Esperando);
        form->activateWindow();
    }
    if (form) {
        form->hide();
        form->deleteLater();
    }
    QApplication::processEvents();
    m_frmBusquedaAbierta = nullptr;
    const auto selected = m_lsvLista->selectedItems();
    // Buscar() moves the position and the highlight without filling the selected row and its
    // neighbours. Treating the highlighted row as clicked does that once, when the search is over.
    if (!selected.isEmpty()) lsvLista_ItemClick(selected.front());
}

void ctrlLista::Buscar(const std::string& p_strTexto, const std::string& p_strCampo, std::int16_t p_intModo,
                       bool p_booSiguiente)
{
    lists::guardadoEn("ctrlLista.Buscar", [&] {
        std::int32_t position = 0;
        db::Error error;
        if (!m_query.findMatch(p_strCampo, p_strTexto, static_cast<lists::Coincidencia>(p_intModo),
                               p_booSiguiente ? m_lngPosicionSeleccionada : 0, position, error))
            platform::raiseFailure(error);
        // Without a match, the page and the selection stay where they were.
        if (position <= 0) return;
        m_lngPosicionSeleccionada = position;
        CargarElementos();
        SeleccionarFilaLista(position);
    });
}

// ---- order ----------------------------------------------------------------------------------

bool ctrlLista::booEstablecerOrden(const std::string& p_strCampo, runtime::CollectionPtr p_colOrden,
                                   const std::string& p_strTipoOrden)
{
    // Rows already loaded keep their order until CargarDatos(true, ...) builds a query with the
    // new one.
    return m_orden.booEstablecerOrden(p_strCampo, std::move(p_colOrden), p_strTipoOrden);
}

std::string ctrlLista::INI_strLeerString(const std::string& f, const std::string& s, const std::string& e,
                                         const std::string& d)
{
    return lists::ListSortOrder::INI_strLeerString(f, s, e, d);
}

std::int16_t ctrlLista::INI_intEscribirString(const std::string& f, const std::string& s, const std::string& e,
                                              const std::string& v)
{
    return lists::ListSortOrder::INI_intEscribirString(f, s, e, v);
}

void ctrlLista::cmdOrden_Click()
{
    frmListaOrdenar dialog(this);
    m_orden.booGuardarOrden = true;
    dialog.strIdioma = m_strSufijoIdioma;
    dialog.intIdioma = m_intDesplazamientoIdioma;
    dialog.colDefinicion = m_Definicion;
    const runtime::CollectionPtr current = m_orden.Orden();
    if (current && current->count() > 0) {
        dialog.Orden = current;
        dialog.booOrdenEstablecido = true;
    }
    // Only fields with a visible column are offered for sorting, by their headings; widths of 0 or
    // less are left out.
    for (const clsControlLista* d : lists::ListDefinitions::all(m_Definicion.get()))
        if (d->lngAncho() > 0) dialog.CamposOrdenables->add(runtime::Variant(d->strEtiqueta()));
    dialog.exec();
    QApplication::processEvents();
    // On cancel, neither the order nor the rows are touched.
    if (!dialog.booAceptar) return;
    m_orden.Orden(dialog.Orden);
    // CargarDatos() refills the selected element with whatever row now stands at the old position.
    // The row chosen by the user is held here and then found by its key: if it moves from position
    // 3 to 40, Posicionar() follows it.
    const runtime::CollectionPtr kept = m_colElementoSeleccionado;
    CargarDatos(true, false);
    m_colElementoSeleccionado = kept;
    Posicionar(kept);
}

// ---- printing --------------------------------------------------------------------------------

std::vector<runtime::CollectionPtr> ctrlLista::filasCompletas()
{
    std::vector<runtime::CollectionPtr> out;
    std::vector<lists::FilaConsulta> rows;
    db::Error error;
    // A limit of -1 asks for the whole result from row 1, not just the current page.
    if (!m_query.readRows(1, -1, rows, error)) platform::raiseFailure(error);
    const auto& names = m_query.fieldNames();
    std::int32_t position = 0;
    for (const lists::FilaConsulta& row : rows) {
        auto c = runtime::Collection::create();
        for (std::size_t i = 0; i < row.size() && i < names.size(); ++i) c->add(row[i], names[i]);
        // Numbered from 1 and added last, as in colDatos(), so a BeforeShow handler meets the same
        // K_CLAVE on paper as on screen. The other values are passed on unformatted.
        c->add(runtime::Variant(++position), "K_CLAVE");
        out.push_back(c);
    }
    return out;
}

void ctrlLista::cmdImprimirLista_Click()
{
    // Emitted before anything is checked, so a handler can still set titles and totals, or cancel
    // through booCancelarImpresion.
    emit BeforePrint();
    lists::guardadoEn("ctrlLista.cmdImprimirLista_Click", [&] {
        if (!m_query.isOpen() || m_booTerminado || booCancelarImpresion) return;
        QApplication::processEvents();
        // Each text number is a fixed base plus the language offset, here and in the labels below.
        const int answer = platform::MsgBox(lists::strTextoLista(119 + m_intDesplazamientoIdioma), platform::vb::YesNo,
                                            strTituloImpresion);
        if (answer != platform::vb::Yes) return;
        // The whole result is read only after the user has agreed.
        const std::vector<runtime::CollectionPtr> rows = filasCompletas();
        lists::AjustesImpresion settings;
        settings.strTitulo = strTituloImpresion;
        settings.strSubTitulo = strSubTituloImpresion;
        settings.strTituloModelo = strTituloModelo;
        settings.colTotales = colTotalesImpresion;
        settings.strEtiquetaFecha = lists::strTextoLista(120 + m_intDesplazamientoIdioma);
        settings.strEtiquetaHora = lists::strTextoLista(121 + m_intDesplazamientoIdioma);
        settings.strEtiquetaModelo = lists::strTextoLista(122 + m_intDesplazamientoIdioma);
        const runtime::Date now = platform::clock().now();
        settings.strFecha = now.toDMY('/');
        settings.strHora = now.toTime();
        const auto lines = lists::lineasImpresion(
            lists::ListDefinitions::all(m_Definicion.get()), rows, settings,
            [this](runtime::Collection& row, std::string& mark) { emit BeforeShow(&row, &mark); });
        const bool landscape = TipoImpresion == 0;
        // When a destination has been set it gets the finished lines, and no printer is looked
        // for.
        if (m_destinoImpresion) {
            m_destinoImpresion(lines, landscape, intTamanoFuenteImpresion);
            return;
        }
        WaitCursor hourglass;
        platform::guarded("Imprimir ListView", [&] {
            if (QPrinterInfo::defaultPrinter().isNull())
                throw platform::Failure(runtime::systemText("lists.noPrinter"), 482);
            QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
            // The print job is named after the title, or the subtitle.
            const std::string job = !runtime::isBlank(strTituloImpresion) ? strTituloImpresion : strSubTituloImpresion;
            printer.setDocName(QString::fromStdString(job));
            printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            if (!clsListView::printLines(printer, lines, "Courier New", intTamanoFuenteImpresion))
                throw platform::Failure(runtime::systemText("lists.noPrinter"), 482);
        });
    });
    // A cancellation holds for one attempt only. The returns above leave just the lambda, so this
    // reset is reached after them as well.
    booCancelarImpresion = false;
}

// ---- events of the children ---------------------------------------------------------------------

bool ctrlLista::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtPag && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter goes to the requested page and is consumed, so the text box doesn't handle it too.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            txtPag_Enter();
            return true;
        }
        const QString text = key->text();
        // Keys without text, such as the arrows, go through to the text box.
        if (text.isEmpty()) return false;
        const char32_t c = text.toUcs4().value(0);
        if (key->key() == Qt::Key_Backspace) return false;
        // Returning true swallows a character that the page box does not admit, given the text
        // already in it.
        return !lists::paging::booTeclaAdmitida(c, m_txtPag->text().toStdString());
    }
    // In a Qt item view the mouse events arrive at the viewport and the keys at the view itself,
    // so both are watched.
    const bool list = watched == m_lsvLista || watched == m_lsvLista->viewport();
    if (list) {
        const auto shift = [](Qt::KeyboardModifiers m) {
            // The modifiers are packed into bits: Shift 1, Control 2, Alt 4, so Control with Alt
            // gives 6.
            return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
        };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // On a release, buttons() no longer includes the button just let go, so button() is
            // joined to it. Left gives 1 and wins over right, which gives 2; no button or another
            // one gives 0.
            const int buttons = (mouse->buttons() | mouse->button()) & Qt::LeftButton ? 1 :
                                (mouse->buttons() | mouse->button()) & Qt::RightButton ? 2 : 0;
            const float x = static_cast<float>(baseui::twips(static_cast<int>(mouse->position().x())));
            const float y = static_cast<float>(baseui::twips(static_cast<int>(mouse->position().y())));
            if (event->type() == QEvent::MouseButtonPress) emit MouseDown(buttons, shift(mouse->modifiers()), x, y);
            if (event->type() == QEvent::MouseButtonRelease) emit MouseUp(buttons, shift(mouse->modifiers()), x, y);
            if (event->type() == QEvent::MouseMove) emit MouseMove(buttons, shift(mouse->modifiers()), x, y);
            break;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            emit KeyDown(key->key(), shift(key->modifiers()));
            // Follows KeyDown, and only for keys that produce text; just the first character is
            // passed on.
            if (!key->text().isEmpty()) emit KeyPress(key->text().toUcs4().value(0));
            break;
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            emit KeyUp(key->key(), shift(key->modifiers()));
            break;
        }
        default: break;
        }
    }
    // The signals only report. The event is not consumed, so the list goes on to handle it
    // normally.
    return QWidget::eventFilter(watched, event);
}
