// Registers the three letters for creation by class identifier, as the
// deliverable Darmun.
#pragma once

namespace documents {

// True when every class was registered; safe to call more than once.
bool registerDocumentsComponents();

}  // namespace documents
