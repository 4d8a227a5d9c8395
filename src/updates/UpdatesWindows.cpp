/*
 * Keeps the installed windows in one program-wide slot, empty at first.
 */
#include "updates/UpdatesWindows.h"

namespace updates {
namespace {
std::shared_ptr<UpdatesWindows>& installedUpdatesWindows()
{
    static std::shared_ptr<UpdatesWindows> windows;
    return windows;
}
}  // namespace

std::shared_ptr<UpdatesWindows> instalarVentanas(std::shared_ptr<UpdatesWindows> p_Ventanas)
{
    // Leaves the previous windows in the parameter, ready to return.
    std::swap(installedUpdatesWindows(), p_Ventanas);
    return p_Ventanas;
}

// Borrowed pointer, null when none are installed.
UpdatesWindows* ventanas() { return installedUpdatesWindows().get(); }

}  // namespace updates
