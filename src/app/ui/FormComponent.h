// A window of another subsystem that the main window opens by class
// identifier ("Ostrelo.F_DECLARANTE_LISTA" and the like), so the shell needs
// no header of a subsystem that comes above it or is not built yet. The
// caller writes its properties by name (one argument each: "strIdioma",
// "booNUEVO"...) and then shows the window, which it owns from then on.
#pragma once

#include <memory>

#include "platform/Dispatchable.h"
#include "runtime/Object.h"

class QWidget;

namespace books {
class clsLibroFacturas;
}

namespace appui {

class FormComponent : public runtime::Object, public platform::Dispatchable {
public:
    // The window; created on the first call, handed over to the caller.
    virtual QWidget* Formulario() = 0;
};

// The books window, which is handed the open book database of one return.
class BooksWindowComponent : public FormComponent {
public:
    virtual void objLF(std::shared_ptr<books::clsLibroFacturas> p_objLibro) = 0;
};

}  // namespace appui
