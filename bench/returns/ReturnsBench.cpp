// The official file of a return of issued invoices, generated as the books
// window asks for it (read, validate, build, write), beside a plain read of
// the same rows with raw SQLite, in one run. The writer holds one record at a
// time, but the count of wrong identifiers (at most 5 per cent of the
// counterparts may be wrong) keeps every distinct counterpart identifier it
// has seen, so its memory grows with the counterparts: here every invoice has
// its own, and the peak is about 58 MB at 100,000 records, 100 MB at
// 1,000,000 and 263 MB at 4,000,000. Run one record count per process to see
// its peak (--benchmark_filter=/1000000).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchInstallation.h"
#include "IssuedBook.h"
#include "RawSqlite.h"
#include "app/TQ340_MAIN.h"
#include "books/BookServices.h"
#include "books/clsGestorLibros.h"
#include "books/clsLibroFacturas.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "returns/clsDeclaracion340.h"

namespace {

constexpr const char* kIdentificativo = benchsupport::IssuedBook::kIdentificativo;

struct Setup {
    // The scratch installation, with the reference services loaded as the
    // program loads them at start.
    std::string folder = benchsupport::Installation::get("bench_returns").folder();
    runtime::CollectionPtr declarant, header;
    Setup() { benchsupport::makeIssuedReturn(declarant, header); }
};

Setup& setup()
{
    static Setup s;
    return s;
}

std::string bookFile() { return setup().folder + "/Datos/D340_2014_" + kIdentificativo + ".MDB"; }

// The issued book with `records` invoices of March at three rates, each with
// a counterpart of its own whose identifier is right.
std::shared_ptr<books::clsLibroFacturas> makeBook(int records)
{
    std::filesystem::remove(bookFile());
    auto book = books::clsGestorLibros().objLibroFacturas(setup().declarant, setup().header, true);
    if (!book) std::abort();
    benchsupport::fillIssuedInvoices(*book, records);
    return book;
}

// Stands in for the record rules, to show what the rest of the writer costs.
class NoRules : public books::InvoiceValidator {
public:
    bool booValidarFactura(runtime::Collection&, clsListaErrores&, bool& p_booNifCorrecto) override
    {
        p_booNifCorrecto = true;
        return true;
    }
};

void BM_OfficialFile(benchmark::State& state)
{
    auto book = makeBook(static_cast<int>(state.range(0)));
    const std::string path = setup().folder + "/XUQ340.TMP";
    auto data = runtime::Collection::create();
    data->add(runtime::Variant(setup().declarant), "DECLARANTE");
    data->add(runtime::Variant(setup().header), "DECLARACION");
    std::int32_t graves = 0, warnings = 0;
    double cpu = 0;
    for (auto _ : state) {
        // The books window's list: 250 serious errors and 250 warnings.
        auto list = TQ340_MAIN::globales().gobjGestorErrores->objCrearListaErrores();
        list->lngNumMax_Errores(250);
        list->lngNumMax_Avisos(250);
        returns::clsDeclaracion340 record;
        const double before = benchsupport::cpuSeconds();
        if (!record.booGenerarFicheroDeclaracion(*book->Dtb(), *data, path, *list)) std::abort();
        cpu += benchsupport::cpuSeconds() - before;
        graves = list->lng_NumErroresGraves_Rapida();
        warnings = list->lng_NumAvisos_Rapida();
    }
    // A copy of the file to compare the output of two builds byte for byte.
    if (const char* keep = std::getenv("OSTRELO_BENCH_KEEP_FILE"); keep && *keep)
        std::filesystem::copy_file(path, std::string(keep) + "." + std::to_string(state.range(0)),
                                   std::filesystem::copy_options::overwrite_existing);
    state.counters["records"] = static_cast<double>(state.range(0));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.counters["graves"] = graves;
    state.counters["warnings"] = warnings;
    state.counters["cpu_s"] = cpu;
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
}

void BM_OfficialFileWithoutRecordRules(benchmark::State& state)
{
    const auto rules = books::bookServices().validador;
    books::bookServices().validador = std::make_shared<NoRules>();
    BM_OfficialFile(state);
    books::bookServices().validador = rules;
}

// The baseline: the same rows read with raw SQLite from the book opened as
// its return holds it, in the file's order, each of its columns taken as it
// is stored (a number as a number, a text as its bytes), so that SQLite
// converts nothing.
void BM_RawRead(benchmark::State& state)
{
    auto book = makeBook(static_cast<int>(state.range(0)));
    book->Cerrar();
    std::int64_t touched = 0;
    double sum = 0, cpu = 0;
    for (auto _ : state) {
        const double before = benchsupport::cpuSeconds();
        benchsupport::RawConnection handle(bookFile(), benchsupport::RawUse::Book);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, "SELECT * FROM XUQTDAT_LF_EXP ORDER BY COM_NUM_REGISTRO", -1, &statement,
                           nullptr);
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c)
                switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER: touched += sqlite3_column_int64(statement, c); break;
                case SQLITE_FLOAT: sum += sqlite3_column_double(statement, c); break;
                case SQLITE_NULL: break;
                default: touched += sqlite3_column_bytes(statement, c); break;
                }
        sqlite3_finalize(statement);
        cpu += benchsupport::cpuSeconds() - before;
    }
    benchmark::DoNotOptimize(touched);
    benchmark::DoNotOptimize(sum);
    state.counters["records"] = static_cast<double>(state.range(0));
    state.counters["cpu_s"] = cpu;
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
}

BENCHMARK(BM_RawRead)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OfficialFile)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OfficialFileWithoutRecordRules)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
