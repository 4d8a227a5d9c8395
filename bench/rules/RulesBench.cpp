// Invoice records of the seven books validated by the return validation
// engine, beside raw SQLite reading the same rows of the same book tables, in
// one run. Two records in ten have findings: one a warning (a wrong check
// character), the other a grave error (no invoice identification). Only the
// engine's calls are timed: the rows are built and filled in between. The
// allocations counted per record, in an untimed pass, show what a clean
// record costs beyond the rules' own work.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BenchInstallation.h"
#include "RawSqlite.h"
#include "books/B_LISTAS.h"
#include "books/BookRecordStore.h"
#include "books/BookServices.h"
#include "books/clsControlTiposRecargo.h"
#include "books/clsGestorLibros.h"
#include "books/clsLibroFacturas.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/ScopedTransaction.h"
#include "OstreloInvoiceRecords.h"

namespace {
std::atomic<std::int64_t> allocations{0};
std::atomic<bool> counting{false};
}

void* operator new(std::size_t size)
{
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The same for types aligned beyond the default.
void* operator new(std::size_t size, std::align_val_t alignment)
{
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = size == 0 ? align : (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using benchsupport::Book;
using benchsupport::BookRecord;
using benchsupport::Books;
using benchsupport::Mix;
using benchsupport::RowValues;
using benchsupport::setup;

std::string bookFile() { return setup().folder + "/Datos/D340_2014_BENCH_20140101000000_001.MDB"; }

// The same records saved once into a return's book database, for the raw read.
void saveRecords(int count)
{
    static int saved = 0;
    if (saved == count) return;
    saved = count;
    std::filesystem::remove(bookFile());
    books::clsGestorLibros gestor;
    auto declaracion = runtime::Collection::create();
    books::bookServices().objetos->booCrearObjeto("DECLARACION", *declaracion);
    books::bookServices().objetos->AsignarValor("DECLARACION", "IDENTIFICATIVO",
                                                runtime::Variant("BENCH_20140101000000_001"), *declaracion);
    auto book = gestor.objLibroFacturas(runtime::Collection::create(), declaracion, true);
    if (!book) std::abort();
    db::Error error;
    std::vector<books::BookRecordStore> stores(Books.size());
    std::vector<BookRecord> records;
    for (std::size_t b = 0; b < Books.size(); ++b) {
        if (!stores[b].booPreparar(*book->Dtb(), Books[b].object, Books[b].igic, error)) std::abort();
        records.emplace_back(Books[b]);
    }
    std::array<std::int32_t, 7> next{};
    db::ScopedTransaction transaction(*book->Dtb(), error);
    RowValues v;
    for (int row = 0; row < count; ++row) {
        const auto b = static_cast<std::size_t>(Mix[static_cast<std::size_t>(row) % Mix.size()]);
        v.make(row, ++next[b], Books[b]);
        records[b].fill(v);
        if (!stores[b].booInsertar(*records[b].data, error)) std::abort();
    }
    if (!transaction.commit(error)) std::abort();
}

// The baseline: the same records read from the seven book tables, opened
// read-only with the layer's flags and settings, every column by its stored
// type.
void BM_ReadRawSqlite(benchmark::State& state)
{
    setup();
    const int records = static_cast<int>(state.range(0));
    saveRecords(records);
    const double cpu = benchsupport::cpuSeconds();
    for (auto _ : state) {
        benchsupport::RawConnection db(bookFile(), benchsupport::RawUse::Read);
        std::int64_t rows = 0, bytes = 0, sum = 0;
        double amounts = 0;
        for (const Book& b : Books) {
            const std::string sql = std::string("SELECT * FROM ") + b.table + " ORDER BY COM_NUM_REGISTRO";
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) std::abort();
            const int count = sqlite3_column_count(stmt);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                ++rows;
                for (int c = 0; c < count; ++c) {
                    switch (sqlite3_column_type(stmt, c)) {
                    case SQLITE_TEXT: bytes += sqlite3_column_bytes(stmt, c); break;
                    case SQLITE_FLOAT: amounts += sqlite3_column_double(stmt, c); break;
                    case SQLITE_INTEGER: sum += sqlite3_column_int64(stmt, c); break;
                    default: break;
                    }
                }
            }
            sqlite3_finalize(stmt);
        }
        benchmark::DoNotOptimize(bytes + sum + static_cast<std::int64_t>(amounts));
        if (rows != records) std::abort();
    }
    state.counters["cpu_s"] = benchsupport::cpuSeconds() - cpu;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ValidateRecords(benchmark::State& state)
{
    setup();
    const int count = static_cast<int>(state.range(0));
    std::vector<BookRecord> records;
    for (const Book& b : Books) records.emplace_back(b);
    auto& engine = *books::bookServices().validador;
    using Clock = std::chrono::steady_clock;
    std::int64_t failed = 0, findings = 0, allocated = 0, allocatedClean = 0, clean = 0;
    // One pass over `n` records; returns the time spent in the engine's calls
    // (with the clock's two reads a record, some 40 ns).
    const auto pass = [&](int n) {
        Clock::duration inEngine{};
        std::array<std::int32_t, 7> next{};
        RowValues v;
        auto list = setup().errors->objCrearListaErrores();
        for (int row = 0; row < n; ++row) {
            const auto b = static_cast<std::size_t>(Mix[static_cast<std::size_t>(row) % Mix.size()]);
            v.make(row, ++next[b], Books[b]);
            records[b].fill(v);
            // A list per thousand records, as a caller that shows them keeps it short.
            if (list->lngNumElementosRegistrados() >= 1000) {
                findings += list->lngNumElementosRegistrados();
                list = setup().errors->objCrearListaErrores();
            }
            bool nifOk = true;
            const std::int64_t before = allocations.load(std::memory_order_relaxed);
            const Clock::time_point start = Clock::now();
            if (!engine.booValidarFactura(*records[b].data, *list, nifOk)) ++failed;
            inEngine += Clock::now() - start;
            const std::int64_t spent = allocations.load(std::memory_order_relaxed) - before;
            allocated += spent;
            // The records RowValues::make leaves without findings.
            if (row % 10 != 3 && row % 10 != 7) allocatedClean += spent, ++clean;
        }
        findings += list->lngNumElementosRegistrados();
        return inEngine;
    };
    // The engine runs on the calling thread: its CPU time is its own time,
    // and the whole pass's CPU (the rows' filling too) is shown beside it.
    const double cpu = benchsupport::cpuSeconds();
    for (auto _ : state) state.SetIterationTime(std::chrono::duration<double>(pass(count)).count());
    state.counters["pass_cpu_s"] = benchsupport::cpuSeconds() - cpu;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["failed"] = static_cast<double>(failed) / static_cast<double>(state.iterations());
    state.counters["findings"] = static_cast<double>(findings) / static_cast<double>(state.iterations());
    // The allocations, counted in a pass of their own outside the timing.
    const int sample = std::min(count, 20000);
    allocated = allocatedClean = clean = 0;
    counting = true;
    pass(sample);
    counting = false;
    state.counters["allocs_per_record"] = static_cast<double>(allocated) / sample;
    state.counters["allocs_per_clean_record"] = static_cast<double>(allocatedClean) / static_cast<double>(clean);
}

}  // namespace

// 20000 records for a quick look or a profile; the goal is stated for a million.
BENCHMARK(BM_ReadRawSqlite)->Arg(20000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidateRecords)->Arg(20000)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
