// The paged list's navigation. The reading position stands on the last row
// shown after every fill, and each step counts on that, as the row-by-row
// scrolling and the page keys do. A failure is shown under the step's name
// and the operation goes on with its next step.
#include "bookswindow/LongListPager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/FCC.h"
#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "platform/db/DbFailure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace bookswindow {

namespace {

// The runtime's CLng of a quotient: halves to the even number.
std::int32_t roundHalfEven(double value)
{
    std::int32_t rounded = 0;
    regional::roundToLong(value, rounded);
    return rounded;
}

// MostrarPosicion uses this for both numbers of its text, the selected position and the record
// count.
std::string grouped(std::int32_t value)
{
    return FCC::strPonerSeparadoresMiles(std::to_string(value));
}

// Pairs texts with names by index, which holds because the source puts the key first and the
// further fields in the same order in both lists. The loop stops at the shorter of the two.
runtime::CollectionPtr fieldTexts(const LongListSource& source, const ListRecord& record)
{
    auto campos = runtime::Collection::create();
    campos->reserve(record.campos.size());
    const std::vector<std::string>& names = source.fieldNames();
    for (std::size_t i = 0; i < record.campos.size() && i < names.size(); ++i) {
        runtime::Error error;
        platform::check(campos->add(record.campos[i], names[i], &error), error);
    }
    return campos;
}

}  // namespace

LongListPager::LongListPager(LongListDisplay& p_Display) : m_Display(p_Display) {}

std::string LongListPager::strClaveFila(const std::string& p_strValor)
{
    return "K_" + runtime::trimUpper(p_strValor);
}

// A field already in the list is passed over, compared without case or outer blanks, so "Fecha"
// and " FECHA " count as one. fieldTexts keys each record's texts by these names, so one name must
// not come twice.
void LongListPager::AgregarCampoSelect(const std::string& p_strCampo)
{
    const std::string key = runtime::trimUpper(p_strCampo);
    for (const std::string& field : m_camposSelect)
        if (runtime::trimUpper(field) == key) return;
    m_camposSelect.push_back(p_strCampo);
}

// The key goes in as it was given and the other fields in brackets: key NUMERO with FECHA and NIF
// gives "NUMERO, [FECHA], [NIF]". The query itself does not use this text; RealizarConsulta hands
// the source the separate names.
std::string LongListPager::strCamposSelect() const
{
    std::string list = m_strCampoCodigo;
    for (const std::string& field : m_camposSelect) list += ", [" + runtime::trim(field) + "]";
    return list;
}

// Opens the query but loads no row; the page appears with the first Mostrar or Actualizar. The
// select fields must be in place before this call, because RealizarConsulta reads them at once. An
// order set later through setCampoOrdenacion takes effect with Actualizar(true).
void LongListPager::Iniciar(const std::string& p_strNombre, db::Database* p_Dtb, const std::string& p_strTabla,
                            const std::string& p_strCampoUnico, LongListController* p_objControlador,
                            const std::string& p_strCampoOrden)
{
    m_strNombre = p_strNombre;
    m_Dtb = p_Dtb;
    m_objControlador = p_objControlador;
    m_strCampoCodigo = p_strCampoUnico;
    m_strTabla = p_strTabla;
    m_strOrden = p_strCampoOrden;
    RealizarConsulta();
}

void LongListPager::RealizarConsulta()
{
    // The state goes back to "no records" before the open is tried, so a failed open leaves
    // position -1 and a disabled scroll bar.
    m_source.close();
    m_lngActual = -1;
    m_booScroll = false;
    m_lngMax = 0;
    platform::guarded("RealizarConsulta", [&] {
        if (!m_Dtb) platform::raiseFailure(91);
        std::vector<std::string> fields;
        for (const std::string& field : m_camposSelect) fields.push_back(runtime::trim(field));
        db::Error error;
        platform::check(m_source.open(*m_Dtb, m_strTabla, m_strCampoCodigo, fields, m_strOrden, error), error);
    });
    const std::int32_t count = m_source.recordCount();
    // Both tests are needed: the source sets its count before it prepares its statements, so an
    // open that fails late can leave a count above 0.
    if (m_source.isOpen() && count > 0) {
        m_lngActual = 0;
        // One step per record up to the limit: 500 records give a range of 1 to 500, 90000 records
        // a range of 1 to 30000 in which one step stands for three records.
        m_lngMax = count < MaximoScroll ? count : MaximoScroll;
        m_booScroll = true;
    }
    m_Display.RangoScroll(m_booScroll ? 1 : 0, m_lngMax, m_booScroll);
}

