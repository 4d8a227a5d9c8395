// Calls into the caller's import object.

#include "importer/ImportContract.h"

#include "platform/Failure.h"

namespace importer {

CallerObject::CallerObject(runtime::Variant object) : m_object(std::move(object))
{
    // m_held keeps the object alive for as long as m_target, a plain pointer into it, is used.
    // m_target stays null when the value holds no object or one that is not Dispatchable.
    if (m_object.tryGetObject(m_held) && m_held) m_target = dynamic_cast<platform::Dispatchable*>(m_held.get());
}

runtime::Variant CallerObject::call(const std::string& member, platform::Arguments& arguments) const
{
    runtime::Variant result;
    runtime::Error error;
    // Without an object that takes calls, callByName says why.
    const bool called = m_target ? m_target->invoke(member, arguments, result, &error)
                                 : platform::callByName(m_object, member, arguments, result, &error);
    // A failed call leaves here by exception, so callers never take an empty result for an answer.
    if (!called) platform::raiseFailure(error);
    return result;
}

bool CallerObject::booCall(const std::string& member, platform::Arguments& arguments) const
{
    return asBoolean(call(member, arguments));
}

bool CallerObject::booLeer(const std::string& property) const
{
    platform::Arguments none;
    return booCall(property, none);
}

void CallerObject::escribir(const std::string& property, runtime::Variant value) const
{
    // The list is local, so whatever the member writes back into its argument is dropped.
    platform::Arguments one{std::move(value)};
    call(property, one);
}

}  // namespace importer
