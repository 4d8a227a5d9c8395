// The grid controller's loading, selection and dependent controls. The query
// comes whole from the SQL generator (which checks every column and operator
// and writes every value as a quoted literal); the controller only adds its
// own page numbers to it. Each row read is turned into an object instance by
// the generator and its cells are formatted by the item's screen interface.
#include "screens/clsControladorGrid.h"

#include "base/FCC.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Dispatchable.h"
#include "platform/Failure.h"
#include "runtime/Text.h"
#include "screens/RowText.h"
#include "screens/clsGestorPantallas.h"

namespace {

constexpr const char* TituloCarga = "Cargar Grid";

// The operation is reached by name. Two kinds of failure raise here: the call itself failing, and
// a result that cannot be read as a boolean. A plain false raises nothing and comes back in
// answer, so the callers test it. The arguments go by reference because an operation may write
// into them; booIniciarConsulta reads the query back from its list that way.
void call(const runtime::Variant& object, const char* operation, platform::Arguments& arguments, bool& answer)
{
    runtime::Variant result;
    runtime::Error error;
    platform::check(platform::callByName(object, operation, arguments, result, &error), error);
    platform::check(result.toBoolean(answer, &error), error);
}

// Gives the stored collection itself, not a copy, so what Inicializar adds to a condition stays in
// CondicionesConsulta. The reference lasts only as long as something still holds the collection.
// An item that is no collection raises TypeMismatch, which ends just the step of the caller that
// is handling it.
runtime::Collection& entry(const runtime::Variant& item)
{
    runtime::Collection* collection = item.collectionPtr();
    if (!collection) platform::raiseFailure(runtime::err::TypeMismatch);
    return *collection;
}

using screens::detail::textAt;

// A value that does not convert raises instead of counting as 0, so a bad column number or index
// cannot pass for a real one.
std::int32_t longOf(const runtime::Variant& value)
{
    std::int32_t number = 0;
    runtime::Error error;
    platform::check(value.toLong(number, &error), error);
    return number;
}

// Builds the small keyed records kept for columns, conditions and dependent controls. The keys
// written here must match, letter for letter, those the reading methods ask for, such as
// "PROPIEDAD" or "INDEX".
runtime::CollectionPtr keyed(std::initializer_list<std::pair<const char*, runtime::Variant>> items)
{
    auto collection = runtime::Collection::create();
    for (const auto& [key, value] : items) collection->add(value, key);
    return collection;
}

}  // namespace

// Values pair with CamposSeleccion by position: the first value added is compared with the first
// field, the second with the second. They must therefore be added in the same order as the fields.
void clsControladorGrid::ValoresSeleccion_ADD(const runtime::Variant& p_varValor)
{
    platform::quietly([&] { ValoresSeleccion->add(p_varValor); });
}

// Puts a new collection in place and leaves the old one untouched for anyone who still holds it.
// The fields in CamposSeleccion stay, so until as many values are added again the counts differ
// and a load looks for no row.
void clsControladorGrid::ValoresSeleccion_RESET()
{
    platform::quietly([&] { ValoresSeleccion = runtime::Collection::create(); });
}

// The numbers are stored unchecked. A column below 1 raises only when FormatearColumnas applies
// the layout.
void clsControladorGrid::AddColumna(std::int32_t p_lngColumna, std::int32_t p_lngAncho, std::int32_t p_lngAlineacion)
{
    platform::quietly([&] {
        Columnas->add(runtime::Variant(keyed({{"COLUMNA", runtime::Variant(p_lngColumna)},
                                              {"ANCHO", runtime::Variant(p_lngAncho)},
                                              {"ALINEACION", runtime::Variant(p_lngAlineacion)}})));
    });
}

