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

namespace formats {
class clsProcesadorFicheros;
}
namespace objects {
class clsgestorObjetos;
}

namespace prelmo {

class clsDeclaracion;
class iValidaciones;

// What a book record is worked out with: the run's own dictionary, processor
// and validator, or a worker's (each its own, made from the same
// definitions). The declaration in process is read as the record goes when
// it is given, else from what was read of it when the worker set out.
struct MediosLibro {
    objects::clsgestorObjetos& objetos;
    formats::clsProcesadorFicheros& procesador;
    iValidaciones& validador;
    const clsDeclaracion* declaracion = nullptr;
    std::string strReferencia;
    std::int32_t lngNumeroDeclaracion = 0;
    std::string strMarcaSustitutiva;
    std::string strNIFDeclarante;
};

// What one book record came to, before the declaration takes it in: the
// findings in the order they were made, what it adds to the running totals
// and to the identifier control, and what it tells the validator.
struct RegistroCalculado {
    runtime::CollectionPtr colValores;  // the record's instances
    bool booPartido = false;            // split: the record counts, the validator holds the declaration
    bool booCorrecto = false;           // every step before the rules went well
    bool booNumerado = false;           // the rules gave the validator the record number
    bool booValido = false;             // what the rules answered
    runtime::Collection colPrevios;     // findings of the ceilings and amounts
    runtime::Collection colPropios;     // the rules' findings
    std::string strNumRegistro;
    std::string strIdFactura;
    bool booNif = false;  // the counterpart's identifier goes to the control
    bool booNifCorrecto = false;
    std::string strNif;
    bool booImportes = false;  // the amounts go to the totals
    runtime::Currency curBase;
    runtime::Currency curCuota;
    runtime::Currency curFactura;
};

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
    // The record worked out with p_Medios, p_colValores the last record's
    // instances (reused when nothing else holds them). Findings of the steps
    // before the rules go to p_colPrevios when given, else to the result's.
    static RegistroCalculado calcularRegistro(MediosLibro& p_Medios, runtime::CollectionPtr p_colValores,
                                              const std::string& p_strRegistroCarga,
                                              const std::string& p_strTipoRegEspec, const std::string& p_strTipoLibro,
                                              std::int32_t p_lngNumRegistro, runtime::Collection* p_colPrevios);
    // Takes the record in as booCargarRegistro does, with the same answer.
    // p_booAdmitidos: the findings were admitted by the run's error manager
    // as they were made; otherwise it admits them now, in their order.
    bool booTomarRegistro(RegistroCalculado& p_Registro, runtime::Collection& p_colErrores,
                          const std::string& p_strTipoLibro, std::int32_t p_lngNumRegistro,
                          const std::string& p_strIdioma, bool p_booAdmitidos);
    bool booComprobarPorcentaje(runtime::Currency p_curPorcentaje);
    // Room for that many more counterpart identifiers, so that their set
    // does not move as it fills.
    void ReservarNifs(std::size_t p_lngNifs) { m_ControlNifs.reserve(p_lngNifs); }
    // For a record taken in shortly: its identifier's place in the set is
    // fetched meanwhile.
    void AnticiparNif(const RegistroCalculado& p_Registro) const
    {
        if (p_Registro.booNif) m_ControlNifs.prefetch(p_Registro.strNif);
    }
    std::int32_t lngNumMaximoPermitido() const;
    std::string strCadenaNifsErroneos(std::int32_t p_lngNumero) const;

private:
    static bool booValidarRegistroOperador(MediosLibro& p_Medios, RegistroCalculado& p_Registro,
                                           const std::string& p_strTipoRegEspec, const std::string& p_strTipoLibro,
                                           std::int32_t p_lngNumRegistro);

    returns::clsControlNifsErroneos m_ControlNifs;
};

}  // namespace prelmo
