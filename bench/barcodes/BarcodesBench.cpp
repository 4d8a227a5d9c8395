// The payment-document barcodes at volume. A 1 MB file as Macro PDF417
// blocks through clsPDF, beside zint encoding the same compressed bytes
// straight to bitmaps; 10,000 payment documents (30,000 EAN-128 bitmaps)
// through clsXuqCode1D and the barcode form, beside a plain QImage filled and
// saved at the same sizes. Files go to OSTRELO_TEMP_DIR (give one in memory,
// /dev/shm, so that the disk does not decide). Counter peak_MB is the
// process's peak memory.
#include "barcodes/clsPDF.h"
#include "barcodes/clsXuqCode1D.h"
#include "barcodes/ui/F_BARCODE.h"
#include "base/QLG_FIC.h"
#include "platform/barcode/Pdf417Encoder.h"
#include "platform/zip/clsCompresorPkware.h"
#include "runtime/Currency.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <zint.h>

namespace {

namespace fs = std::filesystem;

// ru_maxrss is in kilobytes on Linux, hence the division. It is the peak of the whole process up
// to now, so a later benchmark's figure includes the peaks of those that ran before it.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The folder is made at the first call and the path kept, so that later calls inside timed loops
// cost no more than a copy of the path.
fs::path scratch() {
    static const fs::path path = [] {
        const fs::path dir = fs::path(QLG_FIC::strDirectorioTemporal()) / "bench_barcodes";
        fs::create_directories(dir);
        return dir;
    }();
    return path;
}

// Removes what the runs leave in two places: files in the temporary folder whose name starts with
// XUQBMPRBC_ (rfind from position 0 is a test of the prefix) and the contents of the scratch
// folder, which itself stays.
void clearScratch() {
    for (const auto& entry : fs::directory_iterator(QLG_FIC::strDirectorioTemporal())) {
        if (entry.path().filename().string().rfind("XUQBMPRBC_", 0) == 0) fs::remove(entry.path());
    }
    for (const auto& entry : fs::directory_iterator(scratch())) fs::remove_all(entry.path());
}

// A megabyte of declaration-like lines: compressible as real data is.
const fs::path& megabyteFile() {
    static const fs::path path = [] {
        const fs::path file = fs::path(QLG_FIC::strDirectorioTemporal()) / "bench_1mb.txt";
        // The fixed seed gives the same sequence of numbers in each run.
        std::mt19937 engine(7);
        std::ofstream out(file, std::ios::binary);
        std::size_t written = 0;
        // The loop ends after the line that reaches 1,048,576 bytes, so the file closes with a
        // whole line and runs over a megabyte by less than one line. The stream is closed when the
        // lambda returns, before a caller gets the path.
        for (int line = 0; written < (1u << 20); ++line) {
            const std::string text = "3402014B48123459" + std::to_string(engine() % 100000000) + "FACTURA " +
                                     std::to_string(line) + " IMPORTE " + std::to_string(engine() % 1000000) +
                                     ",00\r\n";
            out << text;
            written += text.size();
        }
        return file;
    }();
    return path;
}

void BM_Pdf417_clsPDF(benchmark::State& state) {
    for (auto _ : state) {
        clsPDF pdf;
        pdf.intNum_Maximo_Bloques(32000);
        pdf.strNF_Origen(megabyteFile().string());
        if (!pdf.booGenerar()) state.SkipWithError("booGenerar failed");
        // The count is read while the set still stands, before Borrar.
        state.counters["blocks"] = pdf.intNum_Bloques();
        pdf.Borrar();
    }
    state.counters["peak_MB"] = peakMegabytes();
}

// A PDF417 symbol set up as one numbered part of a series: index counts from 1 up to count. The 58
// has to agree with setRows(58) on the encoder, whose level and capacity are used with it.
// DATA_MODE makes zint take the input as plain bytes, which compressed data needs. The caller owns
// the symbol and must pass it to ZBarcode_Delete.
zint_symbol* zintSymbol(int level, int index, int count) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_PDF417;
    symbol->option_1 = level;
    symbol->option_3 = 58;
    symbol->input_mode = DATA_MODE;
    symbol->structapp.index = index;
    symbol->structapp.count = count;
    return symbol;
}

// Blocks that zint fits in one symbol: its own choice of compaction can cost
// more words than byte compaction, so a block of ours may be too long for it.
std::vector<platform::Pdf417Encoder::Block> zintBlocks(std::string_view bytes, const platform::Pdf417Encoder& encoder) {
    std::vector<platform::Pdf417Encoder::Block> blocks;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t length = std::min(encoder.blockCapacity(), bytes.size() - start);
        for (;;) {
            zint_symbol* symbol = zintSymbol(encoder.eccLevel(), 99998, 99999);
            const int status = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(bytes.data() + start),
                                               static_cast<int>(length));
            ZBarcode_Delete(symbol);
            // Codes below ZINT_ERROR are success or warnings, and the block is accepted with
            // either.
            if (status < ZINT_ERROR) break;
            // Takes off a twentieth and tries again: 1,000 bytes become 950, then 903. Below 20
            // bytes the division gives 0, so the minimum of 1 keeps the length going down.
            length -= std::max<std::size_t>(1, length / 20);
        }
        blocks.push_back({start, length});
        // Blocks follow each other without gap or overlap, and the next one starts again from the
        // full capacity.
        start += length;
    }
    return blocks;
}

