// The installation configuration: first-run type and network folder, the
// network files, the work folder and the upgrade of the user database.

#include "app/ClsConfInstalacion.h"

#include "app/InstallationDialogs.h"
#include "app/clsGestorRed.h"
#include "backup/ClsConversionBD.h"
#include "base/FileFailure.h"
#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <filesystem>
#include <system_error>

namespace {

// Settles where the program's shared files live and whether the user database needs an upgrade.
// colArchivosRed links the steps: the folder test, the copying and the path of the user database
// all come from it, so it has to be filled before the installation is completed. Installation type
// and folder are read from the INI on each call, so what the first-run dialogs write takes effect
// at once. The version check compares the template with the user database and leaves a pending
// mark; the conversion is a separate call that checks again and builds the new database in a
// temporary file.
constexpr const char* kTituloXUQ = "XUQ";
constexpr const char* kClaveBD = "BD_ESCRITURA";

void informar(const std::string& texto, const std::string& titulo = kTituloXUQ)
{
    platform::MsgBox(texto, platform::vb::Information, titulo);
}

std::string texto(const runtime::Variant& value)
{
    std::string text;
    value.toString(text);
    return text;
}

}  // namespace

// The conversion fills a copy of the empty template, so a table marked false, such as T_PERIODOS,
// is listed without carrying over the user's old rows.
void AgregarTablasBDUsuario(ClsConversionBD& p_objConversion)
{
    static const std::pair<const char*, bool> tablas[] = {
        {"PERSONAS", true},          {"DECLARANTES", true},       {"DECLARACIONES", true},
        {"GESTOR_PRESENTACIONES", true}, {"MARCAS_IMPORTACION", true}, {"T_DESTINOS", false},
        {"T_VERSION", false},        {"T_EJERCICIOS", false},     {"T_MOTIVOS", false},
        {"T_PERIODOS", false},       {"TIPOS_DECLARACION", false}, {"ABECEDARIO", false},
        {"DA_PERSONAS", true},       {"DA_RECTIFICACION", true},  {"DA_RECURSO", true},
        {"DA_REQUERIMIENTO", true},  {"DA_LISTA_PERIODOS", false},
    };
    for (const auto& [tabla, datos] : tablas) p_objConversion.booAgregarTabla(tabla, datos);
}

ClsConfInstalacion::ClsConfInstalacion() = default;

bool ClsConfInstalacion::booPrimeraVez() const
{
    // A missing key reads as "S" and so counts as a first run, but a read that raises a failure
    // leaves false, and the installation questions are then not asked.
    bool first = false;
    platform::quietly([&] {
        first = runtime::trimUpper(QLG_FINI::strLeerClaveIni(StrFicheroINI, "Instalacion", "PrimeraVez", "S")) == "S";
    });
    return first;
}

std::string ClsConfInstalacion::strTipoInstalacion() const
{
    std::string type;
    platform::quietly([&] {
        type = runtime::trimUpper(QLG_FINI::strLeerClaveIni(StrFicheroINI, "Instalacion", "TipoInstalacion", "LOCAL"));
    });
    return type;
}

std::string ClsConfInstalacion::strCarpetaTrabajo() const
{
    std::string folder;
    platform::quietly([&] {
        // The writable stand-in of the program folder is the installation
        // folder; a folder read from the INI keeps its case.
        const std::string installation = platform::installationFolder();
        // A local installation ignores CarpetaRed, even when the INI still holds one. Any other
        // type, including the empty text left by a failed read, takes the CarpetaRed branch.
        if (strTipoInstalacion() == "LOCAL") folder = installation;
        else
            folder = runtime::trim(QLG_FINI::strLeerClaveIni(StrFicheroINI, "Instalacion", "CarpetaRed", installation));
    });
    return folder;
}

std::string ClsConfInstalacion::strIdioma() const
{
    std::string language;
    platform::quietly(
        [&] { language = runtime::trimUpper(QLG_FINI::strLeerClaveIni(StrFicheroINI, "Opciones", "Idioma", "C")); });
    return language;
}

