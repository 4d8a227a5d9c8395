// A return filed as the books window's filing button files it: its official
// file generated (read, validate, build, write), then handed over to the
// print module (parameter file, the real VEXDIR/Prelmo started and waited
// for: its validation, the support file and the forms in one PDF on paper,
// the internet file and its sheet online), timed from the hand-over's call to
// the end of the print module, in one run. Every filing is checked for its
// outputs: a filing stopped by a finding would measure nothing.
//
// module_peak_MB is the print module's own peak in each case, peak_MB this
// process's (it holds the book and generates the official file):
//   bench_filing --benchmark_filter=Paper/50000 --benchmark_counters_tabular=true
// The 1,000,000-record case needs about 4 GB of temporary disk.
// OSTRELO_BENCH_PRINT_MODULE names another build's Prelmo to file with, and
// OSTRELO_BENCH_KEEP a folder that keeps each case's outputs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "AcceptingWindows.h"
#include "BenchInstallation.h"
#include "IssuedBook.h"
#include "OfficialFileWriter.h"
#include "app/TQ340_MAIN.h"
#include "books/clsLibroFacturas.h"
#include "filing/FilingWindows.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "returns/clsDeclaracion340.h"
#include "returns/clsPresentacion340.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using benchsupport::AcceptingWindows;

struct Setup {
    benchsupport::Installation& installation = benchsupport::Installation::get("bench_filing");
    AcceptingWindows* windows = nullptr;
    Setup()
    {
        // The print options and the module's own settings stay in the scratch tree.
        setenv("OSTRELO_SETTINGS_DIR", (installation.folder() + "/Ajustes").c_str(), 1);
        fs::create_directories(installation.folder() + "/Ajustes");
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        auto owned = std::make_unique<AcceptingWindows>();
        windows = owned.get();
        filing::installFilingWindows(std::move(owned));
    }
};

Setup& setup()
{
    static Setup s;
    return s;
}

// Made once per size: a large book costs more to fill than to file.
benchsupport::IssuedBook& book(int records)
{
    static std::map<int, std::unique_ptr<benchsupport::IssuedBook>> books;
    auto& slot = books[records];
    if (!slot) {
        books.clear();  // one book file on disk at a time
        auto& made = books[records];
        made = std::make_unique<benchsupport::IssuedBook>(setup().installation.booksFolder(), records);
        return *made;
    }
    return *slot;
}

std::string inInstallation(const std::string& name) { return setup().installation.folder() + "/" + name; }

// What a previous filing left in the installation folder.
void clearOutputs()
{
    std::error_code ignored;
    for (const char* folder : {"Soportes", "Nubaro", "Inprimaketak", "Generados"})
        fs::remove_all(inInstallation(folder), ignored);
    for (const char* file : {"XUQDAT.TXT", "XUQERR.TXT", "XUQPAR.TXT"}) fs::remove(inInstallation(file), ignored);
}

std::string head(const std::string& path, std::size_t bytes)
{
    std::ifstream in(path, std::ios::binary);
    std::string text(bytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(bytes));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// The support file is the official file as the print module marks it (the
// declarant's support key and seal, the country of each counterpart): the
// same records, each beginning alike.
bool sameRecords(const std::string& support, const std::string& official)
{
    constexpr std::size_t kRecord = 502, kKey = 17;  // type, model, year, declarant
    std::error_code error;
    if (fs::file_size(support, error) != fs::file_size(official, error) || error) return false;
    std::ifstream x(support, std::ios::binary), y(official, std::ios::binary);
    std::string rx(kRecord, '\0'), ry(kRecord, '\0');
    while (x.read(rx.data(), kRecord) && y.read(ry.data(), kRecord))
        if (rx.compare(0, kKey, ry, 0, kKey) != 0 || rx.compare(kRecord - 2, 2, "\r\n") != 0) return false;
    return x.eof() && x.gcount() == 0;
}

// The only file of a folder, or "".
std::string onlyFile(const std::string& folder)
{
    std::error_code error;
    std::string found;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        found = entry.path().string();
        ++count;
    }
    return count == 1 ? found : std::string();
}

// What is wrong with the outputs of a filing, or "".
std::string checkOutputs(bool paper)
{
    const AcceptingWindows& windows = *setup().windows;
    if (windows.shownLog) return "the log of the filing holds grave findings";
    if (returns::clsPresentacion340::RevisarRegistro(inInstallation("XUQERR.TXT")) !=
        returns::clsPresentacion340::Registro::Limpio)
        return "the log of the filing is not clean";
    if (head(windows.pdf, 5) != "%PDF-") return "no PDF at " + windows.pdf;
    if (paper) {
        // The support file is the official file, which the hand-over keeps as XUQDAT.TXT.
        const std::string support = onlyFile(inInstallation("Soportes"));
        if (support.empty()) return "no support file";
        if (!sameRecords(support, inInstallation("XUQDAT.TXT")))
            return "the support file does not hold the official file's records";
    } else if (head(windows.internet, 2) != "PK") {
        return "no internet file at " + windows.internet;
    }
    return {};
}

// With OSTRELO_BENCH_KEEP set, the outputs of the last filing of each case
// are kept there, to compare two builds' outputs byte for byte.
void keepOutputs(bool paper, int records)
{
    const auto& installation = setup().installation;
    const std::string tag = std::string(paper ? "paper" : "online") + "." + std::to_string(records);
    installation.keep(inInstallation("XUQDAT.TXT"), tag + ".official");
    installation.keep(inInstallation("XUQERR.TXT"), tag + ".log");
    installation.keep(setup().windows->pdf, tag + ".pdf");
    if (paper) installation.keep(onlyFile(inInstallation("Soportes")), tag + ".support");
    else installation.keep(setup().windows->internet, tag + ".internet");
}