// Needs at least one row on the page, since it subtracts 1 from an unsigned size. With a list of
// 3100, a header of 300 and rows of 240, nine rows end at 2460 and leave 540 of the usable 3000,
// so 540 / 480 is not below 1; the tenth leaves 300 and the page counts as full.
bool LongListPager::booPaginaLlena() const
{
    // Less than two further row heights left below the last row.
    const float h = m_Display.fltAltoFila();
    const float t = m_Display.fltAltoCabecera() + h * static_cast<float>(m_filas.size() - 1);
    const float a = m_Display.fltAltoLista() - 100.0f;
    // A row height of zero would divide by zero below. Answering "full" ends the fill after one
    // row instead of reading on through the table.
    if (!(h > 0)) return true;
    return (a - (t + h)) / (2 * h) < 1;
}

// Leaves p_strClave empty unless a row was really added; the result alone does not tell, as it is
// also true when the controller gives no cells. Mostrar therefore checks the key through
// booFilaCargada. m_lngActual is left to the callers.
bool LongListPager::CargarFila(std::string& p_strClave, std::int32_t p_lngPosicion, bool p_booArriba)
{
    p_strClave.clear();
    return platform::guarded("CargarFila", [&] {
        db::Error error;
        const ListRecord* record = m_source.record(p_lngPosicion, error);
        if (!record) platform::raiseFailure(error);
        const std::string clave = strClaveFila(record->clave);
        runtime::CollectionPtr campos = fieldTexts(m_source, *record);
        // The controller gets campos by non-const reference, so the record kept for
        // colDatosSeleccionados is a clone taken before the first call.
        runtime::CollectionPtr datos = campos->clone();

        runtime::CollectionPtr celdas;
        if (m_objControlador)
            platform::guarded("colDataRequest", [&] { celdas = m_objControlador->colDataRequest(*campos); });
        else
            celdas = campos->clone();
        // Null cells come from a controller that returned null or whose call failed. The row is
        // left out and the empty key reports it to the caller.
        if (!celdas) return true;

        PageRow row;
        row.strClave = clave;
        row.lngTag = p_lngPosicion;
        row.colCeldas = celdas;
        // The key "0" stands when there is no controller, when its call fails and when it answers
        // with an empty text.
        row.strIcono = "0";
        if (m_objControlador) {
            platform::guarded("strIconoRequest", [&] {
                std::string icono = m_objControlador->strIconoRequest(*campos, row.lngSubItem, row.strIconoSubItem);
                row.strIcono = icono.empty() ? "0" : icono;
            });
        }
        // Sub-item 0 is the first column, which strIcono serves already, so with 8 cells only 1 to
        // 7 are taken. Anything else drops the second icon and its image together.
        if (row.lngSubItem < 1 || row.lngSubItem >= celdas->count()) {
            row.lngSubItem = 0;
            row.strIconoSubItem.clear();
        }
        if (p_booArriba) {
            m_filas.insert(m_filas.begin(), std::move(row));
            // A row put in at the top pushes the others down one line, and the selection must
            // follow its record.
            if (m_lngSeleccionada > 0) ++m_lngSeleccionada;
        } else {
            m_filas.push_back(std::move(row));
        }

        auto fila = runtime::Collection::create();
        runtime::Error rerror;
        platform::check(fila->add(datos, "DATOS_REGISTRO", &rerror), rerror);
        platform::check(fila->add(celdas, "DATOS_LISTVIEW", &rerror), rerror);
        platform::check(fila->add(clave, "CLAVE", &rerror), rerror);
        // Rows scrolled off the page keep their cache entry until the next Mostrar, so the same
        // key can come back; the old entry makes way for the values just read.
        if (m_colCache->contains(clave)) m_colCache->remove(clave);
        platform::check(m_colCache->add(fila, clave, &rerror), rerror);
        p_strClave = clave;
        return true;
    });
}

