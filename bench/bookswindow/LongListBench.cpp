// The paged list of a books panel on a book of 1,000,000 records beside one
// of 1,000, in one run: opening it and showing the first page, then the last
// page (the scroll bar dragged to the end) and a record near the end. The
// books are issued-invoice tables of the book database template, filled once
// per run in the temporary folder; the controller formats the cells as the
// books window does, for the rows shown only.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bookswindow/LongListPager.h"
#include "platform/db/Database.h"

namespace {

class PageOfThirty : public bookswindow::LongListDisplay {
public:
    bookswindow::LongListPager* pager = nullptr;
    std::int32_t value = 0;
    float fltAltoLista() const override { return 100 + 225 * 32; }
    float fltAltoFila() const override { return 225; }
    float fltAltoCabecera() const override { return 0; }
    void PaginaCambiada() override {}
    void SeleccionCambiada(bool) override {}
    void RangoScroll(std::int32_t, std::int32_t, bool) override {}
    void ValorScroll(std::int32_t v) override
    {
        if (v == value) return;
        value = v;
        pager->event_SvChange();
    }
    std::int32_t lngValorScroll() const override { return value; }
    void ProcesarEventos() override {}
    void PunteroEspera(bool) override {}
};

class Cells : public bookswindow::LongListController {
public:
    runtime::CollectionPtr colDataRequest(runtime::Collection& campos) override
    {
        auto cells = runtime::Collection::create();
        cells->reserve(static_cast<std::size_t>(campos.count()));
        for (const runtime::Variant& field : campos) {
            std::string text;
            field.toString(text);
            cells->add(text);
        }
        return cells;
    }
    std::string strIconoRequest(runtime::Collection&, std::int32_t&, std::string&) override { return "CORRECTO"; }
    void MensajeProceso(const std::string&) override {}
    void MensajePosicion(const std::string&) override {}
};

// The run's books, in a folder of the process's own removed when it ends.
struct Books {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ostrelo_bench_bookswindow_" + std::to_string(getpid()));
    std::map<std::int32_t, std::string> made;
    ~Books()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

std::string bookFile(std::int32_t records)
{
    static Books books;
    auto& made = books.made;
    auto found = made.find(records);
    if (found != made.end()) return found->second;
    std::filesystem::create_directories(books.folder);
    const auto path = books.folder / ("D340_" + std::to_string(records) + ".MDB");
    std::filesystem::copy_file(std::filesystem::path(OSTRELO_PROGRAM_BUILD_DIR) / "D340_2014.MDB", path,
                               std::filesystem::copy_options::overwrite_existing);
    db::Database database;
    db::Error error;
    if (!database.open(path.string(), {}, error)) std::abort();
    database.beginTrans(error);
    db::Statement insert;
    if (!database.prepare("INSERT INTO XUQTDAT_LF_EXP (COM_NUM_REGISTRO, COM_TIPO_LIBRO, COM_CLAVE_ID, COM_NIF, "
                          "COM_NOMBRE, COM_CLAVE_OPERACION, COM_FECHA_EXPEDICION, COM_TIPO_IMPOSITIVO, "
                          "COM_BASE_IMPONIBLE, COM_CUOTA_IMPUESTO, COM_IMPORTE_TOTAL_FACTURA, COM_ID_FACTURA) "
                          "VALUES (?, 'E', 1, ?, ?, ' ', '20140315', 21, ?, ?, ?, ?)",
                          insert, error))
        std::abort();
    char buffer[64];
    static const char letters[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    for (std::int32_t n = 1; n <= records; ++n) {
        insert.bindInt64(1, n, error);
        std::snprintf(buffer, sizeof buffer, "%08d%c", n, letters[n % 23]);
        insert.bindText(2, buffer, error);
        std::snprintf(buffer, sizeof buffer, "CONTRAPARTE %07d S.L.", n % 10000);
        insert.bindText(3, buffer, error);
        insert.bindDouble(4, 100.0 + n % 1000, error);
        insert.bindDouble(5, 21.0 + n % 210, error);
        insert.bindDouble(6, 121.0 + n % 1210, error);
        std::snprintf(buffer, sizeof buffer, "F-2014/%07d", n);
        insert.bindText(7, buffer, error);
        if (!insert.execute(error)) std::abort();
    }
    database.commitTrans(error);
    return made[records] = path.string();
}

// The panel's fields, as the issued-invoice panel asks for them.
constexpr const char* Fields[] = {"COM_NIF", "COM_NOMBRE", "COM_CLAVE_OPERACION", "COM_FECHA_EXPEDICION",
                                  "COM_TIPO_IMPOSITIVO", "COM_BASE_IMPONIBLE", "COM_CUOTA_IMPUESTO",
                                  "COM_IMPORTE_TOTAL_FACTURA", "COM_ID_FACTURA"};

struct Panel {
    db::Database database;
    PageOfThirty display;
    Cells cells;
    std::unique_ptr<bookswindow::LongListPager> pager;
    explicit Panel(const std::string& path)
    {
        db::Error error;
        if (!database.open(path, {}, error)) std::abort();
    }
    void open()
    {
        pager = std::make_unique<bookswindow::LongListPager>(display);
        display.pager = pager.get();
        display.value = 0;
        for (const char* field : Fields) pager->AgregarCampoSelect(field);
        pager->Iniciar("LV1", &database, "XUQTDAT_LF_EXP", "COM_NUM_REGISTRO", &cells, "COM_NUM_REGISTRO");
        pager->Actualizar(false);
    }
};

void BM_FirstPage(benchmark::State& state)
{
    Panel panel(bookFile(static_cast<std::int32_t>(state.range(0))));
    for (auto _ : state) {
        panel.open();
        benchmark::DoNotOptimize(panel.pager->Filas().size());
    }
}

void BM_LastPage(benchmark::State& state)
{
    Panel panel(bookFile(static_cast<std::int32_t>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        panel.open();
        state.ResumeTiming();
        panel.pager->SeleccionarElementoAbsoluto(panel.pager->lngNumeroRegistros());
        benchmark::DoNotOptimize(panel.pager->Filas().size());
    }
}

void BM_RecordNearTheEnd(benchmark::State& state)
{
    Panel panel(bookFile(static_cast<std::int32_t>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        panel.open();
        state.ResumeTiming();
        panel.pager->SeleccionarElementoAbsoluto(panel.pager->lngNumeroRegistros() - 200);
        benchmark::DoNotOptimize(panel.pager->Filas().size());
    }
}

BENCHMARK(BM_FirstPage)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
// Each of these opens the list afresh, outside the timing, so that the jump
// reads the table and not the blocks of the previous iteration.
BENCHMARK(BM_LastPage)->Arg(1000)->Arg(1000000)->Iterations(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordNearTheEnd)->Arg(1000)->Arg(1000000)->Iterations(30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