// The order matters: the references and names are stored first because every later step reads
// them, the property list is filled before the headings that are built from it, and the column
// layouts come last.
void clsControladorGrid::Inicializar(clsGestorPantallas& p_GestorPantallas,
                                     const runtime::Variant& p_GestorConexionesSQL,
                                     const runtime::Variant& p_GestorAlmacenamiento,
                                     const std::shared_ptr<objects::clsgestorObjetos>& p_GestorObjetos,
                                     GridView& p_Grid, const std::string& p_strConexion, const std::string& p_strItem,
                                     const std::string& p_strIdioma)
{
    constexpr const char* Titulo = "Inicialización del Grid ...";
    m_GestorPantallas = &p_GestorPantallas;
    m_GestorConexionesSQL = p_GestorConexionesSQL;
    m_GestorAlmacenamiento = p_GestorAlmacenamiento;
    m_GestorObjetos = p_GestorObjetos;
    m_Grid = &p_Grid;
    strConexion = p_strConexion;
    strItem = p_strItem;
    strIdioma = p_strIdioma;
    // Each condition has its own guard, so one whose column name cannot be found does not keep the
    // others from getting theirs. A condition added after this loop has a "CAMPO" only if the
    // caller of AddCondicionConsulta passes it.
    for (const runtime::Variant& item : *CondicionesConsulta) {
        platform::guarded(Titulo, [&] {
            runtime::Collection& condicion = entry(item);
            platform::Arguments arguments = {runtime::Variant(strConexion), runtime::Variant(strItem),
                                             runtime::Variant(textAt(condicion, "PROPIEDAD"))};
            runtime::Variant campo;
            runtime::Error error;
            platform::check(platform::callByName(m_GestorConexionesSQL, "strNombreCampoBas", arguments, campo, &error),
                            error);
            platform::check(condicion.add(campo, "CAMPO", &error), error);
        });
    }
    platform::guarded(Titulo, [&] {
        if (!m_GestorObjetos) platform::raiseFailure(runtime::err::ObjectNotSet);
        auto lista = runtime::Collection::create();
        m_GestorObjetos->ObtenerListaPropiedades(strItem, *lista);
        // The dictionary's order fixes the column numbers: the name at index 0 is grid column 0,
        // its heading is m_encabezados[0], and lngColumnas is the size of this list. The old names
        // go only after the dictionary has answered.
        m_propiedades.clear();
        for (const runtime::Variant& name : *lista) {
            std::string text;
            name.toString(text);
            m_propiedades.push_back(text);
        }
    });
    LeerCabeceras(strIdioma);
    // The grid shows its headings before its columns are laid out.
    platform::guarded(Titulo, [&] { m_Grid->MostrarFilas(); });
    FormatearColumnas();
}

void clsControladorGrid::FormatearColumnas()
{
    // One guard for each layout: a wrong one is skipped and the columns after it are still laid
    // out.
    for (const runtime::Variant& item : *Columnas) {
        platform::guarded("Columnas del grid", [&] {
            const runtime::Collection& layout = entry(item);
            runtime::Variant columna, ancho, alineacion;
            runtime::Error error;
            platform::check(layout.item("COLUMNA", columna, &error), error);
            platform::check(layout.item("ANCHO", ancho, &error), error);
            platform::check(layout.item("ALINEACION", alineacion, &error), error);
            // Layouts count columns from 1 and the grid from 0: column 1 becomes 0, while a stored
            // 0 becomes -1 and raises.
            const std::int32_t column = longOf(columna) - 1;
            if (column < 0) platform::raiseFailure(runtime::err::SubscriptOutOfRange);
            m_Grid->AsignarColumna(column, longOf(ancho), longOf(alineacion));
        });
    }
}

// Also runs at the start of each load, so a change of strIdioma shows in the headings from the
// next CargarGrid on. Without a dictionary the list is left empty rather than keeping headings in
// the former language.
void clsControladorGrid::LeerCabeceras(const std::string& p_strIdioma)
{
    m_encabezados.clear();
    if (!m_GestorObjetos) return;
    for (const std::string& propiedad : m_propiedades)
        m_encabezados.push_back(m_GestorObjetos->strDescripcion(strItem, propiedad, p_strIdioma));
}

// Datos is a public pointer that a caller may reset, hence the test before counting. The result is
// also the offset of the next page.
std::int32_t clsControladorGrid::lngFilas() const { return static_cast<std::int32_t>(Datos ? Datos->count() : 0); }

