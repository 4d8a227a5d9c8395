// The fixed texts of one screen in both languages, one entry per control
// that carries a caption: six texts by position (screen, control, index,
// Castilian, Basque, control kind), the texts with their variables replaced.
// Putting them on a form is the Qt side's (screens/ui/Pantallas.h).
#pragma once

#include <string>

#include "base/clsGestorVariables.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

class clsDefinicionPantalla : public runtime::Object {
public:
    enum Posicion { PANTALLA = 1, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL };

    std::string typeName() const override { return "clsDefinicionPantalla"; }

    std::string strPantalla;
    runtime::CollectionPtr Controles = runtime::Collection::create();

    const std::string& strKey() const { return strPantalla; }

    // Copies the six texts of one table row into p_colDefinicionModificada,
    // both descriptions through the text variables. Every step is tried; a
    // failing one is shown and makes the result False.
    bool booObtenerDefinicionModificada(const runtime::Collection& p_colDefinicion,
                                        runtime::Collection& p_colDefinicionModificada,
                                        const clsGestorVariables& p_objGestorVariables) const;
    // The same made of the row itself, when it holds those six items alone,
    // without keys, both descriptions texts: what the copy would hold. False,
    // with the row untouched, for any other row.
    static bool booModificarEnSuSitio(runtime::Collection& p_colDefinicion,
                                      const clsGestorVariables& p_objGestorVariables);
};
