// Registers the listings' windows for creation by class identifier, so the
// books window and the main menu open them by name: "Ostrelo.F_LISTADOS"
// (the listings of a return: set its members, objLibro among them, then
// exec()) and "Ostrelo.F_IMP_SEL" (the print-selection dialog).
#pragma once

namespace listingsui {

// True when every name was registered; safe to call more than once.
bool registerListingsComponents();

}  // namespace listingsui
