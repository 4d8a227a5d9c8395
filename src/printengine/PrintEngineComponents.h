// Registers the print processor for creation by class identifier under both
// names the engine is built as: Dalvix for the main program and the attached
// documents, Sorvix for the print module.
#pragma once

#include <string>
#include <vector>

namespace printengine {

const std::vector<std::string>& deliverableNames();

// True when every class was registered; safe to call more than once.
bool registerPrintEngineComponents();

}  // namespace printengine
