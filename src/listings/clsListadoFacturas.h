// One invoice listing: a fixed-width text report of one register book of the
// open return, one line per record in record-number order, with the columns
// its definition names (rows of LISTADOS_MAESTRO and LISTADOS_CAMPOS). It
// reads the book, builds the pages with their header, titles and footer,
// adds the totals per tax rate after the invoices, and hands each finished
// page to its destination. Column widths may be replaced in memory; the
// definition in the database is never touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/WorkerSettings.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace db {
class Database;
}

namespace listings {

class clsGestorListados;
class ListingOutput;

class clsListadoFacturas {
public:
    // Back link to the catalogue that owns this listing (owns nothing).
    clsGestorListados* objGestorListados = nullptr;
    std::int32_t lngMargenIzquierdo = 3;
    std::int32_t lngMargenDerecho = 1;

    // ---- page settings, from the catalogue ------------------------------
    std::int32_t lngNumLineasPagina() const;
    std::int32_t lngNumMaxDetallesPreview() const;

    // ---- the definition ---------------------------------------------------
    std::string strConsultaTipos(bool p_booIGIC) const;
    std::string strConsultaTiposNormal() const;
    std::string strConsultaTiposIGIC() const;
    std::string strListado() const;
    std::int32_t lngOrden() const;
    std::string strObjeto() const;
    bool booIGIC() const;
    std::string strDescripcion() const;

    // A column by its name, without regard to case; a name that no column has
    // gives "" or 0.
    std::int32_t lngCampo_Orden(const std::string& p_strCampo) const;
    std::int32_t lngCampo_Longitud(const std::string& p_strCampo) const;
    void lngCampo_Longitud(const std::string& p_strCampo, std::int32_t p_lngLongitud);
    std::string strCampo_Objeto(const std::string& p_strCampo) const;
    std::string strCampo_Propiedad(const std::string& p_strCampo) const;
    std::string strCampo_Descripcion(const std::string& p_strCampo) const;
    std::string strCampo_Alineacion(const std::string& p_strCampo) const;
    std::int16_t intCampo_Alineacion(const std::string& p_strCampo) const;
    bool booCampo_Obligatorio(const std::string& p_strCampo) const;
    // The i-th column (1 to lngNumCampos) in ascending ORDEN.
    std::string strCampo_Nombre(std::int32_t p_lngIndice) const;
    std::int32_t lngNumCampos() const;

    // Takes the master row and reads the listing's columns from the reference
    // database; true when the column query ran (also with no column).
    bool booCargar(const runtime::CollectionPtr& p_colDatosListado, db::Database* p_DtbReferencia);

    std::int32_t lngAnchoLinea() const;
    std::string strLineaSeparacion() const;

    // Produces the listing of the book into the destination. The stop flag is
    // set to false at the start and to true when the user confirmed a stop.
    // False when the book's records could not be read: nothing was produced.
    bool GenerarInforme(db::Database* p_Dtb, bool p_booIGIC, bool p_booPreview, const std::string& p_strDeclarante,
                        const std::string& p_strPeriodo, const std::string& p_strTipoDeclaracion,
                        ListingOutput& p_Destino, bool& p_booDetener);

    // Body lines per page: the page length less the header, the titles and
    // the foot, never fewer than one.
    std::int32_t lngNumDetallesPagina() const;

    // The alignment code of strJustificar for an ALINEACION value.
    static std::int16_t intAlineacion(const std::string& p_strAlineacion);

    // A column of the definition as its row gives it.
    struct Campo {
        std::string nombre;
        std::int32_t orden = 0;
        std::int32_t longitud = 0;
        std::string objeto;
        std::string propiedad;
        std::string alineacion;
        std::string obligatorio;
        std::string desCas;
        std::string desEus;
    };
    // The i-th column (1 to lngNumCampos) in ascending ORDEN.
    const Campo& campoEn(std::int32_t p_lngIndice) const { return m_campos[static_cast<std::size_t>(p_lngIndice - 1)]; }

    // How a large book's lines are made ahead by workers beside the loop
    // that lays the pages.
    using WorkerSettings = platform::WorkerSettings;
    WorkerSettings workerSettings;
    // Records of the last listing whose lines the loop took from the workers
    // as they had made them.
    std::int64_t recordsFromWorkers = 0;
    // Whether the last listing's book was read by two threads in turn.
    bool readInRanges = false;
    // Every text of the book read, not only those a line reads: the listing
    // made so is the same, which a test compares.
    bool readEveryColumn = false;

private:
    class Generacion;
    friend class Generacion;

    const Campo* campo(const std::string& p_strCampo) const;
    std::string strDato(const std::string& p_strColumna) const;

    runtime::CollectionPtr m_colDatosListado;
    std::vector<Campo> m_campos;
    std::unordered_map<std::string, std::size_t> m_indice;  // folded name -> position
};

}  // namespace listings
