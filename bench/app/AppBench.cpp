// The program's start to its main window, offscreen, beside a bare Qt
// program that opens one main window, in the same run: as whole processes
// (each started and waited for, so loading the program and its libraries
// counts), and inside this process (each builds its application object, so
// only the program's own work counts); and the start-up sequence without its
// windows, to tell loading from showing. The program's start reads an
// existing installation (its first run is done before the timing), opens its
// databases, loads every manager and shows the main window with its menus.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BareWindow.h"
#include "CloseAll.h"
#include "app/StartupSequence.h"
#include "app/TQ340_MAIN.h"
#include "app/ui/Mdi.h"
#include "app/ui/OstreloMain.h"
#include "platform/UserInterface.h"

namespace {

char programName[] = "Ostrelo";
char* arguments[] = {programName, nullptr};

extern "C" char** environ;

// Starts the program and waits for its end; a start that fails ends the run
// with the program's name.
void runProcess(benchmark::State& state, const char* program)
{
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t child = 0;
    int status = 0;
    if (::posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0 ||
        ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        state.SkipWithError(program);
}

void BM_BareQtProgram(benchmark::State& state)
{
    for (auto _ : state) runProcess(state, BARE_PROGRAM);
}
BENCHMARK(BM_BareQtProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_OstreloProgramToMainWindow(benchmark::State& state)
{
    for (auto _ : state) runProcess(state, START_ONCE_PROGRAM);
}
BENCHMARK(BM_OstreloProgramToMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_BareQtMainWindow(benchmark::State& state)
{
    for (auto _ : state) runBareWindow(1, arguments);
}
BENCHMARK(BM_BareQtMainWindow)->Unit(benchmark::kMillisecond);

void BM_OstreloStartToMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        const int code = runOstrelo(1, arguments, closeAll, false);
        if (code != 0) state.SkipWithError("the start failed");
    }
}
BENCHMARK(BM_OstreloStartToMainWindow)->Unit(benchmark::kMillisecond);

// The sequence alone, its windows left out: what the loading of the
// databases and managers costs of the start above.
class NoWindows : public app::StartupWindows {
public:
    bool booMostrarInicio(const std::string&, const std::string&) override { return false; }
    void Progreso(const std::string&) override {}
    void CerrarInicio() override {}
    void AbrirPrincipal(const std::string&) override {}
    // The update check comes after the window, out of the start measured.
    void ComprobarTrasAbrir(std::function<void()>) override {}
    void AvisarNuevaVersion(const std::string&) override {}
};

void BM_StartupSequenceWithoutWindows(benchmark::State& state)
{
    for (auto _ : state) {
        NoWindows windows;
        if (!TQ340_MAIN::Main(windows)) state.SkipWithError("the start failed");
        TQ340_MAIN::LiberarObjetosGlobales();
        TQ340_MAIN::LiberarGestorRed();
    }
}
BENCHMARK(BM_StartupSequenceWithoutWindows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("ostrelo_bench_" + std::to_string(::getpid()));
    for (const char* folder : {"install", "settings", "temp"}) fs::create_directories(root / folder);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("OSTRELO_PROGRAM_DIR", OSTRELO_PROGRAM_BUILD_DIR, 1);
    ::setenv("OSTRELO_INSTALL_DIR", (root / "install").c_str(), 1);
    ::setenv("OSTRELO_SETTINGS_DIR", (root / "settings").c_str(), 1);
    ::setenv("OSTRELO_TEMP_DIR", (root / "temp").c_str(), 1);
    // The first run settles the installation; the batch boxes answer its
    // questions with their defaults and write them to the log.
    runOstrelo(1, arguments, closeAll, false);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(root);
    return 0;
}