// Fills the page downwards from m_lngActual, which callers set to the wanted top row, and leaves
// it on the last row loaded. The selection is lost, except that the first fill of all marks row 1,
// so callers mark a row afterwards.
void LongListPager::Mostrar()
{
    m_filas.clear();
    m_lngSeleccionada = 0;
    m_colCache = runtime::Collection::create();
    if (m_source.isOpen()) {
        const std::int32_t count = m_source.recordCount();
        bool lleno = false;
        bool fallo = false;
        while (m_lngActual >= 0 && m_lngActual < count && !lleno) {
            std::string clave;
            fallo = !CargarFila(clave, m_lngActual, false) || !booFilaCargada(clave);
            if (fallo) break;
            // The position moves on only while another row is to follow, so after the last load it
            // stands on that row and not one past it. Avanzar and Actualizar compute the top row
            // from this.
            lleno = booPaginaLlena() || m_lngActual == count - 1;
            if (!lleno) ++m_lngActual;
        }
        // A page that reached the last record with room to spare takes the
        // records above it, so that it ends at the last row instead of
        // leaving the rest of the list empty.
        while (!fallo && !m_filas.empty() && m_filas.front().lngTag > 0 && !booPaginaLlena()) {
            std::string clave;
            // Rows taken in above do not touch m_lngActual. With 500 records, room for 10 rows and
            // a start at 495, the loop above loads 495 to 499, this one adds 494 down to 490, and
            // the position stays 499.
            fallo = !CargarFila(clave, m_filas.front().lngTag - 1, true) || !booFilaCargada(clave);
        }
    }
    m_Display.PaginaCambiada();
    if (!m_booActivo) {
        MarcarFila(1);
        m_booActivo = true;
    }
}

// The failure is thrown inside guarded so that it is shown like any other, and the false returned
// ends the fill. Without that end the upward loop would ask for the same position again and again.
bool LongListPager::booFilaCargada(const std::string& p_strClave) const
{
    if (!p_strClave.empty()) return true;
    platform::guarded("Mostrar",
                      [] { throw platform::Failure(runtime::systemText("bookswindow.rowNotFound"), 35601); });
    return false;
}

// The selection follows its record: with row 5 selected, removing row 1 makes it row 4. Removing
// the selected row itself leaves none selected.
void LongListPager::QuitarFila(std::size_t p_index)
{
    m_filas.erase(m_filas.begin() + static_cast<std::ptrdiff_t>(p_index));
    const auto removed = static_cast<std::int32_t>(p_index) + 1;
    if (m_lngSeleccionada == removed) m_lngSeleccionada = 0;
    else if (m_lngSeleccionada > removed) --m_lngSeleccionada;
}

// Drops the top row and loads the next record at the bottom, so the page keeps its number of rows.
// On the last record it does nothing, which lets Avanzar ask for more steps than there are records
// left.
void LongListPager::Avanzar_1()
{
    if (m_lngActual < 0 || m_lngActual >= m_source.recordCount() - 1) return;
    platform::guarded("Avanzar_1", [&] {
        ++m_lngActual;
        if (!m_filas.empty()) QuitarFila(0);
        std::string clave;
        CargarFila(clave, m_lngActual, false);
    });
    m_Display.PaginaCambiada();
}

