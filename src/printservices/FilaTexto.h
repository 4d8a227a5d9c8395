// The text under a column of a row that QLG_BAS::colConsultaDAO read: the
// column names are upper-case keys; a missing column gives the empty text,
// as the print module reads optional columns of its configuration tables.
#pragma once

#include <string>

namespace runtime {
class Collection;
}

namespace printservices {

std::string strFilaTexto(const runtime::Collection& p_Fila, const std::string& p_strColumna);

}  // namespace printservices
