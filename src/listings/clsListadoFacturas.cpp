// The definition of a listing: its master row, its columns in ascending
// ORDEN and what the rest of the subsystem reads of them.
#include "listings/clsListadoFacturas.h"

#include "base/QLG_BAS.h"
#include "base/QLG_STR.h"
#include "books/TQ340_MAIN.h"
#include "listings/ListingNumbers.h"
#include "listings/clsGestorListados.h"
#include "platform/Failure.h"
#include "platform/db/Statement.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace listings {

namespace {

// Holds one listing's definition and answers questions about it. Loading keeps the master row as
// it came, and its texts are looked up in it at each call, while the column rows are turned into
// records held in query order, with an index from the trimmed, case-folded name to the position.
// The look-ups by column name go through that index, and an unknown name gives an empty or zero
// answer instead of a failure. Page length comes from the manager through the back pointer, and
// line width from the columns' current widths, so later changes to either show at once.
constexpr const char* ColumnQuery = "SELECT * FROM LISTADOS_CAMPOS WHERE LISTADO = ? ORDER BY ORDEN";

// The look-up's own result is dropped: callers get only a text and cannot tell a missing column
// from an empty one.
std::string textOf(const runtime::Collection& row, const std::string& column)
{
    std::string value;
    QLG_BAS::booObtenerItem(row, column, value);
    return value;
}

// Asked again at each call, and both descriptions are kept, so choosing between them needs no
// reload.
bool basque() { return TQ340_MAIN::strIdiomaAplicacion() == "E"; }

}  // namespace

// Without a manager the answer is 0, which lngNumDetallesPagina turns into one body line.
std::int32_t clsListadoFacturas::lngNumLineasPagina() const
{
    return objGestorListados ? objGestorListados->lngNumLineasPagina : 0;
}

std::int32_t clsListadoFacturas::lngNumMaxDetallesPreview() const
{
    return objGestorListados ? objGestorListados->lngNumMaxDetallesPreview : 0;
}

// Before a load there is no master row, and every text taken from it is empty.
std::string clsListadoFacturas::strDato(const std::string& p_strColumna) const
{
    return m_colDatosListado ? textOf(*m_colDatosListado, p_strColumna) : std::string();
}

std::string clsListadoFacturas::strConsultaTipos(bool p_booIGIC) const
{
    return p_booIGIC ? strConsultaTiposIGIC() : strConsultaTiposNormal();
}

std::string clsListadoFacturas::strConsultaTiposNormal() const { return strDato("CONSULTA_TIPOS_NORMAL"); }
std::string clsListadoFacturas::strConsultaTiposIGIC() const { return strDato("CONSULTA_TIPOS_IGIC"); }
std::string clsListadoFacturas::strListado() const { return strDato("LISTADO"); }
std::int32_t clsListadoFacturas::lngOrden() const { return leadingWhole(strDato("ORDEN")); }
std::string clsListadoFacturas::strObjeto() const { return strDato("OBJETO"); }
// Blanks and case do not count here: " s " means yes, and an empty text means no.
bool clsListadoFacturas::booIGIC() const { return runtime::trimUpper(strDato("IGIC")) == "S"; }
std::string clsListadoFacturas::strDescripcion() const { return strDato(basque() ? "DES_EUS" : "DES_CAS"); }

// Points into m_campos, so the result must not be kept across a load, which empties that vector.
const clsListadoFacturas::Campo* clsListadoFacturas::campo(const std::string& p_strCampo) const
{
    const auto found = m_indice.find(runtime::foldCase(runtime::trim(p_strCampo)));
    return found == m_indice.end() ? nullptr : &m_campos[found->second];
}

std::int32_t clsListadoFacturas::lngCampo_Orden(const std::string& p_strCampo) const
{
    const Campo* c = campo(p_strCampo);
    return c ? c->orden : 0;
}

std::int32_t clsListadoFacturas::lngCampo_Longitud(const std::string& p_strCampo) const
{
    const Campo* c = campo(p_strCampo);
    return c ? c->longitud : 0;
}

// Takes any number and ignores an unknown column. The range of 1 to 165 is checked by the manager
// before it calls this, and the new width enters the next lngAnchoLinea.
void clsListadoFacturas::lngCampo_Longitud(const std::string& p_strCampo, std::int32_t p_lngLongitud)
{
    const auto found = m_indice.find(runtime::foldCase(runtime::trim(p_strCampo)));
    if (found != m_indice.end()) m_campos[found->second].longitud = p_lngLongitud;
}

std::string clsListadoFacturas::strCampo_Objeto(const std::string& p_strCampo) const
{
    const Campo* c = campo(p_strCampo);
    return c ? c->objeto : std::string();
}

std::string clsListadoFacturas::strCampo_Propiedad(const std::string& p_strCampo) const
{
    const Campo* c = campo(p_strCampo);
    return c ? c->propiedad : std::string();
}

std::string clsListadoFacturas::strCampo_Descripcion(const std::string& p_strCampo) const
{
    const Campo* c = campo(p_strCampo);
    if (!c) return {};
    return basque() ? c->desEus : c->desCas;
}

