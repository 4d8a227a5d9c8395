// Registers the public classes of the message and error managers for creation
// by class identifier: the message manager under Plavin (main program) and
// Rovan (attached documents), the error manager and its list under Brisko.
#pragma once

namespace messages {

// True when every class was registered. Safe to call more than once.
bool registerMessagesComponents();

}  // namespace messages
