// Calls by operation name, for the few places where the system calls an
// object it was handed without knowing its class (a storage object's
// booRecuperarDatos, a filing object's booValidarSeleccion...). A class that
// is called that way implements Dispatchable beside runtime::Object; the
// Dispatcher holds its operations by name, compared without regard to case.
#pragma once

#include "runtime/Error.h"
#include "runtime/Variant.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// Arguments go by reference, as the system passes them: an operation may fill
// the caller's variables.
using Arguments = std::vector<runtime::Variant>;

class Dispatchable {
public:
    virtual ~Dispatchable() = default;
    // False, with error 438, when the object has no such operation; 450 when
    // the count of arguments does not fit; the operation's own failure else.
    virtual bool invoke(const std::string& operation, Arguments& arguments, runtime::Variant& result,
                        runtime::Error* error = nullptr) = 0;
};

// Calls an operation of the object that a Variant holds: 91 for Nothing or a
// value that is not an object, 438 for an object that cannot be called by name.
bool callByName(const runtime::Variant& object, const std::string& operation, Arguments& arguments,
                runtime::Variant& result, runtime::Error* error = nullptr);

// The operations of one class by name.
class Dispatcher {
public:
    using Operation = std::function<bool(Arguments&, runtime::Variant&, runtime::Error*)>;

    // `arity` is the count of arguments the operation takes (-1: any count).
    void add(const std::string& name, int arity, Operation operation);
    bool has(const std::string& name) const;
    bool invoke(const std::string& operation, Arguments& arguments, runtime::Variant& result,
                runtime::Error* error = nullptr) const;

private:
    struct Entry {
        int arity = -1;
        Operation operation;
    };
    std::unordered_map<std::string, Entry> operations_;  // by folded name
};

}  // namespace platform
