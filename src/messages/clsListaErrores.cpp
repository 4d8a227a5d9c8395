// Error list: registration with the catalogue checks and the limits, counts,
// presence tests and access by position.
#include "messages/clsListaErrores.h"

#include "runtime/Text.h"
#include "messages/ErrorListSupport.h"
#include "messages/MessagesSupport.h"
#include "messages/clsDefError.h"
#include "messages/clsDefObjeto.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsPropiedadesError.h"
#include "messages/clsRegError.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <utility>

using messages::entryOf;

// Registers findings against the error manager's catalogue, then answers counts, presence tests
// and lookups by position over the entries kept. A registration is normalised, its code, object
// and fields are checked, the limits are applied, and only then is an entry built and appended.
// Two small tables remember recent catalogue answers and are compared with the collections' change
// counts at each use. The limits work from counters raised at registration, whereas the presence
// tests and the counts by kind go through the entries again with a manager.
clsListaErrores::clsListaErrores() : m_objGestorErrores(std::make_shared<clsGestorErrores>()) {}

clsListaErrores::clsListaErrores(std::shared_ptr<clsGestorErrores> p_objGestorErrores)
    : m_objGestorErrores(std::move(p_objGestorErrores))
{
}

clsListaErrores::~clsListaErrores() = default;

void clsListaErrores::Vaciar()
{
    // A collection someone else holds stays theirs as it is.
    const auto vaciada = [](runtime::CollectionPtr& p_col) {
        // A use count of 1 means only this list holds the collection, so it is emptied in place
        // and reused. A null pointer also takes the other branch, so both collections exist
        // afterwards.
        if (p_col && p_col.use_count() == 1) p_col->clear();
        else p_col = runtime::Collection::create();
    };
    vaciada(m_colErrores);
    vaciada(m_colIdentificadores);
    // The limits go back to 0, which means no limit, so a caller that reuses the list must set
    // them again before registering. The recorder given to recordFindings stays in force.
    m_lngNumMax_Errores = 0;
    m_lngNumMax_Avisos = 0;
    m_lngGraves = 0;
    m_lngAvisos = 0;
    m_lngMensajes = 0;
    m_lngNoMostrados = 0;
    m_booDemasiadosGraves = false;
    m_booDemasiadosAvisos = false;
}

// Both the constructor and the setter accept a null manager, so code that needs one comes through
// here and gets an ObjectNotSet failure instead of dereferencing null.
const clsGestorErrores& clsListaErrores::gestor() const
{
    if (!m_objGestorErrores) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *m_objGestorErrores;
}

// The flag is raised by a refusal, not by reaching the limit: with a limit of 2, the second
// warning leaves this false and the third makes it true. Setting the limit to 0 hides the flag
// without clearing it.
bool clsListaErrores::booDemasiados_Avisos() const { return m_lngNumMax_Avisos > 0 && m_booDemasiadosAvisos; }

bool clsListaErrores::booDemasiados_ErroresGraves() const
{
    return m_lngNumMax_Errores > 0 && m_booDemasiadosGraves;
}

// ---- registering --------------------------------------------------------------

bool clsListaErrores::booAgregarError(std::int32_t p_lngCodigo, const std::string& p_strObjeto,
                                      std::int32_t p_lngObjetoNdx, const std::string& p_strCampo,
                                      const std::string& p_strCampoAdicional, std::int32_t p_lngNdxCampo,
                                      std::int32_t p_lngNdxCampoAdicional, const std::string& p_strValorCampo,
                                      const std::string& p_strValorCampoAdicional,
                                      const std::string& p_strTextoComplementario,
                                      runtime::CollectionPtr p_colValoresAdicionales, bool p_booMostrar,
                                      bool p_booTxtComp_SinMay)
{
    // The arguments are copied into a local finding, so this caller does not get the normalised
    // texts back, unlike a caller of the other overload.
    ErrorFinding finding;
    finding.lngCodigo = p_lngCodigo;
    finding.strObjeto = p_strObjeto;
    finding.lngObjetoNdx = p_lngObjetoNdx;
    finding.strCampo = p_strCampo;
    finding.strCampoAdicional = p_strCampoAdicional;
    finding.lngNdxCampo = p_lngNdxCampo;
    finding.lngNdxCampoAdicional = p_lngNdxCampoAdicional;
    finding.strValorCampo = p_strValorCampo;
    finding.strValorCampoAdicional = p_strValorCampoAdicional;
    finding.strTextoComplementario = p_strTextoComplementario;
    finding.colValoresAdicionales = std::move(p_colValoresAdicionales);
    finding.booMostrar = p_booMostrar;
    finding.booTxtComp_SinMay = p_booTxtComp_SinMay;
    return booAgregarError(finding);
}

