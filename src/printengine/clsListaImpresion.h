// A list printed on a page: a block of fields repeated once per element at a
// fixed step, in one or more sublists, each closed by its total fields. A
// simple list flows its elements through the sublists; a detail list has
// elements and totals of its own per sublist. On its annex page a list is
// external: a simple list of its detail fields moved to the annex position.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace db {
class Database;
}

namespace printengine {

class ClsProcesadorImpresion;
class clsPaginaImpresion;

class clsListaImpresion : public runtime::Object {
public:
    std::string typeName() const override { return "clsListaImpresion"; }

    std::string strID_Documento;
    std::string strID_Pagina;
    std::string strID_Lista;
    std::string strID_PaginaDefinicion;
    std::int32_t lngContador = 0;
    std::int32_t lngLineas = 0;
    std::int32_t lngSalto = 0;
    std::string strOrientacion;
    std::string strID_PaginaAnexo;
    std::int32_t lngAdi_Px = 0;
    std::int32_t lngAdi_Py = 0;
    std::int32_t lngAdi_NumLineas = 0;
    std::int32_t lngSublista_Numero = 0;
    std::int32_t lngSublista_Salto = 0;
    std::string strSublista_Tipo;
    std::string strCampoLibre;
    std::int32_t lngNumBarra = 0;

    bool booListaConAnexoPersonalizado() const;
    std::int32_t lngCapacidad() const;
    // The fields in load order; none (after a box) when they were not loaded.
    runtime::CollectionPtr colCampos() const;
    std::int32_t lngIncrementoX() const;
    std::int32_t lngIncrementoY() const;
    bool booNuevaVersion() const { return lngContador == 0; }
    bool booExterna() const { return strID_Pagina != strID_PaginaDefinicion; }

    bool booCargar(const clsPaginaImpresion& p_Pagina, const runtime::Collection& p_colPropiedades, db::Database& p_Dtb,
                   const std::string& p_strTablaCampos, const std::string& p_strTablaPartidasMaestro);
    bool booImprimir(ClsProcesadorImpresion& p_objPi, const runtime::Collection& p_colDatos,
                     bool p_booRecuperarDatosPorContador = true);
    bool booImprimirElementoLista(ClsProcesadorImpresion& p_objPi, const runtime::Collection* p_colDatos,
                                  std::int32_t p_lngSubLista, std::int32_t p_lngNumElemento,
                                  bool p_booRecuperarDatosPorContador = true,
                                  const std::string& p_strTipoElemento = "DETALLE");

private:
    bool booCargarCampos(db::Database& p_Dtb, const std::string& p_strTablaCampos,
                         const std::string& p_strTablaPartidasMaestro);
    bool booComprobarParametros(const runtime::Collection& p_colDatos);

    runtime::CollectionPtr m_colCampos;
};

}  // namespace printengine
