// How the returns list reaches the main window, which stands above this
// library: the books window of an open return and the declarant list. The
// program installs both when it registers the returns windows; without them
// the list opens nothing further (tests install their own).
#pragma once

#include <functional>
#include <memory>

#include "runtime/Collection.h"

class QWidget;

namespace books {
class clsLibroFacturas;
}

namespace returnsui {

struct NavegacionDeclaraciones {
    // Mdi.LibroFacturas: the books window on the open book database.
    std::function<void(std::shared_ptr<books::clsLibroFacturas>)> LibroFacturas;
    // Mdi.ListaDeclarantes: the declarant list again, on this declarant.
    std::function<void(runtime::CollectionPtr p_colDeclarante)> ListaDeclarantes;
    // Brings forward the books window already open on the return of that
    // identifier; false when there is none.
    std::function<bool(const std::string& p_strIdentificativo)> TraerLibroFacturas;
};

NavegacionDeclaraciones& navegacion();
void installNavegacion(NavegacionDeclaraciones p_Navegacion);

}  // namespace returnsui
