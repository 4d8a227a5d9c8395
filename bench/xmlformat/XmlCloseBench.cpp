// Closing the XML print file of a long document: 10,000 pages of 30 boxes,
// each page with a list of three rows behind its bookmark, closed through
// the list, TFI and envelope passes; beside a plain std::ofstream loop that
// writes the finished file's bytes. Only the close is timed. The peak
// memory of the process goes with each (counter peak_MB).
#include "xmlformat/clsFicFC_XML.h"

#include <benchmark/benchmark.h>

#include "ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>


namespace {

// Rows of the list count towards the thirty boxes: a page is written with 30 - 3 = 27 boxes of its
// own, and the other three reach the writer only as list rows. One page is thus 1 + 27 * 8 + 1 + 1
// = 219 lines handed over, counting its opening, bookmark and closing lines.
constexpr int kPages = 10000;
constexpr int kBoxes = 30;
constexpr int kListRows = 3;

std::string folder() { return benchsupport::scratchFolder("xmlformat"); }

// Two collections nested in a third, found by the keys CABECERA and XML. add takes the value first
// and the key second.
runtime::CollectionPtr values()
{
    auto header = runtime::Collection::create();
    for (const char* name : {"ADMONDEST", "EJERCICIO", "MODELO", "NIF_ENT", "NOMBRE_ENT", "NIF_CON", "NOMBRE_CON",
                             "TELEFONO_CON", "EMAIL", "FECHA_INI", "FECHA_FIN", "IDIOMA", "DEC_COMP", "RES_POS",
                             "RES_DEV", "RES_NEG", "RENUNCIA_DEV", "IMPORTE_RES_POS", "IMPORTE_RES_DEV", "BANCO",
                             "SUCURSAL", "DIG_CONT", "NUM_CTA"})
        header->add(runtime::Variant(std::string(name) == "MODELO" ? "340" : "X"), name);
    // Twelve more header entries, NOMBRE_REP_1 to NOTARIA_REP_3, present but empty.
    for (int i = 1; i <= 3; ++i)
        for (const char* name : {"NOMBRE_REP_", "NIF_REP_", "FECHA_REP_", "NOTARIA_REP_"})
            header->add(runtime::Variant(std::string()), name + std::to_string(i));
    auto xml = runtime::Collection::create();
    for (const char* name : {"RDO", "IMPORTETOTAL", "FP"}) xml->add(runtime::Variant(std::string("1")), name);
    auto all = runtime::Collection::create();
    all->add(runtime::Variant(header), "CABECERA");
    all->add(runtime::Variant(xml), "XML");
    return all;
}

// The eight strings carry no line ends. Plain boxes and list rows both come from here, so they
// have the same shape.
std::vector<std::string> box(int code, int sequence, const std::string& value)
{
    return {"   <PARTIDA>", "      <CODIGO>" + std::to_string(code) + "</CODIGO>",
            "      <SECUENCIA>" + std::to_string(sequence) + "</SECUENCIA>", "      <VALOR>" + value + "</VALOR>",
            "      <TIPO>IMP</TIPO>", "      <PX>1200</PX>", "      <PY>2000</PY>", "   </PARTIDA>"};
}

// A writer holding the document's page data and lists, ready to be closed.
void fill(xmlformat::clsFicFC_XML& writer, const std::string& path)
{
    writer.booCrear(path, values());
    std::vector<std::string> page;
    for (int p = 1; p <= kPages; ++p) {
        page.clear();
        // Every fiftieth page is of the other kind, 200 of the 10,000.
        page.push_back("   <PAGINA NUM='" + std::string(p % 50 == 0 ? "25" : "02") + "'>");
        // Page 2, box 5 gets code 1005, sequence 0 and value 205.50; b stays below 100, so no two
        // of these boxes in the document share a value.
        for (int b = 1; b <= kBoxes - kListRows; ++b)
            for (std::string& line : box(1000 + b, 0, std::to_string(p * 100 + b) + ".50")) page.push_back(std::move(line));
        const std::string key = "L_" + std::to_string(p);
        // The bookmark of page 7 is L_7, and its rows are filed below under "L" with the number 7:
        // the two must keep the same name and page.
        page.push_back(">>>LIST-BOOKMARK<<<" + key);
        for (int r = 1; r <= kListRows; ++r) {
            printengine::BoxLines row;
            // Each line of a row is paired with a tag, which is empty unless the line holds the
            // sequence or the code.
            for (const std::string& line : box(2000 + r, 10 + r, std::to_string(r)))
                row.emplace_back(line.find("SECUENCIA") != std::string::npos ? "SECUENCIA"
                                 : line.find("CODIGO") != std::string::npos ? "CODIGO"
                                                                            : "",
                                 line);
            writer.objInfoListasXML().booAgregarDatosLista("L", row, p);
        }
        page.push_back("   </PAGINA>");
        writer.booEscribirColeccion(page);
    }
}


std::string finishedBytes()
{
    // Built on the first call only, since the library may enter a benchmark function several times
    // while it settles the number of iterations.
    static const std::string bytes = [] {
        // The inner block destroys the writer before the file is read back.
        const std::string path = folder() + "/SAMPLE.XML";
        {
            xmlformat::clsFicFC_XML writer;
            fill(writer, path);
            writer.booCerrar();
        }
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    return bytes;
}

void BM_CloseXmlPrintFile(benchmark::State& state)
{
    const std::string path = folder() + "/IMPRESO.XML";
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that reset() can destroy it while the clock is stopped; a plain local
        // would be destroyed at the end of the body, after the timer has resumed.
        auto writer = std::make_unique<xmlformat::clsFicFC_XML>();
        fill(*writer, path);
        state.ResumeTiming();
        if (!writer->booCerrar()) state.SkipWithError("close");
        state.PauseTiming();
        writer.reset();
        state.ResumeTiming();
    }
    // The rate counts bytes of the closed file, not of the lines handed to the writer, so it
    // compares with the plain loop's.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
    benchsupport::reportPeak(state);
}

void BM_WritePlainOfstream(benchmark::State& state)
{
    const std::string& bytes = finishedBytes();
    const std::string path = folder() + "/PLAIN.XML";
    // The same lines, written one by one as a plain program writes them.
    std::vector<std::string> lines;
    // Cut before the timed loop starts. For "a\r\nb\r\n" the first end is 1, "a" is kept and at
    // moves to 3, past both bytes of the line end; after "b" it is 6, the size, and the loop
    // stops.
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    for (auto _ : state) {
        // Opened and destroyed inside the loop, so the time includes opening the file and the last
        // flush and close.
        std::ofstream out(path, std::ios::binary);
        for (const std::string& line : lines) out << line << "\r\n";
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    benchsupport::reportPeak(state);
}

BENCHMARK(BM_WritePlainOfstream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloseXmlPrintFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
