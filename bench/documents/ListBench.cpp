// The list of stored replies showing its first page, over a user database of
// 100 and of 100,000 replies (each of its own taxpayer), in one run: the
// list reads a page, not the table, so the larger should cost at most twice
// the smaller, in under 64 MB. The form is shown on the offscreen platform
// and painted once per opening. Run by hand, in a Release build.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <QApplication>

#include "OffscreenBenchmarkMain.h"
#include <QTableView>

#include "documents/PRINCIPAL.h"
#include "documents/clsDocumento.h"
#include "documents/ui/F_LISTA.h"
#include "platform/db/Database.h"
#include "screens/clsControladorGrid.h"
#include "BenchInstallation.h"

namespace fs = std::filesystem;

namespace {

struct Scratch {
    fs::path root;
    std::map<int, fs::path> databases;

    Scratch()
    {
        root = fs::temp_directory_path() / ("bench_documents_" + std::to_string(::getpid()));
        for (const char* sub : {"instalacion", "ajustes", "tmp"}) fs::create_directories(root / sub);
        setenv("OSTRELO_PROGRAM_DIR", OSTRELO_PROGRAM_BUILD_DIR, 1);
        setenv("OSTRELO_INSTALL_DIR", (root / "instalacion").c_str(), 1);
        setenv("OSTRELO_SETTINGS_DIR", (root / "ajustes").c_str(), 1);
        setenv("OSTRELO_TEMP_DIR", (root / "tmp").c_str(), 1);
    }
    ~Scratch() { fs::remove_all(root); }

    // A user database holding `count` replies, made once per count.
    const fs::path& database(int count)
    {
        fs::path& path = databases[count];
        if (!path.empty()) return path;
        path = root / ("TQ340W14_" + std::to_string(count) + ".MDB");
        fs::copy_file(fs::path(OSTRELO_PROGRAM_BUILD_DIR) / "TQ340W14VB.MDB", path);
        db::Database database;
        db::Error error;
        const std::string n = std::to_string(count);
        if (!database.open(path.string(), {false, false}, error) ||
            !database.executeNative(
                "BEGIN; WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < " + n +
                    ") INSERT INTO DA_PERSONAS (NIF, NOMBRE) SELECT printf('%09d', k), 'CONTRIBUYENTE ' || k FROM n;"
                    " WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < " + n +
                    ") INSERT INTO DA_REQUERIMIENTO (SECUENCIA, MODELO, CONC_IMP, EJERCICIO, PERIODO, CON_NIF)"
                    " SELECT k, '340', 'IVA', 2014, '6', printf('%09d', k) FROM n; COMMIT;",
                error))
            std::abort();
        return path;
    }
};

Scratch& scratch()
{
    static Scratch s;
    return s;
}

void BM_StoredRepliesFirstPage(benchmark::State& state)
{
    Scratch& s = scratch();
    documents::clsRequerimiento letter;
    letter.strBDProgramaAyuda = std::string(OSTRELO_PROGRAM_BUILD_DIR) + "/TQ340R14.MDB";
    letter.strBDEscrituraTQ = s.database(static_cast<int>(state.range(0))).string();
    if (!documents::PRINCIPAL::booInicializarComponente(false, letter.Definicion().strDocumento, "C", letter))
        std::abort();
    std::int32_t rows = 0;
    for (auto _ : state) {
        documentsui::F_LISTA list;
        list.setAttribute(Qt::WA_DontShowOnScreen);
        list.Inicializar(false, true, false, "", "Contestación a Requerimiento", "C");
        list.setModal(false);
        list.show();
        list.grdLista()->viewport()->repaint();
        QCoreApplication::processEvents();
        rows = list.Controlador().lngFilas();
        list.close();
    }
    documents::PRINCIPAL::LiberarObjetosGlobales();
    state.counters["rows"] = rows;
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
}

}  // namespace

BENCHMARK(BM_StoredRepliesFirstPage)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

OSTRELO_OFFSCREEN_BENCHMARK_MAIN()
