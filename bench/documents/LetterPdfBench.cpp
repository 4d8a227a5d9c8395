// A reply whose allegations fill 20 annex sheets, composed on its print
// document and printed into a PDF file through the engine's printer surface;
// beside a bare QPdfWriter loop that draws the same blank forms and the same
// lines of text at the same places. The peak memory goes with each (peak_MB).
#include "documents/PRINCIPAL.h"
#include "documents/VARGLOBAL.h"
#include "documents/clsDocumento.h"
#include "documents/clsImpresion.h"
#include "objects/clsgestorObjetos.h"
#include "platform/BatchUserInterface.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsPaginaImpresion.h"
#include "printengine/ui/PrintEngineUi.h"
#include "printengine/ui/QtPrinterSurface.h"

#include <benchmark/benchmark.h>

#include "ScratchFolder.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

#include <cstdlib>
#include <filesystem>


namespace {

namespace fs = std::filesystem;
// One long text is printed to PDF twice, by the letter component with its print engine and by
// plain Qt calls. The constants set its length for both: 16 lines on the first page and 55 on each
// of 20 annex sheets, 16 + 20 * 55 = 1116 in all. World prepares the component and the letter's
// data once, outside the timing, and BM_LetterToPdf composes and prints from them in each
// iteration. BM_BareQPdfWriter needs nothing from World.
constexpr int kFirstLines = 16;
constexpr int kSheetLines = 55;
constexpr int kSheets = 20;

std::string scratch() { return benchsupport::scratchFolder("letters"); }

std::string line(int n) { return "ALEGACION " + std::to_string(n) + ": LA DECLARACION DEL PERIODO SE PRESENTO EN PLAZO Y ES CORRECTA."; }

struct World {
    std::unique_ptr<documents::clsRequerimiento> letter = std::make_unique<documents::clsRequerimiento>();
    runtime::Collection mac;
    std::shared_ptr<printengineui::QtPrinterSurface> surface;
    bool ready = false;

    World()
    {
        // Set before the first call into the component. The last argument, 1, replaces values
        // inherited from the shell, so the run works in the scratch folder.
        setenv("OSTRELO_PROGRAM_DIR", OSTRELO_PROGRAM_BUILD_DIR, 1);
        setenv("OSTRELO_INSTALL_DIR", scratch().c_str(), 1);
        setenv("OSTRELO_SETTINGS_DIR", scratch().c_str(), 1);
        setenv("OSTRELO_TEMP_DIR", scratch().c_str(), 1);
        const fs::path user = fs::path(scratch()) / "TQ340W14.MDB";
        // The letter gets a copy as its writing database, so the one in the build folder stays as
        // it is; overwriting gives every run the same start.
        fs::copy_file(fs::path(OSTRELO_PROGRAM_BUILD_DIR) / "TQ340W14VB.MDB", user, fs::copy_options::overwrite_existing);
        letter->strBDProgramaAyuda = (fs::path(OSTRELO_PROGRAM_BUILD_DIR) / "TQ340R14.MDB").string();
        letter->strBDEscrituraTQ = user.string();
        // Leaves ready false, which BM_LetterToPdf reports as an error instead of printing from an
        // empty mac.
        if (!documents::PRINCIPAL::booInicializarComponente(false, "REQ", "C", *letter)) return;
        auto data = runtime::Collection::create();
        letter->booNuevo(*data);
        std::string text;
        // Lines are joined by CR LF, with none before the first, so the text has exactly 1116
        // lines.
        for (int i = 1; i <= kFirstLines + kSheets * kSheetLines; ++i) text += (i > 1 ? "\r\n" : "") + line(i);
        // The text must be in data before the next call, which fills mac from data.
        documents::objetos().AsignarValor("CONTESTACION", "CONT_CON_ALEG", runtime::Variant(text), *data);
        documents::objetos().booObtenerMAC_IMP(*data, "CONTESTACION", mac, false, "C");
        surface = printengineui::installPrintEngineUi();
        ready = true;
    }
};

World& world()
{
    // Built on the first call, which comes from BM_LetterToPdf ahead of its loop, and so after
    // main has made the Qt application.
    static World made;
    return made;
}


void BM_LetterToPdf(benchmark::State& state)
{
    World& w = world();
    if (!w.ready) return state.SkipWithError("component");
    const QString pdf = QString::fromStdString(scratch() + "/LETTER.pdf");
    w.surface->setPdfOutput(pdf);
    for (auto _ : state) {
        auto document = documents::globales().gobjProcesadorImpresion->objProcesadorImpresion_ModoFichero("", "", true);
        runtime::Collection annexes;
        documents::clsImpresion printing;
        // The order counts: annexes goes in empty here, and the allegations left for the annex are
        // then looked up in it under REQ2 and ALEG and handed to ImprimirPaginaAnexo.
        printing.ImprimirPaginaNormal(*document, *document->objPagina("REQ1"), w.mac, "Contestación", annexes);
        runtime::CollectionPtr overflow;
        annexes.find("REQ2")->collectionPtr()->find("ALEG")->tryGetCollection(overflow);
        printing.ImprimirPaginaAnexo(*document, *document->objPagina("REQ2"), w.mac, overflow);
        document->FinalizarDocumento();
        if (!document->booImprimir_DocFichero(document->strFicheroDOC(), "PDF")) state.SkipWithError("print");
    }
    state.counters["pages"] = w.surface->pagesPrinted();
    benchsupport::reportPeak(state);
}

void BM_BareQPdfWriter(benchmark::State& state)
{
    const QString first = QString::fromUtf8(OSTRELO_PROGRAM_BUILD_DIR "/_DA/_WMF/REQ1_CAS.SVG");
    const QString annex = QString::fromUtf8(OSTRELO_PROGRAM_BUILD_DIR "/_DA/_WMF/REQ2_CAS.SVG");
    const QString path = QString::fromStdString(scratch() + "/BARE.pdf");
    for (auto _ : state) {
        QPdfWriter writer(path);
        // At 1440 dots per inch a point is 20 dots: the 8-point font is 160 dots high, the 220-dot
        // line step is 11 points, and the form's 10772 by 15307 dots are about 190 by 270 mm.
        writer.setResolution(1440);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Declared after writer, so it is destroyed first and ends the painting while the writer
        // still exists. Both go within the iteration, so finishing the PDF is timed.
        QPainter painter(&writer);
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPointSizeF(8);
        painter.setFont(font);
        // drawText places the baseline, so the ascent turns a line's top into its baseline.
        // Measuring on the writer gives it in the writer's dots.
        const double ascent = QFontMetricsF(font, &writer).ascent();
        int n = 0;
        for (int sheet = 0; sheet <= kSheets; ++sheet) {
            // The writer starts with a page open, so the first sheet asks for none; the loop makes
            // 21 pages.
            if (sheet > 0) writer.newPage();
            QSvgRenderer form(sheet == 0 ? first : annex);
            form.render(&painter, QRectF(0, 0, 10772, 15307));
            const int lines = sheet == 0 ? kFirstLines : kSheetLines;
            const int top = sheet == 0 ? 6560 : 2250;
            for (int i = 0; i < lines; ++i) painter.drawText(QPointF(600, top + i * 220 + ascent), QString::fromStdString(line(++n)));
        }
    }
    benchsupport::reportPeak(state);
}

// Registered first and so run first, before world() has loaded the component, which keeps the
// component out of this peak.
BENCHMARK(BM_BareQPdfWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LetterToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must precede the application, which picks its platform plugin when built. The 0 keeps a
    // value the user has set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    platform::installUserInterface(std::make_unique<platform::BatchUserInterface>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
