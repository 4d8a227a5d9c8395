// Creates the program's validation engine and installs it in the book services.
#include "rules/ValidationEngineInstall.h"

#include <memory>

#include "books/BookServices.h"
#include "rules/clsGestorValidar340.h"
#include "runtime/Variant.h"

namespace rules {

std::shared_ptr<clsGestorValidar340> installValidationEngine()
{
    books::BookServices& services = books::bookServices();
    auto engine = std::make_shared<clsGestorValidar340>();
    if (!engine->booInicializar(services.objetos, "DECLARANTE", "LF_COM", "LF_EXP", "LF_REC", "LF_BIN",
                                runtime::Variant("LF_OPI")))
        return nullptr;
    services.validador = engine;
    return engine;
}

}  // namespace rules