// Turns the grid's count from 0 into one from 1: grid row 0 gives 1, and the grid's -1 for no
// selection gives 0.
std::int32_t clsControladorGrid::lngFilaSeleccionada() const
{
    if (!m_Grid) return 0;
    const std::int32_t row = m_Grid->lngFilaSeleccionada();
    return row < 0 ? 0 : row + 1;
}

// The record is only stored here; nothing is queried until the next CargarGrid. The key "CAMPO" is
// left out when p_strCampo is empty, so that Inicializar can add it.
void clsControladorGrid::AddCondicionConsulta(const std::string& p_strCampoItem, const std::string& p_strOperando,
                                              const runtime::Variant& p_varValor, const std::string& p_strCampo)
{
    platform::quietly([&] {
        auto condicion = keyed({{"PROPIEDAD", runtime::Variant(p_strCampoItem)},
                                {"OPERADOR", runtime::Variant(p_strOperando)},
                                {"VALOR", p_varValor}});
        if (!p_strCampo.empty()) condicion->add(runtime::Variant(p_strCampo), "CAMPO");
        CondicionesConsulta->add(runtime::Variant(condicion));
    });
}

// Positions in a collection count from 1, so the counter is raised before the comparison. The
// return straight after the removal keeps the loop from going on over a changed collection. With
// conditions on A, B and B, removing B takes out position 2 and leaves A and B.
void clsControladorGrid::RemoveCondicionConsulta(const std::string& p_strCampoItem)
{
    platform::quietly([&] {
        std::int32_t position = 0;
        for (const runtime::Variant& item : *CondicionesConsulta) {
            ++position;
            if (textAt(entry(item), "PROPIEDAD") == p_strCampoItem) {
                CondicionesConsulta->remove(position);
                return;
            }
        }
    });
}

void clsControladorGrid::AddControlDependiente(const std::string& p_strNombre, std::int16_t p_intIndex)
{
    platform::quietly([&] {
        ControlesDependientes->add(runtime::Variant(keyed(
            {{"NOMBRE", runtime::Variant(p_strNombre)}, {"INDEX", runtime::Variant(std::int32_t(p_intIndex))}})));
    });
}

// The number is the position, counted from 1, of a property in the object instance;
// booFilaCoincide uses it directly as the item index.
void clsControladorGrid::AddCampoSeleccion(std::int16_t p_intNumero)
{
    platform::quietly([&] { CamposSeleccion->add(runtime::Variant(std::int32_t(p_intNumero))); });
}

// Datos and m_celdas are emptied together because the same index must mean the same row in both.
// The new Datos is a separate collection, so a caller holding the rows of an earlier load keeps
// them.
void clsControladorGrid::CargarGrid(const runtime::Collection& p_CamposOrden, bool p_booFilaTopRow)
{
    platform::guarded(TituloCarga, [&] {
        Datos = runtime::Collection::create();
        m_celdas.clear();
        m_masFilas = false;
        m_cargado = true;
        LeerCabeceras(strIdioma);
        // After a failure the grid shows its empty state.
        if (booIniciarConsulta(p_CamposOrden)) {
            // Set before the first read because lngLeerPagina returns at once while it is false.
            // The page read then replaces it with the real answer.
            m_masFilas = true;
            lngLeerPagina();
        }
        if (!m_Grid) platform::raiseFailure(runtime::err::ObjectNotSet);
        m_Grid->MostrarFilas();
        // The first row is selected even when nothing was read, so lngFilaSeleccionada then
        // answers 1 for the blank row. A match found below moves the selection.
        m_Grid->SeleccionarFila(0);
        const bool hayFilas = lngFilas() > 0;
        if (hayFilas) {
            // The search comes after MostrarFilas because it may read further pages, which the
            // grid learns of through FilasAnadidas as additions to the rows it already shows.
            const std::int32_t row = lngBuscarFilaSeleccion();
            if (row > 0) {
                SeleccionarFilaGrid(row);
                // Scrolling has its own guard, so a failure in it does not skip the enabling of
                // the dependent controls below. A row already in view is left where it is.
                platform::quietly([&] {
                    if (p_booFilaTopRow && !m_Grid->booFilaVisible(row - 1)) m_Grid->FilaSuperior(row - 1);
                });
            }
        }
        HabilitarControlesDependientes(hayFilas);
    });
}

