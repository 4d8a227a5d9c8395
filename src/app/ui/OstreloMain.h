// Entry of the main program: creates the application and the main window and
// runs the event loop until the main window closes.
#pragma once

#include <functional>

class Mdi;

// Runs the program; `started` (tests only) is called once the main window is
// shown, inside the event loop. Returns the process exit code.
int runOstrelo(int argc, char** argv, const std::function<void(Mdi&)>& started = {});