void ClsConfInstalacion::AgregarArchivosRed(const std::string& p_strArchivo, const std::string& p_strkey)
{
    // An empty path is ignored without a message. The counts taken over this list therefore
    // include only entries that name something.
    if (p_strArchivo.empty()) return;
    platform::guarded("Agregar Archivo Red", [&] {
        runtime::Error error;
        const std::string key = runtime::trim(p_strkey);
        // An entry without a key can be reached by position alone. The user database needs the key
        // BD_ESCRITURA, because strBDEscritura looks it up by that name.
        const bool added = key.empty() ? colArchivosRed.add(runtime::Variant(p_strArchivo), &error)
                                       : colArchivosRed.add(runtime::Variant(p_strArchivo), key, &error);
        platform::check(added, error);
    });
}

// Only the file name of the registered path is kept and joined to the work folder: an entry
// "/prog/DATOS.MDB" with the work folder "/red" gives "/red/DATOS.MDB". The entry itself still
// points at the source the file is copied from.
std::string ClsConfInstalacion::strBDEscritura() const
{
    const runtime::Variant* entry = colArchivosRed.find(runtime::Collection::Index(std::string(kClaveBD)));
    if (!entry) return {};
    return QLG_FIC::strComponerRuta(strCarpetaTrabajo(), QLG_FIC::strExtraerNombreFichero(texto(*entry)));
}

bool ClsConfInstalacion::booCopiarArchivoRed(const std::string& p_strOrigen, const std::string& p_strDestino)
{
    std::error_code ec;
    // The error_code form reports a failure through ec instead of throwing, so the user gets a
    // message with both paths. Both callers test that the target is absent before they come here,
    // so the overwrite option does not replace a file they have seen.
    std::filesystem::copy_file(p_strOrigen, p_strDestino, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) return true;
    informar(runtime::systemText("app.networkCopyFailed",
                                 {base::fileFailure(ec, p_strDestino).description(), p_strOrigen, p_strDestino}),
             "Copiar Archivo de Red");
    return false;
}

bool ClsConfInstalacion::booInstalarArchivosRed(const std::string& p_strCarpeta)
{
    bool ok = true;
    platform::guarded("Instalar Archivos de Red", [&] {
        // Positions in the collection start at 1. The loop stops at the first copy that fails, and
        // files already copied stay in the folder.
        for (std::int32_t i = 1; i <= colArchivosRed.count() && ok; ++i) {
            const std::string source = texto(*colArchivosRed.find(i));
            const std::string target =
                QLG_FIC::strComponerRuta(p_strCarpeta, QLG_FIC::strExtraerNombreFichero(source));
            // A file already in the shared folder means another workstation installed it: it is
            // kept as it is, and this one no longer counts as the first.
            if (QLG_FIC::booExisteFichero(target)) m_booPrimerPuesto = false;
            else ok = booCopiarArchivoRed(source, target);
        }
    });
    return ok;
}

