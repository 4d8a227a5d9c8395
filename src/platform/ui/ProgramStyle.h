// The look every window of the programs shares, set once on the application:
// a drop-down list opens below its box, never over it, so that an empty box
// does not look filled by the popup's first row.
#pragma once

namespace platform {

// Wraps the application's style; does nothing before the application object exists.
void installProgramStyle();

}  // namespace platform
