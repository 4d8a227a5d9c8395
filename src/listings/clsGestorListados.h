// The catalogue of invoice listings that the listings window offers for one
// open return: every listing of LISTADOS_MAESTRO in ORDEN, and the page
// settings the text reads (lines per page, records per book in a preview,
// lines of the foot). Listados.ini in the installation folder may change the
// page length (1 to 250), the preview records (1 to 100) and each column's
// width (1 to 165, key named after the column in the listing's section); a
// value outside its range or without a number is left unapplied.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "listings/clsListadoFacturas.h"

namespace db {
class Database;
}

namespace listings {

class ListingWindow;

class clsGestorListados {
public:
    clsGestorListados();
    ~clsGestorListados();
    clsGestorListados(const clsGestorListados&) = delete;
    clsGestorListados& operator=(const clsGestorListados&) = delete;

    // The window that loaded the catalogue (owns nothing).
    ListingWindow* frmListados = nullptr;
    std::int32_t lngNumLineasPagina = 85;
    std::int32_t lngNumMaxDetallesPreview = 25;
    std::int32_t lngNumLineasPiePagina = 1;

    // The listings in ascending ORDEN.
    const std::vector<std::unique_ptr<clsListadoFacturas>>& colListados() const { return m_colListados; }
    // The listing of that code (without regard to case), or null.
    clsListadoFacturas* listado(const std::string& p_strListado) const;

    // Loads every listing from the reference database and applies the
    // settings file; true when every step succeeded. The listings that
    // loaded stay also after a failure.
    bool booCargar(ListingWindow* p_frmListados, db::Database* p_DtbReferencia);
    // Writes the page settings and every column's width into the settings file.
    void GuardarConfiguracion();

    const std::string& strFicheroConfiguracion() const { return m_strFichero; }

private:
    void LeerConfiguracion();

    std::vector<std::unique_ptr<clsListadoFacturas>> m_colListados;
    std::string m_strFichero;
};

}  // namespace listings
