// PDF output through PoDoFo. For now the one operation the filing windows
// need: whether a PDF document can be made and written here at all, asked
// before a PDF output is offered to the user.
#pragma once

#include <string>

namespace pdf {

// Makes a one-page document and writes it into a temporary file that is
// removed afterwards; false, with the library's or the system's reason, when
// either step fails. Once it has passed, the process's later checks pass
// without writing again.
bool checkPdfOutput(std::string* error = nullptr);

// Starts that check on a thread of its own, for a process that will ask for
// it a while later (the print module, while it reads the records): the next
// check waits for it and gives its answer.
void checkPdfOutputAhead();

}  // namespace pdf
