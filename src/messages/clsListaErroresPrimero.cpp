// Error list: the first finding of a kind by the catalogue's orders, and the
// texts and listings of the findings.
#include "runtime/Text.h"
#include "messages/ErrorListSupport.h"
#include "messages/MessagesSupport.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "messages/clsRegError.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"

using messages::entryOf;

namespace {

// The order given to a pseudo-field, so that real fields come first.
constexpr std::int32_t kOrdenCampoGenerico = 99999999;

// Turns a missing catalogue definition into a raised failure instead of a null dereference. Call
// it inside a guarded block; the scans below then drop their partial result.
template <class T>
const T& required(const std::shared_ptr<T>& definition)
{
    if (!definition) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *definition;
}

// The kinds of the listing; the three-letter codes are those of the catalogue.
std::string listingKind(const std::string& kind, const clsGestorErrores& manager)
{
    // Kinds already in the manager's form pass through unchanged, and the three short codes are
    // mapped to that form. Any other kind gives an empty string, so a listing row can carry no
    // kind.
    if (kind == manager.strCodigoGRAVE() || kind == manager.strCodigoAVISO() || kind == manager.strCodigoMENSAJE())
        return kind;
    if (kind == "GRV") return manager.strCodigoGRAVE();
    if (kind == "AVI") return manager.strCodigoAVISO();
    if (kind == "MEN") return manager.strCodigoMENSAJE();
    return {};
}

}  // namespace

// Scans the entries of one kind and keeps the object whose definition has the lowest lngOrden. The
// result is empty when no entry matches.
std::string clsListaErrores::strPrimerObjetoErroneo(const std::string& p_strTipo)
{
    std::string first;
    // A failure part-way gives no object at all, not the best one so far.
    if (!platform::guarded("Primer Objeto Erróneo", [&] {
            if (!m_colErrores) return;
            const clsGestorErrores& manager = gestor();
            // Tells "nothing found yet" apart from a real order. Without it the initial 0 would
            // beat every positive order and no object would be chosen.
            bool met = false;
            std::int32_t firstOrder = 0;
            for (const runtime::Variant& item : *m_colErrores) {
                const clsRegError* entry = entryOf(item);
                if (!entry || !isOfKind(manager, *entry, p_strTipo)) continue;
                const std::int32_t order = required(manager.objDefObjeto(entry->strObjeto)).lngOrden;
                // The strict comparison keeps the earlier entry on a tie: with orders 30, 10, 10
                // the second entry replaces the first and the third changes nothing.
                if (!met || order < firstOrder) {
                    met = true;
                    firstOrder = order;
                    first = entry->strObjeto;
                }
            }
        }))
        first.clear();
    return first;
}

// The same scan as strPrimerObjetoErroneo, narrowed to one object and ordered by field. An entry
// without a field takes part under an empty name.
std::string clsListaErrores::strPrimerCampoErroneo(const std::string& p_strObjeto, const std::string& p_strTipo)
{
    std::string first;
    // A failure part-way gives no field at all, not the best one so far.
    if (!platform::guarded("Primer Objeto Erróneo", [&] {
            if (!m_colErrores) return;
            const clsGestorErrores& manager = gestor();
            bool met = false;
            std::int32_t firstOrder = 0;
            for (const runtime::Variant& item : *m_colErrores) {
                const clsRegError* entry = entryOf(item);
                if (!entry || entry->strObjeto != p_strObjeto || !isOfKind(manager, *entry, p_strTipo)) continue;
                const std::string& field = entry->objCampo ? entry->objCampo->strNombre : std::string();
                // Pseudo-fields are settled before the catalogue is asked, so they need no field
                // definition. A real field of order 500 wins against a pseudo-field at 99999999,
                // which is chosen only when no lower order is met.
                const std::int32_t order = manager.booCampoGenerico(field)
                                               ? kOrdenCampoGenerico
                                               : required(manager.objDefCampo(entry->strObjeto, field)).lngOrden;
                if (!met || order < firstOrder) {
                    met = true;
                    firstOrder = order;
                    first = field;
                }
            }
        }))
        first.clear();
    return first;
}

// Narrows in three steps: the first object of the kind, the first field within that object, then
// the lowest error order among the entries that have both. Returns null when nothing matches or a
// lookup fails, so callers must test the result.
std::shared_ptr<clsRegError> clsListaErrores::objPrimerObjeto(const std::string& p_strTipo, bool p_booAvisarSiNinguno)
{
    std::shared_ptr<clsRegError> best;
    if (!platform::guarded("objPrimerObjeto: " + p_strTipo, [&] {
            // These two calls guard themselves, so a failure inside them arrives here as an empty
            // name and not as an exception.
            const std::string object = strPrimerObjetoErroneo(p_strTipo);
            const std::string field = strPrimerCampoErroneo(object, p_strTipo);
            if (m_colErrores && !object.empty()) {
                const clsGestorErrores& manager = gestor();
                std::int32_t bestOrder = 0;
                for (const runtime::Variant& item : *m_colErrores) {
                    const clsRegError* entry = entryOf(item);
                    if (!entry || entry->strObjeto != object || !entry->objCampo || entry->objCampo->strNombre != field)
                        continue;
                    if (!isOfKind(manager, *entry, p_strTipo)) continue;
                    // Equal orders keep the one registered first.
                    const std::int32_t order = required(manager.objDefError(entry->lngCodigo)).lngOrden;
                    if (!best || order < bestOrder) {
                        bestOrder = order;
                        best = item.objectAs<clsRegError>();
                    }
                }
            }
            // A failure in the loop above leaves the block before this point, so the notice
            // appears only when the search ran to its end without an entry.
            if (!best && p_booAvisarSiNinguno)
                platform::MsgBox(
                    runtime::systemText("messages.noEntryOfKind", {p_strTipo}),
                    platform::vb::Information);
        }))
        best.reset();
    return best;
}

