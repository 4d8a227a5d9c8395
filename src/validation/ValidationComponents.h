// Registers the public classes of the validation library for creation by
// class identifier, under each deliverable name the library is built as
// (Valkor for the main program, Mervok for the print module, Davrok for the
// attached documents): "Valkor.clsValNIF", "Mervok.clsValNIF"...
#pragma once

#include <string>
#include <vector>

namespace validation {

// The deliverable names the library's classes are registered under.
const std::vector<std::string>& deliverableNames();

// Registers every public class; true when all were registered. Safe to call
// more than once.
bool registerValidationComponents();

}  // namespace validation
