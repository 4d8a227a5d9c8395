// Invoice records of the seven books saved into a return's book database and
// read back as records, beside raw SQLite inserting and reading the same rows
// of the same tables, in one run. Each side runs in one transaction with one
// prepared INSERT per book. The rows each side builds as it saves are timed
// alone in the same iteration and taken off. Run one record count per process
// to see the peak memory of that count: --benchmark_filter=/200000 and =/1000000.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RawSqlite.h"
#include "books/BookRecordStore.h"
#include "books/BookServices.h"
#include "books/clsGestorLibros.h"
#include "books/clsLibroFacturas.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/ScopedTransaction.h"

namespace {

// The mix of a return: of every 20 records, 8 issued, 7 received, and one of
// each other book.
constexpr std::array<int, 20> Mix = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 2, 3, 4, 5, 6};
// One of the seven books. The IGIC books share their object name with the book of the same kind
// without IGIC, so object alone does not identify a book: igic and table tell them apart.
struct Book {
    const char* letter;
    const char* object;
    bool igic;
    const char* table;
};
// Mix holds indexes into this array, and the arrays of stores, statements and counters follow the
// same order. By the mix, 200,000 records give 80,000 for book 0, 70,000 for book 1 and 10,000 for
// each of the other five.
constexpr std::array<Book, 7> Books = {{{"E", "LF_EXP", false, "XUQTDAT_LF_EXP"},
                                        {"R", "LF_REC", false, "XUQTDAT_LF_REC"},
                                        {"I", "LF_BIN", false, "XUQTDAT_LF_BIN"},
                                        {"U", "LF_OPI", false, "XUQTDAT_LF_OPI"},
                                        {"F", "LF_EXP", true, "XUQTDAT_LF_EXP_IGIC"},
                                        {"S", "LF_REC", true, "XUQTDAT_LF_REC_IGIC"},
                                        {"J", "LF_BIN", true, "XUQTDAT_LF_BIN_IGIC"}}};

// What changes from record to record, the same for both sides.
struct RowValues {
    std::int32_t number = 0;
    std::string nif, name, id, date;
    std::int64_t base = 0, quota = 0, total = 0;  // ten-thousandths
    // Derives all values from row, so both sides store the same data. Row 20 gives nif 00000020C,
    // id F-2014/0000020, date 21-09-2014, base 250500 (25.05), quota 52605 (5.2605) and total
    // 303105 (30.3105). n is the number within the book, counted by the caller.
    void make(int row, std::int32_t n)
    {
        char buffer[64];
        number = n;
        static const char letters[] = "TRWAGMYFPDXBNJZSQVHLCKE";
        // The letter is the one that belongs to the number by its remainder on division by 23: for
        // 20, letters[20] is C.
        const int digits = row % 100000000;
        std::snprintf(buffer, sizeof buffer, "%08d%c", digits, letters[digits % 23]);
        nif = buffer;
        std::snprintf(buffer, sizeof buffer, "CONTRAPARTE %07d S.L.", row % 10000);
        name = buffer;
        std::snprintf(buffer, sizeof buffer, "F-2014/%07d", row);
        id = buffer;
        // The day stays within 1 to 28, so it exists in whichever month it falls.
        std::snprintf(buffer, sizeof buffer, "%02d-%02d-2014", 1 + row % 28, 1 + row % 12);
        date = buffer;
        // The product is worked out in int: at most 99,999 * 12,500 + 500 = 1,249,988,000, which
        // fits. The result is a multiple of 100, so the division in the next line loses nothing.
        base = (row % 100000) * 12500 + 500;
        quota = base / 100 * 21;
        total = base + quota;
    }
};

