// The lines of the printed list of returns of the selection screen: rules,
// title, the header of the visible columns, one line per return, and the count.
// Kept apart from the printer so that the text can be checked as it is.
#pragma once

#include <string>
#include <vector>

class clsGesPresentacion;

namespace filing {

// The header: 5 blanks, then " " + each visible column's title fitted to its
// width, then 5 blanks.
std::string strCabeceraLista(const clsGesPresentacion& p_Gestor);
// Every line in print order (a rule is as long as the header).
std::vector<std::string> lineasListaImpresa(const clsGesPresentacion& p_Gestor);

}  // namespace filing
