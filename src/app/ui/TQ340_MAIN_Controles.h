// The shell's shared procedures that work on Qt objects: a combo box filled
// from a code table of the user database, and the program's current printer
// chosen by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/Collection.h"

class QComboBox;

namespace TQ340_MAIN {

// The "all" item of the language, then the text column of every row in the
// order column's order; p_colFilas gets the rows (combo position k is row k).
// The row whose code matches the selected one (trimmed, capitals; the last
// of several) is selected, else none.
void CargarCombo(runtime::CollectionPtr& p_colFilas, const std::string& p_strCodigoSeleccionado,
                 const std::string& p_strCampoCodigo, const std::string& p_strCampoTexto,
                 const std::string& p_strCampoOrden, const std::string& p_strTabla, QComboBox& p_cbo);

// Makes the installed printer of that name (trimmed, without regard to case)
// the current one. False only when no printer is installed; an empty name or
// one that matches none changes nothing.
bool booEstablecerImpresora(const std::string& p_strImpresora);
// The current printer's name ("" when none).
std::string strImpresoraActual();
// The installed printers' names, the system's default first; tests install
// their own list (null restores the system's).
using ListaImpresoras = std::function<std::vector<std::string>()>;
void installListaImpresoras(ListaImpresoras p_Lista);

}  // namespace TQ340_MAIN