bool ClsConfInstalacion::booCompletarInstalacion()
{
    bool fallo = false;
    const bool ran = platform::guarded("Completar Instalacion", [&] {
        if (booPrimeraVez()) {
            app::InstallationDialogs& dialogs = app::installationDialogs();
            bool red = false;
            std::string carpeta;
            // Repeats until the user picks a local installation or a network folder has been
            // filled. Cancelling the folder dialog or a failed copy leads back to the question
            // about the type, so nothing is written to the INI until one choice has worked.
            for (bool settled = false; !settled;) {
                red = dialogs.booElegirInstalacionRed();
                if (!red) break;
                carpeta.clear();
                for (;;) {
                    std::string ruta;
                    if (!dialogs.booElegirCarpetaRed(ruta)) break;
                    std::int32_t presentes = 0;
                    for (std::int32_t i = 1; i <= colArchivosRed.count(); ++i)
                        if (QLG_FIC::booExisteFichero(QLG_FIC::strComponerRuta(
                                ruta, QLG_FIC::strExtraerNombreFichero(texto(*colArchivosRed.find(i))))))
                            ++presentes;
                    // The folder must hold none of the network files or all of them. With three
                    // registered, 0 present means a new folder to fill and 3 an installation to
                    // join; 1 or 2 is a mixed folder, which is refused and asked for again.
                    if (presentes == 0 || presentes == colArchivosRed.count()) {
                        carpeta = ruta;
                        break;
                    }
                    informar(runtime::systemText("app.folderNotValid", {ruta}));
                }
                settled = !carpeta.empty() && booInstalarArchivosRed(carpeta);
            }
            // Written before the type is read again below, so that a first run goes on with the
            // answer just given. A local choice also clears the folder.
            QLG_FINI::EscribirClaveIni(StrFicheroINI, "Instalacion", "TipoInstalacion", red ? "RED" : "LOCAL");
            QLG_FINI::EscribirClaveIni(StrFicheroINI, "Instalacion", "CarpetaRed", red ? carpeta : "");
        }
        // A local installation works in the installation folder, which
        // starts out empty: the network files it lacks come from the
        // program folder, an existing one is never overwritten.
        if (strTipoInstalacion() == "LOCAL") {
            // This runs on every start of a local installation, not just the first, so a network
            // file that has gone missing is put back from its source.
            const std::string work = strCarpetaTrabajo();
            QLG_FIC::booCrearRuta(work);
            for (std::int32_t i = 1; i <= colArchivosRed.count() && !fallo; ++i) {
                const std::string source = texto(*colArchivosRed.find(i));
                const std::string target = QLG_FIC::strComponerRuta(work, QLG_FIC::strExtraerNombreFichero(source));
                if (!QLG_FIC::booExisteFichero(target) && !booCopiarArchivoRed(source, target)) fallo = true;
            }
        }
    });
    if (!ran) return false;
    // After a failed copy the version check is skipped, since the user database may not be there
    // to compare.
    if (!fallo) {
        // The version is checked now, so a program older than its data stops
        // here; the conversion itself waits for the workstation's slot.
        bool actualizar = false;
        fallo = !booVersionComprobada(actualizar);
        m_booActualizacionPendiente = !fallo && actualizar;
    }
    return !fallo;
}

bool ClsConfInstalacion::booAsignarValoresBD(const std::string& p_strBDVacia)
{
    // Reset before the template is opened, so that a failed read leaves 0 and not the version of
    // an earlier call.
    lngVersionBD = 0;
    strBDVacia = p_strBDVacia;
    return platform::guarded("booAsignarValoresBD", [&] {
        db::Database database;
        db::Error error;
        platform::check(
            database.open(QLG_FIC::strComponerRuta(platform::programFolder(), p_strBDVacia), {false, true}, error),
            error);
        // MAX without grouping gives exactly one row even for an empty table. The value is then
        // blank and the version stays 0, which booComprobarVersion refuses.
        runtime::CollectionPtr rows = QLG_BAS::colConsultaDAO(&database, "SELECT MAX(NUMERO) FROM T_VERSION");
        if (!rows || rows->count() != 1) return false;
        const runtime::Collection* row = rows->find(1)->collectionPtr();
        const std::string value = row && row->count() > 0 ? runtime::trim(texto(*row->find(1))) : std::string();
        if (value.empty()) return true;
        std::int32_t number = 0;
        runtime::Error conversion;
        platform::check(runtime::Variant(value).toLong(number, &conversion), conversion);
        lngVersionBD = number;
        return true;
    });
}

// Compares layout versions. With a template at 12, a user database at 11 passes and asks for an
// upgrade, one at 12 passes with nothing to do, and one at 13 is refused with a message, because
// the program is older than its data.
bool ClsConfInstalacion::booComprobarVersion(const std::string& p_strBD, bool& p_booActualizar)
{
    p_booActualizar = false;
    bool fallo = false;
    const bool ran = platform::guarded("booComprobarVersion", [&] {
        if (!booAsignarValoresBD(strBDVacia)) fallo = true;
        if (lngVersionBD == 0) {
            informar(runtime::systemText("app.templateVersionInvalid", {std::to_string(lngVersionBD)}));
            fallo = true;
            return;
        }
        if (!clsConverBD) platform::raiseFailure(runtime::err::ObjectNotSet);
        const std::int32_t usuario = clsConverBD->lngVersionBD(p_strBD);
        if (usuario > lngVersionBD) {
            platform::MsgBox(runtime::systemText("app.databaseNewer"), platform::vb::OKOnly, kTituloXUQ);
            fallo = true;
        } else if (usuario < lngVersionBD) {
            p_booActualizar = true;
        }
    });
    return ran && !fallo;
}

