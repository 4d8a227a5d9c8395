// The copy of a definition row with its descriptions' variables replaced;
// the loader keeps the copy only when every step worked. A row of nothing
// but the six texts is changed in place to the same contents instead.
#include "screens/clsDefinicionPantalla.h"

#include "platform/Failure.h"

// Builds the copy one position at a time, each position under its own guard. A position that fails
// adds nothing, so the texts after it land one place too early: if CONTROL fails, INDICE ends up
// second. A False result therefore means the copy must be dropped, as booFilaDefinicion does.
bool clsDefinicionPantalla::booObtenerDefinicionModificada(const runtime::Collection& p_colDefinicion,
                                                           runtime::Collection& p_colDefinicionModificada,
                                                           const clsGestorVariables& p_objGestorVariables) const
{
    bool ok = true;
    for (std::int32_t position = PANTALLA; position <= TIPOCONTROL; ++position) {
        // The guarded call stands to the left of && so that it still runs once ok is false; the
        // other way round, the first failure would skip the remaining positions.
        ok = platform::guarded("booObtenerDefinicionModificada", [&] {
                 runtime::Variant value;
                 runtime::Error error;
                 platform::check(p_colDefinicion.item(position, value, &error), error);
                 if (position == DES_CAS || position == DES_EUS) {
                     std::string text;
                     platform::check(value.toString(text, &error), error);
                     value = runtime::Variant(p_objGestorVariables.strReemplazarVariables(text));
                 }
                 platform::check(p_colDefinicionModificada.add(value, &error), error);
             }) && ok;
    }
    return ok;
}

bool clsDefinicionPantalla::booModificarEnSuSitio(runtime::Collection& p_colDefinicion,
                                                  const clsGestorVariables& p_objGestorVariables)
{
    // Exactly six items also guarantees that the two find calls below hit existing positions.
    if (p_colDefinicion.count() != TIPOCONTROL) return false;
    for (std::int32_t position = PANTALLA; position <= TIPOCONTROL; ++position)
        if (p_colDefinicion.keyAt(position)) return false;
    const std::string* desCas = p_colDefinicion.find(DES_CAS)->stringPtr();
    const std::string* desEus = p_colDefinicion.find(DES_EUS)->stringPtr();
    if (!desCas || !desEus) return false;
    // Both replacements are worked out before either is stored: desCas and desEus point into the
    // row, and a failure in the second must not leave the row half changed.
    runtime::Variant cas(p_objGestorVariables.strReemplazarVariables(*desCas));
    runtime::Variant eus(p_objGestorVariables.strReemplazarVariables(*desEus));
    p_colDefinicion.replace(DES_CAS, std::move(cas));
    p_colDefinicion.replace(DES_EUS, std::move(eus));
    return true;
}
