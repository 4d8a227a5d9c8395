// A stored document of 10,000 pages of 30 fields written as PDF through the
// engine (page-record file, PDF print manager, PDF document over the PoDoFo
// module, on the delivered library of blank forms), beside a bare PoDoFo
// loop that imports the same library page once and writes the same texts at
// the same places (file_KB and peak_MB go with each; run each alone for its
// peak). And the preview showing page 1 and page 10,000 of that file.
#include "StoredDocument.h"
#include "platform/TempFile.h"
#include "platform/db/Database.h"
#include "printengine/B_Impresion.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"
#include "printengine/ui/F_PREVIEW.h"

#include <benchmark/benchmark.h>
#include <podofo/podofo.h>

#include <QApplication>

#include <filesystem>
#include <fstream>

#include <sys/resource.h>

namespace {

using namespace printengine;

constexpr int kPages = 10000;
constexpr int kFields = 30;
const std::string kProgram = OSTRELO_PROGRAM_BUILD_DIR;

// Removed with everything in it when the program ends.
std::string scratch()
{
    static const platform::TempFolder folder = [] {
        platform::TempFolder made;
        made.create("ostrelo_bench_pdf_");
        return made;
    }();
    return folder.path();
}

const std::string& storedDocument()
{
    static const std::string path = [] {
        std::string file = scratch() + "/PRELMO.TXT";
        benchprint::writeStoredDocument(file, kProgram + "/VEXDIR/_WMF/34001C.SVG", kPages, kFields);
        return file;
    }();
    return path;
}

void counters(benchmark::State& state, const std::string& file)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::error_code ignored;
    state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(file, ignored)) / 1024.0;
}

struct Engine {
    db::Database database;
    ClsProcesadorImpresion pi;
    Engine()
    {
        db::Error error;
        database.open(kProgram + "/TQ340R14.MDB", db::OpenOptions{false, true}, error);
        pi.booIniciar(database, "C", "340", kProgram + "/VEXDIR/_WMF", "Prelmo", 1, 0, 0);
    }
};

void BM_StoredFileToPdf(benchmark::State& state)
{
    const std::string& file = storedDocument();
    Engine engine;
    const std::string pdf = scratch() + "/ENGINE.PDF";
    for (auto _ : state) {
        std::shared_ptr<clsDocPDF> none;
        if (!engine.pi.booImprimirPDF_DocFichero(file, none, "Prelmo", pdf, false)) state.SkipWithError("pdf");
    }
    counters(state, pdf);
}

// Millimetres of the sheet in points, y from the bottom, as the PDF output
// places a text by its top.
void BM_BarePodofoLoop(benchmark::State& state)
{
    using namespace PoDoFo;
    PdfError::EnableDebug(false);
    PdfError::EnableLogging(false);
    const std::string pdf = scratch() + "/BARE.PDF";
    for (auto _ : state) {
        PdfMemDocument source((kProgram + "/VEXDIR/PDF/Prelmo.pdf").c_str());
        PdfMemDocument document;
        PdfXObject form(source, 2, &document);
        PdfFont* font = document.CreateFont("Courier", false, false, false,
                                            PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
                                            PdfFontCache::eFontCreationFlags_AutoSelectBase14, false);
        font->SetFontSize(8);
        const double k = 72 / 25.4;
        const double ascent = font->GetFontMetrics()->GetAscent();
        PdfPainter painter;
        for (int p = 1; p <= kPages; ++p) {
            PdfPage* page = document.CreatePage(PdfPage::CreateStandardPageSize(ePdfPageSize_A4));
            const double height = page->GetPageSize().GetHeight();
            painter.SetPage(page);
            painter.DrawXObject(0, 0, &form);
            painter.SetFont(font);
            for (int f = 1; f <= kFields; ++f) {
                const double x = 1200 * 190.0 / 10755 + 6;
                const double y = 400.0 * f * 277 / 15755 + 9;
                const std::string value = benchprint::valueOf(p, f) + "        ";
                painter.DrawText(x * k, height - y * k - ascent,
                                 PdfString(reinterpret_cast<const pdf_utf8*>(value.c_str())));
            }
            painter.FinishPage();
        }
        document.SetWriteMode(ePdfWriteMode_Compact);
        document.Write(pdf.c_str());
    }
    counters(state, pdf);
}

void BM_PreviewPage(benchmark::State& state)
{
    const std::string& file = storedDocument();
    Engine engine;
    F_PREVIEW preview;
    preview.objPI = &engine.pi;
    preview.strFichero = file;
    preview.show();
    QApplication::processEvents();
    const auto page = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) preview.CargarPagina(page, false);
    if (preview.lngPaginaActual() != page) state.SkipWithError("page");
    preview.close();
}

BENCHMARK(BM_StoredFileToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BarePodofoLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PreviewPage)->Arg(1)->Arg(kPages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