bool ClsConfInstalacion::booVersionComprobada(bool& p_booActualizar)
{
    p_booActualizar = false;
    if (runtime::trim(strBDVacia).empty()) {
        informar(runtime::systemText("app.templateNameMissing"));
        return false;
    }
    const std::string bd = strBDEscritura();
    if (bd.empty()) {
        informar(runtime::systemText("app.userDatabaseNameMissing"));
        return false;
    }
    return booComprobarVersion(bd, p_booActualizar);
}

// Works in a fixed order: backup, temporary copy of the template, transfer of the rows,
// replacement. The user's file is replaced last, so a failed transfer leaves it in place.
bool ClsConfInstalacion::booConvertir(const std::string& p_strBD)
{
    bool fallo = false;
    std::string temporal;
    platform::guarded("booActualizarVersion", [&] {
        // The old file is kept first, beside itself, so that whatever the
        // conversion does the user's data can be had back.
        if (QLG_FIC::booExisteFichero(p_strBD)) {
            const std::string copia = p_strBD + ".ANTERIOR";
            std::string descripcion;
            if (!QLG_FIC::booReemplazarFichero(p_strBD, copia, descripcion)) {
                informar(runtime::systemText("app.backupFailed", {copia, descripcion}), "booActualizarVersion");
                fallo = true;
                return;
            }
            // Recorded once the backup exists, so the path offered to the user names a real file.
            m_strCopiaSeguridad = copia;
        }
        temporal = QLG_BAS::strFicheroTemporal("XUQ");
        if (temporal.empty()) fallo = true;
        const std::string plantilla = QLG_FIC::strComponerRuta(platform::programFolder(), strBDVacia);
        if (!fallo && !QLG_FIC::booCopiarFichero(plantilla, temporal)) fallo = true;
        if (!fallo && !clsConverBD->booTranspasarDatos(p_strBD, temporal)) fallo = true;
        if (!fallo) {
            std::string descripcion;
            if (!QLG_FIC::booReemplazarFichero(temporal, p_strBD, descripcion)) {
                informar(runtime::systemText("base.copyFailed", {temporal, p_strBD, descripcion}),
                         "booActualizarVersion");
                fallo = true;
            }
        }
    });
    // Stands outside the guarded block, and temporal is declared before it, so the temporary file
    // is also removed when a step inside fails.
    if (!temporal.empty()) QLG_FIC::booBorrarFichero(temporal);
    return !fallo;
}

bool ClsConfInstalacion::booActualizarVersion(clsGestorRed* p_objRed)
{
    bool fallo = false;
    platform::guarded("booActualizarVersion", [&] {
        bool actualizar = false;
        // Checked again rather than relying on the pending mark: this call comes later, and on a
        // shared database another workstation may have upgraded it meanwhile.
        fallo = !booVersionComprobada(actualizar);
        if (fallo || !actualizar) return;
        const std::string bd = strBDEscritura();
        // Another workstation still working on the old file would lose its
        // writes, or break the new one: the conversion needs them all out.
        const bool exclusivo = p_objRed && p_objRed->booGestionRed();
        if (exclusivo && !p_objRed->booConectarAccesoExclusivo()) {
            informar(runtime::systemText("app.upgradeNeedsExclusive"), "booActualizarVersion");
            fallo = true;
            return;
        }
        if (!booConvertir(bd)) fallo = true;
        // Shared access is restored after a failed conversion too; otherwise the other
        // workstations would stay locked out.
        if (exclusivo) p_objRed->booConectarAccesoCompartido();
    });
    m_booActualizacionPendiente = false;
    return !fallo;
}

bool ClsConfInstalacion::booAgregarTabla(const std::string& p_strTabla, bool p_booTraspasarDatos)
{
    bool ok = false;
    platform::guarded("booAgregarTabla", [&] {
        // The conversion object is assigned from outside, so it must be set before tables are
        // added.
        if (!clsConverBD) platform::raiseFailure(runtime::err::ObjectNotSet);
        ok = clsConverBD->booAgregarTabla(runtime::trimUpper(p_strTabla), p_booTraspasarDatos);
    });
    return ok;
}
