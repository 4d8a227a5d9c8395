// The component's main module: its start and shutdown around one show
// operation, and the procedures the three letters and their windows share
// (a finding shown, a person completed, a period's text, one free text read
// and stored, one connection's row read, the persons and letter stored).
#pragma once

#include <string>

#include "runtime/Collection.h"

namespace documents {
class clsDocumento;
}

namespace documents::PRINCIPAL {

// Opens the writable database (the letter's strBDEscrituraTQ, else the user's
// copy of the component's DAW13.MDB, made once from the program folder's) and
// the definitions read-only, creates the managers and initialises the
// letter's period manager from strBDProgramaAyuda. False after its messages;
// what was created stays until LiberarObjetosGlobales.
bool booInicializarComponente(bool p_booPruebas, const std::string& p_strDocumento, const std::string& p_strIdioma,
                              clsDocumento& p_objCarta);
void LiberarObjetosGlobales();
// The user's writable database when the caller names none.
std::string strBDEscrituraDefecto();

bool booRecuperarDatosConexion(const std::string& p_strConexion, runtime::Collection& p_colDatos);
void MostrarError(const runtime::Collection& p_colErrores, const std::string& p_strObjeto,
                  const std::string& p_strIdioma, const std::string& p_strTitulo, std::string& p_strCampo,
                  bool p_booPreguntar, bool& p_booRespuesta);
void CompletarPersona(runtime::Collection& p_colPersona);
std::string strDescripcionPeriodo(const std::string& p_strOrden, const std::string& p_strIdioma);
void RecuperarTexto(std::string& p_strTexto, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                    clsDocumento& p_objCarta, bool& p_booAlta);
void GuardarTexto(const std::string& p_strTexto, const std::string& p_strConexion, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad, clsDocumento& p_objCarta, const std::string& p_strIdioma,
                  bool& p_booAlta);

// Whether DA_PERSONAS holds the identifier (looked up with the identifier
// bound); false, after its message, when the lookup cannot run.
bool booExistePersona(const std::string& p_strNif, bool& p_booExiste);
// The persons and the letter of a persons-form OK, in one transaction: the
// taxpayer inserted or updated, the representative when its identifier is
// not blank, then the letter's row. All or nothing.
bool booGuardarPersonas(clsDocumento& p_objCarta, runtime::Collection& p_colDatos, const std::string& p_strIdioma,
                        const std::string& p_strConPer, const std::string& p_strConRep, const std::string& p_strConMod,
                        const std::string& p_strCabPer, const std::string& p_strCabRep, bool p_booAlta);

}  // namespace documents::PRINCIPAL
