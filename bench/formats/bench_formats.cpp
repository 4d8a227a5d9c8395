// Building 500-character records from MAC value collections and splitting
// them back, beside a plain loop that copies the same fields with memcpy.
// Each benchmark runs 1,000,000 records over 1,000 distinct value sets.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "formats/clsProcesadorFicheros.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "runtime/Collection.h"

namespace {

constexpr int kCampos = 50;   // 50 fields of 10 characters: 500 per record
constexpr int kLongitud = 10;
constexpr int kConjuntos = 1000;

// The three vectors run in parallel: index n in each stands for the same value set, as collection,
// as plain strings and as built record.
struct Entorno {
    formats::clsProcesadorFicheros procesador;
    std::vector<runtime::CollectionPtr> valores;       // MAC collections
    std::vector<std::vector<std::string>> planos;      // the same values, plain
    std::vector<std::string> registros;

    Entorno()
    {
        // The process id in the name keeps two runs at once from sharing a file; the remove clears
        // a leftover of an earlier run with the same id.
        const auto ruta = std::filesystem::temp_directory_path() / ("bench_formats_" + std::to_string(getpid()) + ".db");
        std::filesystem::remove(ruta);
        db::Database base;
        db::Error error;
        base.create(ruta.string(), error);
        std::string ddl =
            "CREATE TABLE FMT (TIPO_REG TEXT, ORDEN INTEGER, CONTADOR TEXT, NOMBRE TEXT, TIPO_DATO TEXT, "
            "LONGITUD TEXT, VAL_DEF TEXT, DEFINE_REG TEXT, OBLIGATORIO TEXT, OBJETO TEXT, PROPIEDAD TEXT, "
            "TIPO_VISOR TEXT, DESCRIPCION TEXT);";
        // Odd fields are TXT and even ones NUM, the same split by which the values below are made.
        for (int i = 1; i <= kCampos; ++i)
            ddl += "INSERT INTO FMT VALUES ('R'," + std::to_string(i) + ",'" + std::to_string(i) + "','C" +
                   std::to_string(i) + "','" + (i % 2 ? "TXT" : "NUM") + "','" + std::to_string(kLongitud) +
                   "','','N','N','','','','');";
        base.executeNative(ddl, error);
        // The formats have to be loaded before the base is closed and its file deleted.
        procesador.booFormatos_Cargar(&base, "FMT");
        base.close();
        std::filesystem::remove(ruta);

        for (int n = 0; n < kConjuntos; ++n) {
            auto col = runtime::Collection::create();
            std::vector<std::string> plano;
            for (int i = 1; i <= kCampos; ++i) {
                // Values are filled on the right to exactly 10 characters: for n = 100, field 1 is
                // "Nombre 3" and two spaces, field 2 is 3102 and six zeros. The largest number,
                // 999 * 31 + 50 = 31019, is never cut.
                std::string v = i % 2 ? "Nombre " + std::to_string(n % 97) : std::to_string(n * 31 + i);
                v.resize(kLongitud, i % 2 ? ' ' : '0');
                col->add(runtime::Variant(v), "K_" + std::to_string(i));
                plano.push_back(v);
            }
            valores.push_back(col);
            // plano can be moved, being done with; col is still read on the next line, so it is
            // not.
            planos.push_back(std::move(plano));
            registros.push_back(procesador.strGenerarRegistro("R", *col));
        }
    }
};

Entorno& entorno()
{
    // Built on the first call, which each benchmark makes before its loop, so the setup stays out
    // of the timings.
    static Entorno e;
    return e;
}

void BM_ConstruirRegistroMAC(benchmark::State& state)
{
    Entorno& e = entorno();
    std::size_t n = 0;
    for (auto _ : state) {
        // The index wraps, so 1,000,000 iterations pass 1,000 times over the sets.
        std::string registro = e.procesador.strGenerarRegistro("R", *e.valores[n++ % kConjuntos]);
        benchmark::DoNotOptimize(registro);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_CopiaPlanaConstruir(benchmark::State& state)
{
    Entorno& e = entorno();
    char buffer[kCampos * kLongitud];
    std::size_t n = 0;
    for (auto _ : state) {
        const std::vector<std::string>& plano = e.planos[n++ % kConjuntos];
        // Copying a fixed 10 bytes is within bounds because the setup resized each value to that
        // length.
        for (int i = 0; i < kCampos; ++i) std::memcpy(buffer + i * kLongitud, plano[i].data(), kLongitud);
        // The buffer has no terminator, so the length is passed: 50 * 10 = 500.
        std::string registro(buffer, sizeof buffer);
        benchmark::DoNotOptimize(registro);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_DescomponerRegistroMAC(benchmark::State& state)
{
    Entorno& e = entorno();
    runtime::Collection datos;
    std::size_t n = 0;
    for (auto _ : state) {
        // Set anew for each record, so every call starts from "R" whatever the previous one left
        // in it.
        std::string formato = "R";
        e.procesador.booFTO_MAC(e.registros[n++ % kConjuntos], datos, formato);
        benchmark::DoNotOptimize(datos);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_CopiaPlanaDescomponer(benchmark::State& state)
{
    Entorno& e = entorno();
    std::vector<std::string> campos(kCampos);
    std::size_t n = 0;
    for (auto _ : state) {
        const std::string& registro = e.registros[n++ % kConjuntos];
        for (int i = 0; i < kCampos; ++i) {
            campos[i].resize(kLongitud);
            // Field i starts at i * 10, so i = 2 takes bytes 20 to 29; the record must hold at
            // least 500.
            std::memcpy(campos[i].data(), registro.data() + i * kLongitud, kLongitud);
        }
        benchmark::DoNotOptimize(campos);
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

// Five runs of each, so that a busy machine shows in the spread and the
// medians can be compared.
BENCHMARK(BM_ConstruirRegistroMAC)->Iterations(1000000)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopiaPlanaConstruir)->Iterations(1000000)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DescomponerRegistroMAC)->Iterations(1000000)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopiaPlanaDescomponer)->Iterations(1000000)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
