// Calls by operation name.
#include "platform/Dispatchable.h"

#include "platform/CodePage.h"
#include "runtime/TextCase.h"
#include "runtime/SystemTexts.h"

namespace platform {

namespace {
constexpr long NoSuchOperation = 438;
constexpr long WrongArgumentCount = 450;
std::string noSuchOperationText() { return runtime::systemText("platform.noSuchOperation"); }
}  // namespace

// Returns 91 when `object` holds no live object and 438 when its class does not implement
// Dispatchable. `result` is cleared before `object` is read, so the two must not be the same
// Variant.
bool callByName(const runtime::Variant& object, const std::string& operation, Arguments& arguments,
                runtime::Variant& result, runtime::Error* error) {
    result = runtime::Variant();
    runtime::ObjectPtr held;
    if (!object.tryGetObject(held) || !held) return runtime::fail(error, runtime::err::ObjectNotSet);
    auto* target = dynamic_cast<Dispatchable*>(held.get());
    if (!target) return runtime::fail(error, NoSuchOperation, noSuchOperationText());
    return target->invoke(operation, arguments, result, error);
}

// Adding a name again, in whatever case, replaces the earlier entry.
void Dispatcher::add(const std::string& name, int arity, Operation operation) {
    operations_[runtime::foldCase(name)] = Entry{arity, std::move(operation)};
}

bool Dispatcher::has(const std::string& name) const { return operations_.count(runtime::foldCase(name)) != 0; }

bool Dispatcher::invoke(const std::string& operation, Arguments& arguments, runtime::Variant& result,
                        runtime::Error* error) const {
    result = runtime::Variant();
    const auto found = operations_.find(runtime::foldCase(operation));
    // An entry added with an empty function answers 438 here, since calling it would throw,
    // although `has` still reports the name.
    if (found == operations_.end() || !found->second.operation) {
        return runtime::fail(error, NoSuchOperation, noSuchOperationText());
    }
    // A negative arity skips this check. With arity 2 and three arguments the call ends in 450
    // before the operation runs, so the caller's variables stay untouched.
    if (found->second.arity >= 0 && static_cast<int>(arguments.size()) != found->second.arity) {
        return runtime::fail(error, WrongArgumentCount, runtime::systemText("platform.wrongArgumentCount"));
    }
    return found->second.operation(arguments, result, error);
}

}  // namespace platform