// Loads the reference database, the object definitions and the connections that the books work
// with, and installs them as the book services. It has to exist before bookServices() is used,
// which is why the benchmarks call setup() first. A failure here aborts the process, since no
// figure would mean anything.
struct Setup {
    std::string folder;
    std::shared_ptr<data::clsInterfazAlmacDAO36> reference;
    Setup()
    {
        // The process number in the name keeps two runs at the same time, one per record count for
        // example, out of each other's files.
        folder = (std::filesystem::temp_directory_path() / ("bench_books_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder + "/Datos");
        setenv("OSTRELO_PROGRAM_DIR", OSTRELO_PROGRAM_BUILD_DIR, 1);
        reference = std::make_shared<data::clsInterfazAlmacDAO36>();
        if (!reference->booConectar(std::string(OSTRELO_PROGRAM_BUILD_DIR) + "/TQ340R14.MDB", false, true, 2014))
            std::abort();
        books::BookServices services;
        services.objetos = std::make_shared<objects::clsgestorObjetos>();
        services.conexiones = std::make_shared<data::clsGestorConexSQL>();
        if (!services.objetos->booCargarGestorObjetos(reference->Dtb.get(), "OBJETOS") ||
            !services.conexiones->booCargarConexiones(runtime::Variant(reference)))
            std::abort();
        services.carpetaTrabajo = folder;
        books::installBookServices(std::move(services));
    }
    ~Setup() { std::filesystem::remove_all(folder); }
};

// Built at the first call and kept to the end of the process, when its destructor deletes the
// folder with both databases.
Setup& setup()
{
    static Setup s;
    return s;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The record data of one book, made once and refilled for every record, with
// the places of the values that change.
struct BookRecord {
    // data owns the two collections of the record, the common part and the book's own. common
    // points into the first of them and is valid as long as data holds it.
    runtime::CollectionPtr data;
    runtime::Collection* common = nullptr;
    // Positions in common of the values listed in Names, counted from 1; 0 would mean that the
    // name was not found.
    std::array<std::int32_t, 8> place{};
    // The order here is a contract: fill() puts its values by these indexes, rawColumns() stores
    // them in RawColumn::changing, and the switch in saveRaw() has a case for each. A change of
    // order has to be made in all of them.
    static constexpr std::array<const char*, 8> Names = {
        "COM_NUM_REGISTRO",   "COM_NIF",            "COM_NOMBRE",          "COM_ID_FACTURA",
        "COM_FECHA_OPERACION", "COM_BASE_IMPONIBLE", "COM_CUOTA_IMPUESTO", "COM_IMPORTE_TOTAL_FACTURA"};
    explicit BookRecord(const Book& book)
    {
        auto& objects = *books::bookServices().objetos;
        data = runtime::Collection::create();
        auto lfCom = runtime::Collection::create();
        auto own = runtime::Collection::create();
        objects.booCrearObjeto("LF_COM", *lfCom);
        objects.booCrearObjeto(book.object, *own);
        objects.AsignarValor("LF_COM", "COM_TIPO_LIBRO", runtime::Variant(book.letter), *lfCom);
        // 210000 ten-thousandths is a rate of 21, the one by which RowValues::make works out the
        // quota.
        objects.AsignarValor("LF_COM", "COM_TIPO_IMPOSITIVO", runtime::Variant(runtime::Currency::fromRaw(210000)), *lfCom);
        data->add(runtime::Variant(lfCom), "LF_COM");
        data->add(runtime::Variant(own), book.object);
        common = lfCom.get();
        // The search by name is done once here, so that fill() can go straight to each position
        // for every record.
        for (std::size_t i = 0; i < Names.size(); ++i)
            for (std::int32_t p = 1; p <= common->count(); ++p)
                if (*common->keyAt(p) == Names[i]) place[i] = p;
    }
    // Overwrites the changing values in place and leaves the rest as the constructor made them.
    // The record is reused, so it must be stored before the next fill.
    void fill(const RowValues& v)
    {
        const auto put = [&](std::size_t i, runtime::Variant value) {
            *common->replaceable(place[i], Names[i], runtime::Collection::keyHash(Names[i])) = std::move(value);
        };
        put(0, runtime::Variant::makeLong(v.number));
        put(1, runtime::Variant(v.nif));
        put(2, runtime::Variant(v.name));
        put(3, runtime::Variant(v.id));
        put(4, runtime::Variant(v.date));
        put(5, runtime::Variant(runtime::Currency::fromRaw(v.base)));
        put(6, runtime::Variant(runtime::Currency::fromRaw(v.quota)));
        put(7, runtime::Variant(runtime::Currency::fromRaw(v.total)));
    }
};

// The name ends in the IDENTIFICATIVO that saveOurs() gives its declaration, and the two must
// agree: saveOurs() deletes this path before it asks for the book, and readOurs() opens it.
std::string ourFile() { return setup().folder + "/Datos/D340_2014_BENCH_20140101000000_001.MDB"; }
std::string rawFile() { return setup().folder + "/raw.MDB"; }

// ---- ours ---------------------------------------------------------------------

void saveOurs(int records)
{
    // Each save starts from a book that does not exist yet, so rows of an earlier run cannot add
    // to the count. remove does nothing when there is no file.
    std::filesystem::remove(ourFile());
    books::clsGestorLibros gestor;
    auto declaracion = runtime::Collection::create();
    books::bookServices().objetos->booCrearObjeto("DECLARACION", *declaracion);
    books::bookServices().objetos->AsignarValor("DECLARACION", "IDENTIFICATIVO",
                                                runtime::Variant("BENCH_20140101000000_001"), *declaracion);
    auto book = gestor.objLibroFacturas(runtime::Collection::create(), declaracion, true);
    if (!book) std::abort();
    db::Error error;
    std::vector<books::BookRecordStore> stores(Books.size());
    std::vector<BookRecord> recordsOf;
    // The stores are prepared and the records built ahead of the transaction, one of each per
    // book, so the loop below only refills and inserts.
    for (std::size_t b = 0; b < Books.size(); ++b) {
        if (!stores[b].booPreparar(*book->Dtb(), Books[b].object, Books[b].igic, error)) std::abort();
        recordsOf.emplace_back(Books[b]);
    }
    std::array<std::int32_t, 7> next{};
    db::ScopedTransaction transaction(*book->Dtb(), error);
    RowValues v;
    for (int row = 0; row < records; ++row) {
        const int b = Mix[static_cast<std::size_t>(row) % Mix.size()];
        // Numbers run from 1 within each book, not across them: rows 0 and 1 are number 1 of books
        // 0 and 1, row 2 is number 2 of book 0, and row 20 is number 9 of book 0.
        v.make(row, ++next[static_cast<std::size_t>(b)]);
        recordsOf[static_cast<std::size_t>(b)].fill(v);
        if (!stores[static_cast<std::size_t>(b)].booInsertar(*recordsOf[static_cast<std::size_t>(b)].data, error)) std::abort();
    }
    if (!transaction.commit(error)) std::abort();
}

// Opens the saved file through a new book object and reads the tables one after another, each row
// into the same record, so memory does not grow with the rows. Returns the rows of all seven
// books, which the benchmark compares with the number saved.
std::int64_t readOurs()
{
    books::clsLibroFacturas book;
    if (!book.booAbrir(ourFile())) std::abort();
    db::Error error;
    std::int64_t rows = 0;
    for (const Book& b : Books) {
        books::BookRecordStore store;
        BookRecord target(b);
        if (!store.booPreparar(*book.Dtb(), b.object, b.igic, error)) std::abort();
        db::Recordset rs;
        if (!store.booAbrirLectura(rs, error)) std::abort();
        for (; !rs.isEOF(); rs.moveNext(error)) {
            if (!store.booLeer(rs, *target.data, error)) std::abort();
            ++rows;
        }
    }
    return rows;
}

// ---- raw SQLite, the same tables, columns and values ----------------------------

struct RawColumn {
    std::string name;
    int changing = -1;  // index into BookRecord::Names, or -1 for a constant
    bool text = false;
};

// Takes the columns from the same field definitions that the services loaded: the fields of the
// first table of the connection named DATOS_ plus the object. A book and its IGIC counterpart get
// the same list and differ only in the table it is used on. With no such connection the list is
// empty, and the statement built from it does not prepare, which aborts the run.
std::vector<RawColumn> rawColumns(const Book& b)
{
    std::vector<RawColumn> columns;
    for (const auto& connection : books::bookServices().conexiones->conexiones()) {
        if (connection->strNombre() != std::string("DATOS_") + b.object) continue;
        for (const auto& campo : connection->tablas().front()->campos()) {
            RawColumn c;
            c.name = campo->strNombre();
            // A field whose property is in Names gets its index; the others keep -1 and are bound
            // as constants.
            for (std::size_t i = 0; i < BookRecord::Names.size(); ++i)
                if (campo->strPropiedad() == BookRecord::Names[i]) c.changing = static_cast<int>(i);
            c.text = books::bookServices().objetos->strTipoMemoria(campo->strObjeto(), campo->strPropiedad()) == "STR";
            columns.push_back(c);
        }
    }
    return columns;
}

// The baseline of the save: a copy of the empty book opened as a return holds
// its book, the same columns bound by type, one prepared INSERT per book, one
// transaction; the row values built in the loop as on our side.
void saveRaw(int records)
{
    std::filesystem::remove(rawFile());
    // The copy brings the tables with it, so this side creates none.
    std::filesystem::copy_file(std::string(OSTRELO_PROGRAM_BUILD_DIR) + "/D340_2014.MDB", rawFile());
    benchsupport::RawConnection db(rawFile(), benchsupport::RawUse::Book);
    std::array<sqlite3_stmt*, 7> insert{};
    std::array<std::vector<RawColumn>, 7> columns;
    for (std::size_t b = 0; b < Books.size(); ++b) {
        columns[b] = rawColumns(Books[b]);
        std::string names, marks;
        for (const RawColumn& c : columns[b]) {
            names += (names.empty() ? "" : ",") + c.name;
            marks += marks.empty() ? "?" : ",?";
        }
        const std::string sql = std::string("INSERT INTO ") + Books[b].table + " (" + names + ") VALUES (" + marks + ")";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert[b], nullptr) != SQLITE_OK) std::abort();
    }
    // IMMEDIATE takes the write lock here and not at the first insert.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::array<std::int32_t, 7> next{};
    RowValues v;
    for (int row = 0; row < records; ++row) {
        const std::size_t b = static_cast<std::size_t>(Mix[static_cast<std::size_t>(row) % Mix.size()]);
        v.make(row, ++next[b]);
        // Turns day-month-year into year, month, day without dashes: 21-09-2014 becomes 20140921.
        const std::string stored = v.date.substr(6, 4) + v.date.substr(3, 2) + v.date.substr(0, 2);
        sqlite3_stmt* stmt = insert[b];
        int position = 0;
        for (const RawColumn& c : columns[b]) {
            // SQLite counts parameters from 1, so the position goes up before the binding.
            ++position;
            switch (c.changing) {
            case 0: sqlite3_bind_int64(stmt, position, v.number); break;
            // SQLITE_TRANSIENT makes SQLite copy the text at once. The strings in v are rewritten
            // for the next row, and stored ends with this one.
            case 1: sqlite3_bind_text(stmt, position, v.nif.data(), static_cast<int>(v.nif.size()), SQLITE_TRANSIENT); break;
            case 2: sqlite3_bind_text(stmt, position, v.name.data(), static_cast<int>(v.name.size()), SQLITE_TRANSIENT); break;
            case 3: sqlite3_bind_text(stmt, position, v.id.data(), static_cast<int>(v.id.size()), SQLITE_TRANSIENT); break;
            case 4: sqlite3_bind_text(stmt, position, stored.data(), static_cast<int>(stored.size()), SQLITE_TRANSIENT); break;
            // Amounts go in as real numbers, so ten-thousandths are divided first: 250500 is bound
            // as 25.05.
            case 5: sqlite3_bind_double(stmt, position, static_cast<double>(v.base) / 10000); break;
            case 6: sqlite3_bind_double(stmt, position, static_cast<double>(v.quota) / 10000); break;
            case 7: sqlite3_bind_double(stmt, position, static_cast<double>(v.total) / 10000); break;
            default:
                // Columns that do not change get null when they are text and 0 otherwise.
                if (c.text) sqlite3_bind_null(stmt, position);
                else sqlite3_bind_int64(stmt, position, 0);
                break;
            }
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) std::abort();
        // A statement that has been stepped refuses new bindings until it is reset.
        sqlite3_reset(stmt);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // The statements belong to the connection, so they are finalized before db closes at the end
    // of the function.
    for (sqlite3_stmt* stmt : insert) sqlite3_finalize(stmt);
}

// The baseline of the read: the book opened as a return holds it, every
// column of every row by its stored type, texts copied.
std::int64_t readRaw()
{
    benchsupport::RawConnection db(rawFile(), benchsupport::RawUse::Book);
    std::int64_t rows = 0, bytes = 0, sum = 0;
    double amounts = 0;
    for (const Book& b : Books) {
        std::string names;
        for (const RawColumn& c : rawColumns(b)) names += (names.empty() ? "" : ",") + c.name;
        const std::string sql = "SELECT " + names + " FROM " + b.table + " ORDER BY COM_NUM_REGISTRO";
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) std::abort();
        const int count = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < count; ++c) {
                // The stored type decides how a value is read. Nulls fall to the default and add
                // nothing.
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_TEXT: {
                    // A copy of the text, as a program that keeps the value makes.
                    std::string text(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                     static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
                    bytes += static_cast<std::int64_t>(text.size());
                    break;
                }
                case SQLITE_FLOAT: amounts += sqlite3_column_double(stmt, c); break;
                case SQLITE_INTEGER: sum += sqlite3_column_int64(stmt, c); break;
                default: break;
                }
            }
        }
        sqlite3_finalize(stmt);
    }
    // The three totals have no use of their own; handing them over keeps the compiler from
    // dropping the reads that feed them.
    benchmark::DoNotOptimize(bytes + sum + static_cast<std::int64_t>(amounts));
    return rows;
}

