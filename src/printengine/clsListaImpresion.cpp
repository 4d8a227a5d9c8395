// Loading a list's fields and printing its elements and totals. Element n of
// sublist s lies (n - 1) steps from the field's own position, across or down
// by the list's orientation, and s sublist steps lower; a total lies at the
// field's position, s sublist steps lower.
#include "printengine/clsListaImpresion.h"

#include "base/QLG_BAS.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/DefinitionRows.h"
#include "printengine/clsCampoImpresion.h"
#include "printengine/clsPaginaImpresion.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <limits>

namespace printengine {

namespace {

using platform::vb::Information;

// A missing key and an entry that is not a collection both give null, so callers need a single
// test for either.
runtime::Collection* member(const runtime::Collection& data, const char* key)
{
    const runtime::Variant* item = data.find(key);
    return item ? item->collectionPtr() : nullptr;
}

std::shared_ptr<clsCampoImpresion> fieldAt(const runtime::Variant& item)
{
    return item.objectAs<clsCampoImpresion>();
}

}  // namespace

bool clsListaImpresion::booListaConAnexoPersonalizado() const
{
    return runtime::trimUpper(strID_PaginaAnexo) != runtime::trimUpper(strID_Pagina);
}

// Sublists are numbered from 0 to lngSublista_Numero, hence the + 1: with 2 and 10 lines the
// capacity is 3 * 10 = 30. The product is taken in 64 bits, and one that does not fit in 32 gives
// 0.
std::int32_t clsListaImpresion::lngCapacidad() const
{
    const std::int64_t capacity = (std::int64_t{lngSublista_Numero} + 1) * lngLineas;
    if (capacity < std::numeric_limits<std::int32_t>::min() || capacity > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(capacity);
}

// Reports fields that were not loaded but still returns the null pointer, so callers must test it.
// A load that found no fields gives an empty collection without a message here.
runtime::CollectionPtr clsListaImpresion::colCampos() const
{
    if (!m_colCampos)
        platform::MsgBox(runtime::systemText("printengine.listFieldsNotLoaded", {strID_Lista, strID_Pagina}),
                         Information);
    return m_colCampos;
}

// Orientation "C" puts successive elements side by side, and any other value puts them one below
// the other. lngIncrementoY is the mirror of this, so for a given list only one of the two carries
// lngSalto.
std::int32_t clsListaImpresion::lngIncrementoX() const
{
    return runtime::trimUpper(strOrientacion) == "C" ? lngSalto : 0;
}

std::int32_t clsListaImpresion::lngIncrementoY() const
{
    return runtime::trimUpper(strOrientacion) == "C" ? 0 : lngSalto;
}

// Reads the list's own row first and then its fields. The steps follow an order: the page code is
// set before the annex is compared with it, and both line counts are read before one replaces the
// other.
bool clsListaImpresion::booCargar(const clsPaginaImpresion& p_Pagina, const runtime::Collection& p_colPropiedades,
                                  db::Database& p_Dtb, const std::string& p_strTablaCampos,
                                  const std::string& p_strTablaPartidasMaestro)
{
    const runtime::Collection& row = p_colPropiedades;
    bool failed = false;
    // Each property is read under its own guard, so one bad column does not stop the rest from
    // being read and a single load can show several faults. Any one of them makes the result
    // false.
    auto step = [&](auto&& body) {
        if (!platform::guarded("booCargar", body)) failed = true;
    };
    // Dropped first, so a load that fails before reaching the fields leaves none from an earlier
    // load behind.
    m_colCampos.reset();
    step([&] { strID_Documento = runtime::trimUpper(p_Pagina.strDocumento); });
    step([&] { strID_Pagina = runtime::trimUpper(p_Pagina.strCodigo); });
    step([&] { strID_Lista = rowCode(row, "ID_LISTA"); });
    step([&] { strID_PaginaDefinicion = rowCode(row, "ID_PAGINA"); });
    step([&] { lngContador = rowNumber(row, "CONTADOR"); });
    step([&] { lngLineas = rowNumber(row, "NUM_LINEAS"); });
    step([&] { lngSalto = rowNumber(row, "SALTO"); });
    // Anything other than "C" is stored as "F", so after loading only these two values occur.
    step([&] { strOrientacion = rowCode(row, "ORIENTACION") == "C" ? "C" : "F"; });
    step([&] {
        strID_PaginaAnexo = rowCode(row, "ID_PAGINA_ADICIONAL");
        // A null mark or the list's own page counts as no annex and is stored as an empty code.
        if (B_FUN_IMAGEN::booValorNulo(strID_PaginaAnexo) || strID_PaginaAnexo == strID_Pagina)
            strID_PaginaAnexo.clear();
    });
    step([&] { lngAdi_Px = rowNumber(row, "ADI_PX"); });
    step([&] { lngAdi_Py = rowNumber(row, "ADI_PY"); });
    step([&] { lngAdi_NumLineas = rowNumber(row, "ADI_NUM_LINEAS"); });
    // An external list takes its line count from ADI_NUM_LINEAS, so this must come after both
    // counts are read. Capacity and printing then use lngLineas without asking which kind of list
    // it is.
    if (booExterna()) lngLineas = lngAdi_NumLineas;
    step([&] { lngSublista_Numero = rowNumber(row, "SUBL_NUMERO"); });
    step([&] { lngSublista_Salto = rowNumber(row, "SUBL_SALTO"); });
    step([&] { strSublista_Tipo = rowCode(row, "SUBL_TIPO"); });
    // A wrong subtype is reported but does not fail the load, and printing then takes the path for
    // lists that are not "DETALLE". An external list with a valid subtype becomes "SIMPLE",
    // whatever its row says.
    if (strSublista_Tipo != "DETALLE" && strSublista_Tipo != "SIMPLE")
        platform::MsgBox(runtime::systemText("printengine.listSubtypeWrong", {strSublista_Tipo}), platform::vb::OKOnly);
    else if (booExterna())
        strSublista_Tipo = "SIMPLE";
    step([&] { strCampoLibre = rowCode(row, "CAMPO_LIBRE"); });
    // The queries use the codes, counter and orientation read above, so they run only if every
    // step succeeded.
    if (!failed && !booCargarCampos(p_Dtb, p_strTablaCampos, p_strTablaPartidasMaestro)) failed = true;
    return !failed;
}

// Finds the fields in one of two ways. With counter 0 they are the rows that carry the list's
// code, joined to the master table. Otherwise the counter names one guide field, and the list's
// columns are the table fields at the guide's height.
bool clsListaImpresion::booCargarCampos(db::Database& p_Dtb, const std::string& p_strTablaCampos,
                                        const std::string& p_strTablaPartidasMaestro)
{
    auto fields = runtime::Collection::create();
    // The member and the local pointer share one collection, so fields added below are in the list
    // at once. After a failed load it is therefore not null, but empty or partly filled.
    m_colCampos = fields;
    bool failed = false;
    // Reports and sets the flag without throwing. Branches that call it return true, since they
    // have already given their message; false is left for a query that returned no result.
    auto fail = [&](const std::string& text) {
        platform::MsgBox(text, Information);
        failed = true;
    };
    const std::string noFields = runtime::systemText("printengine.listNoFields", {strID_Lista, strID_PaginaDefinicion});
    auto loadRows = [&](const runtime::Collection& rows, bool externalFilter) {
        for (const runtime::Variant& item : rows) {
            const runtime::Collection* fieldRow = item.collectionPtr();
            if (!fieldRow) continue;
            if (externalFilter) {
                std::string role;
                // If the role cannot be read it stays empty and the row is skipped. Only "DETALLE"
                // rows pass, so an external list has no total fields.
                platform::guarded("booCargarCampos", [&] { role = rowCode(*fieldRow, "LST_TIPO"); });
                if (role != "DETALLE") continue;
            }
            auto field = std::make_shared<clsCampoImpresion>();
            // A row whose properties cannot be assigned is left out without failing the load by
            // itself; the test at the end catches the case where no field remains.
            if (field->booAsignarPropiedades(fieldRow, false, std::string())) fields->add(runtime::Variant(field));
        }
    };
    const bool ran = platform::guarded("booCargarCampos", [&] {
        // Table names cannot be bound as parameters, so they are put into the SQL text, while the
        // codes and numbers go in through the question marks.
        const std::string F = tableName(p_Dtb, p_strTablaCampos);
        const std::string M = tableName(p_Dtb, p_strTablaPartidasMaestro);
        if (lngContador == 0) {
            // The fields are ordered along the line of one element: by PY when elements run
            // across, by PX when they run down. This order is kept in m_colCampos, and
            // booImprimirElementoLista relies on it to match values by position.
            const std::string sql = "SELECT F.*, M.[PARTIDA] AS PARTIDA_NUMERO, M.[TIPO] AS PARTIDA_TIPO FROM " + F +
                                    " AS F, " + M +
                                    " AS M WHERE F.[LST_ID] = ? AND F.[ID_DOCUMENTO] = ? AND F.[ID_PAGINA] = ?"
                                    " AND F.[CONTADORPARTIDA] = M.[CONTADOR] ORDER BY F.[" +
                                    std::string(strOrientacion == "C" ? "PY" : "PX") + "]";
            runtime::CollectionPtr rows = colConsulta(p_Dtb, sql, {strID_Lista, strID_Documento, strID_PaginaDefinicion});
            if (!rows) return false;
            if (rows->isEmpty()) {
                fail(noFields);
                return true;
            }
            loadRows(*rows, booExterna());
            if (booExterna() && !fields->isEmpty()) {
                auto first = fieldAt(*fields->begin());
                // Both shifts are worked out before the loop, because the loop overwrites the
                // first field's position. With the first field at (500, 1000) and the list placed
                // at (200, 3000), the shift is (-300, 2000), and a field at (900, 1000) moves to
                // (600, 3000).
                const std::int64_t dx = std::int64_t{lngAdi_Px} - first->lngPx;
                const std::int64_t dy = std::int64_t{lngAdi_Py} - first->lngPy;
                bool firstOne = true;
                for (const runtime::Variant& item : *fields) {
                    auto field = fieldAt(item);
                    if (firstOne) {
                        field->lngPx = lngAdi_Px;
                        field->lngPy = lngAdi_Py;
                        firstOne = false;
                        continue;
                    }
                    // Added in 64 bits, since a 32-bit sum could overflow before the range test. A
                    // position out of range raises 6 and fails the load, with the fields before it
                    // already moved.
                    const std::int64_t x = field->lngPx + dx;
                    const std::int64_t y = field->lngPy + dy;
                    if (x < std::numeric_limits<std::int32_t>::min() || x > std::numeric_limits<std::int32_t>::max() ||
                        y < std::numeric_limits<std::int32_t>::min() || y > std::numeric_limits<std::int32_t>::max())
                        platform::raiseFailure(6);
                    field->lngPx = static_cast<std::int32_t>(x);
                    field->lngPy = static_cast<std::int32_t>(y);
                }
            }
            return true;
        }
        runtime::CollectionPtr guide =
            colConsulta(p_Dtb,
                        "SELECT [PY] FROM " + F +
                            " WHERE [CONTADORPARTIDA] = ? AND [ID_DOCUMENTO] = ? AND [ID_PAGINA] = ? AND [TABLA] = 'S'",
                        {lngContador, strID_Documento, strID_Pagina});
        if (!guide) return false;
        // Exactly one guide is required. None leaves no height to look for, and with several the
        // right height would be ambiguous, so each case has its own message.
        if (guide->isEmpty()) {
            fail(runtime::systemText("printengine.listNoGuide", {strID_Lista, strID_PaginaDefinicion}));
            return true;
        }
        if (guide->count() != 1) {
            fail(runtime::systemText("printengine.listSeveralGuides",
                                     {strID_Lista, strID_PaginaDefinicion, std::to_string(lngContador)}));
            return true;
        }
        const std::int32_t py = rowNumber(*guide->begin()->collectionPtr(), "PY");
        // Every table field at exactly the guide's PY becomes a column, from left to right. A
        // field one twip higher or lower is not part of the list.
        runtime::CollectionPtr columns = colConsulta(
            p_Dtb,
            "SELECT * FROM " + F +
                " WHERE [ID_DOCUMENTO] = ? AND [ID_PAGINA] = ? AND [PY] = ? AND [TABLA] = 'S' ORDER BY [PX]",
            {strID_Documento, strID_Pagina, py});
        if (!columns) return false;
        if (columns->isEmpty()) {
            fail(runtime::systemText("printengine.listNoColumns", {strID_Lista, strID_PaginaDefinicion}));
            return true;
        }
        loadRows(*columns, false);
        return true;
    });
    if (!ran) failed = true;
    // Tested only if nothing has failed yet, so an error already reported is not followed by a
    // second message about missing fields.
    if (!failed && fields->isEmpty()) fail(noFields);
    return !failed;
}

// Checks the shape of the data before anything is printed. For "DETALLE" each item must be a
// collection with its own DATOS and TOTALES; otherwise the data itself must hold both. An empty
// "DETALLE" collection passes, and booImprimir then prints nothing.
bool clsListaImpresion::booComprobarParametros(const runtime::Collection& p_colDatos)
{
    bool ok = true;
    auto missing = [&](const std::string& text) {
        platform::MsgBox(text, Information);
        ok = false;
    };
    const bool ran = platform::quietly([&] {
        if (strSublista_Tipo == "DETALLE") {
            std::int32_t number = 0;
            for (const runtime::Variant& item : p_colDatos) {
                ++number;
                const runtime::Collection* sublist = item.collectionPtr();
                if (!sublist) platform::raiseFailure(13);
                const bool data = sublist->contains("DATOS");
                const bool totals = sublist->contains("TOTALES");
                if (!data)
                    missing(runtime::systemText("printengine.listSublistMissing",
                                                {"DATOS", std::to_string(number), strID_Lista, strID_Pagina}));
                if (!totals)
                    missing(runtime::systemText("printengine.listSublistMissing",
                                                {"TOTALES", std::to_string(number), strID_Lista, strID_Pagina}));
                // Stops at the first incomplete sublist, but only after both keys were tested, so
                // a sublist that lacks both gets two messages.
                if (!data || !totals) break;
            }
            return;
        }
        if (!p_colDatos.contains("DATOS"))
            missing(runtime::systemText("printengine.listMissing", {"DATOS", strID_Lista, strID_Pagina}));
        if (!p_colDatos.contains("TOTALES"))
            missing(runtime::systemText("printengine.listMissing", {"TOTALES", strID_Lista, strID_Pagina}));
    });
    return ran && ok;
}

// Prints sublist by sublist, elements first and then the total. An element that fails makes the
// result false but does not stop the rest, so false can follow a list that is partly printed.
bool clsListaImpresion::booImprimir(ClsProcesadorImpresion& p_objPi, const runtime::Collection& p_colDatos,
                                    bool p_booRecuperarDatosPorContador)
{
    if (!booComprobarParametros(p_colDatos)) return false;
    bool ok = true;
    const bool ran = platform::guarded("booImprimir", [&] {
        const bool detail = strSublista_Tipo == "DETALLE";
        if (strSublista_Tipo == "SIMPLE") {
            const runtime::Collection* elements = member(p_colDatos, "DATOS");
            const std::int32_t requested = elements ? elements->count() : 0;
            // Only a notice: with room for 30 and 35 elements given, the first 30 are printed and
            // the other 5 are left out.
            if (requested > lngCapacidad())
                platform::MsgBox(runtime::systemText("printengine.listCapacity",
                                                     {strID_Pagina, strID_Lista, std::to_string(lngCapacidad()),
                                                      std::to_string(requested)}),
                                 Information);
        }
        // The upper bound is included, so lngSublista_Numero = 2 gives three sublists. The 64-bit
        // counter keeps ++s from overflowing at the largest 32-bit value.
        for (std::int64_t s = 0; s <= lngSublista_Numero; ++s) {
            const runtime::Collection* elements = nullptr;
            const runtime::Collection* totals = nullptr;
            std::int64_t base = 0;
            if (detail) {
                // Fewer sublists than the list has room for is normal and ends the loop; items are
                // numbered from 1, hence s + 1.
                if (p_colDatos.count() < s + 1) break;
                const runtime::Variant* sublist = p_colDatos.find(static_cast<std::int32_t>(s + 1));
                const runtime::Collection* pair = sublist ? sublist->collectionPtr() : nullptr;
                if (!pair) platform::raiseFailure(13);
                elements = member(*pair, "DATOS");
                totals = member(*pair, "TOTALES");
            } else {
                elements = member(p_colDatos, "DATOS");
                totals = member(p_colDatos, "TOTALES");
                // A simple list is cut into runs of lngLineas elements. With 10 lines, sublist 2
                // has base 20 and prints elements 21 to 30.
                base = s * lngLineas;
                // Elements used up: no later sublist prints anything.
                if (!elements || base >= elements->count()) break;
            }
            bool printed = false;
            for (std::int64_t n = 1; n <= lngLineas; ++n) {
                if (!elements || base + n > elements->count()) break;
                const runtime::Variant* element = elements->find(static_cast<std::int32_t>(base + n));
                if (!booImprimirElementoLista(p_objPi, element ? element->collectionPtr() : nullptr,
                                              static_cast<std::int32_t>(s), static_cast<std::int32_t>(n),
                                              p_booRecuperarDatosPorContador, "DETALLE"))
                    ok = false;
                // Set even if the element failed, so the sublist still gets its total. A sublist
                // with no elements gets none.
                printed = true;
            }
            // The total goes out as element number 0 and uses the "TOTAL" fields. In a simple list
            // every printed sublist repeats the same totals; in a detail list each has its own.
            if (printed && !booImprimirElementoLista(p_objPi, totals, static_cast<std::int32_t>(s), 0,
                                                     p_booRecuperarDatosPorContador, "TOTAL"))
                ok = false;
        }
    });
    return ran && ok;
}

// Prints one element, or one total, by giving each field of the requested type its value. Null
// data and absent or empty fields are reported with the same context text and give false before
// anything is printed.
bool clsListaImpresion::booImprimirElementoLista(ClsProcesadorImpresion& p_objPi, const runtime::Collection* p_colDatos,
                                                 std::int32_t p_lngSubLista, std::int32_t p_lngNumElemento,
                                                 bool p_booRecuperarDatosPorContador,
                                                 const std::string& p_strTipoElemento)
{
    const std::string context = runtime::systemText(
        "printengine.listContext", {strID_Documento, strID_Pagina, strID_Lista, std::to_string(p_lngNumElemento)});
    if (!p_colDatos) {
        platform::MsgBox(runtime::systemText("printengine.listElementNull", {context}), Information);
        return false;
    }
    if (!m_colCampos) {
        platform::MsgBox(runtime::systemText("printengine.listFieldsNull", {context}), Information);
        return false;
    }
    if (m_colCampos->isEmpty()) {
        platform::MsgBox(runtime::systemText("printengine.listFieldsEmpty", {context}), Information);
        return false;
    }
    std::int32_t position = 0;
    for (const runtime::Variant& item : *m_colCampos) {
        // Counted before the type test, so the position covers fields of both types. With fields
        // DETALLE, TOTAL, DETALLE, a detail element's third value goes to the third field and its
        // second is not used.
        ++position;
        auto field = fieldAt(item);
        if (!field || field->strLST_Tipo != p_strTipoElemento) continue;
        std::string value;
        if (p_booRecuperarDatosPorContador) {
            const bool found = platform::guarded("booImprimirElementoLista", [&] {
                runtime::Variant found;
                runtime::Error error;
                // Values found by counter have "K_" before the field's number, so counter 12 reads
                // "K_12". Inside this block, found is the value itself; outside, it tells whether
                // the value could be read.
                platform::check(p_colDatos->item("K_" + std::to_string(field->lngContador), found, &error), error);
                value = QLG_BAS::valueText(std::move(found));
            });
            if (!found) {
                platform::MsgBox(runtime::systemText("printengine.listValueMissing",
                                                     {context, std::to_string(field->lngContador)}),
                                 Information);
                // One missing value ends the element here, but the fields before it have already
                // been printed.
                return false;
            }
        } else if (p_colDatos->count() >= position) {
            // Without counters the value is taken by position. Data shorter than the field list is
            // not an error: the remaining fields are printed with an empty value.
            value = QLG_BAS::valueText(*p_colDatos->find(position));
        }
        field->ImprimirCampoListaImpresion(p_objPi, *this, p_lngSubLista, p_lngNumElemento, value, lngNumBarra);
    }
    return true;
}

}  // namespace printengine
