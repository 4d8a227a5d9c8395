// The list data of a letter's pages: the detail text of each list cut into
// lines, its first lngLineas on the page, the rest kept for the list's annex
// page, and the total boxes given the number of annex sheets.
#include "documents/clsImpresion.h"

#include <string_view>

#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsCampoImpresion.h"
#include "printengine/clsListaImpresion.h"
#include "printengine/clsPaginaImpresion.h"
#include "runtime/Error.h"
#include "runtime/Text.h"
#include "screens/FCC_PAN.h"

namespace documents {

namespace {

using runtime::Collection;
using runtime::CollectionPtr;
using runtime::Variant;

// The installed dialog lives in a function-local static, built on first use, so it can be
// installed from any start-up code. It is an empty function until InstalarDialogoImpresion fills
// it, and booRecuperarDatosImpresion tests for that.
DialogoImpresion& dialogo()
{
    static DialogoImpresion installed;
    return installed;
}

// Callers test the result for null before they use it, and skip or refuse the item.
template <class T>
std::shared_ptr<T> objeto(const Variant& item)
{
    return item.objectAs<T>();
}

// Turns a refused add, such as a repeated key, into a raised failure, so the rest of the caller's
// guarded step is not run.
void anadir(Collection& col, Variant item, const std::string& key)
{
    runtime::Error error;
    platform::check(col.add(std::move(item), key, &error), error);
}

}  // namespace

// Replaces whatever dialog was installed before.
void InstalarDialogoImpresion(DialogoImpresion p_Dialogo) { dialogo() = std::move(p_Dialogo); }

// Walks the text by position, taking a window of at most the width on each pass. The line ends at
// the first carriage return in the window, else after its last blank, else at the full window.
// With width 8, "uno dos tres" gives "uno dos " and then "tres".
std::vector<std::string> clsImpresion::TextoAColeccion(const std::string& p_strTexto, std::int32_t p_lngAncho)
{
    std::vector<std::string> lines;
    platform::guarded("Texto a colección", [&] {
        std::string text = p_strTexto;
        // The closing carriage return lets the last line end as a paragraph does. Without it "a b"
        // at width 10 would be cut at its blank into "a " and "b".
        if (text.empty() || text.back() != '\r') text += '\r';
        // The pieces are views, so text must stay unchanged while they are in use. The width
        // counts these pieces, not bytes.
        const std::vector<std::string_view> chars = runtime::characters(text);
        // A width of 0 or less becomes an empty window, and the loop then leaves without storing a
        // line.
        const std::size_t width = p_lngAncho > 0 ? static_cast<std::size_t>(p_lngAncho) : 0;
        std::size_t at = 0;
        // A carriage return does not count as blank here, so an empty text, which is now a single
        // carriage return, still yields one empty line.
        const auto restBlank = [&] {
            for (std::size_t i = at; i < chars.size(); ++i)
                if (chars[i] != " ") return false;
            return true;
        };
        const auto join = [&](std::size_t from, std::size_t count) {
            std::string out;
            for (std::size_t i = from; i < from + count && i < chars.size(); ++i) out += chars[i];
            return out;
        };
        while (!restBlank()) {
            const std::size_t candidate = std::min(width, chars.size() - at);
            std::string line;
            std::size_t cr = candidate;
            for (std::size_t i = 0; i < candidate; ++i)
                if (chars[at + i] == "\r") {
                    cr = i;
                    break;
                }
            if (cr < candidate) {
                line = join(at, cr);
                at += cr + 2;  // the carriage return and the line feed after it
            } else {
                std::size_t blank = candidate;
                for (std::size_t i = candidate; i-- > 0;)
                    if (chars[at + i] == " ") {
                        blank = i;
                        break;
                    }
                if (blank < candidate) {
                    // The blank stays at the end of the line it closes, so the next line starts on
                    // the following word. Even a blank at index 0 moves the position on by one.
                    line = join(at, blank + 1);
                    at += blank + 1;
                } else {
                    // A word longer than the window is cut at the width.
                    line = join(at, candidate);
                    at += candidate;
                }
            }
            if (width == 0 && cr == candidate) break;  // nothing could ever be taken
            // Skipping a final carriage return lands one past the end. The clamp brings the
            // position back to the end, where restBlank stops the loop.
            at = std::min(at, chars.size());
            // Converted after the cut, so the width is measured on the text as received.
            FCC::booConvertir_Cadena_HOST(line, true, true, true, true);
            lines.push_back(std::move(line));
        }
    });
    return lines;
}

// Division rounded up: 45 lines at 20 per sheet give 2 and a remainder of 5, so 3 sheets, while 40
// lines give 2. With no lines the answer is 0 before the sheet size is looked at.
std::int32_t clsImpresion::CalcularNumHojas(std::int32_t p_lngLineas, std::int32_t p_lngLineasHoja)
{
    std::int32_t sheets = 0;
    platform::guarded("Calcular nº Hojas", [&] {
        if (p_lngLineas <= 0) return;
        if (p_lngLineasHoja <= 0) platform::raiseFailure(runtime::err::DivisionByZero);
        sheets = p_lngLineas / p_lngLineasHoja + (p_lngLineas % p_lngLineasHoja != 0 ? 1 : 0);
    });
    return sheets;
}

// Each list goes through the same steps: read its fields, cut the detail text, store the overflow,
// fill the totals, build its entry. The steps are guarded one by one, so a failure ends its own
// step and the later ones work with what was gathered.
void clsImpresion::ImprimirPaginaNormal(printengine::ClsProcesadorImpresion& p_objProcImp,
                                        const printengine::clsPaginaImpresion& p_objPagina,
                                        const runtime::Collection& p_colMAC, const std::string& p_strTitulo,
                                        runtime::Collection& p_colListadosAnexos)
{
    static const std::string title = "Imprimir página normal";
    const auto step = [](auto&& body) { platform::guarded(title, body); };
    const CollectionPtr listData = Collection::create();
    const CollectionPtr overflowOfPage = Collection::create();
    // Stands in for a missing collection, so the loops simply run no times.
    static const Collection none;
    const CollectionPtr lists = p_objPagina.colListas();
    for (const Variant& item : lists ? *lists : none) {
        const auto list = objeto<printengine::clsListaImpresion>(item);
        if (!list) continue;
        std::string detailText, detailKey, firstTotal, secondTotal;
        std::int32_t width = 0;
        std::int32_t sheets = 0;
        const CollectionPtr pageLines = Collection::create();
        const CollectionPtr overflow = Collection::create();
        const CollectionPtr totals = Collection::create();
        step([&] {
            const CollectionPtr fields = list->colCampos();
            for (const Variant& fieldItem : fields ? *fields : none) {
                const auto field = objeto<printengine::clsCampoImpresion>(fieldItem);
                if (!field) continue;
                // The same key reads the value from p_colMAC and names it in the list's lines and
                // totals: a field with lngContador 7 uses "K_7".
                const std::string key = "K_" + std::to_string(field->lngContador);
                if (runtime::trimUpper(field->strLST_Tipo) == "DETALLE") {
                    detailKey = key;
                    width = field->lngLongitud;
                    Variant value;
                    runtime::Error error;
                    // A failed lookup ends this step, so the fields after the detail are not read
                    // and the text stays empty.
                    platform::check(p_colMAC.item(detailKey, value, &error), error);
                    value.toString(detailText);
                } else if (firstTotal.empty()) {
                    firstTotal = key;
                } else {
                    secondTotal = key;
                }
            }
        });
        step([&] {
            // Needed because TextoAColeccion would return a line even for an empty text.
            if (runtime::trim(detailText).empty() || detailKey.empty()) return;
            std::int32_t n = 0;
            for (std::string& text : TextoAColeccion(detailText, width)) {
                auto line = Collection::create();
                anadir(*line, Variant(std::move(text)), detailKey);
                (++n <= list->lngLineas ? pageLines : overflow)->add(Variant(line));
            }
        });
        // With 35 overflow lines and lngAdi_NumLineas 20 the boxes show 2. This must follow the
        // cutting step, which fills the overflow.
        if (!firstTotal.empty()) sheets = CalcularNumHojas(overflow->count(), list->lngAdi_NumLineas);
        step([&] {
            if (overflow->isEmpty()) return;
            anadir(*overflowOfPage, Variant(overflow), list->strID_Lista);
            // A second overflow into the same annex page fails here: the first stays.
            anadir(p_colListadosAnexos, Variant(overflowOfPage), list->strID_PaginaAnexo);
        });
        step([&] {
            if (firstTotal.empty()) return;
            // No annex: the box stays blank.
            const std::string count = sheets == 0 ? std::string() : std::to_string(sheets);
            anadir(*totals, Variant(count), firstTotal);
            if (!secondTotal.empty()) anadir(*totals, Variant(count), secondTotal);
        });
        step([&] {
            auto entry = Collection::create();
            anadir(*entry, Variant(totals), "TOTALES");
            anadir(*entry, Variant(pageLines), "DATOS");
            anadir(*listData, Variant(entry), list->strID_Lista);
        });
    }
    step([&] {
        bool printed = true;
        p_objProcImp.ImprimirPagina(p_colMAC, p_objPagina.strCodigo, p_strTitulo, false, listData.get(), &printed);
    });
}

// Fills just the first list of the annex page, as collections count from 1. Null details print as
// an empty list.
void clsImpresion::ImprimirPaginaAnexo(printengine::ClsProcesadorImpresion& p_objProcImp,
                                       const printengine::clsPaginaImpresion& p_objPagAnexo,
                                       runtime::Collection& p_colMAC, const runtime::CollectionPtr& p_colDetalles)
{
    platform::guarded("Imprimir Página Anexo", [&] {
        const CollectionPtr lists = p_objPagAnexo.colListas();
        Variant first;
        runtime::Error error;
        if (!lists) platform::raiseFailure(runtime::err::SubscriptOutOfRange);
        platform::check(lists->item(1, first, &error), error);
        const auto list = objeto<printengine::clsListaImpresion>(first);
        if (!list) platform::raiseFailure(runtime::err::ObjectNotSet);
        auto entry = Collection::create();
        anadir(*entry, Variant(p_colDetalles ? p_colDetalles : Collection::create()), "DATOS");
        anadir(*entry, Variant(Collection::create()), "TOTALES");
        Collection listData;
        anadir(listData, Variant(entry), list->strID_Lista);
        bool printed = true;
        p_objProcImp.booImprimirPagina_y_Anexos(p_objPagAnexo.strCodigo, p_colMAC, &listData, false, &printed);
    });
}

// The dialog writes into locals that are copied out after it accepts, so a cancel or a failure
// inside it cannot leave the caller with half the options. With no dialog installed the answer is
// the same as a cancel.
bool clsImpresion::booRecuperarDatosImpresion(const std::string& p_strIdioma, std::string& p_strLoc,
                                              std::string& p_strFecha, std::string& p_strImpresora,
                                              std::string& p_strFicheroPDF, std::int16_t& p_intCop)
{
    bool accepted = false;
    platform::guarded("Recuperar Datos impresión", [&] {
        if (!dialogo()) return;
        std::string place, date, printer, pdf;
        std::int16_t copies = 0;
        if (!dialogo()(p_strIdioma, place, date, printer, pdf, copies)) return;
        p_strLoc = place;
        p_strFecha = date;
        p_strImpresora = printer;
        p_strFicheroPDF = pdf;
        p_intCop = copies;
        accepted = true;
    });
    return accepted;
}

}  // namespace documents
