// The previous year's data on the first run of a new installation: the test
// that a file is the previous year's user database, and the take-over of its
// presenter and declarants into the current user database.
#pragma once

#include <string>

namespace TQ340_MAIN {

// True when the file opens read-only as a database and holds the tables of a
// user database (PERSONAS, DECLARANTES, T_VERSION) with a layout version; no
// other data is read. A file that is not shows "Es BD anterior".
bool booEsBDAnterior(const std::string& p_strBD);
// Finds the previous year's database and offers its take-over into the user
// database of the work folder. Returns in every case, the take-over's failure
// included, so the start-up goes on and records the first run as done.
void RecuperarDatosEjercicioAnterior(const std::string& p_strIdioma, const std::string& p_strCarpetaTrabajo);

}  // namespace TQ340_MAIN
