// The main program takes no command line: it registers the libraries, then
// runs the start-up and the main window's event loop.
#include "app/ui/OstreloMain.h"
#include "program/ui/ProgramComponents.h"

int main(int argc, char** argv)
{
    program::registerProgramComponents();
    return runOstrelo(argc, argv);
}
