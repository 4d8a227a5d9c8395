// The system's MD5 of a 200 MB file beside md5sum of the same bytes: the
// digest must run at 0.8 of md5sum's rate or better and stay under 8 MB of
// memory (it reads in pieces and never holds the file). Run by hand, in a
// Release build: bench_md5 [folder for the scratch file].
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "packed/clsMD5.h"

namespace {

constexpr std::size_t kSize = 200u << 20;

std::string g_file;

// 200 MB of record-like text, written a megabyte at a time.
void writeFile(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    std::string piece;
    std::uint32_t x = 12345;
    while (piece.size() < (1u << 20)) {
        x = x * 1103515245u + 12345u;
        piece += "1340B12345678Z2014 " + std::to_string(x % 1000000) + " REGISTRO DEL LIBRO DE FACTURAS\r\n";
    }
    piece.resize(1u << 20);
    for (std::size_t written = 0; written < kSize; written += piece.size()) out.write(piece.data(), piece.size());
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void SystemMd5Of200MB(benchmark::State& state)
{
    clsMD5 md5;
    const long before = peakKilobytes();
    for (auto _ : state) benchmark::DoNotOptimize(md5.DigestFileToHexStr(g_file));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
    state.counters["peak_growth_MB"] = static_cast<double>(peakKilobytes() - before) / 1024.0;
    state.counters["peak_MB"] = static_cast<double>(peakKilobytes()) / 1024.0;
}
BENCHMARK(SystemMd5Of200MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void Md5sumOf200MB(benchmark::State& state)
{
    const std::string command = "md5sum '" + g_file + "' > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("md5sum failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}
BENCHMARK(Md5sumOf200MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::filesystem::path folder = argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
    g_file = (folder / "bench_md5.dat").string();
    writeFile(g_file);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove(g_file);
    return 0;
}
