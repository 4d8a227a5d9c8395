// One record format of a custom format file: its fields in record order,
// its section of the file, and its derived data (field numbers, record
// length, key fields). It recognises its records by their key fields,
// splits them into values and validates those values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/clsFPCampo.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace formats {

class clsFPFormato final : public runtime::Object {
public:
    clsFPFormato();
    std::string typeName() const override { return "clsFPFormato"; }

    const std::string& strNombre() const { return m_strNombre; }
    void strNombre(std::string v) { m_strNombre = std::move(v); }
    const std::string& strDescripcionCAS() const { return m_strDescripcionCAS; }
    void strDescripcionCAS(std::string v) { m_strDescripcionCAS = std::move(v); }
    const std::string& strDescripcionEUS() const { return m_strDescripcionEUS; }
    void strDescripcionEUS(std::string v) { m_strDescripcionEUS = std::move(v); }
    std::int32_t lngNumero() const { return m_lngNumero; }
    void lngNumero(std::int32_t v) { m_lngNumero = v; }
    // The fields (clsFPCampo) in record order, keyed by name. A caller that
    // sets the collection hands it over and then runs GenerarDatosCalculados.
    runtime::Collection& colCampos() const { return *m_colCampos; }
    void colCampos(runtime::CollectionPtr v) { m_colCampos = v ? std::move(v) : runtime::Collection::create(); }
    std::string strClaveFormatoINI() const;
    bool booGuardar(const std::string& p_strFichero, std::int32_t p_lngNumero);
    bool booGuardarCampo(const std::string& p_strFichero, const clsFPCampo& p_objCampo) const;
    bool booCargar(const std::string& p_strFichero, std::int32_t p_lngNumero);
    void ObtenerValores(const std::string& p_strRegistro, runtime::Collection& p_colValores,
                        bool p_booRecuperarNoImportables, bool p_booRecuperarConNombre) const;
    bool booIdentificarRegistro(const std::string& p_strRegistro) const;
    void GenerarDatosCalculados();
    bool booValidar(const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores,
                    bool p_booValidarCamposNoImportables, bool p_booValidarCamposObligatorios) const;
    std::int32_t lnglongitud() const { return m_lngLongitud; }
    void ObtenerDatosFormato(runtime::Collection& p_colDatos) const;

private:
    std::string m_strNombre;
    std::string m_strDescripcionCAS;
    std::string m_strDescripcionEUS;
    std::int32_t m_lngNumero = 0;
    runtime::CollectionPtr m_colCampos;
    std::vector<std::shared_ptr<clsFPCampo>> m_camposClave;
    std::int32_t m_lngLongitud = 0;
};

}  // namespace formats
