// A page printing itself: whether it comes out at all, and the order of its
// parts (blank form, development mark, boxes, lists, end of page).
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "printengine/B_Impresion.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/F_PROCESADOR_DOC.h"
#include "printengine/clsCampoImpresion.h"
#include "printengine/clsListaImpresion.h"
#include "printengine/clsPaginaImpresion.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace printengine {

namespace {

// Null stands both for a missing element and for one that is not a collection. The pointer is
// borrowed, so it must not be used after its element is removed.
const runtime::Collection* pageMember(const runtime::Collection& collection, const runtime::Collection::Index& at)
{
    const runtime::Variant* item = collection.find(at);
    return item ? item->collectionPtr() : nullptr;
}

// Takes the null that colCampos gives after a failed load and then calls nothing, so callers can
// pass that result straight on.
template <class Each>
void eachField(const runtime::CollectionPtr& fields, Each&& each)
{
    if (!fields) return;
    for (const runtime::Variant& item : *fields)
        if (auto field = item.objectAs<clsCampoImpresion>()) each(*field);
}

}  // namespace

// Stops at the first vital field with a value that is not blank. A value that cannot be read
// counts as present and gives true, so the page comes out; fields that could not be loaded give
// false.
bool clsPaginaImpresion::booAlgunCampoVitalConValor(ClsProcesadorImpresion& p_objPi,
                                                    const runtime::Collection& p_Datos, const char* p_strTitulo)
{
    bool found = false;
    runtime::CollectionPtr fields = colCampos(p_objPi);
    if (!fields) return false;
    for (const runtime::Variant& item : *fields) {
        auto field = item.objectAs<clsCampoImpresion>();
        if (!field || !field->booVital()) continue;
        std::string value;
        if (!platform::guarded(p_strTitulo, [&] { value = field->strValor(&p_Datos, &p_objPi); })) return true;
        if (!runtime::isBlank(value)) {
            found = true;
            break;
        }
    }
    return found;
}

// Decides first and prints afterwards. Every list with lngContador 0 must have its entry in
// p_colDatosListas, and a missing one ends the call with a message before anything is printed,
// even when p_booImprimirSiempre is set.
void clsPaginaImpresion::ImprimirPag(ClsProcesadorImpresion& p_objPi, const runtime::Collection& p_Datos,
                                     bool p_booImprimirSiempre, const runtime::Collection* p_colDatosListas,
                                     bool* p_booPaginaImpresa)
{
    if (p_booPaginaImpresa) *p_booPaginaImpresa = false;
    bool failed = false;
    bool listWithLines = false;
    const bool ran = platform::guarded(runtime::systemText("printengine.titlePrintPageNoAccent"), [&] {
        if (m_colListas)
            for (const runtime::Variant& item : *m_colListas) {
                auto list = item.objectAs<clsListaImpresion>();
                if (!list || !list->booNuevaVersion()) continue;
                const runtime::Collection* entry =
                    p_colDatosListas ? pageMember(*p_colDatosListas, list->strID_Lista) : nullptr;
                if (!entry) {
                    platform::MsgBox(runtime::systemText("printengine.listDataMissing", {strCodigo, list->strID_Lista}),
                                     platform::vb::Information);
                    failed = true;
                    return;
                }
                const std::string kind = runtime::trimUpper(list->strSublista_Tipo);
                const runtime::Collection* lines = nullptr;
                // A SIMPLE list keeps its lines directly under DATOS, while a DETALLE entry holds
                // one collection per sublist, of which the first decides here. An empty DETALLE
                // entry is accepted as having no lines; a SIMPLE entry without DATOS is a failure.
                if (kind == "SIMPLE") {
                    lines = pageMember(*entry, "DATOS");
                    if (!lines) platform::raiseFailure(5);
                } else if (kind == "DETALLE" && entry->count() > 0) {
                    const runtime::Collection* first = pageMember(*entry, 1);
                    lines = first ? pageMember(*first, "DATOS") : nullptr;
                    if (!lines) platform::raiseFailure(5);
                }
                if (lines && lines->count() > 0) listWithLines = true;
            }
        bool prints = p_booImprimirSiempre || booVital || listWithLines;
        // Asked last because it may have to load the fields and work out their values, which is
        // needless once another reason to print is found.
        if (!prints) prints = booAlgunCampoVitalConValor(p_objPi, p_Datos, "Imprimir Pagina");
        if (!prints) return;
        // Set before the contents are printed, so the caller reads true even if a box or list
        // fails afterwards.
        if (p_booPaginaImpresa) *p_booPaginaImpresa = true;
        ImprimirContenidoPagina(p_objPi, p_Datos, p_colDatosListas);
    });
    (void)ran;
}

// Each part runs under its own guard, so a failing box or list does not keep the others from
// printing. Orientation comes before anything is drawn, and the blank form before the boxes and
// lists that go on top of it.
void clsPaginaImpresion::ImprimirContenidoPagina(ClsProcesadorImpresion& p_objPi, const runtime::Collection& p_Datos,
                                                 const runtime::Collection* p_colDatosListas)
{
    const std::string title = runtime::systemText("printengine.titlePrintPage");
    platform::guarded(title, [&] { p_objPi.EstablecerOrientacion(lngOrientacion()); });
    platform::guarded(title, [&] { ImprimirPreImpreso(p_objPi); });
    eachField(colCampos(p_objPi), [&](clsCampoImpresion& field) {
        platform::guarded(title, [&] { field.ImprimirCampo(p_objPi, &p_Datos, lngNumBarra); });
    });
    if (m_colListas)
        for (const runtime::Variant& item : *m_colListas) {
            auto list = item.objectAs<clsListaImpresion>();
            if (!list || !list->booNuevaVersion()) continue;
            platform::guarded(title, [&] {
                const runtime::Collection* entry =
                    p_colDatosListas ? pageMember(*p_colDatosListas, list->strID_Lista) : nullptr;
                // Raised inside this list's own guard, so only this list is skipped and the next
                // one still prints.
                if (!entry) platform::raiseFailure(5);
                list->booImprimir(p_objPi, *entry, true);
            });
        }
    // Reached even when parts above have failed, so a page that was started is ended here and the
    // next one does not print over it.
    B_Impresion::AvanzarPagina(p_objPi);
}

