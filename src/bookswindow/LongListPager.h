// The paged list of one book table: one page of rows, as many as fit in the
// list's height, taken from a windowed reader, with a scroll bar of at most
// 30000 steps mapped onto the whole table. Moves of fewer than 100 records
// scroll row by row; farther ones jump to the position and refill. Rows get
// their cell texts and state icons from the controller (the books window),
// so its work is paid for the rows shown only. The widgets are the display's
// (ui/clsLongListView.h); this class holds the page and every navigation rule.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bookswindow/LongListSource.h"
#include "runtime/Collection.h"

namespace db {
class Database;
}

namespace bookswindow {

// What the list asks of its controller for every row it loads, and the two
// texts it hands it. Failures thrown by a call are shown under the member's
// name and cost that row its cells or its icon.
class LongListController {
public:
    virtual ~LongListController() = default;
    // The cell texts of the row in column order, from the record's field
    // texts keyed by field name; null gives no row.
    virtual runtime::CollectionPtr colDataRequest(runtime::Collection& p_colCampos) = 0;
    // The state icon's image key; may name one further sub-item (1 = second
    // column) and its image.
    virtual std::string strIconoRequest(runtime::Collection& p_colCampos, std::int32_t& p_lngSubItem,
                                        std::string& p_strIconoSubItem) = 0;
    virtual void MensajeProceso(const std::string& p_strTexto) = 0;
    virtual void MensajePosicion(const std::string& p_strTexto) = 0;
};

// What the list asks of the widgets that show it.
class LongListDisplay {
public:
    virtual ~LongListDisplay() = default;
    // Heights in twips: the list control's, one row's and the header's above
    // the first row.
    virtual float fltAltoLista() const = 0;
    virtual float fltAltoFila() const = 0;
    virtual float fltAltoCabecera() const = 0;
    // The page's rows or the selected row changed.
    virtual void PaginaCambiada() = 0;
    virtual void SeleccionCambiada(bool p_booHacerVisible) = 0;
    // The scroll bar: its range, and a value set by the list (the scroll bar's
    // change event comes back through event_SvChange).
    virtual void RangoScroll(std::int32_t p_lngMin, std::int32_t p_lngMax, bool p_booHabilitado) = 0;
    virtual void ValorScroll(std::int32_t p_lngValor) = 0;
    virtual std::int32_t lngValorScroll() const = 0;
    // Pending window events handled; the hourglass pointer on or off.
    virtual void ProcesarEventos() = 0;
    virtual void PunteroEspera(bool p_booEspera) = 0;
};

// One row of the page.
struct PageRow {
    std::string strClave;            // "K_" + key value
    std::int32_t lngTag = 0;         // position in the table, from 0
    runtime::CollectionPtr colCeldas;
    std::string strIcono;            // state icon of the first sub-item
    std::int32_t lngSubItem = 0;     // a further sub-item with an icon, 0 for none
    std::string strIconoSubItem;
};

class LongListPager {
public:
    static constexpr std::int32_t MaximoScroll = 30000;
    static constexpr std::int32_t SaltoDirecto = 100;

    explicit LongListPager(LongListDisplay& p_Display);

    // ---- set-up, in this order -----------------------------------------
    void AgregarCampoSelect(const std::string& p_strCampo);
    const std::string& strTabla() const { return m_strTabla; }
    const std::string& strCampoCodigo() const { return m_strCampoCodigo; }
    std::string strCamposSelect() const;
    void setCampoOrdenacion(const std::string& p_strCampoOrdenacion) { m_strOrden = p_strCampoOrdenacion; }
    const std::string& strCampoOrdenacion() const { return m_strOrden; }
    void Iniciar(const std::string& p_strNombre, db::Database* p_Dtb, const std::string& p_strTabla,
                 const std::string& p_strCampoUnico, LongListController* p_objControlador,
                 const std::string& p_strCampoOrden);
    const std::string& strNombre() const { return m_strNombre; }

    // ---- the page ------------------------------------------------------
    void Mostrar();
    void Actualizar(bool p_booReconsultar);
    void event_FormResize() { Actualizar(false); }
    void Siguiente();
    void Anterior();
    void SeleccionarFila(std::int32_t p_lngFila);
    void SeleccionarElementoAbsoluto(std::int32_t p_lngNum);
    void event_SvChange();
    // The row the user clicked (1 = top), already selected by the control.
    void event_LvItemClick(std::int32_t p_lngFila);
    // Key codes of the platform: 33 Page Up, 34 Page Down, 38 Up, 40 Down;
    // a handled key is set to 0.
    void event_LvKeyDown(std::int32_t& KeyCode);
    // The mouse wheel turned by that many rows (down when positive): the page
    // scrolls and the selection keeps its line, as the page keys do.
    void event_LvMouseWheel(std::int32_t p_lngRows);

    bool booActivo() const { return m_booActivo; }
    // The row record of the selected row ("DATOS_REGISTRO", "DATOS_LISTVIEW",
    // "CLAVE"); null when no row is selected.
    runtime::CollectionPtr colDatosSeleccionados() const;

    const std::vector<PageRow>& Filas() const { return m_filas; }
    std::int32_t lngFilaSeleccionada() const { return m_lngSeleccionada; }  // 1-based, 0 none
    std::int32_t lngNumeroRegistros() const { return m_source.recordCount(); }
    // The position the reading stands on, from 0; -1 with no record.
    std::int32_t lngPosicionActual() const { return m_lngActual; }
    std::int32_t lngScrollMax() const { return m_lngMax; }
    bool booScrollHabilitado() const { return m_booScroll; }
    const LongListSource& Origen() const { return m_source; }

    static std::string strClaveFila(const std::string& p_strValor);

private:
    void RealizarConsulta();
    // Loads the record at that position as the page's last row, or as its
    // first with p_booArriba.
    bool CargarFila(std::string& p_strClave, std::int32_t p_lngPosicion, bool p_booArriba);
    // False, shown as a failure of the fill, when the load added no row.
    bool booFilaCargada(const std::string& p_strClave) const;
    bool booPaginaLlena() const;
    void Avanzar_1();
    void Avanzar(std::int32_t p_lngFilas);
    void EstablecerAbsPosition(std::int32_t p_lngPosicion);
    void IrAPosicion(std::int32_t p_lngPosicion);
    void SincronizarScroll();
    void MarcarFila(std::int32_t p_lngFila);
    void MostrarPosicion();
    // The page's row (1 = top) of the record at that position from 1; 0 when
    // it is not on the page.
    std::int32_t lngFilaDePosicion(std::int32_t p_lngPosicion) const;
    void QuitarFila(std::size_t p_index);
    std::int32_t lngFilas() const { return static_cast<std::int32_t>(m_filas.size()); }

    LongListDisplay& m_Display;
    LongListController* m_objControlador = nullptr;
    db::Database* m_Dtb = nullptr;
    LongListSource m_source;
    std::string m_strNombre;
    std::string m_strTabla;
    std::string m_strCampoCodigo;
    std::string m_strOrden;
    std::vector<std::string> m_camposSelect;
    std::vector<PageRow> m_filas;
    runtime::CollectionPtr m_colCache = runtime::Collection::create();
    std::int32_t m_lngSeleccionada = 0;
    std::int32_t m_lngActual = -1;
    std::int32_t m_lngMax = 0;
    bool m_booScroll = false;
    bool m_booOcupado = false;
    bool m_booActivo = false;
};

}  // namespace bookswindow
