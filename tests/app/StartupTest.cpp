// The start-up sequence run headless through a recording stand-in of its
// windows: every step in order on a fresh installation and on an existing
// one, a network database held by another process, and the release of the
// globals in their fixed order.
#include "app/StartupSequence.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/TQ340_MAIN.h"
#include "app/clsGestorRed.h"
#include "backup/ClsConversionBD.h"
#include "books/BookServices.h"
#include "books/clsControlTiposRecargo.h"
#include "data/clsGestorConexSQL.h"
#include "formats/clsProcesadorFicheros.h"
#include "lists/ListServices.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "rules/clsGestorValidar340.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/IniFile.h"
#include "runtime/SystemTexts.h"
#include "platform/Process.h"
#include "platform/db/Database.h"
#include "screens/clsGestorPantallas.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// Every call just stores what it is given and returns at once, so Main runs through without a user
// and the test reads the fields afterwards.
class RecordingWindows : public app::StartupWindows {
public:
    bool booMostrarInicio(const std::string& p_strAplicacion, const std::string& p_strEjercicio) override
    {
        shown = p_strAplicacion + "|" + p_strEjercicio;
        return true;
    }
    void Progreso(const std::string& p_strMensaje) override { steps.push_back(p_strMensaje); }
    void CerrarInicio() override { closed = true; }
    void AbrirPrincipal(const std::string& p_strIdioma) override { mainLanguage = p_strIdioma; }
    void ComprobarTrasAbrir(std::function<void()> p_comprobacion) override
    {
        checkAfterMain = mainLanguage != "<none>";
        check = std::move(p_comprobacion);
    }
    void AvisarNuevaVersion(const std::string& p_strMensaje) override { newVersion = p_strMensaje; }

    std::string shown;
    std::vector<std::string> steps;
    bool closed = false;
    std::string mainLanguage = "<none>";
    std::function<void()> check;
    bool checkAfterMain = false;
    std::string newVersion;
};

// The start-up itself works on this file: a first start leaves PrimeraVez=N in it, and an Idioma
// written here decides the language of the next start.
std::string ini() { return (testsupport::installFolder() / "Ostrelo.INI").string(); }

class Startup : public ::testing::Test {
protected:
    // The globals belong to the process and not to the test, so what one test leaves would be met
    // by the next Main. A test may have released them already; a second release does nothing.
    void TearDown() override
    {
        TQ340_MAIN::LiberarObjetosGlobales();
        TQ340_MAIN::LiberarGestorRed();
    }
    // A start that reaches the main window; the first one also answers the
    // previous year's question.
    bool start(RecordingWindows& windows, bool firstRun)
    {
        if (firstRun) testsupport::ui().answerMessage(platform::vb::No);
        return TQ340_MAIN::Main(windows);
    }
};

TEST_F(Startup, FreshInstallationRunsEveryStepInOrderAndOpensTheMainWindow)
{
    RecordingWindows windows;
    ASSERT_TRUE(start(windows, true));
    // The whole list is compared, so a step that is missing, repeated or out of place fails.
    EXPECT_EQ(windows.steps,
              (std::vector<std::string>{"Procesando Tareas", "Abriendo el Interfaz de Red",
                                        "Abriendo base de datos de lectura", "Abriendo base de datos de escritura",
                                        "Cargando controlador de tipos de equivalencia", "Cargando el gestor de mensajes",
                                        "Cargando el gestor de pantallas", "Cargando el gestor de objetos",
                                        "Cargando el gestor de errores", "Cargando el gestor de validaciones",
                                        "Cargando el gestor de conexiones SQL", "Cargando el gestor de ficheros"}));
    EXPECT_EQ(windows.shown, "Declaración informativa sobre oper. incluidas en los libros registro del IVA y otras "
                             "oper.\r\n\r\nModelo 340\r\n|2014");
    EXPECT_TRUE(windows.closed);
    EXPECT_EQ(windows.mainLanguage, "C");
    // The update check is handed over once the main window is up.
    EXPECT_TRUE(windows.checkAfterMain);
    EXPECT_TRUE(windows.check);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);  // the previous year's question only
    // The first start turns the mark to N, which keeps the next one from asking again. The empty
    // default makes a missing key fail.
    EXPECT_EQ(platform::IniFile::readString(ini(), "Instalacion", "PrimeraVez", ""), "N");
    EXPECT_TRUE(fs::is_directory(fs::path(TQ340_MAIN::gstrCarpetaTrabajo()) / "Datos"));
    const TQ340_MAIN::ObjetosGlobales& g = TQ340_MAIN::globales();
    EXPECT_TRUE(g.gobjBDLectura && g.gobjBDEscritura && g.gobjGestorErrores && g.gobjGestorValidar && g.gobjGestorRed);
    EXPECT_TRUE(TQ340_MAIN::gobjGestorObjetos() && TQ340_MAIN::gobjProcesadorFicheros() && TQ340_MAIN::gcolListas());
    EXPECT_NE(g.gobjGestorPantallas->definicion("MDI"), nullptr);
    EXPECT_FALSE(g.gobjGestorRed->strNombreUsuario().empty());
}