void LongListPager::Avanzar(std::int32_t p_lngFilas)
{
    if (p_lngFilas == 0) return;
    if (p_lngFilas > 0) {
        for (std::int32_t i = 0; i < p_lngFilas; ++i) Avanzar_1();
        return;
    }
    platform::guarded("Avanzar", [&] {
        // m_lngActual is the last row, so the way back to the new top is the rows moved plus the
        // rest of the page. With positions 40 to 49 shown and -10 asked, back is 19 and the refill
        // starts at 30; with -1 it is 10 and starts at 39.
        const std::int32_t back = -p_lngFilas + lngFilas() - 1;
        m_lngActual = m_lngActual - back < 0 ? 0 : m_lngActual - back;
    });
    Mostrar();
}

void LongListPager::EstablecerAbsPosition(std::int32_t p_lngPosicion)
{
    if (p_lngPosicion > m_source.recordCount() || p_lngPosicion <= 0) return;
    platform::guarded("EstablecerAbsPosition", [&] {
        m_Display.PunteroEspera(true);
        if (m_objControlador)
            m_objControlador->MensajeProceso(
                runtime::systemText("bookswindow.settingPosition", {std::to_string(p_lngPosicion)}));
        // Positions handed in count from 1, the source's from 0. The record becomes the top row
        // unless the page would run past the end.
        m_lngActual = p_lngPosicion - 1;
        m_Display.PunteroEspera(false);
        if (m_objControlador) m_objControlador->MensajeProceso("");
        Mostrar();
    });
}

// Marks the record if it is on the page, scrolls to it when it is near the selection, and
// otherwise refills from it. The busy flag turns away scroll events that arrive during the move.
void LongListPager::IrAPosicion(std::int32_t p_lngPosicion)
{
    if (!m_booActivo || m_booOcupado) return;
    m_booOcupado = true;
    platform::quietly([&] {
        if (const std::int32_t i = lngFilaDePosicion(p_lngPosicion)) {
            MarcarFila(i);
            return;
        }
        // The distance counts from the selected row, not from the page's edge. With positions 40
        // to 49 shown, row 5 selected (record 45) and record 60 wanted, d is 15; the page moves to
        // 55 to 64 and record 60 stands on row 5 again.
        const std::int32_t d =
            m_lngSeleccionada > 0 ? p_lngPosicion - (m_filas[static_cast<std::size_t>(m_lngSeleccionada - 1)].lngTag + 1)
                                  : 0;
        if (std::abs(d) < SaltoDirecto) {
            Avanzar(d);
            // The target keeps the selected row's line, which is the page's
            // edge only when the selection stood there: select it by position.
            const std::int32_t i = lngFilaDePosicion(p_lngPosicion);
            MarcarFila(i ? i : d <= 0 ? 1 : lngFilas());
        } else {
            EstablecerAbsPosition(p_lngPosicion);
            // A page near the end starts above the target.
            const std::int32_t i = lngFilaDePosicion(p_lngPosicion);
            MarcarFila(i ? i : 1);
        }
    });
    m_booOcupado = false;
}

std::int32_t LongListPager::lngFilaDePosicion(std::int32_t p_lngPosicion) const
{
    for (std::int32_t i = 0; i < lngFilas(); ++i)
        if (m_filas[static_cast<std::size_t>(i)].lngTag + 1 == p_lngPosicion) return i + 1;
    return 0;
}

void LongListPager::SincronizarScroll()
{
    platform::quietly([&] {
        const std::int32_t count = m_source.recordCount();
        const std::int32_t position = m_lngSeleccionada > 0
                                          ? m_filas[static_cast<std::size_t>(m_lngSeleccionada - 1)].lngTag + 1
                                          : m_lngActual;
        // Maps the record's position onto the shorter bar: record 45001 of 90000 gives 15000.33,
        // so step 15000. Values outside the bar's range are not sent.
        const std::int32_t value =
            (m_lngMax >= count || count == 0)
                ? position
                : roundHalfEven(static_cast<double>(m_lngMax) / count * position);
        if (m_booScroll && value >= 1 && value <= m_lngMax) m_Display.ValorScroll(value);
    });
    MostrarPosicion();
}