// A missing warning is passed over in silence, while the other two lookups show a notice when
// their kind has no entry. Check for entries first where that box is unwanted.
std::shared_ptr<clsRegError> clsListaErrores::objPrimerAviso() { return objPrimerObjeto(strCodigoAVISO(), false); }
std::shared_ptr<clsRegError> clsListaErrores::objPrimerError() { return objPrimerObjeto(strCodigoGRAVE(), true); }
std::shared_ptr<clsRegError> clsListaErrores::objPrimerMensaje() { return objPrimerObjeto(strCodigoMENSAJE(), true); }

// The entry is chosen with the list's own manager, but its text is built with the manager passed
// in. The result is empty when there is no serious error or a step fails.
std::string clsListaErrores::strMensajePrimerError(const clsGestorErrores* p_objGesErrores,
                                                   const std::string& p_strIdioma)
{
    std::string text;
    platform::quietly([&] {
        // Keeps the notice of objPrimerError from appearing on a list that has no serious errors.
        if (!booHayErroresGraves()) return;
        // strMsgBox needs somewhere to write the field name; it is not used here.
        std::string field;
        if (const std::shared_ptr<clsRegError> entry = objPrimerError())
            text = entry->strMsgBox(p_objGesErrores, p_strIdioma, field);
    });
    return text;
}

// The warning counterpart of strMensajePrimerError, with the same split between the two managers.
std::string clsListaErrores::strMensajePrimerAviso(const clsGestorErrores* p_objGesErrores,
                                                   const std::string& p_strIdioma)
{
    std::string text;
    platform::quietly([&] {
        if (!booHayAvisos()) return;
        std::string field;
        if (const std::shared_ptr<clsRegError> entry = objPrimerAviso())
            text = entry->strMsgBox(p_objGesErrores, p_strIdioma, field);
    });
    return text;
}

// Gives the message texts of one kind in registration order. A null result means failure, and an
// empty collection means that no entry matched, so callers need to tell the two apart.
runtime::CollectionPtr clsListaErrores::colErroresEnTexto(const clsGestorErrores* p_objGesErrores,
                                                          const std::string& p_strIdioma, const std::string& p_strTipo)
{
    runtime::CollectionPtr texts;
    platform::guarded("colErroresEnTexto", [&] {
        if (!p_objGesErrores) platform::raiseFailure(runtime::err::ObjectNotSet);
        auto collected = runtime::Collection::create();
        if (m_colErrores) {
            for (const runtime::Variant& item : *m_colErrores) {
                const clsRegError* entry = entryOf(item);
                // The kind is judged by the manager passed in, not by the list's own.
                if (!entry || !isOfKind(*p_objGesErrores, *entry, p_strTipo)) continue;
                std::string field;
                collected->add(runtime::Variant(entry->strMsgBox(p_objGesErrores, p_strIdioma, field)));
            }
        }
        // Assigned only after the whole loop, so a failure part-way never hands out a shortened
        // collection.
        texts = collected;
    });
    return texts;
}

// The kind code comes from this list and is compared through the manager passed in, so both must
// use the same codes.
runtime::CollectionPtr clsListaErrores::colListadoErrores(const clsGestorErrores* p_objGesErrores,
                                                          const std::string& p_strIdioma)
{
    return colErroresEnTexto(p_objGesErrores, p_strIdioma, strCodigoGRAVE());
}

runtime::CollectionPtr clsListaErrores::colListadoAvisos(const clsGestorErrores* p_objGesErrores,
                                                         const std::string& p_strIdioma)
{
    return colErroresEnTexto(p_objGesErrores, p_strIdioma, strCodigoAVISO());
}

// Builds one keyed record for each entry, whatever its kind. A null p_objGesErrores does not raise
// here, because both text calls guard themselves; the rows then come out with empty texts.
runtime::CollectionPtr clsListaErrores::colListadoGenerico(const clsGestorErrores* p_objGesErrores,
                                                           const std::string& p_strIdioma)
{
    runtime::CollectionPtr listing;
    platform::guarded("colListadoGenerico", [&] {
        auto collected = runtime::Collection::create();
        const clsGestorErrores& manager = gestor();
        if (m_colErrores) {
            for (const runtime::Variant& item : *m_colErrores) {
                const clsRegError* entry = entryOf(item);
                if (!entry) continue;
                std::string fieldDescription;
                std::string errorDescription;
                std::string kind;
                entry->ObtenerPartesError(p_objGesErrores, p_strIdioma, fieldDescription, errorDescription, kind);
                // strMsgBox parts the field from its text with "\r", so "Field Name\rMissing"
                // becomes "Field Name Missing". A "\r\n" inside a text becomes " .", since "\n" is
                // replaced first.
                std::string field;
                // One line: the listing's rows hold no line breaks.
                const std::string full = runtime::replaceAll(
                    runtime::replaceAll(entry->strMsgBox(p_objGesErrores, p_strIdioma, field), "\n", "."), "\r", " ");
                auto record = runtime::Collection::create();
                // Readers fetch these values by key, so renaming a key breaks them even though
                // this code still compiles.
                record->add(runtime::Variant(listingKind(kind, manager)), "TIPO");
                record->add(runtime::Variant(full), "MENSAJE_COMPLETO");
                record->add(runtime::Variant(fieldDescription), "DES_CAMPO");
                record->add(runtime::Variant(errorDescription), "DES_ERROR");
                // The flag is handed on and not applied: entries marked as not to be shown are
                // listed too.
                record->add(runtime::Variant(entry->booMostrar), "MOSTRAR");
                collected->add(runtime::Variant(record));
            }
        }
        listing = collected;
    });
    return listing;
}
