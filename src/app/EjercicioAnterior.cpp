// The previous year's user database: its test and the take-over offer.

#include "app/EjercicioAnterior.h"

#include "app/InstallationDialogs.h"
#include "app/TQ340_MAIN.h"
#include "app/clsObtenerBdAnterior.h"
#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"

namespace TQ340_MAIN {

namespace {

// What every user database of the program holds, whatever its year: the
// take-over reads the persons and declarants, and the version tells the
// layout.
constexpr const char* kTablasUsuario[] = {"PERSONAS", "DECLARANTES", "T_VERSION"};

}  // namespace

bool booEsBDAnterior(const std::string& p_strBD)
{
    bool valid = false;
    const bool ran = platform::guarded("Es BD anterior", [&] {
        db::Database database;
        db::Error error;
        platform::check(database.open(p_strBD, {false, true}, error), error);
        for (const char* table : kTablasUsuario)
            if (!database.hasTable(table)) return;
        db::Recordset rs;
        if (!database.openRecordset("SELECT MAX(NUMERO) FROM T_VERSION", rs, error, db::RecordsetType::ForwardOnly))
            return;
        std::int64_t version = 0;
        valid = !rs.isEOF() && !rs.isNull(0) && rs.int64(0, version) && version > 0;
    });
    if (ran && !valid) QLG_BAS::MostrarErrorBDEjercicioAnterior();
    return valid;
}

void RecuperarDatosEjercicioAnterior(const std::string& p_strIdioma, const std::string& p_strCarpetaTrabajo)
{
    platform::guarded("Recuperar Datos Ejercicio Anterior", [&] {
        clsObtenerBdAnterior finder;
        finder.strBaseDatosEscritura = "TQ340W13.MDB";
        finder.StrFicheroINI = "TQ340_2013.INI";
        finder.strRutaInstalacionDefecto = "/XUQ/MOD_340/2013";
        finder.strTituloAplicacion = "Modelo 340";
        finder.colCodigos.push_back("KQ34013");
        std::string previous;
        if (!finder.booObtenerBdEjAnterior(previous)) return;
        // A take-over that fails has told the user; the start goes on, so
        // the first run is still recorded as done. It holds the user database
        // exclusively: the program's own connection lets it go meanwhile.
        const std::string destino = QLG_FIC::strComponerRuta(p_strCarpetaTrabajo, "TQ340W14.MDB");
        const auto& escritura = globales().gobjBDEscritura;
        const bool abierta = escritura && escritura->Dtb && escritura->Dtb->isOpen();
        if (abierta) escritura->CerrarBD();
        app::installationDialogs().booTraspasarEjercicioAnterior(p_strIdioma, previous, destino);
        if (abierta) escritura->booConectar(destino, false, false, kEjercicio);
    });
}

}  // namespace TQ340_MAIN
