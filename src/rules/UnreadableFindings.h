// A stored value of a book that the program cannot read is a grave finding
// of its record: the field, that its value cannot be read, and the stored
// bytes escaped, with the record's book and number so that the error list
// opens it. The generation of the official file and the record's form
// register them alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "books/BookRecordStore.h"

class clsListaErrores;

namespace rules {

// The catalogue's code of the finding.
constexpr std::int32_t kErrorValorIlegible = 314;

// One finding per value, on the record `p_lngNumRegistro` of the book of
// letter `p_strTipoLibro`; the stored bytes are told in `p_strIdioma`.
void registrarValoresIlegibles(clsListaErrores& p_objListaErrores,
                               const std::vector<books::BookRecordStore::UnreadableValue>& p_Valores,
                               const std::string& p_strTipoLibro, std::int32_t p_lngNumRegistro,
                               const std::string& p_strObjetoGenerico, bool p_booIGIC, const std::string& p_strIdioma);

}  // namespace rules
