// The program started as its entry starts it, up to its main window, then
// closed: the program's start measured as a whole process. The installation
// folders come from the environment the benchmark sets.
#include "CloseAll.h"
#include "app/ui/OstreloMain.h"
#include "program/ui/ProgramComponents.h"

int main(int argc, char** argv)
{
    program::registerProgramComponents();
    return runOstrelo(argc, argv, closeAll, false);
}
