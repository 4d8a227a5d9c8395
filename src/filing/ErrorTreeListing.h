// What the error tree window shows and prints, without Qt: the nodes in the
// order the window adds them (each group followed by its error lines), and
// the printed listing of those nodes, paged under its eight-line header.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/Collection.h"

struct ErrorEntry;

namespace filing {

struct ErrorTreeNode {
    std::string strClave;       // a group's key; empty for an error line
    std::string strClavePadre;  // the parent node's key (the group of an error line)
    std::string strTexto;
    std::int16_t intNivel = 0;   // 0 for a top-level group
    std::int16_t intImagen = 0;  // picture of the node, 0 for none
    bool booDesplegado = false;
    bool booGrupo = true;
};

// The most groups the window shows, and the most nodes a listing prints.
inline constexpr std::int32_t MaxShownGroups = 1000;
inline constexpr std::int32_t MaxListedNodes = 5000;

// The line of one error: field and colon, description, value between
// apostrophes, each missing part dropped with its separator.
std::string strLineaError(const ErrorEntry& p_Error);

// The nodes of the first 1000 groups, in the order of the groups. A group
// whose parent node is not there is left out, with one "Form Load" box for
// the node, one for its expanded state, one for a known picture and one per
// error line. `p_Avance` runs once per group, the 1001st included; error
// lines whose text is empty are left out.
std::vector<ErrorTreeNode> errorTreeNodes(const runtime::Collection& p_colErrores,
                                          const std::function<void()>& p_Avance = {});

// The listing's lines, before paging: indented by level, one blank line when
// the level goes up, long lines wrapped at 110 columns under the colon.
std::vector<std::string> errorTreeListing(const std::vector<ErrorTreeNode>& p_Nodos);

struct ListingHeader {
    std::string strFecha;   // dd/mm/yyyy
    std::string strHora;    // HH:MM:SS
    std::string strTitulo;  // the window's caption
    std::string strModelo;
    std::string strIdioma;  // "C" Castilian labels, anything else Basque
};

// The eight header lines of one page.
std::vector<std::string> errorTreeHeader(const ListingHeader& p_Cabecera, std::int32_t p_lngPagina,
                                         std::int32_t p_lngPaginas);

// The printed pages: each its header and up to 78 listing lines. An empty
// listing gives no page.
std::vector<std::vector<std::string>> errorTreePages(const std::vector<std::string>& p_Listado,
                                                     const ListingHeader& p_Cabecera);

// Writes the pages into a text file, a form feed between pages, through a
// new file that replaces it at the end; false after a box when it cannot.
bool writeErrorTreeListing(const std::string& p_strFichero, const std::vector<std::vector<std::string>>& p_Paginas);

}  // namespace filing
