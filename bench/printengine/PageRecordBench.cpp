// The page-record file of a long document: 10,000 pages of 30 fields written
// through the stored pages, beside a plain std::ofstream loop that writes the
// same bytes; the page index beside a plain scan of the file's lines; the
// first and the last page loaded from the index. The peak memory of the
// process is reported with each (counter peak_MB).
#include "printengine/B_FUN_IMAGEN.h"

#include "ScratchFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace printengine;

// Also the count that the index and the plain scan must find, and the number of the last page
// loaded.
constexpr int kPages = 10000;
constexpr int kFields = 30;

std::string folder() { return benchsupport::scratchFolder("printengine"); }

// Page 3, field 7 gives "307,50". Values stay unique up to 100 fields a page; with 101, the last
// on page 1 would equal the first on page 2.
std::string fieldValue(int page, int field)
{
    return std::to_string(page * 100 + field) + ",50";
}

// The document's header goes out first, then each page as soon as its fields are complete, so only
// one page is built up here at a time.
void writeThroughPages(const std::string& path)
{
    PropertyCollection doc = B_FUN_IMAGEN::colPropiedadesDOC();
    B_FUN_IMAGEN::strPropiedadObjeto(doc, "CODIGO_APLICACION", "PRELMO");
    PageRecordOutput out;
    B_FUN_IMAGEN::booIniciarFicheroDOC(out, path, doc);
    for (int p = 1; p <= kPages; ++p) {
        PaginaAlmacenada page = B_FUN_IMAGEN::colNuevaPagina();
        B_FUN_IMAGEN::strPropiedadPagina(page, "COD_PAGINA", "34001");
        B_FUN_IMAGEN::strPropiedadPagina(page, "IDENTIFICATIVO", "34001");
        for (int f = 1; f <= kFields; ++f)
            B_FUN_IMAGEN::AgregarCampo(page, 1200, 200 * f, fieldValue(p, f), "TXT", std::to_string(100 + f),
                                       std::to_string(f), 0, "IM", "", "", "", "", 0, "");
        B_FUN_IMAGEN::booAgregarPagina(out, page, nullptr, nullptr);
    }
    out.close();
}

// The record layout is spelt out by hand, with the property names, their order and the empty
// values. If the engine's records change, these literals must change with them, or the two
// benchmarks no longer write the same bytes.
void writePlain(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "DOC: CODIGO_APLICACION='PRELMO' VERSION_APLICACION='' VERSION_LIBRERIA='' TIPO_EJEMPLAR='' "
           "REFERENCIA='' FECHA='' HORA=''\r\n";
    for (int p = 1; p <= kPages; ++p) {
        out << "PAG: COD_PAGINA='34001' PREIMPRESO_WMF='' NUM_CAMPOS='" << kFields
            << "' NUM_HOJA='' DESCRIPCION='' GRUPO='' ID_CONTENIDO='' ORIENTACION='' ESPECIAL='' "
               "IDENTIFICATIVO='34001' ID_PAG_FTO_COMUN=''\r\n";
        for (int f = 1; f <= kFields; ++f)
            out << "CAM: PX='1200' PY='" << 200 * f << "' VALOR='" << fieldValue(p, f)
                << "' TIPO='TXT' PARTIDA_CONTADOR='" << 100 + f << "' PARTIDA_NUMERO='" << f
                << "' PARTIDA_SECUENCIA='0' PARTIDA_TIPO='IM' PAGINA_DESGLOSE='0' TAG='' LISTA_MARCA='' "
                   "LISTA_ID='' LISTA_TIPO='' LISTA_FTO_COMUN=''\r\n";
    }
}

// Written by the first benchmark that needs it and reused by the rest, which ask for it before
// their timed loops.
const std::string& document()
{
    static const std::string path = [] {
        std::string p = folder() + "/PRELMO.TXT";
        writeThroughPages(p);
        return p;
    }();
    return path;
}

// Kept for both runs of BM_LoadPage, so that their times hold the loading of a page and not the
// reading of the index. The document properties read along with it are dropped.
const IndicePaginas& indexOfDocument()
{
    static const IndicePaginas index = [] {
        PropertyCollection doc;
        return *B_FUN_IMAGEN::colCargarIndicePaginas(document(), doc);
    }();
    return index;
}

void peak(benchmark::State& state) { benchsupport::reportPeak(state); }

void BM_WritePageRecordFile(benchmark::State& state)
{
    const std::string path = folder() + "/WRITE.TXT";
    for (auto _ : state) writeThroughPages(path);
    // The size is read after the loop, when the file has been written. Each iteration writes the
    // same content, so one size serves for all.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
    peak(state);
}

void BM_WritePlainOfstream(benchmark::State& state)
{
    const std::string path = folder() + "/PLAIN.TXT";
    for (auto _ : state) writePlain(path);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
    peak(state);
}

// Builds a new index on each iteration and checks its length, so an index that lost pages is
// reported as an error and not as a fast result.
void BM_IndexPages(benchmark::State& state)
{
    const std::string& path = document();
    for (auto _ : state) {
        PropertyCollection doc;
        auto index = B_FUN_IMAGEN::colCargarIndicePaginas(path, doc);
        if (!index || index->size() != kPages) state.SkipWithError("index");
        benchmark::DoNotOptimize(index);
    }
    peak(state);
}

void BM_PlainLineScan(benchmark::State& state)
{
    const std::string& path = document();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        std::int64_t pages = 0;
        // The floor for the index: every line is read but only its first four characters are
        // looked at. A line shorter than that simply compares unequal.
        while (std::getline(in, line))
            if (line.compare(0, 4, "PAG:") == 0) ++pages;
        if (pages != kPages) state.SkipWithError("scan");
    }
    peak(state);
}

void BM_LoadPage(benchmark::State& state)
{
    const IndicePaginas& index = indexOfDocument();
    // The argument counts pages from 1 and the index from 0: page 10,000 is entry 9,999. The
    // reference stays valid because the index is static.
    const auto& entry = index.at(static_cast<std::size_t>(state.range(0) - 1));
    for (auto _ : state) {
        auto page = B_FUN_IMAGEN::colCargarPagina_PorIndice(document(), entry);
        if (!page || page->CAMPOS.size() != kFields) state.SkipWithError("load");
        benchmark::DoNotOptimize(page);
    }
    peak(state);
}

BENCHMARK(BM_WritePageRecordFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePlainOfstream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLineScan)->Unit(benchmark::kMillisecond);
// The first and last page side by side show whether the cost of a load depends on the page's place
// in the file.
BENCHMARK(BM_LoadPage)->Arg(1)->Arg(kPages)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
