// The arithmetic of a paged list: rows per page, pages of a result, the page
// and row of a position, the page box's text and what it accepts. A result of
// up to two rows beyond a page is shown whole as one page.
#pragma once

#include <cstdint>
#include <string>

namespace lists::paging {

// Twips of one list row.
inline constexpr std::int32_t AltoFila = 225;

// Rows per page: the fixed count when it is above 0, else what the stored
// list height holds (a row less when the columns are wider than the list and
// a scroll bar takes its place). Never below 1, so no page count divides by 0.
std::int32_t lngFilasVisibles(std::int32_t p_lngFilasPagina, std::int32_t p_lngAltoListaInicial,
                              std::int32_t p_lngAnchoLista, std::int32_t p_lngAnchoColumnas);

// True when a result of that many rows is one page without the page bar.
bool booPaginaUnica(std::int32_t p_lngFilas, std::int32_t p_lngPorPagina);
// Rows shown on one page of the result: the page size, or the whole result
// when it is a single page.
std::int32_t lngTamanoPagina(std::int32_t p_lngFilas, std::int32_t p_lngPorPagina);
std::int32_t lngNumPaginas(std::int32_t p_lngFilas, std::int32_t p_lngPorPagina);

// The page and the row within it of a 1-based position.
struct Lugar {
    std::int32_t pagina = 0;
    std::int32_t fila = 0;
};
Lugar lugarDe(std::int32_t p_lngPosicion, std::int32_t p_lngFilas, std::int32_t p_lngPorPagina);

// "3 / 12".
std::string strTextoPagina(std::int32_t p_lngPagina, std::int32_t p_lngNumPaginas);
// The page that Enter in the page box asks for: the number before the first
// "/" (blanks ignored), capped at the page count; 0 when nothing is asked.
std::int32_t lngPaginaPedida(const std::string& p_strTexto, std::int32_t p_lngNumPaginas);
// Whether the page box takes the character: digits and backspace, and one "/".
bool booTeclaAdmitida(char32_t p_chrTecla, const std::string& p_strTexto);

}  // namespace lists::paging