bool clsListaErrores::booAgregarError(ErrorFinding& p_hallazgo)
{
    // Recorded before normalising and checking, so the copy has the texts as given and includes
    // findings that are refused further down. The copy shares the collection of additional values
    // with the original.
    if (m_registro) m_registro->push_back(p_hallazgo);
    bool result = false;
    platform::guarded("Agregar Error", [&] {
        ErrorFinding& h = p_hallazgo;
        // Normalising must come before the lookups: the remembered object and field names are
        // compared exactly, and they were stored in this form.
        h.strObjeto = runtime::trimUpper(h.strObjeto);
        h.strCampo = runtime::trimUpper(h.strCampo);
        h.strCampoAdicional = runtime::trimUpper(h.strCampoAdicional);
        h.strValorCampo = runtime::trimUpper(h.strValorCampo);
        h.strValorCampoAdicional = runtime::trimUpper(h.strValorCampoAdicional);
        h.strTextoComplementario = h.booTxtComp_SinMay ? runtime::trim(h.strTextoComplementario)
                                                       : runtime::trimUpper(h.strTextoComplementario);

        // The catalogue shows its own message for what it does not define.
        const clsGestorErrores& manager = gestor();
        // Only a definition that was found is remembered, so a code the catalogue does not know is
        // asked for again at each registration.
        std::shared_ptr<clsDefError> definition = definicionConocida(h.lngCodigo);
        if (!definition) {
            if (!platform::guarded("Existe Error",
                                   [&] { return (definition = manager.objDefError(h.lngCodigo)) != nullptr; }))
                return;
            recordarDefinicion(h.lngCodigo, definition);
        }
        // One remembered answer stands for both the object and its main field, so a hit skips both
        // checks. Object and field are remembered together only after both have passed.
        std::shared_ptr<clsDefObjeto> object = campoConocido(h.strObjeto, h.strCampo);
        if (!object) {
            if (!platform::guarded("Existe Objeto",
                                   [&] { return (object = manager.objDefObjeto(h.strObjeto)) != nullptr; }))
                return;
            // A generic field is accepted without looking for it in the object; any other must be
            // found there.
            if (!manager.booCampoGenerico(h.strCampo) &&
                !platform::guarded("Existe Campo", [&] { return object->objCampo(h.strCampo) != nullptr; }))
                return;
            recordarCampo(h.strObjeto, h.strCampo, object);
        }
        // The additional field is not part of the remembered answer, so it is looked up each time
        // one is given. Empty means there is none.
        if (!h.strCampoAdicional.empty() &&
            !platform::guarded("Existe Campo", [&] { return object->objCampo(h.strCampoAdicional) != nullptr; }))
            return;

        // With a limit of N the first N of the kind are kept; later ones are
        // refused without failing. A refused finding is never built: all it
        // leaves is the not-shown count, as building it would have.
        const bool warning = definition->booEsAviso(manager);
        const bool serious = definition->booEsGrave(manager);
        // The count is compared before it is raised: with a limit of 2, the first two warnings
        // meet counts 0 and 1 and are kept, and the third meets 2 and is refused. Raising the
        // counters earlier would lose one entry.
        const bool refusedWarning = warning && m_lngNumMax_Avisos > 0 && m_lngAvisos >= m_lngNumMax_Avisos;
        const bool refusedSerious = serious && m_lngNumMax_Errores > 0 && m_lngGraves >= m_lngNumMax_Errores;
        if (refusedWarning || refusedSerious) {
            // Kept findings have this count raised in objCrearRegError, which this path never
            // reaches, so a hidden finding is counted once either way.
            if (!h.booMostrar) ++m_lngNoMostrados;
            if (refusedWarning) m_booDemasiadosAvisos = true;
            if (refusedSerious) m_booDemasiadosGraves = true;
            result = true;
            return;
        }

        const std::shared_ptr<clsRegError> entry = objCrearRegError(h);
        if (!entry) {
            platform::MsgBox(runtime::systemText("messages.entryNotCreated"), platform::vb::Information,
                             "Agregar Error");
            return;
        }
        // At most one counter goes up per entry. A finding of none of the three kinds is still
        // kept, uncounted, and the limits apply to warnings and serious errors only.
        if (warning)
            ++m_lngAvisos;
        else if (serious)
            ++m_lngGraves;
        else if (definition->booEsMensaje(manager))
            ++m_lngMensajes;
        // The setter can leave the collection null, so it is made when the first entry needs it.
        if (!m_colErrores) m_colErrores = runtime::Collection::create();
        runtime::Error error;
        platform::check(m_colErrores->add(runtime::Variant(entry), &error), error);
        result = true;
    });
    return result;
}

