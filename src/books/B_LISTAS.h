// The code lists of the program: 26 lists loaded once at start-up into one
// keyed collection (gcolListas, held by the book services), each list a keyed
// collection of "CODIGO"/"DES_CAS"/"DES_EUS" elements keyed "K_" + code, and
// the three lookups over them. Lists without an ordering column of their own
// are put in code order, so a list read by position (months) comes in order.
#pragma once

#include <string>

#include "runtime/Collection.h"

namespace data {
class clsInterfazAlmacDAO36;
}

namespace B_LISTAS {

// Fills the lists from the reference database's storage interface.
bool booCargarListas(data::clsInterfazAlmacDAO36& p_objBDLectura, runtime::Collection& p_colListas);
// Same, into the lists of the installed book services.
bool booCargarListas(data::clsInterfazAlmacDAO36& p_objBDLectura);
std::string strLista_ObtenerDescripcion(const std::string& p_strLista, const std::string& p_strCodigo,
                                        bool p_booCodigoNumerico, const std::string& p_strIdioma);
bool booValidarElementoLista(const std::string& p_strLista, const std::string& p_strCodigo);
std::string strListaOperacionesLibro(const std::string& p_strObjetoGenerico);

}  // namespace B_LISTAS
