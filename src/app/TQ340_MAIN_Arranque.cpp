// The start-up sequence and the version of the build. Unlike the sequence as
// first written, the upgrade of the user database runs once this
// workstation's slot is claimed and while no other one is working, and it
// replaces the file only after a successful conversion of a copy (the
// installation configuration keeps a backup first).
#include "app/StartupSequence.h"

#include "app/ClsConfInstalacion.h"
#include "app/EjercicioAnterior.h"
#include "app/OptionalComponents.h"
#include "app/TQ340_MAIN.h"
#include "app/clsGestorRed.h"
#include "app/clsInstalacion.h"
#include "backup/ClsConversionBD.h"
#include "base/B_Utilidades_Comun.h"
#include "base/QLG_ConfigRegional.h"
#include "base/QLG_FIC.h"
#include "base/clsGestorMsgLargos.h"
#include "base/clsProcesadorTareas.h"
#include "books/B_LISTAS.h"
#include "books/BookServices.h"
#include "books/clsControlTiposRecargo.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/clsProcesadorFicheros.h"
#include "importer/clsGestorMarImpTQ.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/UserInterface.h"
#include "rules/ValidationEngineInstall.h"
#include "rules/clsGestorValidar340.h"
#include "runtime/SystemTexts.h"
#include "runtime/Version.h"
#include "screens/clsGestorPantallas.h"

namespace app {

B_Utilidades_Comun::ProgramVersion versionPrograma()
{
    return {runtime::kVersionMajor, runtime::kVersionMinor, runtime::kVersionRevision};
}

bool booVersionPruebas() { return versionPrograma().revision > 0; }

}  // namespace app

namespace TQ340_MAIN {

namespace {

std::string enPrograma(const char* name) { return QLG_FIC::strComponerRuta(globales().gstrRutaAplicacion, name); }
std::string enTrabajo(const char* name) { return QLG_FIC::strComponerRuta(gstrCarpetaTrabajo(), name); }

class Arranque {
public:
    explicit Arranque(app::StartupWindows& windows) : m_ventanas(windows) {}

    bool run();

private:
    // A step whose unexpected failure, or false result, fails the start.
    template <class Step>
    void paso(Step&& step)
    {
        if (!platform::guarded("Main", std::forward<Step>(step))) m_booFallo = true;
    }
    // The same, skipped once the start has failed.
    template <class Step>
    void pasoGuardado(Step&& step)
    {
        if (!m_booFallo) paso(std::forward<Step>(step));
    }
    void progreso(const std::string& text) { m_ventanas.Progreso(text); }

    void CompletarInstalacion();
    void ComprobarActualizaciones();
    void AbrirRed();
    void CargarGestores();
    void Terminar();