bool clsControladorGrid::booIniciarConsulta(const runtime::Collection& p_CamposOrden)
{
    // Cleared first, so a load that fails here cannot leave the former query behind.
    m_strConsulta.clear();
    return platform::guarded("Carga de una lista", [&] {
        if (!m_GestorObjetos) platform::raiseFailure(runtime::err::ObjectNotSet);
        // An instance of the item that carries the values of the conditions. It goes to the
        // generator inside a collection under the item's name, the same shape that booBAS_MEM and
        // MEM_LIST receive.
        auto filtro = runtime::Collection::create();
        bool ok = m_GestorObjetos->booCrearObjeto(strItem, *filtro);
        for (const runtime::Variant& item : *CondicionesConsulta) {
            const runtime::Collection& condicion = entry(item);
            runtime::Variant valor;
            runtime::Error error;
            platform::check(condicion.item("VALOR", valor, &error), error);
            // A value of the wrong kind is refused by the dictionary and
            // leaves the property unset, so it filters nothing.
            m_GestorObjetos->AsignarValor(strItem, textAt(condicion, "PROPIEDAD"), valor, *filtro);
        }
        if (!ok) return false;
        auto valores = runtime::Collection::create();
        valores->add(runtime::Variant(filtro), strItem);
        // The generator gets clones, so entries it adds or removes do not change the caller's
        // order list or the conditions kept for the next load. The last argument, index 5, starts
        // empty and is where the finished query comes back.
        platform::Arguments arguments = {runtime::Variant(strConexion), runtime::Variant(valores),
                                         runtime::Variant(p_CamposOrden.clone()),
                                         runtime::Variant(CondicionesConsulta->clone()),
                                         runtime::Variant(m_GestorObjetos), runtime::Variant(std::string())};
        bool generated = false;
        call(m_GestorConexionesSQL, "booGenerarCONSULTA", arguments, generated);
        if (!generated) return false;
        runtime::Error error;
        platform::check(arguments[5].toString(m_strConsulta, &error), error);
        return !m_strConsulta.empty();
    });
}

// Reads one page, converts it and tells the grid. It does nothing unless a load has left
// m_masFilas true.
std::int32_t clsControladorGrid::lngLeerPagina()
{
    if (!m_masFilas) return 0;
    // The rows already read give the offset: the first page asks for LIMIT 100 OFFSET 0, the next
    // for OFFSET 100. Datos must therefore not be added to or cut by others between pages.
    const std::int32_t first = lngFilas();
    std::int32_t read = 0;
    const bool ok = platform::guarded("Carga de una lista", [&] {
        auto filas = runtime::Collection::create();
        // The page numbers are the controller's own; nothing else is added.
        platform::Arguments arguments = {
            runtime::Variant(m_strConsulta + " LIMIT " + std::to_string(FilasPorPagina) + " OFFSET " +
                             std::to_string(first)),
            runtime::Variant(filas)};
        bool leido = false;
        call(m_GestorAlmacenamiento, "booRecuperarDatosSQL", arguments, leido);
        if (!leido) return false;
        // A full page means there may be more. With 250 rows the pages hold 100, 100 and 50, and
        // the third ends the reading. With exactly 200 a third, empty page is needed to find the
        // end.
        m_masFilas = filas->count() == FilasPorPagina;
        clsInterfazPantalla* interfaz = m_GestorPantallas ? m_GestorPantallas->interfaz(strItem) : nullptr;
        // Each raw row goes as soon as it is converted.
        while (!filas->isEmpty()) {
            runtime::Variant fila;
            filas->item(1, fila);
            auto instancia = runtime::Collection::create();
            m_GestorObjetos->booCrearObjeto(strItem, *instancia);
            auto valores = runtime::Collection::create();
            valores->add(runtime::Variant(instancia), strItem);
            // valores holds the same instance that is added to Datos afterwards, so what the
            // conversion fills in is what the grid's row keeps.
            platform::Arguments conversion = {runtime::Variant(strConexion), fila, runtime::Variant(valores),
                                              runtime::Variant(m_GestorObjetos)};
            bool converted = false;
            call(m_GestorConexionesSQL, "booBAS_MEM", conversion, converted);
            filas->remove(1);
            Datos->add(runtime::Variant(instancia));
            std::vector<std::string> cells;
            if (interfaz) {
                runtime::Collection textos;
                interfaz->MEM_LIST(*valores, *m_GestorObjetos, textos);
                for (const runtime::Variant& texto : textos) {
                    std::string cell;
                    texto.toString(cell);
                    cells.push_back(std::move(cell));
                }
            }
            // Added even when there is no screen interface: the row then has an empty list,
            // strCelda gives blanks for it, and the rows after it keep their index.
            m_celdas.push_back(std::move(cells));
            ++read;
        }
        return true;
    });
    // After a failure no further page is asked for, or scrolling would repeat the failure. Rows
    // converted before it stay in Datos, are counted in read and are still announced to the grid.
    if (!ok) m_masFilas = false;
    if (read > 0 && m_Grid) m_Grid->FilasAnadidas(first, read);
    return read;
}

