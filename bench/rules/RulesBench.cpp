// Invoice records of the seven books validated by the return validation
// engine, beside raw SQLite reading the same rows of the same book tables, in
// one run. One record in ten has findings: a warning (a wrong check character)
// or a grave error (no invoice identification). Only the engine's calls are
// timed: the rows are built and filled in between. The allocations counted
// per record, in an untimed pass, show what a clean record costs beyond the
// rules' own work.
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
#include "rules/ValidationEngineInstall.h"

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

namespace {

// The mix of a return: of every 20 records, 8 issued, 7 received, and one of
// each other book.
constexpr std::array<int, 20> Mix = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 2, 3, 4, 5, 6};
struct Book {
    const char* letter;
    const char* object;
    bool igic;
    const char* table;
    std::int64_t rate;  // percent
};
constexpr std::array<Book, 7> Books = {{{"E", "LF_EXP", false, "XUQTDAT_LF_EXP", 21},
                                        {"R", "LF_REC", false, "XUQTDAT_LF_REC", 21},
                                        {"I", "LF_BIN", false, "XUQTDAT_LF_BIN", 21},
                                        {"U", "LF_OPI", false, "XUQTDAT_LF_OPI", 21},
                                        {"F", "LF_EXP", true, "XUQTDAT_LF_EXP_IGIC", 7},
                                        {"S", "LF_REC", true, "XUQTDAT_LF_REC_IGIC", 7},
                                        {"J", "LF_BIN", true, "XUQTDAT_LF_BIN_IGIC", 7}}};

runtime::Currency units(std::int64_t raw) { return runtime::Currency::fromRaw(raw); }

// What changes from record to record.
struct RowValues {
    std::int32_t number = 0;
    std::string nif, id, date;
    std::int64_t base = 0, quota = 0, total = 0;  // ten-thousandths
    void make(int row, std::int32_t n, const Book& book)
    {
        static const char letters[] = "TRWAGMYFPDXBNJZSQVHLCKE";
        char buffer[64];
        number = n;
        const int digits = 10000000 + row % 80000000;
        // One record in ten has a finding: a wrong check character, or no invoice identification.
        const bool warning = row % 10 == 3, grave = row % 10 == 7;
        std::snprintf(buffer, sizeof buffer, "%08d%c", digits, letters[(digits + (warning ? 1 : 0)) % 23]);
        nif = buffer;
        if (grave) {
            id.clear();
        } else {
            std::snprintf(buffer, sizeof buffer, "F-2014/%07d", row);
            id = buffer;
        }
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/2014", 1 + row % 28, 1 + row % 12);
        date = buffer;
        base = (1 + row % 1000) * runtime::Currency::Scale;
        quota = base / 100 * book.rate;
        total = base + quota;
    }
};

