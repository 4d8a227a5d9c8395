// The benchmarks' stored document, written through the engine's own
// page-record writer.
#include "StoredDocument.h"

#include "printengine/B_FUN_IMAGEN.h"

namespace benchprint {

using namespace printengine;

// Unique only up to 100 fields a page: field 101 of page 1 and field 1 of page 2 would both give
// "201,50".
std::string valueOf(int page, int field) { return std::to_string(page * 100 + field) + ",50"; }

// The header must come before the pages, and the file is complete only after the close at the end.
void writeStoredDocument(const std::string& file, const std::string& form, int pages, int fields)
{
    PropertyCollection doc = B_FUN_IMAGEN::colPropiedadesDOC();
    B_FUN_IMAGEN::strPropiedadObjeto(doc, "CODIGO_APLICACION", "PRELMO");
    PageRecordOutput out;
    B_FUN_IMAGEN::booIniciarFicheroDOC(out, file, doc);
    for (int p = 1; p <= pages; ++p) {
        PaginaAlmacenada page = B_FUN_IMAGEN::colNuevaPagina();
        B_FUN_IMAGEN::strPropiedadPagina(page, "COD_PAGINA", "34001");
        B_FUN_IMAGEN::strPropiedadPagina(page, "ORIENTACION", "V");
        B_FUN_IMAGEN::strPropiedadPagina(page, "PREIMPRESO_WMF", form);
        // Fields sit 400 units apart, so field 30 is at 12,000. The bare PoDoFo loop repeats the
        // 1200 and the 400, so change them together to keep both outputs alike.
        for (int f = 1; f <= fields; ++f)
            B_FUN_IMAGEN::AgregarCampo(page, 1200, 400 * f, valueOf(p, f), "TXT", std::to_string(100 + f),
                                       std::to_string(f), 0, "IM", "", "", "", "", 0, "");
        B_FUN_IMAGEN::booAgregarPagina(out, page, nullptr, nullptr);
    }
    out.close();
}

}  // namespace benchprint