// An answer holds only for the same code, manager, collection and change count. The order of the
// tests matters: the definition rules out unused slots, and the manager is matched before it is
// dereferenced. The stored collection needs no null test because recordarDefinicion never stores a
// null one.
std::shared_ptr<clsDefError> clsListaErrores::definicionConocida(std::int32_t p_lngCodigo) const
{
    for (const CodigoConocido& kept : m_codigos)
        if (kept.definicion && kept.codigo == p_lngCodigo && kept.gestor == m_objGestorErrores &&
            kept.errores == m_objGestorErrores->colErrores() && kept.cambios == kept.errores->changes())
            return kept.definicion;
    return nullptr;
}

// Expects a manager to be set; booAgregarError has already gone through gestor() when it calls
// this.
void clsListaErrores::recordarDefinicion(std::int32_t p_lngCodigo, const std::shared_ptr<clsDefError>& p_definicion)
{
    const runtime::CollectionPtr& errors = m_objGestorErrores->colErrores();
    if (!errors) return;
    // Slots are overwritten in turn: with 4 of them, the fifth answer stored replaces the first. A
    // hit does not move the turn, so the order is that of storing, not of last use.
    CodigoConocido& slot = m_codigos[m_turnoCodigo++ % kConocidos];
    slot = {m_objGestorErrores, errors, errors->changes(), p_lngCodigo, p_definicion};
}

// Checks two levels, the manager's objects and the fields of the object found, because a field
// added to an object need not alter the change count of the outer collection. An object without a
// field collection matches as long as it still has none.
std::shared_ptr<clsDefObjeto> clsListaErrores::campoConocido(const std::string& p_strObjeto,
                                                             const std::string& p_strCampo) const
{
    for (const CampoConocido& kept : m_campos)
        if (kept.definicion && kept.gestor == m_objGestorErrores && kept.campo == p_strCampo &&
            kept.objeto == p_strObjeto && kept.objetos == m_objGestorErrores->colObjetos() &&
            kept.cambiosObjetos == kept.objetos->changes() && kept.campos == kept.definicion->colCampos &&
            (!kept.campos || kept.cambiosCampos == kept.campos->changes()))
            return kept.definicion;
    return nullptr;
}

void clsListaErrores::recordarCampo(const std::string& p_strObjeto, const std::string& p_strCampo,
                                    const std::shared_ptr<clsDefObjeto>& p_objeto)
{
    const runtime::CollectionPtr& objects = m_objGestorErrores->colObjetos();
    // Without the collection of objects there is no change count to check later, and campoConocido
    // relies on a stored answer having one.
    if (!objects || !p_objeto) return;
    CampoConocido& slot = m_campos[m_turnoCampo++ % kConocidos];
    slot.gestor = m_objGestorErrores;
    slot.objetos = objects;
    slot.cambiosObjetos = objects->changes();
    slot.campos = p_objeto->colCampos;
    // The 0 is only a filler: when there is no field collection, campoConocido does not compare
    // this count.
    slot.cambiosCampos = slot.campos ? slot.campos->changes() : 0;
    slot.objeto = p_strObjeto;
    slot.campo = p_strCampo;
    slot.definicion = p_objeto;
}

