// The caller's import object, called by name. Its members: CargarFormato
// (table), booRechazarTodo (property), booIdentificarRegistrosEspeciales
// (record, format, False, table), booValidar (values by entity, entity,
// manager, key, parent key, rejected, exists, corrections), AntesDeImportar
// (wizard), booVisibleCancelar (property) and booImportar (values, entity,
// next values, next entity, skip next, replace, True, messages). Arguments go
// by reference. A property is read by a call without arguments and written
// by a call with the one new value.
#pragma once

#include "platform/Dispatchable.h"
#include "runtime/Variant.h"

#include <string>

namespace importer {

class CallerObject {
public:
    explicit CallerObject(runtime::Variant object);

    // Raises the member's failure (a missing member is error 438).
    runtime::Variant call(const std::string& member, platform::Arguments& arguments) const;
    bool booCall(const std::string& member, platform::Arguments& arguments) const;
    bool booLeer(const std::string& property) const;
    void escribir(const std::string& property, runtime::Variant value) const;

private:
    runtime::Variant m_object;
    // The object and its calls, found once: it is called for every record.
    runtime::ObjectPtr m_held;
    platform::Dispatchable* m_target = nullptr;
};

inline bool asBoolean(const runtime::Variant& value)
{
    bool flag = false;
    value.toBoolean(flag);
    return flag;
}

inline std::string asText(const runtime::Variant& value)
{
    std::string text;
    if (!value.isNull()) value.toString(text);
    return text;
}

}  // namespace importer
