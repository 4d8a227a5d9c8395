// Keyed Collection speed: adding items under keys and reading them back by key
// and by position, at sizes from a thousand to a million items. A lookup must
// cost the same whatever the size (the key index is a hash).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Collection.h"

using runtime::Collection;
using runtime::Variant;

namespace {

// Keys shaped as the system's: "K_" and a counter.
std::vector<std::string> makeKeys(std::size_t n)
{
    std::vector<std::string> keys;
    keys.reserve(n);
    char buffer[32];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(buffer, sizeof buffer, "K_%07zu", i);
        keys.emplace_back(buffer);
    }
    return keys;
}

// A fixed pseudo-random order of positions, so lookups do not walk memory in
// the order the items were added.
std::vector<std::size_t> shuffledOrder(std::size_t n, std::size_t count)
{
    std::vector<std::size_t> order(count);
    std::uint64_t x = 88172645463325252ULL;
    for (auto& o : order) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        o = static_cast<std::size_t>(x % n);
    }
    return order;
}

// n keyed adds into a new collection.
void BM_KeyedAdd(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto keys = makeKeys(n);
    for (auto _ : state) {
        Collection col;
        for (std::size_t i = 0; i < n; ++i) col.add(Variant(static_cast<std::int32_t>(i)), keys[i]);
        benchmark::DoNotOptimize(col.count());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

// Lookups by key (in another letter case than added) in a collection of n items.
void BM_KeyedLookup(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto keys = makeKeys(n);
    Collection col;
    for (std::size_t i = 0; i < n; ++i) col.add(Variant(static_cast<std::int32_t>(i)), keys[i]);
    std::vector<std::string> probes;
    for (std::size_t at : shuffledOrder(n, 4096)) {
        std::string key = keys[at];
        key[0] = 'k';
        probes.push_back(key);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const Variant* found = col.find(probes[next]);
        benchmark::DoNotOptimize(found);
        next = (next + 1) & 4095;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// The same lookups in a standard hash map of the same keys (exact case), as a
// yardstick: its times grow with size for the same reason (the table leaves
// the processor's caches), not because a lookup does more work.
void BM_StdHashMapLookup(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto keys = makeKeys(n);
    std::unordered_map<std::string, std::int32_t> map;
    for (std::size_t i = 0; i < n; ++i) map.emplace(keys[i], static_cast<std::int32_t>(i));
    std::vector<std::string> probes;
    for (std::size_t at : shuffledOrder(n, 4096)) probes.push_back(keys[at]);
    std::size_t next = 0;
    for (auto _ : state) {
        auto found = map.find(probes[next]);
        benchmark::DoNotOptimize(found);
        next = (next + 1) & 4095;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// Lookups by position in a collection of n items.
void BM_PositionLookup(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    Collection col;
    for (std::size_t i = 0; i < n; ++i) col.add(Variant(static_cast<std::int32_t>(i)));
    const auto order = shuffledOrder(n, 4096);
    std::size_t next = 0;
    for (auto _ : state) {
        const Variant* found = col.find(static_cast<std::int32_t>(order[next] + 1));
        benchmark::DoNotOptimize(found);
        next = (next + 1) & 4095;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// The measure: 1,000,000 keyed adds followed by 1,000,000 lookups.
void BM_MillionAddsAndLookups(benchmark::State& state)
{
    constexpr std::size_t n = 1000000;
    const auto keys = makeKeys(n);
    const auto order = shuffledOrder(n, n);
    for (auto _ : state) {
        Collection col;
        for (std::size_t i = 0; i < n; ++i) col.add(Variant(static_cast<std::int32_t>(i)), keys[i]);
        std::int64_t sum = 0;
        for (std::size_t at : order) {
            std::int32_t value = 0;
            col.find(keys[at])->tryGetLong(value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 2 * n));
}

}  // namespace

BENCHMARK(BM_KeyedAdd)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyedLookup)->Arg(1000)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_StdHashMapLookup)->Arg(1000)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_PositionLookup)->Arg(1000)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_MillionAddsAndLookups)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
