// An official file loaded into the viewer's tree (every line read, its
// format found and checked, its node kept as a line position and its
// naming value), beside a raw read of the same file's lines, in one run.
// Run one record count per process to see the tree's peak memory
// (--benchmark_filter=/1000000).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchInstallation.h"
#include "OfficialFileWriter.h"
#include "viewer/ArbolVisor.h"
#include "viewer/clsVisor.h"

namespace {

namespace fs = std::filesystem;

benchsupport::Installation& installation() { return benchsupport::Installation::get("bench_viewer"); }

std::string officialFile(std::int64_t records)
{
    const std::string path = installation().folder() + "/M340_" + std::to_string(records) + ".340";
    if (!fs::exists(path) && !benchsupport::writeOfficialFile(path, records)) std::abort();
    return path;
}

viewer::clsVisor& visor()
{
    static viewer::clsVisor* shown = [] {
        auto* v = new viewer::clsVisor;
        v->strBDL = installation().programFile("TQ340R14.MDB");
        v->strTablaFormatoEntrada = "WV_FORMATO_ENTRADA";
        v->strMascaraFicDisquete = "*.340";
        v->strMascaraFicInternet = "*.zip";
        if (!v->booInicializar()) std::abort();
        return v;
    }();
    return *shown;
}

void BM_RawLineRead(benchmark::State& state)
{
    const std::string path = officialFile(state.range(0));
    std::int64_t lines = 0;
    for (auto _ : state) {
        std::ifstream file(path, std::ios::binary);
        std::string line;
        lines = 0;
        while (std::getline(file, line)) ++lines;
        benchmark::DoNotOptimize(lines);
    }
    // The lines of one pass, over the time of one pass: every iteration reads the whole file.
    state.counters["records_per_s"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LoadViewerTree(benchmark::State& state)
{
    const std::string path = officialFile(state.range(0));
    visor();
    std::size_t nodes = 0;
    for (auto _ : state) {
        viewer::ArbolVisor tree;
        const viewer::ResultadoCarga result = viewer::CargarArbolVisor(visor(), path, false, tree, {});
        if (!result.booCorrecto) state.SkipWithError("the load failed");
        nodes = tree.nodos.size();
        state.PauseTiming();
        state.counters["peak_MB"] = benchsupport::peakMegabytes();
        tree.Vaciar();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["records_per_s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_RawLineRead)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadViewerTree)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
