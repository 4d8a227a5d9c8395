// Paging of a list, apart from any widget so that every edge is testable.
#include "lists/ListPaging.h"

#include <cmath>

#include "base/RegionalForms.h"

namespace lists::paging {

// With a stored height of 2500, a list wide enough for its columns gets 2500 / 225 = 11 rows; a
// narrower one gets 2250 / 225 = 10. A negative fixed count skips the height and ends as 1.
std::int32_t lngFilasVisibles(std::int32_t p_lngFilasPagina, std::int32_t p_lngAltoListaInicial,
                              std::int32_t p_lngAnchoLista, std::int32_t p_lngAnchoColumnas)
{
    std::int32_t rows = p_lngFilasPagina;
    if (rows == 0) {
        const std::int32_t height =
            p_lngAnchoLista < p_lngAnchoColumnas ? p_lngAltoListaInicial - 250 : p_lngAltoListaInicial;
        rows = height / AltoFila;
    }
    return rows < 1 ? 1 : rows;
}

bool booPaginaUnica(std::int32_t p_lngFilas, std::int32_t p_lngPorPagina)
{
    // The sum is made in 64 bits so that a very large page size cannot overflow. With 20 rows per
    // page, 22 rows are one page and 23 are two.
    return p_lngFilas <= static_cast<std::int64_t>(p_lngPorPagina) + 2;
}

std::int32_t lngTamanoPagina(std::int32_t p_lngFilas, std::int32_t p_lngPorPagina)
{
    return booPaginaUnica(p_lngFilas, p_lngPorPagina) ? p_lngPorPagina + 2 : p_lngPorPagina;
}

std::int32_t lngNumPaginas(std::int32_t p_lngFilas, std::int32_t p_lngPorPagina)
{
    if (p_lngFilas <= 0) return 0;
    if (booPaginaUnica(p_lngFilas, p_lngPorPagina)) return 1;
    // A started page counts as a whole one: 45 rows at 20 per page give 2 and a rest of 5, so 3
    // pages. The page size must be above 0.
    return p_lngFilas / p_lngPorPagina + (p_lngFilas % p_lngPorPagina ? 1 : 0);
}

Lugar lugarDe(std::int32_t p_lngPosicion, std::int32_t p_lngFilas, std::int32_t p_lngPorPagina)
{
    const std::int32_t size = lngTamanoPagina(p_lngFilas, p_lngPorPagina);
    Lugar place;
    // A rest of 0 means the last row of a page, not row 0 of the next. With 45 rows at 20 per
    // page, position 40 is page 2, row 20, and position 41 is page 3, row 1.
    place.pagina = p_lngPosicion / size + (p_lngPosicion % size ? 1 : 0);
    place.fila = p_lngPosicion % size ? p_lngPosicion % size : size;
    return place;
}

std::string strTextoPagina(std::int32_t p_lngPagina, std::int32_t p_lngNumPaginas)
{
    return std::to_string(p_lngPagina) + " / " + std::to_string(p_lngNumPaginas);
}

std::int32_t lngPaginaPedida(const std::string& p_strTexto, std::int32_t p_lngNumPaginas)
{
    // Without a "/" the find gives npos and the whole text is taken. For "15 / 12" the number is
    // 15, which is then capped at the page count.
    const std::string before = p_strTexto.substr(0, p_strTexto.find('/'));
    std::int32_t page = 0;
    if (!regional::roundToLong(regional::Val(before), page) || page <= 0) return 0;
    return page < p_lngNumPaginas ? page : p_lngNumPaginas;
}

bool booTeclaAdmitida(char32_t p_chrTecla, const std::string& p_strTexto)
{
    if ((p_chrTecla >= U'0' && p_chrTecla <= U'9') || p_chrTecla == 8) return true;
    return p_chrTecla == U'/' && p_strTexto.find('/') == std::string::npos;
}

}  // namespace lists::paging