// Builds the entry from texts already normalised by booAgregarError. The result is set at the last
// step, so a field that cannot be made gives null and not a half-filled entry.
std::shared_ptr<clsRegError> clsListaErrores::objCrearRegError(ErrorFinding& p_hallazgo)
{
    std::shared_ptr<clsRegError> built;
    platform::guarded("Crear Objeto RegError", [&] {
        const ErrorFinding& h = p_hallazgo;
        auto entry = std::make_shared<clsRegError>();
        entry->lngCodigo = h.lngCodigo;
        entry->strObjeto = h.strObjeto;
        entry->lngObjetoNdx = h.lngObjetoNdx;
        entry->strTextoComplementario = h.strTextoComplementario;
        entry->booMostrar = h.booMostrar;
        // Counted before the limits: a hidden finding refused by a limit is
        // still one not shown.
        if (!h.booMostrar) ++m_lngNoMostrados;
        // The entry shares the caller's collection and does not copy it, so later changes to it
        // show in the entry. Null becomes an empty collection, so readers of a new entry find one
        // there.
        entry->colValoresAdicionales = h.colValoresAdicionales ? h.colValoresAdicionales : runtime::Collection::create();
        entry->objCampo = objCrearCampoRegError(h.strCampo, h.lngNdxCampo, h.strValorCampo);
        if (!entry->objCampo) {
            platform::MsgBox(runtime::systemText("messages.fieldNotCreated"), platform::vb::Information,
                             "Crear Objeto RegError");
            return;
        }
        if (!runtime::trim(h.strCampoAdicional).empty()) {
            entry->objCampoAdicional =
                objCrearCampoRegError(h.strCampoAdicional, h.lngNdxCampoAdicional, h.strValorCampoAdicional);
            if (!entry->objCampoAdicional) {
                platform::MsgBox(runtime::systemText("messages.extraFieldNotCreated"), platform::vb::Information,
                                 "Crear Objeto RegError");
                return;
            }
        }
        built = entry;
    });
    return built;
}

std::shared_ptr<clsCampoRegError> clsListaErrores::objCrearCampoRegError(const std::string& p_strCampo,
                                                                         std::int32_t p_lngNdx,
                                                                         const std::string& p_strValor)
{
    // Set only once the part is complete, so it stays null if a step before fails;
    // objCrearRegError tests for that and shows its own box.
    std::shared_ptr<clsCampoRegError> part;
    platform::guarded("Crear Objeto CampoRegError", [&] {
        auto created = std::make_shared<clsCampoRegError>();
        created->strNombre = runtime::trimUpper(p_strCampo);
        created->lngNdx = p_lngNdx;
        created->strValor = runtime::trimUpper(p_strValor);
        part = created;
    });
    return part;
}

// ---- presence and counts ------------------------------------------------------

bool clsListaErrores::isOfKind(const clsGestorErrores& p_manager, const clsRegError& p_registro,
                                   const std::string& p_strTipo)
{
    // A code the given manager does not define matches no kind, not even an empty one.
    const std::shared_ptr<clsDefError> definition = p_manager.objDefError(p_registro.lngCodigo);
    return definition && definition->strTipo == p_strTipo;
}

// Goes through the entries in registration order and stops at the first match, asking the list's
// own manager about each. It does not use the quick counters, so it also answers for a collection
// put in through the setter. No collection gives false.
bool clsListaErrores::booHayRegistros(std::string p_strTipo)
{
    bool found = false;
    platform::guarded("booHayRegistros", [&] {
        if (!m_colErrores) return;
        const clsGestorErrores& manager = gestor();
        for (const runtime::Variant& item : *m_colErrores) {
            const clsRegError* entry = entryOf(item);
            if (entry && manager.booRegistroEsDelTipo(*entry, p_strTipo)) {
                found = true;
                return;
            }
        }
    });
    return found;
}

// These three take the kind's code from the list's own manager before booHayRegistros begins its
// guarded part, so the list needs a manager even when it has no entries.
bool clsListaErrores::booHayErroresGraves() { return booHayRegistros(strCodigoGRAVE()); }
bool clsListaErrores::booHayAvisos() { return booHayRegistros(strCodigoAVISO()); }
bool clsListaErrores::booHayMensajes() { return booHayRegistros(strCodigoMENSAJE()); }

std::int32_t clsListaErrores::lngNumElementosRegistrados() const { return m_colErrores ? m_colErrores->count() : 0; }

