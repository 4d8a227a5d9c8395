// The table of creatable classes.
#include "platform/ComponentRegistry.h"

#include "platform/CodePage.h"
#include "runtime/TextCase.h"
#include "runtime/SystemTexts.h"

#include <mutex>
#include <unordered_map>

namespace platform {

namespace {

constexpr long CannotCreate = 429;

// The map is read and changed only with the mutex held, so classes can be registered, looked up
// and created from several threads.
struct Table {
    std::mutex mutex;
    std::unordered_map<std::string, ComponentRegistry::Factory> factories;  // by folded name
};

Table& table() {
    static Table instance;
    return instance;
}

// Every name passes through here, both when stored and when looked up, so outer spaces and case
// never matter. Only spaces are trimmed, not tabs. A blank name gives an empty key, which is never
// stored and so is never found.
std::string keyOf(const std::string& name) {
    const std::size_t first = name.find_first_not_of(' ');
    const std::size_t last = name.find_last_not_of(' ');
    if (first == std::string::npos) return {};
    return runtime::foldCase(name.substr(first, last - first + 1));
}

}  // namespace

bool ComponentRegistry::registerClass(const std::vector<std::string>& names, Factory factory) {
    if (!factory || names.empty()) return false;
    Table& registry = table();
    std::lock_guard lock(registry.mutex);
    // Blank names are skipped rather than refused: the call succeeds if at least one name was
    // stored, and fails only when all were blank.
    bool any = false;
    for (const std::string& name : names) {
        const std::string key = keyOf(name);
        if (key.empty()) continue;
        registry.factories[key] = factory;
        any = true;
    }
    return any;
}

bool ComponentRegistry::unregisterClass(const std::string& name) {
    Table& registry = table();
    std::lock_guard lock(registry.mutex);
    return registry.factories.erase(keyOf(name)) != 0;
}

bool ComponentRegistry::isRegistered(const std::string& name) {
    Table& registry = table();
    std::lock_guard lock(registry.mutex);
    return registry.factories.count(keyOf(name)) != 0;
}

bool ComponentRegistry::create(const std::string& name, runtime::ObjectPtr& object, runtime::Error* error) {
    // Cleared first, so that after a failure the caller holds null and not an object from before.
    object.reset();
    // The factory is copied under the lock and called after its release. A std::mutex can't be
    // locked twice by one thread, so a factory that itself creates or registers a class would
    // otherwise block for ever. The copy also stays usable if the name is unregistered meanwhile.
    Factory factory;
    {
        Table& registry = table();
        std::lock_guard lock(registry.mutex);
        const auto found = registry.factories.find(keyOf(name));
        if (found != registry.factories.end()) factory = found->second;
    }
    const std::string failure = runtime::systemText("platform.cannotCreateObject", {name});
    if (!factory) return runtime::fail(error, CannotCreate, failure);
    try {
        object = factory();
    } catch (...) {
        // An exception ends as a null object and so takes the same failure path as a factory that
        // returns nothing; what was thrown isn't passed on.
        object.reset();
    }
    if (!object) return runtime::fail(error, CannotCreate, failure);
    return true;
}

}  // namespace platform
