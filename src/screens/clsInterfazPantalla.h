// The bound controls of one screen: every interface row of the screen, eight
// texts by position, kept under the binding key of its object property.
#pragma once

#include <string>

#include "runtime/Collection.h"
#include "runtime/Object.h"

class clsGestorPantallas;

class clsInterfazPantalla : public runtime::Object {
public:
    enum Posicion { PANTALLA = 1, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION };

    std::string typeName() const override { return "clsInterfazPantalla"; }

    std::string strPantalla;
    // The manager that loaded it; it outlives its screens and is not owned.
    clsGestorPantallas* GestorPantallas = nullptr;
    runtime::CollectionPtr Controles = runtime::Collection::create();

    const std::string& strKey() const { return strPantalla; }
};
