// The book records of one declaration: each record is split into its common
// and book instances, validated a second time with its findings grouped
// under a heading naming book, record and invoice, and added to the running
// totals and to the wrong-identifier control of the declaration.
#pragma once

#include <cstdint>
#include <string>

#include "prelmo/Decimal.h"
#include "returns/clsControlNifsErroneos.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace prelmo {

class clsDeclaracion;

// The book object of a record-format key "2" to "5"; "" for any other.
std::string strObjetoLibro(const std::string& p_strTipoRegEspec);

class clsGrupoLibros {
public:
    clsDeclaracion* objDeclaracion = nullptr;
    std::int32_t lngTotalRegistros = 0;
    Decimal varImpBaseImp;
    Decimal varImpCuota;
    Decimal varImpFacturas;
    // "LIBRO_COM" and the book's instance of the record loaded last.
    runtime::CollectionPtr colValores = runtime::Collection::create();

    bool booCargarRegistro(const std::string& p_strRegistroCarga, runtime::Collection& p_colErrores,
                           const std::string& p_strTipoRegEspec, const std::string& p_strTipoLibro,
                           std::int32_t p_lngNumRegistro, const std::string& p_strIdioma);
    bool booComprobarPorcentaje(runtime::Currency p_curPorcentaje);
    std::int32_t lngNumMaximoPermitido() const;
    std::string strCadenaNifsErroneos(std::int32_t p_lngNumero) const;

private:
    bool booValidarRegistroOperador(runtime::Collection& p_colErrores, const std::string& p_strTipoRegEspec,
                                    const std::string& p_strTipoLibro, const std::string& p_strMarcaSustitutiva,
                                    std::int32_t p_lngNumRegistro);
    bool booAcumularDatosOperador(const runtime::Collection& p_colValores);

    returns::clsControlNifsErroneos m_ControlNifs;
};

}  // namespace prelmo
