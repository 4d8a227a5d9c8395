// A bare Qt program that opens one main window and ends: the baseline of the
// program's start measured as a whole process.
#include "BareWindow.h"

int main(int argc, char** argv) { return runBareWindow(argc, argv); }
