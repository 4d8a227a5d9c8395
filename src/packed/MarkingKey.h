// The system's marking key: one setting in a read-only file of the program
// folder ("Marcas.ini", section "Marca", key "Clave"), so that every library
// marks and checks files with the same value. The key is never logged.
#pragma once

#include <string>

namespace packed {

// The key as read from the program folder at each call; "" when the file or
// the setting is missing (files are then marked without a key block).
std::string strClaveMarcado();

}  // namespace packed
