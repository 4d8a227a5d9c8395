// A stored document of 10,000 pages of 30 fields printed from its
// page-record file into a PDF-format QPrinter through the engine, beside a
// bare QPainter loop drawing the same texts at the same places on the same
// kind of printer. The peak memory of the process goes with each (peak_MB).
#include "StoredDocument.h"
#include "printengine/B_Impresion.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsGestorImpresionPDF.h"
#include "printengine/ui/QtPrinterSurface.h"

#include "ScratchFolder.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace printengine;

constexpr int kPages = 10000;
constexpr int kFields = 30;

// Both benchmarks write their PDF in this folder, beside the form and the stored document.
std::string scratch() { return benchsupport::scratchFolder("storedprint"); }

const std::string& storedDocument()
{
    // Built on the first call and kept for the process. The ofstream temporary closes at the end
    // of its statement, so the form is complete on disk before its path goes into the document.
    static const std::string path = [] {
        const std::string form = scratch() + "/34001.SVG";
        std::ofstream(form) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="190mm" height="270mm"/>)";
        std::string file = scratch() + "/PRELMO.TXT";
        benchprint::writeStoredDocument(file, form, kPages, kFields);
        return file;
    }();
    return path;
}

void peak(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, so 204800 becomes 200 MB. It is the high-water mark of
    // the process and does not fall: a benchmark run later reports at least the peak of those
    // before it.
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_StoredFileToPdfPrinter(benchmark::State& state)
{
    // Fetched before the loop, so writing the document is not timed.
    const std::string& file = storedDocument();
    auto surface = std::make_shared<printengineui::QtPrinterSurface>();
    surface->setPdfOutput(QString::fromStdString(scratch() + "/ENGINE.PDF"));
    installPrinterSurface(surface);
    ClsProcesadorImpresion pi;
    for (auto _ : state) {
        std::shared_ptr<clsDocPDF> none;
        if (!B_Impresion::booImprimirDocumentoFichero(pi, file, "PDF", none, "", "", false, true, "", nullptr))
            state.SkipWithError("print");
    }
    // Compared with the pages of one document, in line with the single iteration registered below.
    if (surface->pagesPrinted() != kPages) state.SkipWithError("pages");
    installPrinterSurface(nullptr);
    peak(state);
}

void BM_BareQPainterLoop(benchmark::State& state)
{
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(scratch() + "/BARE.PDF"));
        printer.setResolution(1440);
        QPainter painter(&printer);
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPointSizeF(8);
        painter.setFont(font);
        // drawText takes the baseline; adding the ascent makes 400 * f the top of the line, so
        // field 30 starts at 12000 units, 8.33 inches at 1440 per inch.
        const double ascent = QFontMetricsF(font, &printer).ascent();
        for (int p = 1; p <= kPages; ++p) {
            // The printer opens on its first page; a newPage before page 1 would leave a blank
            // one.
            if (p > 1) printer.newPage();
            for (int f = 1; f <= kFields; ++f)
                painter.drawText(QPointF(1200, 400 * f + ascent), QString::fromStdString(benchprint::valueOf(p, f)));
        }
        painter.end();
    }
    peak(state);
}

BENCHMARK(BM_StoredFileToPdfPrinter)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareQPainterLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    // Must precede QGuiApplication, which picks its platform plugin when constructed. The 0 keeps
    // a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
