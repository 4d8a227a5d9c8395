// The copy of a support file of 1,000,000 records (502 MB) by the output-file
// copier beside a plain read/write loop of the same bytes, and the H-mark
// count of that data file beside a plain line count. Run by hand:
//   bench_printservices --benchmark_counters_tabular=true
#include "BenchInstallation.h"
#include "printservices/clsFicherosSalida.h"
#include "printservices/clsInspectorFicheros.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr int kRecords = 1000000;

// The data file: a declarant record and book records of 500 characters, CR LF.
const std::string& dataFile()
{
    static const std::string path = [] {
        const std::string file = benchsupport::Installation::get("printservices").folder() + "/datos.txt";
        std::ofstream out(file, std::ios::binary);
        std::string record = "1340" + std::string(496, ' ') + "\r\n";
        out << record;
        record = "2340" + std::string(496, 'b') + "\r\n";
        for (int n = 1; n < kRecords; ++n) out << record;
        return file;
    }();
    return path;
}

void BM_CopierCopy(benchmark::State& state)
{
    const std::string folder = benchsupport::Installation::get("printservices").folder() + "/entrega";
    fs::create_directories(folder);
    for (auto _ : state) {
        // The copier deletes the file it copied: give it a link of its own.
        state.PauseTiming();
        const std::string assembled = folder + "/../montado.tmp";
        fs::remove(assembled);
        fs::create_hard_link(dataFile(), assembled);
        state.ResumeTiming();
        printservices::clsFicherosSalida copier;
        copier.strFicheroDisco = assembled;
        copier.strFicheroSalida = "SOPORTE";
        benchmark::DoNotOptimize(copier.booMostrar(folder, nullptr, false));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(dataFile())));
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
}

void BM_PlainCopy(benchmark::State& state)
{
    const std::string target = benchsupport::Installation::get("printservices").folder() + "/plain.txt";
    const std::unique_ptr<char[]> buffer(new char[1 << 20]);
    for (auto _ : state) {
        const int in = ::open(dataFile().c_str(), O_RDONLY);
        const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ssize_t got;
        while ((got = ::read(in, buffer.get(), 1 << 20)) > 0) benchmark::DoNotOptimize(::write(out, buffer.get(), got));
        ::fsync(out);
        ::close(out);
        ::close(in);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(dataFile())));
}

void BM_MarcaH(benchmark::State& state)
{
    for (auto _ : state) {
        printservices::clsInspectorFicheros inspector;
        // The largest limit reads the whole file.
        benchmark::DoNotOptimize(inspector.booCalculoGeneral_MarcaH(dataFile(), kRecords));
        state.counters["records"] = inspector.lngRegistrosProcesados();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(dataFile())));
}

void BM_PlainLineCount(benchmark::State& state)
{
    const std::unique_ptr<char[]> buffer(new char[1 << 20]);
    for (auto _ : state) {
        const int in = ::open(dataFile().c_str(), O_RDONLY);
        std::int64_t lines = 0;
        ssize_t got;
        while ((got = ::read(in, buffer.get(), 1 << 20)) > 0)
            for (const char* at = buffer.get(); (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(buffer.get() + got - at)))); ++at)
                ++lines;
        ::close(in);
        state.counters["records"] = static_cast<double>(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(dataFile())));
}

}  // namespace

BENCHMARK(BM_CopierCopy)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MarcaH)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainLineCount)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
