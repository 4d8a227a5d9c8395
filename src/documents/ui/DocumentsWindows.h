// The letters as the main program opens them: the three classes registered
// for creation by class identifier, with their main windows shown modally
// over the active window.
#pragma once

namespace documentsui {

// True when every class was registered; safe to call more than once.
bool registerDocumentsComponents();

}  // namespace documentsui
