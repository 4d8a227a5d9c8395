// Entry of the main program: the application, the Qt side of the message
// boxes and installation questions, the start-up sequence with its start-up
// window, then the event loop of the main window until it closes. The
// network access object is released last, as the program ends.
#pragma once

#include <functional>

class Mdi;

// Runs the program; `started` (tests and benchmarks) is called once the main
// window is shown, inside the event loop. With `qtDialogs` false the boxes
// and installation questions stay with the implementations already installed
// (the tests' scripted ones). Returns the process exit code: 1 when the start
// failed.
int runOstrelo(int argc, char** argv, const std::function<void(Mdi&)>& started = {}, bool qtDialogs = true);
