// The common shape of the manager's questions about a property: the entity's
// definition is looked up, then asked. Where the question is a second step, a
// missing entity gives a second box from the question put to nothing.
#pragma once

#include "objects/ObjectsSupport.h"
#include "objects/clsDefinicionObjeto.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"

namespace objects {

template <class Result, class Ask>
Result clsgestorObjetos::query(const std::string& title, bool twoBoxes, const std::string& p_strObjeto, Ask ask)
{
    Result result{};
    if (!twoBoxes) {
        platform::guarded(title, [&] { result = ask(requireDefinition(p_strObjeto)); });
        return result;
    }
    clsDefinicionObjeto* found = nullptr;
    platform::guarded(title, [&] { found = &requireDefinition(p_strObjeto); });
    platform::guarded(title, [&] {
        if (!found) detail::raiseMissingDefinition(p_strObjeto);
        result = ask(*found);
    });
    return result;
}

}  // namespace objects
