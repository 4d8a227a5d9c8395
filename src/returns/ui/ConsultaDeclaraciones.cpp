// The returns list's query and filters.
#include "returns/ui/ConsultaDeclaraciones.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/QLG_FOR.h"
#include "runtime/Text.h"

namespace returnsui {

// Builds the returns list's SQL text and the values bound to it, and gives the size text of a book
// file. The select is language-dependent and carries no condition of its own.
// CondicionesDeclaraciones keeps the filters, from which strWhere and valores make two parallel
// outputs: both walk the same vector, so the n-th "?" meets the n-th value. A year 2010 and then a
// motive "A" give "NIF = ? AND EJERCICIO = ? AND MOTIVO = ?" with the NIF, 2010 and "A".
std::string strSelectDeclaraciones(const std::string& p_strIdioma)
{
    const bool basque = p_strIdioma == "E";
    // The inner select gives every column a plain name of its own, in the
    // order of the list's column definitions (the seven shown, then those the
    // list reads but does not show), so that the list's conditions and order
    // name them without a table.
    return std::string("SELECT * FROM (SELECT D.EJERCICIO AS EJERCICIO, ") +
           (basque ? "P.TXTEUS" : "P.TXTCAS") + " AS TXT_PERIODO, " + (basque ? "T.DESC_E" : "T.DESC_C") +
           " AS TXT_TIPO, D.MOTIVO AS MOTIVO, D.IDENTIFICATIVO AS IDENTIFICATIVO, '' AS TAMANO, "
           "'' AS PRESENTACION, P.ORDEN AS PER_ORDEN, D.DESTINO AS DESTINO, D.FECHA AS FECHA, D.HORA AS HORA, "
           "D.NIF AS NIF, D.PERIODO AS PERIODO, D.TIPO AS TIPO "
           "FROM DECLARACIONES AS D "
           "LEFT JOIN T_PERIODOS AS P ON D.PERIODO = P.VALOR "
           "LEFT JOIN TIPOS_DECLARACION AS T ON D.TIPO = T.TIPO) AS L";
}

void CondicionesDeclaraciones::anadir(Filtro p_Filtro, const std::string& p_strValor)
{
    // Dropping the old condition first keeps one per filter; the new one goes to the end of the
    // order.
    eliminar(p_Filtro);
    Condicion c{p_Filtro, {}, runtime::Variant(p_strValor)};
    switch (p_Filtro) {
    case Filtro::Ejercicio: {
        c.sql = "EJERCICIO = ?";
        std::int32_t year = 0;
        // Text that is no number stays bound as text instead of being refused.
        c.valor = runtime::Variant(p_strValor).toLong(year) ? runtime::Variant::makeLong(year)
                                                            : runtime::Variant(p_strValor);
        break;
    }
    case Filtro::PeriodoDesde: c.sql = "PERIODO >= ?"; break;
    case Filtro::PeriodoHasta: c.sql = "PERIODO <= ?"; break;
    case Filtro::Motivo: c.sql = "MOTIVO = ?"; break;
    }
    m_condiciones.push_back(std::move(c));
}

void CondicionesDeclaraciones::eliminar(Filtro p_Filtro)
{
    std::erase_if(m_condiciones, [&](const Condicion& c) { return c.filtro == p_Filtro; });
}

bool CondicionesDeclaraciones::activa(Filtro p_Filtro) const
{
    return std::any_of(m_condiciones.begin(), m_condiciones.end(),
                       [&](const Condicion& c) { return c.filtro == p_Filtro; });
}

std::string CondicionesDeclaraciones::strWhere() const
{
    std::string sql = "NIF = ?";
    for (const Condicion& c : m_condiciones) sql += " AND " + c.sql;
    return sql;
}

std::vector<runtime::Variant> CondicionesDeclaraciones::valores(const std::string& p_strNif) const
{
    std::vector<runtime::Variant> values{runtime::Variant(runtime::trim(p_strNif))};
    for (const Condicion& c : m_condiciones) values.push_back(c.valor);
    return values;
}

std::string strTamanoArchivo(const std::string& p_strRuta)
{
    std::error_code error;
    const std::filesystem::path path(p_strRuta);
    // The error_code overloads report through error instead of throwing, so an unreadable path
    // also gives "".
    if (p_strRuta.empty() || !std::filesystem::is_regular_file(path, error)) return {};
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    if (error) return {};
    // Integer division cuts: 1536 bytes give "1 Kb", and 500 bytes give "0 Kb", which is still not
    // empty.
    return QLG_FOR::strIncorporarSeparadoresDeMiles(std::to_string(bytes / 1024), ".") + " Kb";
}

}  // namespace returnsui
