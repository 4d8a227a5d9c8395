// The declarant grid of a form showing its first screen of rows, over a user
// database of 1,000 and of 1,000,000 persons, in one run: the grid reads a
// page, not the table, so both should cost about the same. The view is a
// real table view on the offscreen platform, painted once per load.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <QApplication>

#include "OffscreenBenchmarkMain.h"
#include <QTableView>

#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/Database.h"
#include "screens/clsControladorGrid.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ui/FlexGrid.h"

namespace {

// Prepares a scratch installation once, then times how long a grid takes to load and paint its
// rows from a user database of a chosen size. Setup connects the reference database and loads the
// dictionary, connections and screens from it. Its user databases are built on demand, outside the
// timed loop. The benchmark binds those shared objects to a real table view and reloads it in each
// iteration.
struct Setup {
    std::string folder;
    std::shared_ptr<data::clsInterfazAlmacDAO36> reference = std::make_shared<data::clsInterfazAlmacDAO36>();
    std::shared_ptr<objects::clsgestorObjetos> dictionary = std::make_shared<objects::clsgestorObjetos>();
    std::shared_ptr<data::clsGestorConexSQL> connections = std::make_shared<data::clsGestorConexSQL>();
    clsGestorPantallas screens;
    // Keyed by person count. The library may call the benchmark function several times while
    // settling on an iteration count, and this keeps the million rows from being inserted again
    // each time.
    std::map<int, std::shared_ptr<data::clsInterfazAlmacDAO36>> users;

    Setup()
    {
        folder = (std::filesystem::temp_directory_path() / ("bench_screens_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder);
        setenv("OSTRELO_PROGRAM_DIR", OSTRELO_PROGRAM_BUILD_DIR, 1);
        setenv("OSTRELO_INSTALL_DIR", folder.c_str(), 1);
        // The order matters: the later loads use the connected reference, and || stops at the
        // first failure, before they run.
        if (!reference->booConectar(std::string(OSTRELO_PROGRAM_BUILD_DIR) + "/TQ340R14.MDB", false, true, 2014) ||
            !dictionary->booCargarGestorObjetos(reference->Dtb.get(), "OBJETOS") ||
            !connections->booCargarConexiones(runtime::Variant(reference)) ||
            !screens.booCargarGestorPantallas(runtime::Variant(reference), 2014))
            std::abort();
    }
    // This body runs before the members are destroyed, so files are unlinked while connections may
    // still hold them open, which POSIX permits.
    ~Setup() { std::filesystem::remove_all(folder); }

    // A user database of `count` persons, made once per count.
    std::shared_ptr<data::clsInterfazAlmacDAO36> user(int count)
    {
        // A reference into the map, so the assignment below also fills the cache entry.
        auto& storage = users[count];
        if (storage) return storage;
        const std::string path = folder + "/TQ340W14_" + std::to_string(count) + ".MDB";
        std::filesystem::copy_file(std::string(OSTRELO_PROGRAM_BUILD_DIR) + "/TQ340W14VB.MDB", path);
        storage = std::make_shared<data::clsInterfazAlmacDAO36>();
        db::Error error;
        // The recursion starts at 1 and adds rows while k < count: 1000 gives keys 000000001 to
        // 000001000. Zero padding makes text order match numeric order.
        if (!storage->booConectar(path, false, false, 2014) ||
            !storage->Dtb->executeNative(
                "BEGIN; WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < " +
                    std::to_string(count) +
                    ") INSERT INTO PERSONAS SELECT printf('%09d', k), 'PERSONA NUMERO ' || k FROM n; COMMIT;",
                error))
            std::abort();
        return storage;
    }
};

Setup& setup()
{
    static Setup s;
    return s;
}

void BM_GridFirstScreen(benchmark::State& state)
{
    Setup& s = setup();
    const auto storage = s.user(static_cast<int>(state.range(0)));
    QTableView table;
    table.resize(600, 400);
    clsControladorGrid grid;
    screensui::FlexGrid flex(grid, &table, &table);
    grid.AddColumna(1, 1500, 1);
    grid.AddColumna(2, 6000, 1);
    grid.Inicializar(s.screens, runtime::Variant(s.connections), runtime::Variant(storage), s.dictionary, flex,
                     "DEC_DATOS_PERSONA", "DECLARANTE", "C");
    // A hidden widget ignores repaint(), so the view must be shown before the loop.
    table.show();
    auto order = runtime::Collection::create();
    order->add(runtime::Variant("NIF"));
    for (auto _ : state) {
        grid.CargarGrid(*order);
        // repaint() paints at once, where update() would only queue it; processEvents() then keeps
        // pending event work inside the iteration that caused it.
        table.viewport()->repaint();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(grid.lngFilas());
    }
    // The count after the last load, not a sum over iterations.
    state.counters["rows_read"] = grid.lngFilas();
}

}  // namespace

BENCHMARK(BM_GridFirstScreen)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

OSTRELO_OFFSCREEN_BENCHMARK_MAIN()
