// The query behind the returns list: the returns of one declarant with the
// texts of their period, kind and destination. The code tables are joined
// outer, so a return whose period, kind or destination has no row still
// shows (its texts empty) instead of vanishing from the list. Filters are at
// most one condition each, kept in the order they were added; every value is
// bound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Variant.h"

namespace returnsui {

// The list's name in the column definitions, and its query's field names.
inline constexpr const char* kListaDeclaraciones = "LST_DECLARACIONES";

// The select of the list in the language ("E" Basque texts).
std::string strSelectDeclaraciones(const std::string& p_strIdioma);

enum class Filtro { Ejercicio, PeriodoDesde, PeriodoHasta, Motivo };

class CondicionesDeclaraciones {
public:
    // Replaces the filter's condition by one on the value (as a number for
    // the year, as text otherwise).
    void anadir(Filtro p_Filtro, const std::string& p_strValor);
    void eliminar(Filtro p_Filtro);
    bool activa(Filtro p_Filtro) const;
    std::size_t numero() const { return m_condiciones.size(); }

    // "NIF = ?" and the conditions in their order, joined with AND; the
    // values in the same order, the declarant's NIF first.
    std::string strWhere() const;
    std::vector<runtime::Variant> valores(const std::string& p_strNif) const;

private:
    struct Condicion {
        Filtro filtro;
        std::string sql;
        runtime::Variant valor;
    };
    std::vector<Condicion> m_condiciones;
};

// The size cell of a book file: its length in whole kilobytes (1024 bytes,
// cut), thousands grouped, and " Kb"; "" when there is no file.
std::string strTamanoArchivo(const std::string& p_strRuta);

}  // namespace returnsui
