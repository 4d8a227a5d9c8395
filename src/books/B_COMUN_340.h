// The blocked fields of the special issued-invoice records (an amount received
// in cash, an amount of property transfers): the two lists, and the check that
// returns the blocked fields of a record that hold a value they may not hold.
#pragma once

#include <string>

#include "runtime/Collection.h"

namespace objects {
class clsgestorObjetos;
}

namespace B_COMUN_340 {

void AgregarCampoBloqueado(const std::string& p_strObjeto, const std::string& p_strCampo, runtime::Collection& p_colLista,
                           bool p_booPermitirValor, const std::string& p_strValorPermitido, bool p_booTCN);
void ObtenerCamposBloqueados_RegEspecial_Metalico_TQ(runtime::Collection& p_colLista);
void ObtenerCamposBloqueados_RegEspecial_Transmisiones_TQ(runtime::Collection& p_colLista);
// The same lists over the print module's dictionary, with the sign fields;
// the other kind's amount counts as empty when it holds only zero marks.
void ObtenerCamposBloqueados_RegEspecial_Metalico_WV(runtime::Collection& p_colLista);
void ObtenerCamposBloqueados_RegEspecial_Transmisiones_WV(runtime::Collection& p_colLista);
// Appends each offending field ("OBJETO", "CAMPO") to p_colResultado; True
// when there is none and nothing failed.
bool booComprobarCamposBloqueados(objects::clsgestorObjetos& p_objGestorObjetos, const runtime::Collection& p_colDatos,
                                  const runtime::Collection& p_colLista, runtime::Collection& p_colResultado);

}  // namespace B_COMUN_340
