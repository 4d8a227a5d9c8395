// The filing object that a program hands the filing manager (objPresentacion)
// so that the selection screen of returns can file: it validates a selection,
// files it, and changes the payment form of one return. The manager and its
// screen file nothing themselves.
#pragma once

#include "runtime/Collection.h"

#include <string>

class clsGesPresentacion;

class iPresentacion {
public:
    virtual ~iPresentacion() = default;
    // The selected rows, the kind ("P" paper, "I" internet) and an empty
    // collection for the texts of a refusal; each may be replaced.
    virtual bool booValidarSeleccion(runtime::CollectionPtr& p_colSeleccion, std::string& p_strTipo,
                                     runtime::CollectionPtr& p_colMensajes) = 0;
    // Sets p_booRecargar to have the screen refill its filter lists and list.
    virtual bool booRealizarPresentacion(runtime::CollectionPtr& p_colSeleccion, std::string& p_strTipo,
                                         bool& p_booRecargar, clsGesPresentacion& p_Gestor) = 0;
    virtual bool booModificarFormaPago(clsGesPresentacion& p_Gestor, runtime::CollectionPtr& p_colDeclaracion) = 0;
};
