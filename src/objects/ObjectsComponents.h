// Registers the object dictionary's public class for creation by class
// identifier under each name the library is built as: "Quorin.clsgestorObjetos"
// (main program), "Mequor.clsgestorObjetos" (print module) and
// "Dobrel.clsgestorObjetos" (attached documents).
#pragma once

#include <string>
#include <vector>

namespace objects {

const std::vector<std::string>& deliverableNames();

// True when every name was registered; safe to call more than once.
bool registerObjectsComponents();

}  // namespace objects