    app::StartupWindows& m_ventanas;
    bool m_booFallo = false;
    std::string m_strIdioma;
    bool m_booPrimeraVez = false;
    bool m_booPrimerPuesto = false;
    bool m_booVentanaInicio = false;
    // Kept from the installation step until the upgrade it may leave pending.
    std::shared_ptr<ClsConfInstalacion> m_objInstalacion;
};

void Arranque::CompletarInstalacion()
{
    ObjetosGlobales& g = globales();
    paso([&] {
        g.gobjConversionBD = std::make_shared<ClsConversionBD>();
        AgregarTablasBDUsuario(*g.gobjConversionBD);
    });
    paso([&] {
        auto installation = std::make_shared<ClsConfInstalacion>();
        installation->strBDVacia = kBDVacia;
        installation->clsConverBD = g.gobjConversionBD;
        installation->AgregarArchivosRed(enPrograma(kBDEscritura), "BD_ESCRITURA");
        installation->AgregarArchivosRed(enPrograma(kBDRed), "");
        installation->StrFicheroINI = strFicheroINI();
        const bool completed = installation->booCompletarInstalacion();
        m_booPrimeraVez = installation->booPrimeraVez();
        m_booPrimerPuesto = installation->booPrimerPuesto();
        gstrCarpetaTrabajo(installation->strCarpetaTrabajo());
        if (completed && installation->booActualizacionPendiente()) m_objInstalacion = installation;
        return completed;
    });
}

// Not guarded: a build without the update manager simply has no check. Run
// once the main window is up, with what the start read, after the start.
void Arranque::ComprobarActualizaciones()
{
    const B_Utilidades_Comun::ProgramVersion version = app::versionPrograma();
    platform::Arguments arguments = {runtime::Variant(app::booVersionPruebas()),
                                     runtime::Variant(m_strIdioma),
                                     runtime::Variant(strFicheroINI()),
                                     runtime::Variant::makeLong(version.major),
                                     runtime::Variant::makeLong(version.minor),
                                     runtime::Variant::makeLong(version.revision),
                                     runtime::Variant(gstrCarpetaTrabajo()),
                                     runtime::Variant(false),
                                     runtime::Variant(std::string())};
    app::StartupWindows& windows = m_ventanas;
    windows.ComprobarTrasAbrir([arguments, &windows]() mutable {
        if (!app::booLlamarComponente("Mexlun.clsGesActualiz", "ComprobarActualizaciones", arguments, "Main")) return;
        bool found = false;
        std::string message;
        arguments[7].toBoolean(found);
        arguments[8].toString(message);
        if (found) windows.AvisarNuevaVersion(message);
    });
}

void Arranque::AbrirRed()
{
    ObjetosGlobales& g = globales();
    pasoGuardado([&] {
        progreso(runtime::systemText("app.stepNetwork"));
        g.gobjGestorRed = std::make_shared<clsGestorRed>();
        std::string users = enTrabajo("_Usuarios");
        if (!g.gobjGestorRed->booInicializar(users)) return false;
        g.gobjGestorRed->strBD_RED = enTrabajo(kBDRed);
        if (g.gobjGestorRed->booConectarAccesoCompartido()) return true;
        platform::MsgBox(runtime::systemText("app.lockedByOtherUser"), platform::vb::Information,
                         runtime::systemText("app.titleCouncil"));
        return false;
    });
    // The upgrade the installation left pending, now that this workstation
    // holds its slot; it waits for the others to be out.
    pasoGuardado([&] {
        if (!m_objInstalacion) return true;
        progreso(runtime::systemText("app.stepUpgrade"));
        return m_objInstalacion->booActualizarVersion(g.gobjGestorRed.get());
    });
    m_objInstalacion.reset();
}

void Arranque::CargarGestores()
{
    ObjetosGlobales& g = globales();
    books::BookServices& services = books::bookServices();
    pasoGuardado([&] {
        progreso(runtime::systemText("app.stepReadDatabase"));
        g.gobjBDLectura = std::make_shared<data::clsInterfazAlmacDAO36>();
        if (!g.gobjBDLectura->booConectar(enPrograma(kBDLectura), false, true, kEjercicio)) return false;
        setReferenceDatabase(g.gobjBDLectura->Dtb.get());
        return true;
    });
    pasoGuardado([&] {
        progreso(runtime::systemText("app.stepWriteDatabase"));
        g.gobjBDEscritura = std::make_shared<data::clsInterfazAlmacDAO36>();
        return g.gobjBDEscritura->booConectar(enTrabajo(kBDEscritura), false, false, kEjercicio);
    });
    pasoGuardado([&] { NuevoCampoBD(*g.gobjBDEscritura->Dtb, "DECLARACIONES", "CODIGO_ELECTRONICO", "TEXT(16)"); });
    pasoGuardado([&] { clsGestorMarImpTQ().booComprobarBD(g.gobjBDEscritura->Dtb.get()); });
    pasoGuardado([&] {
        progreso(runtime::systemText("app.stepSurcharges"));
        services.recargos = std::make_shared<books::clsControlTiposRecargo>();
        return services.recargos->booCargarRelaciones(*g.gobjBDLectura->Dtb);
    });
    pasoGuardado([&] {
        progreso(runtime::systemText("app.stepMessages"));
        services.mensajes = std::make_shared<clsGestorMensajes>();
        // Shares the reference connection the read-database step opened.
        return services.mensajes->booInicializar(g.gobjBDLectura->Dtb, "CON", "CON", kEjercicio);
    });
    pasoGuardado([&] {
        progreso(runtime::systemText("app.stepScreens"));
        return g.gobjGestorPantallas->booCargarGestorPantallas(runtime::Variant(g.gobjBDLectura), kEjercicio);
    });
    pasoGuardado([&] {
        progreso(runtime::systemText("app.stepObjects"));
        services.objetos = std::make_shared<objects::clsgestorObjetos>();
        return services.objetos->booCargarGestorObjetos(g.gobjBDLectura->Dtb.get(), "OBJETOS");
    });
    pasoGuardado([&] {
        progreso(runtime::systemText("app.stepErrors"));
        g.gobjGestorErrores = clsGestorErrores::forProgramTables(enPrograma(kBDLectura));
        // Read over the reference connection the read-database step opened.
        return g.gobjGestorErrores->booInicializar(kEjercicio, g.gobjBDLectura->Dtb.get());
    });
    pasoGuardado([&] {
        progreso(runtime::systemText("app.stepValidation"));
        g.gobjGestorValidar = rules::installValidationEngine();
        return g.gobjGestorValidar != nullptr;
    });
    pasoGuardado([&] {
        progreso(runtime::systemText("app.stepConnections"));
        services.conexiones = std::make_shared<data::clsGestorConexSQL>();
        if (!services.conexiones->booCargarConexiones(runtime::Variant(g.gobjBDLectura))) return false;
        // The design the connections describe is asked for and, as in the
        // system, not compared with the user database.
        runtime::Collection design;
        services.conexiones->DiseñoBaseDatos(design);
        return true;
    });
    pasoGuardado([&] {
        services.listas = runtime::Collection::create();
        return B_LISTAS::booCargarListas(*g.gobjBDLectura);
    });
    pasoGuardado([&] {
        progreso(runtime::systemText("app.stepFormats"));
        services.formatos = std::make_shared<formats::clsProcesadorFicheros>();
        return services.formatos->booFormatos_Cargar(g.gobjBDLectura->Dtb.get(), "WV_FORMATO_ENTRADA");
    });
}

void Arranque::Terminar()
{
    pasoGuardado([&] {
        B_Utilidades_Comun::EscribirIni(platform::installationFolder(), kFicheroINI, "Instalacion", "PrimeraVez", "N");
        m_ventanas.AbrirPrincipal(m_strIdioma);
    });
    if (!m_booFallo) {
        ComprobarActualizaciones();
        return;
    }
    platform::MsgBox(runtime::systemText("app.startFailed",
                                         {runtime::systemText("app.description") + "-" + std::to_string(kEjercicio)}),
                     platform::vb::Critical, runtime::systemText("app.titleCouncil"));
    LiberarObjetosGlobales();
}

bool Arranque::run()
{
    ObjetosGlobales& g = globales();
    books::BookServices& services = books::bookServices();
    services.revision = app::versionPrograma().revision;
    // The language of the main window is set when it opens; until then the
    // program's texts follow the language read here.
    services.idioma.clear();
    paso([&] {
        g.gstrRutaAplicacion = platform::programFolder();
        m_strIdioma = B_Utilidades_Comun::strLeerIni(platform::installationFolder(), kFicheroINI, "Opciones", "Idioma", "C");
        runtime::setSystemLanguage(m_strIdioma);
        // Written by this program, so it lives in the installation folder.
        g.gstrFicheroMarcasImportacion = QLG_FIC::strComponerRuta(platform::installationFolder(), kFicheroMarcas);
    });
    // Ends the program at once when the decimal symbol is not acceptable.
    QLG_ConfigRegional::ComprobarConfiguracionRegional();
    CompletarInstalacion();
    pasoGuardado([&] { return clsInstalacion().booCompletarInstalacion(platform::installationFolder(), kFicheroINI); });
    paso([&] { g.gobjGestorPantallas = std::make_shared<clsGestorPantallas>(); });
    pasoGuardado([&] {
        // The return's description and name in the language read above.
        m_booVentanaInicio = m_ventanas.booMostrarInicio(
            runtime::systemText("app.description") + "\r\n\r\n" + runtime::systemText("app.model") + "\r\n",
            std::to_string(kEjercicio));
    });
    pasoGuardado([&] {
        progreso(runtime::systemText("app.stepTasks"));
        clsProcesadorTareas tasks;
        if (!gstrCarpetaTrabajo().empty()) tasks.addOwnedFolder(gstrCarpetaTrabajo());
        tasks.TQ_ProcesarTareasPendientes();
    });
    AbrirRed();
    CargarGestores();
    pasoGuardado([&] {
        if (m_booPrimeraVez && m_booPrimerPuesto) RecuperarDatosEjercicioAnterior(m_strIdioma, gstrCarpetaTrabajo());
    });
    // From here on the next start is no first run, even when this one fails.
    paso([&] { B_Utilidades_Comun::EscribirIni(platform::installationFolder(), kFicheroINI, "Instalacion", "PrimeraVez", "N"); });
    pasoGuardado([&] {
        g.gobjBDEscritura->booEjecutarSQL(
            "UPDATE DECLARACIONES SET MOTIVO='D' WHERE PERIODO IN "
            "('01','02','03','04','05','06','07','08','09','10','11','12')",
            false, false);
        g.gobjBDEscritura->booEjecutarSQL("UPDATE DECLARACIONES SET MOTIVO='V' WHERE PERIODO IN ('1T','2T','3T','4T')",
                                          false, false);
    });
    if (m_booVentanaInicio) platform::quietly([&] { m_ventanas.CerrarInicio(); });
    pasoGuardado([&] {
        const std::string data = enTrabajo("Datos");
        if (QLG_FIC::booExisteCarpeta(data) || QLG_FIC::booCrearCarpeta(data)) return true;
        platform::MsgBox(runtime::systemText("app.dataFolderNotCreated") + "\r\n\r\n" + data, platform::vb::Exclamation);
        return false;
    });
    Terminar();
    return !m_booFallo;
}

}  // namespace

bool Main(app::StartupWindows& p_Ventanas) { return Arranque(p_Ventanas).run(); }

}  // namespace TQ340_MAIN
