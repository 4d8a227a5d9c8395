// Temporary files of the backup manager, named as the system names them.

#include "backup/clsFicTemporal.h"

#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"

std::string clsFicTemporal::strGetTempPath() const { return QLG_FIC::strDirectorioTemporal(); }

std::string clsFicTemporal::strCrear() const
{
    std::string path;
    std::string ignored;
    return QLG_BAS::booCrearFicheroTemporal("XUQ", path, ignored) ? path : std::string();
}
