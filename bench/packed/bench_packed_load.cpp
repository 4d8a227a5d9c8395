// Packed documents at size: a 1,000-page packed file loaded by the manager
// beside a bare unzip and Base64 decode of the same file, and a 50 MB print
// library fetched from the local server and proven against the publisher's
// key beside a bare libcurl fetch of it. Peak resident memory is reported as
// a counter (the process's peak so far, so run one benchmark at a time with
// --benchmark_filter to read each one's own).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/clsB64.h"
#include "packed/clsFTP.h"
#include "packed/clsGesDocXUQ.h"
#include "packed/clsServicioZip.h"
#include "platform/db/Database.h"
#include "support/BareFetch.h"
#include "support/LocalFtpServer.h"
#include "support/ScratchFolder.h"
#include "support/SigningKey.h"

namespace fs = std::filesystem;

namespace {

// LoadPackedFile compares the loaded page count with this number, so it is both the size of the
// document and the test of the load.
constexpr int kPages = 1000;
constexpr std::int64_t kLibrary = 50ll * 1024 * 1024;

// The fixture shared by the four benchmarks. Members are built in declaration order, so root must
// stay ahead of server, whose initialiser uses it, and reference ahead of manager, which keeps a
// pointer to it and so is destroyed first.
struct Scene {
    fs::path root = benchsupport::scratchFolder("packed");
    testsupport::SigningKey publisher;
    db::Database reference;
    packed::clsGesDocXUQ manager;
    std::string packedFile;
    testsupport::LocalFtpServer server{root / "served"};

    Scene()
    {
        const fs::path program = root / "program";
        fs::create_directories(program);
        fs::copy_file(fs::path(OSTRELO_PROGRAM_BUILD_DIR) / "Marcas.ini", program / "Marcas.ini");
        // The same key pair signs the library further down. With any other key here, the fetched
        // library could not be proven against its signature.
        std::ofstream(program / "Bibliotecas.ini") << "[Bibliotecas]\r\nClaveEditor=" << publisher.publicHex() << "\r\n";
        setenv("OSTRELO_PROGRAM_DIR", program.c_str(), 1);
        setenv("OSTRELO_TEMP_DIR", (root / "tmp").c_str(), 1);
        setenv("OSTRELO_INSTALL_DIR", (root / "install").c_str(), 1);
        fs::create_directories(root / "tmp");
        db::Error error;
        reference.open(std::string(OSTRELO_PROGRAM_BUILD_DIR) + "/TQ340R14.MDB", {.readOnly = true}, error);
        manager.objInterfaz = std::make_shared<packed::clsServicioZip>();
        manager.objDTB = &reference;
        manager.strBiblioteca = (root / "lib").string();
        manager.objFTP = std::make_shared<packed::clsFTP>();
        for (int i = 1; i <= 3; ++i) {
            fs::create_directories(root / "lib" / "AB12" / "V0100");
            std::ofstream(root / "lib" / "AB12" / "V0100" / ("P" + std::to_string(i) + ".SVG"))
                << "<svg xmlns='http://www.w3.org/2000/svg' width='190mm' height='277mm'/>" << std::string(20000, ' ');
        }
        packed::clsDocXUQ doc;
        doc.booAgregarRegistroImpresion("DOC: CODIGO_APLICACION='AB12' VERSION_APLICACION='V0100'");
        for (int page = 1; page <= kPages; ++page) {
            // The pages take the three forms in turn: page 3 gives (3 - 1) % 3 + 1 = P3 and page 4
            // starts again at P1.
            const std::string code = "P" + std::to_string((page - 1) % 3 + 1);
            doc.booAgregarRegistroImpresion("PAG: COD_PAGINA='" + code + "' NUM_HOJA='" + std::to_string(page) +
                                            "' PREIMPRESO_WMF='" + code + ".SVG'");
            // Twenty fields a page, PX running from 1000 to 2900, so the document is built from 1
            // DOC, 1,000 PAG and 20,000 CAM records.
            for (int field = 0; field < 20; ++field)
                doc.booAgregarRegistroImpresion("CAM: PX='" + std::to_string(1000 + field * 100) +
                                                "' PY='2000' TIPO='TXT' VALOR='Valor " + std::to_string(field) + "'");
        }
        packedFile = (root / "mil.xuq").string();
        // Two of the benchmarks read this file, so there is nothing to measure without it and the
        // process stops.
        if (!doc.booGuardar(packedFile, manager)) std::abort();

        fs::create_directories(root / "served" / "AB12");
        {
            // The enclosing braces close the stream, and so flush it, before the file is signed.
            // Signing while it was still open could miss the buffered tail.
            std::ofstream out(root / "served" / "AB12" / "AB12_V0100.XUL", std::ios::binary);
            std::string block(1 << 20, '\0');
            for (std::int64_t i = 0; i < kLibrary / static_cast<std::int64_t>(block.size()); ++i) {
                // One byte in each 4,096 is changed, 256 a block. As j is a multiple of 4,096 the
                // low byte of i + j is that of i, so block 7 carries 256 bytes of value 7 and the
                // rest stay zero.
                for (std::size_t j = 0; j < block.size(); j += 4096) block[j] = static_cast<char>(i + j);
                out.write(block.data(), static_cast<std::streamsize>(block.size()));
            }
        }
        publisher.sign(root / "served" / "AB12" / "AB12_V0100.XUL");
        // Started once the served files are complete. The port is asked for only after the start,
        // to build the address the manager's FTP object uses.
        server.start();
        manager.objFTP->strURL = "127.0.0.1:" + std::to_string(server.ftpPort());
    }
    ~Scene() { server.stop(); }
};

Scene& scene()
{
    // Built by the first benchmark that asks for it and kept until the program ends. Each
    // benchmark calls this ahead of its loop, so the set-up is not timed, though its memory does
    // count towards the process's peak.
    static Scene s;
    return s;
}

// The floor for LoadPackedFile: the same packed file is unzipped to raw.b64 and decoded from there
// to raw.imp, both through the disk, with no document built from the result.
void RawUnzipAndDecode(benchmark::State& state)
{
    Scene& s = scene();
    const std::string b64 = (s.root / "raw.b64").string();
    const std::string decoded = (s.root / "raw.imp").string();
    for (auto _ : state) {
        packed::ParametrosServicio parameters{{"FIC_ZIP", s.packedFile}, {"FICHERO", b64}};
        packed::ListaLog log;
        if (!packed::clsServicioZip().booEjecutarServicio("ZIP", "DESCOMPRIMIR", parameters, log))
            state.SkipWithError("unzip");
        clsB64 coder;
        coder.booInicializarModoKorvel();
        if (!coder.booDecodificarFichero(b64, decoded)) state.SkipWithError("decode");
    }
    benchsupport::reportPeak(state);
}

// A load that returns true with a different number of pages also counts as a failure. The
// documents are released at the end of each iteration, inside the timed part.
void LoadPackedFile(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        std::shared_ptr<packed::Documentos> docs;
        if (!s.manager.booCargar(s.packedFile, docs) || docs->front()->colPaginas.size() != kPages)
            state.SkipWithError("load");
    }
    benchsupport::reportPeak(state);
}

