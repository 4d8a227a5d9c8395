// What the benchmarks that need no scratch installation share: a folder of
// their own under the system's temporary folder, removed when the program
// ends, and the process's peak memory as a counter.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace benchsupport {

inline std::string scratchFolder(const std::string& name)
{
    static const std::string path = [&] {
        const auto dir = std::filesystem::temp_directory_path() / ("ostrelo_bench_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir.string();
    }();
    static const struct Remover {
        ~Remover()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } remover;
    return path;
}

// Counter peak_MB: the peak resident memory of the process so far.
inline void reportPeak(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace benchsupport