// The peak resident memory of the print module while it runs, from its own
// /proc/<pid>/status (VmHWM), looked at every 20 ms by a thread of ours. The
// rusage of a waited-for child cannot give it: a child started by
// posix_spawn runs in this process's memory until it starts its program, so
// its peak counts this process's own.
class PrintModulePeak {
public:
    PrintModulePeak() : m_watcher([this] { watch(); }) {}
    ~PrintModulePeak()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_watcher.join();
    }
    // In megabytes: the largest peak of a child seen since the start.
    double megabytes() const { return static_cast<double>(m_peakKilobytes.load()) / 1024.0; }

private:
    void watch()
    {
        std::error_code error;
        const fs::path self = fs::read_symlink("/proc/self/exe", error);
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stop; }))
            for (const auto& task : fs::directory_iterator("/proc/self/task", error)) {
                std::ifstream children(task.path() / "children");
                for (long pid = 0; children >> pid;) {
                    const std::string proc = "/proc/" + std::to_string(pid);
                    // Until it starts its program, a child is this process's memory.
                    if (fs::read_symlink(proc + "/exe", error) == self || error) continue;
                    std::ifstream status(proc + "/status");
                    std::string line;
                    while (std::getline(status, line))
                        if (line.rfind("VmHWM:", 0) == 0) {
                            const long kilobytes = std::atol(line.c_str() + 6);
                            if (kilobytes > m_peakKilobytes.load()) m_peakKilobytes = kilobytes;
                        }
                }
            }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::atomic<long> m_peakKilobytes{0};
    std::thread m_watcher;
};

void fileReturn(benchmark::State& state, bool paper)
{
    // The records of the file: the declarant's and its invoices'.
    const int records = static_cast<int>(state.range(0));
    benchsupport::IssuedBook& issued = book(records - 1);
    const std::string official = inInstallation("XUQ340.TMP");
    double generation = 0, filing = 0, generationCpu = 0, filingCpu = 0, modulePeak = 0;
    std::int32_t graves = 0;
    for (auto _ : state) {
        clearOutputs();
        setup().windows->shownLog = false;
        auto list = TQ340_MAIN::globales().gobjGestorErrores->objCrearListaErrores();
        list->lngNumMax_Errores(250);
        list->lngNumMax_Avisos(250);

        auto start = Clock::now();
        double cpu = benchsupport::cpuSeconds();
        returns::clsDeclaracion340 generator;
        if (!generator.booGenerarFicheroDeclaracion(*issued.book->Dtb(), *issued.data, official, *list)) {
            state.SkipWithError("the official file was not generated");
            return;
        }
        generation = std::chrono::duration<double>(Clock::now() - start).count();
        generationCpu = benchsupport::cpuSeconds() - cpu;
        graves = list->lng_NumErroresGraves_Rapida();

        returns::clsPresentacion340::Solicitud request;
        request.strFicheroDatos = official;
        request.strIdentificativo = benchsupport::IssuedBook::kIdentificativo;
        request.strTipo = paper ? "P" : "I";
        request.lngEjercicio = 2014;
        request.strPeriodo = benchsupport::IssuedBook::kPeriodo;
        request.strNif = benchsupport::kDeclarantNif;
        request.strMotivo = benchsupport::IssuedBook::kMotivo;
        returns::clsPresentacion340 handOver;
        // Another build's print module, to compare two in one run.
        if (const char* other = std::getenv("OSTRELO_BENCH_PRINT_MODULE"); other && *other)
            handOver.strModuloImpresion = other;
        start = Clock::now();
        cpu = benchsupport::cpuSeconds() + benchsupport::childrenCpuSeconds();
        bool filed = false;
        {
            PrintModulePeak watched;
            filed = handOver.booRealizarPresentacion(request);
            modulePeak = std::max(modulePeak, watched.megabytes());
        }
        filing = std::chrono::duration<double>(Clock::now() - start).count();
        filingCpu = benchsupport::cpuSeconds() + benchsupport::childrenCpuSeconds() - cpu;
        state.SetIterationTime(filing);

        const std::string wrong = filed ? checkOutputs(paper) : std::string("the filing failed");
        keepOutputs(paper, records);
        if (!wrong.empty()) {
            state.SkipWithError(wrong.c_str());
            return;
        }
    }
    clearOutputs();
    state.counters["records"] = records;
    state.counters["graves"] = graves;
    state.counters["generation_s"] = generation;
    state.counters["filing_s"] = filing;
    state.counters["generation_cpu_s"] = generationCpu;
    state.counters["filing_cpu_s"] = filingCpu;
    state.counters["ratio"] = filing / generation;
    state.counters["module_peak_MB"] = modulePeak;
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
}

void BM_FilingOnPaper(benchmark::State& state) { fileReturn(state, true); }
void BM_FilingOnline(benchmark::State& state) { fileReturn(state, false); }

}  // namespace

// The online limit (50,000 records, the declarant's one of them) on each route
// (goal: ratio at most 3), then the large return on paper (at most 4); the
// print module under 300 MB throughout. A return of its declarant and one
// invoice gives the fixed part of a filing (start-up, reference data, forms).
BENCHMARK(BM_FilingOnPaper)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FilingOnline)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FilingOnPaper)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FilingOnline)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FilingOnPaper)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
