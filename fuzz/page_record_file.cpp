// The page-record file: the input is a file that a page-record writer left
// (or anything else in its place). Its pages are indexed, each indexed page
// is loaded from its position, the whole file is read page by page, and it is
// appended to a file of one document record. No read may go past the end, an
// index entry must point at a page line inside the file, a page that loads
// must have the fields it announces, and the append may add only record lines.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "base/RegionalForms.h"

namespace {

std::string g_source;
std::string g_target;
const std::string kHeader = "DOC: A='1'\r\n";

void check(bool ok)
{
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    g_source = fuzzsupport::tempFolder() + "/SOURCE.TXT";
    g_target = fuzzsupport::tempFolder() + "/TARGET.TXT";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace printengine;
    const std::string_view input = fuzzsupport::text(data, size);
    if (!fuzzsupport::writeFile(g_source, input)) return 0;

    PropertyCollection doc;
    auto index = B_FUN_IMAGEN::colCargarIndicePaginas(g_source, doc);
    check(index.has_value());
    // Every entry is checked; the first few are loaded (each load opens the file).
    std::size_t loads = 0;
    for (const PropertyCollection& entry : *index) {
        const Propiedad* seek = entry.find("SEEK");
        check(seek != nullptr);
        const double at = regional::Val(seek->strValor);
        check(at >= 1 && at <= static_cast<double>(size));
        const auto offset = static_cast<std::size_t>(at) - 1;
        check(offset == 0 || input[offset - 1] == '\n');
        if (++loads > 8) continue;
        auto page = B_FUN_IMAGEN::colCargarPagina_PorIndice(g_source, entry);
        if (page) check(page->PROPIEDADES.has_value());
    }

    PageRecordReader reader;
    std::string reason;
    check(reader.open(g_source, reason));
    // Each load reads at least one line, so this ends.
    for (int pages = 0; pages <= static_cast<int>(size); ++pages) {
        auto page = B_FUN_IMAGEN::colCargarPagina(reader, "", nullptr);
        if (!page) break;
        if (!page->PROPIEDADES) break;
        const Propiedad* count = page->PROPIEDADES->find("NUM_CAMPOS");
        check(regional::Val(count ? count->strValor : "") == static_cast<double>(page->CAMPOS.size()));
    }

    check(fuzzsupport::writeFile(g_target, kHeader));
    if (B_FUN_IMAGEN::booAgregarFicImpresion(g_source, g_target)) {
        PageRecordReader appended;
        check(appended.open(g_target, reason));
        std::string line;
        std::uint64_t position = 0;
        int lineNumber = 0;
        while (appended.nextRaw(line, position)) {
            ++lineNumber;
            std::string kind, rest;
            check(B_FUN_IMAGEN::booDescomponerRegistroImpresion(line, kind, rest));
            check((lineNumber == 1) == (kind == "DOC"));
        }
    }
    return 0;
}
