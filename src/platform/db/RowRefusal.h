// Telling a row that a table refuses from a failing storage: bulk work that
// may set such rows aside and go on (the official-file import, the previous
// year's take-over) asks here, and still ends at any other failure.
#pragma once

#include "platform/db/JetError.h"

namespace db {

// A constraint of the table refused the row (a duplicate key, a missing
// parent, a required or checked value): the statement changed nothing and an
// open transaction goes on, unlike a failure of the storage itself.
bool isRowRefusal(const Error& error);

}  // namespace db
