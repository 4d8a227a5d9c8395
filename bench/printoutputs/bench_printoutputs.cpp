// The support file of one declaration of 1,000,000 records (502 MB),
// assembled by the filing object and copied to its folder, beside a plain
// read/write loop of the same bytes; and the internet data of a declaration
// of 50,000 records beside a plain read of its record file. Run by hand:
//   bench_printoutputs --benchmark_counters_tabular=true
#include "BenchInstallation.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/Database.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "prelmo/clsDeclaracion.h"
#include "prelmo/clsLstDescrip.h"
#include "prelmo/clsMain.h"
#include "prelmo/clsPresentador.h"
#include "printoutputs/clsPresentacion.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/PrintServiceWindows.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"

namespace {

namespace fs = std::filesystem;

std::string carpeta()
{
    return benchsupport::Installation::get("printoutputs").folder();
}

// A record file of one declarant record and book records, 500 characters
// and CR LF each.
std::string ficheroRegistros(int p_lngRegistros)
{
    const std::string fichero = carpeta() + "/registros" + std::to_string(p_lngRegistros) + ".txt";
    // The name carries the record count, so the two sizes used below have a file each. A file
    // already there is taken as it is: after a change to the record layout it has to be deleted to
    // be written again.
    if (fs::exists(fichero)) return fichero;
    std::ofstream out(fichero, std::ios::binary);
    // 4 + 496 characters and CR LF make 502 bytes, so 1,000,000 records give 502,000,000 bytes.
    out << "1340" + std::string(496, ' ') + "\r\n";
    const std::string libro = "2340" + std::string(496, 'b') + "\r\n";
    // Starts at 1 because the declarant record counts as one of p_lngRegistros: 50,000 asked for
    // gives 1 declarant and 49,999 book records.
    for (int n = 1; n < p_lngRegistros; ++n) out << libro;
    return fichero;
}

// Discards the progress notices, so that a filing has a sink to report to and no display cost
// enters the times.
class SinProgreso : public printservices::ProgressSink {
public:
    void strProcesoEnCurso(const std::string&) override {}
    void strProcesoGeneral(const std::string&) override {}
    void curProgreso(runtime::Currency) override {}
};

// The print engine and generator that do nothing, so only the outputs'
// own work is measured.
class ProcesadorVacio final : public printoutputs::iProcesadorImpresion {
public:
    bool booIniciar(db::Database&, const std::string&, const std::string&, const std::string&, const std::string&,
                    std::int32_t, std::int32_t, std::int32_t, const std::string&, const std::string&,
                    const std::string&, const std::string&, const std::string&, const std::string&) override
    {
        return true;
    }
    std::shared_ptr<printoutputs::iProcesadorImpresion> objProcesadorImpresion_ModoFichero(
        const std::string&, const std::string&, bool, const std::string&, const runtime::CollectionPtr&) override
    {
        // Hands back another empty processor rather than null, so the caller gets an object it can
        // go on calling.
        return std::make_shared<ProcesadorVacio>();
    }
    void ImprimirPagina(const runtime::Collection&, const std::string&, const std::string&, bool,
                        const runtime::Collection*, bool*) override
    {
    }
    void FinalizarDocumento() override {}
    std::string strFicheroDOC() const override { return {}; }
    bool booImprimir_DocFichero(const std::string&, const std::string&, bool, const std::string&,
                                const std::string&) override
    {
        return true;
    }
    bool booImprimirPDF_DocFichero(const std::string&, printoutputs::iDocPDF&, const std::string&,
                                   const std::string&, bool, const std::string&) override
    {
        return true;
    }
    void FinImpresionDocFichero() override {}
    std::shared_ptr<printoutputs::iDocPDF> booIniciarDocumentoPDF(const std::string&) override { return nullptr; }
    void CalcularParametrosImpresion(std::string&, std::string&, bool& normal, bool&, bool&) override
    {
        // Sets the one flag and leaves the two strings and the other two flags as the caller had
        // them.
        normal = true;
    }
    void DestruirCarpetasTemporales() override {}
};

// Stands in for the generator of the internet data: it accepts every format and counts the lines
// it is handed without keeping them.
class GeneradorVacio final : public prelmo::iGestorXML {
public:
    bool booCargarFormato(db::Database*, const std::string&) override { return true; }
    void AddDeclaracion(runtime::CollectionPtr, runtime::CollectionPtr, platform::LineBlock lineas, bool,
                        const std::string&, std::int32_t) override
    {
        // Adds up over all the filings made with the shared Servicios; nothing here sets it back
        // to zero between iterations.
        lngLineas += static_cast<std::int64_t>(lineas.size());
    }
    std::int64_t lngLineas = 0;
};

// The run's managers over the reference database, loaded once.
struct Servicios {
    // The database is opened first because every load below reads from it. The managers are loaded
    // once here, so that no benchmark pays for reading the tables.
    Servicios()
    {
        db::Error error;
        dtb.open(std::string(OSTRELO_PROGRAM_BUILD_DIR) + "/TQ340R14.MDB", {.readOnly = true}, error);
        procesador.booFormatos_Cargar(&dtb, "WV_FORMATO_ENTRADA");
        objetos.booCargarGestorObjetos(&dtb, "WV_OBJETOS");
        mensajes.booCargarMensajes(&dtb, "WV_MENSAJES");
        parametros.booCargarConfiguracion(&dtb, "WV_PARAMETROS");
        parametros.strFicheroParametros = carpeta() + "/XUQPAR.INI";
        // The temporary stream closes at the end of this statement, so the file is whole when
        // booCargar_FicParametros reads it two lines below.
        std::ofstream(parametros.strFicheroParametros) << "[PARAMETROS]\r\nXUQ=N\r\n";
        bool aceptado = false;
        parametros.booCargar_FicParametros(parametros.strFicheroParametros, aceptado, false);
        // Set after the loads, so that no loaded value replaces them. UNIDAD is the folder where
        // the support file ends up, created here before a filing copies to it.
        parametros.strParametro("IDIOMA", "C");
        parametros.strParametro("UNIDAD", carpeta() + "/Soportes");
        fs::create_directories(carpeta() + "/Soportes");
        periodos.booCargar_Descripciones(&dtb, "LISTA_PERIODOS", "VALOR");
    }
    // Declared first and so destroyed last, after the managers that were given its address.
    db::Database dtb;
    formats::clsProcesadorFicheros procesador;
    objects::clsgestorObjetos objetos;
    printservices::clsGestorMensajes mensajes;
    printservices::clsGestorParametros parametros;
    printservices::ClsGestorErrores errores;
    prelmo::clsLstDescrip periodos;
    SinProgreso progreso;
    GeneradorVacio generador;
};

// Created on the first call and shared by every filing of the run; a parameter changed through it
// stays changed for the next benchmark.
Servicios& servicios()
{
    static Servicios s;
    return s;
}

// A filing of one declaration whose disk file is a link to the record file.
std::unique_ptr<printoutputs::clsPresentacion> filing(const std::string& p_strRegistros)
{
    Servicios& s = servicios();
    printoutputs::EntornoSalidas entorno;
    // The filing gets its print processor from this factory, which is how the empty one takes the
    // place of a real engine.
    entorno.crearProcesador = [] { return std::make_shared<ProcesadorVacio>(); };
    auto p = std::make_unique<printoutputs::clsPresentacion>(entorno);
    // The filing receives addresses of managers held by the static Servicios, which outlives it;
    // nothing is copied or handed over.
    p->clsProcesadorFicheros = &s.procesador;
    p->clsGestorParametros = &s.parametros;
    p->clsGestorObjetos = &s.objetos;
    p->clsGestorMensajes = &s.mensajes;
    p->clsGestorErrores = &s.errores;
    p->clsGestorProgreso = &s.progreso;
    p->clsGestorXML = &s.generador;
    p->objBaseDatos = &s.dtb;
    p->Listas[static_cast<std::size_t>(prelmo::Lista::Periodos)] = &s.periodos;
    prelmo::FuncionesEspecialesObjetos::booAgregarObjeto(s.objetos, "PRESENTADOR", p->objPresentador->colValores);
    p->booInicializar();
    p->booAsignarValoresPorDefecto();
    auto declaracion = std::make_shared<prelmo::clsDeclaracion>();
    // A plain back pointer: the filing holds the declaration and the declaration does not own the
    // filing. Returning the unique_ptr moves the pointer and not the object, so the address stays
    // good.
    declaracion->objPresentacion = p.get();
    declaracion->lngNumeroDeclaracion = 1;
    declaracion->objDeclarante = std::make_unique<prelmo::clsDeclarante>();
    declaracion->objDeclarante->objDeclaracion = declaracion.get();
    prelmo::FuncionesEspecialesObjetos::booAgregarObjeto(s.objetos, "DECLARANTE",
                                                          declaracion->objDeclarante->colValores);
    // Dereferenced without a test, so the DECLARANTE instance has to be added by the call just
    // above.
    runtime::Collection& declarante = *declaracion->objDeclarante->colValores.find("DECLARANTE")->collectionPtr();
    s.objetos.AsignarValor("DECLARANTE", "PERIODO", runtime::Variant(std::string("1T")), declarante);
    s.objetos.AsignarValor("DECLARANTE", "NIF_DECLARANTE", runtime::Variant(std::string("B48123459")), declarante);
    // The declaration's own disk file is closed and removed first, since create_hard_link fails
    // when the target name exists. The link puts the 502 MB in place without copying them, but
    // needs both names on one file system, and anything written through it would change the record
    // file shared by later iterations.
    if (declaracion->objFicheroDisco) declaracion->objFicheroDisco->Cerrar();
    fs::remove(declaracion->strFicheroDisco());
    fs::create_hard_link(p_strRegistros, declaracion->strFicheroDisco());
    // The shared pointer stored in the collection keeps the declaration alive after this function
    // returns.
    p->colDeclaraciones.add(runtime::Variant(declaracion));
    return p;
}

void BM_SoporteMontadoYCopiado(benchmark::State& state)
{
    const std::string registros = ficheroRegistros(1000000);
    for (auto _ : state) {
        state.PauseTiming();
        // Clears the result of an earlier run, so the copy starts from an empty place. The name
        // ends in the first eight characters of the NIF given in filing, so a change there has to
        // be repeated here.
        fs::remove(carpeta() + "/Soportes/FAC0_T01iB4812345");
        auto p = filing(registros);
        state.ResumeTiming();
        bool cancelado = true;
        std::string ruta;
        runtime::Collection errores;
        benchmark::DoNotOptimize(p->booSeleccionarUnidad(cancelado, errores, ruta));
        state.PauseTiming();
        // Closing the filing is left out of the time, as building it was.
        p->Terminar();
        state.ResumeTiming();
    }
    // Bytes of the record file per iteration, the same measure as in BM_CopiaSimple, so the two
    // rates can be compared directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(registros)));
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
}

// The floor for the support file: the same bytes through one buffer of 1 MiB, with the fsync
// inside the timed loop, so the cost of reaching the disk is part of the figure.
void BM_CopiaSimple(benchmark::State& state)
{
    const std::string registros = ficheroRegistros(1000000);
    const std::string destino = carpeta() + "/copia.txt";
    const std::unique_ptr<char[]> buffer(new char[1 << 20]);
    for (auto _ : state) {
        const int in = ::open(registros.c_str(), O_RDONLY);
        const int out = ::open(destino.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // read gives 0 at the end of the file, which ends the loop; the last block is shorter, so
        // got and not the buffer size goes to write.
        ssize_t got;
        while ((got = ::read(in, buffer.get(), 1 << 20)) > 0) benchmark::DoNotOptimize(::write(out, buffer.get(), got));
        ::fsync(out);
        ::close(out);
        ::close(in);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(registros)));
}

void BM_DatosInternet(benchmark::State& state)
{
    const std::string registros = ficheroRegistros(50000);
    // Names the output file through the shared parameters. It is emptied again at the end, so that
    // a filing made later does not find it set.
    servicios().parametros.strParametro("F_INTERNET", carpeta() + "/MOD340.XUQ");
    for (auto _ : state) {
        state.PauseTiming();
        auto p = filing(registros);
        state.ResumeTiming();
        runtime::Collection errores;
        benchmark::DoNotOptimize(p->booObtenerInternet(errores, false));
        state.PauseTiming();
        p->Terminar();
        state.ResumeTiming();
    }
    // A running total over the iterations, whereas BM_LecturaSimple reports the lines of one pass:
    // divide by the 3 iterations before comparing.
    state.counters["lines"] = static_cast<double>(servicios().generador.lngLineas);
    servicios().parametros.strParametro("F_INTERNET", "");
}

void BM_LecturaSimple(benchmark::State& state)
{
    const std::string registros = ficheroRegistros(50000);
    for (auto _ : state) {
        std::ifstream in(registros, std::ios::binary);
        std::string linea;
        std::int64_t lineas = 0;
        // getline cuts at LF, so each line holds 501 characters, the CR included. The file ends in
        // LF, so no empty line follows and the count equals the records.
        while (std::getline(in, linea)) {
            benchmark::DoNotOptimize(linea.data());
            ++lineas;
        }
        state.counters["lines"] = static_cast<double>(lineas);
    }
}

}  // namespace

// A fixed iteration count turns off the library's own search for one, which would repeat the 502
// MB copy.
BENCHMARK(BM_SoporteMontadoYCopiado)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CopiaSimple)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DatosInternet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LecturaSimple)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