// Each page is announced to the grid as usual. The loop ends at the end of the query and also
// after a failure, because lngLeerPagina then has nothing more to read and gives 0.
void clsControladorGrid::LeerTodas()
{
    while (lngLeerPagina() > 0) {
    }
}

// Never reads a page itself: a row not yet read is blank here until lngLeerPagina brings it. A row
// with fewer cells than there are columns gives blanks for the rest.
std::string clsControladorGrid::strCelda(std::int32_t row, std::int32_t column) const
{
    if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= m_celdas.size()) return {};
    const std::vector<std::string>& cells = m_celdas[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : std::string();
}

// All pairs must match. With CamposSeleccion 1 and 3 and ValoresSeleccion "A" and 7, a row matches
// when its first property equals "A" and its third equals 7. A missing item counts as no match.
// With no fields the answer would be true for every row, which is why the search refuses an empty
// list beforehand.
bool clsControladorGrid::booFilaCoincide(const runtime::Collection& p_Instancia) const
{
    std::int32_t k = 0;
    for (const runtime::Variant& campo : *CamposSeleccion) {
        ++k;
        runtime::Variant valor, buscado;
        if (!p_Instancia.item(longOf(campo), valor) || !ValoresSeleccion->item(k, buscado)) return false;
        if (!runtime::valuesEqual(valor, buscado)) return false;
    }
    return true;
}

// Gives the row counted from 1, or -1 when there is none, when no fields are set or when fields
// and values differ in number.
std::int32_t clsControladorGrid::lngBuscarFilaSeleccion()
{
    std::int32_t found = -1;
    platform::quietly([&] {
        if (CamposSeleccion->isEmpty() || CamposSeleccion->count() != ValoresSeleccion->count()) return;
        // The row may lie beyond the pages read: read on until it turns up.
        for (std::int32_t row = 1;; ++row) {
            // With 100 rows read, row 101 triggers the next page, and the search stops when that
            // brings nothing. A selection that is not in the result thus reads every page before
            // the load ends.
            if (row > lngFilas() && lngLeerPagina() == 0) return;
            runtime::Variant item;
            Datos->item(row, item);
            if (booFilaCoincide(entry(item))) {
                found = row;
                return;
            }
        }
    });
    return found;
}

// Row 1 here is grid row 0. A number below 1, or a call before the grid is set, changes nothing.
void clsControladorGrid::SeleccionarFilaGrid(std::int32_t p_lngNum)
{
    platform::quietly([&] {
        if (m_Grid && p_lngNum >= 1) m_Grid->SeleccionarFila(p_lngNum - 1);
    });
}

// Each control is handled on its own, so a bad entry does not stop the rest, and a name the form
// does not have is passed over because the grid's answer is not used. CargarGrid has already made
// sure that m_Grid is set.
void clsControladorGrid::HabilitarControlesDependientes(bool p_booHabilitar)
{
    for (const runtime::Variant& item : *ControlesDependientes) {
        platform::quietly([&] {
            const runtime::Collection& control = entry(item);
            runtime::Variant index;
            control.item("INDEX", index);
            m_Grid->booHabilitarControl(textAt(control, "NOMBRE"), longOf(index), p_booHabilitar);
        });
    }
}
