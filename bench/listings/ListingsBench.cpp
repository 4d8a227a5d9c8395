// A book of issued invoices listed to a text file by the shipped listing,
// beside a loop that reads the same rows with raw SQLite and formats lines of
// the same columns with fprintf, and a plain loop that only writes as many
// lines, in one run. The listing holds one record and one
// page at a time, so its memory does not grow with the book: run one record
// count per process to see the peak (--benchmark_filter=/1000000).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchInstallation.h"
#include "RawSqlite.h"
#include "books/BookRecordStore.h"
#include "books/BookServices.h"
#include "books/clsGestorLibros.h"
#include "books/clsLibroFacturas.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "listings/ListingFile.h"
#include "listings/clsGestorListados.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Clock.h"
#include "platform/db/ScopedTransaction.h"

namespace {

benchsupport::Installation& setup() { return benchsupport::Installation::get("bench_listings"); }

std::string bookFile() { return setup().booksFolder() + "/D340_2014_BENCH_20140101000000_001.MDB"; }

// The issued book with `records` invoices at three rates.
std::shared_ptr<books::clsLibroFacturas> makeBook(int records)
{
    std::filesystem::remove(bookFile());
    books::clsGestorLibros gestor;
    auto& objects = *books::bookServices().objetos;
    auto declaracion = runtime::Collection::create();
    objects.booCrearObjeto("DECLARACION", *declaracion);
    objects.AsignarValor("DECLARACION", "IDENTIFICATIVO", runtime::Variant("BENCH_20140101000000_001"), *declaracion);
    auto book = gestor.objLibroFacturas(runtime::Collection::create(), declaracion, true);
    if (!book) std::abort();
    db::Error error;
    books::BookRecordStore store;
    if (!store.booPreparar(*book->Dtb(), "LF_EXP", false, error)) std::abort();
    auto data = runtime::Collection::create();
    auto common = runtime::Collection::create();
    auto own = runtime::Collection::create();
    objects.booCrearObjeto("LF_COM", *common);
    objects.booCrearObjeto("LF_EXP", *own);
    data->add(runtime::Variant(common), "LF_COM");
    data->add(runtime::Variant(own), "LF_EXP");
    const std::int64_t rates[3] = {210000, 100000, 40000};
    db::ScopedTransaction transaction(*book->Dtb(), error);
    char buffer[64];
    static const char letters[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    for (int row = 1; row <= records; ++row) {
        const std::int64_t base = (row % 100000) * 12500 + 500;
        const std::int64_t rate = rates[row % 3];
        objects.AsignarValor("LF_COM", "COM_NUM_REGISTRO", runtime::Variant::makeLong(row), *common);
        objects.AsignarValor("LF_COM", "COM_CLAVE_ID", runtime::Variant::makeLong(1), *common);
        std::snprintf(buffer, sizeof buffer, "%08d%c", row, letters[row % 23]);
        objects.AsignarValor("LF_COM", "COM_NIF", runtime::Variant(std::string(buffer)), *common);
        std::snprintf(buffer, sizeof buffer, "CONTRAPARTE %07d S.L.", row % 10000);
        objects.AsignarValor("LF_COM", "COM_NOMBRE", runtime::Variant(std::string(buffer)), *common);
        std::snprintf(buffer, sizeof buffer, "F-2014/%07d", row);
        objects.AsignarValor("LF_COM", "COM_ID_FACTURA", runtime::Variant(std::string(buffer)), *common);
        std::snprintf(buffer, sizeof buffer, "%02d-%02d-2014", 1 + row % 28, 1 + row % 12);
        objects.AsignarValor("LF_COM", "COM_FECHA_EXPEDICION", runtime::Variant(std::string(buffer)), *common);
        objects.AsignarValor("LF_COM", "COM_BASE_IMPONIBLE", runtime::Variant(runtime::Currency::fromRaw(base)), *common);
        objects.AsignarValor("LF_COM", "COM_TIPO_IMPOSITIVO", runtime::Variant(runtime::Currency::fromRaw(rate)), *common);
        objects.AsignarValor("LF_COM", "COM_CUOTA_IMPUESTO",
                             runtime::Variant(runtime::Currency::fromRaw(base / 1000000 * rate)), *common);
        if (!store.booInsertar(*data, error)) std::abort();
    }
    if (!transaction.commit(error)) std::abort();
    return book;
}

void BM_ListingToFile(benchmark::State& state)
{
    auto book = makeBook(static_cast<int>(state.range(0)));
    listings::clsGestorListados catalogue;
    if (!catalogue.booCargar(nullptr, setup().reference().Dtb.get())) std::abort();
    listings::clsListadoFacturas* listing = catalogue.listado("L_EXP");
    if (!listing) std::abort();
    // The header's date and time stand still, so that listings of two builds compare byte for byte.
    runtime::Date moment;
    runtime::Date::fromParts(31, 12, 2014, 12, 0, 0, moment);
    platform::installClock(std::make_unique<platform::FixedClock>(moment));
    const std::string path = setup().folder() + "/ours.TXT";
    for (auto _ : state) {
        listings::ListingFile file;
        file.Abrir(path);
        bool stopped = false;
        if (!listing->GenerarInforme(book->Dtb(), false, false, "B12345674 BENCH", "Anual", "Normal", file, stopped))
            std::abort();
        file.Cerrar();
    }
    setup().keep(path, "listing_" + std::to_string(state.range(0)) + ".TXT");
    state.counters["records"] = static_cast<double>(state.range(0));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
}

constexpr const char* kLine = "   %6d %-10s %-20s %-20s %-40s %15.2f %6.2f%% %14.2f %12.2f %15.2f \r\n";

// The baseline: the listing's columns read with raw SQLite from the book
// opened as its return holds it, in the listing's order, and
// formatted with fprintf one line a record; no page headers or totals.
void BM_RawReadAndFormatToFile(benchmark::State& state)
{
    auto book = makeBook(static_cast<int>(state.range(0)));
    book->Cerrar();
    const std::string path = setup().folder() + "/raw.TXT";
    for (auto _ : state) {
        benchsupport::RawConnection handle(bookFile(), benchsupport::RawUse::Book);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle,
                           "SELECT COM_NUM_REGISTRO, COM_FECHA_EXPEDICION, COM_ID_FACTURA, COM_NIF, COM_NOMBRE, "
                           "COM_BASE_IMPONIBLE, COM_TIPO_IMPOSITIVO, COM_CUOTA_IMPUESTO, EXP_RECARGO_EQ_CUOTA, "
                           "COM_IMPORTE_TOTAL_FACTURA FROM XUQTDAT_LF_EXP ORDER BY COM_NUM_REGISTRO",
                           -1, &statement, nullptr);
        std::FILE* out = std::fopen(path.c_str(), "wb");
        while (sqlite3_step(statement) == SQLITE_ROW) {
            auto text = [&](int c) {
                const unsigned char* t = sqlite3_column_text(statement, c);
                return t ? reinterpret_cast<const char*>(t) : "";
            };
            std::fprintf(out, kLine, sqlite3_column_int(statement, 0), text(1), text(2), text(3), text(4),
                         sqlite3_column_double(statement, 5), sqlite3_column_double(statement, 6),
                         sqlite3_column_double(statement, 7), sqlite3_column_double(statement, 8),
                         sqlite3_column_double(statement, 9));
        }
        std::fclose(out);
        sqlite3_finalize(statement);
    }
    state.counters["records"] = static_cast<double>(state.range(0));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
}

// What writing alone costs: one line as wide as the baseline's, made once and
// written once a record, with nothing read and nothing formatted.
void BM_WriteLoopToFile(benchmark::State& state)
{
    char line[256];
    const int width = std::snprintf(line, sizeof line, kLine, 1, "01-03-2014", "F-2014/0000001", "00000001R",
                                    "CONTRAPARTE 0000001 S.L.", 125.0, 21.0, 26.25, 0.0, 151.25);
    const std::string path = setup().folder() + "/write.TXT";
    for (auto _ : state) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        for (std::int64_t row = 0; row < state.range(0); ++row)
            std::fwrite(line, 1, static_cast<std::size_t>(width), out);
        std::fclose(out);
    }
    state.counters["records"] = static_cast<double>(state.range(0));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

BENCHMARK(BM_ListingToFile)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawReadAndFormatToFile)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WriteLoopToFile)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