void LongListPager::event_SvChange()
{
    if (!m_booScroll || m_lngMax <= 0) return;
    const std::int32_t value = m_Display.lngValorScroll();
    const std::int32_t count = m_source.recordCount();
    // The reverse of the mapping in SincronizarScroll: step 15000 of 30000 over 90000 records asks
    // for record 45000.
    const std::int32_t position =
        m_lngMax < count ? roundHalfEven(static_cast<double>(value) / m_lngMax * count) : value;
    IrAPosicion(position);
}

// Unlike SeleccionarFila, this clears the selection for a row outside the page, does not ask the
// display to bring the row into view, and renews the position text.
void LongListPager::MarcarFila(std::int32_t p_lngFila)
{
    m_lngSeleccionada = (p_lngFila >= 1 && p_lngFila <= lngFilas()) ? p_lngFila : 0;
    m_Display.SeleccionCambiada(false);
    MostrarPosicion();
}

void LongListPager::SeleccionarFila(std::int32_t p_lngFila)
{
    if (p_lngFila < 1 || p_lngFila > lngFilas()) return;
    m_lngSeleccionada = p_lngFila;
    m_Display.SeleccionCambiada(true);
}

void LongListPager::MostrarPosicion()
{
    if (!m_objControlador || m_lngSeleccionada == 0) return;
    platform::quietly([&] {
        const PageRow& row = m_filas[static_cast<std::size_t>(m_lngSeleccionada - 1)];
        m_objControlador->MensajePosicion(grouped(row.lngTag + 1) + " / " + grouped(m_source.recordCount()));
    });
}

void LongListPager::Actualizar(bool p_booReconsultar)
{
    platform::quietly([&] {
        // Pending events may still change the selection, so they are handled before it is noted.
        m_Display.ProcesarEventos();
        std::int32_t index = 1;
        std::int32_t tag = -1;
        std::string code = "-1";
        if (m_lngSeleccionada > 0) {
            index = m_lngSeleccionada;
            tag = m_filas[static_cast<std::size_t>(m_lngSeleccionada - 1)].lngTag;
            code = m_filas[static_cast<std::size_t>(m_lngSeleccionada - 1)].strClave.substr(2);
        }
        const std::int32_t rows = lngFilas();
        m_filas.clear();
        m_lngSeleccionada = 0;
        // Turns the position from the last row back to the top one, where Mostrar starts: 49 with
        // 10 rows shown becomes 40. The row count had to be taken before the page was cleared.
        if (rows > 0 && m_lngActual >= 0) m_lngActual = std::max(0, m_lngActual - (rows - 1));
        if (p_booReconsultar) {
            // Code -1 stands for no selection; the record at the top of the page then marks the
            // place. It must be read here, because RealizarConsulta closes the source and its
            // cached rows.
            if (regional::Val(code) == -1) {
                db::Error error;
                const ListRecord* record = m_source.record(m_lngActual, error);
                code = record ? record->clave : std::string();
            }
            RealizarConsulta();
            if (m_source.isOpen() && m_source.recordCount() > 0) {
                std::int32_t position = -1;
                db::Error error;
                // The record found again becomes the new starting row. If its key is gone, the
                // position stays at 0, where RealizarConsulta put it, and the list shows its
                // beginning.
                if (m_source.positionOfKey(code, position, error) && position >= 0) m_lngActual = position;
            }
        } else {
            // A redraw shows the rows as stored, not as first read.
            m_source.forgetRows();
        }
        Mostrar();
        if (!p_booReconsultar) {
            // Rows taken in above the page move the selected record down.
            const std::int32_t i = tag >= 0 ? lngFilaDePosicion(tag + 1) : 0;
            MarcarFila(i ? i : index);
        }
        SincronizarScroll();
        if (m_objControlador) m_objControlador->MensajeProceso("");
    });
}

void LongListPager::Siguiente()
{
    if (m_lngSeleccionada == 0) return;
    platform::guarded("Siguiente", [&] {
        if (m_lngSeleccionada < lngFilas()) {
            SeleccionarFila(m_lngSeleccionada + 1);
        } else {
            // On the last record this moves nothing and the last row is simply selected again.
            Avanzar(1);
            SeleccionarFila(lngFilas());
        }
    });
}

