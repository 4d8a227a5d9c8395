// One configured column of the returns query: its name, its database column
// in each language, title, description, width, alignment, visibility, sort
// use, place in the initial order, and the value chosen for it as a filter.
// The backup contents report's columns are the same class in its backup
// option: their own language code, no sort use, initial order, table columns
// or format read, and a hidden column keeps its alignment.
#pragma once

#include <cstdint>
#include <string>

namespace runtime {
class Collection;
}

class clsGesPresentacion;

class clsCampoConsulta {
public:
    enum class Variante { Presentacion, CopiaSeguridad };
    explicit clsCampoConsulta(Variante p_Variante = Variante::Presentacion) : m_variante(p_Variante) {}

    clsGesPresentacion* objGesPresentacion = nullptr;  // the owner; its language chooses the texts
    // The backup option's language: "C" Castilian, any other code Basque.
    std::string strIdioma = "C";
    std::string strNombre;
    std::string strTipo;
    std::int32_t lngLongitud = 0;
    std::string strAlinecion;
    std::string strDescripcion;
    bool booVisible = false;
    bool booOrdenable = false;
    std::int16_t intOrdenInicial = 0;
    std::string strValorSeleccion;
    std::string strTitulo;
    std::string strFormateo;
    std::string strCampoTablaCas;
    std::string strCampoTablaEus;

    // Every member from one row of the field table (values keyed by column
    // name); a step that fails is shown and makes the result False.
    bool booCargar(const runtime::Collection& p_Valores);
    // The column in the owner's language.
    std::string strCampoTabla() const;
    // The trimmed filter value, or "NULL" when the column does not filter.
    std::string strValorSQL() const;
    // True when the filter value is bound as text rather than as a number.
    bool booTexto() const { return strTipo == "STR"; }
    // List-view alignment: 2 centred, 1 right, 0 left.
    std::int32_t lngColAlignment() const;
    // The value fitted to exactly lngLongitud characters by the alignment.
    std::string strValorFormateado(const std::string& p_strValor) const;

private:
    bool castilian() const;
    Variante m_variante;
};
