// Small databases for the message and error manager tests, built in the
// running test's temporary tree, and the catalogue most list tests share.
#pragma once

#include <memory>
#include <string>

#include "support/TestEnvironment.h"

class clsGestorErrores;

namespace messagestest {

// A new database file holding what the SQLite script creates; its path.
std::string makeDatabase(const std::string& name, const std::string& script);

// The catalogue script: errors 1-6 (kinds and orders in the .cpp), objects
// DECLARANTE (10), FACTURA (20) and VACIO (30, no fields), fields NIF (1) and
// NOMBRE (2) of DECLARANTE, IMPORTE (1) and FECHA (2) of FACTURA.
std::string catalogueScript();
// A manager loaded from that catalogue with the year 2014.
std::shared_ptr<clsGestorErrores> loadedManager();

// Queues n OK answers.
void answerOk(int n);

}  // namespace messagestest
