// A small definitions database for the viewer's tests: formats "1" (a
// declarant with one field of every display kind) and "2" (an invoice under
// it), their record types and the viewer's messages, under the name
// "PRUEBA"; and records of both formats.
#pragma once

#include "viewer/clsVisor.h"

#include <string>
#include <vector>

namespace viewertest {

// Creates the database in the test's temporary folder and sets the viewer
// to it; false when it could not be made.
bool prepararVisor(viewer::clsVisor& p_Visor);

// Sets the viewer to the program folder's reference database and its
// official record formats, as the program starts it.
void usarDefinicionesOficiales(viewer::clsVisor& p_Visor);

// A record of format "1": tax id, amount digits, the two codes, the two
// numbers, the hidden field and the name.
std::string registro1(const std::string& nif, const std::string& importe = "000000000012345",
                      const std::string& codigo = "0012", const std::string& numero = "000",
                      const std::string& nombre = "Juan");
// A record of format "2" with its reference.
std::string registro2(const std::string& referencia);

// Writes the lines, each with CR LF, into a file of the temporary folder.
std::string escribirFichero(const std::string& nombre, const std::vector<std::string>& lineas);

}  // namespace viewertest
