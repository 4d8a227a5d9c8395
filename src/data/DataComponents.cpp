// The table of the data-access library's public classes.
#include "data/DataComponents.h"

#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/ComponentRegistry.h"

namespace data {

bool registerDataComponents()
{
    using platform::ComponentRegistry;
    bool all = ComponentRegistry::registerClass<clsInterfazAlmacDAO36>(
        {"Bolmer.clsInterfazAlmacDAO36", "Dabsor.clsInterfazAlmacDAO36"});
    // The registration stands left of the &&, so the second class is registered even when the
    // first failed; with "all" on the left it would be skipped.
    all = ComponentRegistry::registerClass<clsGestorConexSQL>({"Tardel.clsGestorConexSQL", "Varnek.clsGestorConexSQL"}) &&
          all;
    return all;
}

}  // namespace data
