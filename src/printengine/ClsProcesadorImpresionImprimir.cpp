// The processor's page printing: one print of a page, a page whose lists
// overflow onto copies of it or onto annex pages, listings spread over as
// many pages as their rows need, annex sheets and test sheets.
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "printengine/B_Impresion.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsCampoImpresion.h"
#include "printengine/clsListaImpresion.h"
#include "printengine/clsPaginaImpresion.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <algorithm>

namespace printengine {

namespace {

using platform::vb::Information;
using runtime::Collection;
using runtime::CollectionPtr;
using runtime::Variant;

constexpr const char* kTituloDocumento = "Imprimir Documento";
constexpr const char* kTituloAnexos = "booImprimirPagina_ConAnexos";

// A null result covers every item that holds no collection, so callers test one pointer and need
// not look at the kind of the value.
CollectionPtr collectionOf(const Variant& item)
{
    CollectionPtr found;
    if (!item.tryGetCollection(found)) return nullptr;
    return found;
}

// Looks up by position or by key. A missing member and a member that is not a collection both come
// back as null, so a caller that must tell them apart cannot use this.
CollectionPtr annexMember(const Collection& collection, const Collection::Index& at)
{
    const Variant* item = collection.find(at);
    return item ? collectionOf(*item) : nullptr;
}

// Member that must be there: a missing one is the failure the caller's box shows.
CollectionPtr requiredMember(const Collection& collection, const Collection::Index& at)
{
    CollectionPtr found = annexMember(collection, at);
    if (!found) platform::raiseFailure(5);
    return found;
}

// The result of the add goes through check, so a refused item, such as a second one under the same
// key, ends the enclosing guarded step rather than passing unnoticed.
void addMember(Collection& collection, CollectionPtr item, const std::string& key)
{
    runtime::Error error;
    platform::check(collection.add(Variant(std::move(item)), key, &error), error);
}

// A sublist of the caller's detail data as this print uses it: its lines in
// a collection of its own (the lines themselves shared), so moving the
// overflow to the annex chunks leaves the caller's data as it was.
CollectionPtr workingSublist(const Collection& sublist)
{
    auto copy = Collection::create();
    for (std::int32_t i = 1; i <= sublist.count(); ++i) {
        // Keys and order are carried over, because the printing code reads the sublist by key
        // while unkeyed members can be reached by position alone.
        const std::string* key = sublist.keyAt(i);
        const Variant* value = sublist.find(i);
        if (!value) continue;
        Variant item = *value;
        // The key is compared trimmed and in upper case. Members other than DATOS, TOTALES among
        // them, go into the copy as they are, since the splitting changes nothing but the lines.
        if (key && runtime::trimUpper(*key) == "DATOS")
            if (Collection* lines = value->collectionPtr()) item = Variant(lines->clone());
        runtime::Error error;
        if (key)
            platform::check(copy->add(std::move(item), *key, &error), error);
        else
            platform::check(copy->add(std::move(item), &error), error);
    }
    return copy;
}

}  // namespace

// Fetches the page from m_colPaginas by the code exactly as given. A code that is not there and an
// entry that is not a page end alike: the guarded block fails, a message names the code, and the
// result is null. Callers therefore just return on null and show nothing more.
std::shared_ptr<clsPaginaImpresion> ClsProcesadorImpresion::paginaExacta(const std::string& p_strPagina,
                                                                         const char* p_strTitulo) const
{
    std::shared_ptr<clsPaginaImpresion> page;
    const bool found = platform::guarded(p_strTitulo, [&] {
        Variant item;
        runtime::Error error;
        platform::check(m_colPaginas->item(p_strPagina, item, &error), error);
        page = item.objectAs<clsPaginaImpresion>();
        if (!page) platform::raiseFailure(13);
    });
    if (!found) platform::MsgBox(runtime::systemText("printengine.pageCodeNotFound", {p_strPagina}), Information, "");
    return found ? page : nullptr;
}

// Prints the one page and then ends the document itself, so the test sheet comes out as a document
// of its own. What ending means depends on the current mode, which FinalizarDocumento decides.
void ClsProcesadorImpresion::ImprimirDePrueba(const std::string& p_strPagina)
{
    auto page = paginaExacta(p_strPagina, "Impresion de prueba");
    if (!page) return;
    platform::guarded("Impresion de prueba", [&] {
        page->ImprimirPaginaPrueba(*this);
        FinalizarDocumento();
    });
}

// Moves on to a new page after the sheet but leaves the document open, so further annexes or pages
// can follow in the same document. If the annex fails, the page is not advanced.
void ClsProcesadorImpresion::COL_ImprimirAnexo(Collection& p_Datos, const std::string& p_strPagina)
{
    auto page = paginaExacta(p_strPagina, kTituloDocumento);
    if (!page) return;
    platform::guarded(kTituloDocumento, [&] {
        page->ImprimirAnexo(*this, p_Datos);
        B_Impresion::AvanzarPagina(*this);
    });
}

// Puts the given title in place for the length of one print. The saving, the setting, the printing
// and the restoring are each run quietly on their own, so a failure in one of them still lets the
// later ones run, and the former title is put back even after a print that failed.
void ClsProcesadorImpresion::ImprimirPagina(const Collection& p_Datos, const std::string& p_strPagina,
                                            const std::string& p_strTitulo, bool p_booImprimirSiempre,
                                            const Collection* p_colDatosImpresionListas, bool* p_booImpresa)
{
    std::string saved;
    platform::quietly([&] { saved = B_Impresion::strTituloAplicacion(); });
    platform::quietly([&] { B_Impresion::strTituloAplicacion(p_strTitulo); });
    platform::quietly([&] {
        MAC_ImprimirPagina(p_Datos, p_strPagina, p_booImprimirSiempre, p_colDatosImpresionListas, p_booImpresa);
    });
    platform::quietly([&] { B_Impresion::strTituloAplicacion(saved); });
}

void ClsProcesadorImpresion::MAC_ImprimirPagina(const Collection& p_Datos, const std::string& p_strPagina,
                                                bool p_booImprimirSiempre,
                                                const Collection* p_colDatosImpresionListas, bool* p_booImpresa)
{
    // The page is resolved before the guarded print, so an unknown code gets its own message and
    // the print is not attempted.
    auto page = paginaExacta(p_strPagina, kTituloDocumento);
    if (!page) return;
    platform::guarded(kTituloDocumento, [&] {
        page->ImprimirPag(*this, p_Datos, p_booImprimirSiempre, p_colDatosImpresionListas, p_booImpresa);
    });
}

// The result says that the page was found and its print ran without a failure. Whether the page
// really came out is a separate answer, which ImprimirPag is given p_booPaginaImpresa to report;
// with p_booImprimirSiempre false the two should not be taken as the same.
bool ClsProcesadorImpresion::booImprimirPagina(const std::string& p_strCodigoPagina, const Collection& p_colDatosMAC,
                                               const Collection* p_colDatosImpresionListas, bool p_booImprimirSiempre,
                                               bool* p_booPaginaImpresa)
{
    bool printed = false;
    platform::guarded("booImprimirPagina", [&] {
        auto page = objPagina(p_strCodigoPagina);
        if (!page) return;
        page->ImprimirPag(*this, p_colDatosMAC, p_booImprimirSiempre, p_colDatosImpresionListas, p_booPaginaImpresa);
        printed = true;
    });
    return printed;
}

// Lends the totals of one sublist to the page data under the keys of the list's TOTAL fields, and
// notes in p_colRestaurar what was there. With a field whose lngContador is 7, page data K_7 =
// "150" and totals K_7 = "40", the record keeps "150" with RESTAURAR true and the annex prints
// with "40". Each call needs a matching DeshacerCombinacion with the same record collection, or
// the page data keeps the sublist's totals.
void ClsProcesadorImpresion::CombinarMaestros(const clsListaImpresion& p_objLista, const Collection& p_colTotales,
                                              Collection& p_colDatosMAC, Collection& p_colRestaurar)
{
    CollectionPtr fields = p_objLista.colCampos();
    if (!fields) return;
    for (const Variant& item : *fields) {
        auto field = item.objectAs<clsCampoImpresion>();
        if (!field || runtime::trimUpper(field->strLST_Tipo) != "TOTAL") continue;
        const std::string key = "K_" + std::to_string(field->lngContador);
        std::string saved;
        bool restore = false;
        // The old value is kept as text and its entry removed first, because the total is added
        // below under the same key. restore is set last, so it is true just when a value was
        // really taken out.
        platform::guarded("CombinarMaestros", [&] {
            if (const Variant* value = p_colDatosMAC.find(key)) {
                if (!value->toString(saved)) platform::raiseFailure(13);
                p_colDatosMAC.remove(key);
                restore = true;
            }
        });
        // The record is written whether or not there was an old value, since the undo also has to
        // remove keys that this method adds new.
        platform::guarded("CombinarMaestros", [&] {
            auto record = Collection::create();
            record->add(Variant(key), "KEY");
            record->add(Variant(saved), "VALOR");
            record->add(Variant(restore), "RESTAURAR");
            p_colRestaurar.add(Variant(record));
        });
        platform::guarded("CombinarMaestros", [&] {
            // Without a total for this key the saved text goes back in, or an empty text when the
            // page data had none, so the annex page finds the key either way.
            const Variant* total = p_colTotales.find(key);
            runtime::Error error;
            platform::check(p_colDatosMAC.add(total ? *total : Variant(saved), key, &error), error);
        });
    }
}

// Takes out each lent total and puts the old value back where there was one. A key that
// CombinarMaestros added new is just removed. Each record is handled on its own, so one that fails
// does not keep the others from being undone.
void ClsProcesadorImpresion::DeshacerCombinacion(Collection& p_colDatosMAC, const Collection& p_colRestaurar)
{
    for (const Variant& item : p_colRestaurar) {
        const Collection* record = item.collectionPtr();
        if (!record) continue;
        platform::guarded("DeshacerCombinacion", [&] {
            const Variant* key = record->find("KEY");
            const Variant* value = record->find("VALOR");
            const Variant* restore = record->find("RESTAURAR");
            if (!key || !key->stringPtr()) platform::raiseFailure(5);
            p_colDatosMAC.remove(*key->stringPtr());
            bool again = false;
            if (restore && restore->toBoolean(again) && again && value) {
                runtime::Error error;
                platform::check(p_colDatosMAC.add(*value, *key->stringPtr(), &error), error);
            }
        });
    }
}

// Works in stages: split the lines of each list into chunks held in table under the list's id,
// work out how many times the main page prints, print it with chunk i of each list, then print
// what overflowed on annex pages. Overflow takes one of three ways: copies of the same page for
// lists without an annex page, annex pages after the main page for simple lists, and annex pages
// per sublist for a DETALLE list. The result is true when no stage failed.
bool ClsProcesadorImpresion::booImprimirPagina_y_Anexos(const std::string& p_strCodigoPagina,
                                                        Collection& p_colDatosMAC,
                                                        const Collection* p_colDatosImpresionListas,
                                                        bool p_booImprimirSiempre, bool* p_booPaginaImpresa)
{
    auto page = objPagina(p_strCodigoPagina);
    if (!page) return false;
    // Once set, failed stays set. The stages test it before going on, so a failure while splitting
    // means that nothing is printed.
    bool failed = false;
    auto step = [&](auto&& body) {
        if (!platform::guarded(kTituloAnexos, body)) failed = true;
    };
    // An empty collection stands in for a null argument, so a page with lists but no list data
    // fails through the ordinary missing-data paths instead of a null pointer.
    static const Collection noLists;
    const Collection& lists = p_colDatosImpresionListas ? *p_colDatosImpresionListas : noLists;
    auto table = Collection::create();
    bool annexed = false;
    bool plain = false;
    bool detail = false;
    std::shared_ptr<clsListaImpresion> detailList;
    std::string detailId;
    std::string detailAnnex;
    std::int32_t largest = 0;
    std::vector<std::shared_ptr<clsListaImpresion>> pageLists;
    if (page->colListasImpresion())
        for (const Variant& item : *page->colListasImpresion())
            if (auto list = item.objectAs<clsListaImpresion>()) pageLists.push_back(list);

    // Splitting: lines into chunks, one per print of a page.
    for (const auto& list : pageLists) {
        list->lngNumBarra = page->lngNumBarra;
        // The first chunk has to fit the main page; later holds the size of the following ones.
        // They match when overflow goes to copies of the same page, and differ when an annex page
        // with lngAdi_NumLineas lines takes it.
        const std::int32_t capacity = list->lngCapacidad();
        std::int32_t later = capacity;
        if (!runtime::trim(list->strID_PaginaAnexo).empty()) {
            later = list->lngAdi_NumLineas;
            annexed = true;
        } else {
            plain = true;
        }
        // The lists of a page must all name an annex page or all go without. One way repeats the
        // main page and the other prints it once with annexes behind, so a mix has no single page
        // count. The test runs at each list and stops the whole print at the first that breaks the
        // rule.
        if (annexed && plain) {
            platform::MsgBox(runtime::systemText("printengine.annexesMixed"), Information);
            failed = true;
        }
        if (failed) break;
        if (runtime::trimUpper(list->strSublista_Tipo) == "DETALLE") {
            // The group count and the annex prints further down go by this one list, its id and
            // its annex page, so they take the page to have a single detail list.
            detailList = list;
            detailId = list->strID_Lista;
            detailAnnex = list->strID_PaginaAnexo;
            detail = true;
            CollectionPtr entry;
            step([&] { entry = requiredMember(lists, list->strID_Lista); });
            auto groups = Collection::create();
            // lngSublista_Numero counts the sublists beyond the first. With 2 a page takes 3
            // sublists, so 7 of them make groups of 3, 3 and 1, and the main page prints three
            // times.
            const std::int32_t perPage = list->lngSublista_Numero + 1;
            if (entry) {
                CollectionPtr group = Collection::create();
                for (const Variant& sub : *entry) {
                    const Collection* sublist = sub.collectionPtr();
                    if (!sublist) continue;
                    // A copy goes into the group because the steps below add ANEXOS to the sublist
                    // and take lines out of its DATOS.
                    group->add(Variant(workingSublist(*sublist)));
                    if (group->count() == perPage) {
                        groups->add(Variant(group));
                        group = Collection::create();
                    }
                }
                if (group->count() > 0) groups->add(Variant(group));
            }
            if (!failed)
                for (const Variant& groupItem : *groups)
                    for (const Variant& sub : *groupItem.collectionPtr()) {
                        Collection* sublist = sub.collectionPtr();
                        step([&] {
                            auto annexes = Collection::create();
                            // ANEXOS is added before any line is looked at, so it exists, empty,
                            // for a sublist that fits. The print loop asks for it as a required
                            // member.
                            addMember(*sublist, annexes, "ANEXOS");
                            CollectionPtr lines = requiredMember(*sublist, "DATOS");
                            auto chunk = Collection::create();
                            while (lines->count() > list->lngLineas) {
                                Variant line;
                                runtime::Error error;
                                platform::check(lines->item(list->lngLineas + 1, line, &error), error);
                                lines->remove(list->lngLineas + 1);
                                chunk->add(std::move(line));
                                // With lngAdi_NumLineas at zero or below no chunk is closed here,
                                // and the whole overflow stays together in the one added after the
                                // loop.
                                if (list->lngAdi_NumLineas > 0 && chunk->count() == list->lngAdi_NumLineas) {
                                    annexes->add(Variant(chunk));
                                    chunk = Collection::create();
                                }
                            }
                            if (chunk->count() > 0) annexes->add(Variant(chunk));
                        });
                    }
            step([&] { addMember(*table, groups, list->strID_Lista); });
        } else {
            CollectionPtr lines;
            // Guarded directly rather than through step, so that a message naming the list can
            // follow. A missing list entry and an entry without DATOS both end here.
            const bool found = platform::guarded(kTituloAnexos, [&] {
                lines = requiredMember(*requiredMember(lists, list->strID_Lista), "DATOS");
            });
            if (!found) {
                platform::MsgBox(runtime::systemText("printengine.listDataNotFound", {list->strID_Lista}),
                                 Information);
                failed = true;
                break;
            }
            auto chunks = Collection::create();
            auto chunk = Collection::create();
            bool closed = false;
            for (const Variant& line : *lines) {
                chunk->add(line);
                // The size changes once the first chunk is closed. With a capacity of 20, an annex
                // size of 30 and 75 lines the chunks are 20, 30 and 25; without an annex page they
                // would be 20, 20, 20 and 15. A size of zero or less sets no limit, and the
                // remaining lines stay in one chunk.
                const std::int32_t size = closed ? later : capacity;
                if (size > 0 && chunk->count() == size) {
                    chunks->add(Variant(chunk));
                    chunk = Collection::create();
                    closed = true;
                }
            }
            // A list without lines still gets one empty chunk, because the print loop requires
            // chunk 1 of each list and the page has to come out with the list blank.
            if (chunk->count() > 0 || chunks->count() == 0) chunks->add(Variant(chunk));
            largest = std::max(largest, chunks->count());
            step([&] { addMember(*table, chunks, list->strID_Lista); });
        }
        if (failed) break;
    }

    // One is right for simple lists with annex pages: the main page takes the first chunks and
    // prints once, and the rest is left to the last stage.
    std::int32_t pages = 1;
    if (!failed) {
        if (plain) {
            // The longest list sets the number of copies, and the shorter ones are filled up with
            // empty chunks so that chunk i exists for each. With lists of 3 and 1 chunks the page
            // prints three times and the second list is blank on the last two.
            pages = largest;
            for (const Variant& sequence : *table)
                while (sequence.collectionPtr()->count() < pages) sequence.collectionPtr()->add(Variant(Collection::create()));
        } else if (detail) {
            // The raw pointer outlives the temporary handle because table keeps the groups. With
            // no sublists there are no groups, so the count is zero and no main page prints.
            const Collection* groups = annexMember(*table, detailId).get();
            pages = groups ? groups->count() : 0;
        }
    }

    // Main page prints, each followed by the annex pages of its sublists.
    for (std::int32_t i = 1; !failed && i <= pages; ++i) {
        auto listData = Collection::create();
        std::vector<std::pair<CollectionPtr, CollectionPtr>> annexItems;  // lines, totals
        for (const auto& list : pageLists) {
            if (failed) break;
            if (runtime::trimUpper(list->strSublista_Tipo) == "DETALLE") {
                // The whole group is the list's data for this print, with DATOS already cut to
                // what fits. The overflow chunks are gathered sublist by sublist, each beside its
                // own totals, so the annexes follow the order on the main page. TOTALES is
                // required even of a sublist that did not overflow.
                step([&] {
                    CollectionPtr group = requiredMember(*requiredMember(*table, list->strID_Lista), i);
                    addMember(*listData, group, list->strID_Lista);
                    for (const Variant& sub : *group) {
                        const Collection* sublist = sub.collectionPtr();
                        CollectionPtr totals = requiredMember(*sublist, "TOTALES");
                        for (const Variant& chunk : *requiredMember(*sublist, "ANEXOS"))
                            annexItems.emplace_back(collectionOf(chunk), totals);
                    }
                });
            } else {
                // The same totals go with each copy of the page; the chunk of lines is what
                // changes from print to print.
                step([&] {
                    CollectionPtr totals = requiredMember(*requiredMember(lists, list->strID_Lista), "TOTALES");
                    CollectionPtr chunk = requiredMember(*requiredMember(*table, list->strID_Lista), i);
                    auto entry = Collection::create();
                    addMember(*entry, totals, "TOTALES");
                    addMember(*entry, chunk, "DATOS");
                    addMember(*listData, entry, list->strID_Lista);
                });
            }
        }
        if (!failed &&
            !booImprimirPagina(page->strCodigo, p_colDatosMAC, listData.get(), p_booImprimirSiempre, p_booPaginaImpresa))
            failed = true;
        if (failed) break;
        // Annexes come straight after the main page that holds their sublists. A failed one does
        // not stop the others of this page, but the next main page is not begun.
        for (const auto& [lines, totals] : annexItems) {
            auto annexData = Collection::create();
            auto entry = Collection::create();
            entry->add(Variant(lines), "DATOS");
            entry->add(Variant(totals), "TOTALES");
            annexData->add(Variant(entry), detailId);
            auto restore = Collection::create();
            CombinarMaestros(*detailList, *totals, p_colDatosMAC, *restore);
            // Printed with the always flag on, whatever the caller asked for the main page, since
            // the chunk holds lines that had no room there. The undo below runs after a failed
            // print too, so the next annex starts from the caller's own values.
            if (!booImprimirPagina(detailAnnex, p_colDatosMAC, annexData.get(), true, p_booPaginaImpresa))
                failed = true;
            DeshacerCombinacion(p_colDatosMAC, *restore);
        }
    }

    // Annex pages of simple lists: chunks 2, 3, ... of each list in turn.
    if (!failed && annexed && !detail)
        for (const auto& list : pageLists) {
            auto annexPage = objPagina(runtime::trimUpper(list->strID_PaginaAnexo));
            if (!annexPage) continue;
            // The annex page and its lists take the bar number of the main page, as the main
            // page's own lists did while splitting, so both parts print with the same one.
            annexPage->lngNumBarra = page->lngNumBarra;
            if (annexPage->colListasImpresion())
                for (const Variant& item : *annexPage->colListasImpresion())
                    if (auto annexList = item.objectAs<clsListaImpresion>()) annexList->lngNumBarra = page->lngNumBarra;
            CollectionPtr chunks = annexMember(*table, list->strID_Lista);
            // Starts at 2 because chunk 1 went out on the main page. A list that fitted has one
            // chunk and gets no annex.
            for (std::int32_t j = 2; chunks && j <= chunks->count(); ++j) {
                CollectionPtr chunk = annexMember(*chunks, j);
                if (!chunk || chunk->count() == 0) continue;
                auto listData = Collection::create();
                auto entry = Collection::create();
                entry->add(Variant(chunk), "DATOS");
                // The totals are left empty because the main page already carried them.
                entry->add(Variant(Collection::create()), "TOTALES");
                listData->add(Variant(entry), list->strID_Lista);
                // A flag of its own keeps these prints from changing what the caller was told
                // about the main page.
                bool ownPrinted = false;
                if (!booImprimirPagina(annexPage->strCodigo, p_colDatosMAC, listData.get(), true, &ownPrinted))
                    failed = true;
            }
        }
    return !failed;
}

// Prints a listing p_lngMax rows at a time, advancing after each page, the last one included. The
// title is swapped for the duration and restored also when the page is unknown or the print fails,
// since guarded keeps the failure from leaving the method.
void ClsProcesadorImpresion::MAC_ImprimirListado(const Collection& p_Datos, Collection& p_DatosLista,
                                                 const std::string& p_strPagina, std::int32_t p_lngMax,
                                                 const std::string& p_strTitulo, std::int32_t p_lngSalto)
{
    const std::string saved = B_Impresion::strTituloAplicacion();
    B_Impresion::strTituloAplicacion(p_strTitulo);
    if (auto page = paginaExacta(p_strPagina, kTituloDocumento))
        platform::guarded(kTituloDocumento, [&] {
            // Tested before the division below, which a zero would break.
            if (p_lngMax < 1) platform::raiseFailure(11);
            const std::int32_t rows = p_DatosLista.count();
            // Rounds up without adding to rows, so it cannot overflow: 45 rows at 20 a page give
            // 3, 40 give 2, and none give 0 and print nothing. The count is fixed before the first
            // print, so it does not follow later changes to p_DatosLista.
            const std::int32_t pages = rows / p_lngMax + (rows % p_lngMax != 0 ? 1 : 0);
            for (std::int32_t n = 1; n <= pages; ++n) {
                page->ImprimirListado(*this, p_Datos, p_DatosLista, p_lngMax, p_lngSalto);
                B_Impresion::AvanzarPagina(*this);
            }
        });
    B_Impresion::strTituloAplicacion(saved);
}

}  // namespace printengine
