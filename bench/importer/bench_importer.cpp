// Reading and checking a data file of 1,000,000 records of 500 characters
// through the import manager with a caller that accepts every record, beside
// a raw line read of the same file, in one run; with the workers the machine
// gives and without any. The accepted records keep
// only their place in the file, so memory stays low: see the peak counter.
// Then the same reading and the storing of what it accepted through the
// wizard's window (offscreen), beside the reader and the storing alone: the
// window may cost at most half as much again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>

#include "OffscreenBenchmarkMain.h"
#include <QLineEdit>
#include <QPushButton>

#include "base/ui/ControlNames.h"
#include "importer/ImportReader.h"
#include "importer/ImportStorer.h"
#include "importer/ui/F_IMPORTAR.h"
#include "importer/clsGesImportacion.h"
#include "platform/BatchUserInterface.h"
#include "platform/Dispatchable.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"

namespace {

namespace fs = std::filesystem;

// OSTRELO_BENCH_RECORDS makes the file smaller, for a quick run of the script.
const int kRegistros = [] {
    const char* pedidos = std::getenv("OSTRELO_BENCH_RECORDS");
    return pedidos && *pedidos ? std::max(1, std::atoi(pedidos)) : 1000000;
}();
constexpr int kCampos = 49;  // after TIPO(1) and CODIGO(9): 49 x 10 = 490

constexpr const char* kMensajes[] = {
    "M_ACEPTAR", "M_ANTERIOR", "M_AVISO_LONGITUD", "M_AVISO_POSICION", "M_BUSCAR", "M_BYTES", "M_CAMPO",
    "M_CANCELAR", "M_CAPTION", "M_CONFIRMAR", "M_CORRECTOS", "M_DESCARGA", "M_ERRONEOS", "M_ERROR_ASOCIAR",
    "M_ERROR_FALTA_FICHERO", "M_ERROR_FICHERO_NO_ENCONTRADO", "M_ERROR_SELECCION", "M_FICH", "M_FICHERO_DATOS",
    "M_FINAL_IMPORTACION", "M_FORMATO_NO_TRATABLE", "M_FORMATO_NO_TRATABLE_BIS", "M_FORMATO_NO_TRATABLE_ESPECIAL",
    "M_FTO", "M_IMPORTANDO", "M_IMPORTAR", "M_JUEGO", "M_LONGITUD", "M_LONGITUD_MAXIMA", "M_LST_ERRORES",
    "M_LST_RECHAZADOS", "M_MSG_PASO_0_TITULO", "M_MSG_PASO_0_EXPLICACION", "M_MSG_PASO_1_TITULO",
    "M_MSG_PASO_1_EXPLICACION", "M_MSG_PASO_2_TITULO", "M_MSG_PASO_2_EXPLICACION", "M_MSG_PASO_3_TITULO",
    "M_MSG_PASO_3_EXPLICACION", "M_OTROS", "M_POSICION_INICIAL", "M_PROCESADOS", "M_RECHAZADOS", "M_REGISTRO",
    "M_REGISTROS_RECHAZADOS", "M_SALIR", "M_SELECCIONAR_FORMATO", "M_SIGUIENTE", "M_TEXTO", "M_TODOS",
};

class AceptaTodo : public runtime::Object, public platform::Dispatchable {
public:
    bool invoke(const std::string& operation, platform::Arguments& a, runtime::Variant& r, runtime::Error*) override
    {
        if (operation == "booValidar" || operation == "booImportar") r = true;
        else if (operation == "booRechazarTodo") r = false;
        else r = false;
        (void)a;
        return true;
    }
};

// The boxes shown since the start: the runs report them, and there should be none.
std::atomic<std::int64_t> g_cajas{0};

// The scratch folder of this run. The import manager's settings ("Gestor
// Importaciones.INI") are kept in it, not in the user's settings folder: a
// run changes nothing of the user's, and a missing settings folder shows no
// box inside a timed run.
std::string carpetaDeTrabajo()
{
    const fs::path carpeta = fs::temp_directory_path() / ("bench_importer_" + std::to_string(getpid()));
    fs::create_directories(carpeta / "Ajustes");
    setenv("OSTRELO_SETTINGS_DIR", (carpeta / "Ajustes").c_str(), 1);
    return carpeta.string();
}

struct Entorno {
    // Made before the import manager, which takes the settings folder when it is made.
    std::string carpeta = carpetaDeTrabajo();
    std::string definiciones;
    std::string datos;
    std::shared_ptr<clsGesImportacion> gestor = std::make_shared<clsGesImportacion>();

