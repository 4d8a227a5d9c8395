// Error-list registration speed: findings registered into lists capped at
// 250 serious errors and 250 warnings, as the official-file generation does,
// from ten thousand to a million findings. Every registration looks its code,
// object and field up in the catalogue, so the cost per finding must not grow
// with the count.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "platform/db/Database.h"

namespace {

// A catalogue of 60 codes of the three kinds and 60 fields on one object,
// in a database file of a temporary folder of its own.
std::shared_ptr<clsGestorErrores> catalogue()
{
    static std::shared_ptr<clsGestorErrores> manager;
    if (manager) return manager;
    std::string folder = (std::filesystem::temp_directory_path() / "ostrelo-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    const std::string path = folder + "/TQ340R14.MDB";
    std::string script =
        "CREATE TABLE LISTA_ERRORES (CODIGO INTEGER, TXT_CAS TEXT, TXT_EUS TEXT, TIPO TEXT, ORDEN INTEGER);"
        "CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT, DES_CAS TEXT, DES_EUS TEXT, ORDEN INTEGER);"
        "CREATE TABLE OBJETOS (OBJETO TEXT, CAMPO TEXT, DES_CAS TEXT, DES_EUS TEXT, ORDEN INTEGER);"
        "INSERT INTO MAESTRO_OBJETOS VALUES ('FACTURA', 'Factura', 'Faktura', 1);";
    const char* kinds[] = {"GRAVE", "AVISO", "MENSAJE"};
    for (int i = 1; i <= 60; ++i) {
        const std::string n = std::to_string(i);
        script += "INSERT INTO LISTA_ERRORES VALUES (" + n + ", 'Error " + n + "', 'Akatsa " + n + "', '" +
                  kinds[i % 3] + "', " + n + ");";
        script += "INSERT INTO OBJETOS VALUES ('FACTURA', 'CAMPO_" + n + "', 'Campo " + n + "', 'Eremua " + n + "', " +
                  n + ");";
    }
    {
        db::Database database;
        db::Error error;
        if (!database.create(path, error) || !database.executeNative(script, error)) std::abort();
    }
    manager = std::make_shared<clsGestorErrores>();
    manager->strTablaErrores("LISTA_ERRORES");
    manager->strTablaMaestroObjetos("MAESTRO_OBJETOS");
    manager->strTablaObjetos("OBJETOS");
    manager->strBDL(path);
    if (!manager->booInicializar(2014)) std::abort();
    std::filesystem::remove_all(folder);
    return manager;
}

// Codes whose kind is serious or a warning; codes 2, 5, 8... are messages.
constexpr std::int32_t kMessageCode = 2;
std::int32_t limitedCode(std::int64_t i)
{
    const std::int32_t code = static_cast<std::int32_t>(i % 60) + 1;
    return code % 3 == 2 ? code - 1 : code;
}

void run(benchmark::State& state, bool withMessages)
{
    const auto manager = catalogue();
    const std::int64_t count = state.range(0);
    const std::string fields[] = {"CAMPO_1", "campo_17 ", "CAMPO_42", "$GENERAL"};
    std::int64_t kept = 0;
    for (auto _ : state) {
        const auto list = manager->objCrearListaErrores();
        list->lngNumMax_Errores(250);
        list->lngNumMax_Avisos(250);
        for (std::int64_t i = 0; i < count; ++i) {
            // With messages: one in ten findings is a message, never capped.
            const std::int32_t code = withMessages && i % 10 == 0 ? kMessageCode : limitedCode(i);
            if (!list->booAgregarError(code, "Factura", static_cast<std::int32_t>(i), fields[i % 4], "", 0, 0,
                                       "1234,50")) {
                state.SkipWithError("a finding was refused");
                return;
            }
        }
        kept = list->lngNumErrores();
        benchmark::DoNotOptimize(kept);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["kept"] = static_cast<double>(kept);
}

void BM_RegisterCapped(benchmark::State& state) { run(state, false); }
void BM_RegisterCappedWithMessages(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_RegisterCapped)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterCappedWithMessages)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
