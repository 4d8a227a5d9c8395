// Registration of the listings' windows.
#include "listings/ui/ListingsComponents.h"

#include "listings/ui/F_IMP_SEL.h"
#include "listings/ui/F_LISTADOS.h"
#include "platform/ComponentRegistry.h"

namespace listingsui {

// The second class is registered only if the first succeeded, so false can mean that F_IMP_SEL was
// not even tried.
bool registerListingsComponents()
{
    return platform::ComponentRegistry::registerClass<F_LISTADOS>({"Ostrelo.F_LISTADOS"}) &&
           platform::ComponentRegistry::registerClass<F_IMP_SEL>({"Ostrelo.F_IMP_SEL"});
}

}  // namespace listingsui
