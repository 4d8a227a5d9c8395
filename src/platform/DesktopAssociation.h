// Which program the desktop would open a document with, as the freedesktop
// shared MIME database and the mimeapps.list files say: the document's type
// from its name (the "*.ext" globs), then the application associated with
// that type. Nothing is started here; opening is B_API's job.
#pragma once

#include <string>

namespace platform {

// The answers of the system's FindExecutable that can happen here: above 32
// a program was found; otherwise why not.
enum class AssociationAnswer : int {
    FileNotFound = 2,
    NoAssociation = 31,
    Found = 33,
};

struct Association {
    AssociationAnswer answer = AssociationAnswer::NoAssociation;
    std::string mimeType;     // the document's type, when its name gives one
    std::string application;  // the desktop entry of the program, when found
};

// Reads $XDG_DATA_HOME, $XDG_DATA_DIRS, $XDG_CONFIG_HOME and $XDG_CONFIG_DIRS
// (with their standard defaults) at each call.
Association findAssociatedProgram(const std::string& document);

}  // namespace platform
