// One field of a record format, filled once from its row of a format table:
// its type, declared and real length, default, flags and place in a record
// (inside a repeating table, row by row). It formats values for its place,
// reads its raw text out of a record, checks it and describes itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/FormatosComun.h"
#include "formats/TiposCampo.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace formats {

class clsInformeErrores;

class ClsCampo final : public runtime::Object {
public:
    ClsCampo() = default;
    std::string typeName() const override { return "ClsCampo"; }

    // ---- model -------------------------------------------------------------
    bool booAgregar_LngIni_Campos(bool p_booTrue, std::int32_t& p_lngInicial, std::int32_t p_lngLongitudFila);
    std::int32_t lngPosicionInicial(std::int32_t p_lngFila) const;
    std::int32_t lngPosicionFinal(std::int32_t p_lngFila) const;
    bool booObligatorio() const { return m_booObligatorio; }
    bool booDefineTipo() const { return m_booDefineTipo; }
    void PropiedadesGrid(runtime::Collection& p_Lista) const;
    void ObtenerListaTipos(runtime::Collection& p_Col) const;
    std::string strTipoObjeto() const { return "CAMPO"; }
    const std::string& strNombreCampo() const { return m_strNombreCampo; }
    const std::string& strTipoCampo() const { return m_strTipoCampo; }
    const std::string& strTipoVisor() const { return m_strTipoVisor; }
    std::int16_t intLongCampo() const { return m_intLongCampo; }
    // The declared length and the marks of the type around the value.
    std::int32_t lngLongRealCampo() const
    {
        std::int32_t real = m_intLongCampo;
        if (m_tipo) real += static_cast<std::int32_t>(m_tipo->prefijo.size() + m_tipo->sufijo.size());
        return real;
    }
    const std::string& strCampoCiego() const { return m_strCampoCiego; }
    const std::string& strCampoDescripcion() const { return m_strCampoDescripcion; }
    const std::string& strObjeto() const { return m_strObjeto; }
    const std::string& strPropiedad() const { return m_strPropiedad; }
    std::int32_t lngContador() const { return m_lngContador; }
    std::string strResumenPropiedades() const;
    bool booLstbox_Maestro(runtime::Collection& p_Datos, runtime::Collection& p_colLst, std::string& p_strObjeto) const;
    bool booCargar_Maestro(const VistaRegistro& p_strRegistro, std::int16_t p_intFila, runtime::Collection& p_Maestro,
                           std::string_view p_strMa) const;
    std::string strValorFichero_PorObjetoyPropiedad(const runtime::Collection& p_Datos) const;
    std::string strValorFichero_PorContador(const runtime::Collection& p_Datos) const;
    // The same text appended to a record being built.
    void AnexarValorFichero_PorContador(std::string& p_strDestino, const runtime::Collection& p_Datos) const;
    // The same text written at p_pDestino, exactly lngLongRealCampo() ASCII
    // bytes, when the value found under the key is a plain ASCII text without
    // control characters that a text or unsigned-number type takes as it
    // stands. False, with nothing written or shown, for any other case (which
    // is left to the appending path).
    bool booEscribirValorDirecto(char* p_pDestino, const runtime::Collection& p_Datos) const;
    // Its two halves: the text found for the field when its kind of field
    // can take that path (null otherwise), and the writing of that text.
    const std::string* ValorDirecto(const runtime::Collection& p_Datos) const;
    bool booEscribirValorDirecto(char* p_pDestino, const std::string& p_strValor) const;
    std::string strValorFichero_Col(const runtime::Collection& p_Datos, std::int16_t p_intPosicion) const;
    std::string strValorFichero_ValDefect() const;
    std::string strValorFichero_PorNombre(const runtime::Collection& p_Datos) const;
    // Fills the field from one row of a format table (column texts keyed by
    // column name); false when a number did not fit its property.
    bool booAsignarPropiedades(const runtime::Collection& p_Datos, const std::string& p_strFormato,
                               const std::string& p_strTablaBD);
    void ObtenerDatosCampo(std::int16_t p_intNumero, std::int16_t p_intFila, runtime::Collection& p_Datos) const;
    void ObtenerInforme(std::int16_t p_intFila, runtime::Collection& p_Datos, std::int16_t p_intNumCampo) const;
    bool booLlenarColeccion(const VistaRegistro& p_strRegistro, std::int16_t p_intFila, runtime::Collection& p_Datos) const;
    bool booFTO_CamposValoresCOL(const VistaRegistro& p_strRegistro, std::int16_t p_intFila,
                                 runtime::Collection& p_Datos) const;
    bool booVerificarRegistro(const VistaRegistro& p_strRegistro, std::int32_t p_lngFila, runtime::Collection& p_Errores,
                              clsInformeErrores* p_objInforme, bool p_booValidarNum) const;
    std::string strExtraerValor(const VistaRegistro& p_strRegistro, std::int16_t p_intFila) const;
    bool BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor, std::int16_t p_intFila,
                         bool p_booMostrarMensajeError, std::string& p_strMensajeError) const;
    void ObtenerAtributosTipoVisor(runtime::Collection& p_colAtributos) const;
    bool booImportable() const;

    // ---- internal to the engine -------------------------------------------
    bool booCumpleObligatorio(std::string_view p_strValor) const;
    std::string strLeerPropiedad(const runtime::Collection& p_Datos, const std::string& p_strColumna,
                                 const std::string& p_strFormato, const std::string& p_strTablaBD) const;
    // Formatting class, prefix and suffix of the field's type; a code outside
    // the table shows its box at every request and counts as text.
    std::string strTipoFormateo() const;
    ClaseFormato Clase() const;
    std::string strPrefijoTipo() const;
    std::string strSufijoTipo() const;
    std::string strValorDefectoCampo() const;
    std::string FormatearValorFichero(std::string_view p_strValor, bool p_booMostrarMensajes,
                                      std::string& p_strMensaje) const;
    // Appends the formatted text instead of returning it (the builders' path).
    void AnexarValorFichero(std::string& p_strDestino, std::string_view p_strValor, bool p_booMostrarMensajes,
                            std::string& p_strMensaje) const;
    bool booFormatearTexto(std::string_view p_strValor, std::string& p_strParte) const;
    bool booFormatearNumero(std::string_view p_strValor, bool p_booConSigno, std::string& p_strParte) const;
    bool booFormatearNumeroN(std::string_view p_strValor, std::string& p_strParte) const;
    bool booFormatearDecimal(std::string_view p_strValor, std::int16_t p_intDecimales, std::string& p_strParte,
                             bool p_booConSigno, bool p_booImplicitos) const;
    static bool booDescomponerNumero(std::string_view p_strNumero, std::string_view p_strSeparador,
                                     std::string& p_strSigno, std::string& p_strEntera, std::string& p_strDecimal);
    static std::string strQuitarCerosIzquierda(std::string_view p_strDigitos);
    static std::string strQuitarCerosDerecha(std::string_view p_strDigitos);
    static bool booEsNumerico(std::string_view p_strTexto);
    std::string strLineaInforme(std::int16_t p_intNumero, std::int16_t p_intFila) const;
    static bool booTieneAtributo(const runtime::Collection& p_colAtributos, const std::string& p_strAtributo);
    void AgregarCampoMensaje(runtime::Collection& p_col, const std::string& p_strCampo,
                             const std::string& p_strMensaje) const;
    // The fill of a refused value for the class: exactly L characters.
    std::string strRelleno(ClaseFormato clase) const;
    // The raw text from a record already read by character positions.
    std::string_view VistaValor(const VistaRegistro& p_Registro, std::int32_t p_lngFila) const;
    bool booEnTabla() const { return m_booEnTabla; }
    // The type's entry (null for a code outside the table) and the key of the
    // field's value in a MAC collection.
    const TipoCampo* Tipo() const { return m_tipo; }
    const std::string& strClaveMAC() const { return m_strClaveMAC; }

private:
    std::string strValorFicheroMarco(const runtime::Variant* p_Encontrado, bool p_booBuscado, bool p_booAvisarFalta,
                                     const std::string& p_strNoEncontrado) const;
    std::string strMensajeRechazo(ClaseFormato clase, std::string_view valor) const;

    std::string m_strNombreCampo;
    std::string m_strTipoCampo = " ";
    std::string m_strTipoVisor;
    std::int16_t m_intLongCampo = 0;
    std::string m_strCampoCiego;
    std::string m_strCampoDescripcion;
    std::string m_strObjeto;
    std::string m_strPropiedad;
    std::int32_t m_lngContador = 0;
    bool m_booDefineTipo = false;
    bool m_booObligatorio = false;
    std::int32_t m_lngLongitudFila = 0;
    std::int32_t m_lngInicial = 0;
    bool m_booEnTabla = false;
    // Derived once the row is read: the type's entry (null outside the table)
    // and the key of the field's value in a MAC collection.
    const TipoCampo* m_tipo = nullptr;
    std::string m_strClaveMAC;
    std::size_t m_hashClaveMAC = runtime::Collection::keyHash({});
};

}  // namespace formats