struct Setup {
    std::string folder;
    std::shared_ptr<data::clsInterfazAlmacDAO36> reference;
    std::shared_ptr<clsGestorErrores> errors;
    Setup()
    {
        folder = (std::filesystem::temp_directory_path() / ("bench_rules_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder + "/Datos");
        setenv("OSTRELO_PROGRAM_DIR", OSTRELO_PROGRAM_BUILD_DIR, 1);
        const std::string file = std::string(OSTRELO_PROGRAM_BUILD_DIR) + "/TQ340R14.MDB";
        // Opening a missing file asks again and again in a batch run: say so and stop.
        if (!std::filesystem::exists(file)) {
            std::fprintf(stderr, "bench_rules: no reference database at %s\n", file.c_str());
            std::abort();
        }
        reference = std::make_shared<data::clsInterfazAlmacDAO36>();
        if (!reference->booConectar(file, false, true, 2014)) std::abort();
        books::BookServices services;
        services.objetos = std::make_shared<objects::clsgestorObjetos>();
        services.conexiones = std::make_shared<data::clsGestorConexSQL>();
        services.listas = runtime::Collection::create();
        services.recargos = std::make_shared<books::clsControlTiposRecargo>();
        if (!services.objetos->booCargarGestorObjetos(reference->Dtb.get(), "OBJETOS") ||
            !services.conexiones->booCargarConexiones(runtime::Variant(reference)) ||
            !B_LISTAS::booCargarListas(*reference, *services.listas) ||
            !services.recargos->booCargarRelaciones(*reference->Dtb))
            std::abort();
        services.carpetaTrabajo = folder;
        books::installBookServices(std::move(services));
        if (!rules::installValidationEngine()) std::abort();
        errors = clsGestorErrores::forProgramTables(file);
        if (!errors->booInicializar(2014)) std::abort();
    }
    ~Setup() { std::filesystem::remove_all(folder); }
};

Setup& setup()
{
    static Setup s;
    return s;
}

// The record data of one book, clean, made once and refilled for every
// record, with the places of the values that change.
struct BookRecord {
    runtime::CollectionPtr data;
    runtime::Collection* common = nullptr;
    static constexpr std::array<const char*, 7> Names = {
        "COM_NUM_REGISTRO",   "COM_NIF",            "COM_ID_FACTURA",           "COM_FECHA_EXPEDICION",
        "COM_BASE_IMPONIBLE", "COM_CUOTA_IMPUESTO", "COM_IMPORTE_TOTAL_FACTURA"};
    std::array<std::int32_t, Names.size()> place{};
    explicit BookRecord(const Book& book)
    {
        auto& objects = *books::bookServices().objetos;
        data = runtime::Collection::create();
        auto part = [&](const std::string& object) {
            auto instance = runtime::Collection::create();
            objects.booCrearObjeto(object, *instance);
            data->add(runtime::Variant(instance), object);
            return instance.get();
        };
        common = part("LF_COM");
        runtime::Collection* own = part(book.object);
        runtime::Collection* declarant = part("DECLARANTE");
        runtime::Collection* header = part("DECLARACION");
        auto put = [&](runtime::Collection& instance, const char* object, const char* property, runtime::Variant v) {
            if (!objects.AsignarValor(object, property, v, instance)) std::abort();
        };
        put(*common, "LF_COM", "COM_TIPO_LIBRO", runtime::Variant(book.letter));
        put(*common, "LF_COM", "COM_CLAVE_ID", runtime::Variant::makeLong(1));
        put(*common, "LF_COM", "COM_NOMBRE", runtime::Variant("PEREZ LOPEZ JUAN"));
        put(*common, "LF_COM", "COM_TIPO_IMPOSITIVO", runtime::Variant(units(book.rate * runtime::Currency::Scale)));
        put(*declarant, "DECLARANTE", "NIF", runtime::Variant("B12345674"));
        put(*header, "DECLARACION", "EJERCICIO", runtime::Variant::makeLong(2014));
        put(*header, "DECLARACION", "PERIODO", runtime::Variant("A"));
        if (std::string(book.object) == "LF_BIN") {
            put(*own, "LF_BIN", "BIN_PRORRATA_ANUAL", runtime::Variant::makeLong(100));
            put(*own, "LF_BIN", "BIN_ID_ENTREGA", runtime::Variant("E1"));
            put(*own, "LF_BIN", "BIN_ID_BIEN", runtime::Variant("MAQUINA 1"));
        }
        if (std::string(book.object) == "LF_OPI") {
            put(*own, "LF_OPI", "OPI_TIPO_OPERACION", runtime::Variant("A"));
            put(*own, "LF_OPI", "OPI_CLAVE_DECLARADO", runtime::Variant("D"));
            put(*own, "LF_OPI", "OPI_CODIGO_ESTADO", runtime::Variant("FR"));
            put(*own, "LF_OPI", "OPI_PLAZO_OP", runtime::Variant::makeLong(30));
            put(*own, "LF_OPI", "OPI_DESCRIPCION_BIEN", runtime::Variant("MUESTRAS"));
            put(*own, "LF_OPI", "OPI_DIR_DOMICILIO", runtime::Variant("RUE DE LA PAIX 1"));
            put(*own, "LF_OPI", "OPI_DIR_POBLACION", runtime::Variant("PARIS"));
            put(*own, "LF_OPI", "OPI_DIR_CP", runtime::Variant("75002"));
        }
        for (std::size_t i = 0; i < Names.size(); ++i)
            for (std::int32_t p = 1; p <= common->count(); ++p)
                if (*common->keyAt(p) == Names[i]) place[i] = p;
    }
    void fill(const RowValues& v)
    {
        const auto put = [&](std::size_t i, auto value) {
            runtime::Variant& slot = *common->replaceable(place[i], Names[i], runtime::Collection::keyHash(Names[i]));
            slot = runtime::Variant(value);
        };
        put(0, runtime::Variant::makeLong(v.number));
        put(1, v.nif);
        put(2, v.id);
        put(3, v.date);
        put(4, units(v.base));
        put(5, units(v.quota));
        put(6, units(v.total));
    }
};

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
    for (auto _ : state) state.SetIterationTime(std::chrono::duration<double>(pass(count)).count());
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
