// The print module's run over a data file of 1,000,000 book records, with
// the stand-in validator and outputs, beside a loop that reads the same lines
// and splits each with the format engine (booFTO_MAO), in one run. Run by
// hand:
//   bench_prelmo --benchmark_counters_tabular=true
#include "BenchInstallation.h"
#include "OfficialFileWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "formats/clsProcesadorFicheros.h"
#include "platform/db/Database.h"
#include "prelmo/Interfaces.h"
#include "prelmo/StandInFactories.h"
#include "prelmo/clsMain.h"
#include "printservices/PrintServiceWindows.h"
#include "runtime/Collection.h"

namespace {

constexpr int kRecords = 1000000;

class SilentProgress final : public printservices::ProgressSink {
public:
    void strProcesoEnCurso(const std::string&) override {}
    void strProcesoGeneral(const std::string&) override {}
    void curProgreso(runtime::Currency) override {}
};

benchsupport::Installation& installation()
{
    return benchsupport::Installation::get("prelmo");
}

const std::string& dataFile()
{
    static const std::string path = [] {
        const std::string file = installation().folder() + "/datos.txt";
        if (!benchsupport::writeOfficialFile(file, kRecords)) return std::string();
        return file;
    }();
    return path;
}

db::Database& reference()
{
    static db::Database database = [] {
        db::Database d;
        db::Error error;
        d.open(installation().programFile("TQ340R14.MDB"), {.readOnly = true}, error);
        return d;
    }();
    return database;
}

// The format of a line as the driver chooses it: the declarant's, or the
// book's by its key in column 99.
const char* formatOf(const std::string& line)
{
    if (line.empty() || line[0] != '2' || line.size() < 99) return "1";
    switch (line[98]) {
    case 'R': case 'S': return "3";
    case 'I': case 'J': return "4";
    case 'U': return "5";
    default: return "2";
    }
}

void BM_SplitDataFile(benchmark::State& state)
{
    formats::clsProcesadorFicheros processor;
    processor.booFormatos_Cargar(&reference(), "WV_FORMATO_ENTRADA");
    const std::string& file = dataFile();
    std::int64_t lines = 0;
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        runtime::Collection mao;
        lines = 0;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::string format = formatOf(line);
            benchmark::DoNotOptimize(processor.booFTO_MAO(line, mao, format));
            ++lines;
        }
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
}

void BM_RunOverDataFile(benchmark::State& state)
{
    const std::string& file = dataFile();
    const std::string parameters = installation().folder() + "/PARAM.INI";
    const std::string log = installation().folder() + "/ERRORES.TXT";
    {
        std::ofstream out(parameters, std::ios::binary | std::ios::trunc);
        out << "[Parametros]\r\nFICHERODATOS=" << file << "\r\nFICHEROERRORES=" << log << "\r\nIDIOMA=C\r\n";
    }
    // The work folder of the run's copies, as the program makes it.
    const std::string folder = installation().folder() + "/VEXDIR";
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        SilentProgress progress;
        prelmo::clsMain run(prelmotest::factoriasQueAceptan(), &reference(), folder, parameters);
        benchmark::DoNotOptimize(run.booRealizarDeclaraciones(progress));
    }
    state.SetItemsProcessed(state.iterations() * (kRecords + 1));
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
    state.counters["boxes"] = static_cast<double>(installation().boxes());
}

}  // namespace

// The driver first, so that its peak is its own.
BENCHMARK(BM_RunOverDataFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SplitDataFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