// ---- the benchmarks -------------------------------------------------------------

void report(benchmark::State& state, std::int64_t records)
{
    // Gives records per second. The peak belongs to the whole process, including the untimed save
    // that comes before a read.
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["peak_rss_MB"] = peakMegabytes();
}

using Clock = std::chrono::steady_clock;

// The seconds it takes to build the rows alone: filled into the records, as
// our side does, or with the date made as the raw side stores it.
double buildingSeconds(int records, bool fill)
{
    std::vector<BookRecord> recordsOf;
    // The records are built before the clock starts, because only the work per row is to be
    // measured.
    for (const Book& b : Books) recordsOf.emplace_back(b);
    const Clock::time_point start = Clock::now();
    std::array<std::int32_t, 7> next{};
    RowValues v;
    for (int row = 0; row < records; ++row) {
        const std::size_t b = static_cast<std::size_t>(Mix[static_cast<std::size_t>(row) % Mix.size()]);
        v.make(row, ++next[b]);
        if (fill) {
            recordsOf[b].fill(v);
        } else {
            const std::string stored = v.date.substr(6, 4) + v.date.substr(3, 2) + v.date.substr(0, 2);
            // Nothing reads the built values here, so without DoNotOptimize the compiler could
            // remove the work being timed.
            benchmark::DoNotOptimize(stored.data());
        }
        benchmark::DoNotOptimize(v);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times the building alone, then the full save, and reports the difference: a save of 3.0 s with
// 0.4 s of building counts as 2.6 s. That time is set by hand, so a benchmark that uses this has
// to be registered with UseManualTime.
template <typename Save>
void timeSave(benchmark::State& state, bool fill, Save save)
{
    setup();
    const int records = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const double building = buildingSeconds(records, fill);
        const Clock::time_point start = Clock::now();
        save(records);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() - building);
    }
    report(state, records);
}

void BM_SaveRecords(benchmark::State& state) { timeSave(state, true, saveOurs); }
void BM_SaveRawSqlite(benchmark::State& state) { timeSave(state, false, saveRaw); }

// The book is saved before the loop, outside the time measured. A count of rows other than the one
// saved aborts the run, so a partial read cannot pass for a fast one.
void BM_ReadRecords(benchmark::State& state)
{
    setup();
    saveOurs(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (readOurs() != state.range(0)) std::abort();
    report(state, state.range(0));
}

void BM_ReadRawSqlite(benchmark::State& state)
{
    setup();
    saveRaw(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (readRaw() != state.range(0)) std::abort();
    report(state, state.range(0));
}

}  // namespace

// One iteration each, as a single pass already covers up to a million rows. The save benchmarks
// carry UseManualTime because timeSave reports their time; the reads are timed by the library.
BENCHMARK(BM_SaveRawSqlite)->Arg(200000)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRecords)->Arg(200000)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRawSqlite)->Arg(200000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRecords)->Arg(200000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
