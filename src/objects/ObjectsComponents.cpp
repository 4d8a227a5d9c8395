// Registration of the object dictionary's public class.
#include "objects/ObjectsComponents.h"

#include "objects/clsgestorObjetos.h"
#include "platform/ComponentRegistry.h"

namespace objects {

// The class is registered under each name of one list, built on first use and then handed out by
// reference for the program's life.
const std::vector<std::string>& deliverableNames()
{
    static const std::vector<std::string> names = {"Quorin", "Mequor", "Dobrel"};
    return names;
}

bool registerObjectsComponents()
{
    return platform::ComponentRegistry::registerClassUnder<clsgestorObjetos>(deliverableNames(), "clsgestorObjetos");
}

}  // namespace objects
