// Creation of components by class identifier. A class of a library that the
// system builds under several deliverable names is registered once under each
// of them ("Quorin.clsgestorObjetos", "Mequor.clsgestorObjetos"...), and may
// also carry its "{...}" class identifiers. Names compare without regard to
// case. Each library registers its classes in a function that the program
// calls at start-up; nothing depends on static initialisation order.
#pragma once

#include "runtime/Error.h"
#include "runtime/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ComponentRegistry {
public:
    using Factory = std::function<runtime::ObjectPtr()>;

    // Registers a class under each name; a name registered before now creates
    // this class. False when no name or no factory is given.
    static bool registerClass(const std::vector<std::string>& names, Factory factory);
    template <class T>
    static bool registerClass(const std::vector<std::string>& names) {
        return registerClass(names, [] { return runtime::ObjectPtr(std::make_shared<T>()); });
    }
    // Registers a class as "<deliverable>.<className>" for every deliverable
    // name its library is built under.
    template <class T>
    static bool registerClassUnder(const std::vector<std::string>& deliverables, const std::string& className) {
        std::vector<std::string> names;
        names.reserve(deliverables.size());
        for (const std::string& deliverable : deliverables) names.push_back(deliverable + "." + className);
        return registerClass<T>(names);
    }
    static bool unregisterClass(const std::string& name);
    static bool isRegistered(const std::string& name);

    // A new object of the class; 429 when the name is not registered or the
    // factory gives nothing (or throws).
    static bool create(const std::string& name, runtime::ObjectPtr& object, runtime::Error* error = nullptr);
    // The same, through the interface the caller uses; 13 when the object
    // does not offer it.
    template <class Interface>
    static bool createAs(const std::string& name, std::shared_ptr<Interface>& object,
                         runtime::Error* error = nullptr) {
        object.reset();
        runtime::ObjectPtr created;
        if (!create(name, created, error)) return false;
        object = std::dynamic_pointer_cast<Interface>(created);
        if (!object) return runtime::fail(error, runtime::err::TypeMismatch);
        return true;
    }
};

}  // namespace platform
