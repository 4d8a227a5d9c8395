// A small in-memory store of record kinds ("objects") with typed properties,
// and of instances of them: collections owned by the caller, one value per
// property keyed by its upper-cased name. Every typed access checks that the
// object and property are declared and of the access's type; every failure is
// shown in a box and none reaches the caller. Nothing is persisted.
#pragma once

#include "runtime/Collection.h"
#include "runtime/Currency.h"

#include <cstdint>
#include <string>

class clsMiniGesObj {
public:
    // The print module's store differs in how a property is declared: a
    // separator "SIN_DEFINIR" is left to the type ("'" for STR and BOO, none
    // for CUR and LNG) and any other one is kept as passed, the caller's
    // separator is never changed, and a Boolean default is True only for "S"
    // or "X".
    enum class Variante { Principal, Impresion };
    static constexpr const char* kSinDefinir = "SIN_DEFINIR";

    explicit clsMiniGesObj(Variante p_Variante = Variante::Principal);

    // Object definitions keyed by object name ("OBJ_NOMBRE", "OBJ_DESCRIPCION",
    // "OBJ_TABLA", "OBJ_PROPIEDADES").
    runtime::CollectionPtr colObjetos;

    bool booAgregarObjeto(const std::string& p_strNombre, const std::string& p_strDescripcion,
                          const std::string& p_strTabla);
    // An empty field name or delimiter is replaced by the property's name or
    // "'", and the caller's variable receives it.
    bool booAgregarPropiedad(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                             const std::string& p_strDescripcion, const std::string& p_strTipo,
                             bool p_booObligatorio, const std::string& p_strValorDefecto, std::string& p_strCampoBD,
                             std::string& p_strSeparadorBD);

    std::string strTipoString() const { return "STR"; }
    std::string strTipoCurrency() const { return "CUR"; }
    std::string strTipoLong() const { return "LNG"; }
    std::string strTipoBoolean() const { return "BOO"; }

    // Empties the caller's collection and fills it with the object's defaults.
    bool booCrearObjeto(const std::string& p_strObjeto, runtime::Collection& p_colValores);

    // Typed writes: the property's entry is replaced and moves to the end.
    void booValor(runtime::Collection& p_colValores, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad, bool p_booValor);
    void strValor(runtime::Collection& p_colValores, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad, const std::string& p_strValor);
    void curValor(runtime::Collection& p_colValores, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad, runtime::Currency p_curValor);
    void lngValor(runtime::Collection& p_colValores, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad, std::int32_t p_lngValor);

    // Typed reads: the zero value of the type after any failure.
    bool booValor(const runtime::Collection& p_colValores, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad);
    std::string strValor(const runtime::Collection& p_colValores, const std::string& p_strObjeto,
                         const std::string& p_strPropiedad);
    runtime::Currency curValor(const runtime::Collection& p_colValores, const std::string& p_strObjeto,
                               const std::string& p_strPropiedad);
    std::int32_t lngValor(const runtime::Collection& p_colValores, const std::string& p_strObjeto,
                          const std::string& p_strPropiedad);

    // Queries with the names as passed (not trimmed).
    std::string strObjetoTabla(const std::string& p_strObjeto);
    // A new collection of the property names, without keys, in declaration order.
    runtime::CollectionPtr colPropiedades(const std::string& p_strObjeto);
    // The property by name, or by 1-based position in declaration order.
    std::string strPropiedadDescripcion(const std::string& p_strObjeto, const runtime::Collection::Index& p_strPropiedad);
    std::string strPropiedadCampoBD(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strPropiedadSeparadorBD(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    // "True" or "False".
    std::string booPropiedadObligatorio(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strPropiedadTipo(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strPropiedadValorDefecto(const std::string& p_strObjeto,
                                         const runtime::Collection::Index& p_strPropiedad);

    // The value as text for a statement, without delimiter: STR trimmed,
    // CUR and LNG as plain numbers with "." before decimals, BOO "S" or "";
    // callers bind it or double its apostrophes.
    std::string strValorSQL(const runtime::Collection& p_colValores, const std::string& p_strObjeto,
                            const std::string& p_strPropiedad);
    // The store's own collection of possible values of the property; null
    // when it is not declared.
    runtime::CollectionPtr colValoresPosibles(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    bool booAgregarValorPosible(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                const std::string& p_strCodigo, const std::string& p_strDescripcion);
    // Empties the error list and adds "Falta dato obligatorio." for each
    // mandatory STR value that is empty or CUR/LNG value that reads as 0.
    bool booValidarDatosObligatorios(const std::string& p_strObjeto, const runtime::Collection& p_colValores,
                                     runtime::Collection& p_colErrores);
    void AgregarError(const std::string& p_strCampo, const std::string& p_strDescripcion,
                      const std::string& p_strError, runtime::Collection& p_colErrores);
    void MostrarError(const std::string& p_strTitulo, const runtime::Collection& p_colError);

private:
    Variante m_Variante;

    bool booTipoCorrecto(const std::string& objeto, const std::string& propiedad, const std::string& tipo);
    void write(runtime::Collection& values, const std::string& object, const std::string& property,
               const char* type, const char* title, runtime::Variant value);
    bool read(const runtime::Collection& values, const std::string& object, const std::string& property,
              const char* type, const char* title, runtime::Variant& value);
    std::string propertyEntry(const std::string& object, const runtime::Collection::Index& property,
                              const char* entry, const char* title);
};
