// Registration of the letters.
#include "documents/DocumentsComponents.h"

#include "documents/clsDocumento.h"
#include "documents/clsValidaciones.h"
#include "platform/ComponentRegistry.h"

namespace documents {

// Ties each class to its identifier under the prefix Darmun, the three letters first and then the
// two helper classes. The chain stops at the first registration that fails; those before it stay
// registered although the result is false.
bool registerDocumentsComponents()
{
    using platform::ComponentRegistry;
    return ComponentRegistry::registerClass<clsRequerimiento>({"Darmun.clsRequerimiento"}) &&
           ComponentRegistry::registerClass<clsRectificacion>({"Darmun.clsRectificacion"}) &&
           ComponentRegistry::registerClass<clsRecurso>({"Darmun.clsRecurso"}) &&
           ComponentRegistry::registerClass<clsGestorPeriodos>({"Darmun.clsGestorPeriodos"}) &&
           ComponentRegistry::registerClass<clsValidaciones>({"Darmun.clsValidaciones"});
}

}  // namespace documents
