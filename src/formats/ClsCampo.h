// One field of a record format, filled once from its row of a format table:
// its type, declared and real length, default, flags and place in a record
// (inside a repeating table, row by row). It formats values for its place,
// reads its raw text out of a record, checks it and describes itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/FormatosComun.h"
#include "formats/TiposCampo.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace formats {

class clsInformeErrores;

class ClsCampo;

// What the record builders' and the split's fast paths need of a field,
// taken from it at once so that they do not go back to the field for every
// value (see ClsCampo::generation()).
struct DirectField {
    enum class Escritura : std::uint8_t { No, Texto, Numero };
    const ClsCampo* campo = nullptr;
    std::string_view clave;  // the key of its value in a MAC collection (the field's own text)
    std::size_t hash = 0;    // its keyHash()
    std::int32_t contador = 0;
    std::int32_t largo = 0;   // lngLongRealCampo()
    std::int32_t inicio = 0;  // its first position (outside a table)
    std::int16_t longitud = 0;
    // How a value found under the key can be written in place: not at all
    // (a counter of 0, a mandatory field, a type outside the table or other
    // than text and unsigned number), as a text or as an unsigned number.
    Escritura escritura = Escritura::No;
    // Its raw text can be read in place: a known type outside a table.
    bool lecturaDirecta = false;
    std::string_view prefijo;
    std::string_view sufijo;
    // What the check of a plain record needs: the type's class, its marks
    // in characters, whether a plain NUM code is meant (its digits checked
    // only when asked) and whether the field is mandatory.
    FieldClass clase = FieldClass::TXT;
    std::int16_t largoPrefijo = 0;
    std::int16_t largoSufijo = 0;
    bool tipoNum = false;
    bool obligatorio = false;
};