// The same compressed bytes, in blocks that zint fits, each encoded by zint
// and written.
void BM_Pdf417_zintDirect(benchmark::State& state) {
    const fs::path compressed = scratch() / "direct.pkw";
    // Compressing and cutting into blocks come before the loop and are not timed; the loop holds
    // the encoding, the writing and the deleting.
    platform::clsCompresorPkware().bPKWCompress(megabyteFile().string(), compressed.string());
    std::ifstream in(compressed, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    platform::Pdf417Encoder encoder;
    // Rows and check percentage come first, because zintBlocks asks this encoder for its capacity
    // and level.
    encoder.setRows(58);
    encoder.setCheckPercent(10);
    const auto blocks = zintBlocks(bytes, encoder);
    for (auto _ : state) {
        // The pictures are deleted together after the set, as clsPDF's are.
        std::vector<std::string> written;
        int index = 0;
        for (const auto& block : blocks) {
            // index is raised before use, so the first symbol is number 1, and the file name below
            // takes the same number.
            zint_symbol* symbol = zintSymbol(encoder.eccLevel(), ++index, static_cast<int>(blocks.size()));
            const std::string name = (scratch() / ("direct_" + std::to_string(index) + ".bmp")).string();
            // outfile is an array of fixed size inside the symbol. The name has to fit it whole,
            // since zint chooses the picture format from the .bmp ending.
            std::snprintf(symbol->outfile, sizeof symbol->outfile, "%s", name.c_str());
            const int status = ZBarcode_Encode_and_Print(
                symbol, reinterpret_cast<const unsigned char*>(bytes.data() + block.start),
                static_cast<int>(block.length), 0);
            ZBarcode_Delete(symbol);
            if (status >= ZINT_ERROR) state.SkipWithError("zint refused a block");
            written.push_back(name);
        }
        for (const std::string& name : written) fs::remove(name);
        state.counters["blocks"] = static_cast<double>(blocks.size());
    }
    state.counters["peak_MB"] = peakMegabytes();
}

constexpr int kDocuments = 10000;

// Each document yields three bitmaps, whose paths come back in b1, b2 and b3. They are deleted at
// once, so they do not pile up to 30,000 files, and the deletion is timed here as it is in
// BM_PlainQImageSave.
void BM_PaymentDocuments(benchmark::State& state) {
    barcodesui::registerComponents();
    runtime::Currency amount;
    runtime::Currency::fromDouble(1234.56, amount);
    for (auto _ : state) {
        clsXuqCode1D code;
        for (int i = 0; i < kDocuments; ++i) {
            std::string r1, b1, r2, b2, r3, b3;
            if (!code.booGenerarEtiquetas("340", "B48123459", true, "FCO PEREZ", 2014, "1T", amount, r1, b1, r2, b2,
                                          r3, b3))
                state.SkipWithError("booGenerarEtiquetas failed");
            fs::remove(b1);
            fs::remove(b2);
            fs::remove(b3);
        }
    }
    state.counters["bitmaps"] = 3.0 * kDocuments;
    state.counters["peak_MB"] = peakMegabytes();
}

// The floor for the bitmaps above: the same number of pictures, filled white, saved and deleted,
// with no bars drawn and no form involved.
void BM_PlainQImageSave(benchmark::State& state) {
    const QSize sizes[3] = {QSize(520, 45), QSize(427, 45), QSize(933, 45)};
    for (auto _ : state) {
        for (int i = 0; i < kDocuments; ++i) {
            for (int k = 0; k < 3; ++k) {
                QImage image(sizes[k], QImage::Format_RGB32);
                image.fill(Qt::white);
                const std::string name = (scratch() / ("plain_" + std::to_string(k) + ".bmp")).string();
                image.save(QString::fromStdString(name), "BMP");
                fs::remove(name);
            }
        }
    }
    state.counters["bitmaps"] = 3.0 * kDocuments;
    state.counters["peak_MB"] = peakMegabytes();
}

// Benchmarks run in the order registered here. To see one's own peak_MB, run it alone with a
// filter.
BENCHMARK(BM_Pdf417_clsPDF)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Pdf417_zintDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PaymentDocuments)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainQImageSave)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // Must be set before the application object is built, since Qt picks its platform plugin at
    // that moment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Comes after the last benchmark, because scratch files are shared between iterations and
    // runs.
    clearScratch();
    benchmark::Shutdown();
    return 0;
}