TEST_F(Startup, ExistingInstallationStartsInItsLanguageWithoutFirstRunQuestions)
{
    RecordingWindows first;
    ASSERT_TRUE(start(first, true));
    // Plays the end of the first session, so that the second Main builds its own globals and the
    // test can open the user database by itself.
    TQ340_MAIN::LiberarObjetosGlobales();
    TQ340_MAIN::LiberarGestorRed();
    // Returns of a month, a quarter and another period, as an older program left them.
    const std::string userDatabase = (fs::path(TQ340_MAIN::gstrCarpetaTrabajo()) / "TQ340W14.MDB").string();
    {
        db::Database user;
        db::Error error;
        ASSERT_TRUE(user.open(userDatabase, {}, error));
        // All three rows go in with motive X. The start then leaves D for the month 05, V for the
        // quarter 3T and X for 0A, so the first two show that it rewrote old rows.
        for (const char* period : {"05", "3T", "0A"})
            ASSERT_TRUE(user.execute(std::string("INSERT INTO DECLARACIONES (IDENTIFICATIVO, PERIODO, MOTIVO) VALUES ('R") +
                                         period + "', '" + period + "', 'X')",
                                     error))
                << error.description;
    }
    ASSERT_TRUE(platform::IniFile::writeString(ini(), "Opciones", "Idioma", "E"));
    RecordingWindows second;
    ASSERT_TRUE(start(second, false));
    EXPECT_EQ(second.mainLanguage, "E");
    ASSERT_FALSE(second.steps.empty());
    // The first step is already in the new language, so Idioma is read before the first progress
    // report.
    EXPECT_EQ(second.steps.front(), "Atazak prozesatzen");
    EXPECT_EQ(testsupport::ui().boxes().size(), 1u);  // still only the first start's question
    // The language holds for the whole process; the second start changed it, and a fresh start in
    // another test expects C.
    runtime::setSystemLanguage("C");
    runtime::Collection rows;
    ASSERT_TRUE(TQ340_MAIN::globales().gobjBDEscritura->booRecuperarDatosSQL(
        "SELECT PERIODO, MOTIVO FROM DECLARACIONES ORDER BY IDENTIFICATIVO", rows));
    std::vector<std::string> motives;
    for (const runtime::Variant& row : rows) {
        std::string text;
        for (const runtime::Variant& value : *row.collectionPtr()) text += *value.stringPtr();
        motives.push_back(text);
    }
    EXPECT_EQ(motives, (std::vector<std::string>{"05D", "0AX", "3TV"}));
}

