// The quick check of a return's book as its opening runs it, on 1,000,000
// issued invoices: the engine's check read alone on the caller's thread
// (what the opening would wait for), and the time the opening waits when it
// has the check run beside the window instead, with a page of the list read
// while it runs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include "BenchInstallation.h"
#include "IssuedBook.h"
#include "books/clsLibroFacturas.h"
#include "platform/db/QuickCheck.h"
#include "platform/db/Recordset.h"

namespace {

constexpr int kRecords = 1000000;

// The book closed and opened again after its filling, as a return is opened:
// the filling's writes hold the file.
benchsupport::IssuedBook& book()
{
    static std::optional<benchsupport::IssuedBook> made;
    if (!made) {
        made.emplace(benchsupport::Installation::get("bench_book_check").booksFolder(), kRecords);
        made->book->Cerrar();
        made->book->booAbrir(made->path);
    }
    return *made;
}

// PRAGMA quick_check on the caller's thread: what the opening would wait for.
void BM_QuickCheckAlone(benchmark::State& state)
{
    const std::string path = book().path;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
        if (sqlite3_step(stmt) != SQLITE_ROW || std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) != "ok")
            state.SkipWithError("quick_check did not read the book");
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
}

// The check beside the opening: the opening waits for the check's start and
// a page of the list read while it runs (the time reported); the check's own
// length is the counter check_s.
void BM_OpeningWithTheCheckBeside(benchmark::State& state)
{
    books::clsLibroFacturas& opened = *book().book;
    double checkSeconds = 0;
    for (auto _ : state) {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        db::CheckVerdict verdict = db::CheckVerdict::NotKnown;
        db::BackgroundQuickCheck check;
        const auto start = std::chrono::steady_clock::now();
        check.start(book().path, [&](db::CheckVerdict told, const std::string&) {
            const std::lock_guard<std::mutex> lock(mutex);
            verdict = told;
            done = true;
            ended.notify_one();
        });
        db::Recordset page;
        db::Error error;
        if (!opened.Dtb()->openRecordset("SELECT * FROM XUQTDAT_LF_EXP ORDER BY COM_NUM_REGISTRO LIMIT 50", page,
                                         error, db::RecordsetType::Snapshot))
            state.SkipWithError("the page was not read");
        const auto shown = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        std::unique_lock<std::mutex> lock(mutex);
        ended.wait(lock, [&] { return done; });
        checkSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (verdict != db::CheckVerdict::Whole) state.SkipWithError("the check did not read the book");
    }
    state.counters["check_s"] = checkSeconds / static_cast<double>(state.iterations());
}

BENCHMARK(BM_QuickCheckAlone)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpeningWithTheCheckBeside)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
