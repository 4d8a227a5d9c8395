// The finder of the previous year's user database.

#include "app/clsObtenerBdAnterior.h"

#include "app/EjercicioAnterior.h"
#include "app/InstallationDialogs.h"
#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "platform/Failure.h"
#include "runtime/Text.h"

// Looks for a database file in two stages and hands back its path, or an empty string and false.
// booObtenerBdEjAnterior has strRutaCandidata turn codes into paths; if that yields nothing
// usable, the user may choose a file. A path from either stage counts only once booEsBDAnterior
// accepts it.
std::string clsObtenerBdAnterior::strRutaCandidata(const std::string& p_strCodigo)
{
    std::string candidate;
    platform::guarded("Ruta Aplicacion", [&] {
        const std::string folder = QLG_FINI::strCarpetaTrabajoPrograma(p_strCodigo, StrFicheroINI);
        if (!runtime::trim(folder).empty()) candidate = QLG_FIC::strComponerRuta(folder, strBaseDatosEscritura);
    });
    return candidate;
}

bool clsObtenerBdAnterior::booObtenerBdEjAnterior(std::string& p_strBD)
{
    p_strBD.clear();
    std::string result;
    platform::guarded("Fichero Mdb Anterior", [&] {
        std::string candidate;
        // Stops at the first code that gives a path, whether or not the file exists: with codes A
        // and B and a path for A, B stays queued for a later call.
        while (candidate.empty() && !colCodigos.empty()) {
            const std::string code = colCodigos.front();
            colCodigos.pop_front();
            candidate = strRutaCandidata(code);
        }
        if (!candidate.empty() && QLG_FIC::booExisteFichero(candidate) && TQ340_MAIN::booEsBDAnterior(candidate))
            result = candidate;
        // Also reached when the registered file is missing or rejected, not only when no code gave
        // a path.
        if (runtime::trim(result).empty() && !booOmitirPregunta && QLG_BAS::booPreguntarRecuperarEjercicioAnterior()) {
            std::string chosen = QLG_FIC::strComponerRuta(strRutaInstalacionDefecto, strBaseDatosEscritura);
            if (app::installationDialogs().booElegirBDAnterior(strTituloAplicacion, chosen) &&
                TQ340_MAIN::booEsBDAnterior(chosen))
                result = chosen;
        }
    });
    p_strBD = result;
    return !p_strBD.empty();
}
