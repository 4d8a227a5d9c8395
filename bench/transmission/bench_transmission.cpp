// The internet filing file of one declaration of 50,000 records (the online
// limit) beside a baseline that writes the same data part, digests it with
// md5sum and deflates it with zlib: the generator must reach half the
// baseline's rate and stay under 50 MB of memory. And the Base64 codec on a
// 100 MB file beside a plain table-lookup loop: at least 0.7 of its rate.
// Run by hand, in a Release build: bench_transmission [scratch folder].
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/clsB64.h"
#include "platform/db/Database.h"
#include "transmission/clsGestor_XML.h"

namespace {

namespace fs = std::filesystem;

// The total 50000 is also written out as text in parteDatos and in the second value given to the
// generator, so a change here must be repeated in both.
constexpr int kRegistros = 50000;
// 104,857,600 bytes, a whole number of the 1 MB pieces main writes, so the file ends exactly at
// this size. Both codec benchmarks count these input bytes, not the longer Base64 text.
constexpr std::size_t kB64Bytes = 100u << 20;

// Set once by main before any benchmark runs; the scratch files of all the benchmarks lie under
// it.
fs::path g_carpeta;

// Linux gives ru_maxrss in kilobytes. It is a high-water mark that does not fall when memory is
// freed, so a difference of two calls shows only growth beyond the earlier peak.
double picoMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Records of the official file's length (500 characters).
transmission::LineasDatos registros()
{
    transmission::LineasDatos lineas;
    lineas.reserve(kRegistros);
    for (int i = 0; i < kRegistros; ++i) {
        // Counting from 1000000 keeps the number at seven digits up to the last record, 1049999,
        // so the text after it stays in the same column. The 64 characters built here are then
        // padded with 436 blanks.
        std::string linea = "2340" + std::string("2014B48123459") + std::to_string(1000000 + i) +
                            " FACTURA EXPEDIDA 2014 CLIENTE DE PRUEBA";
        linea.resize(500, ' ');
        lineas.push_back(std::move(linea));
    }
    return lineas;
}

// Starts from an empty database: a def.MDB left by an earlier run is removed first. The NIF and
// TOTAL rows carry the counters 1 and 2, the numbers in the keys K_1 and K_2 under which the
// benchmark gives their values.
void definiciones(db::Database& base)
{
    db::Error error;
    const fs::path ruta = g_carpeta / "def.MDB";
    fs::remove(ruta);
    base.create(ruta.string(), error);
    base.executeNative(
        "CREATE TABLE WV_FORMATO_XML (TIPO_REG TEXT, ORDEN INTEGER, NOMBRE TEXT, CONTADOR TEXT, VALOR TEXT, "
        "IMPRIMIBLE TEXT, TRATABLE TEXT, TABLA TEXT, FTO TEXT, GENERABLE TEXT);"
        "INSERT INTO WV_FORMATO_XML VALUES ('RC',1,'FCREAC','0','','N','N','','','S');"
        "INSERT INTO WV_FORMATO_XML VALUES ('RC',2,'HCREAC','0','','N','N','','','S');"
        "INSERT INTO WV_FORMATO_XML VALUES ('RC',3,'HASH','0','','N','N','','','S');"
        "INSERT INTO WV_FORMATO_XML VALUES ('R0',4,'VERSION','0','','N','N','','','S');"
        "INSERT INTO WV_FORMATO_XML VALUES ('RI',5,'NIF','1','','S','S','','','S');"
        "INSERT INTO WV_FORMATO_XML VALUES ('RP',6,'TOTAL','2','','S','S','','','S');",
        error);
}

// The data part the generator writes for these records, by hand.
std::string parteDatos(const transmission::LineasDatos& lineas)
{
    std::string datos = "<R0>\r\n<VERSION>010003</VERSION>\r\n</R0>\r\n<RD NUMERO='1'>\r\n<DECLAR NAME='1'>\r\n"
                        "<RI>\r\n<NIF>B48123459</NIF>\r\n</RI>\r\n<RP>\r\n<CMP ID='TOTAL' IMP='S' PRC='S'>50000</CMP>"
                        "\r\n</RP>\r\n</DECLAR>\r\n</RD>\r\n<DATOS>\r\n<REG NAME='1'>\r\n";
    // ORDEN counts from 1 while the index counts from 0. The tags add 28 characters and the digits
    // of the number, so the first record takes 529 bytes and the last 533.
    for (std::size_t j = 0; j < lineas.size(); ++j)
        datos.append("<SUBREG ORDEN='" + std::to_string(j + 1) + "'>").append(lineas[j]).append("</SUBREG>\r\n");
    datos += "</REG>\r\n</DATOS>\r\n";
    return datos;
}

void GeneradorDe50000Registros(benchmark::State& state)
{
    db::Database base;
    definiciones(base);
    // Read before any record is built, so the growth includes the records themselves as well as
    // the generator's work. This benchmark is registered first; run after the baselines, which
    // hold whole files in memory, it would start from a peak already raised.
    const double antes = picoMB();
    std::uintmax_t tamano = 0;
    for (auto _ : state) {
        // The records are moved into the generator below, which uses them up, so they are built
        // again for each iteration with the clock stopped.
        state.PauseTiming();
        transmission::LineasDatos lineas = registros();
        auto valores = runtime::Collection::create();
        valores->add(runtime::Variant(std::string("B48123459")), "K_1");
        valores->add(runtime::Variant(std::string("50000")), "K_2");
        state.ResumeTiming();
        transmission::clsGestor_XML gestor;
        gestor.lngMaxTamaño = 2000000000;
        gestor.strXUQNET = (g_carpeta / "XUQNET.TXT").string();
        gestor.booCargarFormato(&base, "WV_FORMATO_XML");
        gestor.AddDeclaracion(valores, runtime::Collection::create(), std::move(lineas), false, "");
        const fs::path final = g_carpeta / "M340.xuq";
        if (!gestor.booGenerarFichero(final.string(), runtime::Collection::create(), true, 1, "1", "0", "3", true))
            state.SkipWithError("generation failed");
        // The rate counts the bytes of the plain text left at strXUQNET, not those of the final
        // M340.xuq, to compare with the baseline, which counts its data before deflating.
        tamano = fs::file_size(g_carpeta / "XUQNET.TXT");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tamano));
    state.counters["peak_growth_MB"] = picoMB() - antes;
    state.counters["peak_MB"] = picoMB();
}
BENCHMARK(GeneradorDe50000Registros)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BaseEscribirMd5sumDeflate(benchmark::State& state)
{
    // Built once outside the loop: the baseline's time covers writing, digesting and deflating,
    // not putting the text together.
    const std::string datos = parteDatos(registros());
    const fs::path fichero = g_carpeta / "base.txt";
    for (auto _ : state) {
        {
            // The inner block closes the stream before md5sum opens the file; without it the last
            // buffered bytes could be missing from the digest.
            std::ofstream out(fichero, std::ios::binary);
            out.write(datos.data(), static_cast<std::streamsize>(datos.size()));
        }
        if (std::system(("md5sum '" + fichero.string() + "' > /dev/null").c_str()) != 0)
            state.SkipWithError("md5sum failed");
        // compressBound gives the largest size the output can reach. compress2 then replaces
        // longitud with the real size, and only that many bytes are written.
        uLongf longitud = compressBound(datos.size());
        std::vector<Bytef> comprimido(longitud);
        compress2(comprimido.data(), &longitud, reinterpret_cast<const Bytef*>(datos.data()), datos.size(),
                  Z_DEFAULT_COMPRESSION);
        std::ofstream(g_carpeta / "base.z", std::ios::binary)
            .write(reinterpret_cast<const char*>(comprimido.data()), static_cast<std::streamsize>(longitud));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * datos.size()));
}
// Real time matters here: md5sum runs in a child process, whose work this process's own CPU time
// would leave out.
BENCHMARK(BaseEscribirMd5sumDeflate)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void CodificarFichero100MB(benchmark::State& state)
{
    clsB64 b64;
    const std::string fuente = (g_carpeta / "b64.bin").string();
    const std::string destino = (g_carpeta / "b64.txt").string();
    for (auto _ : state)
        if (!b64.booCodificarFichero(fuente, destino, true)) state.SkipWithError("encoding failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kB64Bytes));
}
BENCHMARK(CodificarFichero100MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The plain loop: the file read whole, one table lookup per character, CR LF
// every 76 characters, written whole.
void BaseTablaDeBusqueda100MB(benchmark::State& state)
{
    // The codec's own alphabet, so both sides look up the same characters.
    const std::string tabla(clsB64::kAlfabetoPropio);
    const std::string fuente = (g_carpeta / "b64.bin").string();
    for (auto _ : state) {
        std::ifstream in(fuente, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::string out;
        // Four characters for every three bytes, plus a CR LF for every 57 bytes, which fill one
        // line of 76. The reserve spares the loop from moving the text as it grows.
        out.reserve(bytes.size() / 3 * 4 + bytes.size() / 57 * 2 + 8);
        std::size_t enLinea = 0;
        for (std::size_t i = 0; i + 3 <= bytes.size(); i += 3) {
            // The bytes must be unsigned before they are shifted: a signed 0xFF would be -1 and
            // give an index far outside the table.
            const auto b0 = static_cast<unsigned char>(bytes[i]), b1 = static_cast<unsigned char>(bytes[i + 1]),
                       b2 = static_cast<unsigned char>(bytes[i + 2]);
            // Three bytes are cut into four indexes of six bits: 77, 97, 110 give 19, 22, 5 and
            // 46.
            out += tabla[b0 >> 2];
            out += tabla[((b0 & 3) << 4) | (b1 >> 4)];
            out += tabla[((b1 & 15) << 2) | (b2 >> 6)];
            out += tabla[b2 & 63];
            if ((enLinea += 4) == 76) {
                out += "\r\n";
                enLinea = 0;
            }
        }
        std::ofstream(g_carpeta / "b64base.txt", std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kB64Bytes));
}
BENCHMARK(BaseTablaDeBusqueda100MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken the benchmark flags out of argv, so what remains first is the
    // folder. The added subfolder keeps the remove_all at the end from deleting the caller's own
    // folder.
    g_carpeta = fs::path(argc > 1 ? argv[1] : fs::temp_directory_path().string()) / "bench_transmission";
    fs::create_directories(g_carpeta / "programa");
    // The generator marks with the key of its setting only.
    std::ofstream(g_carpeta / "programa" / "Marcas.ini") << "[Marca]\nClave=\"CLAVE DE PRUEBA XML 22\"\n";
    ::setenv("OSTRELO_PROGRAM_DIR", (g_carpeta / "programa").c_str(), 1);
    ::setenv("OSTRELO_INSTALL_DIR", (g_carpeta / "instalacion").c_str(), 1);
    ::setenv("OSTRELO_TEMP_DIR", g_carpeta.c_str(), 1);
    {
        // The block closes b64.bin before the benchmarks read it.
        std::ofstream out(g_carpeta / "b64.bin", std::ios::binary);
        std::string pieza(1u << 20, '\0');
        std::uint32_t x = 12345;
        // A fixed seed gives the same bytes in every run. The unsigned product wraps at 32 bits,
        // and the top byte is taken because the low bits of such a generator repeat after short
        // cycles.
        for (char& c : pieza) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
        for (std::size_t escrito = 0; escrito < kB64Bytes; escrito += pieza.size())
            out.write(pieza.data(), static_cast<std::streamsize>(pieza.size()));
    }
    benchmark::RunSpecifiedBenchmarks();
    fs::remove_all(g_carpeta);
    return 0;
}