void BareCurlFetch(benchmark::State& state)
{
    Scene& s = scene();
    const std::string local = (s.root / "bare.xul").string();
    for (auto _ : state) {
        if (!benchsupport::bareCurlFetch(s.server.ftpUrl("AB12/AB12_V0100.XUL"), local)) state.SkipWithError("fetch failed");
    }
    state.SetBytesProcessed(state.iterations() * kLibrary);
    benchsupport::reportPeak(state);
}

// Asks for two files in one transfer: P9.SVG, a form the scene does not write (it has P1 to P3),
// and the library itself. The bytes counted are those of the library alone, as in BareCurlFetch,
// so that the two rates compare.
void FetchAndProveLibrary(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        // Without this removal, the copy left by the previous iteration would satisfy the
        // existence check below even if nothing had been fetched.
        fs::remove(s.root / "lib" / "AB12" / "AB12_V0100.XUL");
        fs::remove(s.root / "lib" / "AB12" / "V0100" / "P9.SVG");
        packed::clsFTP& ftp = *s.manager.objFTP;
        ftp.NuevaTransferencia();
        ftp.AgregarArchivo("P9.SVG", "AB12\\V0100", (s.root / "lib" / "AB12" / "V0100").string(), false);
        ftp.AgregarArchivo("AB12_V0100.XUL", "AB12", (s.root / "lib" / "AB12").string(), true);
        bool transferred = false;
        packed::ListaLog log;
        if (!ftp.booRecuperarArchivos(false, transferred, "", log) ||
            !fs::exists(s.root / "lib" / "AB12" / "AB12_V0100.XUL"))
            state.SkipWithError("fetch");
    }
    state.SetBytesProcessed(state.iterations() * kLibrary);
    benchsupport::reportPeak(state);
}

}  // namespace

BENCHMARK(RawUnzipAndDecode)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadPackedFile)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BareCurlFetch)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(FetchAndProveLibrary)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