void LongListPager::Anterior()
{
    if (m_lngSeleccionada == 0) return;
    platform::guarded("Anterior", [&] {
        if (m_lngSeleccionada > 1) {
            SeleccionarFila(m_lngSeleccionada - 1);
        } else {
            // Going up refills the page through Mostrar, which clears the selection, so the top
            // row must be selected afterwards.
            Avanzar(-1);
            SeleccionarFila(1);
        }
    });
}

void LongListPager::SeleccionarElementoAbsoluto(std::int32_t p_lngNum)
{
    platform::quietly([&] {
        IrAPosicion(p_lngNum);
        SincronizarScroll();
    });
}

void LongListPager::event_LvItemClick(std::int32_t p_lngFila)
{
    // The click is noted even while the list is busy, since the control has already moved its own
    // selection; only the scroll bar's update is dropped.
    if (p_lngFila >= 1 && p_lngFila <= lngFilas()) m_lngSeleccionada = p_lngFila;
    if (!m_booActivo || m_booOcupado) return;
    m_booOcupado = true;
    // Setting the bar raises its change event, which the busy flag turns away. Otherwise, with
    // 90000 records, a click on record 45001 would set step 15000 and come back as a move to
    // record 45000.
    SincronizarScroll();
    m_booOcupado = false;
}

void LongListPager::event_LvKeyDown(std::int32_t& KeyCode)
{
    if (!m_booActivo || m_booOcupado) return;
    m_booOcupado = true;
    platform::guarded("event_LvKeyDown", [&] {
        // Key repeats that arrive meanwhile find the list busy and are dropped.
        m_Display.ProcesarEventos();
        const std::int32_t i = m_lngSeleccionada;
        if (i == 0) return;
        switch (KeyCode) {
        case 33:
            Avanzar(-lngFilas());
            MarcarFila(1);
            break;
        case 34:
            Avanzar(lngFilas());
            // The same line stays marked, so the selection moves by as many records as the page
            // did. With 5 records left below the page it moves by 5.
            MarcarFila(i);
            break;
        case 38:
            if (i == 1) {
                Avanzar(-1);
                MarcarFila(1);
            } else {
                MarcarFila(i - 1);
            }
            break;
        case 40:
            if (i == lngFilas()) {
                Avanzar(1);
                MarcarFila(lngFilas());
            } else {
                MarcarFila(i + 1);
            }
            break;
        default:
            // Other keys leave before KeyCode is cleared, so their code reaches the caller
            // unchanged.
            return;
        }
        KeyCode = 0;
    });
    SincronizarScroll();
    m_booOcupado = false;
}

void LongListPager::event_LvMouseWheel(std::int32_t p_lngRows)
{
    if (!m_booActivo || m_booOcupado || p_lngRows == 0 || m_lngSeleccionada == 0) return;
    m_booOcupado = true;
    platform::guarded("event_LvMouseWheel", [&] {
        const std::int32_t i = m_lngSeleccionada;
        Avanzar(p_lngRows);
        // Avanzar has shifted or cleared the selection by now, hence the line noted before it. The
        // minimum covers a page that came back shorter, where MarcarFila would otherwise clear the
        // selection.
        MarcarFila(std::min(i, lngFilas()));
    });
    SincronizarScroll();
    m_booOcupado = false;
}

// Looks the row up in the cache by its key, so the values are those read when the row was loaded.
// Null also when the cache has no entry for it.
runtime::CollectionPtr LongListPager::colDatosSeleccionados() const
{
    if (m_lngSeleccionada == 0) return nullptr;
    const runtime::Variant* row = m_colCache->find(m_filas[static_cast<std::size_t>(m_lngSeleccionada - 1)].strClave);
    runtime::CollectionPtr out;
    if (row) row->tryGetCollection(out);
    return out;
}

}  // namespace bookswindow