// Holds the network database of the work folder given in the environment
// exclusively until it is killed; run by the test below as another process.
TEST(StartupHelper, HoldsTheNetworkDatabase)
{
    // The variable carries the path and also switches the helper on. In a normal run it is absent
    // and the test is skipped, otherwise the endless loop below would hang the whole run.
    const char* path = std::getenv("OSTRELO_HOLD_DATABASE");
    if (!path) GTEST_SKIP() << "only run as the other process of a test";
    db::Database database;
    db::Error error;
    ASSERT_TRUE(database.open(path, {.exclusive = true}, error)) << error.description;
    // Written only after the exclusive open succeeded, so the file's existence tells the waiting
    // test that the database is held.
    std::ofstream(std::string(path) + ".held") << "held";
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST_F(Startup, NetworkDatabaseHeldExclusivelyByAnotherProgramBlocksTheStart)
{
    RecordingWindows first;
    ASSERT_TRUE(start(first, true));
    const std::string network = (fs::path(TQ340_MAIN::gstrCarpetaTrabajo()) / "TQ340N14.MDB").string();
    // The first start has created the network database; this process must let go of it before the
    // other one can open it exclusively.
    TQ340_MAIN::LiberarObjetosGlobales();
    TQ340_MAIN::LiberarGestorRed();

    ::setenv("OSTRELO_HOLD_DATABASE", network.c_str(), 1);
    // A child takes its environment when it starts, so the variable is set before and removed
    // right after, which keeps the helper switched off in this process.
    platform::Process holder;
    ASSERT_TRUE(holder.start(OSTRELO_TEST_BINARY, {"--gtest_filter=StartupHelper.HoldsTheNetworkDatabase"}));
    ::unsetenv("OSTRELO_HOLD_DATABASE");
    // Waits at most 200 times 50 ms, ten seconds, and stops as soon as the marker appears.
    for (int i = 0; i < 200 && !fs::exists(network + ".held"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(network + ".held"));

    testsupport::ui().answerMessage(platform::vb::OK);
    testsupport::ui().answerMessage(platform::vb::OK);
    RecordingWindows blocked;
    EXPECT_FALSE(TQ340_MAIN::Main(blocked));
    ::kill(holder.id(), SIGKILL);
    // The holder is ended before the ASSERT below, which on failure leaves the test and would skip
    // this.
    holder.wait();
    const auto& boxes = testsupport::ui().boxes();
    // Box 0 is the previous year's question of the first start; the blocked one adds 1 and 2.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].text, "El programa está bloqueado por otro usuario.");
    EXPECT_EQ(boxes[1].title, "Ardenako Kontseilua");
    EXPECT_EQ(boxes[2].text, "No se pudo iniciar correctamente la carga de la aplicación 'Declaración informativa sobre "
                             "oper. incluidas en los libros registro del IVA y otras oper.-2014'.");
    EXPECT_EQ(blocked.mainLanguage, "<none>");
    EXPECT_TRUE(blocked.closed);
    // The network step comes before the databases are opened, so a start refused there has no read
    // database.
    EXPECT_EQ(TQ340_MAIN::globales().gobjBDLectura, nullptr);
}

TEST(Shutdown, ReleasesTheGlobalsInTheirOrderAndTheNetworkObjectLast)
{
    std::vector<std::string> released;
    // The name is added by the deleter, when the last shared pointer lets go of the object, so the
    // list shows real destruction and not the reset of one variable. The deleter writes to
    // released, so the objects must be gone before the test ends.
    const auto logged = [&released]<class T>(const char* name, T* object) {
        return std::shared_ptr<T>(object, [&released, name](T* gone) {
            released.push_back(name);
            delete gone;
        });
    };
    TQ340_MAIN::ObjetosGlobales& g = TQ340_MAIN::globales();
    books::BookServices services;
    g.gobjGestorPantallas = logged("pantallas", new clsGestorPantallas);
    services.objetos = logged("objetos", new objects::clsgestorObjetos);
    services.conexiones = logged("conexiones", new data::clsGestorConexSQL);
    g.gobjBDLectura = logged("lectura", new data::clsInterfazAlmacDAO36);
    g.gobjBDEscritura = logged("escritura", new data::clsInterfazAlmacDAO36);
    services.listas = logged("listas", new runtime::Collection);
    g.gobjGestorValidar = logged("validar", new rules::clsGestorValidar340);
    // Two owners of one object: "validar" is logged once, after both have let go.
    services.validador = g.gobjGestorValidar;
    services.mensajes = logged("mensajes", new clsGestorMensajes);
    services.formatos = logged("formatos", new formats::clsProcesadorFicheros);
    g.gobjGestorErrores = logged("errores", new clsGestorErrores);
    g.gobjConversionBD = logged("conversion", new ClsConversionBD);
    services.recargos = logged("recargos", new books::clsControlTiposRecargo);
    g.gobjGestorRed = logged("red", new clsGestorRed);
    // The list windows hand the list control the same screen and message managers.
    lists::installListServices({g.gobjGestorPantallas, services.mensajes});
    // Moved, not copied: references left in services would keep the objects alive, and their names
    // would be missing from the list.
    books::installBookServices(std::move(services));

    TQ340_MAIN::LiberarObjetosGlobales();
    EXPECT_FALSE(lists::listServices().pantallas || lists::listServices().mensajes);
    // Twelve names without "red": the network object has a release of its own.
    EXPECT_EQ(released, (std::vector<std::string>{"pantallas", "objetos", "conexiones", "lectura", "escritura",
                                                  "listas", "validar", "mensajes", "formatos", "errores",
                                                  "conversion", "recargos"}));
    TQ340_MAIN::LiberarGestorRed();
    EXPECT_EQ(released.back(), "red");
    // Releasing what is not there does nothing.
    TQ340_MAIN::LiberarObjetosGlobales();
    TQ340_MAIN::LiberarGestorRed();
    EXPECT_EQ(released.size(), 13u);
}

}  // namespace
