// Our implode and explode of a 100 MB file beside zlib's deflate and inflate
// (default level) of the same bytes: each must run at half zlib's rate or
// better, in under 16 MB of memory (both sides stream a piece at a time).
// Run by hand, in a Release build.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/zip/PkwareCodec.h"

namespace {

// 104,857,600 bytes; every rate and ratio below is worked out on this unpacked size, whichever way
// the data goes.
constexpr std::size_t kSize = 100u << 20;
constexpr std::size_t kPiece = 1u << 16;

// 100 MB of the text the codec meets: official-file records and listings.
const std::vector<std::uint8_t>& input()
{
    // Made once, on the first call. The benchmarks reach it before their timed loops, so building
    // the text does not count.
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> out;
        out.reserve(kSize);
        // The generator only shifts and XORs, so a seed of zero would stay zero for ever. A fixed
        // seed gives the same bytes on each run.
        std::uint32_t x = 2463534242u;
        while (out.size() < kSize) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            const std::string line = "2340" + std::to_string(x % 100000000u) + "A2014 CONTRIBUYENTE " +
                                     std::to_string(x % 977) + " BASE " + std::to_string(x % 100000) + ",00 CUOTA " +
                                     std::to_string(x % 21000) + "\r\n";
            out.insert(out.end(), line.begin(), line.end());
        }
        // The last line usually runs past the end; cutting it makes the size exactly kSize, which
        // the loops and rates rely on.
        out.resize(kSize);
        return out;
    }();
    return bytes;
}

// A high-water mark, in kilobytes on Linux, that never falls. The difference of two readings shows
// only growth beyond the highest point reached before the first.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The reader holds both arguments by reference, so the bytes and the position must outlive it.
// With 100 bytes left and room for 4,096 it gives 100, then 0 on each later call, which marks the
// end.
pkware::Reader readerOf(const std::vector<std::uint8_t>& bytes, std::size_t& at)
{
    at = 0;
    return [&bytes, &at](std::uint8_t* buffer, std::size_t size) -> std::ptrdiff_t {
        const std::size_t n = std::min(size, bytes.size() - at);
        if (n != 0) std::memcpy(buffer, bytes.data() + at, n);
        at += n;
        return static_cast<std::ptrdiff_t>(n);
    };
}

// Counts what comes out without keeping it.
struct Counter {
    std::uint64_t bytes = 0;
    // The writer keeps a pointer to this Counter, which must stay alive and in place while the
    // codec runs.
    pkware::Writer writer()
    {
        return [this](const std::uint8_t*, std::size_t n) {
            bytes += n;
            return true;
        };
    }
};

std::vector<std::uint8_t> imploded()
{
    std::vector<std::uint8_t> out;
    std::size_t at = 0;
    pkware::implode(readerOf(input(), at), [&](const std::uint8_t* b, std::size_t n) {
        out.insert(out.end(), b, b + n);
        return true;
    });
    return out;
}

// compressBound gives the worst-case size, so the output always fits. compress2 then replaces size
// with the length really written, and the vector is cut to it.
std::vector<std::uint8_t> deflated()
{
    std::vector<std::uint8_t> out(compressBound(kSize));
    uLongf size = out.size();
    compress2(out.data(), &size, input().data(), kSize, Z_DEFAULT_COMPRESSION);
    out.resize(size);
    return out;
}

void Implode100MB(benchmark::State& state)
{
    // Fetched before the first peak reading, so the 100 MB of input is not counted as the codec's
    // growth.
    const auto& bytes = input();
    const long before = peakKilobytes();
    for (auto _ : state) {
        std::size_t at = 0;
        Counter out;
        benchmark::DoNotOptimize(pkware::implode(readerOf(bytes, at), out.writer()));
        state.counters["ratio"] = static_cast<double>(out.bytes) / kSize;
    }
    state.counters["peak_growth_MB"] = static_cast<double>(peakKilobytes() - before) / 1024.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}
BENCHMARK(Implode100MB)->Unit(benchmark::kMillisecond)->Iterations(2);

void Explode100MB(benchmark::State& state)
{
    // The packed copy is made and held before the peak is read, leaving the growth below to
    // explode alone.
    const std::vector<std::uint8_t> packed = imploded();
    const long before = peakKilobytes();
    for (auto _ : state) {
        std::size_t at = 0;
        Counter out;
        benchmark::DoNotOptimize(pkware::explode(readerOf(packed, at), out.writer(), kSize));
    }
    state.counters["peak_growth_MB"] = static_cast<double>(peakKilobytes() - before) / 1024.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}
BENCHMARK(Explode100MB)->Unit(benchmark::kMillisecond)->Iterations(2);

// zlib streamed a piece at a time, as our codec is.
void Deflate100MB(benchmark::State& state)
{
    const auto& bytes = input();
    std::vector<std::uint8_t> out(kPiece);
    for (auto _ : state) {
        z_stream z{};
        deflateInit(&z, Z_DEFAULT_COMPRESSION);
        std::uint64_t total = 0;
        for (std::size_t at = 0; at < kSize; at += kPiece) {
            z.next_in = const_cast<Bytef*>(bytes.data() + at);
            z.avail_in = static_cast<uInt>(std::min(kPiece, kSize - at));
            // Only the last piece may finish the stream: of the 1,600 pieces, that is the one at
            // 1,599 * 65,536.
            const int flush = at + kPiece >= kSize ? Z_FINISH : Z_NO_FLUSH;
            // A full output buffer means deflate may hold more, so it is called again with the
            // buffer emptied. Spare room left over shows that the piece has been used up.
            do {
                z.next_out = out.data();
                z.avail_out = static_cast<uInt>(out.size());
                deflate(&z, flush);
                total += out.size() - z.avail_out;
            } while (z.avail_out == 0);
        }
        deflateEnd(&z);
        state.counters["ratio"] = static_cast<double>(total) / kSize;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}
BENCHMARK(Deflate100MB)->Unit(benchmark::kMillisecond)->Iterations(2);

void Inflate100MB(benchmark::State& state)
{
    const std::vector<std::uint8_t> packed = deflated();
    std::vector<std::uint8_t> out(kPiece);
    for (auto _ : state) {
        z_stream z{};
        inflateInit(&z);
        // The whole packed input is offered at once; only the output goes piece by piece, each
        // overwriting the last.
        z.next_in = const_cast<Bytef*>(packed.data());
        z.avail_in = static_cast<uInt>(packed.size());
        int result = Z_OK;
        // Z_OK means there is more to come. Z_STREAM_END leaves the loop, as does any error code.
        while (result == Z_OK) {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            result = inflate(&z, Z_NO_FLUSH);
        }
        inflateEnd(&z);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}
BENCHMARK(Inflate100MB)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
