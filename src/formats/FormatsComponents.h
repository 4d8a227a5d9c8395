// Registers the public classes of the record-format engine for creation by
// class identifier, under both names the library is built as: Fildor for the
// main program's group and Mevrin for the print module's ("Fildor.
// clsProcesadorFicheros", "Mevrin.clsProcesadorFicheros"...).
#pragma once

#include <string>
#include <vector>

namespace formats {

const std::vector<std::string>& deliverableNames();

// True when every class was registered; safe to call more than once.
bool registerFormatsComponents();

}  // namespace formats
