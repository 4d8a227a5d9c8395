// Save and restore of a 200 MB user database through the backup manager
// beside zlib's deflate and inflate (default level) of the same file, file to
// file, a piece at a time: each must run at 0.4 of zlib's rate or better, in
// under 64 MB of memory. One run each; run by hand, in a Release build.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backup/VentanasCopia.h"
#include "backup/clsGestorCopiaSeguridad.h"

namespace fs = std::filesystem;

namespace {

// 209,715,200 bytes: 51,200 database pages of 4,096 bytes, or 3,200 pieces of kPiece (65,536
// bytes) in the zlib loops. Both divide it evenly, so the last page and the last piece are full
// ones.
constexpr std::size_t kSize = 200u << 20;
constexpr std::size_t kPiece = 1u << 16;

// Answers the save and the open question with the same path and no user present, so the file that
// Save200MB writes is the one that Restore200MB opens. archive must be set before either question
// is asked.
struct Windows : backup::VentanasCopia {
    std::string archive;
    bool booElegirArchivo(const std::string&, const std::string&, const std::vector<backup::FiltroArchivo>&,
                          std::string& path) override
    {
        path = archive;
        return true;
    }
    bool booGuardarArchivo(const std::string&, const std::string&, const std::string&, std::string& path) override
    {
        path = archive;
        return true;
    }
};

struct Scratch {
    fs::path root;
    fs::path work;
    fs::path database;
    fs::path archive;
    Windows* windows = nullptr;
    // Makes the folders, sets the environment, writes the database and installs the answers to the
    // file questions, so that a benchmark can create a manager as soon as scratch() returns.
    Scratch()
    {
        // mkdtemp writes the final name over the six X, so the pattern has to be a writable array
        // and not a literal.
        char pattern[] = "/tmp/bench_backup_XXXXXX";
        root = mkdtemp(pattern);
        work = root / "trabajo";
        fs::create_directories(work);
        fs::create_directories(root / "tmp");
        setenv("OSTRELO_TEMP_DIR", (root / "tmp").c_str(), 1);
        setenv("OSTRELO_INSTALL_DIR", root.c_str(), 1);
        database = work / "TQ340W14.MDB";
        archive = root / "copia.XUQ";
        // 200 MB of database pages: declarant and record rows between zeros.
        std::ofstream out(database, std::ios::binary);
        // A page holds 1,000 zero bytes, 3,000 bytes of rows and 96 more zeros. The rows stop at
        // the first length of 3,000 or more and are cut to 3,000, so replace keeps the page at
        // 4,096 bytes.
        std::string page(4096, '\0');
        // A xorshift generator with a fixed seed, so that each run works on the same data. The
        // seed must not be zero: shifts and xors of zero give zero for ever.
        std::uint32_t x = 2463534242u;
        for (std::size_t written = 0; written < kSize; written += page.size()) {
            std::string rows;
            while (rows.size() < 3000) {
                x ^= x << 13;
                x ^= x >> 17;
                x ^= x << 5;
                rows += "B48123459" + std::to_string(x % 100000000u) + "CONTRIBUYENTE " + std::to_string(x % 977) +
                        "2014" + std::to_string(x % 21000) + ",00";
            }
            page.replace(1000, 3000, rows.substr(0, 3000));
            out.write(page.data(), static_cast<std::streamsize>(page.size()));
        }
        // The plain pointer is taken before the move, because installed is empty once ownership
        // has passed to the backup module.
        auto installed = std::make_unique<Windows>();
        windows = installed.get();
        windows->archive = archive.string();
        backup::installVentanasCopia(std::move(installed));
    }
    ~Scratch() { fs::remove_all(root); }
};

// Built at the first call, by whichever benchmark runs first and ahead of its timed loop, then
// shared by the rest. The folder goes when the process ends.
Scratch& scratch()
{
    static Scratch made;
    return made;
}

// ru_maxrss is the highest value the process has reached, in kilobytes on Linux, and it does not
// fall. The difference of two readings is how far a benchmark raised that peak; one that stays
// under an earlier peak shows 0.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void Save200MB(benchmark::State& state)
{
    Scratch& s = scratch();
    const long before = peakKilobytes();
    for (auto _ : state) {
        // Without an old archive in the way, the size read below for ratio belongs to this save. A
        // ratio of 0.25 would be a 50 MB archive.
        fs::remove(s.archive);
        clsGestorCopiaSeguridad gestor;
        gestor.strCarpetaTrabajo = s.work.string();
        gestor.strClave = "TQ340 2014";
        gestor.booAgregarFichero("", "TQ340W14.MDB");
        std::string path;
        bool cancelled = false;
        if (!gestor.booSalvar(path, cancelled)) state.SkipWithError("save failed");
        state.counters["ratio"] = static_cast<double>(fs::file_size(s.archive)) / kSize;
    }
    state.counters["peak_growth_MB"] = static_cast<double>(peakKilobytes() - before) / 1024.0;
    // The rate counts uncompressed bytes in all four benchmarks, which is what makes their figures
    // comparable.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}
BENCHMARK(Save200MB)->Unit(benchmark::kMillisecond)->Iterations(1);

// Needs the archive left by Save200MB, so it is registered after it and cannot be run alone with a
// filter.
void Restore200MB(benchmark::State& state)
{
    Scratch& s = scratch();
    const long before = peakKilobytes();
    for (auto _ : state) {
        clsGestorCopiaSeguridad gestor;
        gestor.strCarpetaTrabajo = s.work.string();
        gestor.strClave = "TQ340 2014";
        bool cancelled = false;
        if (!gestor.booRestaurar(cancelled, false)) state.SkipWithError("restore failed");
        fs::remove_all(s.work / "_bak");
    }
    state.counters["peak_growth_MB"] = static_cast<double>(peakKilobytes() - before) / 1024.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}
BENCHMARK(Restore200MB)->Unit(benchmark::kMillisecond)->Iterations(1);

// zlib from file to file, a piece at a time.
void Deflate200MB(benchmark::State& state)
{
    Scratch& s = scratch();
    std::vector<unsigned char> in(kPiece), out(kPiece);
    for (auto _ : state) {
        std::FILE* source = std::fopen(s.database.c_str(), "rb");
        std::FILE* target = std::fopen((s.root / "zlib.z").c_str(), "wb");
        z_stream z{};
        deflateInit(&z, Z_DEFAULT_COMPRESSION);
        int flush = Z_NO_FLUSH;
        do {
            z.avail_in = static_cast<uInt>(std::fread(in.data(), 1, in.size(), source));
            z.next_in = in.data();
            // feof turns true only once a read comes up short. With 3,200 full pieces, the 3,201st
            // read returns 0 bytes, and that empty piece carries Z_FINISH, which makes deflate
            // write the end of the stream.
            flush = std::feof(source) ? Z_FINISH : Z_NO_FLUSH;
            // A full output buffer (avail_out at 0) means deflate may hold more, so it is called
            // again with the buffer emptied. Space left over means that the input piece is used up
            // and the next can be read.
            do {
                z.next_out = out.data();
                z.avail_out = static_cast<uInt>(out.size());
                deflate(&z, flush);
                std::fwrite(out.data(), 1, out.size() - z.avail_out, target);
            } while (z.avail_out == 0);
        } while (flush != Z_FINISH);
        deflateEnd(&z);
        std::fclose(source);
        std::fclose(target);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}
BENCHMARK(Deflate200MB)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reads the zlib.z that Deflate200MB wrote, so that one has to run before it in the same process.
void Inflate200MB(benchmark::State& state)
{
    Scratch& s = scratch();
    std::vector<unsigned char> in(kPiece), out(kPiece);
    for (auto _ : state) {
        std::FILE* source = std::fopen((s.root / "zlib.z").c_str(), "rb");
        std::FILE* target = std::fopen((s.root / "zlib.out").c_str(), "wb");
        z_stream z{};
        inflateInit(&z);
        int result = Z_OK;
        // inflate reports Z_STREAM_END at the end of the compressed data, which ends both loops.
        while (result == Z_OK) {
            z.avail_in = static_cast<uInt>(std::fread(in.data(), 1, in.size(), source));
            if (z.avail_in == 0) break;
            z.next_in = in.data();
            do {
                z.next_out = out.data();
                z.avail_out = static_cast<uInt>(out.size());
                result = inflate(&z, Z_NO_FLUSH);
                std::fwrite(out.data(), 1, out.size() - z.avail_out, target);
            } while (z.avail_out == 0 && result == Z_OK);
        }
        inflateEnd(&z);
        std::fclose(source);
        std::fclose(target);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}
BENCHMARK(Inflate200MB)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
