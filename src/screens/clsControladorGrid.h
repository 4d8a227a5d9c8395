// The grid controller: the rows of one named SQL connection shown in a grid
// of a form, filtered by the caller's conditions and sorted by its columns,
// formatted by the screen interface of the item and headed by the item's
// property descriptions. The rows are read a page at a time as the grid asks
// for them, so a grid over a million rows opens as fast as one over a
// thousand. The grid itself is a GridView (over Qt in screens/ui).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ListingText.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace objects {
class clsgestorObjetos;
}

class clsGestorPantallas;

// The grid on the caller's form as the controller reaches it: data rows and
// columns count from 0; the controller holds the rows (Datos and their cells).
class GridView {
public:
    virtual ~GridView() = default;
    // The rows were replaced: show the controller's rows from the start.
    virtual void MostrarFilas() = 0;
    // The controller read `count` more rows from row `first` on.
    virtual void FilasAnadidas(std::int32_t first, std::int32_t count) = 0;
    // Width in twips (0 hides the column) and the grid's alignment code.
    virtual void AsignarColumna(std::int32_t column, std::int32_t width, std::int32_t alignment) = 0;
    virtual std::int32_t lngAnchoColumna(std::int32_t column) const = 0;
    virtual std::int32_t lngAlineacionColumna(std::int32_t column) const = 0;
    // Selects the whole row; the selected row, -1 when none.
    virtual void SeleccionarFila(std::int32_t row) = 0;
    virtual std::int32_t lngFilaSeleccionada() const = 0;
    virtual bool booFilaVisible(std::int32_t row) const = 0;
    virtual void FilaSuperior(std::int32_t row) = 0;
    // Enables or disables the control of the form with that name and index
    // (-1: a single control); false when the form has none.
    virtual bool booHabilitarControl(const std::string& name, std::int32_t index, bool enabled) = 0;
};

class clsControladorGrid : public runtime::Object {
public:
    // Rows read at a time: more than a screen of rows.
    static constexpr std::int32_t FilasPorPagina = 100;

    std::string typeName() const override { return "clsControladorGrid"; }

    // The rows read so far, in the order of the query: object instances of
    // the item. The grid reads on as it is scrolled; LeerTodas reads the rest.
    runtime::CollectionPtr Datos = runtime::Collection::create();
    std::string strIdioma = "C";
    runtime::CollectionPtr Columnas = runtime::Collection::create();
    runtime::CollectionPtr CondicionesConsulta = runtime::Collection::create();
    runtime::CollectionPtr ControlesDependientes = runtime::Collection::create();
    runtime::CollectionPtr CamposSeleccion = runtime::Collection::create();
    runtime::CollectionPtr ValoresSeleccion = runtime::Collection::create();
    std::string strConexion;
    std::string strItem;

    void ValoresSeleccion_ADD(const runtime::Variant& p_varValor);
    void ValoresSeleccion_RESET();
    // Column numbers count from 1; layouts are applied by Inicializar only.
    void AddColumna(std::int32_t p_lngColumna, std::int32_t p_lngAncho, std::int32_t p_lngAlineacion);
    // Keeps the references (not owned: the caller keeps them alive), gives
    // every condition so far its column and applies the column layouts.
    void Inicializar(clsGestorPantallas& p_GestorPantallas, const runtime::Variant& p_GestorConexionesSQL,
                     const runtime::Variant& p_GestorAlmacenamiento,
                     const std::shared_ptr<objects::clsgestorObjetos>& p_GestorObjetos, GridView& p_Grid,
                     const std::string& p_strConexion, const std::string& p_strItem, const std::string& p_strIdioma);
    // The rows read so far; 0 when they cannot be counted.
    std::int32_t lngFilas() const;
    // The grid's selected row counted from 1 (1 for the blank row of an
    // empty grid); 0 when it cannot be read.
    std::int32_t lngFilaSeleccionada() const;
    // Conditions join with AND; one whose value is empty filters nothing.
    // The column, operator and value reach the query only through the SQL
    // generator, which checks the column and operator and quotes the value.
    void AddCondicionConsulta(const std::string& p_strCampoItem, const std::string& p_strOperando,
                              const runtime::Variant& p_varValor, const std::string& p_strCampo = "");
    // Removes the first condition on the property (letter case counts).
    void RemoveCondicionConsulta(const std::string& p_strCampoItem);
    void AddControlDependiente(const std::string& p_strNombre, std::int16_t p_intIndex);
    void AddCampoSeleccion(std::int16_t p_intNumero);
    // Runs the query and shows its first page; selects the row of the
    // selection values when there is one (reading on until it is found),
    // scrolled to the top on request, and enables the dependent controls
    // only when there are rows.
    void CargarGrid(const runtime::Collection& p_CamposOrden, bool p_booFilaTopRow = false);
    // Selects the whole data row counted from 1.
    void SeleccionarFilaGrid(std::int32_t p_lngNum);

    // ---- what the grid reads ----------------------------------------------
    bool booHayMasFilas() const { return m_masFilas; }
    // Reads the next page; the number of rows read (0 at the end or after a
    // failure, which is shown under "Carga de una lista").
    std::int32_t lngLeerPagina();
    // Reads every row that is left, for a report of all of them.
    void LeerTodas();
    // Whether a load has run (an empty grid shows one blank row then).
    bool booCargado() const { return m_cargado; }
    std::int32_t lngColumnas() const { return static_cast<std::int32_t>(m_propiedades.size()); }
    // The display text of a cell, both counted from 0; "" outside the rows.
    std::string strCelda(std::int32_t row, std::int32_t column) const;
    // The property descriptions in the language, in dictionary order.
    const std::vector<std::string>& Encabezados() const { return m_encabezados; }

    // ---- the report of the rows -------------------------------------------
    // The lines of the text report of p_Datos: titles, headings, numbered
    // rows and the totals of the named properties, columns as the grid has
    // them (a width of 0 or less leaves a column out). The cells come from
    // this controller's item, dictionary and screen manager.
    std::vector<listing::Line> LineasInforme(const std::string& p_strTitulo, const std::string& p_strTitulo2,
                                             const GridView& p_Grid, const runtime::Collection& p_Datos,
                                             const std::string& p_strObjeto, const std::string& p_strIdioma,
                                             const runtime::Collection& p_colTotales);

private:
    void FormatearColumnas();
    bool booIniciarConsulta(const runtime::Collection& p_CamposOrden);
    std::int32_t lngBuscarFilaSeleccion();
    bool booFilaCoincide(const runtime::Collection& p_Instancia) const;
    void HabilitarControlesDependientes(bool p_booHabilitar);
    void LeerCabeceras(const std::string& p_strIdioma);

    clsGestorPantallas* m_GestorPantallas = nullptr;
    runtime::Variant m_GestorConexionesSQL;
    runtime::Variant m_GestorAlmacenamiento;
    std::shared_ptr<objects::clsgestorObjetos> m_GestorObjetos;
    GridView* m_Grid = nullptr;

    std::string m_strConsulta;  // the query of the last load, without its page
    bool m_masFilas = false;
    bool m_cargado = false;
    std::vector<std::vector<std::string>> m_celdas;  // by row read, by column
    std::vector<std::string> m_propiedades;
    std::vector<std::string> m_encabezados;
};
