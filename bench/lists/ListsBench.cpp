// The paged list's queries on a list of 1,000 rows and one of 1,000,000 rows,
// in one run, ordered by name: the opening as the list makes it (a bounded
// count), the first page, the exact count that follows the first page on
// screen, the last page, and the position of a key ten rows after the start
// and ten rows before the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "lists/ListQuery.h"
#include "platform/db/Database.h"

namespace {

// A DNI of eight digits and its check letter.
std::string nif(std::int64_t row)
{
    static const char letters[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    char text[32];
    std::snprintf(text, sizeof text, "%08lld%c", static_cast<long long>(row), letters[row % 23]);
    return text;
}

// The run's databases, named by the process and removed when it ends.
struct Databases {
    std::map<std::int64_t, std::unique_ptr<db::Database>> open;
    std::vector<std::filesystem::path> files;
    ~Databases()
    {
        open.clear();
        std::error_code ignored;
        for (const auto& file : files) std::filesystem::remove(file, ignored);
    }
};

// One database per size, built once: people keyed by NIF, indexed by name.
db::Database& database(std::int64_t rows)
{
    static Databases made;
    auto& slot = made.open[rows];
    if (slot) return *slot;
    const auto path = std::filesystem::temp_directory_path() /
                      ("bench_lists_" + std::to_string(::getpid()) + "_" + std::to_string(rows) + ".db");
    std::filesystem::remove(path);
    made.files.push_back(path);
    slot = std::make_unique<db::Database>();
    db::Error error;
    slot->create(path.string(), error);
    slot->executeNative("CREATE TABLE P (NIF TEXT COLLATE NOCASE PRIMARY KEY, NOMBRE TEXT COLLATE NOCASE, IMPORTE REAL);"
                        "CREATE INDEX P_NOMBRE ON P (NOMBRE, NIF);",
                        error);
    slot->beginTrans(error);
    db::Statement insert;
    slot->prepare("INSERT INTO P VALUES (?, ?, ?)", insert, error);
    for (std::int64_t row = 1; row <= rows; ++row) {
        char name[32];
        std::snprintf(name, sizeof name, "Nombre %08lld", static_cast<long long>(row));
        insert.bindText(1, nif(row), error);
        insert.bindText(2, name, error);
        insert.bindDouble(3, row * 1.5, error);
        insert.execute(error);
    }
    slot->commitTrans(error);
    return *slot;
}

// What a list of 25 rows a page counts when it opens.
constexpr std::int32_t Sample = 512;

lists::ListQuery query(std::int64_t rows)
{
    lists::ListQuery q;
    q.setDatabase(&database(rows));
    q.setSelect(lists::ListQuery::strSelectDe({{"P", "NIF"}, {"P", "NOMBRE"}, {"P", "IMPORTE"}}));
    q.setColumns({{"NIF", clsControlLista::Texto}, {"NOMBRE", clsControlLista::Texto}, {"IMPORTE", clsControlLista::Importe}});
    q.setKeys({"NIF"});
    q.setOrder({{"NOMBRE", false}});
    db::Error error;
    q.open(error, Sample);
    return q;
}

void Open(benchmark::State& state)
{
    lists::ListQuery q = query(state.range(0));
    for (auto _ : state) {
        db::Error error;
        benchmark::DoNotOptimize(q.open(error, Sample));
    }
}

void ExactCount(benchmark::State& state)
{
    lists::ListQuery q = query(state.range(0));
    for (auto _ : state) {
        db::Error error;
        q.open(error, Sample);
        benchmark::DoNotOptimize(q.countRows(error));
    }
}

void FirstPage(benchmark::State& state)
{
    lists::ListQuery q = query(state.range(0));
    std::vector<lists::FilaConsulta> rows;
    for (auto _ : state) {
        db::Error error;
        q.readRows(1, 25, rows, error);
        benchmark::DoNotOptimize(rows.data());
    }
}

void LastPage(benchmark::State& state)
{
    lists::ListQuery q = query(state.range(0));
    q.count();  // the list has counted its rows by the time a user asks for the last page
    const auto from = static_cast<std::int32_t>(state.range(0) - 24);
    std::vector<lists::FilaConsulta> rows;
    for (auto _ : state) {
        db::Error error;
        q.readRows(from, 25, rows, error);
        benchmark::DoNotOptimize(rows.data());
    }
}

void PositionNearTheStart(benchmark::State& state)
{
    lists::ListQuery q = query(state.range(0));
    const lists::ValoresCampos key{{"NIF", runtime::Variant(nif(10))}};
    for (auto _ : state) {
        std::int32_t position = 0;
        db::Error error;
        q.positionOf(key, position, error);
        benchmark::DoNotOptimize(position);
    }
}

void PositionNearTheEnd(benchmark::State& state)
{
    lists::ListQuery q = query(state.range(0));
    q.count();
    const lists::ValoresCampos key{{"NIF", runtime::Variant(nif(state.range(0) - 10))}};
    for (auto _ : state) {
        std::int32_t position = 0;
        db::Error error;
        q.positionOf(key, position, error);
        benchmark::DoNotOptimize(position);
    }
}

}  // namespace

BENCHMARK(Open)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstPage)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExactCount)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LastPage)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PositionNearTheStart)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PositionNearTheEnd)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
