// The declarant rules: mandatory values, the declarant's tax identifier and
// the name that must go with it, the contact person and telephone, and the
// legal representative. Findings carry the declarant object, number 0 and no
// additional data; the representative is always checked as a release build would.
#include "rules/clsGestorValidar340.h"

#include <string_view>

#include "messages/clsListaErrores.h"
#include "rules/RuleParts.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "runtime/Text.h"
#include "validation/PalabrasNombre.h"
#include "validation/clsValNIF.h"

namespace rules {

namespace {

// A code may serve two fields, and the field name in the finding tells them apart: 7 goes with NIF
// or NIF_REPR, and 48 with NOM_CONTACTO or TEL_CONTACTO.
constexpr std::int32_t ErrNif = 7;
constexpr std::int32_t ErrNombrePersonaFisica = 41;
constexpr std::int32_t ErrNombrePersonaJuridica = 42;
constexpr std::int32_t ErrContactoSinNombre = 43;
constexpr std::int32_t ErrContactoDeclarante = 45;
constexpr std::int32_t ErrContactoObligatorio = 48;
constexpr std::int32_t ErrRepresentanteNoFisico = 76;
constexpr std::int32_t ErrRepresentanteNoAdmitido = 200;
constexpr std::int32_t ErrRepresentanteMismoNif = 202;

}  // namespace

// Gives two answers from one fresh validator: the return value says whether the identifier is
// correct, and p_booPF whether it is a natural person's. p_booPF is written even when the answer
// is false. The remembered identifier in m_nifAnalizado is neither read nor changed.
bool clsGestorValidar340::booNifCorrecto(const std::string& p_strNif, bool& p_booPF,
                                         std::int16_t p_intAppRevision) const
{
    validation::clsValNIF nif(m_intBuildRevision);
    nif.intAppRevision(p_intAppRevision);
    nif.strValor(p_strNif);
    p_booPF = nif.booPF();
    return nif.booVal_Correcto();
}

// The declarant's own data are judged first, then the representative if there is one. Each broken
// rule adds a finding and turns the result false, but later rules still run, so the user sees them
// all in one pass.
bool clsGestorValidar340::booValidarDeclarante(runtime::Collection& p_Declarante, clsListaErrores& p_objListaErrores,
                                               const std::string& /*p_strIdioma*/, std::int16_t p_intAppRevision)
{
    bool ok = true;
    const runtime::Variant* item = p_Declarante.find(strOBJ_DECLARANTE);
    const runtime::Collection* declarant = item ? item->collectionPtr() : nullptr;
    if (!declarant) {
        // Without a declarant there is nothing to judge: the failure is raised inside the guard,
        // which keeps it from the caller, and the answer is false with no finding added.
        platform::guarded("booValidarDeclarante", [] { platform::raiseFailure(runtime::err::InvalidCall); });
        return false;
    }
    const std::string nif = text(strOBJ_DECLARANTE, "NIF", *declarant);
    const std::string representative = text(strOBJ_DECLARANTE, "NIF_REPR", *declarant);
    bool declarantNatural = false;
    bool representativeNatural = false;
    // Only the natural-person flag is wanted here. The verdict on the declarant's identifier is
    // dropped because booValidarDatosDeclarante reports it.
    booNifCorrecto(nif, declarantNatural, p_intAppRevision);
    booNifCorrecto(representative, representativeNatural, 0);

    if (!booValidarDatosDeclarante(*declarant, p_objListaErrores, p_intAppRevision)) ok = false;
    // A representative is optional, so an empty identifier ends the check with the result of the
    // declarant's own data.
    if (representative.empty()) return ok;

    const runtime::CollectionPtr none;
    if (!booNifCorrecto(representative, representativeNatural, 0)) {
        report(p_objListaErrores, ErrNif, strOBJ_DECLARANTE, 0, "NIF_REPR", std::string(), none);
        ok = false;
    }
    // From here on the rules do not exclude one another: a company that names itself as
    // representative can get 200, 202 and 76 together.
    if (!declarantNatural) {
        report(p_objListaErrores, ErrRepresentanteNoAdmitido, strOBJ_DECLARANTE, 0, "NIF_REPR", std::string(), none);
        ok = false;
    }
    // Case and outer blanks do not make two identifiers different: "ab1 " and "AB1" count as the
    // same.
    if (runtime::trimUpper(nif) == runtime::trimUpper(representative)) {
        report(p_objListaErrores, ErrRepresentanteMismoNif, strOBJ_DECLARANTE, 0, "NIF_REPR", std::string(), none);
        ok = false;
    }
    if (!representativeNatural) {
        report(p_objListaErrores, ErrRepresentanteNoFisico, strOBJ_DECLARANTE, 0, "NIF_REPR", std::string(), none);
        ok = false;
    }
    return ok;
}

// Mandatory fields are checked before the guarded part, so their findings stand whatever happens
// later. If a step inside the guard fails, the remaining rules are skipped, the findings already
// reported stay, and the result is false.
bool clsGestorValidar340::booValidarDatosDeclarante(const runtime::Collection& p_colDeclarante,
                                                    clsListaErrores& p_objListaErrores,
                                                    std::int16_t p_intAppRevision)
{
    bool ok = booCamposObligatorios(strOBJ_DECLARANTE, p_colDeclarante, p_objListaErrores, nullptr, 0, nullptr);
    if (!platform::guarded("Validar Datos Declarante", [&] {
            const std::string nif = text(strOBJ_DECLARANTE, "NIF", p_colDeclarante);
            const std::string contactKind = text(strOBJ_DECLARANTE, "TIPO_CON", p_colDeclarante);
            const std::string name = text(strOBJ_DECLARANTE, "NOM", p_colDeclarante);
            const std::string contactName = text(strOBJ_DECLARANTE, "NOM_CONTACTO", p_colDeclarante);
            const std::string contactPhone = text(strOBJ_DECLARANTE, "TEL_CONTACTO", p_colDeclarante);
            const runtime::CollectionPtr none;
            // Reporting and failing go together here, so a rule added below through this helper
            // cannot leave the result true.
            auto finding = [&](std::int32_t code, const char* field, const std::string& value) {
                report(p_objListaErrores, code, strOBJ_DECLARANTE, 0, field, runtime::trim(value), none);
                ok = false;
            };

            // The validator is kept, rather than calling booNifCorrecto, because booPF is needed
            // again to choose the code for the name.
            validation::clsValNIF validator(m_intBuildRevision);
            validator.intAppRevision(p_intAppRevision);
            validator.strValor(nif);
            if (!validator.booVal_Correcto()) {
                finding(ErrNif, "NIF", nif);
            } else if (!validator.booPF()) {
                // A contact person can be judged only for a valid identifier.
                if (contactKind == "D")
                    finding(ErrContactoDeclarante, "NOM_CONTACTO", nif);
                else if (contactName.empty())
                    finding(ErrContactoSinNombre, "NOM_CONTACTO", contactName);
            }
            // The name is judged even after an incorrect identifier. One with a wrong format
            // therefore gives 7 and a name finding as well, since nombreSegun refuses every name
            // for it.
            if (!booValidarNombre(nif, name, true, p_intAppRevision))
                finding(validator.booPF() ? ErrNombrePersonaFisica : ErrNombrePersonaJuridica, "NOM", name);
            // This applies to natural persons and entities alike. An entity with a valid
            // identifier but neither contact kind nor contact name gets both 43 and 48 on
            // NOM_CONTACTO.
            if (contactKind.empty()) {
                if (contactName.empty()) finding(ErrContactoObligatorio, "NOM_CONTACTO", contactName);
                if (contactPhone.empty()) finding(ErrContactoObligatorio, "TEL_CONTACTO", contactPhone);
            }
        }))
        ok = false;
    return ok;
}

// Remembers the last identifier analysed, so judging several names against it in a row costs one
// validation. Any failure inside the guard leaves the answer false.
bool clsGestorValidar340::booValidarNombre(const std::string& p_strNif, std::string_view p_strNombre,
                                           bool p_booDiferenciarExtranjeros, std::int16_t p_intAppRevision)
{
    bool answer = false;
    platform::guarded("Declarante: booValidarNombre", [&] {
        // The memory serves revision 0 only and needs exactly the same text: a difference in case
        // or blanks causes a new analysis.
        const bool remembered = p_intAppRevision == 0 && m_nifAnalizado.hecho && m_nifAnalizado.texto == p_strNif;
        if (!remembered) {
            validation::clsValNIF validator(m_intBuildRevision);
            validator.intAppRevision(p_intAppRevision);
            validator.strValor(p_strNif);
            recordarNif(p_strNif, validator);
            // Another revision's answer is for this call only.
            if (p_intAppRevision != 0) m_nifAnalizado.hecho = false;
        }
        answer = nombreSegun(m_nifAnalizado, p_strNombre, p_booDiferenciarExtranjeros);
    });
    return answer;
}

// For callers that already hold an analysis: it leaves the remembered identifier alone.
bool clsGestorValidar340::booValidarNombre(const NifAnalizado& p_Nif, std::string_view p_strNombre,
                                           bool p_booDiferenciarExtranjeros)
{
    bool answer = false;
    platform::guarded("Declarante: booValidarNombre",
                      [&] { answer = nombreSegun(p_Nif, p_strNombre, p_booDiferenciarExtranjeros); });
    return answer;
}

// Only the identifier's format is required here, not its full correctness. An entity needs just a
// name that is not blank, while a natural person's name is judged by its number of words.
bool clsGestorValidar340::nombreSegun(const NifAnalizado& p_Nif, std::string_view p_strNombre,
                                      bool p_booDiferenciarExtranjeros)
{
    const std::string_view name = trimmed(p_strNombre);
    if (!p_Nif.formato) return false;
    if (!p_Nif.fisica) return !name.empty();
    // The words strFormatearNombre would count for this natural person,
    // counted without building the formatted name: capitals change no
    // blank or comma, and the identifier is already known to be a person's.
    const std::int16_t words = name.empty() ? 0 : validation::RecorrerPalabrasNombre(name, [](char) {});
    // Two surnames and a given name; a foreigner with an identity number may have one surname.
    const std::int16_t needed = (p_booDiferenciarExtranjeros && p_Nif.extranjeroConNie) ? 2 : 3;
    // A two-word name passes for a foreigner with an identity number when the caller asks for that
    // distinction, and fails for any other natural person.
    return words >= needed;
}

// The text is left empty, because the validator alone supplies the answers; recordarNif adds it.
clsGestorValidar340::NifAnalizado clsGestorValidar340::analisis(const validation::clsValNIF& p_Validador)
{
    NifAnalizado nif;
    nif.hecho = true;
    nif.formato = p_Validador.booFmt_Correcto();
    nif.fisica = p_Validador.booPF();
    nif.extranjeroConNie = p_Validador.booPFExtranjeroConNie();
    return nif;
}

void clsGestorValidar340::recordarNif(const std::string& p_strNif, const validation::clsValNIF& p_Validador)
{
    m_nifAnalizado = analisis(p_Validador);
    // The text must be stored with the answers, as it is what booValidarNombre compares to decide
    // whether they can be reused.
    m_nifAnalizado.texto = p_strNif;
}

// An entity's name is only trimmed and put in capitals, with a word count of 0; a natural person's
// is rebuilt character by character by the word walk. The count pointer may be null.
std::string clsGestorValidar340::strFormatearNombre(const std::string& p_strNif, const std::string& p_strNombre,
                                                    std::int16_t* p_intNumPalabras,
                                                    std::int16_t p_intAppRevision) const
{
    std::string s = runtime::trimUpper(p_strNombre);
    // An empty name returns before the count is written, so the caller's variable keeps the value
    // it had.
    if (s.empty()) return s;
    bool natural = false;
    booNifCorrecto(p_strNif, natural, p_intAppRevision);
    if (!natural) {
        if (p_intNumPalabras) *p_intNumPalabras = 0;
        return s;
    }
    std::string built;
    built.reserve(s.size() + 1);
    const std::int16_t words = validation::RecorrerPalabrasNombre(s, [&](char c) { built += c; });
    if (p_intNumPalabras) *p_intNumPalabras = words;
    return runtime::trim(built);
}

}  // namespace rules