// In mode 1 the image path and the page's data go to the document writer, and nothing happens if
// there is none. In mode 2 the image is printed directly, followed in development by the mark of
// an invalid copy. Any other mode prints nothing.
void clsPaginaImpresion::ImprimirPreImpreso(ClsProcesadorImpresion& p_objPi)
{
    platform::guarded(runtime::systemText("printengine.titleBlankForm"), [&] {
        if (p_objPi.lngModo() == 1) {
            if (F_PROCESADOR_DOC* writer = p_objPi.objProcesadorDOC())
                writer->booCargarPreimpreso(strRutaPreimpreso(p_objPi), strNumHoja, strDescripcion, strOrientacion,
                                            strEspecial, strCodigo, strIdPagFtoComun);
        } else if (p_objPi.lngModo() == 2) {
            bool ignored = false;
            B_Impresion::Impresora_ImprimirPreimpreso(strRutaPreimpreso(p_objPi), ignored);
            if (p_objPi.booDesarrollo())
                B_Impresion::ImprimirMarcarEjemplarNoValido(p_objPi, 1, markPictures()->desarrollo, nullptr);
        }
    });
}

// When the page is neither vital nor has a vital box with a value, no row is taken and p_DatosList
// keeps its count. A caller that repeats until the rows run out has to allow for that.
void clsPaginaImpresion::ImprimirListado(ClsProcesadorImpresion& p_objPi, const runtime::Collection& p_Datos,
                                         runtime::Collection& p_DatosList, std::int32_t p_lngMax,
                                         std::int32_t p_lngSalto)
{
    const bool prints = booVital || booAlgunCampoVitalConValor(p_objPi, p_Datos, "Imprimir listado");
    if (prints) ImprimirPaginaListado(p_objPi, p_Datos, p_DatosList, p_lngMax, p_lngSalto);
}

// Fields outside the table print once from p_Datos; those with booTabla print once per row from
// that row's data.
void clsPaginaImpresion::ImprimirPaginaListado(ClsProcesadorImpresion& p_objPi, const runtime::Collection& p_Datos,
                                               runtime::Collection& p_DatosList, std::int32_t p_lngMax,
                                               std::int32_t p_lngSalto)
{
    const std::string title = runtime::systemText("printengine.titlePrintListingPage");
    platform::guarded(title, [&] { ImprimirPreImpreso(p_objPi); });
    runtime::CollectionPtr fields = colCampos(p_objPi);
    eachField(fields, [&](clsCampoImpresion& field) {
        if (!field.booTabla) platform::guarded(title, [&] { field.ImprimirCampo(p_objPi, &p_Datos, lngNumBarra); });
    });
    // With 25 rows and p_lngMax 10, successive calls print 10, 10 and 5 rows and leave 15, 5 and
    // 0. A p_lngMax of zero or less takes none.
    const std::int32_t rows = std::min(p_lngMax, p_DatosList.count());
    for (std::int32_t i = 1; i <= rows && p_DatosList.count() > 0; ++i) {
        runtime::Variant row;
        platform::guarded(title, [&] {
            runtime::Error error;
            platform::check(p_DatosList.item(1, row, &error), error);
        });
        // The row is always the first one left, while i counts its place on this page from 1 and
        // is passed with p_lngSalto to position it.
        eachField(fields, [&](clsCampoImpresion& field) {
            if (field.booTabla)
                platform::guarded(title, [&] {
                    field.ImprimirCampoListado(p_objPi, row.collectionPtr(), i, lngNumBarra, p_lngSalto);
                });
        });
        // Removed outside the guards, so a row that failed to print is dropped too and does not
        // come back on the next page.
        p_DatosList.remove(1);
    }
}

// Uses none of the page's own fields: a fresh field object prints each element from that element's
// data. The page is not ended here.
void clsPaginaImpresion::ImprimirAnexo(ClsProcesadorImpresion& p_objPi, runtime::Collection& p_Datos)
{
    const std::string title = runtime::systemText("printengine.titlePrintAnnex");
    platform::guarded(title, [&] { ImprimirPreImpreso(p_objPi); });
    while (p_Datos.count() > 0) {
        platform::guarded(title, [&] {
            const runtime::Collection* item = pageMember(p_Datos, 1);
            if (!item) platform::raiseFailure(13);
            clsCampoImpresion field;
            field.ImprimirAnexo(p_objPi, *item, lngNumBarra);
        });
        // Has to stay outside the guard: an element that fails must still be removed, or the loop
        // would meet it again without end.
        p_Datos.remove(1);
    }
}

// Needs no data: each field prints its test form over the blank form. Lists are left out, failures
// are passed over quietly and the page is left open.
void clsPaginaImpresion::ImprimirPaginaPrueba(ClsProcesadorImpresion& p_objPi)
{
    platform::quietly([&] { ImprimirPreImpreso(p_objPi); });
    eachField(colCampos(p_objPi), [&](clsCampoImpresion& field) {
        platform::quietly([&] { field.ImprimirCampoPrueba(p_objPi); });
    });
}

}  // namespace printengine
