// Registration of the object dictionary's public class.
#include "objects/ObjectsComponents.h"

#include "objects/clsgestorObjetos.h"
#include "platform/ComponentRegistry.h"

namespace objects {

const std::vector<std::string>& deliverableNames()
{
    static const std::vector<std::string> names = {"Quorin", "Mequor", "Dobrel"};
    return names;
}

bool registerObjectsComponents()
{
    std::vector<std::string> names;
    for (const std::string& deliverable : deliverableNames()) names.push_back(deliverable + ".clsgestorObjetos");
    return platform::ComponentRegistry::registerClass<clsgestorObjetos>(names);
}

}  // namespace objects
