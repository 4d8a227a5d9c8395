// The official file of a return as the books window's validation and filing
// write it, with the window shown (offscreen) and told of the progress as the
// program's controller tells it, beside the same generation with no window,
// in one run, on 100,000 and 1,000,000 issued invoices. The window costs its
// status bar's repaints and event passes; the goal is at most 1.2 times the
// generation alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>

#include "OffscreenBenchmarkMain.h"

#include "BenchInstallation.h"
#include "IssuedBook.h"
#include "app/TQ340_MAIN.h"
#include "books/clsLibroFacturas.h"
#include "bookswindow/ui/F_FACTURAS.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "returns/ControladorProceso.h"
#include "returns/clsDeclaracion340.h"

namespace {

// The window as the program's controller of a return-file run: its status
// bar shows the texts, its Cancel button sets the flag.
class WindowController : public returns::ControladorProceso {
public:
    explicit WindowController(F_FACTURAS& window) : m_window(window) {}
    void MensajeProceso(const std::string& text) override
    {
        ++told;
        m_window.MensajeProceso(text);
    }
    bool booCancelarPulsado() const override { return m_window.booCancelarPulsado; }
    void booCancelarPulsado(bool pressed) override { m_window.booCancelarPulsado = pressed; }
    std::int64_t told = 0;

private:
    F_FACTURAS& m_window;
};

// One book at a time: its file is named by the return.
benchsupport::IssuedBook& bookOf(int records)
{
    static std::optional<benchsupport::IssuedBook> book;
    static int held = 0;
    if (held != records) {
        book.reset();
        book.emplace(benchsupport::Installation::get("bench_books_window").booksFolder(), records);
        held = records;
    }
    return *book;
}

void generate(benchmark::State& state, bool withWindow)
{
    benchsupport::IssuedBook& issued = bookOf(static_cast<int>(state.range(0)));
    const std::string path = benchsupport::Installation::get("bench_books_window").folder() + "/XUQ340.TMP";
    std::unique_ptr<F_FACTURAS> window;
    std::optional<WindowController> controller;
    if (withWindow) {
        window = std::make_unique<F_FACTURAS>();
        window->objLF = issued.book;
        window->resize(1100, 600);
        window->show();
        QApplication::processEvents();
        controller.emplace(*window);
    }
    double cpu = 0;
    std::int64_t told = 0;
    for (auto _ : state) {
        // The books window's list: 250 serious errors and 250 warnings.
        auto list = TQ340_MAIN::globales().gobjGestorErrores->objCrearListaErrores();
        list->lngNumMax_Errores(250);
        list->lngNumMax_Avisos(250);
        returns::clsDeclaracion340 generator;
        if (controller) generator.objControlador = &*controller;
        const double before = benchsupport::cpuSeconds();
        if (!generator.booGenerarFicheroDeclaracion(*issued.book->Dtb(), *issued.data, path, *list)) std::abort();
        cpu += benchsupport::cpuSeconds() - before;
        if (controller) told = controller->told;
    }
    if (window) {
        window->objLF.reset();
        window.reset();
    }
    state.counters["records"] = static_cast<double>(state.range(0));
    state.counters["cpu_s"] = cpu;
    state.counters["told"] = static_cast<double>(told);
}

void BM_Generation(benchmark::State& state) { generate(state, false); }
void BM_GenerationThroughWindow(benchmark::State& state) { generate(state, true); }

BENCHMARK(BM_Generation)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GenerationThroughWindow)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Generation)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GenerationThroughWindow)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

OSTRELO_OFFSCREEN_BENCHMARK_MAIN()
