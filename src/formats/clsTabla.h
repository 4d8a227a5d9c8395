// A repeating table of a record format: a group of fields laid out a fixed
// number of times, one row after the other. Declared by its "TAB" row of the
// format table (rows in TIPO_DATO, field count in LONGITUD), then filled with
// the field rows that follow it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "formats/ClsCampo.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace formats {

class clsInformeErrores;

class clsTabla final : public runtime::Object {
public:
    clsTabla();
    std::string typeName() const override { return "clsTabla"; }

    std::int32_t intCamposEsperados() const { return m_intCamposEsperados; }
    void intCamposEsperados(std::int32_t valor) { m_intCamposEsperados = valor; }
    void strNombre(const std::string& valor);
    const std::string& strNombre() const { return m_strNombre; }
    std::int32_t lngCampos() const { return m_colCampos->count(); }
    std::int32_t lngFilas() const { return m_lngFilas; }
    std::int16_t intCampos() const { return static_cast<std::int16_t>(m_colCampos->count()); }
    std::string strTipoObjeto() const { return "TABLA"; }
    std::int32_t lngLongitudFila() const;
    std::int32_t lngLongRealTabla() const;
    std::int32_t lngLongitudCampo(const std::string& p_strCampo) const;
    std::string strExtraerCampo(const RecordView& p_strRegistro, const std::string& p_strCampo) const;
    void AsignarPropiedades(const runtime::Collection& p_Datos);
    void AgregarCampo(const runtime::Collection& p_Datos, const std::string& p_strFormato,
                      const std::string& p_strTablaBD);
    bool booAgregar_LngIni_Campos(std::int32_t& p_lngInicial);
    bool booObtenerValorCampo(const RecordView& p_strRegistro, runtime::Collection& p_Datos) const;
    bool booFTO_CamposValoresCOL(const RecordView& p_strRegistro, runtime::Collection& p_Datos) const;
    bool booCargar_Maestro(const RecordView& p_strRegistro, runtime::Collection& p_Maestro,
                           std::string_view p_strMaestro) const;
    bool booLstbox_Maestro(runtime::Collection& p_Datos, runtime::Collection& p_colLst, std::string& p_strObjeto) const;
    std::string strValorFichero(const runtime::Collection& p_Datos, std::string_view p_strMa) const;
    bool booVerificarRegistro(const RecordView& p_strRegistro, std::int32_t p_lngFila,
                              runtime::Collection& p_Errores, clsInformeErrores* p_objInforme) const;
    void ObtenerInforme(runtime::Collection& p_Datos, std::int16_t& p_intNumCampo) const;
    void ObtenerDatosTabla(runtime::Collection& p_Datos, std::int16_t& p_intNumCampo,
                           const std::string& p_strRegistro) const;
    std::string strLineaTabla(const std::string& p_strInicio, const std::string& p_strSeparador) const;

    // The table's fields (ClsCampo), in row order, keyed by name.
    runtime::Collection& colCampos() const { return *m_colCampos; }

private:
    std::int32_t m_intCamposEsperados = 0;
    std::string m_strNombre;
    std::int32_t m_lngFilas = 0;
    runtime::CollectionPtr m_colCampos;
};

// The field or table that an item of a format's collection holds (null when
// it holds the other kind, or anything else).
ClsCampo* fieldOf(const runtime::Variant& item);
clsTabla* tableOf(const runtime::Variant& item);

}  // namespace formats