    Entorno()
    {
        platform::installUserInterface(
            std::make_unique<platform::BatchUserInterface>([](const std::string&) { ++g_cajas; }));
        definiciones = carpeta + "/DEF.MDB";
        db::Database base;
        db::Error error;
        base.create(definiciones, error);
        std::string ddl =
            "CREATE TABLE IMPORTACION_MENSAJES (CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT);"
            "CREATE TABLE IMPORTACION_ENTIDADES (ENTIDAD TEXT, DES_CAS TEXT, DES_EUS TEXT, DES_PLURAL_CAS TEXT, "
            "DES_PLURAL_EUS TEXT, PADRE TEXT, LISTA_MSG_CAS TEXT, LISTA_MSG_EUS TEXT, LISTA_CODIGO TEXT, "
            "LISTA_CAMPO TEXT, TIPO_REGISTRO TEXT, RECHAZO_CAS TEXT, RECHAZO_EUS TEXT, FRASE1_CAS TEXT, "
            "FRASE2_CAS TEXT, FRASE3_CAS TEXT, FRASE4_CAS TEXT, FRASE1_EUS TEXT, FRASE2_EUS TEXT, FRASE3_EUS TEXT, "
            "FRASE4_EUS TEXT, ORDEN INTEGER);"
            "INSERT INTO IMPORTACION_ENTIDADES VALUES ('A','a','a','a','a','A','','','','','1','r','r','-','','','',"
            "'-','','','',1);"
            "CREATE TABLE FTO (TIPO_REG TEXT, ORDEN INTEGER, CONTADOR TEXT, NOMBRE TEXT, TIPO_DATO TEXT, "
            "LONGITUD TEXT, VAL_DEF TEXT, DEFINE_REG TEXT, OBLIGATORIO TEXT, OBJETO TEXT, PROPIEDAD TEXT, "
            "TIPO_VISOR TEXT, DESCRIPCION TEXT);"
            "INSERT INTO FTO VALUES ('1',1,'1','TIPO','TXT','1','1','S','N','','','','');"
            "INSERT INTO FTO VALUES ('1',2,'2','CODIGO','NUM','9','0','N','N','','','','');";
        // Every text the wizard and the reading ask for: a missing one is a box,
        // and a box inside a timed run measures the box.
        for (const char* codigo : kMensajes)
            ddl += std::string("INSERT INTO IMPORTACION_MENSAJES VALUES ('") + codigo + "','x','x');";
        for (int i = 1; i <= kCampos; ++i)
            ddl += "INSERT INTO FTO VALUES ('1'," + std::to_string(i + 2) + ",'" + std::to_string(i + 2) + "','C" +
                   std::to_string(i) + "','" + (i % 2 ? "TXT" : "NUM") + "','10','','N','N','','','','');";
        base.executeNative(ddl, error);
        base.close();
        gestor->booInicializar(definiciones);
        gestor->booAgregarFormato("F", definiciones, "FTO", "F", false, "");
        gestor->objAppImportacion = runtime::Variant(runtime::ObjectPtr(std::make_shared<AceptaTodo>()));

        datos = carpeta + "/DATOS.TXT";
        std::ofstream out(datos, std::ios::binary);
        std::string linea;
        for (int n = 0; n < kRegistros; ++n) {
            char codigo[16];
            std::snprintf(codigo, sizeof codigo, "%09d", n);
            linea = "1";
            linea += codigo;
            for (int i = 1; i <= kCampos; ++i) {
                std::string v = i % 2 ? "NOMBRE " + std::to_string(n % 97) : std::to_string(n % 100000 + i);
                v.resize(10, i % 2 ? ' ' : '0');
                if (i % 2 == 0) v = std::string(10 - std::min<std::size_t>(10, std::to_string(n % 100000 + i).size()), '0') +
                                    std::to_string(n % 100000 + i);
                linea += v;
            }
            out << linea << "\r\n";
        }
    }
    ~Entorno() { fs::remove_all(carpeta); }
};

// Peak resident memory of the process, in megabytes (the benchmark support
// library brings the whole program with it, which this one does not need).
double peakMegabytes()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0;
}

Entorno& entorno()
{
    static Entorno e;
    return e;
}

double cpuSeconds()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_utime.tv_sec + uso.ru_stime.tv_sec + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

