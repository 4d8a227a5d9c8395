// One column of a paged list, as a row of the definition table describes it:
// its field, table, width, alignment, heading, data type and whether it is
// part of the row key. A definition can also wrap any table row (a keyed
// collection of field values) and read typed values from it, which is how the
// loader reads the definition rows. Type codes compare exactly, with case.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"

namespace lists {
class ListDefinitions;
}

class clsControlLista : public runtime::Object {
public:
    // The value class of a column, as the page query converts and compares it.
    enum TipoColumna { Texto = 0, Numero = 1, Fecha = 2, Importe = 3, Porcentaje = 4 };

    std::string typeName() const override { return "clsControlLista"; }

    // ---- the property collection --------------------------------------------
    void colPropiedades(runtime::CollectionPtr p_colPropiedades) { m_propiedades = std::move(p_colPropiedades); }
    // The raw value under the key; a missing key fails (5) for the caller.
    runtime::Variant Propiedad(const std::string& p_varClave) const;
    // True when the key exists, whatever its value; copies it when asked.
    bool booExiste(const std::string& p_varClave, runtime::Variant* p_varValor = nullptr) const;
    // True when the key exists with a value that is neither Empty nor Null.
    bool booTieneValor(const std::string& p_varClave, runtime::Variant* p_varValor = nullptr) const;
    // The value converted, or "" / 0 when there is none; a value that does not
    // convert fails for the caller with the conversion's error.
    std::string strPropiedad(const std::string& p_varClave) const;
    std::int32_t lngPropiedad(const std::string& p_varClave) const;
    std::int16_t intPropiedad(const std::string& p_varClave) const;
    runtime::Currency curPropiedad(const std::string& p_varClave) const;
    double dblPropiedad(const std::string& p_varClave) const;

    // ---- the column -------------------------------------------------------------
    const std::string& strTabla() const { return m_strTabla; }
    const std::string& strOrigenDato() const { return m_strOrigenDato; }
    // Above 0 a shown column of that width, 0 hidden, below 0 no list column.
    std::int32_t lngAncho() const { return m_lngAncho; }
    const std::string& strEtiqueta() const { return m_strEtiqueta; }
    const std::string& strAlineacion() const { return m_strAlineacion; }
    std::int16_t intMaxLong() const { return m_intMaxLong; }
    const std::string& strTipoDato() const { return m_strTipoDato; }
    bool booEsClave() const { return m_booEsClave; }

    bool booTexto() const;
    bool booNumerico() const;
    bool booNumericoEntero() const { return m_strTipoDato == "NE"; }
    bool booNumericoNum() const { return m_strTipoDato == "NUM"; }
    bool booNumericoLng() const { return m_strTipoDato == "LNG"; }
    bool booNumericoCur() const { return m_strTipoDato == "CUR"; }
    bool booNumericoDecimal() const { return m_strTipoDato == "ND"; }
    bool booNumericoDoble() const { return m_strTipoDato == "NB"; }
    bool booImporte() const { return m_strTipoDato == "IMP" || m_strTipoDato == "IM"; }
    // Three characters beginning with "PR"; the third is the count of decimals.
    bool booPorcentaje() const;
    bool booFecha() const { return m_strTipoDato == "FE"; }
    bool booBooleano() const { return m_strTipoDato == "BO"; }

    // The value class, tested date, amount, percentage, number, text in that
    // order; a code none of them accepts is text.
    TipoColumna tipoColumna() const;
    // The decimals of a percentage: the digit its type code ends with (0 when
    // that is no digit).
    int decimalesPorcentaje() const;

    // Appends (CAMPO, TIPO_ORDEN) to the order, an entry readable by position
    // and by key. The definition itself takes no part.
    static bool booEstablecerOrden(const std::string& p_strCampo, runtime::Collection& p_colOrden,
                                   const std::string& p_strTipoOrden);

    // A definition of only a type code, for the value class of a code.
    static clsControlLista deTipo(const std::string& p_strTipoDato);

private:
    friend class lists::ListDefinitions;

    runtime::CollectionPtr m_propiedades;
    std::string m_strTabla;
    std::string m_strOrigenDato;
    std::int32_t m_lngAncho = 0;
    std::string m_strEtiqueta;
    std::string m_strAlineacion;
    std::int16_t m_intMaxLong = 0;
    std::string m_strTipoDato;
    bool m_booEsClave = false;
};

using clsControlListaPtr = std::shared_ptr<clsControlLista>;