// Counts afresh by looking up each entry's code in the manager passed in, which need not be the
// list's own. It can differ from the quick counters, which record what was registered and do not
// follow a replaced collection. A null manager gives 0, and entries whose code that manager does
// not define are left out.
std::int32_t clsListaErrores::lngNumRegistrosTipo(const clsGestorErrores* p_objGesErr, const std::string& p_strTipo)
{
    std::int32_t count = 0;
    platform::quietly([&] {
        if (!m_colErrores || !p_objGesErr) return;
        // Only these counts compare kinds trimmed and in capitals.
        const std::string kind = runtime::trimUpper(p_strTipo);
        for (const runtime::Variant& item : *m_colErrores) {
            const clsRegError* entry = entryOf(item);
            if (!entry) continue;
            const std::shared_ptr<clsDefError> definition = p_objGesErr->objDefError(entry->lngCodigo);
            if (definition && runtime::trimUpper(definition->strTipo) == kind) ++count;
        }
    });
    return count;
}

// Two managers take part here and in the next two counts: the list's own supplies the kind's code,
// and the one passed in supplies the definitions. Entries are counted only where both use the same
// text for the kind, apart from case and outer spaces.
std::int32_t clsListaErrores::lngNumErroresGraves(const clsGestorErrores* p_objGesErr)
{
    return lngNumRegistrosTipo(p_objGesErr, strCodigoGRAVE());
}

std::int32_t clsListaErrores::lngNumAvisos(const clsGestorErrores* p_objGesErr)
{
    return lngNumRegistrosTipo(p_objGesErr, strCodigoAVISO());
}

std::int32_t clsListaErrores::lngNumMensajes(const clsGestorErrores* p_objGesErr)
{
    return lngNumRegistrosTipo(p_objGesErr, strCodigoMENSAJE());
}

const std::string& clsListaErrores::strCodigoGRAVE() const { return gestor().strCodigoGRAVE(); }
const std::string& clsListaErrores::strCodigoAVISO() const { return gestor().strCodigoAVISO(); }
const std::string& clsListaErrores::strCodigoMENSAJE() const { return gestor().strCodigoMENSAJE(); }

// ---- access by position -------------------------------------------------------

std::shared_ptr<clsRegError> clsListaErrores::objRegistro(std::int32_t p_lngRegistro) const
{
    // Positions run from 1 to the count: with 3 entries, 0 and 4 give null without the collection
    // being asked.
    if (!m_colErrores || p_lngRegistro < 1 || p_lngRegistro > m_colErrores->count()) return nullptr;
    const runtime::Variant* item = m_colErrores->find(runtime::Collection::Index(p_lngRegistro));
    return item ? item->objectAs<clsRegError>() : nullptr;
}

void clsListaErrores::ObtenerPartesError(const clsGestorErrores* p_objGestorErrores, std::int32_t p_lngError,
                                         const std::string& p_strIdioma, std::string& p_strDescripcionCampo,
                                         std::string& p_strDescripcionError, std::string& p_strTipo)
{
    // Emptied before the lookup, so a caller that reuses its variables in a loop does not keep the
    // texts of the previous entry when a position has none.
    p_strDescripcionCampo.clear();
    p_strDescripcionError.clear();
    p_strTipo.clear();
    platform::quietly([&] {
        if (const std::shared_ptr<clsRegError> entry = objRegistro(p_lngError))
            entry->ObtenerPartesError(p_objGestorErrores, p_strIdioma, p_strDescripcionCampo, p_strDescripcionError,
                                      p_strTipo);
    });
}

std::shared_ptr<clsPropiedadesError> clsListaErrores::objPropiedadesRegistro(std::int32_t p_lngRegistro,
                                                                             const clsGestorErrores* p_objGE,
                                                                             const std::string& p_strIdioma)
{
    std::shared_ptr<clsPropiedadesError> record;
    // The list only finds the entry; the entry makes the record with the given manager, which is
    // handed on as it comes, null included.
    platform::quietly([&] {
        if (const std::shared_ptr<clsRegError> entry = objRegistro(p_lngRegistro))
            record = entry->objPropiedades(p_objGE, p_strIdioma);
    });
    return record;
}
