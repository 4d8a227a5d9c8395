// A book of issued invoices listed to a text file by the shipped listing,
// beside a loop that reads the same rows with raw SQLite and formats lines of
// the same columns with std::to_chars in a buffer, and a plain loop that only
// writes as many lines, in one run. The listing holds one record and one page
// at a time, so its memory does not grow with the book: run one record
// count per process to see the peak (--benchmark_filter=/1000000).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <cstring>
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

// Lines of kLine's bytes made in a buffer and written a block at a time.
class LineWriter {
public:
    explicit LineWriter(const std::string& path) : m_out(std::fopen(path.c_str(), "wb")) {}
    ~LineWriter()
    {
        flush();
        std::fclose(m_out);
    }
    void text(const char* at, std::size_t bytes)
    {
        std::memcpy(m_at, at, bytes);
        m_at += bytes;
    }
    void spaces(std::size_t count)
    {
        std::memset(m_at, ' ', count);
        m_at += count;
    }
    // A text as %-<width>s puts it: padded on the right, never cut.
    void left(const char* at, std::size_t bytes, std::size_t width)
    {
        text(at, bytes);
        if (bytes < width) spaces(width - bytes);
    }
    void integer(int value, std::size_t width) { right(std::to_chars(m_number, m_number + 32, value).ptr, width); }
    // A number as %<width>.2f puts it.
    void money(double value, std::size_t width)
    {
        right(std::to_chars(m_number, m_number + 32, value, std::chars_format::fixed, 2).ptr, width);
    }
    // Called after each line: a line is at most a few hundred bytes.
    void endLine()
    {
        if (m_at > m_buffer + sizeof m_buffer - 1024) flush();
    }

private:
    void right(const char* end, std::size_t width)
    {
        const auto bytes = static_cast<std::size_t>(end - m_number);
        if (bytes < width) spaces(width - bytes);
        text(m_number, bytes);
    }
    void flush()
    {
        std::fwrite(m_buffer, 1, static_cast<std::size_t>(m_at - m_buffer), m_out);
        m_at = m_buffer;
    }
    std::FILE* m_out;
    char m_buffer[1 << 16];
    char* m_at = m_buffer;
    char m_number[32];
};

// The baseline: the listing's columns read with raw SQLite from the book
// opened as its return holds it, in the listing's order, and the bytes
// fprintf would print with kLine made with std::to_chars in a buffer, one
// line a record; no page headers or totals.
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
        auto out = std::make_unique<LineWriter>(path);
        auto text = [&](int c, std::size_t width) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            out->left(t, t ? static_cast<std::size_t>(sqlite3_column_bytes(statement, c)) : 0, width);
            out->spaces(1);
        };
        auto money = [&](int c, std::size_t width) { out->money(sqlite3_column_double(statement, c), width); };
        while (sqlite3_step(statement) == SQLITE_ROW) {
            out->spaces(3);
            out->integer(sqlite3_column_int(statement, 0), 6);
            out->spaces(1);
            text(1, 10);
            text(2, 20);
            text(3, 20);
            text(4, 40);
            money(5, 15);
            out->spaces(1);
            money(6, 6);
            out->text("% ", 2);
            money(7, 14);
            out->spaces(1);
            money(8, 12);
            out->spaces(1);
            money(9, 15);
            out->text(" \r\n", 3);
            out->endLine();
        }
        out.reset();
        sqlite3_finalize(statement);
    }
    // Its lines are those fprintf makes with kLine, byte for byte: with
    // OSTRELO_BENCH_KEEP set, the file is kept to compare with another build's.
    setup().keep(path, "baseline_" + std::to_string(state.range(0)) + ".TXT");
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