class ClsCampo final : public runtime::Object {
public:
    ClsCampo() = default;
    ClsCampo(const ClsCampo&) = default;
    // A field changes only through its own operations (generation()).
    ClsCampo& operator=(const ClsCampo&) = delete;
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
    bool booCargar_Maestro(const RecordView& p_strRegistro, std::int16_t p_intFila, runtime::Collection& p_Maestro,
                           std::string_view p_strMa) const;
    std::string strValorFichero_PorObjetoyPropiedad(const runtime::Collection& p_Datos) const;
    std::string strValorFichero_PorContador(const runtime::Collection& p_Datos) const;
    // The same text appended to a record being built.
    void appendFileValueByCounter(std::string& p_strDestino, const runtime::Collection& p_Datos) const;
    // ---- the fast paths -------------------------------------------------
    // The field as those paths see it; valid until generation() changes.
    DirectField directField() const;
    // How a value found under the key can be written in place, mandatory or
    // not (directField() writes no mandatory field in place).
    DirectField::Escritura valueWriting() const;
    // The type is one of the table's (no box at each request).
    bool booTipoConocido() const { return m_tipo != nullptr; }
    bool booEnTabla() const { return m_booEnTabla; }
    // A number that grows whenever any field changes its properties or its
    // place, so that what was taken with directField() can be retaken.
    static std::uint64_t generation() { return s_generacion.load(std::memory_order_relaxed); }
    // Writes the values of the fields p_Campos[0 .. p_lngCampos) found in a
    // MAC collection one after the other at p_pDestino, which has room for
    // p_lngEspacio bytes, as long as each is printable ASCII that its field's
    // type takes as it stands (the same lookup and the same text as the
    // appending path); stops, with nothing written or shown for it, at the
    // first field that is not so. The number of fields written; p_lngBytes
    // is set to the bytes they took.
    static std::size_t writeDirectFields(const DirectField* p_Campos, std::size_t p_lngCampos,
                                           const runtime::Collection& p_Datos, char* p_pDestino,
                                           std::size_t p_lngEspacio, std::size_t& p_lngBytes);
    std::string strValorFichero_Col(const runtime::Collection& p_Datos, std::int16_t p_intPosicion) const;
    std::string strValorFichero_ValDefect() const;
    std::string strValorFichero_PorNombre(const runtime::Collection& p_Datos) const;
    // Fills the field from one row of a format table (column texts keyed by
    // column name); false when a number did not fit its property.
    bool booAsignarPropiedades(const runtime::Collection& p_Datos, const std::string& p_strFormato,
                               const std::string& p_strTablaBD);
    void ObtenerDatosCampo(std::int16_t p_intNumero, std::int16_t p_intFila, runtime::Collection& p_Datos) const;
    void ObtenerInforme(std::int16_t p_intFila, runtime::Collection& p_Datos, std::int16_t p_intNumCampo) const;
    bool booLlenarColeccion(const RecordView& p_strRegistro, std::int16_t p_intFila, runtime::Collection& p_Datos) const;
    bool booFTO_CamposValoresCOL(const RecordView& p_strRegistro, std::int16_t p_intFila,
                                 runtime::Collection& p_Datos) const;
    bool booVerificarRegistro(const RecordView& p_strRegistro, std::int32_t p_lngFila, runtime::Collection& p_Errores,
                              clsInformeErrores* p_objInforme, bool p_booValidarNum) const;
    // The field of a plain ASCII record, outside a table and of a known
    // type, passes the check above with nothing to find, show or note;
    // false means only that the check is to be made.
    bool booSinHallazgos(const RecordView& p_strRegistro, bool p_booValidarNum) const noexcept;
    // The same for the fields p_Campos[0 ..): how many of them, one after
    // the other, pass.
    // A field that no record gives anything to find, show or note: a known
    // type outside a table, not mandatory, without marks and of a class
    // whose contents are not tested.
    static bool alwaysClean(const DirectField& p_Campo) noexcept;
    static std::size_t cleanFields(const DirectField* p_Campos, std::size_t p_lngCampos,
                                   const RecordView& p_strRegistro, bool p_booValidarNum) noexcept;
    // The fields to check of a plain record laid out for one pass over it
    // with numbers checked: the digits every NUM field without marks asks
    // for, tested eight bytes at a time, and the other fields one by one.
    struct CleanPass {
        bool usable = false;      // false: only the field by field check tells
        std::int64_t bytes = 0;   // the record must reach them all
        struct Palabra {
            std::uint32_t desde = 0;  // 8 bytes from this offset
            std::uint64_t digitos = 0;  // 0xFF on each byte that must be a digit
        };
        std::vector<Palabra> palabras;
        std::vector<DirectField> otros;
    };
    static CleanPass cleanPass(const std::vector<DirectField>& p_Campos);
    // Every field of the pass has nothing to find, show or note in the
    // record, numbers checked (as cleanFields over them all would say);
    // false means only that the check is to be made.
    static bool cleanRecord(const CleanPass& p_Pase, const RecordView& p_strRegistro) noexcept;
    std::string strExtraerValor(const RecordView& p_strRegistro, std::int16_t p_intFila) const;
    // p_strTexto, when given, receives the formatted text put in the record
    // (none when the field has no place).
    bool BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor, std::int16_t p_intFila,
                         bool p_booMostrarMensajeError, std::string& p_strMensajeError,
                         std::string* p_strTexto = nullptr) const;
    // A text that FormatearValorFichero gave for this field, put at its place
    // as BooAsignarValor puts it.
    bool booColocarTexto(std::string& p_strRegistro, const std::string& p_strTexto, std::int16_t p_intFila) const;
    // FormatearValorFichero's text depends on the value and the field alone
    // (a text field of a known type): the same value gives the same text.
    bool booTextoFijo() const { return m_tipo && m_tipo->clase == FieldClass::TXT; }
    void ObtenerAtributosTipoVisor(runtime::Collection& p_colAtributos) const;
    bool booImportable() const;

    // ---- internal to the engine -------------------------------------------
    bool booCumpleObligatorio(std::string_view p_strValor) const;
    std::string strLeerPropiedad(const runtime::Collection& p_Datos, const std::string& p_strColumna,
                                 const std::string& p_strFormato, const std::string& p_strTablaBD) const;
    // Formatting class, prefix and suffix of the field's type; a code outside
    // the table shows its box at every request and counts as text.
    std::string strTipoFormateo() const;
    FieldClass Clase() const;
    std::string strPrefijoTipo() const;
    std::string strSufijoTipo() const;
    std::string strValorDefectoCampo() const;
    std::string FormatearValorFichero(std::string_view p_strValor, bool p_booMostrarMensajes,
                                      std::string& p_strMensaje) const;
    // Appends the formatted text instead of returning it (the builders' path).
    void appendFileValue(std::string& p_strDestino, std::string_view p_strValor, bool p_booMostrarMensajes,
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
    std::string padding(FieldClass clase) const;
    // The raw text from a record already read by character positions.
    std::string_view valueView(const RecordView& p_Registro, std::int32_t p_lngFila) const
    {
        // A field outside a table has one place whatever the row.
        if (m_booEnTabla) return rowValueView(p_Registro, p_lngFila);
        return m_lngInicial > 0 ? p_Registro.slice(m_lngInicial, lngLongRealCampo()) : std::string_view();
    }

private:
    std::string_view rowValueView(const RecordView& p_Registro, std::int32_t p_lngFila) const;
    // The "not found" message that a value which counts as failed shows; it
    // is composed only when it is shown.
    enum class FaltaValor { Contador, Propiedad, Campo };
    std::string strMensajeFalta(FaltaValor p_Falta) const;
    std::string markedFileValue(const runtime::Variant* p_Encontrado, bool p_booBuscado, bool p_booAvisarFalta,
                                     FaltaValor p_Falta) const;
    std::string strMensajeRechazo(FieldClass clase, std::string_view valor) const;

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
    const FieldKind* m_tipo = nullptr;
    // The type's marks in characters, and whether its code is exactly "NUM"
    // (whose digits are checked only when asked).
    std::int16_t m_lngLargoPrefijo = 0;
    std::int16_t m_lngLargoSufijo = 0;
    bool m_booTipoNum = false;
    std::string m_strClaveMAC;
    std::size_t m_hashClaveMAC = runtime::Collection::keyHash({});

    static void markChanged() { s_generacion.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<std::uint64_t> s_generacion{0};
};

}  // namespace formats
