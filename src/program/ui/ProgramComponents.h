// The libraries whose classes are created by class identifier, registered
// before the start-up; the filing windows are put behind the presentation
// manager's seam. The program's entry calls it, and so does whatever starts
// the program's shell in its place (look-around programs, benchmarks).
#pragma once

namespace program {

void registerProgramComponents();

}  // namespace program