std::string clsListadoFacturas::strCampo_Alineacion(const std::string& p_strCampo) const
{
    const Campo* c = campo(p_strCampo);
    return c ? c->alineacion : std::string();
}

std::int16_t clsListadoFacturas::intAlineacion(const std::string& p_strAlineacion)
{
    if (p_strAlineacion == "C") return QLG_STR::AlineadoCentro;
    if (p_strAlineacion == "D") return QLG_STR::AlineadoDerecha;
    // Any other text, an empty one or a small letter included, means left.
    return QLG_STR::AlineadoIzquierda;
}

std::int16_t clsListadoFacturas::intCampo_Alineacion(const std::string& p_strCampo) const
{
    const Campo* c = campo(p_strCampo);
    return c ? intAlineacion(c->alineacion) : 0;
}

bool clsListadoFacturas::booCampo_Obligatorio(const std::string& p_strCampo) const
{
    const Campo* c = campo(p_strCampo);
    return c && c->obligatorio == "S";
}

std::string clsListadoFacturas::strCampo_Nombre(std::int32_t p_lngIndice) const
{
    // Positions count from 1, as the manager's loops use them: 1 gives the first column by ORDEN,
    // while 0 or a number past the last gives an empty name.
    if (p_lngIndice < 1 || p_lngIndice > lngNumCampos()) return {};
    return m_campos[static_cast<std::size_t>(p_lngIndice - 1)].nombre;
}

std::int32_t clsListadoFacturas::lngNumCampos() const { return static_cast<std::int32_t>(m_campos.size()); }

bool clsListadoFacturas::booCargar(const runtime::CollectionPtr& p_colDatosListado, db::Database* p_DtbReferencia)
{
    // Must come before the query, whose parameter, strListado(), is read from this row.
    m_colDatosListado = p_colDatosListado;
    // Vector and index are emptied together, since the index holds positions in the vector. If the
    // query then fails, the listing has its master row but no columns.
    m_campos.clear();
    m_indice.clear();
    runtime::Collection rows;
    db::Statement statement;
    if (!QLG_BAS::booConsultaBaseDatos(p_DtbReferencia, rows, statement, ColumnQuery,
                                       {runtime::Variant(strListado())}, 0, "CAMPO"))
        return false;
    // A failure part way gives false but leaves the columns read so far in place.
    return platform::guarded("booCargar", [&] {
        for (const runtime::Variant& item : rows) {
            const runtime::Collection* row = item.collectionPtr();
            if (!row) continue;
            Campo c;
            c.nombre = textOf(*row, "CAMPO");
            c.orden = leadingWhole(textOf(*row, "ORDEN"));
            c.longitud = leadingWhole(textOf(*row, "LONGITUD"));
            c.objeto = runtime::trim(textOf(*row, "OBJETO"));
            c.propiedad = runtime::trim(textOf(*row, "PROPIEDAD"));
            c.alineacion = textOf(*row, "ALINEACION");
            c.obligatorio = textOf(*row, "OBLIGATORIO");
            c.desCas = textOf(*row, "DES_CAS");
            c.desEus = textOf(*row, "DES_EUS");
            // The size before the push is the position the column is about to take, so this has to
            // precede the push_back, which also moves the name away. emplace leaves an existing
            // entry alone: of two equal names, look-ups find the first.
            m_indice.emplace(runtime::foldCase(runtime::trim(c.nombre)), m_campos.size());
            m_campos.push_back(std::move(c));
        }
        return true;
    });
}

std::int32_t clsListadoFacturas::lngAnchoLinea() const
{
    std::int32_t width = lngMargenIzquierdo + lngMargenDerecho;
    // Each column takes one place more than its width, the last one too: widths 10 and 8 add 11 +
    // 9 = 20 to the margins.
    for (const Campo& c : m_campos) width += c.longitud + 1;
    return width;
}

std::string clsListadoFacturas::strLineaSeparacion() const
{
    const std::int32_t width = lngAnchoLinea();
    // A width below zero, possible with negative lengths in the table, would become a huge count
    // when converted to size_t, so it gives an empty line.
    return std::string(width > 0 ? static_cast<std::size_t>(width) : 0, '-');
}

std::int32_t clsListadoFacturas::lngNumDetallesPagina() const
{
    constexpr std::int32_t LineasCabecera = 7;
    constexpr std::int32_t LineasTitulos = 2;
    const std::int32_t pie = objGestorListados ? objGestorListados->lngNumLineasPiePagina : 1;
    // With the manager's defaults this is 85 - 7 - 2 - 1 = 75 lines; a page length of 5 gives -5,
    // which the next step raises to 1.
    const std::int32_t body = lngNumLineasPagina() - LineasCabecera - LineasTitulos - pie;
    // A page length the settings accept may leave no room for the body: each
    // page then still holds one body line, so a listing always ends.
    return body < 1 ? 1 : body;
}

}  // namespace listings
