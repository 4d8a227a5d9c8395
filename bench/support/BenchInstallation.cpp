/*
 * Turns the running process into a working installation of the program with its data in a
 * temporary folder, and reads the process's memory and CPU figures. The first call of get() runs
 * the constructor, which sets the environment, installs the user interface, loads the services
 * from the reference database, passes them to the program's globals, installs the validation
 * engine and connects the user database last. Code under test then reaches these objects through
 * the globals, not through Installation. A step whose check fails aborts the process.
 */
#include "BenchInstallation.h"

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/TQ340_MAIN.h"
#include "books/B_LISTAS.h"
#include "books/BookServices.h"
#include "books/clsControlTiposRecargo.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/clsProcesadorFicheros.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/BatchUserInterface.h"
#include "platform/UserInterface.h"
#include "rules/ValidationEngineInstall.h"
#include "rules/clsGestorValidar340.h"

namespace benchsupport {
namespace {

// Kept at namespace scope because the interface's callback captures nothing; being atomic, it can
// be raised on one thread while boxes() reads it on another.
std::atomic<std::int64_t> g_boxes{0};

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "benchmark set-up failed: %s\n", what);
    std::abort();
}

}  // namespace

// The name counts on the first call alone: the object is static, and later calls return it
// whatever name they pass.
Installation& Installation::get(const std::string& name)
{
    static Installation installation(name);
    return installation;
}

Installation::Installation(const std::string& name)
{
    namespace fs = std::filesystem;
    // The process id gives two simultaneous runs of one benchmark separate folders, so neither
    // deletes the other's files.
    m_folder = (fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))).string();
    fs::create_directories(booksFolder());
    // The final 1 overwrites values inherited from the shell, which would otherwise point the run
    // at another installation.
    setenv("OSTRELO_PROGRAM_DIR", OSTRELO_PROGRAM_BUILD_DIR, 1);
    setenv("OSTRELO_INSTALL_DIR", m_folder.c_str(), 1);
    setenv("OSTRELO_TEMP_DIR", m_folder.c_str(), 1);
    platform::installUserInterface(
        std::make_unique<platform::BatchUserInterface>([](const std::string&) { ++g_boxes; }));

    const std::string reference = programFile("TQ340R14.MDB");
    auto storage = std::make_shared<data::clsInterfazAlmacDAO36>();
    if (!storage->booConectar(reference, false, true, 2014)) fail("reference database");
    books::BookServices services;
    services.objetos = std::make_shared<objects::clsgestorObjetos>();
    services.conexiones = std::make_shared<data::clsGestorConexSQL>();
    services.mensajes = std::make_shared<clsGestorMensajes>();
    services.formatos = std::make_shared<formats::clsProcesadorFicheros>();
    services.recargos = std::make_shared<books::clsControlTiposRecargo>();
    services.listas = runtime::Collection::create();
    // The chain stops at the first load that fails, and all six share one message.
    if (!services.objetos->booCargarGestorObjetos(storage->Dtb.get(), "OBJETOS") ||
        !services.conexiones->booCargarConexiones(runtime::Variant(storage)) ||
        !services.mensajes->booInicializar(reference, "CLS", "LISTADOS", 2014) ||
        !services.formatos->booFormatos_Cargar(storage->Dtb.get(), "WV_FORMATO_ENTRADA") ||
        !services.recargos->booCargarRelaciones(*storage->Dtb) ||
        !B_LISTAS::booCargarListas(*storage, *services.listas))
        fail("reference services");
    services.carpetaTrabajo = m_folder;
    auto& g = TQ340_MAIN::globales();
    // This shared pointer is what reference() dereferences once the constructor's own copy is
    // gone.
    g.gobjBDLectura = storage;
    books::installBookServices(std::move(services));
    g.gobjGestorValidar = rules::installValidationEngine();
    g.gobjGestorErrores = clsGestorErrores::forProgramTables(reference);
    if (!g.gobjGestorValidar || !g.gobjGestorErrores->booInicializar(2014)) fail("validation");

    const std::string user = m_folder + "/TQ340W14.MDB";
    // Writes go to this copy, so the template in the build folder is the same for the next run.
    fs::copy_file(programFile("TQ340W14VB.MDB"), user, fs::copy_options::overwrite_existing);
    g.gobjBDEscritura = std::make_shared<data::clsInterfazAlmacDAO36>();
    if (!g.gobjBDEscritura->booConectar(user, false, false, 2014)) fail("user database");
}

data::clsInterfazAlmacDAO36& Installation::reference() const { return *TQ340_MAIN::globales().gobjBDLectura; }

Installation::~Installation()
{
    // Give up the user database before deleting the folder that holds its file. The removal takes
    // an error code because an exception leaving a destructor would end the process.
    auto& g = TQ340_MAIN::globales();
    g.gobjBDEscritura.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::string Installation::programFile(const std::string& name) const
{
    return std::string(OSTRELO_PROGRAM_BUILD_DIR) + "/" + name;
}

std::int64_t Installation::boxes() const { return g_boxes.load(); }

void Installation::keep(const std::string& path, const std::string& name) const
{
    const char* folder = std::getenv("OSTRELO_BENCH_KEEP");
    // Unset and empty both mean that nothing is kept. Errors in the copy are dropped as well, so
    // keeping an output cannot stop a benchmark.
    if (!folder || !*folder) return;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::filesystem::copy_file(path, std::filesystem::path(folder) / name,
                               std::filesystem::copy_options::overwrite_existing, ignored);
}

double peakMegabytes()
{
    // Linux gives ru_maxrss in kilobytes: 51200 comes out as 50.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

namespace {

double cpuSecondsOf(int who)
{
    // Whole seconds and microseconds are added apart: 1.7 s of user and 0.6 s of system time give
    // 1 + 1300000 / 1e6 = 2.3.
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

double cpuSeconds() { return cpuSecondsOf(RUSAGE_SELF); }

double childrenCpuSeconds() { return cpuSecondsOf(RUSAGE_CHILDREN); }

}  // namespace benchsupport
