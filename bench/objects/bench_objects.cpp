// Creating, filling and converting to MAC_FIC many instances of one entity of
// sixty properties (amounts, integers, texts, dates and marks), each with its
// own field number, as the official file's record building does per record.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "objects/clsgestorObjetos.h"
#include "platform/db/Database.h"
#include "runtime/Collection.h"

namespace {

// One property to fill: its name in the catalogue and the value that every created instance
// receives for it.
struct Property {
    std::string name;
    runtime::Variant value;
};

// Pairs a manager loaded from a throwaway database with the names and values to assign. Both come
// from the same loop, so each name assigned later has its catalogue row.
struct Dictionary {
    objects::clsgestorObjetos manager;
    std::vector<Property> properties;
    std::filesystem::path folder;

    Dictionary()
    {
        // The process id in the folder name keeps concurrent runs from sharing a database or
        // removing each other's.
        folder = std::filesystem::temp_directory_path() / ("bench_objects_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const std::string path = (folder / "DICC.MDB").string();
        std::filesystem::remove(path);
        db::Database database;
        db::Error error;
        database.create(path, error);
        database.executeNative(
            "CREATE TABLE OBJETOS (OBJETO TEXT, ORDEN INTEGER, CAMPO TEXT, TIPO TEXT, TIPO_DATO TEXT, "
            "TIPO_EXT TEXT, TIPO_SAL TEXT, MODALIDAD TEXT, TAG TEXT, NUM TEXT, LON_EXT TEXT, LON_SAL TEXT, "
            "CONTADOR TEXT, CONTADOR_ALTERNATIVO TEXT, PARTIDA TEXT, SUBPARTIDA TEXT, DECIMALES TEXT, "
            "OBLIGATORIO TEXT, ADMITE_NEG TEXT, DES_CAS TEXT, DES_EUS TEXT, VAL_DEF TEXT, VAR_XML TEXT)",
            error);
        // One transaction spans the sixty inserts and is committed before the manager reads the
        // table.
        database.beginTrans(error);
        for (int i = 1; i <= 60; ++i) {
            const char* memory = "STR";
            const char* type = "TEXTO";
            runtime::Variant value = std::string("Texto de prueba ") + std::to_string(i);
            // The remainder spreads the sixty properties evenly, ten to a case. For example, 6
            // gives a negative amount of raw value -12345006, 7 gives the integer 1007, and 5
            // falls to the default and keeps the text set above.
            switch (i % 6) {
            case 0: memory = "CUR", type = "IMPORTE", value = runtime::Currency::fromRaw(-12345000 - i); break;
            case 1: memory = "LNG", type = "ENTERO", value = std::int32_t(1000 + i); break;
            case 2: memory = "STR", type = "FECHA", value = std::string("31/12/2014"); break;
            case 3: memory = "BOO", type = "LOGICO", value = (i % 4 == 0); break;
            case 4: memory = "LNG", type = "CODIGO", value = std::int32_t(i); break;
            default: break;
            }
            const std::string name = "PROP_" + std::to_string(i);
            // There is no column list, so the values must follow the order of CREATE TABLE. The
            // loop number goes into both ORDEN and CONTADOR, giving each property its own number.
            database.execute("INSERT INTO OBJETOS VALUES ('REGISTRO', " + std::to_string(i) + ", '" + name + "', '" +
                                 memory + "', '" + type + "', '', '', '', '', '5', '0', '0', '" + std::to_string(i) +
                                 "', '0', '', '', '2', 'N', 'N', 'd', 'd', '', '')",
                             error);
            properties.push_back({name, value});
        }
        database.commitTrans(error);
        // The database is local to the constructor and is gone once it returns, so the timed calls
        // run without it.
        if (!manager.booCargarGestorObjetos(&database, "OBJETOS")) throw std::runtime_error("load failed");
    }
    ~Dictionary() { std::filesystem::remove_all(folder); }
};

Dictionary& dictionary()
{
    // Built on the first call, shared by every size, and destroyed at program exit, which removes
    // the folder.
    static Dictionary instance;
    return instance;
}

void CreateFillConvertMacFic(benchmark::State& state)
{
    // Fetched before the timed loop, so building the catalogue is not measured.
    Dictionary& d = dictionary();
    const std::int64_t count = state.range(0);
    const std::string entity = "REGISTRO";
    for (auto _ : state) {
        std::int64_t texts = 0;
        for (std::int64_t n = 0; n < count; ++n) {
            // Both collections are new for each instance, so their creation and destruction are
            // part of the measured cost.
            runtime::Collection instance;
            d.manager.booCrearObjeto(entity, instance);
            for (const Property& p : d.properties) d.manager.AsignarValor(entity, p.name, p.value, instance);
            runtime::Collection mac;
            d.manager.booObtenerMAC_FIC(instance, entity, mac);
            texts += mac.count();
        }
        benchmark::DoNotOptimize(texts);
    }
    state.SetItemsProcessed(state.iterations() * count);
    // The rate is instances per second and the inversion makes it seconds per instance: 100,000
    // instances in 0.5 s give 0.000005.
    state.counters["ns_per_instance"] = benchmark::Counter(
        static_cast<double>(state.iterations() * count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

// One iteration is enough because the argument already sets how many instances a pass handles.
BENCHMARK(CreateFillConvertMacFic)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