void RawLineRead(benchmark::State& state)
{
    const std::string& datos = entorno().datos;
    const double cpu = cpuSeconds();
    for (auto _ : state) {
        std::ifstream in(datos, std::ios::binary);
        std::string linea;
        std::int64_t lineas = 0;
        while (std::getline(in, linea)) ++lineas;
        benchmark::DoNotOptimize(lineas);
    }
    state.counters["cpu_s"] = cpuSeconds() - cpu;
    state.SetItemsProcessed(state.iterations() * kRegistros);
}

// state.range(0): the reading's workers, -1 for as many as the machine gives.
void ReadAndCheck(benchmark::State& state)
{
    Entorno& e = entorno();
    const double cpu = cpuSeconds();
    for (auto _ : state) {
        importer::RegistrosImportados registros;
        importer::ReadingObserver nada;
        importer::ImportReader lector(*e.gestor, 0, false, e.carpeta + "/Importacion.Log");
        if (state.range(0) >= 0) lector.setWorkers(static_cast<std::size_t>(state.range(0)));
        const importer::ResultadoLectura r = lector.booProcesarFichero(e.datos, registros, nada);
        if (registros.count() != kRegistros || r.lngRechazados != 0) state.SkipWithError("records refused");
    }
    state.counters["cpu_s"] = cpuSeconds() - cpu;
    state.SetItemsProcessed(state.iterations() * kRegistros);
    state.counters["peak_MB"] = peakMegabytes();
}

double secondsSince(std::chrono::steady_clock::time_point inicio)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

void pulsar(F_IMPORTAR& w, const char* nombre, int indice)
{
    w.findChild<QPushButton*>(baseui::controlObjectName(nombre, indice))->click();
}

// The storing of a whole reading, alone.
void Store(benchmark::State& state)
{
    Entorno& e = entorno();
    for (auto _ : state) {
        importer::RegistrosImportados registros;
        importer::ReadingObserver nada;
        importer::ImportReader lector(*e.gestor, 0, false, e.carpeta + "/Importacion.Log");
        lector.booProcesarFichero(e.datos, registros, nada);
        importer::StoringObserver callado;
        const double cpu = cpuSeconds();
        const auto inicio = std::chrono::steady_clock::now();
        const importer::ResultadoAlmacenamiento r = importer::RealizarImportacion(*e.gestor, registros, false, callado);
        state.SetIterationTime(secondsSince(inicio));
        state.counters["cpu_s"] = cpuSeconds() - cpu;
        if (r.lngLlamadas != kRegistros || r.lngFallos != 0) state.SkipWithError("records not stored");
    }
}

// The wizard shown, the file named in its first step; "Siguiente" reads it,
// twice more stores it.
void ThroughWizard(benchmark::State& state, bool almacenar)
{
    Entorno& e = entorno();
    for (auto _ : state) {
        auto w = std::make_unique<F_IMPORTAR>(*e.gestor);
        w->show();
        QApplication::processEvents();
        w->findChild<QLineEdit*>(baseui::controlObjectName("txt", 0))->setText(QString::fromStdString(e.datos));
        double cpu = cpuSeconds();
        auto inicio = std::chrono::steady_clock::now();
        pulsar(*w, "cmd", 1);
        if (!almacenar) {
            state.SetIterationTime(secondsSince(inicio));
            state.counters["cpu_s"] = cpuSeconds() - cpu;
        }
        if (w->lngPaso() != 1 || w->resultado().lngLineas != kRegistros) state.SkipWithError("not read");
        if (almacenar) {
            pulsar(*w, "cmd", 1);
            cpu = cpuSeconds();
            inicio = std::chrono::steady_clock::now();
            pulsar(*w, "cmd", 1);
            state.SetIterationTime(secondsSince(inicio));
            state.counters["cpu_s"] = cpuSeconds() - cpu;
            if (w->lngPaso() != 3) state.SkipWithError("not stored");
        }
        w->booActivo = false;
        w.reset();
    }
    state.counters["boxes"] = static_cast<double>(g_cajas.load());
}

void ReadThroughWizard(benchmark::State& state) { ThroughWizard(state, false); }
void StoreThroughWizard(benchmark::State& state) { ThroughWizard(state, true); }

}  // namespace

BENCHMARK(RawLineRead)->Unit(benchmark::kMillisecond)->Iterations(1);
// The reading as the wizard makes it, then wholly on the calling thread.
BENCHMARK(ReadAndCheck)->Arg(-1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ReadThroughWizard)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(Store)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(StoreThroughWizard)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

OSTRELO_OFFSCREEN_BENCHMARK_MAIN()
