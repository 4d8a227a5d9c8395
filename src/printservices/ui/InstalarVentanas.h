// Puts the print module's Qt windows behind the seams of its services: the
// parameter dialog, the folder picker (with the captions of the message
// table) and the system's printers. The program calls it once at start-up.
#pragma once

namespace printservices {

void instalarVentanasImpresion();

}  // namespace printservices
