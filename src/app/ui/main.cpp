// The main program takes no command line.
#include "app/ui/OstreloMain.h"

int main(int argc, char** argv) { return runOstrelo(argc, argv); }
