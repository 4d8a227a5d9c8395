// Base of every object a Variant or a Collection can hold by reference, as the
// system's objects are held: copies of a Variant share the one object, and the
// object lives while any holder keeps it.
#pragma once

#include <memory>
#include <string>

namespace runtime {

class Object {
public:
    virtual ~Object() = default;
    // The class name the system's TypeName gives for the object.
    virtual std::string typeName() const { return "Object"; }

protected:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
};

using ObjectPtr = std::shared_ptr<Object>;

}  // namespace runtime
