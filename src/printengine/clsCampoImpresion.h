// One box of a printed form: a value printed at a fixed twip position, padded
// or cut to the box's length by its alignment. It loads itself from a row of
// the fields table joined with the boxes master, finds its value in the page
// data under "K_" + its counter, and puts it on the processor's output: a
// field record of the page-record file, or a drawing on the printer.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace printengine {

class ClsProcesadorImpresion;
class clsListaImpresion;

class clsCampoImpresion : public runtime::Object {
public:
    std::string typeName() const override { return "clsCampoImpresion"; }

    std::string strDescripcion;
    std::string strPagina;
    std::int32_t lngPx = 0;
    std::int32_t lngPy = 0;
    std::int32_t lngLongitud = 0;
    std::string strTipo;
    std::string strAlineacion;
    std::int32_t lngContador = 0;
    std::int32_t lngPartida_Numero = 0;
    std::string strPartida_Tipo;
    std::string strObjeto;
    std::string strPropiedad;
    std::string strVital;
    std::string strTag;
    bool booTabla = false;
    std::string strLST_ID;
    std::string strLST_Tipo;
    std::string strLST_FtoComun;
    std::int32_t lngSalto = 200;

    bool booListaConAnexoPersonalizado() const { return true; }
    void ImprimirCampoPrueba(ClsProcesadorImpresion& p_objPi);
    std::string strValor(const runtime::Collection* p_Datos, ClsProcesadorImpresion* p_objPi);
    void ImprimirAnexo(ClsProcesadorImpresion& p_objPi, const runtime::Collection& p_Datos, std::int32_t p_lngNumBarra);
    void ImprimirCampo(ClsProcesadorImpresion& p_objPi, const runtime::Collection* p_Datos, std::int32_t p_lngNumBarra);
    void ImprimirCampoListaImpresion(ClsProcesadorImpresion& p_objPi, const clsListaImpresion& p_objLista,
                                     std::int32_t p_lngNumSubLista, std::int32_t p_lngNumElemento,
                                     const std::string& p_strValor, std::int32_t p_lngNumBarra,
                                     bool p_booRecuperarValorColeccion = false,
                                     const runtime::Collection* p_colDatos = nullptr);
    void ImprimirCampoListado(ClsProcesadorImpresion& p_objPi, const runtime::Collection* p_Datos,
                              std::int32_t p_lngFila, std::int32_t p_lngNumBarra, std::int32_t p_lngSalto = 200);
    std::string StrDatoPrueba();
    bool booListaNueva() const { return !strLST_ID.empty(); }
    std::string strPropiedadesGrid() const;
    bool booVital() const { return strVital != "N"; }

    // Loads the field from a definition row; quiet loads pass over missing
    // columns without a message.
    bool booAsignarPropiedades(const runtime::Collection* p_Fila, bool p_booSilencioso, const std::string& p_strPagina);

private:
    std::string strAjustarValorImpresion(const std::string& p_strValor, ClsProcesadorImpresion* p_objPi);
    void ImprimirValorEnPosicion(ClsProcesadorImpresion& p_objPi, const std::string& p_strValor, std::int32_t p_lngX,
                                 std::int32_t p_lngY, std::int32_t p_lngSecuencia, std::int32_t p_lngNumBarra);
};

}  // namespace printengine
